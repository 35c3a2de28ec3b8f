#include <gtest/gtest.h>

#include <cmath>

#include "core/format.h"
#include "core/locator_math.h"

namespace nuvek {
namespace {

struct LocatorCase {
    std::string locator;
    double longitudeEast, latitude;
};

TEST(LocatorToCoordinates, CentreOfTheSmallSquare) {
    const LocatorCase cases[] = {
        {"JN18DU", 2.291667, 48.854167},   {"AA00AA", -179.958333, -89.979167},
        {"RR99XX", 179.958333, 89.979167}, {"jn18du", 2.291667, 48.854167}, // taken in upper case
        {"JN18DU7", 2.291667, 48.854167}, // only six characters count
        {"IO91WM", -0.125, 51.520833},
    };
    for (const LocatorCase& c : cases) {
        const std::optional<GeoPoint> p = LocatorToCoordinates(c.locator);
        ASSERT_TRUE(p.has_value()) << c.locator;
        EXPECT_NEAR(p->longitudeEastDeg, c.longitudeEast, 1e-6) << c.locator;
        EXPECT_NEAR(p->latitudeDeg, c.latitude, 1e-6) << c.locator;
    }
    // As the tool shows them: minus the East longitude (the program's West-positive value).
    const GeoPoint jn18du = *LocatorToCoordinates("JN18DU");
    EXPECT_EQ(FormatNumber(-jn18du.longitudeEastDeg, "###0.000"), "-2.292");
    EXPECT_EQ(FormatNumber(jn18du.latitudeDeg, "##0.000"), "48.854");
}

TEST(LocatorToCoordinates, RefusesCharactersOutOfTheirRanges) {
    for (const char* bad :
         {"JS18DU", "SN18DU", "JNA8DU", "JN1XDU", "JN18YU", "JN18DZ", "JN18D", "", "JN-18-DU"}) {
        EXPECT_FALSE(LocatorToCoordinates(bad).has_value()) << bad;
    }
}

struct TypedPairCase {
    double lo, la, unitFactor;
    std::optional<std::string> locator;
};

TEST(CoordinatesToLocator, FromATypedPair) {
    const TypedPairCase cases[] = {
        {-2.292, 48.854, 1, "JN-18-DU"}, {-2.35, 48.85, 1, "JN-18-EU"},
        {180, 0, 1, "AJ-00-AA"},  // 180 becomes 179.999: still field A
        {-180, 0, 1, "RJ-90-XA"}, // and field R on the other side
        {0, 90, 1, "JR-09-AX"},          {0, -90, 1, "JA-00-AA"},
        {100, 0, 0.9, "EJ-50-AA"}, // 100 grades West is 90° West
        {181, 0, 1, std::nullopt},       {0, 90.5, 1, std::nullopt},
        {201, 0, 0.9, std::nullopt}, // beyond 200 grades
        {0, 101, 0.9, std::nullopt},
    };
    for (const TypedPairCase& c : cases)
        EXPECT_EQ(CoordinatesToLocator(c.lo, c.la, c.unitFactor), c.locator) << c.lo << "," << c.la;
}

TEST(CoordinatesToLocator, RoundTripsThroughEverySquareCentre) {
    for (char f1 = 'A'; f1 <= 'R'; f1 += 3)
        for (char f2 = 'A'; f2 <= 'R'; f2 += 2)
            for (char d = '0'; d <= '9'; d += 3)
                for (char s1 = 'A'; s1 <= 'X'; s1 += 5) {
                    const std::string locator{f1, f2, d,
                                              d,  s1, static_cast<char>('X' - (s1 - 'A'))};
                    const GeoPoint p = *LocatorToCoordinates(locator);
                    const std::string back =
                        *CoordinatesToLocator(-p.longitudeEastDeg, p.latitudeDeg);
                    ASSERT_EQ(back, locator.substr(0, 2) + "-" + locator.substr(2, 2) + "-" +
                                        locator.substr(4, 2));
                }
}

TEST(StationLocator, FromTheStationRecordsCoordinates) {
    EXPECT_EQ(StationLocator(-2.35, 48.85), "JN-18-EU");
    // The record holds single precision.
    EXPECT_EQ(StationLocator(static_cast<float>(-2.35), static_cast<float>(48.85)), "JN-18-EU");
    EXPECT_EQ(StationLocator(-2.291667, 48.854167), "JN-18-DU");
    EXPECT_EQ(StationLocator(-180, 90), "RR-99-XX"); // the edges stay within the field
    EXPECT_FALSE(StationLocator(180.5, 0).has_value());
    EXPECT_FALSE(StationLocator(0, -91).has_value());
}

struct DistanceCase {
    GeoPoint base, point;
    double distanceKm, azimuthDeg, tolerance;
};

TEST(DistanceAzimuth, GreatCircleFromTheBase) {
    const double halfTurnKm = 6378.388 * 3.14159265358979;
    const DistanceCase cases[] = {
        {{2.29, 48.85}, {2.29, 48.85}, 0, 0, 1e-9}, // identical points
        {{0, 0}, {180, 0}, halfTurnKm, 0, 1e-6},    // antipodal: d = π
        {{10, 40}, {10, 30}, -1, 180, 1e-9},        // due south
        {{10, 30}, {10, 40}, -1, 0, 1e-9},          // due north
        {{0, 0}, {10, 0}, 6378.388 * 10 / 57.2957795130824, 90, 1e-6},
        {{0, 0}, {-10, 0}, -1, 270, 1e-6},
        {{2.291667, 48.854167}, {-0.125, 51.520833}, 341, 329.5, 2}, // Paris to London
    };
    for (const DistanceCase& c : cases) {
        const DistanceBearing db = DistanceAzimuth(c.base, c.point);
        if (c.distanceKm >= 0) {
            EXPECT_NEAR(db.distanceKm, c.distanceKm, c.tolerance);
        }
        EXPECT_NEAR(db.azimuthDeg, c.azimuthDeg, c.tolerance);
    }
    EXPECT_NEAR(DistanceAzimuth({0, 0}, {180, 0}).distanceKm, 20038.3, 0.1);
}

// Pairs on both sides of the 180° meridian and of Greenwich, each way. The figures come from
// the haversine distance (on the same latitude-dependent radius) and the atan2 bearing.
TEST(DistanceAzimuth, EitherSideOfTheDateLineAndOfGreenwich) {
    const DistanceCase cases[] = {
        {{174.8, -41.3}, {-176.5, -43.95}, 769.53, 115.40, 0.01}, // Wellington to the Chathams
        {{-176.5, -43.95}, {174.8, -41.3}, 769.53, 289.50, 0.01},
        {{177.5, 64.73}, {-165.4, 64.5}, 811.65, 84.05, 0.01}, // Anadyr to Nome
        {{-165.4, 64.5}, {177.5, 64.73}, 811.65, 279.52, 0.01},
        {{178.4, -18.1}, {-171.8, -13.8}, 1152.36, 66.88, 0.01}, // Fiji to Samoa
        {{-171.8, -13.8}, {178.4, -18.1}, 1152.36, 244.18, 0.01},
        {{-0.125, 51.52}, {2.29, 48.85}, 342.72, 148.99, 0.01}, // London to Paris
        {{2.29, 48.85}, {-0.125, 51.52}, 342.72, 330.84, 0.01},
        {{-0.19, 5.6}, {1.22, 6.13}, 166.91, 69.23, 0.01}, // Accra to Lomé
        {{1.22, 6.13}, {-0.19, 5.6}, 166.91, 249.37, 0.01},
    };
    for (const DistanceCase& c : cases) {
        const DistanceBearing db = DistanceAzimuth(c.base, c.point);
        EXPECT_NEAR(db.distanceKm, c.distanceKm, c.tolerance) << c.base.longitudeEastDeg;
        EXPECT_NEAR(db.azimuthDeg, c.azimuthDeg, c.tolerance) << c.base.longitudeEastDeg;
    }
}

} // namespace
} // namespace nuvek
