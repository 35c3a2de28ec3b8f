// Doubles from damaged files and arguments never reach an integer conversion out of range.
#include "core/checked_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/format.h"
#include "core/orbit.h"
#include "core/records.h"

namespace nuvek {
namespace {

// Not-a-number and infinity stand for the damaged inputs. Each checked conversion refuses them.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// CheckedInteger truncates towards zero and returns nullopt when the truncated value falls outside
// the target type, which is also the case for NaN and ±inf.
TEST(CheckedInteger, RefusesWhatTheTargetCannotHold) {
    struct Case {
        double value;
        std::optional<short> asShort;
        std::optional<std::int32_t> asLong;
    };
    const Case cases[] = {
        {0, 0, 0},
        {-2.9, -2, -2}, // truncated towards zero, as static_cast does
        {32767.9, 32767, 32767},
        {32768, std::nullopt, 32768},
        {-32768, -32768, -32768},
        {-32769, std::nullopt, -32769},
        {1e9, std::nullopt, 1'000'000'000},
        {2147483647.5, std::nullopt, 2147483647},
        {2147483648.0, std::nullopt, std::nullopt},
        {-2147483648.0, std::nullopt, std::numeric_limits<std::int32_t>::min()},
        {-2147483649.0, std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt},
        {nan, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckedInteger<short>(c.value), c.asShort) << c.value;
        EXPECT_EQ(CheckedInteger<std::int32_t>(c.value), c.asLong) << c.value;
    }
    // 2^63 is one past the int64 maximum. 9223372036854774784 is the largest double below it, and
    // −2^63 is exactly the minimum.
    EXPECT_EQ(CheckedInteger<std::int64_t>(std::ldexp(1.0, 63)), std::nullopt);
    EXPECT_EQ(CheckedInteger<std::int64_t>(9.2233720368547748e18), 9223372036854774784);
    EXPECT_EQ(CheckedInteger<std::int64_t>(-9.2233720368547758e18),
              std::numeric_limits<std::int64_t>::min());
    // For an unsigned target any negative value is out of range.
    EXPECT_EQ(CheckedInteger<unsigned>(-1.0), std::nullopt);
}

// ClampedInteger gives the nearest end of the type for values out of range and 0 for NaN, and
// truncates the rest.
TEST(CheckedInteger, ClampedStaysAtTheEnds) {
    EXPECT_EQ(ClampedInteger<short>(1e9), 32767);
    EXPECT_EQ(ClampedInteger<short>(-inf), -32768);
    EXPECT_EQ(ClampedInteger<short>(nan), 0);
    EXPECT_EQ(ClampedInteger<short>(-12.7), -12);
}

// Quotients and remainders too large for int64 saturate at its ends, NaN gives 0, and a huge
// remainder gives 0.
TEST(CheckedInteger, IntDivAndIntModOfHugeOperandsStayDefined) {
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    constexpr auto bottom = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(IntDiv(1e300, 1), top);
    EXPECT_EQ(IntDiv(-inf, 1), bottom);
    EXPECT_EQ(IntDiv(nan, 7), 0);
    EXPECT_EQ(IntDiv(-1e300, -1), top);
    EXPECT_EQ(IntMod(-1e300, -1), 0);
    EXPECT_EQ(IntMod(1e300, 1e300), 0);
    EXPECT_EQ(IntDiv(7.4, 2), 3); // ordinary operands: as before
    // The remainder takes the sign of the dividend, as C++ % does.
    EXPECT_EQ(IntMod(-7, 2), -1);
}

// A revolution count of 1e12 is clamped to the int32 maximum orbit number rather than converted
// out of range. A NaN count leaves the phase at 0.
TEST(CheckedInteger, OrbitNumberOfARunawayCountStaysAtTheEnd) {
    EngineRegisters r;
    r.revsAtEpoch = 1e12;
    r.meanMotionNow = 0;
    CountRevolutions(r);
    EXPECT_EQ(r.currentOrbitNumber, std::numeric_limits<std::int32_t>::max());
    r.revsAtEpoch = nan;
    CountRevolutions(r);
    EXPECT_EQ(r.phase256, 0);
}

TEST(IsNumberText, TellsNumberItemsFromDamagedOnes) {
    // Accepted: blanks alone, surrounding spaces, a sign, a point at either end, an E or D
    // exponent, an exponent too large for a double, and a dangling "e".
    for (const char* number :
         {"", "  ", "0", "-2.35", " 48.85 ", "+.5", "5.", "1.2E-04", "1D2", "1e999", "7e"})
        EXPECT_TRUE(IsNumberText(number)) << number;
    // Refused: a lone point or sign, letters, a second point, a stray byte before a digit, the
    // words nan and inf, a second exponent, a doubled sign or a trailing one.
    for (const char* damaged : {".", "-", "x", "1x", "1.2.3",
                                "\xA1"
                                "8",
                                "nan", "inf", "1e5e", "--1", "1-"})
        EXPECT_FALSE(IsNumberText(damaged)) << damaged;
}

// A set of elements that passes ElementsInRange. Each refused case below changes one field of it.
SatelliteElements iss() {
    SatelliteElements e;
    e.name = "Iss";
    e.epochYear = 2026;
    e.epochDay = 230.5;
    e.inclination = 51.64;
    e.raan = 120;
    e.eccentricity = 0.0004;
    e.argPerigee = 80;
    e.meanAnomaly = 280;
    e.meanMotion = 15.5;
    e.decay = 0.0001;
    e.orbitNumber = 50000;
    e.beaconFrequency = 145.8;
    e.sizeFactor = 1;
    return e;
}

TEST(ElementsInRange, RefusesSetsThatCannotDescribeAnOrbit) {
    EXPECT_TRUE(ElementsInRange(iss()));
    // A mean motion of about one revolution a year, with a 1995 epoch, is still in range.
    SatelliteElements sun = iss();
    sun.meanMotion = 0.00273790925;
    sun.eccentricity = 0.01672;
    sun.epochYear = 1995;
    EXPECT_TRUE(ElementsInRange(sun));
    SatelliteElements backwards = iss();
    backwards.meanAnomaly = -0.5; // an angle given the other way round
    EXPECT_TRUE(ElementsInRange(backwards));

    struct Case {
        const char* what;
        // A pointer to a member, so each case can damage the one field it names.
        double SatelliteElements::*field;
        double value;
    };
    const Case cases[] = {
        {"mean motion 0", &SatelliteElements::meanMotion, 0},
        {"mean motion 1e9", &SatelliteElements::meanMotion, 1e9},
        {"negative mean motion", &SatelliteElements::meanMotion, -15},
        {"eccentricity 1", &SatelliteElements::eccentricity, 1},
        {"eccentricity 3", &SatelliteElements::eccentricity, 3},
        {"negative eccentricity", &SatelliteElements::eccentricity, -0.1},
        {"inclination 500", &SatelliteElements::inclination, 500},
        {"negative inclination", &SatelliteElements::inclination, -1},
        {"node 1e6", &SatelliteElements::raan, 1e6},
        {"infinite perigee", &SatelliteElements::argPerigee, inf},
        {"NaN anomaly", &SatelliteElements::meanAnomaly, nan},
        {"year 1e300", &SatelliteElements::epochYear, 1e300},
        {"day 400", &SatelliteElements::epochDay, 400},
        {"decay 50", &SatelliteElements::decay, 50},
        {"orbit number 1e300", &SatelliteElements::orbitNumber, 1e300},
        {"negative frequency", &SatelliteElements::beaconFrequency, -145},
        {"infinite reserved", &SatelliteElements::reserved13, inf},
        {"size 1e9", &SatelliteElements::sizeFactor, 1e9},
    };
    for (const Case& c : cases) {
        SatelliteElements e = iss();
        e.*c.field = c.value;
        EXPECT_FALSE(ElementsInRange(e)) << c.what;
    }
}

} // namespace
} // namespace nuvek
