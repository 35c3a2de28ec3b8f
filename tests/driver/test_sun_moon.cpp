// The Moon-phase month view's search and the Sun/Moon line view, through the calculation
// cycle and the batch mode, with the planisphere and the phase picture as they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/sunmoon.h"
#include "driver/batch.h"
#include "driver/driver_fixture.h"
#include "driver/moon_phases.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/python_reference.h"
#include "support/test_paths.h"
#include "views/map_series.h"
#include "views/markers.h"
#include "views/projection.h"
#include "views/sun_moon.h"
#include "views/view_fixture.h"

namespace nuvek::test {
namespace {

// What the month view shows, by row.
struct PhaseRecorder : NullDisplays {
    std::map<int, std::string> rows;
    std::vector<std::string> texts;
    std::vector<float> pictures;
    void printPhaseRow(const PhaseCalendarLine& line) override {
        rows[line.row] = PhaseRowText(line);
    }
    void printPhaseText(int row, const std::string& text) override {
        rows[row] = text;
        texts.push_back(text);
    }
    void drawPhasePicture(float elongation) override { pictures.push_back(elongation); }
};

// An instant of the search: the engine as the cycle leaves it after the Sun, then after
// the Moon, at a day number and fraction, seen from Paris. The longitudes are the bodies'
// on the ecliptic, counted westward.
struct Instant2 {
    double sunWest, moonWest;
    double day = 2461254, fraction = 0.5;
};

void Feed(MoonPhases& phases, const Instant2& at) {
    EngineRegisters eng;
    Station paris;
    paris.latitude = 48.86F;
    paris.longitude = -2.35F;
    eng.station = PrepareStation(paris);
    eng.date.dayNumber = at.day;
    eng.date.dayFraction = at.fraction;
    eng.eclipticLongitudeDeg = 360 - at.sunWest;
    phases.bodyComputed(1, eng);
    eng.eclipticLongitudeDeg = 360 - at.moonWest;
    phases.bodyComputed(2, eng);
}

Instant2 At(double sunWest, double moonWest, const DateTimeFields& utc) {
    const Instant i = InstantOf(utc);
    return {sunWest, moonWest, i.dayNumber, i.dayFraction};
}

TEST(MoonPhases, OnlyAnExactQuarterIsAPhase) {
    struct Case {
        double moonWest; // the Sun stands at 100° West
        const char* phase;
    };
    const Case cases[] = {
        {100 + 269.99 - 360, ""},
        {100 + 270.0 - 360, "Premier Quartier"},
        {100 + 180.0, "Pleine Lune        "},
        {100 + 90.0, "Dernier Quartier"},
        {100.0, "Nouvelle Lune      "},
        {100 + 0.01, ""},
    };
    for (const Case& c : cases) {
        PhaseRecorder out;
        MoonPhases phases(out);
        phases.restart(1, 0.036600996);
        phases.nextInstantOffset();
        Feed(phases, {100, c.moonWest});
        const std::string row = out.rows.count(1) ? out.rows[1] : "";
        EXPECT_EQ(row.substr(0, std::string(c.phase).size()), c.phase) << c.moonWest;
        EXPECT_EQ(out.rows.count(1), std::string(c.phase).empty() ? 0U : 1U) << c.moonWest;
    }
}

TEST(MoonPhases, SolarAndLunarEclipsesMakeOneJoinedAnnouncement) {
    PhaseRecorder out;
    MoonPhases phases(out);
    phases.restart(1, 0.036600996);
    // The new moon and the full moon of August 2026, each with its eclipse; the eclipses'
    // greatest phases follow from the ephemeris.
    phases.nextInstantOffset();
    Feed(phases, At(50, 50, {2026, 8, 12, 17, 37, 0}));
    phases.nextInstantOffset();
    Feed(phases, At(50, 230, {2026, 8, 28, 4, 18, 0}));
    // Past the run's duration the forecast closes the calendar.
    const auto closeCalendar = [&](int closings) {
        while (phases.closings() < closings) {
            phases.nextInstantOffset();
            if (phases.closings() < closings) Feed(phases, {50, 120});
        }
    };
    closeCalendar(1);
    ASSERT_FALSE(out.texts.empty());
    const std::string forecast = out.texts.back(); // a copy: the texts grow below
    EXPECT_EQ(forecast, "Eclipse de Soleil le Mercredi 12/08/26 17h45 Visible  et  de Lune "
                        "partielle le Vendredi 28/08/26 04h13 Visible ");
    EXPECT_EQ(forecast.find(" et ", forecast.find(" et ") + 1), std::string::npos) << forecast;
    EXPECT_EQ(out.rows[phases.rowCount()], forecast);
    // The next calendar, shorter, announces the eclipses found.
    closeCalendar(2);
    EXPECT_EQ(out.texts.back(), forecast);
}

TEST(MoonPhases, ADamagedSetStopsTheSearchWithAMessage) {
    PhaseRecorder out;
    MoonPhases phases(out);
    phases.restart(1, 0.036600996);
    EngineRegisters eng;
    eng.positionValid = false;
    EXPECT_FALSE(phases.bodyComputed(2, eng));
    EXPECT_TRUE(phases.stopped());
    EXPECT_EQ(out.texts, std::vector<std::string>{"Les éléments de Lune sont inutilisables."});
    EXPECT_FALSE(phases.bodyComputed(1, EngineRegisters{}));
}

TEST(MoonPhases, TheRunLastsNearlyTwoLunarRevolutionsOnEightRows) {
    PhaseRecorder out;
    MoonPhases phases(out);
    phases.restart(1, 0.036600996);
    EXPECT_NEAR(phases.durationDays(), 51.91, 0.01);
    EXPECT_EQ(phases.rowCount(), 8);
    phases.restart(1.5, 0.036600996);
    EXPECT_EQ(phases.rowCount(), 14);
}

BatchOutput RunPhases(std::vector<std::string> args) {
    args.insert(args.begin(), "--phases");
    return RunBatch(std::move(args));
}

TEST(PhaseBatch, TheCalendarOfAugust2026) {
    const BatchOutput r = RunPhases({"--start", "2026-08-01 00:00"});
    EXPECT_EQ(r.code, kBatchOk) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(MatchesGoldenText(r.out, "phases_2026-08-01.txt"));
}

TEST(PhaseBatch, ASolarAndALunarEclipseJoinedInTheForecast) {
    // The annular eclipse of 17 February 2026 is seen from Antarctica, the total lunar
    // eclipse of 3 March while the Moon is below Paris's horizon.
    const BatchOutput r = RunPhases({"--start", "2026-02-01 00:00"});
    EXPECT_EQ(r.code, kBatchOk) << r.err;
    EXPECT_TRUE(MatchesGoldenText(r.out, "phases_2026-02-01.txt"));
    EXPECT_NE(r.out.find("Eclipse de Soleil le Mardi 17/02/26 12h11 Invisible  et  de Lune totale "
                         "le Mardi 03/03/26 11h33 Invisible "),
              std::string::npos)
        << r.out;
}

// Every phase of 2026 to 2030 as the search finds it, calendar after calendar, against
// PyEphem's phases at test time: within 3 minutes (the rows show the minute begun).
TEST(PhaseBatch, ThePhasesOf2026To2030WithinThreeMinutesOfAnIndependentEphemeris) {
    const std::map<std::string, std::string> names = {{"new", "Nouvelle Lune"},
                                                      {"first", "Premier Quartier"},
                                                      {"full", "Pleine Lune"},
                                                      {"last", "Dernier Quartier"}};
    std::multimap<std::string, double> reference; // phase name -> minutes since 2026
    const double origin = InstantOf({2026, 1, 1, 0, 0, 0}).dayNumber;
    auto minutes = [&](const DateTimeFields& t, double seconds) {
        const Instant i = InstantOf(t);
        return ((i.dayNumber - origin) + i.dayFraction) * 1440 + seconds / 60;
    };
    std::istringstream phases(PythonReference("sky_reference.py", "phases 2025 2032"));
    std::string kind, day, time;
    while (phases >> kind >> day >> time) {
        DateTimeFields t{};
        double seconds = 0;
        std::sscanf(day.c_str(), "%d/%d/%d", &t.year, &t.month, &t.day);
        std::sscanf(time.c_str(), "%d:%d:%lf", &t.hour, &t.minute, &seconds);
        reference.emplace(names.at(kind), minutes(t, seconds));
    }
    ASSERT_GT(reference.size(), 300U) << "python3-ephem gave no phases";

    const std::regex row(R"(^(Nouvelle Lune|Premier Quartier|Pleine Lune|Dernier Quartier) .*)"
                         R"(--- +(\d\d)/(\d\d)/(\d{4}) +--- (\d\d)h(\d\d)m  UTC)");
    std::set<long> checked;
    DateTimeFields start{2026, 1, 1, 0, 0, 0};
    while (start.year < 2031) {
        char startText[64];
        std::snprintf(startText, sizeof startText, "%04d-%02d-%02d %02d:%02d", start.year,
                      start.month, start.day, start.hour, start.minute);
        const BatchOutput r = RunPhases({"--start", startText});
        ASSERT_EQ(r.code, kBatchOk) << r.err;
        std::istringstream lines(r.out);
        std::string line;
        DateTimeFields last = start;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, row)) continue;
            const DateTimeFields t{std::stoi(m[4]), std::stoi(m[3]), std::stoi(m[2]),
                                   std::stoi(m[5]), std::stoi(m[6]), 0};
            const double shown = minutes(t, 0);
            double nearest = 1e9;
            const auto [from, to] = reference.equal_range(m[1]);
            for (auto it = from; it != to; ++it)
                if (std::fabs(it->second - shown) < std::fabs(nearest))
                    nearest = it->second - shown;
            // The row shows the minute begun: the phase lies in it or up to 3 minutes away.
            EXPECT_LE(nearest, 4) << line;
            EXPECT_GE(nearest, -3) << line;
            if (t.year < 2031) checked.insert(std::lround(shown));
            last = t;
        }
        ASSERT_TRUE(last.year != start.year || last.month != start.month || last.day != start.day ||
                    last.hour != start.hour || last.minute != start.minute)
            << "no phase after " << startText;
        start = last;
        ++start.minute;
    }
    // 61.9 lunations in five years: 247 phases.
    EXPECT_GE(checked.size(), 247U);
}

TEST(PhaseBatch, OptionsOfAPredictionAreRefused) {
    for (const char* option : {"--mode", "--satellite", "--hours", "--picture", "--display"}) {
        std::string error;
        EXPECT_FALSE(ParseBatchArguments({"--batch", "--phases", option, "1"}, error)) << option;
        EXPECT_EQ(error, "--phases se passe de --mode, --satellite, --hours et --picture");
    }
    std::string error;
    const auto options = ParseBatchArguments({"--phases", "--batch"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->phases);
    EXPECT_FALSE(options->startUtc);
}

// The month view run by the cycle on the default installation: the Sun and the Moon only,
// without waiting for the clock, the calendar's rows as the batch prints them.
TEST(PhaseCycle, TheCycleFillsTheCalendarWithoutWaiting) {
    Program program = DefaultProgram('A');
    LoadPhaseBodies(program);
    program.run.calcMode = RealTime;
    program.run.displayType = Planisphere;
    program.menus.setChecked("phaselune", true);
    FakeClock clock(Clock::toMillis({2026, 8, 1, 0, 0, 0, 0}));
    HeadlessEventPump pump(clock);
    pump.setYieldStep(0);
    RecordingBeep beep;
    struct Closing final : PhaseRecorder {
        RunState* run = nullptr;
        int names = 0;
        void printPhaseText(int row, const std::string& text) override {
            PhaseRecorder::printPhaseText(row, text);
            if (row == 8) run->restartRequest = 1;
        }
        void showSatelliteName(const std::string& name) override {
            EXPECT_TRUE(name == "Soleil" || name == "Lune") << name;
            ++names;
        }
    } out;
    out.run = &program.run;
    CalculationCycle cycle(program, pump, beep, out.displays());
    cycle.moonPhases().restart(1, program.table.elements[2].meanMotion);
    cycle.begin();
    EXPECT_EQ(cycle.sweep(), CalculationCycle::SweepEnd::Restart);
    EXPECT_EQ(clock.nowMillis(), Clock::toMillis({2026, 8, 1, 0, 0, 0, 0}));
    EXPECT_EQ(out.rows[1].substr(0, 16), "Dernier Quartier");
    EXPECT_EQ(out.rows[7].rfind("Aujourd'hui ", 0), 0U);
    EXPECT_EQ(out.pictures.size(), 1U);
    EXPECT_EQ(beep.count, 0);
    EXPECT_GT(out.names, 100);
}

// A complete calendar stands until the next minute of the clock before it is searched
// again: searching it again at once would find the same phases and keep a core busy. The
// search itself lets the window draw only once in a while (each yield moves the test clock
// by 1 ms).
TEST(PhaseCycle, ACompleteCalendarWaitsForTheNextMinute) {
    Program program = DefaultProgram('A');
    LoadPhaseBodies(program);
    program.run.calcMode = RealTime;
    program.run.displayType = Planisphere;
    program.menus.setChecked("phaselune", true);
    const Millis start = Clock::toMillis({2026, 8, 1, 0, 0, 20, 0});
    FakeClock clock(start);
    HeadlessEventPump pump(clock);
    pump.setYieldStep(1);
    RecordingBeep beep;
    struct Forecasts final : PhaseRecorder {
        FakeClock* clock = nullptr;
        RunState* run = nullptr;
        std::vector<Millis> at; // the clock at each forecast line
        void printPhaseText(int row, const std::string& text) override {
            PhaseRecorder::printPhaseText(row, text);
            if (row != 8) return;
            at.push_back(clock->nowMillis());
            if (at.size() == 3) run->restartRequest = 1;
        }
    } out;
    out.clock = &clock;
    out.run = &program.run;
    CalculationCycle cycle(program, pump, beep, out.displays());
    cycle.moonPhases().restart(1, program.table.elements[2].meanMotion);
    cycle.begin();
    EXPECT_EQ(cycle.sweep(), CalculationCycle::SweepEnd::Restart);
    ASSERT_EQ(out.at.size(), 3U);
    // The first calendar is searched at once; each next one at the next whole minute.
    const long points = cycle.pointsComputed();
    ASSERT_GT(points, 300);
    Millis yields = out.at[0] - start;
    for (const int minute : {1, 2}) {
        const Millis due = Clock::toMillis({2026, 8, 1, 0, minute, 0, 0});
        EXPECT_GE(out.at[static_cast<std::size_t>(minute)], due);
        yields += out.at[static_cast<std::size_t>(minute)] - due;
    }
    EXPECT_LE(yields, points / 32 + 6);
}

// A damaged Sun or Moon ends its view with a message, in the month view as in the line view.
TEST(PhaseCycle, ADamagedBodyEndsTheView) {
    struct Abandoning final : NullDisplays {
        std::vector<std::string> messages;
        void abandonSunMoonView(const std::string& message) override {
            messages.push_back(message);
        }
    };
    struct Case {
        bool phases;
        double eccentricity, meanMotion;
    };
    for (const Case c : {Case{true, 1.2, 0.0366}, Case{true, 0.05, 0}, Case{false, 1.2, 0.0366},
                         Case{false, 0.05, 0}}) {
        Program program = DefaultProgram('A');
        LoadPhaseBodies(program);
        program.table.elements[2].eccentricity = c.eccentricity;
        program.table.elements[2].meanMotion = c.meanMotion;
        program.run.calcMode = RealTime;
        program.run.displayType = c.phases ? Planisphere : SunMoonOverlay;
        program.run.selectedSatellite = "Lune";
        program.menus.setChecked("phaselune", c.phases);
        FakeClock clock(Clock::toMillis({2026, 8, 1, 0, 0, 0, 0}));
        HeadlessEventPump pump(clock);
        pump.setYieldStep(0);
        RecordingBeep beep;
        Abandoning out;
        CalculationCycle cycle(program, pump, beep, out.displays());
        cycle.moonPhases().restart(1, 0.0366);
        cycle.begin();
        EXPECT_EQ(cycle.sweep(), CalculationCycle::SweepEnd::Restart);
        EXPECT_EQ(out.messages,
                  std::vector<std::string>{"Les éléments de Lune sont inutilisables."})
            << c.phases << c.eccentricity;
    }
}

// The displays of the line view drawn on a view fixture's surfaces, as the window does.
struct OverlayDisplays final : NullDisplays {
    ViewFixture& f;
    explicit OverlayDisplays(ViewFixture& fixture) : f(fixture) {}
    void plotSatellite(int i, int colour, int width) override {
        DrawSatellitePoint(f.program, f.surfaces, f.view, i, colour, width, true);
        const auto at = static_cast<std::size_t>(i);
        points.push_back({f.view.traces.lastX[at], f.view.traces.lastY[at]});
    }
    void startSunMoonOverlay(const SunMoonOverlayStart& start) override {
        StartSunMoonOverlay(f.program, f.surfaces, f.view, start);
        ++starts;
    }
    bool sunMoonOverlayDone() override { return f.view.sunMoon.overlayDone; }
    void showSunMoonRow(const SunMoonRow& row) override {
        ShowSunMoonRow(f.program, f.surfaces, f.view, row);
        rows.push_back(row);
    }
    int starts = 0;
    std::vector<SunMoonRow> rows;
    std::vector<MapPixel> points; // each point of the traced line, as projected
};

struct OverlayFixture : ViewFixture {
    RecordingBeep beep;
    OverlayDisplays out{*this};
    FakeClock clock;
    HeadlessEventPump pump{clock};
    CalculationCycle cycle{program, pump, beep, out.displays()};

    explicit OverlayFixture(LocalDateTime utc) : clock(Clock::toMillis(utc)) {
        pump.setYieldStep(0);
        program.run.displayType = Planisphere;
        program.run.calcMode = RealTime;
        program.station.utcOffset = "0";
        FillSatelliteColours(view, 1250);
        view.mapsDrawn = 0;
        DrawMaps(program, surfaces, view, repoData("default/nuvek/cartes/cartgra0"));
        ShowDisplayAreas(program, surfaces, view);
        program.table.count = 1;
        program.table.names[1] = "Ao-7";
        program.table.elements[1] = ListBSatellite("Ao-7");
        program.lists.listB.entries = {ListBSatellite("Soleil"), ListBSatellite("Lune")};
    }
    void enter(const std::string& item) {
        ScriptedDialogs dialogs;
        ASSERT_TRUE(EnterLineView(program, surfaces, view, dialogs, false, item));
        program.run.restartRequest = 0;
        cycle.begin();
        EXPECT_EQ(cycle.sweep(), CalculationCycle::SweepEnd::Done);
    }
};

TEST(LineView, TheSunsMedianLineOnThePlanisphere) {
    OverlayFixture f({2026, 6, 21, 12, 0, 0, 0});
    f.enter("traceligne");
    ASSERT_EQ(f.out.starts, 1);
    ASSERT_EQ(f.out.rows.size(), 1U);
    EXPECT_EQ(f.out.rows[0].name, "Soleil");
    EXPECT_NEAR(f.out.rows[0].latitudeDeg, 23.4, 0.6);
    // A word lost from the map ("Nuit" is 40 pixels) fails the comparison.
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/sun_median_line", {4, 8}));
    // The line stays: the next second only moves the marker and prints the row.
    f.clock.advance(1000);
    f.cycle.sweep();
    EXPECT_EQ(f.out.starts, 1);
    EXPECT_EQ(f.out.rows.size(), 2U);
}

// Where a body stands overhead: its declination and East longitude.
struct BodyPlace {
    double declinationDeg, eastLongitudeDeg;
};

// The Sun by the low-precision formulas of the Astronomical Almanac (about 0.01°),
// independent of the program's engine.
BodyPlace ReferenceSun(LocalDateTime utc) {
    const double n = Clock::toMillis(utc) / 86400000.0 - 10957.5; // days from J2000.0
    const double meanLon = 280.460 + 0.9856474 * n;
    const double g = (357.528 + 0.9856003 * n) * kDegToRad;
    const double eclipticLon =
        (meanLon + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kDegToRad;
    const double obliquity = (23.439 - 0.0000004 * n) * kDegToRad;
    const double ra =
        std::atan2(std::cos(obliquity) * std::sin(eclipticLon), std::cos(eclipticLon));
    const double gmstDeg = 280.46061837 + 360.98564736629 * n;
    return {std::asin(std::sin(obliquity) * std::sin(eclipticLon)) * kRadToDeg,
            std::remainder(ra * kRadToDeg - gmstDeg, 360.0)};
}

// The body's elevation seen from the Earth's centre at a place.
double ElevationDeg(const BodyPlace& body, double latitudeDeg, double eastLongitudeDeg) {
    const double d = body.declinationDeg * kDegToRad, lat = latitudeDeg * kDegToRad;
    const double h = std::cos(lat) * std::cos(d) *
                         std::cos((eastLongitudeDeg - body.eastLongitudeDeg) * kDegToRad) +
                     std::sin(lat) * std::sin(d);
    return std::asin(std::clamp(h, -1.0, 1.0)) * kRadToDeg;
}

// The traced line is the terminator (or the Moon's horizon) of the instant it is drawn for:
// the body stands on the horizon at each of its points. The solstices and equinoxes of 2026
// (published instants, when the reference Sun stands at ±23.44° or on the Equator) and a
// winter morning. The Moon is checked against the program's own Moon, as its row shows it.
TEST(LineView, TheLinesAreTheHorizonsOfTheirBodies) {
    struct Case {
        LocalDateTime utc;
        double declinationDeg; // NAN: not a published figure
    };
    const Case cases[] = {
        {{2026, 3, 20, 14, 46, 0, 0}, 0},  {{2026, 6, 21, 8, 24, 0, 0}, 23.44},
        {{2026, 9, 23, 0, 5, 0, 0}, 0},    {{2026, 12, 21, 20, 50, 0, 0}, -23.44},
        {{2026, 12, 13, 8, 0, 0, 0}, NAN},
    };
    for (const Case& c : cases) {
        const BodyPlace sun = ReferenceSun(c.utc);
        if (!std::isnan(c.declinationDeg)) {
            EXPECT_NEAR(sun.declinationDeg, c.declinationDeg, 0.02) << c.utc.month;
        }
        for (const std::string item : {"traceligne", "zonegrise", "lignelune"}) {
            OverlayFixture f(c.utc);
            f.enter(item);
            ASSERT_GT(f.out.points.size(), 50U);
            const SunMoonRow& row = f.out.rows.at(0);
            const BodyPlace body =
                item == "lignelune" ? BodyPlace{row.latitudeDeg, -row.longitudeWestDeg} : sun;
            const MapGeometry g = ComputeMapGeometry(f.view.layout);
            double worstDeg = 0, worstLat = 0, worstLon = 0;
            for (const MapPixel& p : f.out.points) {
                const double lat = (g.mapCentreY - p.y) / g.latScale * kRadToDeg;
                const double lon = (p.x - g.planisphereCentreX) / g.lonScale * kRadToDeg;
                const double el = ElevationDeg(body, lat, lon);
                if (std::fabs(el) > std::fabs(worstDeg)) {
                    worstDeg = el;
                    worstLat = lat;
                    worstLon = lon;
                }
            }
            // A pixel is 0.76° of longitude.
            EXPECT_LE(std::fabs(worstDeg), 1.5)
                << item << " " << c.utc.month << "/" << c.utc.day << ": " << row.name << " at "
                << worstDeg << "° over " << worstLat << "° N, " << worstLon << "° E";
        }
    }
}

TEST(LineView, TheGreyZoneOnThePlanisphere) {
    OverlayFixture f({2026, 12, 21, 8, 0, 0, 0});
    f.enter("zonegrise");
    EXPECT_TRUE(f.program.menus.checked("zonegrise"));
    EXPECT_FALSE(f.program.menus.checked("traceligne"));
    EXPECT_EQ(f.view.sunMoon.shade.shadeMode, 1);
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/sun_grey_zone", {4, 8}));
}

TEST(LineView, TheMoonsLineOnThePlanisphere) {
    OverlayFixture f({2026, 8, 20, 6, 0, 0, 0});
    f.enter("lignelune");
    ASSERT_EQ(f.out.rows.size(), 1U);
    EXPECT_EQ(f.out.rows[0].name, "Lune");
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/moon_median_line", {4, 8}));
}

TEST(LineView, PenumbraBeepsObeyTheSoundSwitch) {
    // 2026-06-21 at Paris: the Sun sets near 19h58 UTC; at 20h05 it stands in the band.
    for (const bool sound : {true, false}) {
        OverlayFixture f({2026, 6, 21, 20, 5, 0, 0});
        f.program.run.soundOn = sound;
        f.enter("zonegrise");
        for (int k = 0; k < 11; ++k) {
            f.clock.advance(1000);
            f.cycle.sweep();
        }
        ASSERT_TRUE(f.out.rows.back().penumbra) << f.out.rows.back().elevationDeg;
        EXPECT_EQ(f.beep.count, sound ? kPenumbraBeeps : 0);
    }
}

} // namespace
} // namespace nuvek::test
