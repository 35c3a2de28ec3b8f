// Items of the program's sequential text files: comma-separated, strings in double quotes,
// one record per line, CR LF line ends. Readers take the items one after another
// regardless of line breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvek {

// Cuts a text into its items. A comma or a line end ends an item; a quoted item keeps
// its commas and loses its quotes; unquoted items lose surrounding blanks; an empty line
// gives one empty item, so that a missing value keeps the items after it in place.
std::vector<std::string> SplitItems(std::string_view text);

// Composes records in the same convention.
class RecordWriter {
public:
    RecordWriter& text(std::string_view s);
    RecordWriter& number(double value);
    RecordWriter& number(float value);
    RecordWriter& number(int value) { return number(static_cast<double>(value)); }
    RecordWriter& endLine();
    // Writes one item alone on its line, unquoted: how line-per-item files are kept.
    RecordWriter& rawLine(std::string_view s);
    const std::string& str() const { return out_; }

private:
    void separate();
    std::string out_;
    bool lineStarted_ = false;
};

// Reads items in order; past the end it yields empty items, which read as 0 or "".
class ItemReader {
public:
    explicit ItemReader(std::vector<std::string> items) : items_(std::move(items)) {}
    explicit ItemReader(std::string_view text) : items_(SplitItems(text)) {}
    bool atEnd() const { return next_ >= items_.size(); }
    std::size_t remaining() const { return atEnd() ? 0 : items_.size() - next_; }
    std::string text();
    double number();

private:
    std::vector<std::string> items_;
    std::size_t next_ = 0;
};

} // namespace nuvek
