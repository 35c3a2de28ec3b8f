// The next pass of a body over the station: its acquisition and loss at the capture
// elevation, found to the whole second as the orbit list gives them, its highest point, and
// its track on the sky for the sky plot.
#pragma once

#include "core/format.h"
#include "core/orbit.h"

#include <optional>
#include <vector>

namespace nuvek {

struct SkyPoint {
    double azimuthDeg = 0; // from North through East
    double elevationDeg = 0;
};

struct PassTrack {
    // Whole UTC seconds: the first at or after the crossing, as the orbit list prints them.
    DateTimeFields aosUtc, losUtc, maxUtc;
    SkyPoint aos, los, max;
    // From the acquisition to the loss, in order, a point every few seconds.
    std::vector<SkyPoint> track;
};

// How far ahead (and, for a pass under way, how far back) a pass is looked for.
inline constexpr double kPassSearchHours = 24;

// The pass under way at `fromUtc`, else the next one to begin within kPassSearchHours: the
// acquisition is the first whole second at which the elevation reaches captureMinDeg, the
// loss the first at which it is below it again. `body` holds the body set up by PrepareBody
// (any start instant; it is only copied). None when the body does not come up within the
// search, stays up through it, or cannot be placed.
std::optional<PassTrack> FindNextPass(const EngineRegisters& body, const DateTimeFields& fromUtc,
                                      double captureMinDeg);

// Whole seconds from one UTC instant to another (negative when `to` comes first).
long SecondsBetween(const DateTimeFields& from, const DateTimeFields& to);
DateTimeFields AddSeconds(const DateTimeFields& t, long seconds);

} // namespace nuvek
