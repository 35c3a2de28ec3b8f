/*
 * Unit tests for single steps of the orbit engine, each run on an EngineRegisters value that the
 * engine's calls fill in place. Most position tests build that value with AlignedEngine. It loads
 * elements, prepares the satellite at its epoch, zeroes the sidereal offsets, then counts
 * revolutions and computes rates, so ComputePosition works in a frame where mean anomaly reads as
 * East longitude. Other tests drive ComputeRates, CountRevolutions or PrepareSatellite on their
 * own, setting the date registers by hand, to check drift, decay, orbit numbering, the Sun and
 * Moon cases, the decay threshold and Kepler convergence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/orbit.h"
#include "core/sunmoon.h"

namespace nuvek {
namespace {

// A literal kept apart from the library's kPi, so the upper bound in the FullAngle test does not
// rest on the constant being tested.
constexpr double kPiExact = 3.14159265358979323846;

// An engine whose frame is lined up with the Earth at the step: no sidereal turn, the
// orbit plane on the equator (i = 0, node 0, perigee 0), so that the body's mean anomaly is
// its East longitude.
EngineRegisters AlignedEngine(double inclinationDeg, double meanAnomalyDeg, double eccentricity) {
    EngineRegisters r;
    SatelliteElements e;
    e.epochYear = 2026;
    e.inclination = inclinationDeg;
    e.eccentricity = eccentricity;
    e.meanAnomaly = meanAnomalyDeg;
    e.meanMotion = 1;
    LoadElements(r, "Test", e);
    // The step sits at the epoch, so no time has passed and the mean anomaly at the step is the
    // loaded one; 90° then gives 90° East in the tests below.
    r.date.daysSinceEpoch = 0;
    PrepareSatellite(r);
    // Zeroed after PrepareSatellite: with no epoch day and no Jan-0 angle, the sidereal angle at
    // day 0 is 0, so the Earth-fixed frame coincides with the inertial one.
    r.gmstJan0 = 0;
    r.epochDayOfYear = 0;
    // CountRevolutions turns the revolutions at the step into meanAnomalyRad, which
    // ComputePosition reads.
    CountRevolutions(r);
    ComputeRates(r);
    return r;
}

TEST(FullAngle, CoversEveryQuadrantInZeroToTwoPi) {
    struct Case {
        double x, y, angle;
    };
    // Each expected angle is atan(y/x) moved into its quadrant and then into [0, 2π); the origin
    // is pinned to 0.
    const Case cases[] = {
        {1, 0, 0},
        {-1, 0, kPi},
        {0, 1, kPi / 2},
        {0, -1, kTwoPi - kPi / 2},
        {0, 0, 0},
        {1, 1, std::atan(1.0)},
        {-1, 1, std::atan(-1.0) + kPi},
        {-1, -1, std::atan(1.0) - kPi + kTwoPi},
        {1, -1, std::atan(-1.0) + kTwoPi},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(FullAngle(c.x, c.y), c.angle) << c.x << "," << c.y;
        EXPECT_GE(FullAngle(c.x, c.y), 0);
        EXPECT_LT(FullAngle(c.x, c.y), 2 * kPiExact);
    }
}

TEST(ComputePosition, SubLongitudeIsWestPositiveAndNeverZero) {
    // Sub-longitude counts West over (0, 360]: a body over Greenwich reads 360, not 0, and 90°
    // East reads 360 − 90 = 270.
    EngineRegisters overGreenwich = AlignedEngine(0, 0, 0);
    ASSERT_TRUE(ComputePosition(overGreenwich));
    EXPECT_EQ(overGreenwich.subLongitude, 360);
    EXPECT_EQ(overGreenwich.subLatitude, 0);

    EngineRegisters ninetyEast = AlignedEngine(0, 90, 0);
    ASSERT_TRUE(ComputePosition(ninetyEast));
    EXPECT_NEAR(ninetyEast.subLongitude, 270, 1e-9);

    EngineRegisters ninetyWest = AlignedEngine(0, 270, 0);
    ASSERT_TRUE(ComputePosition(ninetyWest));
    EXPECT_NEAR(ninetyWest.subLongitude, 90, 1e-9);
}

TEST(ComputePosition, CircularOrbitHasEccentricAnomalyEqualToMeanAnomaly) {
    for (double m : {0.0, 33.0, 147.5, 210.0, 359.0}) {
        // With e = 0, Kepler's equation E − e sin E = M gives E = M directly, the in-plane x is a
        // cos M, and the radius a(1 − e cos E) is exactly a.
        EngineRegisters r = AlignedEngine(51.6, m, 0);
        ASSERT_TRUE(ComputePosition(r));
        EXPECT_NEAR(r.eccentricAnomaly, r.meanAnomalyRad, 1e-15) << m;
        EXPECT_NEAR(r.orbitPlaneX, r.semiMajorAxis * std::cos(r.meanAnomalyRad), 1e-9);
        EXPECT_EQ(r.bodyRadius, r.semiMajorAxis);
    }
}

TEST(ComputePosition, PolarOrbitAboveTheStationIsAtTheZenith) {
    // i = 90°: the orbit plane holds the Greenwich meridian; at 30° of mean anomaly the
    // body is above 30° North (geocentric), where the normal of the ellipsoid under a station
    // at 30° (geodetic) misses it by 0.03°.
    EngineRegisters r = AlignedEngine(90, 30, 0);
    Station station;
    station.latitude = 30;
    r.station = PrepareStation(station);
    ASSERT_TRUE(ComputePosition(r));
    EXPECT_NEAR(r.subLatitude, 30, 1e-9);
    // The 0.04° bound covers the 0.03° between the geodetic normal and the geocentric direction.
    EXPECT_NEAR(r.bodyElevation, 90, 0.04);
    // Seen from the equator the same body is due North.
    station.latitude = 0;
    r.station = PrepareStation(station);
    ASSERT_TRUE(ComputePosition(r));
    const double azimuth = r.bodyAzimuth;
    // North can come out just above 0° or just below 360°; the smaller of azimuth and 360 −
    // azimuth measures the distance from North either way.
    EXPECT_LT(std::min(azimuth, 360 - azimuth), 1e-4);
}

TEST(ComputeRates, DriftOfNodeAndPerigee) {
    struct Case {
        double inclination;
        bool nodeFixed, perigeeFixed;
    };
    // Node drift follows cos i and perigee drift follows 5 cos² i − 1. At 63.43° and its mirror
    // 116.57°, cos² i = 0.2 and the perigee stands still. At 90°, cos i = 0, so the node stands
    // still while the perigee moves with factor −1. At 51.6° both move.
    const Case cases[] = {
        {63.4349488, false, true}, // 5 cos² i = 1
        {116.5650512, false, true},
        {90, true, false},
        {51.6, false, false},
    };
    for (const auto& c : cases) {
        EngineRegisters r;
        SatelliteElements e;
        e.epochYear = 2026;
        e.inclination = c.inclination;
        e.raan = 100;
        e.argPerigee = 200;
        e.eccentricity = 0.01;
        e.meanMotion = 14;
        LoadElements(r, "Test", e);
        r.date.daysSinceEpoch = 0;
        PrepareSatellite(r);
        // PrepareSatellite takes the epoch values at day 0; ComputeRates then applies 100 days of
        // drift.
        r.date.daysSinceEpoch = 100;
        ComputeRates(r);
        const double nodeShift = std::fabs(r.raanNow - 100);
        const double perigeeShift = std::fabs(r.argPerigeeNow - 200);
        EXPECT_EQ(nodeShift < 1e-9, c.nodeFixed) << c.inclination << ": " << nodeShift;
        // The perigee bound is looser because the inclination is rounded to seven decimals, which
        // leaves 5 cos² i − 1 slightly off zero.
        EXPECT_EQ(perigeeShift < 1e-5, c.perigeeFixed) << c.inclination << ": " << perigeeShift;
    }
}

TEST(ComputeRates, DecayChangesMeanMotionLinearlyAndRevolutionsQuadratically) {
    EngineRegisters r;
    SatelliteElements e;
    e.epochYear = 2026;
    e.inclination = 51.6;
    e.meanMotion = 15.5;
    e.orbitNumber = 1000;
    LoadElements(r, "Test", e);
    r.date.daysSinceEpoch = 0;
    PrepareSatellite(r);
    const double axisAtEpoch = r.semiMajorAxis;
    r.date.daysSinceEpoch = 50;
    ComputeRates(r);
    // Without a decay term the mean motion, and so the axis, stay the same after 50 days.
    EXPECT_EQ(r.semiMajorAxis, axisAtEpoch); // no decay term

    r.elements.decay = 0.001;
    r.date.daysSinceEpoch = 0;
    // PrepareSatellite runs again at day 0 once the decay is set, before rates are taken at later
    // days.
    PrepareSatellite(r);
    for (double t : {10.0, 20.0, 40.0}) {
        r.date.daysSinceEpoch = t;
        ComputeRates(r);
        CountRevolutions(r);
        // Mean motion grows by decay × t and revolutions by 15.5 t + decay × t²: at t = 10 that is
        // 15.51 rev/day and 1000 + 155 + 0.1 = 1155.1 revolutions.
        EXPECT_DOUBLE_EQ(r.meanMotionNow, 15.5 + 0.001 * t);
        EXPECT_NEAR(r.revolutions, 1000 + 15.5 * t + 0.001 * t * t, 1e-9);
        // A higher mean motion gives a shorter axis.
        EXPECT_LT(r.semiMajorAxis, axisAtEpoch);
    }
}

TEST(CountRevolutions, OrbitNumberPhaseAndMeanAnomaly) {
    EngineRegisters r;
    r.revsAtEpoch = 100.25;
    r.meanMotionNow = 2;
    r.date.daysSinceEpoch = 1.5;
    // 100.25 + 2 × 1.5 = 103.25: orbit 103 plus a quarter turn, so phase 256/4 = 64 and mean
    // anomaly π/2.
    CountRevolutions(r);
    EXPECT_EQ(r.currentOrbitNumber, 103);
    EXPECT_EQ(r.phase256, 64);
    EXPECT_DOUBLE_EQ(r.meanAnomalyRad, kTwoPi / 4);
    r.date.daysSinceEpoch = -0.25; // before the epoch
    // 100.25 − 2 × 0.25 = 99.75: the orbit number floors to 99 and the phase is 0.75 × 256 = 192.
    CountRevolutions(r);
    EXPECT_EQ(r.currentOrbitNumber, 99);
    EXPECT_EQ(r.phase256, 192);
}

TEST(PrepareSatellite, SunUsesTheSunFactorAndTheMoonItsVaryingTilt) {
    EngineRegisters sun;
    LoadElements(sun, kSunName, DefaultSunElements());
    PrepareSatellite(sun);
    // For kSunName the axis at the epoch is the astronomical unit, and the axis at the step lands
    // near 149.6e6 km.
    EXPECT_EQ(sun.semiMajorAxisAtEpoch, kAstronomicalUnitKm);
    EXPECT_NEAR(sun.semiMajorAxis, 149.6e6, 0.1e6);

    // The name test is exact: "SOLEIL" is an ordinary body.
    EngineRegisters notSun;
    LoadElements(notSun, "SOLEIL", DefaultSunElements());
    PrepareSatellite(notSun);
    EXPECT_NEAR(notSun.semiMajorAxis, 149.6e6 / kSunFactor, 0.01e6);

    for (int year : {1988, 1993, 1997, 2006, 2026}) {
        EngineRegisters moon;
        LoadElements(moon, kMoonName, DefaultMoonElements(MoonSetUse::PhaseMode, 365.2422));
        ConvertStartInstant(moon, {year, 6, 1, 0, 0, 0});
        PrepareSatellite(moon);
        // Preparation replaces the Moon's inclination with MoonInclinationDeg for the start's year
        // and approximate day.
        EXPECT_EQ(moon.elements.inclination, MoonInclinationDeg(year, moon.date.approxDayOfYear));
        EXPECT_GE(moon.elements.inclination, 18.29);
        EXPECT_LE(moon.elements.inclination, 28.59);
    }

    // While the median line is traced the pseudo-orbit keeps its own elements.
    EngineRegisters traced;
    // Set before loading, so that PrepareSatellite sees it and keeps the loaded inclination.
    traced.medianLineTraced = true;
    SatelliteElements line = DefaultMoonElements(MoonSetUse::MedianLine, 365.2422);
    line.inclination = 70;
    LoadElements(traced, kMoonName, line);
    PrepareSatellite(traced);
    EXPECT_EQ(traced.elements.inclination, 70);
}

TEST(PrepareSatellite, ZeroMeanMotionComesFromTheLastSemiMajorAxis) {
    EngineRegisters r;
    SatelliteElements e;
    e.epochYear = 2026;
    e.meanMotion = 2.05869892;
    LoadElements(r, "First", e);
    PrepareSatellite(r);
    e.meanMotion = 0;
    LoadElements(r, "Second", e);
    PrepareSatellite(r);
    // A zero mean motion is rebuilt from the semi-major axis the registers still hold from the
    // previous set, so reloading with 0 gives back 2.05869892 rev/day.
    EXPECT_NEAR(r.elements.meanMotion, 2.05869892, 1e-9);

    // With no semi-major axis held yet, the step is reported invalid, not computed.
    EngineRegisters fresh;
    LoadElements(fresh, "Second", e);
    PrepareSatellite(fresh);
    EXPECT_FALSE(ComputeStep(fresh, 0));
    EXPECT_TRUE(IsDecayed(fresh));
}

TEST(SiderealAngleAtJan0, MatchesGreenwichSiderealTime) {
    // GMST at 0 h UT on 0 January 2000 (31 December 1999) is 6.5988 h.
    const double revolutions = SiderealAngleAtJan0(2000);
    // Only the fractional part of the revolutions is an angle; multiplying by 24 turns it into
    // hours.
    const double hours = 24 * (revolutions - std::floor(revolutions));
    EXPECT_NEAR(hours, 6.5988, 0.001);
    const double in2026 = SiderealAngleAtJan0(2026);
    EXPECT_NEAR(24 * (in2026 - std::floor(in2026)), 6.6450, 0.002);
}

TEST(Decay, TenKilometreThreshold) {
    struct Case {
        double radiusKm;
        bool decayed;
    };
    for (const Case& c :
         {Case{6387, true}, Case{6389, false}, Case{6378.16 + 10, false}, Case{0, true}}) {
        EngineRegisters r;
        r.bodyRadius = c.radiusKm;
        EXPECT_EQ(IsDecayed(r), c.decayed) << c.radiusKm;
    }
    EngineRegisters r;
    r.bodyRadius = 6387;
    // AltitudeKm subtracts 6378.16: 6387 − 6378.16 = 8.84.
    EXPECT_NEAR(AltitudeKm(r), 8.84, 1e-9);
}

TEST(ComputePosition, SetsThatCannotBePlacedGiveAnInvalidStep) {
    // Eccentricities of 1 or more, negative values and NaN cannot be placed; the failed step
    // reports elevation −90 and range 0.
    for (double e : {1.0, 1.5, -0.1, std::nan("")}) {
        EngineRegisters r = AlignedEngine(30, 10, 0);
        r.elements.eccentricity = e;
        EXPECT_FALSE(ComputePosition(r)) << e;
        EXPECT_FALSE(r.positionValid);
        EXPECT_TRUE(IsDecayed(r));
        EXPECT_EQ(r.bodyElevation, -90);
        EXPECT_EQ(r.bodyRange, 0);
        // A good set afterwards is placed again.
        r.elements.eccentricity = 0.1;
        EXPECT_TRUE(ComputePosition(r));
        EXPECT_TRUE(r.positionValid);
    }
}

TEST(ComputePosition, KeplerConvergesWithinTheBoundBelowEccentricityOne) {
    for (double e : {0.0, 0.001, 0.1, 0.3, 0.6, 0.9, 0.97, 0.99, 0.995}) {
        // Each of the nine eccentricities, up to 0.995, is tried against 3600 mean anomalies 0.1°
        // apart.
        for (int k = 0; k < 3600; ++k) {
            EngineRegisters r = AlignedEngine(0, 0, e);
            // Set after AlignedEngine, so ComputePosition solves for this mean anomaly instead of
            // the counted one.
            r.meanAnomalyRad = kTwoPi * k / 3600;
            ASSERT_TRUE(ComputePosition(r)) << "e " << e << " M " << k / 10.0;
            const double residual =
                r.eccentricAnomaly - e * std::sin(r.eccentricAnomaly) - r.meanAnomalyRad;
            // The residual of Kepler's equation E − e sin E − M.
            ASSERT_LT(std::fabs(residual), 1e-5) << "e " << e << " M " << k / 10.0;
        }
    }
}

} // namespace
} // namespace nuvek
