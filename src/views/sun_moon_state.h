// What the Sun/Moon line view and the Moon-phase month view keep while they last: the run
// they replaced, the shading of the night side along the traced line, the body's marker,
// and the working table the month view put aside.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/records.h"

namespace nuvek {

// The pseudo-orbit about to be traced: the body's sub-point at the clock and the orbit's
// inclination.
struct SunMoonOverlayStart {
    double latitudeDeg = 0;
    double eastLongitudeDeg = 0;
    double inclinationDeg = 0;
};

// The body's row under the map and its marker.
struct SunMoonRow {
    DateTimeFields utc;
    std::string name;
    double azimuthDeg = 0;
    double elevationDeg = 0;
    double distanceKm = 0; // from the Earth's centre
    double rangeKm = 0;
    double latitudeDeg = 0;
    double longitudeWestDeg = 0; // in [-180, 180]
    int phase256 = 0;
    std::string dayWord; // " Nuit" or " Jour"
    int dayColour = 15;
    bool penumbra = false;
};

// A row of the Moon-phase calendar: the phase name, then at the character columns 19, 33
// and 48 the weekday, the date and the time texts.
struct PhaseCalendarLine {
    int row = 1;
    std::string phaseName, weekdayText, dateText, timeText;
};

// The shading values of the view, pixels of the planisphere.
struct ShadeSetup {
    int shadeMode = 0; // 1 grey zone, 0 median line
    double edgeOffset = 111;
    double wrapWidth = 448;
    double mapLeftX = 24;
    double mapPeriod = 472;
    double shadeAmplitude = 0;
    double bodyX = 0;
    double bodyInclinationDeg = 0;
    double mapCentreY = 126.4;
    double scaleX = 1, scaleY = 1;
    double latitudeSign = 0; // sgn of the body's sub-point latitude
};

// Between two projected points of the traced line.
struct ShadeState {
    bool started = false;
    int previousX = 0, previousY = 0;
    double slope = 0;
    double bandLowY = 0; // the twilight band's lower y at the last column
};

// The run the line view replaced, given back when it ends.
struct SavedRun {
    short lastDisplayType = 0;
    short calcMode = 0;
    float durationHours = 0;
    std::string selectedSatellite;
    bool predictionRun = false;
    bool typeBoxesVisible = false; // the two calculation-type boxes of the right column
    std::string modeText;
    bool modeBoxVisible = false;
    bool positionBoxVisible = false;
};

struct SunMoonViewState {
    SavedRun saved;
    ShadeSetup shade;
    ShadeState shadeState;
    bool overlayDone = false;   // the line was traced since the view began or the maps renewed
    bool phaseViewMark = false; // the Moon-phase month view is on
    // The body's marker as drawn (inverting), and where its labels stand.
    bool markerShown = false;
    int markerX = 0, markerY = 0;
    Color markerColor = 0;
    bool labelsDrawn = false;
    // The working table put aside by the month view.
    short savedCount = 0;
    std::array<std::string, SatelliteTable::capacity + 1> savedNames{};
    std::array<SatelliteElements, SatelliteTable::capacity + 1> savedElements{};
};

} // namespace nuvek
