#include "core/ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace nuvek {

namespace {

constexpr double kAuKm = ERFA_DAU / 1000;
// TT − UTC before the leap-second table begins (1960) or when a date is unusable: the
// value of the 2020s, so that a wrong clock still gives a sky and not nothing.
constexpr double kFallbackTtMinusUtcDays = 69.184 / ERFA_DAYSEC;

struct TimeScales {
    double tt1 = 0, tt2 = 0;
    // UT1 taken as UTC: they differ by less than 0.9 s, 0.004° of the Earth's turn.
    double ut1 = 0, ut2 = 0;
};

TimeScales ScalesOf(UtcJulianDate utc) {
    TimeScales t;
    t.ut1 = utc.dayStart;
    t.ut2 = utc.fraction;
    double tai1 = 0, tai2 = 0;
    // Status +1 (a year past the table's reach) still gives the last known offset.
    if (eraUtctai(utc.dayStart, utc.fraction, &tai1, &tai2) >= 0) {
        eraTaitt(tai1, tai2, &t.tt1, &t.tt2);
    } else {
        t.tt1 = utc.dayStart;
        t.tt2 = utc.fraction + kFallbackTtMinusUtcDays;
    }
    return t;
}

// The Sun's apparent direction (unit) and distance (au) in the GCRS: the Earth's
// heliocentric position turned round, with the aberration of the Earth's motion (20").
void SunGcrs(const TimeScales& t, double direction[3], double& distanceAu) {
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(t.tt1, t.tt2, heliocentric, barycentric);
    double towardsSun[3];
    eraSxp(-1, heliocentric[0], towardsSun);
    double natural[3];
    eraPn(towardsSun, &distanceAu, natural);
    double velocity[3];
    eraSxp(1 / ERFA_DC, barycentric[1], velocity);
    const double inverseLorentz = std::sqrt(1 - eraPdp(velocity, velocity));
    eraAb(natural, velocity, distanceAu, inverseLorentz, direction);
}

// The Moon's geocentric direction and distance in the GCRS. Seen from the Earth's centre
// the aberration of the Earth's motion and the light's travel time cancel to within the
// Moon's 1.3 s of travel (0.0002°), so the geometric place is the apparent one.
void MoonGcrs(const TimeScales& t, double direction[3], double& distanceAu) {
    double pv[2][3];
    eraMoon98(t.tt1, t.tt2, pv);
    eraPn(pv[0], &distanceAu, direction);
}

} // namespace

GeocentricPlace EphemerisPlace(EphemerisBody body, UtcJulianDate utc) {
    const TimeScales t = ScalesOf(utc);
    double gcrs[3];
    double distanceAu = 0;
    if (body == EphemerisBody::Sun)
        SunGcrs(t, gcrs, distanceAu);
    else
        MoonGcrs(t, gcrs, distanceAu);

    GeocentricPlace place;
    place.distanceKm = distanceAu * kAuKm;

    // Bias, precession and nutation (IAU 2000B, within a milliarcsecond of the full model
    // at a fraction of its cost) to the true equator and equinox of date.
    double npb[3][3];
    eraPnm00b(t.tt1, t.tt2, npb);
    double trueEquator[3];
    eraRxp(npb, gcrs, trueEquator);
    for (int k = 0; k < 3; ++k)
        place.trueEquatorKm[static_cast<std::size_t>(k)] = trueEquator[k] * place.distanceKm;
    place.siderealAngleRad = eraGst06(t.ut1, t.ut2, t.tt1, t.tt2, npb);

    // The phases are defined by the bodies' longitudes on the ecliptic; the nutation in
    // longitude, the same for both, leaves their difference unchanged.
    double toEcliptic[3][3];
    eraEcm06(t.tt1, t.tt2, toEcliptic);
    double ecliptic[3];
    eraRxp(toEcliptic, gcrs, ecliptic);
    double longitude = 0, latitude = 0;
    eraC2s(ecliptic, &longitude, &latitude);
    place.eclipticLongitudeDeg = eraAnp(longitude) * ERFA_DR2D;
    return place;
}

} // namespace nuvek
