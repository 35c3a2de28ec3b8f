// The satellite list files: satnom1.DAT (list B) and the two stored lists satlist1A.dat and
// satlist1B.dat. Layout: the reference day and the origin (on one line or on two), then
// for each entry its upper-case name in quotes and its thirteen numbers, one per line,
// positions 2 to 14. No count is stored: the entries run to the end of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace nuvek {

// A name as the lists hold it: first character upper case, the rest lower case
// ("AO-10" and "ao-10" give "Ao-10", "SOLEIL" gives "Soleil").
std::string HeldName(std::string_view name);
// A name as the files write it and as names are compared across spellings: upper case.
std::string UpperName(std::string_view name);

// What went wrong while reading a list file, for the caller to tell the user.
struct ListReadReport {
    // Complete entries after the list's capacity: they are not kept.
    int droppedEntries = 0;
    // The text ended inside the header or inside an entry (fewer than 13 numbers);
    // the entries before it are kept, the incomplete one is not.
    bool truncated = false;
    std::string truncatedName; // held name of the incomplete entry, "" in the header

    bool clean() const { return droppedEntries == 0 && !truncated; }
};

// Replaces the list's day, origin and entries with the text's; the capacity stays.
// Items are read one after another whatever the line breaks; blank lines at the end
// are ignored.
ListReadReport ParseListFile(std::string_view text, ElementList& list);

// Takes out of the list the entries whose numbers cannot describe an orbit
// (ElementsInRange) and gives their held names: the program would compute nonsense or
// overflow with them, while the other entries of a damaged file are still good.
std::vector<std::string> RemoveImpossibleEntries(ElementList& list);

enum class ListHeaderLayout {
    OneLine,  // "day","origin" — list B and the stored lists rewritten from list B
    TwoLines, // day and origin each on its own line — the save of a newly composed list A
};

// The file text of the whole list, CR LF line ends.
std::string ListFileText(const ElementList& list, ListHeaderLayout header);

// Length of the year in days from the "Soleil" entry of list B (1 / its mean motion);
// nothing when the list has no such entry or its mean motion is 0.
std::optional<double> YearLengthOf(const ElementList& listB);

// The Moon's revolution number at its epoch, counted from year 1 with the Sun's year.
double MoonOrbitNumber(const SatelliteElements& moon, double yearLength);

// Makes the satellites in use the entries of list A, each one "Invisible" until computed,
// with the published set that each still matches.
void LoadSatelliteTable(SatelliteTable& table, const ElementList& listA,
                        const std::vector<PublishedSet>& published);

// The geostationary satellites of list A (mean motion strictly between 0.995 and 1.005)
// as "name/name/.../", cut into two lines at the first "/" from the 40th character on;
// without such a "/", the first line is the whole text without its final "/".
struct GeostationaryNames {
    std::string first;
    std::string second;
};
GeostationaryNames GatherGeostationaryNames(const ElementList& listA);

} // namespace nuvek
