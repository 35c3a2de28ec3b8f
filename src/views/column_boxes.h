// The small boxes of the main window's right-hand column: the elapsed time, the satellite
// on display with its azimuth and elevation, and the column of the satellites in use.
#pragma once

#include <string>

#include "core/records.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

// The real-time count, hours at 0.75, minutes at 3.25 and seconds at 5.85 character widths.
void ShowElapsedTime(MainSurfaces& surfaces, int hours, int minutes, int seconds);
// The simulated time of a prediction at (4.73, 0.15) character cells, or further right
// when the label "Ecoulé:" needs the room.
void ShowSimulatedElapsed(MainSurfaces& surfaces, const std::string& text);
// The left part of Ecouléimage that its text box EcouleTexte covers: "Ecoulé:" in the
// boxes' font, pixels.
int ElapsedLabelWidth();
// Image13: the name padded so that a shorter name covers a longer one.
void ShowSatelliteName(MainSurfaces& surfaces, const std::string& name);
// azimelev: " Az.=" and " Elé.=" on two lines, then the figures after them.
// The countdown on two lines: up to "dans", then the time left.
void ShowNextPass(MainSurfaces& surfaces, const std::string& text);
void ShowAzimuthElevationLabels(MainSurfaces& surfaces);
void ShowAzimuthElevation(MainSurfaces& surfaces, double azimuthDeg, double elevationDeg);

// The colour of entry k (1 to 15) of the key, index 16 - k of the satellite colours: the
// satellite's colour wherever its name is written.
Color SatelliteKeyColour(const std::array<Color, 16>& colours, int k);

// The key from colour to satellite inside a frame already drawn: "*-Satellites-* " in
// standard colour 12, then each of the first 15 entries k of the list as name + "-" + k in
// the satellite colour of index 16 - k, at 0.4 entryCharWidth.
// Entries stand 0.945 character heights apart, closer when `rows` of them must fit in
// the key's height.
void DrawSatelliteKey(Canvas& key, const ElementList& list, const std::array<Color, 16>& colours,
                      double entryCharWidth);
double KeyEntryStep(const Canvas& key, double rows);

// Image2, the key from colour to satellite: a frame, "*-Satellites-* " and each entry k of
// list A as name + "-" + k in the satellite colour of its index; under them, the note of a
// remembered satellite missing from the list.
void DrawSatelliteColumn(Canvas& column, const ElementList& listA, const MainView& view);

} // namespace nuvek
