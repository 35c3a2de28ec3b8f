// The legend panel Image14 beside the azimuthal map and the hemisphere: the map's title,
// the trace mode, the station the map is centred on, and a key to the drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "platform/canvas.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

// The station lines of the legend, "Latitude  = 48°51'24'' Nord" and
// "Longitude = 02°21'08'' Est": north and west positive, and a coordinate of 0 counts as
// south or east.
std::string LegendLatitudeLine(double latitudeDeg);
std::string LegendLongitudeLine(double longitudeWestDeg);

// The keys under the station: what the azimuthal map's and the hemisphere's drawings mean.
// The hemisphere shows the pole of the station's side, the north one from the Equator.
std::vector<std::string> AzimuthalKeyLines();
std::vector<std::string> HemisphereKeyLines(double latitudeDeg);

// The legend of the azimuthal map and of the hemisphere on the panel, cleared to black
// first. The title follows displayType (3 "Carte Azimutale", otherwise "Hémisphère
// Terrestre"); traceWord is "Avec" or "Sans".
void DrawAzimuthalLegend(Canvas& panel, const Station& station, std::string_view traceWord,
                         short displayType);
void DrawHemisphereLegend(Canvas& panel, const Station& station, std::string_view traceWord,
                          short displayType);

// The legend of the display type in force on Image14: the azimuthal one for 3, the
// hemisphere's for 4, nothing for the other types.
void DrawLocalMapLegend(const Program& program, MainSurfaces& surfaces, const MainView& view);

} // namespace nuvek
