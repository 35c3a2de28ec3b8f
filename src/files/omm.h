// OMM documents (CCSDS Orbit Mean-Elements Message) as element servers publish them: CSV
// with a header row, XML and JSON. Each document is read whole into records before any of
// them is used, so a damaged document gives an error and no record. The parsers bound the
// nesting depth and the sizes of lines and values, and never read outside the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/bulletin.h"

namespace nuvek {

// Limits that keep a hostile document from exhausting the stack or the memory.
inline constexpr int ommMaxDepth = 64;
inline constexpr std::size_t ommMaxValueLength = 512;
inline constexpr std::size_t ommMaxLineLength = 8192;
inline constexpr std::size_t ommMaxDocumentBytes = 64u << 20;

struct OmmDocument {
    std::vector<PublishedElements> records;
    std::string error; // French, "" when read
};

OmmDocument ParseOmmCsv(std::string_view text);
OmmDocument ParseOmmXml(std::string_view text);
OmmDocument ParseOmmJson(std::string_view text);

// The set of a record, with the program's fields: the epoch's year and day of year, the
// angles, the first derivative of the mean motion as the decay (the value a two-line set
// writes in its columns 34 to 43) and the revolution number. Nothing, with `error` set,
// when a required value is absent or is not a number.
std::optional<BulletinSet> SetOfRecord(PublishedElements record, std::string& error);

// An OMM epoch ("2026-08-16T07:11:00.148128", an optional "Z") as the four-digit year and
// the day of year with fraction, 1.0 being 1 January 0 h. Nothing for any other text.
struct YearAndDay {
    int year = 0;
    double day = 0;
};
std::optional<YearAndDay> ReadOmmEpoch(std::string_view text);
// The OMM epoch of a year and a day of year, to the microsecond; "" for a day below 0 or
// beyond 100 000, or a year outside 0 to 9999.
std::string OmmEpochText(int year, double dayOfYear);

// One CSV row cut into fields: separated by commas, a field in double quotes may hold
// commas and doubled quotes. Nothing for an unterminated quote.
std::optional<std::vector<std::string>> SplitCsvRow(std::string_view line);
// A field as a CSV row writes it: quoted when it holds a comma, a quote or a blank at an end.
std::string CsvField(std::string_view value);

} // namespace nuvek
