// What a bulletin file holds, as the list window's "&Références (Contenu  fichiers)" lists
// it: each set's name, format and epoch, recognised more loosely than the update reads
// them (no field but the epoch is read, no checksum is tested).
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace nuvek {

struct ContentsEntry {
    enum Format { Amsat, OneLine, TwoLine };
    Format format = TwoLine;
    std::string name;
    double year = 0; // as written: two digits, or four in an AMSAT "Epoch-Year" line
    double day = 0;  // day of the year
};

struct BulletinContents {
    std::vector<ContentsEntry> entries;
    // The formats met, in order, joined by " et ": "AMSAT", "UOSAT", "2line".
    std::string formatText;
};

BulletinContents ReadBulletinContents(std::istream& in);

} // namespace nuvek
