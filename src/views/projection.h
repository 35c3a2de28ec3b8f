// From geographic coordinates to the pixels of each map: the map geometry that follows
// the screen layout, and one projection value per map kind.
//   1 planisphere (Image6)             PlanisphereProjection
//   2 globe (Image9, Image5, Image7)   OrthographicProjection from GlobeProjection
//   3 azimuthal map (Image11)          AzimuthalProjection
//   4 visible hemisphere (Image12)     OrthographicProjection from HemisphereProjection
//   5 planisphere shifted in time      PlanisphereProjection with a time offset
#pragma once

#include "core/orbit.h"
#include "core/records.h"
#include "views/screen_layout.h"

namespace nuvek {

inline constexpr double mapPi = 3.14159265358979;
inline constexpr double mapHalfPi = 1.570796326794895;
inline constexpr double radiansPerDegree = 0.017453292519943278;

// The map geometry of a screen layout, in pixels of the map canvases.
struct MapGeometry {
    double mapUnitX = 0, mapUnitY = 0;
    double globeRadius = 0; // pixels of the large globe
    double lonScale = 0;    // planisphere pixels per radian of longitude
    double latScale = 0;    // planisphere pixels per radian of latitude
    double planisphereCentreX = 0, globeCentreX = 0, mapCentreY = 0;
    double left = 0, right = 0, top = 0, bottom = 0;                  // planisphere edges
    double margin = 0;                                                // planisphere border
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0; // globe frame
    double kx = 0, ky = 0; // pixels per unit of the azimuthal map and the hemisphere
    double azimuthCentreX = 0, azimuthCentreY = 0;
    double scaleX = 1, scaleY = 1;
};
MapGeometry ComputeMapGeometry(const ScreenLayout& layout);

// The sub-satellite point of the engine's body: latitude, and longitude east positive in
// (-180, 180], degrees (the engine keeps it west positive in (0, 360]).
struct SubPoint {
    double latitudeDeg = 0;
    double eastLongitudeDeg = 0;
};
SubPoint EngineSubPoint(const EngineRegisters& engine);

// The station the maps are drawn for, east positive.
struct MapStation {
    double latitudeDeg = 0;
    double eastLongitudeDeg = 0;
    double sinLat = 0, cosLat = 1;
};
// The station file keeps longitudes west positive.
MapStation MapStationOf(const Station& station);

// The rotation that brings the station to the pole of the azimuthal map.
struct AzimuthalRotation {
    double r11 = 0, r12 = 0, r13 = 0, r21 = 0, r22 = 0, r31 = 0, r32 = 0, r33 = 0;
};
AzimuthalRotation ComputeAzimuthalRotation(const MapStation& station);

struct MapPixel {
    int x = 0;
    int y = 0;
    bool operator==(const MapPixel&) const = default;
};
// A projected point before it is rounded to the pixel that markers and picking count in:
// the maps' lines run through these, smooth at the screen's resolution.
struct MapPoint {
    double x = 0;
    double y = 0;
};
MapPixel PixelOf(MapPoint point);

// Kinds 1 and 5, from radians.
struct PlanisphereProjection {
    double centreX = 0, centreY = 0, lonScale = 0, latScale = 0;
    double scale = 1;
    // Kind 5: a point computed this many days after the map's instant is turned back by
    // the Earth's turn meanwhile, so that it lands where it was at that instant.
    double timeOffsetDays = 0;
    MapPoint place(double latitudeRad, double longitudeRad) const;
    MapPixel project(double latitudeRad, double longitudeRad) const {
        return PixelOf(place(latitudeRad, longitudeRad));
    }
};
// The longitude of kind 5, within the map's turn [-pi, pi).
double ShiftedLongitudeRad(double longitudeRad, double timeOffsetDays);
PlanisphereProjection PlanisphereOf(const MapGeometry& geometry, double timeOffsetDays = 0);
// The pitch of the month view's markers from the horizontal step between two projected
// points (kind 5): a wide step spaces them out; a null step keeps the pitch unless the
// globe's full-redraw counter is above 3.
double ShiftedMarkerPitch(int stepPixels, double pitch, int fullRedrawCounter);

// A point prepared for an orthographic projection around the station.
struct PreparedPoint {
    double sinDLon = 0, cosDLon = 1, sinLat = 0, cosLat = 1;
    double visibility = 1; // above 0 on the near side
    bool nearSide() const { return visibility > 0; }
};

// Kinds 2 and 4, from radians: the Earth seen from far above the station.
struct OrthographicProjection {
    double centreX = 0, centreY = 0;
    double radiusX = 0, radiusY = 0; // pixels of the Earth's radius across and down
    MapStation station;
    PreparedPoint prepare(double latitudeRad, double longitudeRad) const;
    MapPoint place(const PreparedPoint& point) const;
    MapPixel project(const PreparedPoint& point) const { return PixelOf(place(point)); }
};
// Kind 2: a globe of scale s (1 for the large globe) around the globe centre.
OrthographicProjection GlobeProjection(const MapGeometry& geometry, const MapStation& station,
                                       double scale);
// Kind 4: the hemisphere, s = 1.6, in the units of the azimuthal map around its centre so
// that its rim meets the map's outer circles.
OrthographicProjection HemisphereProjection(const MapGeometry& geometry, const MapStation& station);

// Kind 3, from degrees: azimuthal equidistant around the station, north up, east right;
// 64.2987 units per radian of great-circle distance, 202 at the antipode.
struct AzimuthalProjection {
    double centreX = 0, centreY = 0, kx = 0, ky = 0;
    MapStation station;
    AzimuthalRotation rotation;
    // Distance from the centre in map units (0 at the station and, by rounding, at its
    // exact antipode), at most 205.
    double radiusUnits(double latitudeDeg, double longitudeDeg) const;
    MapPoint place(double latitudeDeg, double longitudeDeg) const;
    MapPixel project(double latitudeDeg, double longitudeDeg) const {
        return PixelOf(place(latitudeDeg, longitudeDeg));
    }
};
AzimuthalProjection AzimuthalProjectionOf(const MapGeometry& geometry, const MapStation& station);

} // namespace nuvek
