// What the maps remember of each satellite between two of its points, and of the points
// of the picked satellite's ground track still to be written to the trace file.
#pragma once

#include <array>
#include <string>

#include "core/records.h"
#include "platform/canvas.h"

namespace nuvek {

// A satellite's name beside its marker, as it was drawn in the inverting mode: a plate
// that turns the map's ground black, and the name's letters over it.
struct MarkerName {
    std::string text;                               // "" when no name stands there
    short left = 0, top = 0, width = 0, height = 0; // the plate, pixels
    Color platePen = 0, inkPen = 0;
};

// A real-time marker standing on a map, as it was drawn: inverting it again wipes it off,
// its name with it.
struct MarkerPlace {
    bool shown = false;
    short x = 0, y = 0;
    Color color = 0;
    short style = 0;
    MarkerName name;
};

// Per satellite, index 1..count of the satellite table.
struct SatelliteTraces {
    template <typename T> using PerSatellite = std::array<T, SatelliteTable::capacity + 1>;
    PerSatellite<short> lastX{}, lastY{};             // last projected position
    PerSatellite<short> smallGlobeX{}, smallGlobeY{}; // last position on the small globe
    PerSatellite<short> traceStart{};                 // 1: no line to the next point
    PerSatellite<short> lastSubLongitude{};           // degrees, east positive
    // Far side of the large globe and the hemisphere: state 2 not yet known, 1 was
    // visible, 0 went behind; flag 1 behind. The same for the small globe.
    PerSatellite<short> hiddenState{}, hiddenFlag{}, smallHiddenState{}, smallHiddenFlag{};
    // The space picture's own trace break: a body hides behind the Earth there at other
    // times than its ground point on the globe beside it.
    PerSatellite<short> smallTraceStart{};
    // Kept across sweeps: a sweep does not wipe the map, so the marker still stands there.
    PerSatellite<MarkerPlace> markers{}, smallMarkers{};
    bool refreshAsked = false;     // the next point clears the map in force first
    bool renewedSinceStep = false; // a renewal since the last point makes the next one idle
};

// What stands behind the bodies of the space picture (Image9): the Earth at the scale of
// the bodies drawn there.
enum class SpaceBackground {
    LargeGlobe,  // near satellites only: the Earth at scale 1
    SmallGlobe,  // satellites beyond 9000 km: the Earth at 0.18333334
    EarthDisc30, // one body from 100000 km on (the Moon): a small disc
    EarthDisc40, // one body from 500000 km on (the Sun): a smaller disc
};
struct SpaceScene {
    SpaceBackground background = SpaceBackground::LargeGlobe;
    bool farClassesPresent = false; // bodies from 100000 km on
};

// The picked satellite's ground track on its way to traceur1.dat.
struct TraceFileState {
    struct Point {
        double longitudeDeg = 0; // west positive, (-180, 180]
        double latitudeDeg = 0;
        int code = 1; // 2 while the satellite is visible from the station
    };
    std::array<Point, 9> held{}; // places 1..8
    int count = 0;               // points held
    int lastCode = 0;
    int groups = 0; // groups of seven points written since the last reset
};

} // namespace nuvek
