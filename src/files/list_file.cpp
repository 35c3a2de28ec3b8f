/*
 * Reads a list file item by item into an ElementList and writes one back. It also removes entries
 * whose numbers cannot be an orbit, and derives from the lists the year length, the Moon's
 * revolution number, the table of satellites in use and the geostationary names. Names are
 * upper-cased on writing and stored through HeldName on reading.
 */
#include "files/list_file.h"

#include "core/format.h"
#include "core/observer.h"
#include "files/text_items.h"

#include <algorithm>
#include <cmath>

namespace nuvek {

namespace {
// One number per column, from the first to the last numbered column inclusive.
constexpr int numbersPerEntry = SatelliteElements::lastColumn - SatelliteElements::firstColumn + 1;
} // namespace

std::string HeldName(std::string_view name) {
    std::string held(name);
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = i == 0 ? AsciiUpper(held[i]) : AsciiLower(held[i]);
    return held;
}

std::string UpperName(std::string_view name) {
    return AsciiUpper(name);
}

ListReadReport ParseListFile(std::string_view text, ElementList& list) {
    // Blank items at the end are no entry: count the items up to the last one that is not.
    std::size_t used = 0;
    std::size_t count = 0;
    for (ItemCursor scan(text); !scan.atEnd();) {
        ++count;
        // For the day, the origin, one complete entry and two empty items, count ends two above
        // used, so the reader never takes the empty pair for the start of a new entry.
        if (!scan.next().empty()) used = count;
    }

    ListReadReport report;
    // Clearing first means a truncated or empty text leaves nothing of the list's previous
    // contents.
    list.entries.clear();
    list.referenceDay.clear();
    list.origin.clear();
    ItemReader reader(text, used);
    // With fewer than two items no entry is read, and the report is truncated with an empty
    // truncatedName.
    if (!reader.has(2)) {
        report.truncated = true;
        list.referenceDay = reader.text();
        return report;
    }
    list.referenceDay = reader.text();
    list.origin = reader.text();

    while (!reader.atEnd()) {
        SatelliteElements entry;
        entry.name = HeldName(reader.text());
        if (!reader.has(static_cast<std::size_t>(numbersPerEntry))) {
            report.truncated = true;
            report.truncatedName = entry.name;
            break;
        }
        for (int k = SatelliteElements::firstColumn; k <= SatelliteElements::lastColumn; ++k)
            entry.column(k) = reader.number();
        // Entries past the capacity are still read so that the reader stays aligned on entry
        // boundaries; they are only counted.
        if (list.entries.size() < list.capacity)
            list.entries.push_back(std::move(entry));
        else
            ++report.droppedEntries;
    }
    return report;
}

std::vector<std::string> RemoveImpossibleEntries(ElementList& list) {
    std::vector<std::string> names;
    std::erase_if(list.entries, [&](const SatelliteElements& entry) {
        if (ElementsInRange(entry)) return false;
        names.push_back(entry.name);
        return true;
    });
    return names;
}

std::string ListFileText(const ElementList& list, ListHeaderLayout header) {
    RecordWriter out;
    out.text(list.referenceDay);
    // The extra line end puts the origin on a line of its own; without it, day and origin share
    // the first line.
    if (header == ListHeaderLayout::TwoLines) out.endLine();
    out.text(list.origin).endLine();
    for (const auto& entry : list.entries) {
        // UpperName here and HeldName in ParseListFile make a written list read back with the same
        // held names.
        out.text(UpperName(entry.name)).endLine();
        for (int k = SatelliteElements::firstColumn; k <= SatelliteElements::lastColumn; ++k)
            out.number(entry.column(k)).endLine();
    }
    return out.str();
}

std::optional<double> YearLengthOf(const ElementList& listB) {
    std::optional<double> length;
    // When several entries are named Soleil, the last one with a non-zero mean motion wins; a mean
    // motion of 0.004 gives 250 days.
    for (const auto& entry : listB.entries)
        if (UpperName(entry.name) == "SOLEIL" && entry.meanMotion != 0)
            length = 1.0 / entry.meanMotion;
    return length;
}

double MoonOrbitNumber(const SatelliteElements& moon, double yearLength) {
    // Days since the start of year 1 times revolutions per day: epoch year 2, year length 365, day
    // 10 and mean motion 0.5 give 375 × 0.5 = 187.5 before Int.
    return Int(((moon.epochYear - 1) * yearLength + moon.epochDay) * moon.meanMotion);
}

void LoadSatelliteTable(SatelliteTable& table, const ElementList& listA,
                        const std::vector<PublishedSet>& published) {
    const int count = std::min(listA.count(), SatelliteTable::capacity);
    table.count = static_cast<short>(count);
    // The table is indexed from 1: slot i takes entry i - 1, and slots past count are emptied so
    // that nothing of an earlier load stays.
    for (int i = 1; i <= SatelliteTable::capacity; ++i) {
        const bool used = i <= count;
        table.names[i] = used ? listA.entries[i - 1].name : std::string();
        table.elements[i] = used ? listA.entries[i - 1] : SatelliteElements{};
        table.visibilityText[i] = used ? "Invisible" : "";
        table.publishedSets[i] =
            used ? PublishedSetOf(listA.entries[i - 1], published) : std::nullopt;
    }
}

GeostationaryNames GatherGeostationaryNames(const ElementList& listA) {
    std::string text;
    for (const auto& entry : listA.entries)
        if (IsGeostationary(entry.meanMotion)) text += entry.name + "/";
    GeostationaryNames names;
    // The search starts at index 39. Four fifteen-character names put slashes at 15, 31, 47 and
    // 63, so the cut falls at 47. The first line then holds three names and the second the fourth
    // name with its "/".
    const std::size_t cut = text.size() > 39 ? text.find('/', 39) : std::string::npos;
    if (cut != std::string::npos) {
        names.first = text.substr(0, cut);
        names.second = text.substr(cut + 1);
    } else {
        names.first = text.empty() ? text : text.substr(0, text.size() - 1);
    }
    return names;
}

} // namespace nuvek
