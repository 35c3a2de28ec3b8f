// Items of the program's sequential text files: comma-separated, strings in double quotes,
// one record per line, CR LF line ends. Readers take the items one after another
// regardless of line breaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuvek {

// Takes the items of a text one at a time. A comma or a line end ends an item; a quoted
// item keeps its commas and loses its quotes; unquoted items lose surrounding blanks; an
// empty line gives one empty item, so that a missing value keeps the items after it in
// place. Nothing is cut ahead: a huge damaged file costs no more than its text.
class ItemCursor {
public:
    explicit ItemCursor(std::string_view text) : text_(text) {}
    bool atEnd() const { return !inLine_ && nextLine_ >= text_.size(); }
    // The next item; "" past the end.
    std::string next();

private:
    std::string_view text_;
    std::size_t nextLine_ = 0; // where the line after the current one starts
    std::string_view line_;    // the current line, without its CR LF
    std::size_t inLineAt_ = 0; // where the next item of the current line starts
    bool inLine_ = false;      // the current line has items left
};

// All the items of a text.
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

// Reads items in order; past the end (or past `limit` items) it yields empty items, which
// read as 0 or "". The text must outlive the reader.
class ItemReader {
public:
    explicit ItemReader(std::string_view text, std::size_t limit = SIZE_MAX)
        : cursor_(text), left_(limit) {}
    bool atEnd() const { return left_ == 0 || cursor_.atEnd(); }
    // Whether at least `count` more items are there.
    bool has(std::size_t count) const;
    std::string text();
    double number();

private:
    ItemCursor cursor_;
    std::size_t left_;
};

} // namespace nuvek
