// The pieces of the SGP4 propagator shared between its near-Earth part (sgp4.cpp) and its
// deep-space part (sgp4_deep_space.cpp): the WGS-72 constants, the mean elements as they
// evolve, and the lunisolar and resonance terms of SDP4. Only sgp4.h and the two sources use
// this file; the rest of the program sees Sgp4Propagator.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace nuvek::sgp4detail {

// WGS-72, the model the published element sets are fitted with. Lengths are in Earth radii and
// times in minutes inside the propagator.
inline constexpr double kEarthRadiusKm = 6378.135;
inline constexpr double kJ2 = 0.001082616;
inline constexpr double kJ3 = -0.00000253881;
inline constexpr double kJ4 = -0.00000165597;
// sqrt(μ) in Earth radii^1.5 per minute, 60 / sqrt(R³/μ) with μ = 398600.8 km³/s², as the
// double-precision evaluation gives it.
inline constexpr double kXke = 0.07436691613317342;

inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kTwoThirds = 2.0 / 3.0;

// fmod(angle, 2π) at a fraction of fmod's cost, to within the angle's own rounding.
inline double WrappedAngle(double angleRad) {
    if (!(std::fabs(angleRad) < 1e15)) return std::fmod(angleRad, kTwoPi);
    const auto turns = static_cast<long long>(angleRad * (1 / kTwoPi));
    return angleRad - kTwoPi * static_cast<double>(turns);
}

struct SinCos {
    double sin = 0;
    double cos = 0;
};

inline SinCos SinCosOf(double angleRad) {
    return {std::sin(angleRad), std::cos(angleRad)};
}

// The sine and cosine of an angle moved by a step, from those of the angle. The steps of
// Kepler's iteration, of the short-period terms and of the Sun's and Moon's equations of the
// centre are mostly small, and then the step's Taylor series (exact to rounding up to 0.125 rad)
// costs a fraction of a new sine and cosine.
inline SinCos Rotated(SinCos from, double stepRad) {
    SinCos d;
    if (std::fabs(stepRad) <= 0.125) {
        const double x = stepRad * stepRad;
        d.sin =
            stepRad * (1 - x * (1.0 / 6) *
                               (1 - x * (1.0 / 20) * (1 - x * (1.0 / 42) * (1 - x * (1.0 / 72)))));
        d.cos =
            1 - x * 0.5 *
                    (1 - x * (1.0 / 12) *
                             (1 - x * (1.0 / 30) * (1 - x * (1.0 / 56) * (1 - x * (1.0 / 90)))));
    } else {
        d = SinCosOf(stepRad);
    }
    return {from.sin * d.cos + from.cos * d.sin, from.cos * d.cos - from.sin * d.sin};
}

// Brouwer mean elements at the epoch, recovered from the published (Kozai) mean motion.
struct EpochElements {
    double eccentricity = 0;
    double inclinationRad = 0;
    double raanRad = 0;
    double argPerigeeRad = 0;
    double meanAnomalyRad = 0;
    double meanMotionRadPerMin = 0;
    double semiMajorAxisEr = 0;
};

// Secular drift of the angles from the zonal harmonics J2 and J4.
struct SecularRates {
    double meanAnomalyRadPerMin = 0;
    double argPerigeeRadPerMin = 0;
    double raanRadPerMin = 0;
};

// Terms that depend on the inclination only; the deep-space branch recomputes them at each
// time from the inclination with the lunisolar terms.
struct InclinationTerms {
    double sinInclination = 0;
    double cosInclination = 0;
    double threeCos2Minus1 = 0;    // 3 cos²i − 1
    double oneMinusCos2 = 0;       // sin²i
    double sevenCos2Minus1 = 0;    // 7 cos²i − 1
    double axnLongPeriod = 0;      // J3 long-period coefficient of e·sin ω
    double meanLongLongPeriod = 0; // J3 long-period coefficient of the mean longitude
};

// Mean elements at a time, as each step (secular, resonance, long-period) leaves them.
struct MeanElements {
    double eccentricity = 0;
    double inclinationRad = 0;
    double raanRad = 0;
    double argPerigeeRad = 0;
    double meanAnomalyRad = 0;
    double meanMotionRadPerMin = 0;
};

// The long-period amplitudes one perturbing body (the Sun or the Moon) gives the orbit, and
// the body's own mean anomaly, which drives them.
struct ThirdBodyPeriodics {
    double meanAnomalyAtEpochRad = 0;
    double meanMotionRadPerMin = 0;
    double orbitEccentricity = 0;
    double eccentricity2 = 0, eccentricity3 = 0;
    double inclination2 = 0, inclination3 = 0;
    double meanLongitude2 = 0, meanLongitude3 = 0, meanLongitude4 = 0;
    double longitudeOfPerigee2 = 0, longitudeOfPerigee3 = 0, longitudeOfPerigee4 = 0;
    double raan2 = 0, raan3 = 0;
};

enum class Resonance { None, HalfDay, OneDay };

// One term of the resonant geopotential's pull on the mean motion:
// amplitude · sin(argPerigeeFactor · ω + longitudeFactor · λ − phase).
struct ResonanceTerm {
    double amplitude = 0;
    double argPerigeeFactor = 0;
    double longitudeFactor = 0;
    double phaseRad = 0;
};

// The resonance integrator's last point: it steps 720 minutes at a time from the epoch and
// goes on from where it stopped while the requested times move away from the epoch. The rates
// at the point serve every time up to the next step.
struct ResonanceIntegrator {
    double minutes = 0;
    double longitudeRad = 0;
    double meanMotionRadPerMin = 0;
    double longitudeRateRadPerMin = 0;
    double meanMotionRateRadPerMin2 = 0;
    double meanMotionAccelerationRadPerMin3 = 0;
};

// Everything of SDP4 that depends only on the elements.
struct DeepSpaceModel {
    // Lunisolar secular rates.
    double eccentricityPerMin = 0;
    double inclinationRadPerMin = 0;
    double meanAnomalyRadPerMin = 0;
    double argPerigeeRadPerMin = 0;
    double raanRadPerMin = 0;

    std::array<ThirdBodyPeriodics, 2> bodies{}; // the Sun, the Moon

    Resonance resonance = Resonance::None;
    std::array<ResonanceTerm, 10> resonanceTerms{};
    int resonanceTermCount = 0;
    double siderealAngleAtEpochRad = 0;
    double resonantLongitudeAtEpochRad = 0;
    // What the resonant longitude's rate adds to the integrated mean motion.
    double resonantLongitudeRateOffsetRadPerMin = 0;
    ResonanceIntegrator epochPoint;
    // ω of the 12-hour terms follows the J2/J4 drift only.
    double argPerigeeAtEpochRad = 0;
    double argPerigeeGravityRateRadPerMin = 0;
};

DeepSpaceModel MakeDeepSpaceModel(const EpochElements& epoch, const SecularRates& rates,
                                  double epochDaysSince1950, double siderealAngleAtEpochRad);

// Adds the lunisolar secular drift and, for a resonant orbit, the integrated mean motion and
// mean anomaly.
void ApplyDeepSpaceSecular(const DeepSpaceModel& model, ResonanceIntegrator& integrator,
                           double minutesSinceEpoch, MeanElements& mean);

// Adds the lunisolar long-period terms (Lyddane's form below 0.2 rad of inclination).
void ApplyLunisolarPeriodics(const DeepSpaceModel& model, double minutesSinceEpoch,
                             MeanElements& mean);

} // namespace nuvek::sgp4detail
