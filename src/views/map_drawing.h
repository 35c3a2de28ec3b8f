// The five map backgrounds, each drawn whole on one canvas: frame, graticule, labels and
// coasts. Which canvas keeps which picture is the map series' concern (map_series.h).
#pragma once

#include <string>
#include <vector>

#include "files/coast_lines.h"
#include "platform/canvas.h"
#include "views/projection.h"

namespace nuvek {

// A label of the planisphere: its text and where it is printed.
struct MapLabel {
    std::string text;
    double x = 0, y = 0;
};
// The longitude labels under the planisphere, from 180 east to 180 west: they count
// longitudes west positive, so " 30" stands over the meridian 30 degrees west.
std::vector<MapLabel> LongitudeLabels(const MapGeometry& geometry);

// Map 1, on the work picture: the planisphere on the ground colour (palette slot 2).
void DrawPlanisphere(Canvas& work, const MapGeometry& geometry, const CoastLines& coasts,
                     Color ground);
// Maps 2 and 3, on the work picture: the globe of scale 0.18333334 or 1 in its frame.
void DrawGlobe(Canvas& work, const MapGeometry& geometry, const MapStation& station,
               const CoastLines& coasts, Color ground, double scale);
// The globe frame alone on the work picture, before the small globe is drawn again.
void ClearGlobeFrame(Canvas& work, const MapGeometry& geometry, Color ground);
// Map 4: the azimuthal map centred on the station, on black.
void DrawAzimuthalMap(Canvas& map, const MapGeometry& geometry, const MapStation& station,
                      const CoastLines& coasts);
// Map 5: the hemisphere seen from above the station, on black.
void DrawHemisphere(Canvas& map, const MapGeometry& geometry, const MapStation& station,
                    const CoastLines& coasts);
// The station's mark on maps 1 to 3: a small yellow disc.
void DrawStationMark(Canvas& work, const MapGeometry& geometry, MapPixel station);

} // namespace nuvek
