/*
 * Shared helpers for the driver tests. They build a default Program from the repository's data
 * files, fetch a list B satellite by name and record display callbacks in order. They convert
 * times into seconds and run a full headless calculation cycle to list pass crossings. They also
 * compare text with golden files, rewriting those files when NUVEK_UPDATE_GOLDEN is 1, and run the
 * batch entry points with captured output streams.
 */
#include <gtest/gtest.h>

#include "driver_fixture.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "core/calendar.h"
#include "driver/batch.h"
#include "files/list_file.h"
#include "files/published_records.h"
#include "files/station_file.h"
#include "files/transponders.h"
#include "platform/file_system.h"
#include "support/test_paths.h"

namespace nuvek::test {

namespace {

ElementList ReadList(const std::string& relative, std::size_t capacity) {
    ElementList list;
    list.capacity = capacity;
    // The file's bytes are decoded to text before they are parsed into the list.
    ParseListFile(FileSystem::decodeText(readFile(repoData("default/nuvek/" + relative))), list);
    return list;
}

} // namespace

// letter picks the list file satlist1<letter>.dat and is also stored as the station's list choice.
Program DefaultProgram(char letter) {
    Program program;
    EXPECT_TRUE(ParseStationFile(readFile(repoData("default/nuvek/data/station91.dat")), program));
    program.lists.listA = ReadList(std::string("data/satlist1") + letter + ".dat", 15);
    // The published sets beside list B, as the program reads them at start: the satellites
    // that have one can be propagated by SGP4 when the station chooses it.
    program.lists.publishedSets =
        PublishedSetsOfFile(readFile(repoData("default/nuvek/elements/satnom1.csv")));
    // Loaded only after list A and the published sets are both in place, since the table takes
    // both.
    LoadSatelliteTable(program.table, program.lists.listA, program.lists.publishedSets);
    program.lists.transponders =
        ParseTransponders(readFile(repoData("default/nuvek/elements/transpon1.dat"))).list;
    program.station.listChoice = std::string(1, letter);
    program.run.displayType = TableDisplay;
    program.run.lastDisplayType = TableDisplay;
    return program;
}

SatelliteElements ListBSatellite(const std::string& held) {
    // The first entry with that name wins.
    for (const SatelliteElements& e : ReadList("elements/satnom1.DAT", 30).entries)
        if (e.name == held) return e;
    // A failure that is not fatal: the caller gets an empty set and goes on.
    ADD_FAILURE() << "no satellite " << held;
    return {};
}

// shown keeps every display event in order, as header text, "line" or "wait".
void RecordingDisplay::printOrbitHeader(int, const std::string& text) {
    headers.push_back(text);
    shown.push_back(text);
}

void RecordingDisplay::printPredictionLine(const PredictionLine& line) {
    lines.push_back(line);
    shown.push_back("line");
}

void RecordingDisplay::showEnterButton(bool visible) {
    // Only showings are counted; hiding is ignored.
    if (!visible) return;
    ++enterShown;
    shown.push_back("wait");
}

double SecondsFromStart(const DateTimeFields& utc) {
    const Instant start = InstantOf(kStart.fields());
    const Instant at = InstantOf(utc);
    // Whole days and day fractions are scaled separately, so an instant before kStart gives a
    // negative result.
    return (at.dayNumber - start.dayNumber) * 86400 + (at.dayFraction - start.dayFraction) * 86400;
}

// Fixed positions: hours at 0-1, minutes at 3-4, seconds at 6-7, with the separators skipped.
// "01:02:03" gives 3723.
double DurationSeconds(const std::string& text) {
    return std::stoi(text.substr(0, 2)) * 3600.0 + std::stoi(text.substr(3, 2)) * 60.0 +
           std::stoi(text.substr(6, 2));
}

// Returns acquisition times marked true and end times marked false, both in seconds from start.
std::vector<Crossing> ListedCrossings(const std::string& name, OrbitModel model,
                                      bool improvedPrecision, const LocalDateTime& start,
                                      double hours) {
    Program program = DefaultProgram('A');
    program.station.orbitModel = model;
    program.run.calcMode = AccessibleOrbits;
    program.run.accessHoursListing = 1;
    program.run.durationHours = hours;
    program.run.predictionRun = true;
    program.run.improvedPrecision = improvedPrecision;
    program.run.selectedSatellite = name;
    FakeClock clock{start};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingDisplay recorded{clock};
    // So many rows that paging never stops the sweep.
    recorded.rows = 10000; // every pass on the page
    CalculationCycle cycle{program, pump, beep, recorded.displays()};
    cycle.begin();
    cycle.sweep();
    // Pass ends are found by the row of their acquisition line. The pointers stay valid because
    // passEnds is not changed after the sweep.
    std::map<int, const OrbitListPassEnd*> ends;
    for (const OrbitListPassEnd& end : recorded.passEnds)
        ends[end.row] = &end;
    const Instant from = InstantOf(start.fields());
    std::vector<Crossing> listed;
    for (const OrbitListLine& line : recorded.acquisitions) {
        const Instant at = InstantOf(line.utc);
        // Rounded to whole seconds so that small day-fraction errors do not show.
        const double aos = std::round((at.dayNumber - from.dayNumber) * 86400 +
                                      (at.dayFraction - from.dayFraction) * 86400);
        // A pass already in progress at the start has no acquisition.
        if (line.eventText == "Apparition ") listed.push_back({aos, true});
        // An end is added even for a pass in progress at the start, timed from that row's instant.
        if (ends.contains(line.row))
            listed.push_back({aos + DurationSeconds(ends.at(line.row)->durationText), false});
    }
    return listed;
}

::testing::AssertionResult MatchesGoldenText(const std::string& text, const std::string& name) {
    // With the variable set to 1 the golden file is rewritten and the check passes. Otherwise any
    // difference is reported with the byte offset of the first mismatch.
    const std::filesystem::path path = testData("golden/driver/" + name);
    const char* update = std::getenv("NUVEK_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        writeFile(path, text);
        return ::testing::AssertionSuccess();
    }
    if (!std::filesystem::exists(path))
        return ::testing::AssertionFailure() << "no golden file " << path;
    const std::string expected = readFile(path);
    if (expected == text) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < expected.size() && at < text.size() && expected[at] == text[at])
        ++at;
    // The line start is found by searching back from the byte before the mismatch. Both excerpts
    // use that same offset and run for up to 100 characters.
    const std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
    return ::testing::AssertionFailure()
           << name << " differs at byte " << at << ", line starting: "
           << text.substr(lineStart == std::string::npos ? 0 : lineStart + 1, 100) << "\nexpected: "
           << expected.substr(lineStart == std::string::npos ? 0 : lineStart + 1, 100);
}

// "--batch" is put first and "--dir <dir>" last. phases selects the phase batch, moonTable the
// moon table, and anything else the plain job.
BatchOutput RunBatchOn(const std::filesystem::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "--batch");
    args.push_back("--dir");
    args.push_back(dir.string());
    std::string error;
    const std::optional<BatchOptions> options = ParseBatchArguments(args, error);
    EXPECT_TRUE(options) << error;
    // A parse failure returns kBatchBadArguments with the parser's message as the error output.
    if (!options) return {kBatchBadArguments, "", error};
    std::ostringstream out, err;
    BatchOutput result;
    result.code = options->phases      ? RunPhaseBatch(*options, out, err)
                  : options->moonTable ? RunMoonTable(*options, out, err)
                                       : RunBatchJob(*options, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

BatchOutput RunBatch(std::vector<std::string> args) {
    return RunBatchOn(repoData("default/nuvek"), std::move(args));
}

} // namespace nuvek::test
