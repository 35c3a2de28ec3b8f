/*
 * Places one orbiting body per time step, all state living in EngineRegisters. PrepareBody loads
 * the element set, turns epoch and start instant into day numbers and precomputes fixed terms;
 * each ComputeStep then moves the date by an offset from the start, counts revolutions, updates
 * node and perigee drift with the plane vectors P and Q, and calls ComputePosition. That uses the
 * ephemeris for Sun and Moon, SGP4 when a published set was loaded, or Kepler's equation, then
 * turns the inertial place into the sub-point and look angles from r.station.
 */
#include "core/orbit.h"

#include <cmath>

#include "core/checked_integer.h"
#include "core/ephemeris.h"
#include "core/format.h"
#include "core/sunmoon.h"

namespace nuvek {

namespace {

constexpr double kDriftCoefficientDegPerDay = 9.95;
// Newcomb's sidereal time at 0 January, hours; the century² term is kept in single
// precision, as the program always held it.
constexpr double kNewcomb0 = 6.6460656;
constexpr double kNewcomb1 = 2400.051;
constexpr float kNewcomb2 = 0.00002581F;

// The arcsine as the engine has it: arctan(z / sqrt(1 - z²)), ±90° at and beyond |z| = 1.
double ArcsinDeg(double z) {
    // The ends are caught first: at |z| = 1 the square root is 0, beyond it negative.
    if (z >= 1) return 90;
    if (z <= -1) return -90;
    return std::atan(z / std::sqrt(1 - z * z)) * kRadToDeg;
}

// (6378.16 / a)^3.5 as a cube times a square root: the same value as pow, at a fraction
// of the cost.
double DriftRatio(double semiMajorAxisKm) {
    const double x = kEarthRadiusKm / semiMajorAxisKm;
    return x * x * x * std::sqrt(x);
}

// With a = 6378.16 km and e = 0 the rate is the full 9.95°/day; at a = 7000 km and e = 0 it is
// about 7.2°/day.
double PrecessionRate(const EngineRegisters& r, double semiMajorAxisKm) {
    return kDriftCoefficientDegPerDay * DriftRatio(semiMajorAxisKm) / (r.oneMinusE2 * r.oneMinusE2);
}

double StepSemiMajorAxis(const EngineRegisters& r, double meanMotion) {
    const double a = SemiMajorAxisKm(meanMotion);
    return r.isSun ? a * kSunFactor : a;
}

} // namespace

// Kepler's third law with n in revolutions per day; n = 0 leaves no finite axis, which
// ComputePosition refuses.
double SemiMajorAxisKm(double meanMotionRevPerDay) {
    return std::cbrt(kKeplerConstant / (meanMotionRevPerDay * meanMotionRevPerDay));
}

// The result is in turns (hours over 24) and may lie outside 0–1, as ComputePosition keeps only
// the fraction. For 2000: y1 = 1999, d = 730134 + 4 − 19 = 730119, t ≈ 0.99996, g ≈ 6.5985 h,
// giving 0.2749.
double SiderealAngleAtJan0(double epochYear) {
    const double y1 = epochYear - 1;
    const double d = Int(365.25 * y1) + static_cast<double>(IntDiv(y1, 400)) -
                     static_cast<double>(IntDiv(y1, 100));
    const double t = (d - 693595.5) / 36525; // Julian centuries from 1900 January 0.5
    double g = kNewcomb0 + kNewcomb1 * t + static_cast<double>(kNewcomb2) * t * t;
    // Removes 24 h for each year since 1899, roughly what the 2400.051 h-per-century term adds.
    g -= 24 * (y1 - 1899);
    return g / 24;
}

void LoadElements(EngineRegisters& r, const std::string& name, const SatelliteElements& elements) {
    r.currentBodyName = name;
    r.elements = elements;
    // Dropping the previous propagator and error keeps one body's SGP4 state from carrying over to
    // the next.
    r.sgp4.reset();
    r.sgp4Error = Sgp4Error::None;
}

void ConvertEpoch(EngineRegisters& r) {
    // The epoch is a year and a fractional day of year, passed with month 0; the day number and
    // fraction left in r.date are kept as the epoch.
    r.date.calcYear = r.elements.epochYear;
    r.date.calcMonth = 0;
    r.date.calcDay = r.elements.epochDay;
    double hour = 0, minute = 0, second = 0;
    DateToDayNumber(r.date, hour, minute, second);
    r.date.epochDayNumber = r.date.dayNumber;
    r.date.epochFraction = r.date.dayFraction;
}

void ConvertStartInstant(EngineRegisters& r, const DateTimeFields& utc) {
    r.date.calcYear = utc.year;
    r.date.calcMonth = utc.month;
    r.date.calcDay = utc.day;
    double hour = utc.hour, minute = utc.minute, second = utc.second;
    DateToDayNumber(r.date, hour, minute, second);
    r.date.nowDayNumber = r.date.dayNumber;
    r.date.nowFraction = r.date.dayFraction;
}

bool ComputeStep(EngineRegisters& r, double timeOffsetDays) {
    // Order matters: CountRevolutions uses the meanMotionNow left by the previous ComputeRates,
    // and ComputePosition needs the axis, P and Q that ComputeRates has just set. False when the
    // body could not be placed.
    r.date.timeOffsetDays = timeOffsetDays;
    AdvanceFromEpoch(r.date, r.date.nowDayNumber, r.date.nowFraction, timeOffsetDays);
    CountRevolutions(r);
    ComputeRates(r);
    return ComputePosition(r);
}

void PrepareSatellite(EngineRegisters& r) {
    SatelliteElements& el = r.elements;
    r.isSun = r.currentBodyName == kSunName;
    r.isMoon = r.currentBodyName == kMoonName;
    r.epochDayOfYear = el.epochDay;
    r.gmstJan0 = SiderealAngleAtJan0(el.epochYear);
    if (el.meanMotion != 0) r.semiMajorAxisAtEpoch = SemiMajorAxisKm(el.meanMotion);
    // Unless the median line is traced, the Sun's axis is one astronomical unit and the Moon's
    // inclination is recomputed from the date in r.date.
    if (!r.medianLineTraced) {
        if (r.isSun) r.semiMajorAxisAtEpoch = kAstronomicalUnitKm;
        if (r.isMoon) el.inclination = MoonInclinationDeg(r.date.calcYear, r.date.approxDayOfYear);
    }
    if (el.meanMotion == 0) {
        const double a = r.semiMajorAxisAtEpoch;
        el.meanMotion = std::sqrt(kKeplerConstant / (a * a * a));
    }
    // Revolutions count from the orbit number plus the mean anomaly as a fraction: 90° at orbit
    // 1234 gives 1234.25.
    r.revsAtEpoch = el.meanAnomaly / 360 + el.orbitNumber;
    r.oneMinusE2 = 1 - el.eccentricity * el.eccentricity;
    r.sqrtOneMinusE2 = std::sqrt(r.oneMinusE2);
    r.sinInclination = std::sin(el.inclination * kDegToRad);
    r.cosInclination = std::cos(el.inclination * kDegToRad);
    // Zero where cos² i = 0.2, about 63.4°, and negative between 63.4° and 116.6°, where the
    // perigee moves backwards.
    r.perigeeDriftFactor = (5 * r.cosInclination * r.cosInclination - 1) / 2;
    r.fixedSemiMajorAxis = StepSemiMajorAxis(r, el.meanMotion);
    r.fixedPrecessionRate = PrecessionRate(r, r.fixedSemiMajorAxis);
    ComputeRates(r);
}

void PrepareBody(EngineRegisters& r, const std::string& name, const SatelliteElements& elements,
                 const DateTimeFields& utc, const std::optional<Sgp4Elements>& published) {
    LoadElements(r, name, elements);
    ConvertEpoch(r);
    ConvertStartInstant(r, utc);
    // Offset 0 puts the date at the start instant before PrepareSatellite reads it.
    AdvanceFromEpoch(r.date, r.date.nowDayNumber, r.date.nowFraction, 0);
    PrepareSatellite(r);
    // Sun and Moon never take an SGP4 set, so with the median line traced they fall back to their
    // Keplerian elements.
    if (published && !r.isSun && !r.isMoon) {
        r.sgp4.emplace(*published);
        r.sgp4EpochDaysSince1950 = published->epochDaysSince1950;
    }
}

const char* OrbitModelName(OrbitModel model) {
    return model == OrbitModel::Sgp4 ? "SGP4/SDP4" : "Képlérien";
}

std::string Sgp4RefusalText(Sgp4Error error) {
    const char* reason = "";
    switch (error) {
    case Sgp4Error::None:
    case Sgp4Error::Decayed:
        return "";
    case Sgp4Error::MeanElements:
        reason = "excentricité ou valeurs hors limites";
        break;
    case Sgp4Error::MeanMotion:
        reason = "mouvement moyen nul ou négatif";
        break;
    case Sgp4Error::PerturbedEccentricity:
        reason = "excentricité perturbée hors limites";
        break;
    case Sgp4Error::SemiLatusRectum:
        reason = "orbite impossible";
        break;
    }
    return std::string("éléments refusés par SGP4 (") + reason + ")";
}

const std::optional<Sgp4Elements>& ModelSet(const SatelliteTable& table, int i, OrbitModel model) {
    // A function-local static, so the reference returned for the Keplerian model stays valid after
    // the call.
    static const std::optional<Sgp4Elements> keplerian;
    return model == OrbitModel::Sgp4 ? table.publishedSets.at(static_cast<std::size_t>(i))
                                     : keplerian;
}

void CountRevolutions(EngineRegisters& r) {
    // With revsAtEpoch 1234.25, 14.5 rev/day and 0.5 day: 1241.5, orbit 1241, phase 128, mean
    // anomaly π. The fraction is below 1, so the phase stays within 0–255.
    r.revolutions = r.revsAtEpoch + r.meanMotionNow * r.date.daysSinceEpoch;
    const double whole = std::floor(r.revolutions);
    r.currentOrbitNumber = ClampedInteger<std::int32_t>(whole);
    const double fraction = r.revolutions - whole;
    r.phase256 = ClampedInteger<short>(std::floor(256 * fraction));
    r.meanAnomalyRad = kTwoPi * fraction;
}

void ComputeRates(EngineRegisters& r) {
    const SatelliteElements& el = r.elements;
    const double t = r.date.daysSinceEpoch;
    // Mean motion changes linearly with days since epoch; a non-zero decay makes the axis and
    // drift rate be recomputed every step.
    r.meanMotionNow = el.meanMotion + el.decay * t;
    if (el.decay == 0) {
        r.semiMajorAxis = r.fixedSemiMajorAxis;
        r.precessionRate = r.fixedPrecessionRate;
    } else {
        r.semiMajorAxis = StepSemiMajorAxis(r, r.meanMotionNow);
        r.precessionRate = PrecessionRate(r, r.semiMajorAxis);
    }
    const double drift = t * r.precessionRate;
    // The node moves against cos i, westward for prograde orbits, while the perigee follows
    // perigeeDriftFactor.
    r.raanNow = el.raan - drift * r.cosInclination;
    r.argPerigeeNow = el.argPerigee + drift * r.perigeeDriftFactor;

    const double node = r.raanNow * kDegToRad;
    const double perigee = r.argPerigeeNow * kDegToRad;
    const double sinNode = std::sin(node), cosNode = std::cos(node);
    const double sinPerigee = std::sin(perigee), cosPerigee = std::cos(perigee);
    const double cosI = r.cosInclination, sinI = r.sinInclination;
    // P points to perigee and Q 90° ahead in the orbit plane, both unit vectors in the inertial
    // equatorial frame.
    r.P = {cosPerigee * cosNode - sinPerigee * sinNode * cosI,
           cosPerigee * sinNode + sinPerigee * cosNode * cosI, sinPerigee * sinI};
    r.Q = {-sinPerigee * cosNode - cosPerigee * sinNode * cosI,
           -sinPerigee * sinNode + cosPerigee * cosNode * cosI, cosPerigee * sinI};
}

namespace {

void ReportUnplaced(EngineRegisters& r) {
    r.positionValid = false;
    r.orbitPlaneX = r.orbitPlaneY = 0;
    r.bodyRadius = 0;
    r.inertialX = r.inertialY = r.inertialZ = 0;
    r.earthFixedX = r.earthFixedY = r.earthFixedZ = 0;
    r.subLatitude = 0;
    // Markers for an unplaced body: sub-longitude 360, and elevation −90°, which is below any
    // capture minimum above −90° so IsAccessible fails.
    r.subLongitude = 360;
    r.bodyRange = r.rangeEastKm = r.rangeNorthKm = 0;
    r.bodyAzimuth = 0;
    r.bodyElevation = -90;
}

// The sub-point and the look angles from the station, once the body's place on the
// equator of date and the Earth's angle are known.
void PlaceFromInertial(EngineRegisters& r, double siderealAngleRad) {
    r.siderealAngle = siderealAngleRad;
    const double sinTheta = std::sin(r.siderealAngle), cosTheta = std::cos(r.siderealAngle);
    // Rotating by the sidereal angle about the polar axis takes the inertial place into the
    // Earth-fixed frame of the station vector.
    r.earthFixedX = r.inertialX * cosTheta + r.inertialY * sinTheta;
    r.earthFixedY = -r.inertialX * sinTheta + r.inertialY * cosTheta;
    r.earthFixedZ = r.inertialZ;
    // The sub-latitude is geocentric, from z over the radius, unlike the station's geodetic
    // latitude.
    r.subLatitude = ArcsinDeg(r.inertialZ / r.bodyRadius);

    const StationRegisters& o = r.station;
    const double rx = r.earthFixedX - o.stationX;
    const double ry = r.earthFixedY - o.stationY;
    const double rz = r.earthFixedZ - o.stationZ;
    r.bodyRange = std::sqrt(rx * rx + ry * ry + rz * rz);
    // Up, north and east project the station-to-body vector onto the local axes built from the
    // station's latitude and East longitude.
    const double up = rx * o.cosStationLat * o.cosStationLon +
                      ry * o.cosStationLat * o.sinStationLon + rz * o.sinStationLat;
    const double north = -rx * o.sinStationLat * o.cosStationLon -
                         ry * o.sinStationLat * o.sinStationLon + rz * o.cosStationLat;
    const double east = ry * o.cosStationLon - rx * o.sinStationLon;
    r.rangeEastKm = east;
    r.rangeNorthKm = north;
    r.bodyElevation = static_cast<float>(ArcsinDeg(up / r.bodyRange));
    // FullAngle gives East longitude in [0, 360°), so the sub-longitude is West positive in (0,
    // 360]; the azimuth runs from north towards east.
    r.subLongitude = 360 - FullAngle(r.earthFixedX, r.earthFixedY) * kRadToDeg;
    r.bodyAzimuth = static_cast<float>(FullAngle(north, east) * kRadToDeg);
}

// The Sun and the Moon where the ephemeris puts them. Their element sets still count the
// revolutions (the phase column) but no longer place them.
void PlaceFromEphemeris(EngineRegisters& r) {
    const GeocentricPlace place =
        EphemerisPlace(r.isSun ? EphemerisBody::Sun : EphemerisBody::Moon,
                       JulianDateOf({r.date.dayNumber, r.date.dayFraction}));
    r.positionValid = true;
    r.bodyRadius = place.distanceKm;
    r.inertialX = place.trueEquatorKm[0];
    r.inertialY = place.trueEquatorKm[1];
    r.inertialZ = place.trueEquatorKm[2];
    // The orbit view draws the set's ellipse: the true place goes onto the set's plane.
    r.orbitPlaneX = r.inertialX * r.P[0] + r.inertialY * r.P[1] + r.inertialZ * r.P[2];
    r.orbitPlaneY = r.inertialX * r.Q[0] + r.inertialY * r.Q[1] + r.inertialZ * r.Q[2];
    r.eclipticLongitudeDeg = place.eclipticLongitudeDeg;
    PlaceFromInertial(r, place.siderealAngleRad);
}

// The body where SGP4 puts it, on its published set. TEME is the equator and mean equinox
// of date turned by the equation of the equinoxes: the 1982 mean sidereal angle takes it to
// the Earth-fixed frame.
bool PlaceFromSgp4(EngineRegisters& r) {
    const UtcJulianDate utc = JulianDateOf({r.date.dayNumber, r.date.dayFraction});
    // 1950's origin is Julian date 2433281.5; the day's start is split off first for precision.
    constexpr double julianDate1950 = 2433281.5;
    const double minutes =
        ((utc.dayStart - julianDate1950 - r.sgp4EpochDaysSince1950) + utc.fraction) * 1440;
    const Sgp4State state = r.sgp4->at(minutes);
    // The error is stored on success as well, which clears the previous step's refusal.
    r.sgp4Error = state.error;
    // Without an error the propagator's place is finite (its contract, which the fuzzer holds).
    if (state.error != Sgp4Error::None) {
        ReportUnplaced(r);
        return false;
    }
    const auto& p = state.positionKm;
    r.bodyRadius = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    r.positionValid = true;
    r.inertialX = p[0];
    r.inertialY = p[1];
    r.inertialZ = p[2];
    // The orbit view draws the mean ellipse: the true place goes onto its plane.
    r.orbitPlaneX = p[0] * r.P[0] + p[1] * r.P[1] + p[2] * r.P[2];
    r.orbitPlaneY = p[0] * r.Q[0] + p[1] * r.Q[1] + p[2] * r.Q[2];
    PlaceFromInertial(r, TemeSiderealAngleRad(utc));
    return true;
}

} // namespace

bool ComputePosition(EngineRegisters& r) {
    // Ephemeris first, then SGP4 when a set was loaded, and Kepler's equation otherwise.
    if (UsesEphemeris(r)) {
        PlaceFromEphemeris(r);
        return true;
    }
    if (r.sgp4) return PlaceFromSgp4(r);
    const double e = r.elements.eccentricity;
    const double a = r.semiMajorAxis;
    // Only elliptic orbits with a finite positive axis go on; the negated comparisons also refuse
    // NaN.
    if (!(e >= 0 && e < 1) || !(a > 0) || !std::isfinite(a)) {
        ReportUnplaced(r);
        return false;
    }

    // Kepler's equation by Newton's method from a second-order start. The E kept, with its
    // sine and cosine, is the one last tested: the final correction is not applied.
    const double m = r.meanAnomalyRad;
    const double sinM = std::sin(m), cosM = std::cos(m);
    // The start is M + e sin M + (e²/2) sin 2M; each step is Newton's f/f′ for f(E) = E − e sin E
    // − M.
    double ecc = m + e * sinM + (e * e / 2) * (2 * sinM * cosM);
    double sinE = 0, cosE = 1;
    bool converged = false;
    for (int i = 0; i < kKeplerMaxIterations; ++i) {
        sinE = std::sin(ecc);
        cosE = std::cos(ecc);
        const double delta = (ecc - e * sinE - m) / (1 - e * cosE);
        if (std::fabs(delta) < kKeplerTolerance) {
            converged = true;
            break;
        }
        ecc -= delta;
    }
    if (!converged) {
        ReportUnplaced(r);
        return false;
    }
    r.positionValid = true;
    r.eccentricAnomaly = ecc;

    // Perifocal coordinates, x from the centre towards perigee and y along Q; with e = 0 this is a
    // circle of radius a.
    r.orbitPlaneX = a * (cosE - e);
    r.orbitPlaneY = a * r.sqrtOneMinusE2 * sinE;
    r.bodyRadius = a * (1 - e * cosE);
    r.inertialX = r.orbitPlaneX * r.P[0] + r.orbitPlaneY * r.Q[0];
    r.inertialY = r.orbitPlaneX * r.P[1] + r.orbitPlaneY * r.Q[1];
    r.inertialZ = r.orbitPlaneX * r.P[2] + r.orbitPlaneY * r.Q[2];
    // The sidereal angle in turns: days since the epoch year's 0 January times kSiderealRate, plus
    // the angle at 0 January; only the fraction is kept.
    const double s = (r.epochDayOfYear + r.date.daysSinceEpoch) * kSiderealRate + r.gmstJan0;
    PlaceFromInertial(r, kTwoPi * (s - std::floor(s)));
    return true;
}

EngineRegisters EphemerisBodyFrom(EphemerisBody body, const Instant& utc,
                                  const StationRegisters& station) {
    EngineRegisters r;
    r.station = station;
    r.isSun = body == EphemerisBody::Sun;
    r.isMoon = !r.isSun;
    r.date.dayNumber = utc.dayNumber;
    r.date.dayFraction = utc.dayFraction;
    PlaceFromEphemeris(r);
    return r;
}

bool UsesEphemeris(const EngineRegisters& r) {
    return (r.isSun || r.isMoon) && !r.medianLineTraced;
}

// Like atan2 but in [0, 2π): (−1, 0) gives π, (0, −1) gives 3π/2, and (0, 0) gives 0.
double FullAngle(double x, double y) {
    double angle;
    if (x != 0) {
        angle = std::atan(y / x);
        if (x < 0) angle += y >= 0 ? kPi : -kPi;
    } else {
        angle = y > 0 ? kPi / 2 : (y < 0 ? -kPi / 2 : 0);
    }
    if (angle < 0) angle += kTwoPi;
    return angle;
}

double AltitudeKm(const EngineRegisters& r) {
    return r.bodyRadius - kEarthRadiusKm;
}

double RangeRateKmS(const EngineRegisters& r) {
    constexpr double halfSecondDays = 0.5 / 86400;
    const auto rangeAt = [&r](double offsetDays) {
        // Each instant works on a copy, so the caller's registers are left unchanged.
        EngineRegisters at = r;
        // Twice, so that the revolutions are counted with that instant's own mean motion.
        ComputeStep(at, offsetDays);
        ComputeStep(at, offsetDays);
        return at.bodyRange;
    };
    // Ranges half a second either side of the current offset, so the difference is in km per
    // second, positive while the range grows.
    return rangeAt(r.date.timeOffsetDays + halfSecondDays) -
           rangeAt(r.date.timeOffsetDays - halfSecondDays);
}

bool IsDecayed(const EngineRegisters& r) {
    return AltitudeKm(r) < kDecayAltitudeKm;
}

} // namespace nuvek
