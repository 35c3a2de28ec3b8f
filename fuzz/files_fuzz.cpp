// Feeds arbitrary bytes to the readers of the list, station and screen files, as a damaged
// file would reach them. The first byte chooses the reader; the checks below abort on any
// result that the program would choke on later: an entry no orbit can have, a file that
// reads back differently once rewritten, a layout with a negative line count.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/list_file.h"
#include "files/station_file.h"
#include "files/transponders.h"
#include "views/screen_layout.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void FuzzStation(std::string_view text) {
    nuvek::Program program;
    if (!nuvek::ParseStationFile(text, program)) return;
    // What was accepted is written and read back, and stays the same from then on.
    const std::string written = nuvek::StationFileText(program);
    nuvek::Program again;
    Require(nuvek::ParseStationFile(written, again));
    nuvek::Program third;
    Require(nuvek::ParseStationFile(nuvek::StationFileText(again), third));
    Require(nuvek::StationFileText(third) == nuvek::StationFileText(again));
}

void FuzzScreen(std::string_view text) {
    nuvek::ScreenSettings screen;
    if (!nuvek::ParseScreenFile(text, screen)) return;
    Require(screen.screenWidth > 0 && screen.screenHeight > 0);
    const std::string written = nuvek::ScreenFileText(screen);
    nuvek::ScreenSettings again;
    Require(nuvek::ParseScreenFile(written, again));
    Require(nuvek::ScreenFileText(again) == written);
    const nuvek::ScreenLayout layout =
        nuvek::ComputeScreenLayout(screen.screenWidth, screen.screenHeight);
    Require(layout.stripLines >= 0 && layout.stripLines <= 31);
}

void FuzzList(std::string_view text, std::size_t capacity) {
    nuvek::ElementList list{"", "", {}, capacity};
    nuvek::ParseListFile(text, list);
    Require(list.entries.size() <= capacity);
    nuvek::RemoveImpossibleEntries(list);
    for (const nuvek::SatelliteElements& entry : list.entries)
        Require(nuvek::ElementsInRange(entry));
    if (const auto year = nuvek::YearLengthOf(list)) {
        for (const nuvek::SatelliteElements& entry : list.entries)
            Require(nuvek::MoonOrbitNumber(entry, *year) == nuvek::MoonOrbitNumber(entry, *year));
    }
    nuvek::GatherGeostationaryNames(list);
    nuvek::SatelliteTable table;
    nuvek::LoadSatelliteTable(table, list, {});

    const std::string written = nuvek::ListFileText(list, nuvek::ListHeaderLayout::OneLine);
    nuvek::ElementList again{"", "", {}, capacity};
    const nuvek::ListReadReport reread = nuvek::ParseListFile(written, again);
    // Only a list with no entry and a blank header reads back as incomplete.
    Require(!reread.truncated || list.count() == 0);
    Require(again.count() == list.count());
}

// Whatever the text, every transponder kept has frequencies in range, and the file written
// from them reads back as the same transponders.
void FuzzTransponders(std::string_view text) {
    const nuvek::TransponderRead read = nuvek::ParseTransponders(text);
    for (const nuvek::Transponder& t : read.list.entries) {
        Require(nuvek::FrequencyInRange(t.downlinkMHz));
        Require(t.uplinkMHz == 0 || nuvek::FrequencyInRange(t.uplinkMHz));
    }
    const nuvek::TransponderRead again =
        nuvek::ParseTransponders(nuvek::TranspondersText(read.list));
    Require(again.refusedLines.empty());
    Require(again.list.entries == read.list.entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        FuzzStation(text);
        break;
    case 1:
        FuzzScreen(text);
        break;
    case 2:
        FuzzList(text, 15);
        break;
    case 3:
        FuzzList(text, 2);
        break;
    default:
        FuzzTransponders(text);
        break;
    }
    return 0;
}
