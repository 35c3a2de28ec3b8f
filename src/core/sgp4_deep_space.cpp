// SDP4, the deep-space part of SGP4 for periods of 225 minutes or more: the Sun's and the
// Moon's secular and long-period pull, and the geopotential resonances of the 12-hour
// (Molniya-like, e >= 0.5) and 24-hour orbits, whose mean motion is integrated in 720-minute
// steps from the epoch.
#include "core/sgp4_deep_space.h"

namespace nuvek::sgp4detail {

namespace {

// The Sun's and the Moon's mean orbits as the report models them.
constexpr double kSunMeanMotionRadPerMin = 1.19459e-5;
constexpr double kSunEccentricity = 0.01675;
// Each coupling strength sets its body's scale in CouplingOf through s3 = strength / n, with n the
// satellite's mean motion.
constexpr double kSunCoupling = 2.9864797e-6;
constexpr double kMoonMeanMotionRadPerMin = 1.5835218e-4;
constexpr double kMoonEccentricity = 0.05490;
constexpr double kMoonCoupling = 4.7968065e-7;
// The obliquity of the ecliptic and the Sun's argument of perigee.
constexpr double kSinObliquity = 0.39785416;
constexpr double kCosObliquity = 0.91744867;
constexpr double kCosSunArgPerigee = 0.1945905;
constexpr double kSinSunArgPerigee = -0.98088458;
// Within 3° of the equator the lunisolar pull on the node is left out (it divides by sin i).
constexpr double kEquatorialInclinationRad = 5.2359877e-2;

// Advances the sidereal angle from the epoch, and is subtracted, once per order of the resonance,
// in the resonant longitude rates.
constexpr double kEarthRotationRadPerMin = 4.37526908801129966e-3;
constexpr double kResonanceStepMin = 720;
// The integrator's fixed step, and 720²/2 = 259200 min², the second-order Taylor weight of one
// step.
constexpr double kHalfStepSquared = kResonanceStepMin * kResonanceStepMin / 2;

// A perturbing body's orbit: its argument of perigee, inclination and node, referred to the
// satellite's node.
struct BodyOrbit {
    double cosArgPerigee = 0, sinArgPerigee = 0;
    double cosInclination = 0, sinInclination = 0;
    double cosNode = 0, sinNode = 0;
};

// The satellite's orbit at the epoch as the coupling sees it.
struct SatelliteOrbit {
    double cosInclination = 0, sinInclination = 0;
    double cosArgPerigee = 0, sinArgPerigee = 0;
    double eccentricity = 0, eccentricity2 = 0;
    double beta2 = 0, beta = 0; // 1 − e², its root
    // 1/n at the epoch; every coupling coefficient scales with it through s3.
    double inverseMeanMotion = 0;
};

// The expansion coefficients of one body's disturbing function over the satellite's orbit
// (the report's s1–s7 and z1–z33).
struct Coupling {
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
    double z1 = 0, z2 = 0, z3 = 0;
    double z11 = 0, z12 = 0, z13 = 0;
    double z21 = 0, z22 = 0, z23 = 0;
    double z31 = 0, z32 = 0, z33 = 0;
};

// Works in two rotations: a1–a10 give the body's orbit axes in the satellite's node frame, tilted
// by the satellite's inclination, and x1–x8 turn them into the satellite's perigee frame. The z
// terms are quadratic forms of these direction cosines with e²-weighted parts, and s1–s4 scale
// them. Needs e < 1, since s2 divides by β.
Coupling CouplingOf(const BodyOrbit& b, const SatelliteOrbit& o, double strength) {
    // Direction cosines of the body's orbit in the satellite's node frame, then in its orbit.
    const double a1 = b.cosArgPerigee * b.cosNode + b.sinArgPerigee * b.cosInclination * b.sinNode;
    const double a3 = -b.sinArgPerigee * b.cosNode + b.cosArgPerigee * b.cosInclination * b.sinNode;
    const double a7 = -b.cosArgPerigee * b.sinNode + b.sinArgPerigee * b.cosInclination * b.cosNode;
    const double a8 = b.sinArgPerigee * b.sinInclination;
    const double a9 = b.sinArgPerigee * b.sinNode + b.cosArgPerigee * b.cosInclination * b.cosNode;
    const double a10 = b.cosArgPerigee * b.sinInclination;
    const double a2 = o.cosInclination * a7 + o.sinInclination * a8;
    const double a4 = o.cosInclination * a9 + o.sinInclination * a10;
    const double a5 = -o.sinInclination * a7 + o.cosInclination * a8;
    const double a6 = -o.sinInclination * a9 + o.cosInclination * a10;

    const double x1 = a1 * o.cosArgPerigee + a2 * o.sinArgPerigee;
    const double x2 = a3 * o.cosArgPerigee + a4 * o.sinArgPerigee;
    const double x3 = -a1 * o.sinArgPerigee + a2 * o.cosArgPerigee;
    const double x4 = -a3 * o.sinArgPerigee + a4 * o.cosArgPerigee;
    const double x5 = a5 * o.sinArgPerigee;
    const double x6 = a6 * o.sinArgPerigee;
    const double x7 = a5 * o.cosArgPerigee;
    const double x8 = a6 * o.cosArgPerigee;

    const double e2 = o.eccentricity2;
    Coupling c;
    c.z31 = 12 * x1 * x1 - 3 * x3 * x3;
    c.z32 = 24 * x1 * x2 - 6 * x3 * x4;
    c.z33 = 12 * x2 * x2 - 3 * x4 * x4;
    c.z1 = 3 * (a1 * a1 + a2 * a2) + c.z31 * e2;
    c.z2 = 6 * (a1 * a3 + a2 * a4) + c.z32 * e2;
    c.z3 = 3 * (a3 * a3 + a4 * a4) + c.z33 * e2;
    c.z11 = -6 * a1 * a5 + e2 * (-24 * x1 * x7 - 6 * x3 * x5);
    c.z12 = -6 * (a1 * a6 + a3 * a5) + e2 * (-24 * (x2 * x7 + x1 * x8) - 6 * (x3 * x6 + x4 * x5));
    c.z13 = -6 * a3 * a6 + e2 * (-24 * x2 * x8 - 6 * x4 * x6);
    c.z21 = 6 * a2 * a5 + e2 * (24 * x1 * x5 - 6 * x3 * x7);
    c.z22 = 6 * (a4 * a5 + a2 * a6) + e2 * (24 * (x2 * x5 + x1 * x6) - 6 * (x4 * x7 + x3 * x8));
    c.z23 = 6 * a4 * a6 + e2 * (24 * x2 * x6 - 6 * x4 * x8);
    // These lines must follow the first z1–z3 assignments: doubling them and adding β²·z3x with β²
    // = 1 − e² gives z1 = 6(a1² + a2²) + (1 + e²)·z31, and likewise for z2 and z3.
    c.z1 = c.z1 + c.z1 + o.beta2 * c.z31;
    c.z2 = c.z2 + c.z2 + o.beta2 * c.z32;
    c.z3 = c.z3 + c.z3 + o.beta2 * c.z33;
    // s3 = strength / n fixes the scale, and s2 = −s3/(2β), s4 = s3·β and s1 = −15·e·s4 follow
    // from it, so s1 and both eccentricity amplitudes vanish for a circular orbit.
    c.s3 = strength * o.inverseMeanMotion;
    c.s2 = -0.5 * c.s3 / o.beta;
    c.s4 = c.s3 * o.beta;
    c.s1 = -15 * o.eccentricity * c.s4;
    c.s5 = x1 * x3 + x2 * x4;
    c.s6 = x2 * x3 + x1 * x4;
    c.s7 = x2 * x4 - x1 * x3;
    return c;
}

// Turns one body's coefficients into the amplitudes that ApplyLunisolarPeriodics multiplies by f2
// = ½·sin²f − ¼ and f3 = −½·sin f·cos f of the body's true anomaly f. The fourth mean-longitude
// and perigee terms are first order in the body's own eccentricity and multiply sin f itself.
ThirdBodyPeriodics PeriodicsOf(const Coupling& c, double satelliteEccentricity2,
                               double bodyEccentricity) {
    ThirdBodyPeriodics p;
    p.eccentricity2 = 2 * c.s1 * c.s6;
    p.eccentricity3 = 2 * c.s1 * c.s7;
    p.inclination2 = 2 * c.s2 * c.z12;
    p.inclination3 = 2 * c.s2 * (c.z13 - c.z11);
    p.meanLongitude2 = -2 * c.s3 * c.z2;
    p.meanLongitude3 = -2 * c.s3 * (c.z3 - c.z1);
    p.meanLongitude4 = -2 * c.s3 * (-21 - 9 * satelliteEccentricity2) * bodyEccentricity;
    p.longitudeOfPerigee2 = 2 * c.s4 * c.z32;
    p.longitudeOfPerigee3 = 2 * c.s4 * (c.z33 - c.z31);
    p.longitudeOfPerigee4 = -18 * c.s4 * bodyEccentricity;
    p.raan2 = -2 * c.s2 * c.z22;
    p.raan3 = -2 * c.s2 * (c.z23 - c.z21);
    return p;
}

// Adds one body's secular rates to the model.
void AddSecularRates(const Coupling& c, const SatelliteOrbit& o, double inclinationRad,
                     double bodyMeanMotionRadPerMin, DeepSpaceModel& model) {
    const double n = bodyMeanMotionRadPerMin;
    // Each call adds into the model's rates, which start at zero, so the Sun's and the Moon's
    // calls sum.
    model.eccentricityPerMin += c.s1 * n * c.s5;
    model.inclinationRadPerMin += c.s2 * n * (c.z11 + c.z13);
    model.meanAnomalyRadPerMin += -n * c.s3 * (c.z1 + c.z3 - 14 - 6 * o.eccentricity2);
    const double longitudeOfPerigeeRate = c.s4 * n * (c.z31 + c.z33 - 6);
    // The 3° test uses the epoch inclination on both sides, prograde near 0 and retrograde near π;
    // inside it the node rate is zero, which also drops the node's share of the perigee rate.
    const bool nearEquatorial = inclinationRad < kEquatorialInclinationRad ||
                                inclinationRad > std::numbers::pi - kEquatorialInclinationRad;
    const double nodeTerm = nearEquatorial ? 0.0 : -n * c.s2 * (c.z21 + c.z23);
    // Guards the division when sin i is exactly zero.
    const double raanRate = o.sinInclination != 0 ? nodeTerm / o.sinInclination : 0.0;
    model.raanRadPerMin += raanRate;
    // ω's rate is the longitude-of-perigee rate less cos i times the node rate, matching the
    // longitude ω + cos i·Ω used in the low-inclination periodics.
    model.argPerigeeRadPerMin += longitudeOfPerigeeRate - o.cosInclination * raanRate;
}

// The 12-hour resonance: the tesseral harmonics of degrees 2 to 5 commensurate with a
// half-day period, with Gooding's eccentricity functions.
void SetHalfDayResonance(const EpochElements& epoch, DeepSpaceModel& model) {
    const double e = epoch.eccentricity;
    const double e2 = e * e;
    const double e3 = e * e2;
    // The g functions are piecewise polynomial fits in e, switched at e = 0.65 for six of them and
    // at 0.7 for three, with g520's upper branch split again at 0.715; MakeDeepSpaceModel calls
    // this only for e ≥ 0.5.
    const double g201 = -0.306 - (e - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520;
    if (e <= 0.65) {
        g211 = 3.616 - 13.2470 * e + 16.2900 * e2;
        g310 = -19.302 + 117.3900 * e - 228.4190 * e2 + 156.5910 * e3;
        g322 = -18.9068 + 109.7927 * e - 214.6334 * e2 + 146.5816 * e3;
        g410 = -41.122 + 242.6940 * e - 471.0940 * e2 + 313.9530 * e3;
        g422 = -146.407 + 841.8800 * e - 1629.014 * e2 + 1083.4350 * e3;
        g520 = -532.114 + 3017.977 * e - 5740.032 * e2 + 3708.2760 * e3;
    } else {
        g211 = -72.099 + 331.819 * e - 508.738 * e2 + 266.724 * e3;
        g310 = -346.844 + 1582.851 * e - 2415.925 * e2 + 1246.113 * e3;
        g322 = -342.585 + 1554.908 * e - 2366.899 * e2 + 1215.972 * e3;
        g410 = -1052.797 + 4758.686 * e - 7193.992 * e2 + 3651.957 * e3;
        g422 = -3581.690 + 16178.110 * e - 24462.770 * e2 + 12422.520 * e3;
        g520 = e > 0.715 ? -5149.66 + 29936.92 * e - 54087.36 * e2 + 31324.56 * e3
                         : 1464.74 - 4664.75 * e + 3763.64 * e2;
    }
    double g533, g521, g532;
    if (e < 0.7) {
        g533 = -919.22770 + 4988.6100 * e - 9064.7700 * e2 + 5542.21 * e3;
        g521 = -822.71072 + 4568.6173 * e - 8491.4146 * e2 + 5337.524 * e3;
        g532 = -853.66600 + 4690.2500 * e - 8624.7700 * e2 + 5341.4 * e3;
    } else {
        g533 = -37995.780 + 161616.52 * e - 229838.20 * e2 + 109377.94 * e3;
        g521 = -51752.104 + 218913.95 * e - 309468.16 * e2 + 146349.42 * e3;
        g532 = -40023.880 + 170470.89 * e - 242699.48 * e2 + 115605.82 * e3;
    }

    // The f functions are each term's inclination function, polynomials in cos i times powers of
    // sin i.
    const double sinI = std::sin(epoch.inclinationRad);
    const double cosI = std::cos(epoch.inclinationRad);
    const double cos2 = cosI * cosI;
    const double sin2 = sinI * sinI;
    const double f220 = 0.75 * (1 + 2 * cosI + cos2);
    const double f221 = 1.5 * sin2;
    const double f321 = 1.875 * sinI * (1 - 2 * cosI - 3 * cos2);
    const double f322 = -1.875 * sinI * (1 + 2 * cosI - 3 * cos2);
    const double f441 = 35 * sin2 * f220;
    const double f442 = 39.3750 * sin2 * sin2;
    const double f522 =
        9.84375 * sinI *
        (sin2 * (1 - 2 * cosI - 5 * cos2) + 0.33333333 * (-2 + 4 * cosI + 6 * cos2));
    const double f523 = sinI * (4.92187512 * sin2 * (-2 - 4 * cosI + 10 * cos2) +
                                6.56250012 * (1 + 2 * cosI - 3 * cos2));
    const double f542 = 29.53125 * sinI * (2 - 8 * cosI + cos2 * (-12 + 8 * cosI + 10 * cos2));
    const double f543 = 29.53125 * sinI * (-2 - 8 * cosI + cos2 * (12 + 8 * cosI - 10 * cos2));

    // Normalised harmonic coefficients' roots, and the terms' phases (rad).
    constexpr double kRoot22 = 1.7891679e-6, kRoot32 = 3.7393792e-7, kRoot44 = 7.3636953e-9;
    constexpr double kRoot52 = 1.1428639e-7, kRoot54 = 2.1765803e-9;
    constexpr double kG22 = 5.7686396, kG32 = 0.95240898, kG44 = 1.8014998, kG52 = 1.0508330,
                     kG54 = 4.4108898;
    const double n = epoch.meanMotionRadPerMin;
    // (n/ke)^(2/3) is 1/a with a in Earth radii: for n = 0.00875 rad/min, n/ke ≈ 0.1177 and aOverN
    // ≈ 0.240 (a ≈ 4.16). Each higher degree takes one more factor, so scale runs 3n²/a², 3n²/a³,
    // 3n²/a⁴, 3n²/a⁵.
    const double aOverN = std::pow(n / kXke, kTwoThirds);
    double scale = 3 * n * n * aOverN * aOverN;
    const double degree2 = scale * kRoot22;
    scale *= aOverN;
    const double degree3 = scale * kRoot32;
    scale *= aOverN;
    // The order-4 terms, degree 4 and the degree-5 order-4 pair, carry an extra factor 2.
    const double degree4 = 2 * scale * kRoot44;
    scale *= aOverN;
    const double degree5 = scale * kRoot52;
    const double degree5Order4 = 2 * scale * kRoot54;
    // Each entry is {amplitude, argPerigeeFactor, longitudeFactor, phase}; the two terms of each
    // degree and order share its phase.
    model.resonanceTerms = {{
        {degree2 * f220 * g201, 2, 1, kG22},
        {degree2 * f221 * g211, 0, 1, kG22},
        {degree3 * f321 * g310, 1, 1, kG32},
        {degree3 * f322 * g322, -1, 1, kG32},
        {degree4 * f441 * g410, 2, 2, kG44},
        {degree4 * f442 * g422, 0, 2, kG44},
        {degree5 * f522 * g520, 1, 1, kG52},
        {degree5 * f523 * g532, -1, 1, kG52},
        {degree5Order4 * f542 * g521, 1, 2, kG54},
        {degree5Order4 * f543 * g533, -1, 2, kG54},
    }};
    // SetRates reads exactly this many entries.
    model.resonanceTermCount = 10;
}

// The 24-hour resonance: the geopotential's terms of order 1 to 3 commensurate with a day.
void SetOneDayResonance(const EpochElements& epoch, DeepSpaceModel& model) {
    const double e2 = epoch.eccentricity * epoch.eccentricity;
    const double sinI = std::sin(epoch.inclinationRad);
    const double cosI = std::cos(epoch.inclinationRad);
    // Here the g functions are short series in e², and the f functions are powers of (1 + cos i)
    // with sin²i in f311.
    const double g200 = 1 + e2 * (-2.5 + 0.8125 * e2);
    const double g310 = 1 + 2 * e2;
    const double g300 = 1 + e2 * (-6 + 6.60937 * e2);
    const double f220 = 0.75 * (1 + cosI) * (1 + cosI);
    const double f311 = 0.9375 * sinI * sinI * (1 + 3 * cosI) - 0.75 * (1 + cosI);
    const double f330 = 1.875 * (1 + cosI) * (1 + cosI) * (1 + cosI);
    constexpr double kQ22 = 1.7891679e-6, kQ31 = 2.1460748e-6, kQ33 = 2.2123015e-7;
    constexpr double kPhase1 = 0.13130908, kPhase2 = 2.8843198, kPhase3 = 0.37448087;
    const double n = epoch.meanMotionRadPerMin;
    const double aOverN = std::pow(n / kXke, kTwoThirds);
    const double scale = 3 * n * n * aOverN * aOverN;
    // All three terms have argPerigeeFactor 0, as the one-day longitude already contains ω; the
    // harmonic of order m takes longitudeFactor m and m times its phase. Entries 3–9 keep their
    // zero defaults and are not read with a count of 3.
    model.resonanceTerms[0] = {scale * f311 * g310 * kQ31 * aOverN, 0, 1, kPhase1};
    model.resonanceTerms[1] = {2 * scale * f220 * g200 * kQ22, 0, 2, 2 * kPhase2};
    model.resonanceTerms[2] = {3 * scale * f330 * g300 * kQ33 * aOverN, 0, 3, 3 * kPhase3};
    model.resonanceTermCount = 3;
}

// The rates of the resonant longitude and mean motion at an integrator point.
void SetRates(const DeepSpaceModel& model, ResonanceIntegrator& point) {
    // ω advances from the epoch at the J2/J4 rate only, not the lunisolar one. The mean-motion
    // rate is Σ A·sin(arg), and its derivative is taken through λ alone: Σ A·k·cos(arg) times
    // dλ/dt, with k the longitude factor. The point's longitude and mean motion must be set before
    // the call.
    const double argPerigee =
        model.argPerigeeAtEpochRad + model.argPerigeeGravityRateRadPerMin * point.minutes;
    double sinSum = 0;
    double cosSum = 0;
    for (int k = 0; k < model.resonanceTermCount; ++k) {
        const ResonanceTerm& term = model.resonanceTerms[k];
        const double argument = term.argPerigeeFactor * argPerigee +
                                term.longitudeFactor * point.longitudeRad - term.phaseRad;
        sinSum += term.amplitude * std::sin(argument);
        cosSum += term.amplitude * term.longitudeFactor * std::cos(argument);
    }
    // dλ/dt is the integrated n plus the constant offset from MakeDeepSpaceModel, which holds the
    // longitude's secular rate less the epoch n.
    point.longitudeRateRadPerMin =
        point.meanMotionRadPerMin + model.resonantLongitudeRateOffsetRadPerMin;
    point.meanMotionRateRadPerMin2 = sinSum;
    point.meanMotionAccelerationRadPerMin3 = cosSum * point.longitudeRateRadPerMin;
}

} // namespace

// Builds the Sun's and the Moon's orbits at the epoch, couples each to the satellite, stores their
// periodic amplitudes and adds their secular rates, then picks a resonance and seeds the
// integrator's epoch point; rates is the J2/J4 drift.
DeepSpaceModel MakeDeepSpaceModel(const EpochElements& epoch, const SecularRates& rates,
                                  double epochDaysSince1950, double siderealAngleAtEpochRad) {
    DeepSpaceModel model;
    SatelliteOrbit orbit;
    orbit.cosInclination = std::cos(epoch.inclinationRad);
    orbit.sinInclination = std::sin(epoch.inclinationRad);
    orbit.cosArgPerigee = std::cos(epoch.argPerigeeRad);
    orbit.sinArgPerigee = std::sin(epoch.argPerigeeRad);
    orbit.eccentricity = epoch.eccentricity;
    orbit.eccentricity2 = epoch.eccentricity * epoch.eccentricity;
    orbit.beta2 = 1 - orbit.eccentricity2;
    orbit.beta = std::sqrt(orbit.beta2);
    // n must be nonzero, since every coupling scales with its reciprocal.
    orbit.inverseMeanMotion = 1 / epoch.meanMotionRadPerMin;
    const double cosNode = std::cos(epoch.raanRad);
    const double sinNode = std::sin(epoch.raanRad);

    // The Moon's orbit at the epoch, from days since 1900 January 0.5.
    const double day = epochDaysSince1950 + 18261.5;
    // fmod keeps the sign, so the node may come out negative; only sines and cosines of it and of
    // sums with it are used, which a whole turn does not change.
    const double moonNode = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    const double sinMoonNode = std::sin(moonNode);
    const double cosMoonNode = std::cos(moonNode);
    BodyOrbit moon;
    // This cosine stays between 0.878 and 0.949, so the sine that divides the next lines is at
    // least about 0.31.
    moon.cosInclination = 0.91375164 - 0.03568096 * cosMoonNode;
    moon.sinInclination = std::sqrt(1 - moon.cosInclination * moon.cosInclination);
    const double sinMoonNodeOnEquator = 0.089683511 * sinMoonNode / moon.sinInclination;
    // The positive root keeps the Moon's equatorial node within a quarter turn either side of
    // zero.
    const double cosMoonNodeOnEquator = std::sqrt(1 - sinMoonNodeOnEquator * sinMoonNodeOnEquator);
    const double moonLongitudeOfPerigee = 5.8351514 + 0.0019443680 * day;
    const double nodeOffset = std::atan2(kSinObliquity * sinMoonNode / moon.sinInclination,
                                         cosMoonNodeOnEquator * cosMoonNode +
                                             kCosObliquity * sinMoonNodeOnEquator * sinMoonNode);
    const double moonArgPerigee = moonLongitudeOfPerigee + nodeOffset - moonNode;
    moon.cosArgPerigee = std::cos(moonArgPerigee);
    moon.sinArgPerigee = std::sin(moonArgPerigee);
    // cos and sin of Ω less the Moon's equatorial node, by the difference formulas, which refers
    // the Moon's node to the satellite's.
    moon.cosNode = cosMoonNodeOnEquator * cosNode + sinMoonNodeOnEquator * sinNode;
    moon.sinNode = sinNode * cosMoonNodeOnEquator - cosNode * sinMoonNodeOnEquator;

    BodyOrbit sun;
    // The Sun's orbit is fixed: the obliquity as its inclination, and the satellite's own Ω as its
    // node angle, without the shift the Moon's takes.
    sun.cosArgPerigee = kCosSunArgPerigee;
    sun.sinArgPerigee = kSinSunArgPerigee;
    sun.cosInclination = kCosObliquity;
    sun.sinInclination = kSinObliquity;
    sun.cosNode = cosNode;
    sun.sinNode = sinNode;

    const Coupling sunCoupling = CouplingOf(sun, orbit, kSunCoupling);
    const Coupling moonCoupling = CouplingOf(moon, orbit, kMoonCoupling);

    // bodies[0] is the Sun and bodies[1] the Moon; each body's mean anomaly at the epoch and mean
    // motion let ApplyLunisolarPeriodics advance it.
    ThirdBodyPeriodics& sunTerms = model.bodies[0];
    sunTerms = PeriodicsOf(sunCoupling, orbit.eccentricity2, kSunEccentricity);
    sunTerms.meanAnomalyAtEpochRad = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);
    sunTerms.meanMotionRadPerMin = kSunMeanMotionRadPerMin;
    sunTerms.orbitEccentricity = kSunEccentricity;
    ThirdBodyPeriodics& moonTerms = model.bodies[1];
    moonTerms = PeriodicsOf(moonCoupling, orbit.eccentricity2, kMoonEccentricity);
    // The Moon's mean anomaly is its mean longitude less its longitude of perigee, both linear in
    // day.
    moonTerms.meanAnomalyAtEpochRad =
        std::fmod(4.7199672 + 0.22997150 * day - moonLongitudeOfPerigee, kTwoPi);
    moonTerms.meanMotionRadPerMin = kMoonMeanMotionRadPerMin;
    moonTerms.orbitEccentricity = kMoonEccentricity;

    AddSecularRates(sunCoupling, orbit, epoch.inclinationRad, kSunMeanMotionRadPerMin, model);
    AddSecularRates(moonCoupling, orbit, epoch.inclinationRad, kMoonMeanMotionRadPerMin, model);

    // Resonance: a period near one day, or near half a day with a Molniya eccentricity.
    const double n = epoch.meanMotionRadPerMin;
    // n from π/900 to π/600 rad/min is a period from 1800 to 1200 minutes, and 8.26e-3 to 9.24e-3
    // is about 761 to 680 minutes. The bands do not overlap, so at most one assignment fires;
    // otherwise the resonance stays None.
    if (n < 0.0052359877 && n > 0.0034906585) model.resonance = Resonance::OneDay;
    if (n >= 8.26e-3 && n <= 9.24e-3 && epoch.eccentricity >= 0.5)
        model.resonance = Resonance::HalfDay;
    model.siderealAngleAtEpochRad = siderealAngleAtEpochRad;
    model.argPerigeeAtEpochRad = epoch.argPerigeeRad;
    model.argPerigeeGravityRateRadPerMin = rates.argPerigeeRadPerMin;
    const double theta = siderealAngleAtEpochRad;
    // The half-day longitude is M + 2Ω − 2θ and the one-day one M + Ω + ω − θ, θ the sidereal
    // angle. Each offset is that longitude's full secular rate (J2/J4 plus lunisolar, less the
    // Earth's rate times the order) minus n, so SetRates adding the integrated n back gives the
    // whole rate.
    if (model.resonance == Resonance::HalfDay) {
        SetHalfDayResonance(epoch, model);
        model.resonantLongitudeAtEpochRad =
            std::fmod(epoch.meanAnomalyRad + epoch.raanRad + epoch.raanRad - theta - theta, kTwoPi);
        model.resonantLongitudeRateOffsetRadPerMin =
            rates.meanAnomalyRadPerMin + model.meanAnomalyRadPerMin +
            2 * (rates.raanRadPerMin + model.raanRadPerMin - kEarthRotationRadPerMin) - n;
    } else if (model.resonance == Resonance::OneDay) {
        SetOneDayResonance(epoch, model);
        model.resonantLongitudeAtEpochRad =
            std::fmod(epoch.meanAnomalyRad + epoch.raanRad + epoch.argPerigeeRad - theta, kTwoPi);
        model.resonantLongitudeRateOffsetRadPerMin =
            rates.meanAnomalyRadPerMin + (rates.argPerigeeRadPerMin + rates.raanRadPerMin) -
            kEarthRotationRadPerMin + model.meanAnomalyRadPerMin + model.argPerigeeRadPerMin +
            model.raanRadPerMin - n;
    }
    // Set for every orbit; with no resonance the term count is 0, the sums are zero, and
    // ApplyDeepSpaceSecular returns before using it. Its minutes stay 0.
    model.epochPoint.longitudeRad = model.resonantLongitudeAtEpochRad;
    model.epochPoint.meanMotionRadPerMin = n;
    SetRates(model, model.epochPoint);
    return model;
}

// Adds t times each lunisolar rate to the mean elements, then, for a resonant orbit, replaces the
// mean motion and mean anomaly. The integrator is the caller's state between calls; one with
// minutes 0 is reset to the epoch point.
void ApplyDeepSpaceSecular(const DeepSpaceModel& model, ResonanceIntegrator& integrator,
                           double minutesSinceEpoch, MeanElements& mean) {
    const double t = minutesSinceEpoch;
    mean.eccentricity += model.eccentricityPerMin * t;
    mean.inclinationRad += model.inclinationRadPerMin * t;
    mean.argPerigeeRad += model.argPerigeeRadPerMin * t;
    mean.raanRad += model.raanRadPerMin * t;
    mean.meanAnomalyRad += model.meanAnomalyRadPerMin * t;
    if (model.resonance == Resonance::None) return;

    // Start again from the epoch unless the time lies further out on the same side.
    if (integrator.minutes == 0 || t * integrator.minutes <= 0 ||
        std::fabs(t) < std::fabs(integrator.minutes))
        integrator = model.epochPoint;
    // For t = 0 the step is −720, but the loop then does not run.
    const double step = t > 0 ? kResonanceStepMin : -kResonanceStepMin;
    // Runs until t is less than one step from the point; each pass is a second-order Taylor update
    // of λ and n, then fresh rates at the new point.
    while (std::fabs(t - integrator.minutes) >= kResonanceStepMin) {
        integrator.longitudeRad += integrator.longitudeRateRadPerMin * step +
                                   integrator.meanMotionRateRadPerMin2 * kHalfStepSquared;
        integrator.meanMotionRadPerMin +=
            integrator.meanMotionRateRadPerMin2 * step +
            integrator.meanMotionAccelerationRadPerMin3 * kHalfStepSquared;
        integrator.minutes += step;
        SetRates(model, integrator);
    }
    // A Taylor step from the last integrator point.
    const double dt = t - integrator.minutes;
    mean.meanMotionRadPerMin = integrator.meanMotionRadPerMin +
                               integrator.meanMotionRateRadPerMin2 * dt +
                               integrator.meanMotionAccelerationRadPerMin3 * dt * dt * 0.5;
    const double longitude = integrator.longitudeRad + integrator.longitudeRateRadPerMin * dt +
                             integrator.meanMotionRateRadPerMin2 * dt * dt * 0.5;
    // The mean anomaly is recovered by inverting the longitude's definition with the Ω and ω
    // already advanced above, which is why the lunisolar rates go in first; the secular mean
    // anomaly added at the top is overwritten.
    const double theta = WrappedAngle(model.siderealAngleAtEpochRad + t * kEarthRotationRadPerMin);
    mean.meanAnomalyRad = model.resonance == Resonance::HalfDay
                              ? longitude - 2 * mean.raanRad + 2 * theta
                              : longitude - mean.raanRad - mean.argPerigeeRad + theta;
}

// Sums both bodies' corrections, then applies them; the eccentricity and inclination changes go in
// first, so sin i, cos i and the 0.2 rad test use the perturbed inclination.
void ApplyLunisolarPeriodics(const DeepSpaceModel& model, double minutesSinceEpoch,
                             MeanElements& mean) {
    double de = 0, di = 0, dl = 0, dgh = 0, dh = 0;
    for (const ThirdBodyPeriodics& body : model.bodies) {
        const double anomaly =
            body.meanAnomalyAtEpochRad + body.meanMotionRadPerMin * minutesSinceEpoch;
        // The body's true anomaly to first order in its eccentricity.
        const SinCos meanAnomaly = SinCosOf(anomaly);
        // The step 2e·sin M is at most 0.0335 rad for the Sun and 0.1098 for the Moon, so Rotated
        // always takes its series path here.
        const SinCos trueAnomaly =
            Rotated(meanAnomaly, 2 * body.orbitEccentricity * meanAnomaly.sin);
        const double sinF = trueAnomaly.sin;
        const double f2 = 0.5 * sinF * sinF - 0.25;
        const double f3 = -0.5 * sinF * trueAnomaly.cos;
        de += body.eccentricity2 * f2 + body.eccentricity3 * f3;
        di += body.inclination2 * f2 + body.inclination3 * f3;
        dl += body.meanLongitude2 * f2 + body.meanLongitude3 * f3 + body.meanLongitude4 * sinF;
        dgh += body.longitudeOfPerigee2 * f2 + body.longitudeOfPerigee3 * f3 +
               body.longitudeOfPerigee4 * sinF;
        dh += body.raan2 * f2 + body.raan3 * f3;
    }
    mean.inclinationRad += di;
    mean.eccentricity += de;
    const double sinI = std::sin(mean.inclinationRad);
    const double cosI = std::cos(mean.inclinationRad);
    // Above 0.2 rad the node correction is dh / sin i, and ω loses cos i times it, as in
    // AddSecularRates.
    if (mean.inclinationRad >= 0.2) {
        const double dRaan = dh / sinI;
        mean.argPerigeeRad += dgh - cosI * dRaan;
        mean.raanRad += dRaan;
        mean.meanAnomalyRad += dl;
        return;
    }
    // Lyddane's form for low inclinations, which does not divide by sin i: the node from the
    // perturbed components of the pole, the mean longitude kept whole.
    const double sinRaan = std::sin(mean.raanRad);
    const double cosRaan = std::cos(mean.raanRad);
    // sin i·sin Ω and sin i·cos Ω, each with its first-order change from dh and di, so atan2 gives
    // the new node however small sin i is.
    const double poleX = sinI * sinRaan + (dh * cosRaan + di * cosI * sinRaan);
    const double poleY = sinI * cosRaan + (-dh * sinRaan + di * cosI * cosRaan);
    // M + ω + cos i·Ω is advanced by dl + dgh and by −di·sin i·Ω, the change of its cos i factor;
    // ω is then what remains after the new M and Ω.
    double longitude = mean.meanAnomalyRad + mean.argPerigeeRad + cosI * mean.raanRad;
    longitude += dl + dgh - di * mean.raanRad * sinI;
    const double previousRaan = mean.raanRad;
    mean.raanRad = std::atan2(poleX, poleY);
    // Keep the node on the same turn as before.
    if (std::fabs(previousRaan - mean.raanRad) > std::numbers::pi)
        mean.raanRad += mean.raanRad < previousRaan ? kTwoPi : -kTwoPi;
    mean.meanAnomalyRad += dl;
    mean.argPerigeeRad = longitude - mean.meanAnomalyRad - cosI * mean.raanRad;
}

} // namespace nuvek::sgp4detail
