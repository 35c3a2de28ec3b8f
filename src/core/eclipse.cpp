/*
 * Forecasts an eclipse at a syzygy and decides whether a station sees it. EclipseAt finds, by
 * golden-section search within half a day, the least geocentric separation of the Moon from the
 * Sun or from the Earth's shadow axis, then Classify compares that separation with sums of
 * apparent radii and parallaxes. EclipseSeenFrom starts from that result: a lunar kind needs only
 * the Moon up at the greatest phase, while the solar kind is probed from the station itself.
 */
#include "core/eclipse.h"

#include <array>
#include <cmath>

#include "core/ephemeris.h"
#include "core/extremum.h"
#include "core/orbit.h"

namespace nuvek {

namespace {

// Used only for the horizontal parallaxes, asin(radius / distance) of each body.
constexpr double kEarthEquatorialRadiusKm = 6378.137;
constexpr double kSearchHalfWidthDays = 0.5;
// The golden-section search stops within this of the least separation: 0.1 s.
constexpr double kSearchToleranceDays = 0.1 / 86400;
// Danjon's enlargement of the Earth's shadow by its atmosphere.
constexpr double kShadowEnlargement = 1.01;

using Vector = std::array<double, 3>;

// The result lies in [0, π], since the cross product's length is never negative.
double AngleBetween(const Vector& a, const Vector& b) {
    // atan2 of the cross and dot products stays accurate for small angles.
    const Vector c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double cross = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(cross, dot);
}

struct Geometry {
    double separationRad; // Sun–Moon, or Moon–shadow axis at a full moon
    double sunRadiusRad;  // apparent radii
    double moonRadiusRad;
    double sunParallaxRad; // horizontal parallaxes
    double moonParallaxRad;
};

Geometry GeometryAt(const Instant& utc, bool fullMoon) {
    const GeocentricPlace sun = EphemerisPlace(EphemerisBody::Sun, JulianDateOf(utc));
    const GeocentricPlace moon = EphemerisPlace(EphemerisBody::Moon, JulianDateOf(utc));
    // At a full moon the shadow's axis points away from the Sun, so the Sun's vector is reversed.
    Vector shadow = sun.trueEquatorKm;
    if (fullMoon)
        for (double& x : shadow)
            x = -x;
    return {AngleBetween(moon.trueEquatorKm, shadow), std::asin(kSunRadiusKm / sun.distanceKm),
            std::asin(kMoonRadiusKm / moon.distanceKm),
            std::asin(kEarthEquatorialRadiusKm / sun.distanceKm),
            std::asin(kEarthEquatorialRadiusKm / moon.distanceKm)};
}

// The fraction may leave [0, 1) here; JulianDateOf passes it on unchanged in the second part of
// the date, so the instant stays the same.
Instant Shifted(const Instant& t, double days) {
    return {t.dayNumber, t.dayFraction + days};
}

// The least separation within half a day of the syzygy: the separation has one minimum
// there, the Moon gaining 12° a day on the Sun.
Instant LeastSeparation(const Instant& syzygy, bool fullMoon) {
    const auto separation = [&](double days) {
        return GeometryAt(Shifted(syzygy, days), fullMoon).separationRad;
    };
    const Instant t = Shifted(
        syzygy,
        LeastOf(separation, -kSearchHalfWidthDays, kSearchHalfWidthDays, kSearchToleranceDays).at);
    // Whole days are carried into the day number so the fraction ends in [0, 1): a fraction of 0.1
    // moved by -0.3 becomes 0.8 of the previous day.
    const double whole = std::floor(t.dayFraction);
    return {t.dayNumber + whole, t.dayFraction - whole};
}

EclipseKind Classify(const Geometry& g, bool fullMoon) {
    if (!fullMoon)
        return g.separationRad <
                       g.sunRadiusRad + g.moonRadiusRad + g.moonParallaxRad - g.sunParallaxRad
                   ? EclipseKind::Solar
                   : EclipseKind::None;
    // Shadow radii at the Moon's distance: with a lunar parallax of 0.95°, a Sun radius of 0.27°
    // and a solar parallax of 0.0024°, the umbra is about 0.69° and the penumbra about 1.23°, so a
    // Moon of radius 0.26° is total below 0.43° of separation.
    const double umbra = kShadowEnlargement * g.moonParallaxRad - g.sunRadiusRad + g.sunParallaxRad;
    const double penumbra =
        kShadowEnlargement * g.moonParallaxRad + g.sunRadiusRad + g.sunParallaxRad;
    // The tests go from the deepest kind outwards, so the first one met wins.
    if (g.separationRad < umbra - g.moonRadiusRad) return EclipseKind::LunarTotal;
    if (g.separationRad < umbra + g.moonRadiusRad) return EclipseKind::LunarPartial;
    if (g.separationRad < penumbra + g.moonRadiusRad) return EclipseKind::LunarPenumbral;
    return EclipseKind::None;
}

// Up as the program counts it: above -1°, for the refraction and the discs' radii.
constexpr double kUpElevationDeg = -1;
constexpr double kSolarWatchHalfWidthDays = 3.0 / 24;
constexpr double kSolarWatchStepDays = 2.0 / (24 * 60);

Vector FromStation(const EngineRegisters& r) {
    return {r.earthFixedX - r.station.stationX, r.earthFixedY - r.station.stationY,
            r.earthFixedZ - r.station.stationZ};
}

bool SunCoveredFrom(const Instant& utc, const StationRegisters& station) {
    const EngineRegisters sun = EphemerisBodyFrom(EphemerisBody::Sun, utc, station);
    // The Moon is computed only when the Sun is up.
    if (sun.bodyElevation <= kUpElevationDeg) return false;
    const EngineRegisters moon = EphemerisBodyFrom(EphemerisBody::Moon, utc, station);
    return AngleBetween(FromStation(sun), FromStation(moon)) <
           std::asin(kSunRadiusKm / sun.bodyRange) + std::asin(kMoonRadiusKm / moon.bodyRange);
}

} // namespace

bool EclipseSeenFrom(const EclipseForecast& eclipse, const StationRegisters& station) {
    if (eclipse.kind == EclipseKind::None) return false;
    if (eclipse.kind != EclipseKind::Solar)
        return EphemerisBodyFrom(EphemerisBody::Moon, eclipse.greatest, station).bodyElevation >
               kUpElevationDeg;
    // About 181 probes two minutes apart over three hours either side; the first covering found
    // ends the search.
    for (double t = -kSolarWatchHalfWidthDays; t <= kSolarWatchHalfWidthDays;
         t += kSolarWatchStepDays)
        if (SunCoveredFrom(Shifted(eclipse.greatest, t), station)) return true;
    return false;
}

EclipseForecast EclipseAt(const Instant& syzygy, bool fullMoon) {
    const Instant greatest = LeastSeparation(syzygy, fullMoon);
    return {Classify(GeometryAt(greatest, fullMoon), fullMoon), greatest};
}

} // namespace nuvek
