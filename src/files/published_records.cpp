/*
 * Reads and writes the CSV file of published records kept beside list B, and turns those records
 * into SGP4 sets. ParsePublishedRecords maps each header name to a slot: 0 for LISTE_NOM, 1 plus
 * its index for an OMM field name, and nothing for any other name. It then fills one record per
 * data line and keeps one record per list name through KeepRecord. PublishedRecordsText writes
 * every field in ommFieldNames order, so its output reads back into the same slots. FindInListB
 * falls back on the records' catalogue numbers when names do not match.
 */
#include "files/published_records.h"

#include <algorithm>
#include <optional>

#include "core/format.h"
#include "core/text_chars.h"
#include "files/omm.h"

namespace nuvek {

namespace {

// A header without this name makes ParsePublishedRecords return no records at all.
constexpr std::string_view listNameColumn = "LISTE_NOM";

// Digits only: any other character, or an empty field, gives 0, which means unknown. The bound is
// checked before each digit is added, so at most nine digits are read and a tenth gives 0 instead
// of overflowing. For example, "25544" gives 25544.
std::int64_t CatalogueNumberIn(const PublishedElements& published) {
    std::int64_t value = 0;
    for (char c : published[OmmField::NoradCatId]) {
        if (c < '0' || c > '9' || value > 99'999'999) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Days from 1949 December 31, 0 h, the origin of SGP4's lunisolar terms, to a day of a year.
double DaysSince1950(int year, double dayOfYear) {
    // Leap days of the Gregorian calendar in years 1 to y. Year 1950, day 1.0 gives 0 + 0 + 1.0 =
    // 1.0. Year 1951, day 1.0 gives 365 + 0 + 1 = 366.
    const auto leapDaysBefore = [](int y) { return y / 4 - y / 100 + y / 400; };
    return 365.0 * (year - 1950) + (leapDaysBefore(year - 1) - leapDaysBefore(1949)) + dayOfYear;
}

} // namespace

std::string PublishedRecordsPath(const ProgramPaths& paths) {
    return paths.elementsDir + "\\" + std::string(publishedRecordsFileName);
}

std::optional<PublishedSet> PublishedSetOfRecord(const PublishedRecord& record) {
    const PublishedElements& p = record.published;
    // A record whose epoch ReadOmmEpoch rejects gives no set.
    const auto epoch = ReadOmmEpoch(p[OmmField::Epoch]);
    if (!epoch) return std::nullopt;
    const OmmField needed[] = {OmmField::MeanMotion,      OmmField::Eccentricity,
                               OmmField::Inclination,     OmmField::RaOfAscNode,
                               OmmField::ArgOfPericenter, OmmField::MeanAnomaly,
                               OmmField::Bstar};
    // Every needed value is checked before any is read, so ReadNumber only sees number text. The
    // catalogue number and the second derivative are not required.
    for (OmmField f : needed)
        if (TrimBlanks(p[f]).empty() || !IsNumberText(p[f])) return std::nullopt;
    const auto value = [&](OmmField f) { return ReadNumber(p[f]); };
    PublishedSet set;
    set.listName = record.listName;
    set.epochYear = epoch->year;
    set.epochDay = epoch->day;
    set.meanMotion = value(OmmField::MeanMotion);
    // Positional initialisation: the values must follow the order of the fields of the sgp4
    // member.
    set.sgp4 = {DaysSince1950(epoch->year, epoch->day),
                value(OmmField::Bstar),
                set.meanMotion,
                value(OmmField::Eccentricity),
                value(OmmField::Inclination),
                value(OmmField::RaOfAscNode),
                value(OmmField::ArgOfPericenter),
                value(OmmField::MeanAnomaly)};
    return set;
}

std::vector<PublishedSet> PublishedSetsOf(const std::vector<PublishedRecord>& records) {
    std::vector<PublishedSet> sets;
    for (const PublishedRecord& record : records)
        if (auto set = PublishedSetOfRecord(record)) sets.push_back(std::move(*set));
    return sets;
}

std::vector<PublishedSet> PublishedSetsOfFile(const std::optional<std::string>& text) {
    // When there is no text, the result is no sets and no error.
    return text ? PublishedSetsOf(ParsePublishedRecords(*text)) : std::vector<PublishedSet>{};
}

std::vector<PublishedRecord> ParsePublishedRecords(std::string_view text) {
    // Strips a UTF-8 byte order mark so the first header name can equal LISTE_NOM.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<PublishedRecord> records;
    // Column k of the file: 0 for the list name, 1 + field for an OMM field, nothing else.
    std::vector<std::optional<std::size_t>> columns;
    for (std::string_view line : TextLines(text)) {
        // Removes the CR that CR LF line ends leave, since PublishedRecordsText writes them.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Blank and oversized lines are skipped before splitting, and such a line never becomes
        // the header.
        if (TrimBlanks(line).empty() || line.size() > ommMaxLineLength) continue;
        const auto fields = SplitCsvRow(line);
        if (!fields) continue;
        // The first line that splits becomes the header. Columns with unknown names map to nothing
        // and are ignored in every row.
        if (columns.empty()) {
            for (const std::string& name : *fields) {
                const std::string_view trimmed = TrimBlanks(name);
                const auto at = std::find(ommFieldNames.begin(), ommFieldNames.end(), trimmed);
                columns.push_back(trimmed == listNameColumn ? std::optional<std::size_t>(0)
                                  : at != ommFieldNames.end()
                                      ? std::optional<std::size_t>(1 + (at - ommFieldNames.begin()))
                                      : std::nullopt);
            }
            // Without a list-name column no record could be tied to list B, so the whole file
            // counts for nothing.
            if (std::find(columns.begin(), columns.end(), std::optional<std::size_t>(0)) ==
                columns.end())
                return {};
            continue;
        }
        // A row whose field count differs from the header's is dropped on its own; the rest are
        // kept.
        if (fields->size() != columns.size()) continue;
        PublishedRecord record;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i]) continue;
            const std::string value(TrimBlanks((*fields)[i]));
            // If two header columns carry the same name, the later column's value overwrites the
            // earlier one.
            if (*columns[i] == 0)
                record.listName = value;
            else
                record.published.values[*columns[i] - 1] = value;
        }
        // A repeated list name replaces the earlier record in its place, so the last line for a
        // satellite wins.
        if (!record.listName.empty()) KeepRecord(records, std::move(record));
    }
    return records;
}

std::string PublishedRecordsText(const std::vector<PublishedRecord>& records) {
    // Every OMM field is written even when empty, so each row has exactly as many fields as the
    // header.
    std::string text(listNameColumn);
    for (std::string_view name : ommFieldNames)
        text += "," + std::string(name);
    text += "\r\n";
    for (const PublishedRecord& record : records) {
        text += CsvField(record.listName);
        for (const std::string& value : record.published.values)
            text += "," + CsvField(value);
        text += "\r\n";
    }
    return text;
}

std::int64_t CatalogueNumberOf(const std::vector<PublishedRecord>& records,
                               std::string_view listName) {
    const auto at = std::find_if(records.begin(), records.end(),
                                 [&](const PublishedRecord& r) { return r.listName == listName; });
    // KeepRecord keeps list names unique, so the first match is the only one.
    return at == records.end() ? 0 : CatalogueNumberIn(at->published);
}

// A record whose list name is already present replaces the old one at the same position; otherwise
// it is appended.
void KeepRecord(std::vector<PublishedRecord>& records, PublishedRecord record) {
    const auto at = std::find_if(records.begin(), records.end(), [&](const PublishedRecord& r) {
        return r.listName == record.listName;
    });
    if (at == records.end())
        records.push_back(std::move(record));
    else
        *at = std::move(record);
}

std::optional<std::size_t> FindInListB(const ElementList& listB,
                                       const std::vector<PublishedRecord>& records,
                                       const SetIdentity& identity) {
    const auto& entries = listB.entries;
    const auto named = [&](std::string_view name) -> std::optional<std::size_t> {
        const auto at = std::find_if(entries.begin(), entries.end(),
                                     [&](const SatelliteElements& e) { return e.name == name; });
        if (at == entries.end()) return std::nullopt;
        return static_cast<std::size_t>(at - entries.begin());
    };
    if (auto at = named(identity.name.key)) return at;
    const std::string_view raw = identity.rawName;
    // When there is no closing parenthesis, the rest of the name is taken: "X (AO-7" looks up
    // "AO-7".
    if (const auto open = raw.find('('); open != std::string_view::npos) {
        const std::string_view inside = raw.substr(open + 1, raw.find(')', open) - open - 1);
        if (!TrimBlanks(inside).empty())
            if (auto at = named(NormaliseName(inside).key)) return at;
    }
    // CatalogueNumberIn gives 0 for every record without a number, so an unknown number would
    // match all of them.
    if (identity.catalogueNumber <= 0) return std::nullopt;
    // The first record with that number whose list name is in list B gives the entry.
    for (const PublishedRecord& record : records)
        if (CatalogueNumberIn(record.published) == identity.catalogueNumber)
            if (auto at = named(record.listName)) return at;
    return std::nullopt;
}

} // namespace nuvek
