/*
 * Character-wise helpers over UTF-8 text: characters are counted by stepping over continuation
 * bytes (10xxxxxx), and only ASCII letters and the two-byte letters led by 0xC3 change case. Every
 * string_view result points into the caller's text and lives only as long as that text does.
 */
#include "core/text_chars.h"

namespace nuvek {

std::string UpperText(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE are the lower-case letters of U+00C0..U+00DE, but for the
            // division sign U+00F7.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return out;
}

std::string_view CharSlice(std::string_view utf8, std::size_t from, std::size_t count) {
    std::size_t begin = 0;
    // Skips from - 1 characters, so from 0 and from 1 both start at the first byte; in "été", from
    // 2 starts at byte 2, past the two bytes of "é".
    for (std::size_t skipped = 1; skipped < from && begin < utf8.size(); ++skipped) {
        ++begin;
        while (begin < utf8.size() && (static_cast<unsigned char>(utf8[begin]) & 0xC0) == 0x80)
            ++begin;
    }
    std::size_t end = begin;
    for (std::size_t taken = 0; taken < count && end < utf8.size(); ++taken) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            ++end;
    }
    return utf8.substr(begin, end - begin);
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only spaces count as blanks; a text of spaces alone gives the empty view.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first < 1) first = 1;
    if (first > line.size() || last < first) return {};
    // substr shortens a range that runs past the end: "ABCDE" with columns 4 to 9 gives "DE".
    return line.substr(first - 1, last - first + 1);
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

} // namespace nuvek
