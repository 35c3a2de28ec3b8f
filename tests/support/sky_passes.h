// Passes over the station from a simple geometric model, for the sky plot's tests: the
// satellite runs at an even pace along a great circle of the sky that climbs to its highest
// point at the middle of the pass.
#pragma once

#include "core/pass_search.h"

namespace nuvek::test {

struct PassModel {
    double maxElevationDeg = 0;
    double maxAzimuthDeg = 0;       // where it culminates; its azimuth grows along the pass
    double captureElevationDeg = 0; // its acquisition and loss
    DateTimeFields aosUtc;
    int durationSeconds = 0;
};

// Culminating at 72° in the west-south-west, as the ISS over Paris on a good evening.
inline constexpr PassModel kHighPass{72, 250, 5, {2026, 8, 20, 20, 41, 7}, 620};
// Skimming the northern horizon at 14°.
inline constexpr PassModel kLowPass{14, 20, 5, {2026, 8, 21, 9, 58, 50}, 412};

// The point of the pass at a fraction of its duration (0: acquisition, 1: loss).
SkyPoint ModelPoint(const PassModel& model, double fraction);
// The whole pass, a track point every 10 seconds and at both ends.
PassTrack ModelPass(const PassModel& model);

} // namespace nuvek::test
