// The engine on real element sets from the repository's bulletins: physical sanity over
// several days, and equality with the plain transcription of the model's formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/orbit.h"
#include "core/sunmoon.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

// One parsed bulletin entry: the name line, trimmed, and its elements.
struct NamedSet {
    std::string name;
    SatelliteElements elements;
};

double Field(const std::string& line, std::size_t from, std::size_t width) {
    // Offsets are zero-based columns; std::stod throws if the slice holds no number.
    return std::stod(line.substr(from, width));
}

// Just enough of the two-line format for these tests (the program's own bulletin reader
// lives with the file readers).
std::vector<NamedSet> ReadTwoLineSets(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(test::readFile(test::repoData("bulletins/" + file)));
    for (std::string line; std::getline(in, line);) {
        // Stripping a trailing carriage return keeps the fixed columns aligned on CRLF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::vector<NamedSet> sets;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& l1 = lines[i];
        const std::string& l2 = lines[i + 1];
        // rfind with position 0 is a starts-with test; a pair is recognised only by "1 " followed
        // by "2 ".
        if (l1.rfind("1 ", 0) != 0 || l2.rfind("2 ", 0) != 0) continue;
        NamedSet set;
        // Trailing spaces are cut, because Find compares names exactly.
        set.name = lines[i - 1].substr(0, lines[i - 1].find_last_not_of(' ') + 1);
        SatelliteElements& e = set.elements;
        const double yy = Field(l1, 18, 2);
        // Two-digit years pivot at 57: 26 becomes 2026, 98 becomes 1998.
        e.epochYear = yy < 57 ? 2000 + yy : 1900 + yy;
        e.epochDay = Field(l1, 20, 12);
        e.decay = Field(l1, 33, 10);
        e.inclination = Field(l2, 8, 8);
        e.raan = Field(l2, 17, 8);
        // The eccentricity field has an implied leading point: "5991608" becomes 0.5991608, as the
        // fixture check below expects for AO-10.
        e.eccentricity = std::stod("0." + l2.substr(26, 7));
        e.argPerigee = Field(l2, 34, 8);
        e.meanAnomaly = Field(l2, 43, 8);
        e.meanMotion = Field(l2, 52, 11);
        e.orbitNumber = Field(l2, 63, 5);
        // The file carries neither field, so fixed values are used.
        e.beaconFrequency = 145.9;
        e.sizeFactor = 1;
        sets.push_back(set);
        ++i;
    }
    return sets;
}

const NamedSet& Find(const std::vector<NamedSet>& sets, const std::string& name) {
    auto it =
        std::find_if(sets.begin(), sets.end(), [&](const NamedSet& s) { return s.name == name; });
    // A missing name throws instead of returning a dangling reference, and the message names the
    // set.
    if (it == sets.end()) throw std::runtime_error("no set " + name);
    return *it;
}

Station Paris() {
    Station s;
    s.latitude = 48.85F;
    // Longitude is West-positive, like sub-longitudes, so −2.35 puts the station East of
    // Greenwich; this is why the geostationary body at 0° later appears a little West of South.
    s.longitude = -2.35F;
    s.antennaAltitude = 35;
    return s;
}

// An engine started on a body at a UTC instant, as the calculation cycle starts one.
EngineRegisters Start(const std::string& name, const SatelliteElements& elements,
                      const DateTimeFields& startUtc) {
    EngineRegisters r;
    r.station = PrepareStation(Paris());
    LoadElements(r, name, elements);
    ConvertEpoch(r);
    ConvertStartInstant(r, startUtc);
    // Advancing by 0 from the start instant places the date registers at the start itself before
    // PrepareSatellite reads them.
    AdvanceFromEpoch(r.date, r.date.nowDayNumber, r.date.nowFraction, 0);
    PrepareSatellite(r);
    return r;
}

constexpr DateTimeFields kStart{2026, 8, 16, 0, 0, 0};
// One minute expressed in days.
constexpr double kMinute = 1.0 / 1440;

class RealSets : public ::testing::Test {
protected:
    // Runs once for the fixture; every test shares the two static vectors, so no test may modify
    // them in place.
    static void SetUpTestSuite() {
        amateur = ReadTwoLineSets("AMATEUR.TXT");
        weather = ReadTwoLineSets("WEATHER.TXT");
    }
    static std::vector<NamedSet> amateur;
    static std::vector<NamedSet> weather;
};
std::vector<NamedSet> RealSets::amateur;
std::vector<NamedSet> RealSets::weather;

TEST_F(RealSets, FixturesRead) {
    // Pins the number of pairs each bulletin yields, so a parsing slip shows here first.
    EXPECT_EQ(amateur.size(), 28U);
    EXPECT_EQ(weather.size(), 13U);
    EXPECT_DOUBLE_EQ(Find(amateur, "OSCAR 7 (AO-7)").elements.inclination, 101.9919);
    EXPECT_DOUBLE_EQ(Find(amateur, "PHASE 3B (AO-10)").elements.eccentricity, 0.5991608);
}

struct LeoCase {
    const char* name;
    double minAltitudeKm, maxAltitudeKm;
};

TEST_F(RealSets, LowOrbitsStayInTheirAltitudeBandsOverThreeDays) {
    const LeoCase cases[] = {
        {"ISS (ZARYA)", 400, 440},
        {"NOAA 20 (JPSS-1)", 800, 850},
        {"OSCAR 7 (AO-7)", 1420, 1480},
        {"METOP-B", 800, 850},
    };
    for (const LeoCase& c : cases) {
        const NamedSet& set =
            Find(c.name[0] == 'N' || c.name[0] == 'M' ? weather : amateur, c.name);
        EngineRegisters r = Start(set.name, set.elements, kStart);
        const double maxLatitude =
            std::min(set.elements.inclination, 180 - set.elements.inclination);
        double highestElevation = -90;
        // Three days of one-minute steps, both ends included: 4321 steps.
        for (int k = 0; k <= 3 * 1440; ++k) {
            ASSERT_TRUE(ComputeStep(r, k * kMinute)) << c.name << " " << k;
            ASSERT_GE(AltitudeKm(r), c.minAltitudeKm) << c.name << " minute " << k;
            ASSERT_LE(AltitudeKm(r), c.maxAltitudeKm) << c.name << " minute " << k;
            ASSERT_LE(std::fabs(r.subLatitude), maxLatitude + 0.01) << c.name;
            ASSERT_GT(r.subLongitude, 0);
            ASSERT_LE(r.subLongitude, 360);
            ASSERT_GE(r.bodyAzimuth, 0);
            ASSERT_LT(r.bodyAzimuth, 360);
            if (r.bodyElevation >= 0) {
                // Above the horizon the range stays within the line of sight to the horizon;
                // the station's horizon is square to the ellipsoid's normal, up to 0.2° off the
                // plane square to its radius, hence a radius below the polar one.
                const double horizonKm = std::sqrt(r.bodyRadius * r.bodyRadius - 6340.0 * 6340.0);
                ASSERT_LE(r.bodyRange, horizonKm) << c.name;
            }
            // The cast is needed because bodyElevation is a float.
            highestElevation = std::max(highestElevation, static_cast<double>(r.bodyElevation));
        }
        // Three days give every one of these satellites a good pass over Paris.
        EXPECT_GT(highestElevation, 30) << c.name;
    }
}

TEST_F(RealSets, HighlyEccentricOrbitSweepsFromPerigeeToApogee) {
    const NamedSet& ao10 = Find(amateur, "PHASE 3B (AO-10)");
    EngineRegisters r = Start(ao10.name, ao10.elements, kStart);
    double lowest = 1e9, highest = 0;
    for (int k = 0; k <= 3 * 1440; ++k) {
        // Three days at one-minute steps capture both perigee and apogee of the eccentric orbit.
        ASSERT_TRUE(ComputeStep(r, k * kMinute));
        lowest = std::min(lowest, AltitudeKm(r));
        highest = std::max(highest, AltitudeKm(r));
    }
    EXPECT_NEAR(lowest, 4090, 60);
    EXPECT_NEAR(highest, 35360, 60);
}

struct GeoCase {
    const char* name;
    double longitudeWest;
};

TEST_F(RealSets, GeostationarySubPointsStayPut) {
    const GeoCase cases[] = {{"GOES 18", 137.0}, {"METEOSAT-12 (MTG-I1)", 360}};
    for (const GeoCase& c : cases) {
        const NamedSet& set = Find(weather, c.name);
        EXPECT_TRUE(IsGeostationary(set.elements.meanMotion));
        EngineRegisters r = Start(set.name, set.elements, kStart);
        // Three days at 96 steps per day, that is every 15 minutes.
        for (int k = 0; k <= 3 * 96; ++k) {
            ASSERT_TRUE(ComputeStep(r, k / 96.0));
            // std::remainder folds the difference into [−180, 180], so a reading of 0.3 against
            // 360 gives an offset of 0.3, not −359.7.
            const double offset = std::remainder(r.subLongitude - c.longitudeWest, 360.0);
            ASSERT_LT(std::fabs(offset), 0.5) << c.name << " at " << k * 15 << " min";
            ASSERT_LT(std::fabs(r.subLatitude), 0.8) << c.name;
            ASSERT_NEAR(AltitudeKm(r), 35786, 30) << c.name;
        }
    }
    // Seen from Paris the satellite at 0° E stands about 34° up (its 0.76° tilt moves it by as
    // much), a little West of South.
    const NamedSet& meteosat = Find(weather, "METEOSAT-12 (MTG-I1)");
    EngineRegisters r = Start(meteosat.name, meteosat.elements, kStart);
    ASSERT_TRUE(ComputeStep(r, 0));
    EXPECT_NEAR(r.bodyElevation, 33.9, 1.0);
    EXPECT_NEAR(r.bodyAzimuth, 183, 2);
}

TEST(SunAndMoon, SunDeclinationAndNoonLongitude) {
    struct Case {
        DateTimeFields utc;
        double declination;
    };
    const Case cases[] = {
        {{2026, 3, 20, 12, 0, 0}, 0},
        {{2026, 6, 21, 12, 0, 0}, 23.44},
        {{2026, 9, 23, 12, 0, 0}, 0},
        {{2026, 12, 21, 12, 0, 0}, -23.44},
    };
    for (const Case& c : cases) {
        // The Sun goes through the same start path as a satellite, under kSunName.
        EngineRegisters sun = Start(kSunName, DefaultSunElements(), c.utc);
        ASSERT_TRUE(ComputeStep(sun, 0));
        EXPECT_NEAR(sun.subLatitude, c.declination, 0.6) << c.utc.month;
        // At noon UTC the Sun is near the Greenwich meridian (equation of time < 17 min).
        EXPECT_LT(std::fabs(std::remainder(sun.subLongitude, 360.0)), 4.5) << c.utc.month;
        EXPECT_NEAR(sun.bodyRadius, 149.6e6, 2.6e6);
    }
    EngineRegisters sun = Start(kSunName, DefaultSunElements(), {2026, 1, 1, 0, 0, 0});
    // A year of daily steps at 0.37 day past midnight must never exceed the obliquity.
    for (int day = 0; day <= 366; ++day) {
        ASSERT_TRUE(ComputeStep(sun, day + 0.37));
        ASSERT_LE(std::fabs(sun.subLatitude), 23.44);
    }
}

TEST(SunAndMoon, MoonDistanceStaysWithinPerigeeAndApogee) {
    const SatelliteElements moonSet = DefaultMoonElements(MoonSetUse::PhaseMode, 365.2422);
    EngineRegisters moon = Start(kMoonName, moonSet, kStart);
    EXPECT_GE(moon.elements.inclination, 18.29);
    EXPECT_LE(moon.elements.inclination, 28.59);
    // Hourly steps over 60 days, more than two lunar months, so perigee and apogee both occur.
    for (int hour = 0; hour <= 60 * 24; ++hour) {
        ASSERT_TRUE(ComputeStep(moon, hour / 24.0));
        ASSERT_GT(moon.bodyRadius, 356000);
        ASSERT_LT(moon.bodyRadius, 407000);
        // The Moon's declination reaches 28.7° at a major lunar standstill (2024-2025).
        ASSERT_LE(std::fabs(moon.subLatitude), 28.8);
    }
}

// The step in its plainest form: every power, sine and cosine taken where the model
// writes it. The engine keeps constant angles and powers aside; both must agree.
struct PlainStep {
    // One field per engine register the equality test compares.
    double a, k, node, perigee, ecc, radius, x, y, z, latitude, longitude, range;
    float azimuth, elevation;
};

// Takes the revolutions from the caller, which counts them with the mean motion the engine held
// before the step, as the engine does.
PlainStep PlainForm(const EngineRegisters& setUp, double t, double revolutions) {
    const SatelliteElements& el = setUp.elements;
    const double deg = 0.017453292519943278;
    const double e = el.eccentricity;
    PlainStep s{};
    const double n = el.meanMotion + el.decay * t;
    // The axis falls as n^(−2/3): doubling n divides a by 2^(2/3) ≈ 1.587.
    s.a = std::pow(7.5369793e13 / (n * n), 1.0 / 3.0);
    // Only the exact name "Soleil" gets the factor, matching the name test in the unit tests.
    if (setUp.currentBodyName == "Soleil") s.a *= 69.31158;
    // The precession rate grows as (6378.16 / a)^3.5 and with 1 / (1 − e²)².
    s.k = 9.95 * std::pow(6378.16 / s.a, 3.5) / std::pow(1 - e * e, 2);
    const double i = el.inclination * deg;
    // The node regresses with cos i, while the perigee advances with (5 cos² i − 1) / 2, so at i =
    // 90° only the perigee moves.
    s.node = el.raan - t * s.k * std::cos(i);
    s.perigee = el.argPerigee + t * s.k * (5 * std::cos(i) * std::cos(i) - 1) / 2;
    const double w = s.perigee * deg, o = s.node * deg;
    // P points to perigee and Q to 90° beyond it in the orbit plane, both rotated by perigee, node
    // and inclination into the inertial frame.
    const double P[3] = {std::cos(w) * std::cos(o) - std::sin(w) * std::sin(o) * std::cos(i),
                         std::cos(w) * std::sin(o) + std::sin(w) * std::cos(o) * std::cos(i),
                         std::sin(w) * std::sin(i)};
    const double Q[3] = {-std::sin(w) * std::cos(o) - std::cos(w) * std::sin(o) * std::cos(i),
                         -std::sin(w) * std::sin(o) + std::cos(w) * std::cos(o) * std::cos(i),
                         std::cos(w) * std::sin(i)};
    const double m = 6.28318530717958 * (revolutions - std::floor(revolutions));
    // A second-order series seeds Newton's method, which stops once its correction falls below
    // 1e-6 rad.
    double E = m + e * std::sin(m) + (e * e / 2) * std::sin(2 * m);
    for (;;) {
        const double delta = (E - e * std::sin(E) - m) / (1 - e * std::cos(E));
        if (std::fabs(delta) < 1e-6) break;
        E -= delta;
    }
    s.ecc = E;
    // Perifocal coordinates; the radius a(1 − e cos E) equals their length.
    const double px = s.a * (std::cos(E) - e);
    const double py = s.a * std::sqrt(1 - e * e) * std::sin(E);
    s.radius = s.a * (1 - e * std::cos(E));
    const double X = px * P[0] + py * Q[0], Y = px * P[1] + py * Q[1], Z = px * P[2] + py * Q[2];
    // Sidereal revolutions since Jan 0; only the fractional part becomes the rotation angle.
    const double sid = (setUp.epochDayOfYear + t) * 1.0027379093 + setUp.gmstJan0;
    const double theta = 6.28318530717958 * (sid - std::floor(sid));
    // Rotating by −θ carries inertial coordinates into the Earth-fixed frame.
    s.x = X * std::cos(theta) + Y * std::sin(theta);
    s.y = -X * std::sin(theta) + Y * std::cos(theta);
    s.z = Z;
    auto asinDeg = [&](double v) {
        // Arcsine via atan(v / √(1 − v²)); |v| ≥ 1 is clamped to ±90 so that rounding just past 1
        // gives no NaN.
        return std::fabs(v) >= 1 ? 90 * v / std::fabs(v)
                                 : std::atan(v / std::sqrt(1 - v * v)) / deg;
    };
    s.latitude = asinDeg(Z / s.radius);
    const StationRegisters& st = setUp.station;
    const double rx = s.x - st.stationX, ry = s.y - st.stationY, rz = s.z - st.stationZ;
    s.range = std::sqrt(rx * rx + ry * ry + rz * rz);
    const double phi = st.stationLatRad, lam = st.stationLonEastRad;
    // The relative vector projected on the station's up, north and east axes.
    const double up = rx * std::cos(phi) * std::cos(lam) + ry * std::cos(phi) * std::sin(lam) +
                      rz * std::sin(phi);
    const double north = -rx * std::sin(phi) * std::cos(lam) - ry * std::sin(phi) * std::sin(lam) +
                         rz * std::cos(phi);
    const double east = ry * std::cos(lam) - rx * std::sin(lam);
    s.elevation = static_cast<float>(asinDeg(up / s.range));
    // East angle turned West-positive: an East angle of 0 gives 360.
    s.longitude = 360 - FullAngle(s.x, s.y) / deg;
    s.azimuth = static_cast<float>(FullAngle(north, east) / deg);
    return s;
}

::testing::AssertionResult Close(const char* what, double engine, double plain, double scale) {
    // A relative bound of 1e-12, with scale as a floor, so values near zero, such as a node near
    // 0°, are judged against 1e-12 × 360.
    if (std::fabs(engine - plain) <= 1e-12 * std::max(std::fabs(plain), scale))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": engine " << engine << " plain " << plain;
}

::testing::AssertionResult SameSingle(const char* what, float engine, float plain) {
    // One unit in the last place of a single: the doubles behind them agree to 1e-12.
    const float ulp = std::nextafter(std::fabs(plain), 1e9F) - std::fabs(plain);
    if (std::fabs(engine - plain) <= ulp) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": engine " << engine << " plain " << plain;
}

TEST_F(RealSets, EngineEqualsThePlainFormOfTheModel) {
    // 28 amateur and 13 weather sets plus one decaying copy: 42 sets.
    std::vector<NamedSet> sets = amateur;
    sets.insert(sets.end(), weather.begin(), weather.end());
    // A decaying low orbit, so that the rates are recomputed at every step.
    NamedSet decaying = Find(amateur, "ISS (ZARYA)");
    decaying.name = "Decaying";
    decaying.elements.decay = 0.002;
    sets.push_back(decaying);

    int compared = 0;
    for (const NamedSet& set : sets) {
        EngineRegisters r = Start(set.name, set.elements, kStart);
        for (int k = -40; k <= 120; ++k) {
            // 161 uneven offsets that start before the epoch; at k = −40 the offset is −14.8 +
            // 0.0123 × 1600 / 7 ≈ −11.99 days.
            const double offset = k * 0.37 + 0.0123 * k * k / 7;
            // Read before the step, because the reference counts revolutions with this value.
            const double meanMotionBefore = r.meanMotionNow;
            ASSERT_TRUE(ComputeStep(r, offset));
            // Days since the epoch as the engine itself reckoned them for this step.
            const double t = r.date.daysSinceEpoch;
            const PlainStep p = PlainForm(r, t, r.revsAtEpoch + meanMotionBefore * t);
            const double a = p.a;
            ASSERT_TRUE(Close("semi-major axis", r.semiMajorAxis, p.a, 0));
            ASSERT_TRUE(Close("precession", r.precessionRate, p.k, 0));
            ASSERT_TRUE(Close("node", r.raanNow, p.node, 360));
            ASSERT_TRUE(Close("perigee", r.argPerigeeNow, p.perigee, 360));
            ASSERT_TRUE(Close("eccentric anomaly", r.eccentricAnomaly, p.ecc, kTwoPi));
            ASSERT_TRUE(Close("radius", r.bodyRadius, p.radius, a));
            ASSERT_TRUE(Close("x", r.earthFixedX, p.x, a));
            ASSERT_TRUE(Close("y", r.earthFixedY, p.y, a));
            ASSERT_TRUE(Close("z", r.earthFixedZ, p.z, a));
            ASSERT_TRUE(Close("latitude", r.subLatitude, p.latitude, 90));
            ASSERT_TRUE(Close("longitude", r.subLongitude, p.longitude, 360));
            ASSERT_TRUE(Close("range", r.bodyRange, p.range, a));
            ASSERT_TRUE(SameSingle("azimuth", r.bodyAzimuth, p.azimuth)) << set.name << " " << k;
            ASSERT_TRUE(SameSingle("elevation", r.bodyElevation, p.elevation))
                << set.name << " " << k;
            ++compared;
        }
    }
    // 42 sets × 161 steps, so a skipped set or step is caught.
    EXPECT_EQ(compared, 42 * 161);
}

} // namespace
} // namespace nuvek
