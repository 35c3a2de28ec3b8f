/*
 * Turns geographic coordinates into map pixels. ComputeMapGeometry derives scales and edges from
 * the screen layout. The builders then combine that geometry with the station from MapStationOf
 * into projection values: place gives a smooth point and project rounds it through PixelOf. The
 * azimuthal map uses a rotation computed once per station, then passes each point through TermsOf,
 * RadiusOf and ScreenAngle. Longitudes are used east positive, so EngineSubPoint and MapStationOf
 * flip the west-positive values of the engine and the station file.
 */
#include "views/projection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/format.h"

namespace nuvek {

SubPoint EngineSubPoint(const EngineRegisters& eng) {
    // fmod keeps the sign of its argument, so the west longitude is first brought into (-180,
    // 180]. Negating it can give exactly -180, which goes back to 180. Example: subLongitude 270
    // gives west -90 and east 90; subLongitude 180 gives west 180, east -180, then 180.
    double west = std::fmod(eng.subLongitude, 360.0);
    if (west > 180) west -= 360;
    if (west <= -180) west += 360;
    double east = -west;
    if (east <= -180) east += 360;
    return {eng.subLatitude, east};
}

namespace {

// Damaged coast data can give any finite number: pixels stay far inside the int range.
int PixelOf(double v) {
    return static_cast<int>(RoundEven(std::clamp(v, -1.0e6, 1.0e6)));
}

} // namespace

MapPixel PixelOf(MapPoint point) {
    return {PixelOf(point.x), PixelOf(point.y)};
}

MapGeometry ComputeMapGeometry(const ScreenLayout& l) {
    MapGeometry g;
    g.mapUnitX = l.mapUnitX;
    g.mapUnitY = l.mapUnitY;
    g.globeRadius = l.mapUnitX * 5 / 17 * 1.9;
    g.lonScale = l.mapUnitX * 13 / 60 * 1.4995;
    g.latScale = l.mapUnitY * 5 / 17 * 0.7175;
    g.planisphereCentreX = l.planisphereCentreX;
    g.globeCentreX = l.globeCentreX;
    g.mapCentreY = l.mapCentreY;
    // The planisphere spans plus and minus pi of longitude and plus and minus pi/2 of latitude
    // around its centre. The four edges are therefore where a scale-1 PlanisphereProjection
    // without offset puts 180 and 90 degrees.
    g.left = g.planisphereCentreX - mapPi * g.lonScale;
    g.right = g.planisphereCentreX + mapPi * g.lonScale;
    g.top = g.mapCentreY - mapHalfPi * g.latScale;
    g.bottom = g.mapCentreY + mapHalfPi * g.latScale;
    g.margin = 1.045 * 0.014 * l.mapUnitX;
    g.frameLeft = l.frameLeft;
    g.frameRight = l.frameRight;
    g.frameTop = l.frameTop;
    g.frameBottom = l.frameBottom;
    g.kx = l.kx;
    g.ky = l.ky;
    g.azimuthCentreX = l.azimuthCentreX;
    g.azimuthCentreY = l.azimuthCentreY;
    g.scaleX = l.scaleX;
    g.scaleY = l.scaleY;
    return g;
}

MapStation MapStationOf(const Station& station) {
    MapStation s;
    s.latitudeDeg = station.latitude;
    // Negated so that east is positive. The sine and cosine are kept here so that each
    // orthographic prepare reuses them.
    s.eastLongitudeDeg = -static_cast<double>(station.longitude);
    s.sinLat = std::sin(s.latitudeDeg * radiansPerDegree);
    s.cosLat = std::cos(s.latitudeDeg * radiansPerDegree);
    return s;
}

AzimuthalRotation ComputeAzimuthalRotation(const MapStation& station) {
    const double lon = station.eastLongitudeDeg;
    // a is the station longitude folded into 0..90 degrees. Example: longitude 120 gives a = 180 -
    // 120 = 60 degrees; longitude -30 gives a = 30 degrees. theta is the station's colatitude.
    double a = std::fabs(lon) * radiansPerDegree;
    if (std::fabs(lon) > 90) a = mapPi - a;
    const double theta = (90 - station.latitudeDeg) * radiansPerDegree;
    AzimuthalRotation r;
    r.r11 = std::cos(a) * std::cos(theta);
    r.r12 = std::sin(a) * std::cos(theta);
    r.r13 = std::sin(theta);
    r.r21 = std::sin(a);
    r.r22 = std::cos(a);
    r.r31 = std::cos(a) * std::sin(theta);
    r.r32 = std::sin(a) * std::sin(theta);
    r.r33 = std::cos(theta);
    // a folds the longitude into one quadrant; the signs bring the quadrant back.
    if (lon >= 0 && lon <= 90) {
        r.r13 = -r.r13;
        r.r21 = -r.r21;
    } else if (lon > 90) {
        r.r12 = -r.r12;
        r.r31 = -r.r31;
    } else if (lon >= -90) {
        r.r13 = -r.r13;
        r.r12 = -r.r12;
        r.r32 = -r.r32;
    } else {
        r.r21 = -r.r21;
        r.r31 = -r.r31;
        r.r32 = -r.r32;
    }
    return r;
}

PlanisphereProjection PlanisphereOf(const MapGeometry& g, double timeOffsetDays) {
    return {g.planisphereCentreX, g.mapCentreY, g.lonScale, g.latScale, 1, timeOffsetDays};
}

double ShiftedLongitudeRad(double longitudeRad, double timeOffsetDays) {
    // Adds one full turn per day of offset, then wraps the result into [-pi, pi). Example: 3.0 rad
    // with an offset of 0.1 day gives 3.628; floor((3.628 + pi) / 2pi) = 1, so the result is 3.628
    // - 6.283 = -2.655.
    const double shifted = longitudeRad + timeOffsetDays * 2 * mapPi;
    if (shifted >= -mapPi && shifted < mapPi) return shifted;
    return shifted - 2 * mapPi * std::floor((shifted + mapPi) / (2 * mapPi));
}

MapPoint PlanisphereProjection::place(double latitudeRad, double longitudeRad) const {
    // Kind 1 draws longitudes as they come: the coasts' ±180° stay on their own edges.
    const double lon =
        timeOffsetDays == 0 ? longitudeRad : ShiftedLongitudeRad(longitudeRad, timeOffsetDays);
    // Screen y grows downward, so latitude is subtracted. scale multiplies both axes.
    return {centreX + scale * lonScale * lon, centreY - scale * latScale * latitudeRad};
}

double ShiftedMarkerPitch(int stepPixels, double pitch, int fullRedrawCounter) {
    // Example: a step of 8 pixels gives 4 / 8^0.8 = 4 / 5.278, about 0.758. A step of 1 gives 2. A
    // step of 0 gives 2 when the counter is 5, and keeps the pitch when the counter is 3.
    const int step = std::abs(stepPixels);
    if (step > 4) return 4 / std::pow(step, 0.8);
    if (step >= 1) return 2 / std::pow(step, 0.8);
    return fullRedrawCounter > 3 ? 2 : pitch;
}

PreparedPoint OrthographicProjection::prepare(double latitudeRad, double longitudeRad) const {
    const double dLon = longitudeRad - station.eastLongitudeDeg * radiansPerDegree;
    PreparedPoint p;
    p.sinDLon = std::sin(dLon);
    p.cosDLon = std::cos(dLon);
    p.sinLat = std::sin(latitudeRad);
    p.cosLat = std::cos(latitudeRad);
    // visibility is the dot product of the point's and the station's unit vectors: the cosine of
    // their great-circle distance. It is positive on the hemisphere facing the station.
    p.visibility = p.cosLat * p.cosDLon * station.cosLat + station.sinLat * p.sinLat;
    return p;
}

MapPoint OrthographicProjection::place(const PreparedPoint& p) const {
    // place does not test nearSide: far-side points are laid onto the disc as well. The station
    // itself has sinDLon 0 and a vertical term of cosLat*sinLat - sinLat*cosLat = 0, so it lands
    // at the centre.
    return {radiusX * p.cosLat * p.sinDLon + centreX,
            centreY -
                radiusY * (station.cosLat * p.sinLat - station.sinLat * p.cosLat * p.cosDLon)};
}

OrthographicProjection GlobeProjection(const MapGeometry& g, const MapStation& station,
                                       double scale) {
    const double radius = scale * g.globeRadius;
    // The vertical radius is 0.95 of the horizontal one.
    return {g.globeCentreX, g.mapCentreY, radius, 0.95 * radius, station};
}

OrthographicProjection HemisphereProjection(const MapGeometry& g, const MapStation& station) {
    // 1.6 globe radii of the design screen: 207.6 units, the rim of the azimuthal frame.
    const double radiusUnits = 1.6 * g.globeRadius / g.scaleX;
    return {g.azimuthCentreX, g.azimuthCentreY, g.kx * radiusUnits, g.ky * radiusUnits, station};
}

AzimuthalProjection AzimuthalProjectionOf(const MapGeometry& g, const MapStation& station) {
    return {
        g.azimuthCentreX, g.azimuthCentreY, g.kx, g.ky, station, ComputeAzimuthalRotation(station)};
}

namespace {

struct AzimuthalTerms {
    double longitudeDeg = 0; // within half a turn of the station's
    double a = 0, b = 0, c = 0;
};

AzimuthalTerms TermsOf(const AzimuthalProjection& m, double latitudeDeg, double longitudeDeg) {
    // The longitude is wrapped into [station - 180, station + 180) so that ScreenAngle can compare
    // it with the station's. Example: station at 10 E, point at 200 gives west -170, fmod(370,
    // 360) = 10, so the longitude becomes -160.
    const double west = m.station.eastLongitudeDeg - 180;
    double lon = std::fmod(longitudeDeg - west, 360.0);
    if (lon < 0) lon += 360;
    lon += west;
    const double lonRad = lon * radiansPerDegree;
    const double lat = latitudeDeg * radiansPerDegree;
    const double cosLatCosLon = std::cos(lat) * std::cos(lonRad);
    const double cosLatSinLon = std::cos(lat) * std::sin(lonRad);
    const double sinLat = std::sin(lat);
    const AzimuthalRotation& r = m.rotation;
    // a, b and c are the point's unit vector turned by the station's rotation. c is the component
    // along the station's direction.
    return {lon, r.r11 * cosLatCosLon + r.r12 * cosLatSinLon + r.r13 * sinLat,
            r.r21 * cosLatCosLon + r.r22 * cosLatSinLon,
            r.r31 * cosLatCosLon + r.r32 * cosLatSinLon + r.r33 * sinLat};
}

double RadiusOf(const AzimuthalTerms& t) {
    // C is the cosine of the distance; within rounding of 1 it is the station or its
    // antipode, both taken at the centre.
    if (std::fabs(t.c) >= 1 - 1e-12) return 0;
    // The constant less atan(c / sqrt(1 - c^2)), which is asin c, gives the distance from the
    // station in radians. Example: c = 0, a point 90 degrees away, gives 1.570779, which is about
    // 101 units.
    const double distance = 1.570779 - std::atan(t.c / std::sqrt(1 - t.c * t.c));
    return std::min(64.2987 * distance, 205.0);
}

// The screen angle, clockwise from north up. The folded rotation may turn A and B over
// together, so only their ratio is used, and the side east or west of the station comes
// from the longitude. On the station's meridian and on the opposite one the ratio is 0
// whether the point lies north or south: the latitudes decide.
double ScreenAngle(const AzimuthalTerms& t, double latitudeDeg, const MapStation& station) {
    const double lonS = station.eastLongitudeDeg;
    if (t.longitudeDeg == lonS) return latitudeDeg >= station.latitudeDeg ? 0 : mapPi;
    if (t.longitudeDeg == lonS - 180) return latitudeDeg + station.latitudeDeg > 0 ? 0 : mapPi;
    // If a is 0, b/a is infinite and atan gives plus or minus pi/2, so no special case is needed.
    const double w = -std::atan(t.b / t.a);
    if (t.longitudeDeg > lonS) return w >= 0 ? -w : mapPi - w;
    return w > 0 ? mapPi - w : -w;
}

} // namespace

double AzimuthalProjection::radiusUnits(double latitudeDeg, double longitudeDeg) const {
    return RadiusOf(TermsOf(*this, latitudeDeg, longitudeDeg));
}

MapPoint AzimuthalProjection::place(double latitudeDeg, double longitudeDeg) const {
    const AzimuthalTerms t = TermsOf(*this, latitudeDeg, longitudeDeg);
    const double rho = RadiusOf(t);
    // At the centre a and b are both about 0 and ScreenAngle would have no direction, so the
    // centre is returned at once.
    if (rho == 0) return {centreX, centreY};
    const double beta = ScreenAngle(t, latitudeDeg, station);
    // The angles ScreenAngle gives east of the station have a sine of 0 or below, and those west
    // of it 0 or above. Subtracting the sine puts east on the right; subtracting the cosine puts
    // north up.
    return {centreX - kx * rho * std::sin(beta), centreY - ky * rho * std::cos(beta)};
}

} // namespace nuvek
