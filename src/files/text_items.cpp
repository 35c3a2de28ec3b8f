/*
 * Reads and writes the comma-separated items of the program's sequential files. ItemCursor walks
 * the text one line at a time, holding a view of the current line and the offset of its next item.
 * SplitItems and ItemReader both drive the cursor; the reader adds a count limit and looks ahead
 * on a copy of it. RecordWriter appends items with commas between those of one line and CR LF at
 * each line end.
 */
#include "files/text_items.h"

#include <charconv>

#include "core/format.h"

namespace nuvek {

namespace {
// Only blanks and tabs are trimmed; other characters stay.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
} // namespace

std::string ItemCursor::next() {
    constexpr auto npos = std::string_view::npos;
    // A new line runs up to '\n', and a trailing '\r' is dropped. inLine_ is set even for an empty
    // line, so "a,b\r\n\r\nc" gives "a", "b", "" and "c".
    if (!inLine_) {
        if (nextLine_ >= text_.size()) return {};
        const std::size_t lineEnd = text_.find('\n', nextLine_);
        line_ = text_.substr(nextLine_, lineEnd == npos ? npos : lineEnd - nextLine_);
        nextLine_ = lineEnd == npos ? text_.size() : lineEnd + 1;
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
        inLineAt_ = 0;
        inLine_ = true;
    }
    const std::size_t i = inLineAt_;
    std::string item;
    std::size_t itemEnd; // where a separating comma may follow the item
    const std::string_view lead = trimBlanks(line_.substr(i));
    // The text between the quotes is kept as is, blanks and commas included, and an unclosed quote
    // takes the rest of the line. Anything between the closing quote and the next comma is
    // dropped: "ab"x,c gives "ab" and "c".
    if (!lead.empty() && lead.front() == '"') {
        const std::size_t open = line_.find('"', i);
        std::size_t close = line_.find('"', open + 1);
        if (close == npos) close = line_.size();
        item = line_.substr(open + 1, close - open - 1);
        itemEnd = close;
    } else {
        const std::size_t comma = line_.find(',', i);
        item = trimBlanks(line_.substr(i, comma == npos ? npos : comma - i));
        itemEnd = comma == npos ? line_.size() : comma;
    }
    // A comma anywhere after the item keeps the line open, so "a," gives "a" and then an empty
    // item.
    const std::size_t comma = line_.find(',', itemEnd);
    inLine_ = comma != npos;
    if (inLine_) inLineAt_ = comma + 1;
    return item;
}

std::vector<std::string> SplitItems(std::string_view text) {
    std::vector<std::string> items;
    for (ItemCursor cursor(text); !cursor.atEnd();)
        items.push_back(cursor.next());
    return items;
}

// Puts a comma before every item except the first of a line.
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

// Shortest round-trip text is used only when the seven-digit text reads back as a different float.
RecordWriter& RecordWriter::number(float value) {
    separate();
    // Seven digits, as singles are printed, unless they would read back as another single
    // (a station moved by its own file): then the shortest text that reads back exactly.
    std::string text = NumberFileText(value);
    if (static_cast<float>(ReadNumber(text)) != value) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        text.assign(buffer, result.ptr);
    }
    out_ += text;
    return *this;
}

RecordWriter& RecordWriter::endLine() {
    out_ += "\r\n";
    lineStarted_ = false;
    return *this;
}

// An open record is closed first, so the raw item stands alone on its line.
RecordWriter& RecordWriter::rawLine(std::string_view s) {
    if (lineStarted_) endLine();
    out_ += s;
    return endLine();
}

// Counting walks a copy of the cursor, so nothing is consumed, and it is capped by the items left
// under the limit.
bool ItemReader::has(std::size_t count) const {
    if (count > left_) return false;
    ItemCursor ahead = cursor_;
    for (; count > 0 && !ahead.atEnd(); --count)
        ahead.next();
    return count == 0;
}

// Past the end, "" is returned and the limit is not used up.
std::string ItemReader::text() {
    if (atEnd()) return {};
    --left_;
    return cursor_.next();
}

double ItemReader::number() {
    return ReadNumber(text());
}

} // namespace nuvek
