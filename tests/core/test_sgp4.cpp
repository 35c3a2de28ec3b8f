/*
 * Checks the SGP4 propagator against the verification cases and expected output shipped by
 * python3-sgp4, then against edge inputs. The main test parses each two-line case, with its start,
 * stop and step minutes, and the reference output into blocks, then pairs them by order and
 * catalogue number. It steps a Sgp4Propagator through the reference's own times and compares
 * position and velocity; cases listed in kExpectedFailures must stop with their stated error.
 * Further tests cover refusal of unusable elements, non-finite times, decay, finiteness,
 * independence from request order, the gravity constant, the small-angle rotation helper and the
 * sidereal angle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/sgp4.h"

namespace nuvek {
namespace {

// The verification set of the 2006 revision and its expected output, as Debian's python3-sgp4
// ships them.
std::filesystem::path VerificationFolder() {
    std::string folder;
    // Asks python3 where the sgp4 package lives; if python fails or prints nothing, the folder
    // stays empty and the fallback path is used.
    if (FILE* python =
            popen("/usr/bin/python3 -c 'import sgp4,os;print(os.path.dirname(sgp4.__file__))' "
                  "2>/dev/null",
                  "r")) {
        char line[512];
        // fgets keeps the newline, which is stripped below before the string becomes a path.
        if (fgets(line, sizeof line, python)) folder = line;
        pclose(python);
    }
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r'))
        folder.pop_back();
    if (folder.empty()) folder = "/usr/lib/python3/dist-packages/sgp4";
    return folder;
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Stripping a trailing carriage return keeps the fixed columns aligned on CRLF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

double Field(const std::string& line, std::size_t column, std::size_t width) {
    return std::stod(line.substr(column, width));
}

double DaysSince1950(int year, double dayOfYear) {
    double days = dayOfYear;
    // Adds whole years from 1950 to the day-of-year as written, using the Gregorian leap rule:
    // year 1952, day 1.5 gives 365 + 365 + 1.5 = 731.5.
    for (int y = 1950; y < year; ++y)
        days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    return days;
}

struct VerificationCase {
    std::string catalogueNumber;
    Sgp4Elements elements;
    double startMinutes = 0, stopMinutes = 0, stepMinutes = 0;
};

// The two lines in their fixed columns; line 2 of the verification file carries the start, stop
// and step minutes after column 69.
VerificationCase ParseCase(const std::string& line1, const std::string& line2) {
    VerificationCase c;
    // The round trip through stoi drops leading spaces and zeros, so "00005" becomes "5", as in
    // the output file's header.
    c.catalogueNumber = std::to_string(std::stoi(line1.substr(2, 5)));
    const int twoDigitYear = std::stoi(line1.substr(18, 2));
    const int year = twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
    Sgp4Elements& e = c.elements;
    e.epochDaysSince1950 = DaysSince1950(year, Field(line1, 20, 12));
    // B*: a signed five-digit mantissa after an implied point, then a signed exponent.
    const double mantissa = std::stod("0." + line1.substr(54, 5));
    e.bstarPerEarthRadius =
        (line1[53] == '-' ? -mantissa : mantissa) * std::pow(10.0, std::stoi(line1.substr(59, 2)));
    e.inclinationDeg = Field(line2, 8, 8);
    e.raanDeg = Field(line2, 17, 8);
    e.eccentricity = std::stod("0." + line2.substr(26, 7));
    e.argPerigeeDeg = Field(line2, 34, 8);
    e.meanAnomalyDeg = Field(line2, 43, 8);
    e.meanMotionRevPerDay = Field(line2, 52, 11);
    // Text past column 69 holds the start, stop and step; an absent field leaves the zero default.
    std::istringstream(line2.substr(69)) >> c.startMinutes >> c.stopMinutes >> c.stepMinutes;
    return c;
}

struct ExpectedRow {
    double minutes = 0;
    std::array<double, 3> positionKm{};
    std::array<double, 3> velocityKmPerS{};
};

struct ExpectedBlock {
    std::string catalogueNumber;
    std::vector<ExpectedRow> rows;
};

// tcppver.out: a "<number> xx" line per case, then one line per time step (minutes, position,
// velocity, then osculating elements this test does not use).
std::vector<ExpectedBlock> ParseExpected(const std::vector<std::string>& lines) {
    std::vector<ExpectedBlock> blocks;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        // A header line holds "xx"; its first token is the catalogue number and it opens a new
        // block.
        if (line.find("xx") != std::string::npos) {
            blocks.push_back({});
            in >> blocks.back().catalogueNumber;
            continue;
        }
        ExpectedRow row;
        // Lines whose first token is not a number are skipped; rows before any header are dropped
        // below.
        if (!(in >> row.minutes)) continue;
        for (double& v : row.positionKm)
            in >> v;
        for (double& v : row.velocityKmPerS)
            in >> v;
        if (!blocks.empty()) blocks.back().rows.push_back(row);
    }
    return blocks;
}

// The steps the reference program prints: the epoch, then start to stop by step, and the stop
// itself when the steps miss it.
std::vector<double> StepsOf(const VerificationCase& c) {
    // The epoch always comes first; a start of 0 is not repeated.
    std::vector<double> steps = {0.0};
    double t = c.startMinutes;
    for (; t <= c.stopMinutes; t += c.stepMinutes)
        if (!(t == 0 && c.startMinutes == 0)) steps.push_back(t);
    // The stop is added when stepping overshot it. Start 0, stop 1000, step 360 ends at t = 1080,
    // and 80 < 360, so 1000 is appended. Stop 1440 ends at 1800, and 360 is not below 360 − 1e-6,
    // so nothing is appended.
    if (t - c.stopMinutes < c.stepMinutes - 1e-6) steps.push_back(c.stopMinutes);
    return steps;
}

// The cases whose output stops early: the reference meets these errors at the first step it
// has no line for (at the epoch for 33334, where it printed the previous case's last line).
struct ExpectedFailure {
    const char* catalogueNumber;
    double startMinutes;
    Sgp4Error error;
};
// Matched on both catalogue number and start minutes.
constexpr ExpectedFailure kExpectedFailures[] = {
    {"22312", 54.2028672, Sgp4Error::MeanElements}, // decays: the mean eccentricity runs out
    {"28350", 0, Sgp4Error::MeanElements},
    {"28872", 0, Sgp4Error::Decayed},
    {"29141", 0, Sgp4Error::Decayed},
    {"33333", 0, Sgp4Error::SemiLatusRectum},
    {"33334", 0, Sgp4Error::PerturbedEccentricity},
    {"20413", 1844000, Sgp4Error::Decayed},
};

// Null means the case must run to its last row without error.
const ExpectedFailure* FailureOf(const VerificationCase& c) {
    for (const ExpectedFailure& f : kExpectedFailures)
        if (c.catalogueNumber == f.catalogueNumber && c.startMinutes == f.startMinutes) return &f;
    return nullptr;
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST(Sgp4Verification, EveryCaseAndStepOfTheReferenceOutput) {
    const std::filesystem::path folder = VerificationFolder();
    ASSERT_TRUE(std::filesystem::exists(folder / "SGP4-VER.TLE") &&
                std::filesystem::exists(folder / "tcppver.out"))
        << "the verification files SGP4-VER.TLE and tcppver.out of python3-sgp4 are missing "
           "(looked in "
        << folder << "); install python3-sgp4 (tools/setup.sh)";

    std::vector<VerificationCase> cases;
    const std::vector<std::string> tle = Lines(folder / "SGP4-VER.TLE");
    for (std::size_t k = 0; k + 1 < tle.size(); ++k)
        if (tle[k].starts_with("1 ") && tle[k + 1].starts_with("2 "))
            cases.push_back(ParseCase(tle[k], tle[k + 1]));
    const std::vector<ExpectedBlock> blocks = ParseExpected(Lines(folder / "tcppver.out"));
    // The count of cases both files are expected to hold; the blocks must pair one to one.
    ASSERT_EQ(cases.size(), 33u);
    ASSERT_EQ(blocks.size(), cases.size());

    double worstPositionKm = 0;
    double worstVelocityKmPerS = 0;
    std::string worstPositionAt, worstVelocityAt;
    int comparedSteps = 0;
    int failuresMet = 0;
    int deepSpaceCases = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const VerificationCase& c = cases[k];
        const ExpectedBlock& block = blocks[k];
        SCOPED_TRACE("case " + c.catalogueNumber);
        ASSERT_EQ(block.catalogueNumber, c.catalogueNumber);
        const ExpectedFailure* failure = FailureOf(c);
        Sgp4Propagator propagator(c.elements);
        deepSpaceCases += propagator.deepSpace();
        const std::vector<double> steps = StepsOf(c);
        std::size_t row = 0;
        for (double t : steps) {
            const Sgp4State state = propagator.at(t);
            if (state.error != Sgp4Error::None) {
                // An error is allowed only for a listed case, and only of the listed kind.
                ASSERT_NE(failure, nullptr)
                    << "unexpected error " << int(state.error) << " at " << t;
                EXPECT_EQ(state.error, failure->error) << "at " << t;
                // The reference stops printing at the failing step, except at the epoch.
                EXPECT_EQ(row, t == 0 ? block.rows.size() - 1 : block.rows.size()) << t;
                ++failuresMet;
                break;
            }
            // A step with no row left means the reference stopped earlier than this propagator.
            ASSERT_LT(row, block.rows.size()) << "the reference failed at " << t;
            const ExpectedRow& expected = block.rows[row++];
            ASSERT_NEAR(expected.minutes, t, 1e-6);
            const double dr = Distance(state.positionKm, expected.positionKm);
            const double dv = Distance(state.velocityKmPerS, expected.velocityKmPerS);
            // Far inside 1 m and 1 mm/s: a wrong coefficient of a small term still shows.
            EXPECT_LT(dr, 1e-5) << "position at " << t;
            EXPECT_LT(dv, 1e-8) << "velocity at " << t;
            const std::string at = c.catalogueNumber + " at " + std::to_string(t) + " min";
            // The comma operator records the worst value and its place in one statement.
            if (dr > worstPositionKm) worstPositionKm = dr, worstPositionAt = at;
            if (dv > worstVelocityKmPerS) worstVelocityKmPerS = dv, worstVelocityAt = at;
            ++comparedSteps;
        }
        if (failure == nullptr) {
            // Cases that run clean must use every reference row.
            EXPECT_EQ(row, block.rows.size());
        }
    }
    EXPECT_EQ(failuresMet, int(std::size(kExpectedFailures)));
    // More than 15 cases must take the deep-space path, so that path is exercised.
    EXPECT_GT(deepSpaceCases, 15);
    // The test takes the epoch as written; the reference's own day-to-seconds split moves it by
    // up to some microseconds, which shows as millimetres on the most eccentric sets.
    std::printf("%d steps; worst position %.3g mm (%s), worst velocity %.3g mm/s (%s)\n",
                comparedSteps, worstPositionKm * 1e6, worstPositionAt.c_str(),
                worstVelocityKmPerS * 1e6, worstVelocityAt.c_str());
}

// A near-circular low orbit used as the base set for the edge-case tests.
Sgp4Elements Iss() {
    Sgp4Elements e;
    e.epochDaysSince1950 = DaysSince1950(2024, 100.5);
    e.bstarPerEarthRadius = 0.00016717;
    e.meanMotionRevPerDay = 15.50103472;
    e.eccentricity = 0.0004092;
    e.inclinationDeg = 51.6416;
    e.raanDeg = 247.4627;
    e.argPerigeeDeg = 130.536;
    e.meanAnomalyDeg = 325.0288;
    return e;
}

bool Finite(const Sgp4State& s) {
    return std::all_of(s.positionKm.begin(), s.positionKm.end(),
                       [](double v) { return std::isfinite(v); }) &&
           std::all_of(s.velocityKmPerS.begin(), s.velocityKmPerS.end(),
                       [](double v) { return std::isfinite(v); });
}

TEST(Sgp4Propagator, UnusableInputIsRefusedAtInitialisation) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        // A pointer to member, so each case overwrites one field of a valid set.
        double Sgp4Elements::*field;
        double value;
        Sgp4Error error;
    };
    const Case cases[] = {
        {"NaN epoch", &Sgp4Elements::epochDaysSince1950, nan, Sgp4Error::MeanElements},
        {"NaN B*", &Sgp4Elements::bstarPerEarthRadius, nan, Sgp4Error::MeanElements},
        {"infinite B*", &Sgp4Elements::bstarPerEarthRadius, -inf, Sgp4Error::MeanElements},
        {"NaN eccentricity", &Sgp4Elements::eccentricity, nan, Sgp4Error::MeanElements},
        {"NaN inclination", &Sgp4Elements::inclinationDeg, nan, Sgp4Error::MeanElements},
        {"infinite node", &Sgp4Elements::raanDeg, inf, Sgp4Error::MeanElements},
        {"NaN perigee", &Sgp4Elements::argPerigeeDeg, nan, Sgp4Error::MeanElements},
        {"NaN anomaly", &Sgp4Elements::meanAnomalyDeg, nan, Sgp4Error::MeanElements},
        {"eccentricity 1", &Sgp4Elements::eccentricity, 1, Sgp4Error::MeanElements},
        {"eccentricity 1.5", &Sgp4Elements::eccentricity, 1.5, Sgp4Error::MeanElements},
        {"negative eccentricity", &Sgp4Elements::eccentricity, -0.01, Sgp4Error::MeanElements},
        {"NaN mean motion", &Sgp4Elements::meanMotionRevPerDay, nan, Sgp4Error::MeanMotion},
        {"infinite mean motion", &Sgp4Elements::meanMotionRevPerDay, inf, Sgp4Error::MeanMotion},
        {"zero mean motion", &Sgp4Elements::meanMotionRevPerDay, 0, Sgp4Error::MeanMotion},
        {"negative mean motion", &Sgp4Elements::meanMotionRevPerDay, -1, Sgp4Error::MeanMotion},
    };
    for (const Case& c : cases) {
        Sgp4Elements elements = Iss();
        elements.*c.field = c.value;
        Sgp4Propagator propagator(elements);
        // Bad angles, epoch, B* or eccentricity report MeanElements; bad mean motion reports
        // MeanMotion. The error is reported at construction and again by every at(t), always with
        // a finite state.
        EXPECT_EQ(propagator.initError(), c.error) << c.what;
        for (double t : {0.0, 100.0}) {
            const Sgp4State state = propagator.at(t);
            EXPECT_EQ(state.error, c.error) << c.what;
            EXPECT_TRUE(Finite(state)) << c.what;
        }
    }
    EXPECT_EQ(Sgp4Propagator(Iss()).initError(), Sgp4Error::None);
}

TEST(Sgp4Propagator, ATimeThatIsNotFiniteGivesAnErrorAndReturns) {
    Sgp4Elements geo = Iss();
    geo.meanMotionRevPerDay = 1.0027; // resonant: the integrator loops over the time
    for (const Sgp4Elements& elements : {Iss(), geo}) {
        Sgp4Propagator propagator(elements);
        for (double t : {std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), -1e300}) {
            const Sgp4State state = propagator.at(t);
            EXPECT_NE(state.error, Sgp4Error::None) << t;
            EXPECT_TRUE(Finite(state));
        }
    }
}

TEST(Sgp4Propagator, ADecayingSetEndsWithTheDecayedError) {
    // MINOTAUR R/B, 2005: perigee below the surface, lost within the hour.
    Sgp4Elements e;
    e.epochDaysSince1950 = DaysSince1950(2005, 333.02012661);
    e.bstarPerEarthRadius = 0.24476e-3;
    e.meanMotionRevPerDay = 16.46015938;
    e.eccentricity = 0.0303955;
    e.inclinationDeg = 96.4736;
    e.raanDeg = 157.9986;
    e.argPerigeeDeg = 244.0492;
    e.meanAnomalyDeg = 110.6523;
    Sgp4Propagator propagator(e);
    ASSERT_EQ(propagator.initError(), Sgp4Error::None);
    EXPECT_FALSE(propagator.deepSpace());
    double t = 0;
    Sgp4State state = propagator.at(t);
    // Steps one minute at a time until an error occurs or 200 minutes have passed.
    while (state.error == Sgp4Error::None && t < 200) {
        ASSERT_TRUE(Finite(state)) << t;
        state = propagator.at(++t);
    }
    EXPECT_EQ(state.error, Sgp4Error::Decayed);
    // Decay is expected around minute 51, give or take 4.
    EXPECT_NEAR(t, 51, 4);
    // The state under the surface is still given, finite.
    EXPECT_TRUE(Finite(state));
    const double radiusKm =
        std::hypot(state.positionKm[0], state.positionKm[1], state.positionKm[2]);
    EXPECT_LT(radiusKm, sgp4detail::kEarthRadiusKm);
}

// Whatever finite elements come in, a state without an error is finite.
TEST(Sgp4Propagator, NoStateWithoutErrorIsNotFinite) {
    struct Case {
        double meanMotionRevPerDay, eccentricity, inclinationDeg, bstar;
    };
    // Extreme mixes: eccentricity near 1, tiny and huge mean motions, resonant periods, and B* up
    // to 1e300.
    const Case cases[] = {
        {15.5, 0.999999, 51.6, 1e-4}, {1e-6, 0.5, 63.4, 1e-4}, {100, 0.1, 98, 1e-4},
        {1.0027, 0, 180, 0},          {2.006, 0.74, 63.4, 1},  {15.5, 0, 0, 1e6},
        {0.1, 0.99, 10, -1e3},        {16.5, 0.0, 90, 1e300},  {2.0, 0.9, 0.1, 1e-4},
    };
    for (const Case& c : cases) {
        Sgp4Elements e = Iss();
        e.meanMotionRevPerDay = c.meanMotionRevPerDay;
        e.eccentricity = c.eccentricity;
        e.inclinationDeg = c.inclinationDeg;
        e.bstarPerEarthRadius = c.bstar;
        Sgp4Propagator propagator(e);
        // Times reach 1e7 minutes and go back before the epoch.
        for (double t : {0.0, 1.0, 100.0, -1000.0, 1e4, 1e6, 1e7}) {
            const Sgp4State state = propagator.at(t);
            EXPECT_TRUE(state.error != Sgp4Error::None || Finite(state))
                << c.meanMotionRevPerDay << " " << c.eccentricity << " at " << t;
        }
    }
}

// The resonance integrator goes on from its last point or starts again from the epoch; the
// order of the requests must not show in the results.
TEST(Sgp4Propagator, ResonantResultsDoNotDependOnTheOrderOfTheRequests) {
    Sgp4Elements molniya = Iss();
    molniya.meanMotionRevPerDay = 2.00491383;
    molniya.eccentricity = 0.6877146;
    molniya.inclinationDeg = 64.1586;
    Sgp4Elements geo = Iss();
    geo.meanMotionRevPerDay = 1.00271289;
    geo.eccentricity = 0.0001765;
    geo.inclinationDeg = 0.05;
    for (const Sgp4Elements& elements : {molniya, geo}) {
        Sgp4Propagator sequential(elements);
        ASSERT_TRUE(sequential.deepSpace());
        std::vector<double> times;
        // 33 times from −3000 to 5000 minutes, 250 apart.
        for (double t = -3000; t <= 5000; t += 250)
            times.push_back(t);
        std::vector<Sgp4State> forward;
        for (double t : times)
            forward.push_back(sequential.at(t));
        // Walks the times backward, once on a fresh propagator and once on the one that swept
        // forward; each must match the forward results exactly.
        for (std::size_t k = times.size(); k-- > 0;) {
            Sgp4Propagator fresh(elements);
            EXPECT_EQ(fresh.at(times[k]).positionKm, forward[k].positionKm) << times[k];
            EXPECT_EQ(sequential.at(times[k]).positionKm, forward[k].positionKm) << times[k];
        }
    }
}

TEST(Sgp4Constants, TheWgs72GravityConstantFollowsFromTheRadiusAndMu) {
    using sgp4detail::kEarthRadiusKm;
    // Exact equality pins the formula as written, with μ = 398600.8 and the 60 that converts
    // per-second to per-minute.
    EXPECT_EQ(sgp4detail::kXke,
              60.0 / std::sqrt(kEarthRadiusKm * kEarthRadiusKm * kEarthRadiusKm / 398600.8));
}

// The propagator moves sines and cosines by small angles instead of recomputing them.
TEST(Sgp4Rotation, AgreesWithTheSineAndCosineOfTheSum) {
    for (double angle : {0.0, 0.7, 2.5, -4.0}) {
        // Steps from −0.3 to 0.3 rad, about 600 of them, each checked within 1e-15.
        for (double step = -0.3; step <= 0.3; step += 0.001) {
            const sgp4detail::SinCos moved = sgp4detail::Rotated(sgp4detail::SinCosOf(angle), step);
            EXPECT_NEAR(moved.sin, std::sin(angle + step), 1e-15) << angle << " " << step;
            EXPECT_NEAR(moved.cos, std::cos(angle + step), 1e-15) << angle << " " << step;
        }
    }
}

TEST(TemeSiderealAngle, PublishedValues) {
    struct Case {
        double dayStart, fraction, gmstDeg;
    };
    const Case cases[] = {
        // Vallado, Fundamentals of Astrodynamics, example 3-5: 1992 August 20, 12:14 UT1.
        {2448854.5, (12 * 60 + 14) / 1440.0, 152.578787810},
        // J2000.0: the model's constant term, 67310.54841 s.
        {2451544.5, 0.5, 67310.54841 / 240},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TemeSiderealAngleRad({c.dayStart, c.fraction}),
                    c.gmstDeg * std::numbers::pi / 180, 1e-8)
            << c.dayStart;
    // In [0, 2π) through a day either side of an epoch.
    for (double f = 0; f < 1; f += 0.01) {
        const double angle = TemeSiderealAngleRad({2433281.5, f});
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 2 * std::numbers::pi);
    }
}

} // namespace
} // namespace nuvek
