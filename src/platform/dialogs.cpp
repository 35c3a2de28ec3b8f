/*
 * Joins prompt lines with CR LF between them, with none before the first line or after the last.
 */
#include "platform/dialogs.h"

namespace nuvek {

std::string joinLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (line != lines.begin()) text += "\r\n";
        text += *line;
    }
    return text;
}

} // namespace nuvek
