// The next pass of a body over the station: its acquisition and loss at the capture
// elevation, found to the whole second as the orbit list gives them, its highest point, and
// its track on the sky for the sky plot.
#pragma once

#include "core/format.h"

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

} // namespace nuvek
