/*
 * Splits a whole table file into lines once: the first four become header text, and every later
 * line is kept as a start and end offset into the held text, so `line` returns views without
 * copying. During the same pass it records where each distinct day named by a separator line
 * begins, keeping at most seven, and where each run of consecutive lines of one satellite begins.
 * `find` then scans the numbered lines for an upper-case substring.
 */
#include "storage/table_index.h"

#include <algorithm>

#include "core/format.h"
#include "core/text_chars.h"

namespace nuvek {

namespace {

// At most this many distinct days: a week of predictions.
constexpr std::size_t maxDays = 7;

// Both sides are upper-cased, so a name spelled in another case continues the same satellite run.
bool SameName(std::string_view a, std::string_view b) {
    return AsciiUpper(a) == AsciiUpper(b);
}

} // namespace

TableKind TableKindOfName(std::string_view fileName) {
    // Only the text after the last dot counts: "X.ACC.TXT" and a name with no dot both give Imp.
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string_view::npos && AsciiUpper(fileName.substr(dot)) == ".ACC")
        return TableKind::Acc;
    return TableKind::Imp;
}

TableIndex::TableIndex(std::string text, TableKind kind) : text_(std::move(text)), kind_(kind) {
    std::size_t pos = 0;
    int fileLine = 0;
    while (pos < text_.size()) {
        std::size_t end = text_.find('\n', pos);
        // `next` skips past the '\n'; a last line with no newline ends at the text's size.
        const std::size_t next = end == std::string::npos ? text_.size() : end + 1;
        if (end == std::string::npos) end = text_.size();
        // A trailing '\r' is left out of the line, so CRLF files give the same lines as LF files.
        if (end > pos && text_[end - 1] == '\r') --end;
        ++fileLine;
        // Header lines are not numbered in `starts_`; `headerLines_` counts how many the file
        // really had, so a two-line file leaves headers 3 and 4 empty.
        if (fileLine <= 4) {
            header_[fileLine - 1] = text_.substr(pos, end - pos);
            headerLines_ = fileLine;
            pos = next;
            continue;
        }
        starts_.push_back(pos);
        ends_.push_back(end);
        // `n` is the 1-based number of the line just recorded, the number stored in days and runs.
        const int n = lineCount();
        // Only the first characters decide what a line is: a huge line costs no more.
        const std::string_view head =
            CharSlice(std::string_view(text_).substr(pos, end - pos), 1, 40);
        // `find` must return exactly 2: the first "----" of this slice has to start at its third
        // character, and one found elsewhere does not make a separator.
        if (CharSlice(head, 6, 35).find("----") == 2) {
            const std::string day(TrimBlanks(CharSlice(head, 13, 8)));
            const bool known = std::any_of(days_.begin(), days_.end(),
                                           [&](const TableDay& d) { return d.day == day; });
            // A day already seen keeps its first line, and once seven days are held any further
            // day is ignored.
            if (!known && days_.size() < maxDays) days_.push_back({day, n});
        }
        // Imp tables mark a satellite line with "h" at 7 and hold the name at 15; Acc tables use
        // "h" at 33 and the name at 2.
        const bool satelliteLine =
            kind_ == TableKind::Imp ? CharSlice(head, 7, 1) == "h" : CharSlice(head, 33, 1) == "h";
        if (satelliteLine) {
            const std::string name(TrimBlanks(kind_ == TableKind::Imp ? CharSlice(head, 15, 8)
                                                                      : CharSlice(head, 2, 8)));
            // A new run starts only when the name differs from the previous run's, so lines of A,
            // A, B, A give three runs: A, B, then A again.
            if (satellites_.empty() || !SameName(satellites_.back().name, name))
                satellites_.push_back({name, n});
        }
        pos = next;
    }
}

std::string_view TableIndex::line(int n) const {
    // Any number outside 1 to lineCount, 0 included, gives an empty view.
    if (n < 1 || n > lineCount()) return {};
    return std::string_view(text_).substr(starts_[n - 1], ends_[n - 1] - starts_[n - 1]);
}

std::string_view TableIndex::fileLine(int n) const {
    if (n >= 1 && n <= headerLines_) return header_[n - 1];
    return line(n - headerLines_);
}

int TableIndex::find(std::string_view upperText, int from) const {
    for (int n = std::max(from, 1); n <= lineCount(); ++n)
        if (UpperText(line(n)).find(upperText) != std::string::npos) return n;
    return 0;
}

} // namespace nuvek
