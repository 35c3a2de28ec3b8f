/*
 * Checks the engine's Sun and Moon positions against figures from a Python script run at test
 * time, and checks the eclipse forecaster against a fixed list of eclipse dates. BodyAt is the
 * shared path for the sky tests. It turns a test site into a prepared station, loads the default
 * Sun or Moon elements, runs one engine step and returns the registers. The tests then read the
 * elevation, azimuth, range, radius and sub-point fields from those registers. The reference
 * script gets one line per site and instant and must answer in the same order, because answers are
 * matched to inputs only by position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "core/eclipse.h"
#include "core/orbit.h"
#include "core/sunmoon.h"
#include "support/python_reference.h"

namespace nuvek {
namespace {

// Site longitude counts East as positive, the opposite of the Station record, so any code that
// builds a Station from a Site must negate it.
struct Site {
    const char* name;
    float latitudeDeg, longitudeEastDeg;
    short heightM;
};

// Every site is paired with every instant below, which gives 5 × 6 = 30 comparisons in the first
// test.
const Site kSites[] = {
    {"Paris", 48.8566F, 2.3522F, 35},        {"Wellington", -41.2865F, 174.7762F, 20},
    {"Anchorage", 61.2181F, -149.9003F, 30}, {"Quito", -0.1807F, -78.4678F, 2850},
    {"Tromso", 69.6492F, 18.9553F, 10},
};
const DateTimeFields kInstants[] = {
    {2026, 12, 13, 12, 0, 0}, {2026, 8, 12, 17, 47, 0}, {2027, 3, 21, 0, 0, 0},
    {2030, 6, 30, 6, 30, 0},  {2024, 1, 1, 0, 0, 0},    {2028, 12, 31, 16, 52, 30},
};

// Any name other than kSunName gets the Moon's elements, so a misspelt Sun name quietly tests the
// Moon. A failed ComputeStep is reported, but the registers are still returned, so the caller's
// expectations run on whatever they hold.
EngineRegisters BodyAt(const char* name, const Site& site, const DateTimeFields& utc) {
    Station station;
    station.latitude = site.latitudeDeg;
    station.longitude = -site.longitudeEastDeg;
    station.antennaAltitude = site.heightM;
    EngineRegisters r;
    r.station = PrepareStation(station);
    // The comparison goes through std::string so it compares contents; comparing the two char
    // pointers directly would depend on where the literal lives.
    const SatelliteElements elements = name == std::string(kSunName)
                                           ? DefaultSunElements()
                                           : DefaultMoonElements(MoonSetUse::PhaseMode, 365.2422);
    PrepareBody(r, name, elements, utc, std::nullopt);
    EXPECT_TRUE(ComputeStep(r, 0));
    return r;
}

// Gives the smallest angle between two azimuths. std::remainder folds the difference into [-180,
// 180], so 359.98 against 0.01 gives remainder(359.97, 360) = -0.03 and a difference of 0.03, not
// 359.97.
double AzimuthDifference(double a, double b) {
    return std::fabs(std::remainder(a - b, 360));
}

// Azimuth, elevation (no refraction) and the Moon's distance at stations of every latitude,
// against PyEphem at test time.
TEST(EphemerisSky, TheSunAndTheMoonSeenFromStationsAsAnIndependentEphemerisHasThem) {
    std::ostringstream input;
    char date[40];
    for (const Site& site : kSites)
        for (const DateTimeFields& t : kInstants) {
            // The script reads dates as zero-padded YYYY/MM/DD HH:MM:SS, for example 2026/08/12
            // 17:47:00.
            std::snprintf(date, sizeof date, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month,
                          t.day, t.hour, t.minute, t.second);
            input << site.latitudeDeg << ' ' << site.longitudeEastDeg << ' ' << site.heightM << ' '
                  << date << '\n';
        }
    std::istringstream reference(test::PythonReference("sky_reference.py", "look", input.str()));
    for (const Site& site : kSites)
        for (const DateTimeFields& t : kInstants) {
            double moonAz = 0, moonEl = 0, moonKm = 0, sunAz = 0, sunEl = 0;
            // This is an ASSERT, not an EXPECT: after one missing line, every later figure would
            // be paired with the wrong site and instant, so the test stops.
            ASSERT_TRUE(reference >> moonAz >> moonEl >> moonKm >> sunAz >> sunEl)
                << "python3-ephem gave no figures";
            const EngineRegisters moon = BodyAt(kMoonName, site, t);
            const EngineRegisters sun = BodyAt(kSunName, site, t);
            const std::string where = std::string(site.name) + " " + std::to_string(t.year) + "-" +
                                      std::to_string(t.month) + "-" + std::to_string(t.day);
            EXPECT_NEAR(moon.bodyElevation, moonEl, 0.05) << where;
            EXPECT_LT(AzimuthDifference(moon.bodyAzimuth, moonAz), 0.05) << where;
            EXPECT_NEAR(moon.bodyRange, moonKm, 50) << where;
            EXPECT_NEAR(sun.bodyElevation, sunEl, 0.05) << where;
            EXPECT_LT(AzimuthDifference(sun.bodyAzimuth, sunAz), 0.05) << where;
        }
}

TEST(EphemerisSky, TheSunsDistanceAndTheEarthsTurn) {
    // Perihelion and aphelion of 2026 (3 January, 6 July): 0.98330 and 1.01670 au.
    const Site paris = kSites[0];
    // bodyRadius is in km: the distance in au times 149597870.7 km per au, with 3000 km allowed
    // either way.
    EXPECT_NEAR(BodyAt(kSunName, paris, {2026, 1, 3, 17, 0, 0}).bodyRadius, 0.983298 * 149597870.7,
                3000);
    EXPECT_NEAR(BodyAt(kSunName, paris, {2026, 7, 6, 18, 0, 0}).bodyRadius, 1.016650 * 149597870.7,
                3000);
    // The Sun's sub-point at the March equinox of 2026 (20 March 14:46 UTC): on the equator,
    // where the Sun stands at noon, 7.5 minutes late on the clock (the equation of time).
    const EngineRegisters equinox = BodyAt(kSunName, paris, {2026, 3, 20, 14, 46, 0});
    EXPECT_NEAR(equinox.subLatitude, 0, 0.01);
    // Worked value: (14 + 46/60 − 12 − 0.125) × 15 = 39.625 degrees. At 14:46 UTC the Sun is past
    // Greenwich noon and stands over western longitudes, so the positive expectation means
    // subLongitude counts West as positive.
    EXPECT_NEAR(equinox.subLongitude, (14 + 46 / 60.0 - 12 - 7.5 / 60) * 15, 0.1);
}

// Published eclipses (NASA's five-millennium canon) in 2026-2028: the date of greatest
// eclipse (UTC) and the kind.
const std::map<std::string, EclipseKind> kEclipses = {
    {"2026/02/17", EclipseKind::Solar},          {"2026/03/03", EclipseKind::LunarTotal},
    {"2026/08/12", EclipseKind::Solar},          {"2026/08/28", EclipseKind::LunarPartial},
    {"2027/02/06", EclipseKind::Solar},          {"2027/02/20", EclipseKind::LunarPenumbral},
    {"2027/07/18", EclipseKind::LunarPenumbral}, {"2027/08/02", EclipseKind::Solar},
    {"2027/08/17", EclipseKind::LunarPenumbral}, {"2028/01/12", EclipseKind::LunarPartial},
    {"2028/01/26", EclipseKind::Solar},          {"2028/07/06", EclipseKind::LunarPartial},
    {"2028/07/22", EclipseKind::Solar},          {"2028/12/31", EclipseKind::LunarTotal},
};

// Seconds are read as a double and added to the day fraction after InstantOf, which keeps
// fractions of a second that an integer field would drop. For example, 45.5 s adds 45.5/86400 ≈
// 0.000527 day. t.second stays 0 from value-initialisation, so the seconds are not counted twice.
Instant InstantOfReference(const std::string& day, const std::string& time) {
    DateTimeFields t{};
    double seconds = 0;
    std::sscanf(day.c_str(), "%d/%d/%d", &t.year, &t.month, &t.day);
    std::sscanf(time.c_str(), "%d:%d:%lf", &t.hour, &t.minute, &seconds);
    Instant i = InstantOf(t);
    i.dayFraction += seconds / 86400;
    return i;
}

TEST(Eclipses, EveryEclipseOf2026To2028OnItsDateAndNoneAtTheOtherSyzygies) {
    // Each line holds a phase kind, a date and a time. Only new and full moons are used: a full
    // moon asks for a lunar eclipse and a new moon for a solar one.
    std::istringstream phases(test::PythonReference("sky_reference.py", "phases 2026 2029"));
    std::string kind, day, time;
    int syzygies = 0, found = 0;
    while (phases >> kind >> day >> time) {
        if (kind != "new" && kind != "full") continue;
        ++syzygies;
        const EclipseForecast e = EclipseAt(InstantOfReference(day, time), kind == "full");
        const DateTimeFields g = FieldsOfInstant(e.greatest.dayNumber, e.greatest.dayFraction);
        char greatestDay[16];
        std::snprintf(greatestDay, sizeof greatestDay, "%04d/%02d/%02d", g.year, g.month, g.day);
        // The forecast is matched by the date of its greatest eclipse, not by the syzygy's date,
        // and a date with no entry must come back as None.
        const auto published = kEclipses.find(greatestDay);
        const EclipseKind expected =
            published == kEclipses.end() ? EclipseKind::None : published->second;
        EXPECT_EQ(static_cast<int>(e.kind), static_cast<int>(expected)) << kind << " " << day;
        found += e.kind != EclipseKind::None;
    }
    // Three years hold about 37 lunations, so there are at least 74 syzygies. found must equal the
    // 14 entries of kEclipses, which means no extra eclipse and none missed.
    EXPECT_GE(syzygies, 74);
    EXPECT_EQ(found, 14);
}

TEST(Eclipses, GreatestPhaseAndWhoSeesIt) {
    // Total solar eclipse of 12 August 2026, greatest 17:46 UTC (Spain, Iceland); partial
    // lunar eclipse of 28 August 2026, greatest 04:13 UTC. Who sees the solar one was
    // checked with PyEphem's topocentric discs: Boston a small partial, Los Angeles and
    // Cairo none while the Sun is up.
    const EclipseForecast solar = EclipseAt(InstantOf({2026, 8, 12, 17, 37, 0}), false);
    const EclipseForecast lunar = EclipseAt(InstantOf({2026, 8, 28, 4, 18, 0}), true);
    const DateTimeFields s = FieldsOfInstant(solar.greatest.dayNumber, solar.greatest.dayFraction);
    const DateTimeFields l = FieldsOfInstant(lunar.greatest.dayNumber, lunar.greatest.dayFraction);
    // Times are compared in minutes of the day with 3 minutes allowed; 17:46 is 1066.
    EXPECT_NEAR(s.hour * 60 + s.minute + s.second / 60.0, 17 * 60 + 46, 3);
    EXPECT_NEAR(l.hour * 60 + l.minute + l.second / 60.0, 4 * 60 + 13, 3);

    // Builds a station from latitude and East longitude, negating the longitude into the
    // West-positive record. The altitude is left at the Station default.
    auto at = [](float lat, float lonEast) {
        Station st;
        st.latitude = lat;
        st.longitude = -lonEast;
        return PrepareStation(st);
    };
    const struct {
        const char* where;
        StationRegisters station;
        bool seesSolar, seesLunar;
    } cases[] = {
        {"Paris", at(48.86F, 2.35F), true, true},
        {"Madrid", at(40.42F, -3.70F), true, true},
        {"Boston", at(42.36F, -71.06F), true, true}, // the Moon is up before dawn
        {"Los Angeles", at(34.05F, -118.24F), false, true},
        {"Cairo", at(30.04F, 31.24F), false, false}, // the Moon set at 07:00 local
        {"Sydney", at(-33.87F, 151.21F), false, false},
        {"Tokyo", at(35.68F, 139.69F), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EclipseSeenFrom(solar, c.station), c.seesSolar) << c.where;
        EXPECT_EQ(EclipseSeenFrom(lunar, c.station), c.seesLunar) << c.where;
    }
}

} // namespace
} // namespace nuvek
