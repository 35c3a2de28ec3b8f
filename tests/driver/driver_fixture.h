// A program on the default installation's station and lists, a headless pump over a fake
// clock, and a display that records what the cycle hands it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/program.h"
#include "driver/calculation_cycle.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"

namespace nuvek::test {

// Station of the default installation (Paris, capture elevation 5°, UTC offset 0) and the
// satellites of its stored list `letter` ('A' or 'B') in use.
Program DefaultProgram(char letter = 'A');
// The satellite named `held` of the default installation's list B.
SatelliteElements ListBSatellite(const std::string& held);

struct RecordingDisplay {
    std::vector<PredictionLine> lines;
    std::vector<std::string> headers;
    std::vector<OrbitListLine> acquisitions;
    std::vector<OrbitListPassEnd> passEnds;
    std::vector<std::string> decays;
    std::vector<std::vector<Acquisition>> nextAcquisitions;
    int enterShown = 0;
    int geostationaryNotices = 0;
    CycleDisplay hooks();
};

// 2026-08-20 06:00:00 local (and UTC, the station's offset being 0).
inline constexpr LocalDateTime kStart{2026, 8, 20, 6, 0, 0, 0};

// Seconds from kStart to a UTC date and time.
double SecondsFromStart(const DateTimeFields& utc);

// Compares a text with tests/data/golden/driver/<name>; NUVEK_UPDATE_GOLDEN=1 rewrites it.
::testing::AssertionResult MatchesGoldenText(const std::string& text, const std::string& name);

} // namespace nuvek::test
