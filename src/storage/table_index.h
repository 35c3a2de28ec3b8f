// A stored table read once: its four header lines, the place of every further line, the
// days its orbit separators name and the runs of lines of each satellite. Pages and
// searches then read lines by number without going through the file again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/table_file.h"

namespace nuvek {

struct TableDay {
    std::string day; // the weekday text of the separator, trimmed
    int line = 0;    // where that day starts
};

struct TableSatelliteRun {
    std::string name; // as written in the lines, trimmed
    int line = 0;     // the first line of the run
};

class TableIndex {
public:
    TableIndex() = default;
    // Indexes `text` (the whole file); the kind tells which lines name a satellite.
    TableIndex(std::string text, TableKind kind);

    TableKind kind() const { return kind_; }
    // Lines 1 to 4 of the file ("" when the file is shorter).
    const std::string& header(int n) const { return header_[n - 1]; }
    // The lines after the fourth, numbered from 1.
    int lineCount() const { return static_cast<int>(starts_.size()); }
    std::string_view line(int n) const;
    // Every line of the file, header included, numbered from 1.
    int fileLineCount() const { return headerLines_ + lineCount(); }
    std::string_view fileLine(int n) const;

    const std::vector<TableDay>& days() const { return days_; }
    const std::vector<TableSatelliteRun>& satellites() const { return satellites_; }
    // The first line from `from` on whose upper case holds `upperText`; 0 when none.
    int find(std::string_view upperText, int from) const;

private:
    std::string text_;
    TableKind kind_ = TableKind::Imp;
    std::string header_[4];
    int headerLines_ = 0;
    std::vector<std::size_t> starts_, ends_;
    std::vector<TableDay> days_;
    std::vector<TableSatelliteRun> satellites_;
};

// The table kind by the file name's extension: ".ACC" (any case), otherwise ".IMP".
TableKind TableKindOfName(std::string_view fileName);

} // namespace nuvek
