// Real passes for the sky plot's tests: the ISS of the default installation's lists, on
// SGP4 from its published set, over the default station (Paris, capture elevation 5°).
#pragma once

#include "core/pass_search.h"

namespace nuvek::test {

// Two passes found once: high (75°) from the west to the east-north-east on
// 18 August 2026 at 06:06 UTC, and low (12°) in the south-east on 20 August at 02:55 UTC,
// rising at the south and setting at the east.
const PassTrack& IssHighPass();
const PassTrack& IssLowPass();

// The track's point at a fraction of the way (0: acquisition, 1: loss): the live place.
SkyPoint TrackPoint(const PassTrack& pass, double fraction);

} // namespace nuvek::test
