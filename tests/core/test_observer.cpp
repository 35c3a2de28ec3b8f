#include <gtest/gtest.h>

#include <cmath>

#include "core/format.h"
#include "core/observer.h"
#include "core/orbit.h"

namespace nuvek {
namespace {

Station StationAt(float latitude, float longitudeWest, short altitudeM) {
    Station s;
    s.latitude = latitude;
    s.longitude = longitudeWest;
    s.antennaAltitude = altitudeM;
    return s;
}

// Reference figures: ERFA's eraGd2gc on WGS-84 for the same single-precision coordinates.
TEST(PrepareStation, StationLiesOnTheEllipsoidAtItsHeight) {
    struct Case {
        float latitude, longitudeWest;
        short altitudeM;
        double xKm, yKm, zKm;
    };
    const Case cases[] = {
        {48.85F, -2.35F, 35, 4201.4968, 172.4221, 4779.6246},
        {0, 0, 0, 6378.1370, 0, 0},
        {-33.9F, 18.4F, 1200, 5029.4688, -1673.0816, -3537.9148},
        {89.5F, 100, 0, -9.6976, -54.9978, 6356.5086},
    };
    for (const Case& c : cases) {
        const StationRegisters s =
            PrepareStation(StationAt(c.latitude, c.longitudeWest, c.altitudeM));
        EXPECT_NEAR(s.stationX, c.xKm, 1e-4) << c.latitude;
        EXPECT_NEAR(s.stationY, c.yKm, 1e-4) << c.latitude;
        EXPECT_NEAR(s.stationZ, c.zKm, 1e-4) << c.latitude;
    }
    // Along the geodetic direction from the centre, Paris would stand 21 km north of itself.
    const StationRegisters paris = PrepareStation(StationAt(48.85F, -2.35F, 35));
    const double radiusKm = std::hypot(std::hypot(paris.stationX, paris.stationY), paris.stationZ);
    const double alongGeodeticKm[] = {radiusKm * paris.cosStationLat * paris.cosStationLon,
                                      radiusKm * paris.cosStationLat * paris.sinStationLon,
                                      radiusKm * paris.sinStationLat};
    EXPECT_NEAR(std::hypot(std::hypot(alongGeodeticKm[0] - paris.stationX,
                                      alongGeodeticKm[1] - paris.stationY),
                           alongGeodeticKm[2] - paris.stationZ),
                21.2, 0.1);
}

TEST(PrepareStation, LongitudeIsWestPositiveInTheRecordAndEastInTheVector) {
    const StationRegisters west = PrepareStation(StationAt(0, 10, 0));
    EXPECT_DOUBLE_EQ(west.stationLonEastRad, -10 * kDegToRad);
    EXPECT_LT(west.stationY, 0);

    const StationRegisters east = PrepareStation(StationAt(45, -90, 0));
    EXPECT_NEAR(east.stationX, 0, 1e-9);
    EXPECT_GT(east.stationY, 0);
    // The coordinates come from single-precision fields and widen exactly.
    const StationRegisters paris = PrepareStation(StationAt(48.85F, -2.35F, 35));
    EXPECT_EQ(paris.stationLatRad, static_cast<double>(48.85F) * kDegToRad);
}

TEST(PathLossDb, FreeSpaceFigures) {
    struct Case {
        double frequencyMHz, rangeKm;
        const char* shown;
    };
    const Case cases[] = {
        {145.812, 2000, "141.7 db"},
        {145, 1000, "135.7 db"},
        {435, 40000, "177.3 db"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(PathLossDb(c.frequencyMHz, c.rangeKm), "####.0") + " db", c.shown);
    // Twice the range costs 6 dB.
    EXPECT_NEAR(PathLossDb(145, 2000) - PathLossDb(145, 1000), 20 * std::log10(2.0), 1e-12);
}

TEST(DopplerKHz, ShiftSignAndClamp) {
    struct Case {
        double frequencyMHz, previousKm, rangeKm, seconds;
        float shift;
    };
    const Case cases[] = {
        {145.812, 2005, 2000, 1, 2.4318821F}, // approaching: positive
        {145.812, 2000, 2005, 1, -2.4318821F},
        {145.812, 2010, 2000, 2, 2.4318821F},
        {435, 2000, 2000, 5, 0},
        // Out of the column's range: 99 with the shift's sign.
        {2400, 2000, 1981, 1, 99},
        {2400, 1981, 2000, 1, -99},
        {10450, 10000, 9990, 1, 99},
    };
    for (const Case& c : cases) {
        const std::optional<float> shift =
            DopplerKHz(c.frequencyMHz, c.previousKm, c.rangeKm, c.seconds);
        ASSERT_TRUE(shift.has_value());
        EXPECT_FLOAT_EQ(*shift, c.shift)
            << c.frequencyMHz << " " << c.previousKm << " " << c.rangeKm;
    }
    EXPECT_EQ(FormatNumber(*DopplerKHz(145.812, 2005, 2000, 1), "+#0.000;-#0.000"), "+2.432");
    // A shift of exactly 99.999 kHz is shown as it is.
    const double frequencyFor99999 = 99.999 * kSpeedOfLightKmS / 1000;
    EXPECT_NEAR(*DopplerKHz(frequencyFor99999, 1001, 1000, 1), 99.999F, 1e-4);
    // No time elapsed: nothing is computed.
    EXPECT_FALSE(DopplerKHz(145.812, 2005, 2000, 0).has_value());
    EXPECT_FALSE(DopplerKHz(145.812, 2005, 2000, -1).has_value());
}

TEST(DopplerShiftKHz, TheColumnsShiftWithoutItsLimit) {
    // Within the column's range both give the same shift.
    EXPECT_FLOAT_EQ(static_cast<float>(DopplerShiftKHz(145.812, 2005, 2000, 1)),
                    *DopplerKHz(145.812, 2005, 2000, 1));
    // The Moon approaching at 0.45 km/s on 24 GHz: 36 kHz; on 76 GHz, 114 kHz, which the
    // column would show as 99.
    EXPECT_NEAR(DopplerShiftKHz(24048, 384000.9, 384000, 2), 36.0970, 1e-4);
    EXPECT_NEAR(DopplerShiftKHz(76032, 384000, 384000.9, 2), -114.1269, 1e-4);
    EXPECT_EQ(*DopplerKHz(76032, 384000, 384000.9, 2), -99.0F);
}

TEST(IsGeostationary, BoundsAreExcluded) {
    struct Case {
        double meanMotion;
        bool geostationary;
    };
    for (const Case& c :
         {Case{1.005, false}, Case{0.995, false}, Case{1.0027, true}, Case{1.0, true},
          Case{1.00273359, true}, Case{2.0587, false}, Case{0.9951, true}}) {
        EXPECT_EQ(IsGeostationary(c.meanMotion), c.geostationary) << c.meanMotion;
    }
}

TEST(IsAccessible, ElevationAtTheMinimumIsAccessible) {
    EXPECT_TRUE(IsAccessible(5, 5));
    EXPECT_TRUE(IsAccessible(5.01, 5));
    EXPECT_FALSE(IsAccessible(4.99, 5));
    EXPECT_TRUE(IsAccessible(-3, -5));
    // The engine's elevation is single precision.
    EXPECT_TRUE(IsAccessible(static_cast<float>(0.0), 0));
}

TEST(LookAngles, BodyOnTheEquatorSeenFromTheEquator) {
    // A body at 1000 km over 0°, 0° (aligned frame: no sidereal turn, equatorial orbit).
    EngineRegisters r;
    SatelliteElements e;
    e.epochYear = 2026;
    e.meanMotion = 1;
    LoadElements(r, "Test", e);
    PrepareSatellite(r);
    r.gmstJan0 = 0;
    r.epochDayOfYear = 0;
    CountRevolutions(r);
    ComputeRates(r);
    r.semiMajorAxis = kWgs84EquatorialRadiusKm + 1000;
    struct Case {
        float stationLongitudeWest;
        double elevation, azimuth, range;
    };
    const Case cases[] = {
        {0, 90, -1, 1000},       // overhead (azimuth undefined)
        {10, 34.723, 90, -1},    // station 10° West: the body is due East
        {-10, 34.723, 270, -1},  // station 10° East: due West
        {-90, -40.842, 270, -1}, // a quarter of the way round: below the horizon
    };
    for (const Case& c : cases) {
        r.station = PrepareStation(StationAt(0, c.stationLongitudeWest, 0));
        ASSERT_TRUE(ComputePosition(r));
        EXPECT_NEAR(r.bodyElevation, c.elevation, 1e-3) << c.stationLongitudeWest;
        if (c.azimuth >= 0) {
            EXPECT_NEAR(r.bodyAzimuth, c.azimuth, 1e-3) << c.stationLongitudeWest;
        }
        if (c.range >= 0) {
            EXPECT_NEAR(r.bodyRange, c.range, 1e-6);
        }
    }
}

} // namespace
} // namespace nuvek
