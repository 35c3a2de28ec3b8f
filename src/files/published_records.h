// The published records of list B's satellites, kept beside list B as "satnom1.csv": an
// OMM CSV file whose first column LISTE_NOM holds list B's name of the satellite. List B
// keeps rounded numbers only; this file keeps what the element server published (B*, the
// second derivative, the catalogue number), and lets the update find a satellite whose
// published name does not give list B's name ("ES'HAIL 2" for Qo-100) by its number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "files/bulletin.h"

namespace nuvek {

inline constexpr std::string_view publishedRecordsFileName = "satnom1.csv";

// The file's path, in list B's folder.
std::string PublishedRecordsPath(const ProgramPaths& paths);

struct PublishedRecord {
    std::string listName; // as list B holds it ("Qo-100")
    PublishedElements published;
    bool operator==(const PublishedRecord&) const = default;
};

// The records of the file's text. The columns are found by the header's names; a damaged
// line (unterminated quote, wrong number of fields, no list name) is left out on its own,
// the others are kept: the file only helps the update, which works without it.
std::vector<PublishedRecord> ParsePublishedRecords(std::string_view text);

// The file's text: the header, then one line per record, CR LF line ends.
std::string PublishedRecordsText(const std::vector<PublishedRecord>& records);

// The catalogue number published for a satellite of list B, 0 when none is known.
std::int64_t CatalogueNumberOf(const std::vector<PublishedRecord>& records,
                               std::string_view listName);

// Keeps `record` as the satellite's, in place of the one it had.
void KeepRecord(std::vector<PublishedRecord>& records, PublishedRecord record);

// The set of a record in the form SGP4 reads, with the epoch and mean motion that list B was
// given from it; nothing when a value SGP4 needs is absent or not a number.
std::optional<PublishedSet> PublishedSetOfRecord(const PublishedRecord& record);
// The sets of all the records that give one.
std::vector<PublishedSet> PublishedSetsOf(const std::vector<PublishedRecord>& records);
// The sets of the file's text. A missing or damaged file gives none: every satellite then
// stays on the Keplerian model.
std::vector<PublishedSet> PublishedSetsOfFile(const std::optional<std::string>& text);

// Where a published set goes in list B (0 for the first entry), nothing when list B does not
// hold it. Servers name satellites their own way, so the set is looked for by its key
// (NormaliseName), then by the name in its parentheses ("OSCAR 7 (AO-7)" is Ao-7), then by
// the catalogue number that the records give a satellite of list B.
std::optional<std::size_t> FindInListB(const ElementList& listB,
                                       const std::vector<PublishedRecord>& records,
                                       const SetIdentity& identity);

} // namespace nuvek
