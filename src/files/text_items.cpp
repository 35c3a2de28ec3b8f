#include "files/text_items.h"

#include "core/format.h"

namespace nuvek {

namespace {
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
} // namespace

std::vector<std::string> SplitItems(std::string_view text) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lineEnd = text.find('\n', pos);
        std::string_view line = text.substr(
            pos, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - pos);
        pos = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        constexpr auto npos = std::string_view::npos;
        std::size_t i = 0;
        for (;;) {
            std::string_view lead = trimBlanks(line.substr(i));
            std::size_t itemEnd; // where a separating comma may follow the item
            if (!lead.empty() && lead.front() == '"') {
                std::size_t open = line.find('"', i);
                std::size_t close = line.find('"', open + 1);
                if (close == npos) close = line.size();
                items.emplace_back(line.substr(open + 1, close - open - 1));
                itemEnd = close;
            } else {
                std::size_t comma = line.find(',', i);
                items.emplace_back(trimBlanks(line.substr(i, comma == npos ? npos : comma - i)));
                itemEnd = comma == npos ? line.size() : comma;
            }
            std::size_t comma = line.find(',', itemEnd);
            if (comma == npos) break;
            i = comma + 1;
        }
    }
    return items;
}

void RecordWriter::separate() {
    if (lineStarted_) out_ += ',';
    lineStarted_ = true;
}

RecordWriter& RecordWriter::text(std::string_view s) {
    separate();
    out_ += '"';
    out_ += s;
    out_ += '"';
    return *this;
}

RecordWriter& RecordWriter::number(double value) {
    separate();
    out_ += NumberFileText(value);
    return *this;
}

RecordWriter& RecordWriter::number(float value) {
    separate();
    out_ += NumberFileText(value);
    return *this;
}

RecordWriter& RecordWriter::endLine() {
    out_ += "\r\n";
    lineStarted_ = false;
    return *this;
}

RecordWriter& RecordWriter::rawLine(std::string_view s) {
    if (lineStarted_) endLine();
    out_ += s;
    return endLine();
}

std::string ItemReader::text() {
    return atEnd() ? std::string() : items_[next_++];
}

double ItemReader::number() {
    return ReadNumber(text());
}

} // namespace nuvek
