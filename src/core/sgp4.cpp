/*
 * Turns one published mean-element set into a position and velocity at a chosen time. The
 * constructor runs initialise, which converts the elements once into epoch elements, secular
 * rates, drag coefficients and, for long periods, a deep-space model. It then evaluates at(0), so
 * a set that fails at its own epoch is stored as initError_, and every later at() returns that
 * error. at() advances the mean elements by the time since epoch, applies drag and the optional
 * deep-space terms, and hands them to OsculatingState for Kepler's equation, the J2 short-period
 * terms and the rotation into km and km/s.
 */
#include "core/sgp4.h"

#include <algorithm>
#include <cmath>

namespace nuvek {

using namespace sgp4detail;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;
// One revolution per day is 2π radians over 1440 minutes.
constexpr double kRevPerDayToRadPerMin = kTwoPi / 1440;
constexpr double kJ3OverJ2 = kJ3 / kJ2;
// Compared with the period 2π/n0 in minutes to choose the deep-space branch.
constexpr double kDeepSpacePeriodMin = 225;
// The density model: the atmosphere's reference altitudes q0 = 120 km and s = 78 km.
constexpr double kDensityQ0Km = 120;
constexpr double kDensityS0Km = 78;
// Below this perigee altitude the drag's higher-order terms are dropped.
constexpr double kSimplifiedDragPerigeeKm = 220;
// The J3 long-period term divides by 1 + cos i; this stands for it at 180°.
constexpr double kRetrogradeDivisorFloor = 1.5e-12;
// Far beyond any published set's validity; keeps the resonance integration, linear in the
// time, bounded.
constexpr double kMaxMinutesFromEpoch = 1e8;
// The Julian date at which epochDaysSince1950 is zero; the whole days of the epoch are added to it
// to form the two-part date.
constexpr double kJulianDate1950 = 2433281.5;
// Internal velocities are in Earth radii per time unit of 1/kXke minutes. Multiplying by the
// radius and kXke and dividing by 60 s gives km/s.
constexpr double kVelocityKmPerSPerUnit = kEarthRadiusKm * kXke / 60;
constexpr double kInverseXke = 1 / kXke;

// Precomputes the cos i polynomials used by the short-period terms, and the two J3 long-period
// coefficients that OsculatingState divides by p.
InclinationTerms TermsOfInclination(SinCos inclination) {
    InclinationTerms t;
    t.sinInclination = inclination.sin;
    t.cosInclination = inclination.cos;
    const double cos2 = t.cosInclination * t.cosInclination;
    t.threeCos2Minus1 = 3 * cos2 - 1;
    t.oneMinusCos2 = 1 - cos2;
    t.sevenCos2Minus1 = 7 * cos2 - 1;
    t.axnLongPeriod = -0.5 * kJ3OverJ2 * t.sinInclination;
    const double onePlusCos = 1 + t.cosInclination;
    // When |1 + cos i| is at most the floor, the positive floor is used, so at cos i = −1 the
    // quotient stays finite. Its numerator carries sin i, which is then near zero.
    t.meanLongLongPeriod =
        -0.25 * kJ3OverJ2 * t.sinInclination * (3 + 5 * t.cosInclination) /
        (std::fabs(onePlusCos) > kRetrogradeDivisorFloor ? onePlusCos : kRetrogradeDivisorFloor);
    return t;
}

// Mean motion is tested first, so a set with both a bad mean motion and a bad field reports
// MeanMotion. Angles are only required to be finite, not to lie in any range.
Sgp4Error CheckInput(const Sgp4Elements& e) {
    if (!std::isfinite(e.meanMotionRevPerDay) || e.meanMotionRevPerDay <= 0)
        return Sgp4Error::MeanMotion;
    const double others[] = {
        e.epochDaysSince1950, e.bstarPerEarthRadius, e.eccentricity, e.inclinationDeg, e.raanDeg,
        e.argPerigeeDeg,      e.meanAnomalyDeg};
    for (double v : others)
        if (!std::isfinite(v)) return Sgp4Error::MeanElements;
    if (e.eccentricity < 0 || e.eccentricity >= 1) return Sgp4Error::MeanElements;
    return Sgp4Error::None;
}

// The published mean motion is Kozai's; SGP4 works with Brouwer's, which differs by the J2
// term of the semi-major axis.
double BrouwerMeanMotionRadPerMin(double kozaiRadPerMin, double eccentricity,
                                  double cosInclination) {
    // Undoes the J2 term in one refinement: a1 from the Kozai motion, δ1, a corrected a0, then δ0.
    // For cos i = 1 and e = 0, d1 = 1.5 J2 > 0, so the Brouwer motion comes out slightly below the
    // Kozai one. At cos² i = 1/3, d1 = 0 and the motion is unchanged.
    const double beta2 = 1 - eccentricity * eccentricity;
    const double a1 = std::pow(kXke / kozaiRadPerMin, kTwoThirds);
    const double d1 =
        0.75 * kJ2 * (3 * cosInclination * cosInclination - 1) / (std::sqrt(beta2) * beta2);
    const double delta1 = d1 / (a1 * a1);
    const double a0 = a1 * (1 - delta1 * delta1 - delta1 * (1.0 / 3 + 134 * delta1 * delta1 / 81));
    const double delta0 = d1 / (a0 * a0);
    return kozaiRadPerMin / (1 + delta0);
}

// From mean elements with the long-period terms applied to the position and velocity: Kepler's
// equation in Lyddane's variables, then the short-period terms of J2.
Sgp4State OsculatingState(double semiMajorAxisEr, const MeanElements& m,
                          const InclinationTerms& inc) {
    Sgp4State state;
    const double axn = m.eccentricity * std::cos(m.argPerigeeRad);
    const double inverseP = 1 / (semiMajorAxisEr * (1 - m.eccentricity * m.eccentricity));
    // ayn carries the J3 long-period term; axn does not. Both hold e·cos ω and e·sin ω with that
    // term applied.
    const double ayn = m.eccentricity * std::sin(m.argPerigeeRad) + inverseP * inc.axnLongPeriod;
    const double meanLongitude =
        m.meanAnomalyRad + m.argPerigeeRad + m.raanRad + inverseP * inc.meanLongLongPeriod * axn;

    // Kepler's equation for E + ω by Newton's method, at most ten evaluations, to 1e-12 rad.
    // The step is limited so that the iteration cannot run away at high eccentricity. Newton's
    // next step would be about e/(2(1 − e))·step²: once that is far below the tolerance, the
    // evaluation that would only confirm it is skipped.
    const double eSquared = axn * axn + ayn * ayn;
    const double eccentricity = std::sqrt(eSquared);
    // The bound shrinks as e nears 1, where Newton's convergence is slowest, so early exit happens
    // less readily.
    const double settledBound = 2e-13 * (1 - eccentricity);
    // The mean argument of latitude, on the same side of the equation as E + ω.
    const double u = WrappedAngle(meanLongitude - m.raanRad);
    const SinCos sinCosU = SinCosOf(u);
    // Start from E ≈ M + e sin M.
    const double firstStep = axn * sinCosU.sin - ayn * sinCosU.cos;
    double anomaly = u + firstStep;
    SinCos e = Rotated(sinCosU, firstStep);
    for (int evaluation = 1;; ++evaluation) {
        // f / f′ for f(E) = u − ayn cos E + axn sin E − E. The clamp to ±0.95 rad keeps a step
        // finite when the derivative nears zero at high eccentricity.
        const double step =
            std::clamp((u - ayn * e.cos + axn * e.sin - anomaly) / (1 - e.cos * axn - e.sin * ayn),
                       -0.95, 0.95);
        // The step is tested before it is applied, so on the tenth evaluation the computed step is
        // discarded.
        if (std::fabs(step) < 1e-12 || evaluation == 10) break;
        anomaly += step;
        e = Rotated(e, step);
        // Example: with e = 0.1 and a step of 1e-7, step²·e = 1e-15, which is below 2e-13·0.9 =
        // 1.8e-13, so the loop ends without another evaluation.
        if (step * step * eccentricity < settledBound) break;
    }
    const double sinE = e.sin;
    const double cosE = e.cos;

    const double eCosE = axn * cosE + ayn * sinE;
    const double eSinE = axn * sinE - ayn * cosE;
    const double semiLatusRectum = semiMajorAxisEr * (1 - eSquared);
    // This is negative only if the long-period terms push e² above 1. The state then keeps zero
    // vectors.
    if (semiLatusRectum < 0) {
        state.error = Sgp4Error::SemiLatusRectum;
        return state;
    }
    const double radius = semiMajorAxisEr * (1 - eCosE);
    const double inverseRadius = 1 / radius;
    const double sqrtA = std::sqrt(semiMajorAxisEr);
    const double beta = std::sqrt(1 - eSquared);
    const double radialRate = sqrtA * eSinE * inverseRadius;
    const double transverseRate = sqrtA * beta * inverseRadius; // √p / r
    const double k = eSinE / (1 + beta);
    const double aOverR = semiMajorAxisEr * inverseRadius;
    // sin u and cos u of the true argument of latitude, obtained from E without computing the true
    // anomaly.
    const double sinU = aOverR * (sinE - ayn - axn * k);
    const double cosU = aOverR * (cosE - axn + ayn * k);
    const double sin2U = (cosU + cosU) * sinU;
    const double cos2U = 1 - 2 * sinU * sinU;

    // Short-period terms.
    const double inverseSemiLatusRectum = 1 / semiLatusRectum;
    const double j2OverP = 0.5 * kJ2 * inverseSemiLatusRectum;
    const double j2OverP2 = j2OverP * inverseSemiLatusRectum;
    // Adds the J2 short-period correction to the radius, in Earth radii.
    const double r = radius * (1 - 1.5 * j2OverP2 * beta * inc.threeCos2Minus1) +
                     0.5 * j2OverP * inc.oneMinusCos2 * cos2U;
    // The argument of latitude, node and inclination move by small short-period angles: their
    // sines and cosines follow from the mean ones by rotation (sin u and cos u above have a unit
    // norm whatever E).
    const double dU = -0.25 * j2OverP2 * inc.sevenCos2Minus1 * sin2U;
    const SinCos su = Rotated({sinU, cosU}, dU);
    const double dRaan = 1.5 * j2OverP2 * inc.cosInclination * sin2U;
    const SinCos raan = SinCosOf(m.raanRad + dRaan);
    const double dInclination = 1.5 * j2OverP2 * inc.cosInclination * inc.sinInclination * cos2U;
    const SinCos inclination = Rotated({inc.sinInclination, inc.cosInclination}, dInclination);
    // The mean motion is converted to the internal time unit, because rDot and rfDot are in Earth
    // radii per that unit.
    const double nJ2OverP = m.meanMotionRadPerMin * kInverseXke * j2OverP;
    const double rDot = radialRate - nJ2OverP * inc.oneMinusCos2 * sin2U;
    const double rfDot =
        transverseRate + nJ2OverP * (inc.oneMinusCos2 * cos2U + 1.5 * inc.threeCos2Minus1);

    // Unit vectors towards the satellite (u) and along its motion (v).
    const double sinSu = su.sin;
    const double cosSu = su.cos;
    const double sinRaan = raan.sin;
    const double cosRaan = raan.cos;
    const double sinI = inclination.sin;
    const double cosI = inclination.cos;
    // Column shared by both unit vectors: the direction at 90° of argument of latitude, projected
    // by node and inclination.
    const double mx = -sinRaan * cosI;
    const double my = cosRaan * cosI;
    const std::array<double, 3> toSatellite = {mx * sinSu + cosRaan * cosSu,
                                               my * sinSu + sinRaan * cosSu, sinI * sinSu};
    const std::array<double, 3> alongTrack = {mx * cosSu - cosRaan * sinSu,
                                              my * cosSu - sinRaan * sinSu, sinI * cosSu};
    // Radius in Earth radii to km, and internal velocity to km/s.
    for (int axis = 0; axis < 3; ++axis) {
        state.positionKm[axis] = r * toSatellite[axis] * kEarthRadiusKm;
        state.velocityKmPerS[axis] =
            (rDot * toSatellite[axis] + rfDot * alongTrack[axis]) * kVelocityKmPerSPerUnit;
    }
    // One sum tests all six components: any NaN or infinity makes the sum non-finite.
    const bool finite =
        std::isfinite(state.positionKm[0] + state.positionKm[1] + state.positionKm[2] +
                      state.velocityKmPerS[0] + state.velocityKmPerS[1] + state.velocityKmPerS[2]);
    // The result replaces the computed vectors with zeros.
    if (!finite) return Sgp4State{.error = Sgp4Error::MeanElements};
    // A radius under one Earth radius is flagged, but the finite vectors are still returned.
    if (r < 1) state.error = Sgp4Error::Decayed;
    return state;
}

} // namespace

// at(0) runs only after initialise succeeded, while initError_ is still None, so at() does not
// short-circuit.
Sgp4Propagator::Sgp4Propagator(const Sgp4Elements& elements) {
    initError_ = initialise(elements);
    if (initError_ != Sgp4Error::None) return;
    // The reference checks the set at its own epoch as part of its initialisation.
    initError_ = at(0).error;
}

// Returns at the first failure. The epoch fields already written then stay, but at() never uses
// them, because initError_ is set.
Sgp4Error Sgp4Propagator::initialise(const Sgp4Elements& elements) {
    if (const Sgp4Error inputError = CheckInput(elements); inputError != Sgp4Error::None)
        return inputError;
    epoch_.eccentricity = elements.eccentricity;
    epoch_.inclinationRad = elements.inclinationDeg * kDegToRad;
    epoch_.raanRad = elements.raanDeg * kDegToRad;
    epoch_.argPerigeeRad = elements.argPerigeeDeg * kDegToRad;
    epoch_.meanAnomalyRad = elements.meanAnomalyDeg * kDegToRad;
    const InclinationTerms inc = TermsOfInclination(SinCosOf(epoch_.inclinationRad));
    epochInclinationTerms_ = inc;
    const double n0 =
        BrouwerMeanMotionRadPerMin(elements.meanMotionRevPerDay * kRevPerDayToRadPerMin,
                                   epoch_.eccentricity, inc.cosInclination);
    // Catches a correction that overflows or flips the sign.
    if (!std::isfinite(n0) || n0 <= 0) return Sgp4Error::MeanMotion;
    epoch_.meanMotionRadPerMin = n0;

    const double e0 = epoch_.eccentricity;
    const double a0 = std::pow(kXke / n0, kTwoThirds);
    epoch_.semiMajorAxisEr = a0;
    const double beta2 = 1 - e0 * e0;
    const double beta = std::sqrt(beta2);
    const double p0 = a0 * beta2;
    const double inverseP2 = 1 / (p0 * p0);
    const double cos2 = inc.cosInclination * inc.cosInclination;
    const double cos4 = cos2 * cos2;

    // The density model's s and (q0 − s)⁴, lowered for perigees under 156 km.
    const double perigeeKm = (a0 * (1 - e0) - 1) * kEarthRadiusKm;
    double sKm = kDensityS0Km;
    // Example: a perigee of 120 km gives s = 42 km. Under 98 km, s is fixed at 20 km.
    if (perigeeKm < 156) sKm = perigeeKm < 98 ? 20 : perigeeKm - kDensityS0Km;
    const double s = sKm / kEarthRadiusKm + 1;
    const double q0MinusS4 = std::pow((kDensityQ0Km - sKm) / kEarthRadiusKm, 4);

    const double xi = 1 / (a0 - s);
    const double eta = a0 * e0 * xi;
    const double eta2 = eta * eta;
    const double eEta = e0 * eta;
    // The absolute value keeps the 3.5 power real if η exceeds 1.
    const double psi2 = std::fabs(1 - eta2);
    const double coef = q0MinusS4 * std::pow(xi, 4);
    const double coef1 = coef / std::pow(psi2, 3.5);
    const double bstar = elements.bstarPerEarthRadius;
    const double c2 = coef1 * n0 *
                      (a0 * (1 + 1.5 * eta2 + eEta * (4 + eta2)) +
                       0.375 * kJ2 * xi / psi2 * inc.threeCos2Minus1 * (8 + 3 * eta2 * (8 + eta2)));
    const double c1 = bstar * c2;
    // The J3 drag term of ω and M needs a measurable eccentricity.
    const bool eccentric = e0 > 1.0e-4;
    const double c3 = eccentric ? -2 * coef * xi * kJ3OverJ2 * n0 * inc.sinInclination / e0 : 0.0;
    const double c4 = 2 * n0 * coef1 * a0 * beta2 *
                      (eta * (2 + 0.5 * eta2) + e0 * (0.5 + 2 * eta2) -
                       kJ2 * xi / (a0 * psi2) *
                           (-3 * inc.threeCos2Minus1 * (1 - 2 * eEta + eta2 * (1.5 - 0.5 * eEta)) +
                            0.75 * inc.oneMinusCos2 * (2 * eta2 - eEta * (1 + eta2)) *
                                std::cos(2 * epoch_.argPerigeeRad)));
    const double c5 = 2 * coef1 * a0 * beta2 * (1 + 2.75 * (eta2 + eEta) + eEta * eta2);

    // Secular rates of J2 and J4.
    const double j2Term = 1.5 * kJ2 * inverseP2 * n0;
    const double j2SquaredTerm = 0.5 * j2Term * kJ2 * inverseP2;
    const double j4Term = -0.46875 * kJ4 * inverseP2 * inverseP2 * n0;
    rates_.meanAnomalyRadPerMin = n0 + 0.5 * j2Term * beta * inc.threeCos2Minus1 +
                                  0.0625 * j2SquaredTerm * beta * (13 - 78 * cos2 + 137 * cos4);
    rates_.argPerigeeRadPerMin = -0.5 * j2Term * (1 - 5 * cos2) +
                                 0.0625 * j2SquaredTerm * (7 - 114 * cos2 + 395 * cos4) +
                                 j4Term * (3 - 36 * cos2 + 49 * cos4);
    const double raanJ2Rate = -j2Term * inc.cosInclination;
    rates_.raanRadPerMin =
        raanJ2Rate +
        (0.5 * j2SquaredTerm * (4 - 19 * cos2) + 2 * j4Term * (3 - 7 * cos2)) * inc.cosInclination;

    drag_.bstar = bstar;
    drag_.c1 = c1;
    drag_.c4 = c4;
    drag_.c5 = c5;
    drag_.raanCoefficient = 3.5 * beta2 * raanJ2Rate * c1;
    drag_.argPerigeeCoefficient = bstar * c3 * std::cos(epoch_.argPerigeeRad);
    // Zero for nearly circular sets, like c3, because both divide by e0.
    drag_.meanAnomalyCoefficient = eccentric ? -kTwoThirds * coef * bstar / eEta : 0.0;
    drag_.eta = eta;
    // Stored so the drag shift in at() is exactly zero at t = 0.
    drag_.cubeAtEpoch = std::pow(1 + eta * std::cos(epoch_.meanAnomalyRad), 3);
    drag_.sinMeanAnomalyAtEpoch = std::sin(epoch_.meanAnomalyRad);
    drag_.t2 = 1.5 * c1;

    // Example: 2 rev/day gives a period of about 720 min, so the set takes the deep-space branch.
    deepSpace_ = kTwoPi / n0 >= kDeepSpacePeriodMin;
    if (deepSpace_) {
        // Splits the epoch into whole days and a day fraction, so the sidereal angle is computed
        // from the two-part date.
        const double days = std::floor(elements.epochDaysSince1950);
        const double siderealAngle =
            TemeSiderealAngleRad({kJulianDate1950 + days, elements.epochDaysSince1950 - days});
        deep_ = MakeDeepSpaceModel(epoch_, rates_, elements.epochDaysSince1950, siderealAngle);
        // Deep-space sets always skip the t³–t⁵ drag terms; d2 to t5 stay zero.
        drag_.simplified = true;
        return Sgp4Error::None;
    }
    // A perigee under 220 km above the surface, expressed in Earth radii from the centre.
    drag_.simplified = a0 * (1 - e0) < kSimplifiedDragPerigeeKm / kEarthRadiusKm + 1;
    if (!drag_.simplified) {
        const double c1Squared = c1 * c1;
        drag_.d2 = 4 * a0 * xi * c1Squared;
        const double k = drag_.d2 * xi * c1 / 3;
        drag_.d3 = (17 * a0 + s) * k;
        drag_.d4 = 0.5 * k * a0 * xi * (221 * a0 + 31 * s) * c1;
        drag_.t3 = drag_.d2 + 2 * c1Squared;
        drag_.t4 = 0.25 * (3 * drag_.d3 + c1 * (12 * drag_.d2 + 10 * c1Squared));
        drag_.t5 = 0.2 * (3 * drag_.d4 + 12 * c1 * drag_.d3 + 6 * drag_.d2 * drag_.d2 +
                          15 * c1Squared * (2 * drag_.d2 + c1Squared));
    }
    return Sgp4Error::None;
}

Sgp4State Sgp4Propagator::at(double minutesSinceEpoch) {
    if (initError_ != Sgp4Error::None) return Sgp4State{.error = initError_};
    const double t = minutesSinceEpoch;
    // Written as a negated ≤ so that NaN also fails the test.
    if (!(std::fabs(t) <= kMaxMinutesFromEpoch)) return Sgp4State{.error = Sgp4Error::MeanElements};

    // Secular gravity and drag.
    const double t2 = t * t;
    const double meanAnomalyGravity = epoch_.meanAnomalyRad + rates_.meanAnomalyRadPerMin * t;
    const double argPerigeeGravity = epoch_.argPerigeeRad + rates_.argPerigeeRadPerMin * t;
    MeanElements m;
    m.eccentricity = epoch_.eccentricity;
    m.inclinationRad = epoch_.inclinationRad;
    // Drag adds a t² drift to the node.
    m.raanRad = epoch_.raanRad + rates_.raanRadPerMin * t + drag_.raanCoefficient * t2;
    m.argPerigeeRad = argPerigeeGravity;
    m.meanAnomalyRad = meanAnomalyGravity;
    m.meanMotionRadPerMin = epoch_.meanMotionRadPerMin;
    double axisFactor = 1 - drag_.c1 * t;
    double eccentricityLoss = drag_.bstar * drag_.c4 * t;
    double longitudeGain = drag_.t2 * t2;
    if (!drag_.simplified) {
        const SinCos anomaly = SinCosOf(meanAnomalyGravity);
        const double base = 1 + drag_.eta * anomaly.cos;
        const double cube = base * base * base;
        // Zero at the epoch, because cube equals cubeAtEpoch when t = 0.
        const double shift = drag_.argPerigeeCoefficient * t +
                             drag_.meanAnomalyCoefficient * (cube - drag_.cubeAtEpoch);
        m.meanAnomalyRad = meanAnomalyGravity + shift;
        // The shift is taken from ω as it is added to M, so the mean longitude is unchanged by it.
        m.argPerigeeRad = argPerigeeGravity - shift;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        axisFactor = axisFactor - drag_.d2 * t2 - drag_.d3 * t3 - drag_.d4 * t4;
        eccentricityLoss +=
            drag_.bstar * drag_.c5 * (Rotated(anomaly, shift).sin - drag_.sinMeanAnomalyAtEpoch);
        longitudeGain += drag_.t3 * t3 + t4 * (drag_.t4 + t * drag_.t5);
    }
    if (deepSpace_) ApplyDeepSpaceSecular(deep_, integrator_, t, m);

    if (m.meanMotionRadPerMin <= 0) return Sgp4State{.error = Sgp4Error::MeanMotion};
    // Only a resonance changes the mean motion; otherwise the epoch's semi-major axis holds.
    const double ratio = kXke / m.meanMotionRadPerMin;
    // For the deep-space branch with a resonance, n may have changed, so a is taken as (kXke /
    // n)^(2/3).
    const double meanAxis = deepSpace_ && deep_.resonance != Resonance::None
                                ? std::cbrt(ratio * ratio)
                                : epoch_.semiMajorAxisEr;
    // The drag factor is squared: 1 − C1·t − D2·t² − … scales √a.
    const double semiMajorAxis = meanAxis * axisFactor * axisFactor;
    m.meanMotionRadPerMin = kXke / (semiMajorAxis * std::sqrt(semiMajorAxis));
    m.eccentricity -= eccentricityLoss;
    // Slightly negative values down to −0.001 are tolerated and then floored at 1e-6. Example: e0
    // = 0.0005 with a loss of 0.001 gives −0.0005, which is raised to 1e-6.
    if (m.eccentricity >= 1 || m.eccentricity < -0.001)
        return Sgp4State{.error = Sgp4Error::MeanElements};
    m.eccentricity = std::max(m.eccentricity, 1e-6);
    // The longitude gain uses the epoch mean motion, not the drag-updated one.
    m.meanAnomalyRad += epoch_.meanMotionRadPerMin * longitudeGain;
    const double meanLongitude = WrappedAngle(m.meanAnomalyRad + m.argPerigeeRad + m.raanRad);
    m.raanRad = WrappedAngle(m.raanRad);
    m.argPerigeeRad = WrappedAngle(m.argPerigeeRad);
    // M is rebuilt from the wrapped mean longitude, so M + ω + Ω stays equal to L modulo 2π after
    // each angle is wrapped.
    m.meanAnomalyRad = WrappedAngle(meanLongitude - m.argPerigeeRad - m.raanRad);

    // The near-Earth branch keeps the epoch inclination, so its precomputed terms are reused.
    if (!deepSpace_) return OsculatingState(semiMajorAxis, m, epochInclinationTerms_);

    ApplyLunisolarPeriodics(deep_, t, m);
    // Mapping i, Ω, ω to −i, Ω + π, ω − π describes the same orbit with a positive inclination.
    if (m.inclinationRad < 0) {
        m.inclinationRad = -m.inclinationRad;
        m.raanRad += std::numbers::pi;
        m.argPerigeeRad -= std::numbers::pi;
    }
    if (m.eccentricity < 0 || m.eccentricity > 1)
        return Sgp4State{.error = Sgp4Error::PerturbedEccentricity};
    // The inclination has moved from the epoch's by the lunisolar terms only.
    const SinCos inclination =
        Rotated({epochInclinationTerms_.sinInclination, epochInclinationTerms_.cosInclination},
                m.inclinationRad - epoch_.inclinationRad);
    // The inclination terms are rebuilt at every call, because the lunisolar terms change i.
    return OsculatingState(semiMajorAxis, m, TermsOfInclination(inclination));
}

double TemeSiderealAngleRad(UtcJulianDate ut1) {
    constexpr double kJ2000 = 2451545.0;
    // Julian centuries of 36525 days from J2000.
    const double centuries = ((ut1.dayStart - kJ2000) + ut1.fraction) / 36525;
    // The 86400 s of every whole day since J2000 are whole turns: only the fraction of the day
    // counts, taken from the two-part date without the loss of the sum.
    const double dayFraction = std::fmod(ut1.dayStart - kJ2000, 1.0) + ut1.fraction;
    const double seconds =
        67310.54841 + 86400 * dayFraction +
        (8640184.812866 + (0.093104 - 6.2e-6 * centuries) * centuries) * centuries;
    const double angle = std::fmod(seconds * (kTwoPi / 86400), kTwoPi);
    // fmod keeps the sign of a negative argument, so 2π is added to bring the angle into [0, 2π).
    return angle < 0 ? angle + kTwoPi : angle;
}

} // namespace nuvek
