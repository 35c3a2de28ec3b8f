/*
 * Builds ISS passes for sky plot tests from the default installation's station and element files.
 * IssPass loads the station, keeps only the ISS in list B with its published set, prepares SGP4
 * for it and searches for the next pass from a start time. Each fixed pass is computed once, on
 * first call, and TrackPoint picks a point along a pass's track.
 */
#include "support/sky_passes.h"

#include <gtest/gtest.h>

#include "core/observer.h"
#include "core/orbit.h"
#include "files/list_file.h"
#include "files/published_records.h"
#include "files/station_file.h"
#include "platform/file_system.h"
#include "support/test_paths.h"

namespace nuvek::test {

namespace {

// The ISS pass under way at fromUtc or the next one; a failure when there is none.
PassTrack IssPass(const DateTimeFields& fromUtc) {
    Program p;
    EXPECT_TRUE(ParseStationFile(readFile(repoData("default/nuvek/data/station91.dat")), p));
    ElementList listB;
    listB.capacity = 30;
    ParseListFile(FileSystem::decodeText(readFile(repoData("default/nuvek/elements/satnom1.DAT"))),
                  listB);
    // The ISS alone in use, with its published set.
    std::erase_if(listB.entries, [](const SatelliteElements& e) { return e.name != "Iss"; });
    LoadSatelliteTable(
        p.table, listB,
        PublishedSetsOfFile(readFile(repoData("default/nuvek/elements/satnom1.csv"))));
    // After the filter the table must hold exactly one satellite, which is then used at index 1.
    if (p.table.count != 1) {
        ADD_FAILURE() << "no ISS in list B";
        return {};
    }
    EngineRegisters body;
    body.station = PrepareStation(p.station);
    PrepareBody(body, p.table.names[1], p.table.elements[1], fromUtc,
                ModelSet(p.table, 1, OrbitModel::Sgp4));
    EXPECT_TRUE(ModelSet(p.table, 1, OrbitModel::Sgp4).has_value());
    // The search uses the station's capture minimum elevation.
    const auto pass = FindNextPass(body, fromUtc, p.station.captureMinElevation);
    if (!pass) ADD_FAILURE() << "no ISS pass";
    // Without a pass the failure is recorded and an empty PassTrack returned, so callers carry on.
    return pass.value_or(PassTrack{});
}

} // namespace

const PassTrack& IssHighPass() {
    // A function-local static, so the search runs once per process, on first use.
    static const PassTrack pass = IssPass({2026, 8, 18, 6, 0, 0});
    return pass;
}

const PassTrack& IssLowPass() {
    static const PassTrack pass = IssPass({2026, 8, 20, 2, 50, 0});
    return pass;
}

SkyPoint TrackPoint(const PassTrack& pass, double fraction) {
    // An empty track falls back to the pass's max point.
    if (pass.track.empty()) return pass.max;
    const auto last = pass.track.size() - 1;
    // Rounds to the nearest index: with 11 points, fraction 0.37 gives 0.37 × 10 + 0.5 = 4.2,
    // index 4; fraction must stay within 0 to 1.
    return pass.track[static_cast<std::size_t>(fraction * double(last) + 0.5)];
}

} // namespace nuvek::test
