/*
 * Tests how satellite markers, their traces, their name plates and clicks on the views behave,
 * using fixtures that drive one program state and compare canvas pixels or golden images.
 * MarkerFixture sets the sub-satellite point and body radius on the engine and then calls
 * DrawSatellitePoint, so each plot adds one computed position. The trace state left in view.traces
 * (last pixel, hidden flags, marker places) is read back to locate what was drawn. Trace-file and
 * click tests build on the same fixture through TraceFileFixture, ClickFixture and
 * TableClickFixture.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"
#include "view_fixture.h"
#include "views/map_series.h"
#include "views/markers.h"
#include "views/projection.h"
#include "views/trace_file.h"

namespace nuvek {
namespace {

using test::matchesGolden;
using test::ViewFixture;

constexpr double kEarthRadiusKm = 6378.16;

// Flattens a canvas row by row, so pixel (x, y) sits at index y * width + x; the tests below index
// the saved copies this way.
std::vector<Color> Pixels(const Canvas& c) {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(c.width() * c.height()));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            out.push_back(c.pixel(x, y));
    return out;
}

// Starts every test on the planisphere; a test that switches displayType must read the canvas
// through mapCanvas afterwards.
struct MarkerFixture : test::MapFixture {
    MarkerFixture() : MapFixture(Planisphere) {}
    // Satellite i computed at (latitude, east longitude), altitudeKm above the ground.
    void plot(int i, double latitudeDeg, double eastLongitudeDeg, double altitudeKm = 800,
              int colour = 14, int width = 1) {
        program.engine.subLatitude = latitudeDeg;
        // The engine counts longitude westward from 0 to 360: 30 degrees west (east -30) becomes
        // 30, and 20 degrees east becomes 340.
        program.engine.subLongitude =
            eastLongitudeDeg <= 0 ? -eastLongitudeDeg : 360 - eastLongitudeDeg;
        program.engine.bodyRadius = kEarthRadiusKm + altitudeKm;
        DrawSatellitePoint(program, surfaces, view, i, colour, width, true);
    }
    // Picks the canvas of the display type in force, with Image6 for the planisphere and any other
    // type.
    Canvas& mapCanvas() {
        switch (program.run.displayType) {
        case GlobeDisplay:
            return surfaces.Image7;
        case AzimuthalMap:
            return surfaces.Image11;
        case VisibleHemisphere:
            return surfaces.Image12;
        default:
            return surfaces.Image6;
        }
    }
};

// One parameter set: the marker style passed to the drawing calls and whether MoveMarker is used
// instead of DrawMarker.
struct XorCase {
    short style;
    bool move;
};

class MarkerXor : public ::testing::TestWithParam<XorCase> {};

// In invert mode a second identical draw must undo the first; the check after the first pass makes
// sure something was drawn at all.
TEST_P(MarkerXor, DrawingTwiceRestoresEveryPixel) {
    MarkerFixture f;
    Canvas& c = f.surfaces.Image6;
    c.setDrawMode(DrawMode::Invert);
    const std::vector<Color> before = Pixels(c);
    for (int k = 0; k < 2; ++k) {
        if (GetParam().move)
            MoveMarker(c, 100, 80, 104, 83, 0xFFFF00, GetParam().style);
        else
            DrawMarker(c, 100, 80, 0xFFFF00, GetParam().style);
        if (k == 0) {
            EXPECT_NE(Pixels(c), before);
        }
    }
    EXPECT_EQ(Pixels(c), before);
}

INSTANTIATE_TEST_SUITE_P(Styles, MarkerXor,
                         ::testing::Values(XorCase{0, false}, XorCase{1, false}, XorCase{0, true},
                                           XorCase{1, true}));

// Drawing at (50, 60) and then moving to (58, 64) in invert mode must give exactly the pixels of
// one marker drawn at (58, 64), for both styles.
TEST(Markers, MovingTheMarkerLeavesItAtTheNewPlaceOnly) {
    for (const short style : {0, 1}) {
        MarkerFixture moved, placed;
        for (Canvas* c : {&moved.surfaces.Image6, &placed.surfaces.Image6})
            c->setDrawMode(DrawMode::Invert);
        DrawMarker(moved.surfaces.Image6, 50, 60, 0x00FFFF, style);
        MoveMarker(moved.surfaces.Image6, 50, 60, 58, 64, 0x00FFFF, style);
        DrawMarker(placed.surfaces.Image6, 58, 64, 0x00FFFF, style);
        EXPECT_EQ(Pixels(moved.surfaces.Image6), Pixels(placed.surfaces.Image6)) << style;
    }
}

// Six points step from 160 east across 180 to 160 west; a segment joined the naive way would run
// across the whole map.
TEST(Markers, CrossingTheDateLineDrawsNoLineAcrossThePlanisphere) {
    MarkerFixture f;
    f.program.run.calcMode = AccessHours; // traces only, no marker
    const std::vector<Color> map = Pixels(f.surfaces.Image6);
    for (const double lon : {160.0, 170.0, 179.0, -179.0, -170.0, -160.0})
        f.plot(1, 10, lon);
    const MapGeometry g = ComputeMapGeometry(f.view.layout);
    const PlanisphereProjection p = PlanisphereOf(g);
    // 175 east lies between the 170 and 179 points, so the trace must cover it, while longitude 0
    // in the middle of the map must keep its original pixel.
    const MapPixel east = p.project(10 * radiansPerDegree, 175 * radiansPerDegree);
    const MapPixel middle = p.project(10 * radiansPerDegree, 0);
    const auto at = [&](MapPixel q) {
        return map[static_cast<std::size_t>(q.y * f.surfaces.Image6.width() + q.x)];
    };
    EXPECT_NE(f.surfaces.Image6.pixel(east.x, east.y), at(east)); // the trace is there
    EXPECT_EQ(f.surfaces.Image6.pixel(middle.x, middle.y), at(middle));
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/trace_date_line", {60, 8}));
}

// On the globe, points at 110 and 125 east fall on the far side; the trace must stop there and
// pick up again at 40 north without a segment bridging the gap.
TEST(Markers, ATraceBehindTheGlobeBreaksAndResumesWithoutAJoiningLine) {
    MarkerFixture f;
    f.program.run.displayType = GlobeDisplay;
    f.program.run.calcMode = AccessHours;
    // Cleared first so that the saved copy and the drawn picture share the same ground.
    f.surfaces.Image7.clear();
    const std::vector<Color> map = Pixels(f.surfaces.Image7);
    struct Point {
        double lat, lon;
        bool nearSide;
    };
    const Point path[] = {{0, 40, true},    {0, 60, true},   {0, 80, true},  {0, 110, false},
                          {20, 125, false}, {40, 120, true}, {40, 100, true}};
    std::vector<MapPixel> placed;
    for (const Point& q : path) {
        f.plot(1, q.lat, q.lon);
        // The last pixel is recorded even for far-side points; only hiddenFlag tells them apart.
        placed.push_back({f.view.traces.lastX[1], f.view.traces.lastY[1]});
        EXPECT_EQ(f.view.traces.hiddenFlag[1], q.nearSide ? 0 : 1) << q.lon;
    }
    const auto mapPixel = [&](int x, int y) {
        return map[static_cast<std::size_t>(y * f.surfaces.Image7.width() + x)];
    };
    // Between the last point before the far side and the first one after it: untouched.
    const MapPixel a = placed[2], b = placed[5];
    // The midpoint between the 80 east point and the 40 north, 120 east point would lie on a
    // joining line, so it must keep the ground pixel.
    const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    EXPECT_EQ(f.surfaces.Image7.pixel(mx, my), mapPixel(mx, my));
    // The near-side pieces are drawn.
    const int px = (placed[0].x + placed[1].x) / 2, py = (placed[0].y + placed[1].y) / 2;
    EXPECT_NE(f.surfaces.Image7.pixel(px, py), mapPixel(px, py));
    EXPECT_TRUE(matchesGolden(f.surfaces.Image7, "views/trace_behind_globe", {60, 8}));
}

struct LowCase {
    short displayType;
    double altitudeKm;
    bool drawn;
};

class LowSatellite : public ::testing::TestWithParam<LowCase> {};

// Two plots are needed so that a trace segment can be drawn; at 9 km nothing may change on any
// map, at 11 km something must.
TEST_P(LowSatellite, IsDrawnOnlyAboveTenKilometres) {
    MarkerFixture f;
    f.program.run.displayType = GetParam().displayType;
    Canvas& c = f.mapCanvas();
    const std::vector<Color> before = Pixels(c);
    f.plot(1, 30, 20, GetParam().altitudeKm);
    f.plot(1, 31, 22, GetParam().altitudeKm);
    EXPECT_EQ(Pixels(c) != before, GetParam().drawn)
        << f.view.traces.lastX[1] << "," << f.view.traces.lastY[1] << " " << c.width() << "x"
        << c.height();
}

INSTANTIATE_TEST_SUITE_P(
    Maps, LowSatellite,
    ::testing::Values(LowCase{Planisphere, 9, false}, LowCase{Planisphere, 11, true},
                      LowCase{GlobeDisplay, 9, false}, LowCase{GlobeDisplay, 11, true},
                      LowCase{AzimuthalMap, 9, false}, LowCase{AzimuthalMap, 11, true},
                      LowCase{VisibleHemisphere, 9, false}, LowCase{VisibleHemisphere, 11, true}));

TEST(Markers, RealTimeMarkerFollowsTheSatelliteWithItsTrace) {
    MarkerFixture f;
    // Satellite 1 climbs north-east in twelve steps and changes width from 1 to 2 after the sixth;
    // satellite 2 runs at 20000 km in colour 10.
    for (int k = 0; k < 12; ++k)
        f.plot(1, 20 + 2 * k, -40 + 3 * k, 800, 14, k < 6 ? 1 : 2);
    for (int k = 0; k < 12; ++k)
        f.plot(2, -30 + 1.5 * k, 100 + 2 * k, 20000, 10);
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/markers_real_time", {60, 8}));
}

// Counts the pixels of satellite colour 10 in the 7 by 7 square around the marker; twelve or more
// show the marker is there on every map type.
TEST(Markers, TheMarkerShowsInTheSatelliteColourOnTheGroundOfEveryMap) {
    for (const short type : {Planisphere, GlobeDisplay, AzimuthalMap, VisibleHemisphere}) {
        MarkerFixture f;
        f.program.run.displayType = type;
        Canvas& c = f.mapCanvas();
        f.plot(1, 0, -30, 800, 10); // the middle of the Atlantic, on every map
        const int x = f.view.traces.lastX[1], y = f.view.traces.lastY[1];
        int coloured = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                coloured += c.pixel(x + dx, y + dy) == f.view.satelliteColours[10] ? 1 : 0;
        EXPECT_GE(coloured, 12) << type;
    }
}

// After ResetSatelliteTraces the marker drawn before the sweep stays on the map until the
// satellite is plotted again; the 17 by 17 square around its old place must then match the bare
// map.
TEST(Markers, ANewSweepMovesTheMarkerLeftOnTheMapWhateverItsColour) {
    MarkerFixture f;
    const std::vector<Color> map = Pixels(f.surfaces.Image6);
    f.plot(1, 10, 10, 800, 10);
    ResetSatelliteTraces(f.view.traces); // a sweep starts; the map keeps its marker
    f.plot(1, 40, 60, 800, 15);
    const MapPixel a{f.view.traces.lastX[1], f.view.traces.lastY[1]};
    f.plot(1, 41, 62, 800, 15); // moved on: only the trace and one marker remain
    const MapPixel first = PlanisphereOf(ComputeMapGeometry(f.view.layout))
                               .project(10 * radiansPerDegree, 10 * radiansPerDegree);
    for (int y = first.y - 8; y <= first.y + 8; ++y)
        for (int x = first.x - 8; x <= first.x + 8; ++x)
            EXPECT_EQ(f.surfaces.Image6.pixel(x, y),
                      map[static_cast<std::size_t>(y * f.surfaces.Image6.width() + x)])
                << x << "," << y;
    // The second plot after the sweep must have moved the last position.
    EXPECT_NE(a, (MapPixel{f.view.traces.lastX[1], f.view.traces.lastY[1]}));
}

// NamePlace puts the plate 6 pixels right of the marker for style 0 and 9 for style 1, with its
// top 5 above the marker: (50, 40) gives (56, 35).
TEST(SatelliteNames, ThePlateStandsRightOfTheMarkerInsideTheMap) {
    struct Case {
        const char* what;
        MapPixel marker;
        short style;
        MapPixel corner;
    };
    // Plates of 30 x 11 pixels on a map of 200 x 100.
    const Case cases[] = {
        {"right of the circles", {50, 40}, 0, {56, 35}},
        {"clear of the antennas", {50, 40}, 1, {59, 35}},
        {"flipped at the right edge", {180, 40}, 0, {145, 35}},
        {"flipped, antennas", {180, 40}, 1, {142, 35}},
        {"last place on the right", {164, 40}, 0, {170, 35}},
        {"first flipped", {165, 40}, 0, {130, 35}},
        {"kept below the top", {50, 2}, 0, {56, 0}},
        {"kept above the bottom", {50, 98}, 0, {56, 89}},
    };
    // When the plate would pass the right edge it flips left: 164 + 6 + 30 = 200 fits, but 165
    // gives 165 - 6 - 30 + 1 = 130; tops are clamped to 0 and to 100 - 11 = 89.
    for (const Case& c : cases)
        EXPECT_EQ(NamePlace(c.marker, 30, 11, c.style, 200, 100), c.corner) << c.what;
    // A plate wider than the map starts at its left edge.
    EXPECT_EQ(NamePlace({100, 40}, 250, 11, 0, 200, 100), (MapPixel{0, 35}));
}

// A real-time run of two satellites, the second one's trace crossing the first one's name
// on the planisphere; the names on from the start or not.
struct NamesRun : MarkerFixture {
    // The map and Image9 are cleared so that runs with and without names start from identical
    // pictures and can be compared pixel for pixel.
    NamesRun(short displayType, bool names) {
        program.run.displayType = displayType;
        mapCanvas().clear();
        surfaces.Image9.clear();
        // Eight satellites in the table, so index 8 is the last one.
        program.table.count = 8;
        program.table.names[8] = "Hotel"; // grey, as the planisphere's ground
        ShowSatelliteNames(program, surfaces, view, names);
        plot(1, 0, -30, 800, 10);
        // Satellite 8 moves south along 20 west from 12 to -12 degrees, past satellite 1 at the
        // equator and 30 west, before both take one more step.
        for (int k = 0; k < 5; ++k)
            plot(8, 12 - 6 * k, -20, 800, 15);
        plot(1, 2, -27, 800, 10);
        plot(8, -18, -20, 800, 15);
    }
    // The pictures a run leaves: the map in force and the space picture beside the globe.
    std::vector<std::vector<Color>> pictures() {
        // Compares both pictures, so a name left on either one makes two runs differ.
        return {Pixels(mapCanvas()), Pixels(surfaces.Image9)};
    }
};

class SatelliteNamesOn : public ::testing::TestWithParam<short> {};

TEST_P(SatelliteNamesOn, EachNameFollowsItsMarkerAndGoesWithoutATrace) {
    const short type = GetParam();
    // Three identical runs that differ only in when the names are turned on: never, from the
    // start, or after the run.
    NamesRun off(type, false), on(type, true), later(type, false);
    EXPECT_NE(on.pictures(), off.pictures());
    // Turned on during the run, the names come at once where the run with them has them.
    ShowSatelliteNames(later.program, later.surfaces, later.view, true);
    EXPECT_TRUE(later.program.menus.checked(satelliteNamesItem));
    EXPECT_EQ(later.pictures(), on.pictures());

    // Beside the markers, in the satellites' colours of the satellite column, the map
    // untouched elsewhere: the names drawn at the earlier points went without a pixel left.
    const Canvas& map = on.mapCanvas();
    const std::vector<Color> without = Pixels(off.mapCanvas());
    for (const int i : {1, 8}) {
        const MarkerPlace& place = on.view.traces.markers[static_cast<std::size_t>(i)];
        ASSERT_TRUE(place.shown) << i;
        const MarkerName& name = place.name;
        EXPECT_EQ(name.text, on.program.table.names[static_cast<std::size_t>(i)]);
        EXPECT_GT(name.left, place.x + 3) << i;
        EXPECT_LE(std::abs(name.top + name.height / 2 - place.y), 1) << i;
        // Counts plate pixels in the colour at index 16 - i, which is 15 for satellite 1 and 8 for
        // satellite 8; 25 or more show the name was written.
        int ink = 0;
        for (int y = name.top; y < name.top + name.height; ++y)
            for (int x = name.left; x < name.left + name.width; ++x)
                ink +=
                    map.pixel(x, y) == on.view.satelliteColours[static_cast<std::size_t>(16 - i)];
        EXPECT_GE(ink, 25) << i;
    }
    // Tells whether a pixel lies in either final plate; every other pixel must equal the run
    // without names, so plates drawn at earlier points must have been fully erased.
    const auto inAName = [&](int x, int y) {
        for (const int i : {1, 8}) {
            const MarkerName& n = on.view.traces.markers[static_cast<std::size_t>(i)].name;
            if (x >= n.left && x < n.left + n.width && y >= n.top && y < n.top + n.height)
                return true;
        }
        return false;
    };
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (!inAName(x, y)) {
                ASSERT_EQ(map.pixel(x, y), without[static_cast<std::size_t>(y * map.width() + x)])
                    << x << "," << y;
            }

    // Turned off, the names go and leave every pixel as the run without them has it.
    ShowSatelliteNames(on.program, on.surfaces, on.view, false);
    EXPECT_FALSE(on.program.menus.checked(satelliteNamesItem));
    // Turning the names off must restore both pictures exactly, not just clear the plates.
    EXPECT_EQ(on.pictures(), off.pictures());
}

INSTANTIATE_TEST_SUITE_P(Maps, SatelliteNamesOn,
                         ::testing::Values(Planisphere, GlobeDisplay, AzimuthalMap,
                                           VisibleHemisphere));

// The second plot is south of the first, so the trace runs upward from the marker and leaves the
// strip to its right to the name alone.
TEST(SatelliteNames, OffNoNameIsDrawn) {
    MarkerFixture f;
    const std::vector<Color> bare = Pixels(f.surfaces.Image6);
    f.plot(1, 0, -30, 800, 10);
    f.plot(1, -8, -30, 800, 10); // southwards: the trace stands above the marker
    EXPECT_TRUE(f.view.traces.markers[1].name.text.empty());
    // Right of the marker, where its name would stand, the bare map.
    const int x = f.view.traces.lastX[1], y = f.view.traces.lastY[1];
    const Canvas& map = f.surfaces.Image6;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = 5; dx <= 40; ++dx)
            EXPECT_EQ(map.pixel(x + dx, y + dy),
                      bare[static_cast<std::size_t>((y + dy) * map.width() + x + dx)])
                << dx << "," << dy;
}

TEST(SatelliteNames, TwoNamesBesideTheirMarkersOnThePlanisphere) {
    NamesRun f(Planisphere, true);
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/satellite_names_planisphere", {60, 8}));
}

TEST(SatelliteNames, AtTheRightEdgeTheNameStandsLeftOfTheMarker) {
    MarkerFixture f;
    ShowSatelliteNames(f.program, f.surfaces, f.view, true);
    f.plot(2, 0, 178, 800, 10);
    const MarkerPlace& place = f.view.traces.markers[2];
    // At 178 east the plate does not fit on the right, so it must end more than 3 pixels left of
    // the marker and still start inside the map.
    EXPECT_LT(place.name.left + place.name.width, place.x - 3);
    EXPECT_GE(place.name.left, 0);
}

// The trace file of the picked satellite, followed on the visible-surface view.
struct TraceFileFixture : MarkerFixture {
    test::TempDir root;
    FileSystem fs{root.path()};
    // The directory must exist under the temporary root before ResetTraceFile writes the file; the
    // file is written only while visuglobe is checked and the picked satellite is 1.
    TraceFileFixture() {
        std::filesystem::create_directories(root / "nuvek" / "traces");
        program.paths.tracesDir = "C:\\NUVEK\\TRACES";
        ResetTraceFile(program, fs);
        program.menus.setChecked("visuglobe", true);
        view.pickedSatellite = 1;
        program.table.eventText[1] = "Invisible";
    }
    void step(int k) {
        program.engine.subLatitude = 10;
        program.engine.subLongitude = 5.0 * k; // west, far enough apart each time
        program.engine.bodyRadius = kEarthRadiusKm + 800;
        TraceFileStep(program, view, fs, 1);
    }
    std::vector<std::string> lines() {
        std::istringstream in(test::readFile(root / "nuvek" / "traces" / "traceur1.dat"));
        // Strips a trailing carriage return from each line, since the file ends its lines with CR
        // LF.
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line.substr(0, line.find('\r')));
        return out;
    }
};

TEST(TraceFileWriting, GrowsBySevenPointsAtATime) {
    struct Case {
        int steps;
        std::size_t lines;
    };
    // The cases expect the header line "0" and then groups of seven points, with the first point
    // never written: 9 steps give 8 lines, 16 steps give 15.
    for (const Case c : {Case{1, 1}, Case{8, 1}, Case{9, 8}, Case{15, 8}, Case{16, 15}}) {
        TraceFileFixture f;
        for (int k = 0; k < c.steps; ++k)
            f.step(k);
        const std::vector<std::string> lines = f.lines();
        EXPECT_EQ(lines.size(), c.lines) << c.steps;
        EXPECT_EQ(lines.front(), "0");
        if (lines.size() > 1) {
            EXPECT_EQ(lines[1], "10,5,1"); // the second point first
        }
    }
}

TEST(TraceFileWriting, OnlyThePickedSatelliteWithTracesOnTheVisibleSurfaceView) {
    for (int which = 0; which < 3; ++which) {
        TraceFileFixture f;
        // Each case breaks exactly one condition: another satellite picked, traces set to "Sans",
        // or the visible-surface view unchecked.
        if (which == 0) f.view.pickedSatellite = 2;
        if (which == 1) f.view.traceWord = "Sans";
        if (which == 2) f.program.menus.setChecked("visuglobe", false);
        for (int k = 0; k < 20; ++k)
            f.step(k);
        EXPECT_EQ(f.lines(), std::vector<std::string>{"0"}) << which;
    }
}

TEST(TraceFileWriting, MapRenewLeavesTheSingleLineZero) {
    TraceFileFixture f;
    for (int k = 0; k < 9; ++k)
        f.step(k);
    ASSERT_EQ(f.lines().size(), 8u);
    // The last argument becomes the run's elapsed start second, as the next test checks with 3600.
    MapRenew(f.program, f.surfaces, f.view, f.fs, 0);
    EXPECT_EQ(test::readFile(f.root / "nuvek" / "traces" / "traceur1.dat"), "0\r\n");
    EXPECT_EQ(f.view.traceFile.groups, 0);
}

TEST(Markers, MapRenewStartsEveryTraceAgainAndWipesTheMap) {
    MarkerFixture f;
    const std::vector<Color> map = Pixels(f.surfaces.Image6);
    f.plot(1, 10, 10);
    f.plot(1, 12, 14);
    // Set to a value other than 2 so that the reset by MapRenew shows.
    f.view.traces.hiddenState.fill(1);
    ASSERT_NE(Pixels(f.surfaces.Image6), map);
    test::TempDir root;
    // After MapRenew the map must match its first state, and every trace must restart with
    // traceStart 1, hiddenState 2 and hiddenFlag 1.
    MapRenew(f.program, f.surfaces, f.view, FileSystem(root.path()), 3600);
    EXPECT_EQ(f.program.run.elapsedStartSecond, 3600);
    EXPECT_EQ(Pixels(f.surfaces.Image6), map);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.view.traces.traceStart[static_cast<std::size_t>(i)], 1);
        EXPECT_EQ(f.view.traces.hiddenState[static_cast<std::size_t>(i)], 2);
        EXPECT_EQ(f.view.traces.hiddenFlag[static_cast<std::size_t>(i)], 1);
    }
    EXPECT_EQ(f.program.run.userSignal, 1);
}

// Clicks.
struct ClickFixture : MarkerFixture {
    ScriptedDialogs dialogs;
    ClickFixture() {
        // Index 0 is unused; satellites 2 and 3 sit only 2 pixels apart horizontally, so a click
        // can fall within reach of both.
        view.traces.lastX = {0, 40, 100, 102};
        view.traces.lastY = {0, 40, 100, 101};
        // Shown only once a satellite is picked.
        surfaces.sattelec.hide();
        surfaces.azimelev.hide();
    }
    // Passes the canvas clicked on along with fractional coordinates.
    void click(const Canvas& c, double x, double y) {
        ClickCanvas(program, surfaces, view, dialogs, c, x, y);
    }
};

TEST(Clicks, TheFirstSatelliteWithinThreePixelsIsPicked) {
    struct Case {
        double x, y;
        short picked;
    };
    // A hit needs at most 3 pixels on each axis, and the lowest index wins: (101, 100) reaches
    // both 2 and 3 and picks 2, (105, 102) reaches only 3, (44, 40) is 4 pixels from 1 and picks
    // nothing.
    for (const Case c : {Case{101, 100, 2}, Case{103, 101, 2}, Case{105, 102, 3}, Case{42, 37, 1},
                         Case{44, 40, 0}, Case{300, 200, 0}}) {
        ClickFixture f;
        f.click(f.surfaces.Image6, c.x, c.y);
        EXPECT_EQ(f.view.pickedSatellite, c.picked) << c.x << "," << c.y;
        EXPECT_EQ(f.view.pickState, c.picked ? 6 : 0);
        EXPECT_EQ(f.view.followState, c.picked ? 2 : 0);
        EXPECT_EQ(f.surfaces.azimelev.visible(), c.picked != 0);
        EXPECT_TRUE(f.dialogs.records().empty());
    }
}

TEST(Clicks, OnTheGlobeOnlySatellitesOnTheNearSide) {
    ClickFixture f;
    f.program.run.displayType = GlobeDisplay;
    // Satellite 2 is marked hidden, so the click that picks 2 on the planisphere picks 3 here.
    f.view.traces.hiddenFlag = {1, 0, 1, 0};
    f.click(f.surfaces.Image7, 101, 100);
    EXPECT_EQ(f.view.pickedSatellite, 3);
}

// Satellite 2 is decayed, so the click shows one Ok message and leaves the pick, the follow state
// and both boxes as they were.
TEST(Clicks, ADecayedSatelliteGivesItsMessageAndChangesNothing) {
    ClickFixture f;
    f.program.table.eventText[2] = "Volatilisé";
    f.dialogs.answer(Answer::Ok);
    f.click(f.surfaces.Image6, 100, 100);
    ASSERT_EQ(f.dialogs.records().size(), 1u);
    EXPECT_EQ(f.dialogs.last().text, "Impossible,Bravo s'est volatilisé!!");
    EXPECT_EQ(f.view.pickedSatellite, 0);
    EXPECT_EQ(f.view.followState, 0);
    EXPECT_FALSE(f.surfaces.sattelec.visible());
    EXPECT_FALSE(f.surfaces.azimelev.visible());
}

// The click height is the middle of the given row, 0.3 character heights of margin plus 0.945 per
// row.
TEST(Clicks, TheSatelliteColumn) {
    struct Case {
        std::string chosen; // "" for all satellites
        int row;
        short picked;
        std::string chosenAfter;
        int renewals;
    };
    for (const Case& c : {Case{"", 2, 2, "", 0}, Case{"", 9, 3, "", 0}, Case{"", -4, 1, "", 0},
                          Case{"Alpha", 3, 3, "Charlie", 1}, Case{"Alpha", 1, 0, "Alpha", 0}}) {
        ClickFixture f;
        f.program.run.selectedSatellite = c.chosen;
        const double ch = f.surfaces.Image2.textHeight();
        // The cases expect rows past the end to land on satellite 3 and rows above the top on
        // satellite 1; with one satellite chosen, row 3 switches the choice to Charlie and renews
        // the map once, while row 1 changes nothing.
        ClickSatelliteColumn(f.program, f.surfaces, f.view, f.dialogs,
                             0.3 * ch + 0.945 * ch * (c.row + 0.5));
        EXPECT_EQ(f.view.pickedSatellite, c.picked) << c.chosen << c.row;
        EXPECT_EQ(f.program.run.selectedSatellite, c.chosenAfter) << c.chosen << c.row;
        EXPECT_EQ(f.links.mapRenewals, c.renewals) << c.chosen << c.row;
        EXPECT_EQ(f.program.run.userSignal, c.chosen.empty() ? 0 : 1);
    }
}

struct TableClickFixture : ClickFixture {
    TableClickFixture() {
        program.run.displayType = TableDisplay;
        view.lines[1].name = "Charlie";
        view.lines[2].name = "Alpha";
        view.lines[3].name = "Bravo";
    }
    void clickLine(double line) { click(surfaces.Image1, 1, (2.8 + line) * view.tableLinePitch); }
};

TEST(Clicks, ATableLinePicksItsSatelliteAndShowsItsBoxes) {
    TableClickFixture f;
    f.clickLine(3);
    EXPECT_EQ(f.view.pickedSatellite, 2);
    EXPECT_EQ(f.view.pickState, 6);
    EXPECT_TRUE(f.surfaces.sattelec.visible());
    EXPECT_TRUE(f.surfaces.azimelev.visible());
    EXPECT_TRUE(f.dialogs.records().empty());
}

TEST(Clicks, ADecayedTableLineGivesItsMessage) {
    TableClickFixture f;
    f.program.table.eventText[1] = "Volatilisé";
    f.dialogs.answer(Answer::Ok);
    f.clickLine(2);
    ASSERT_EQ(f.dialogs.records().size(), 1u);
    EXPECT_EQ(f.dialogs.last().text, "Impossible,Alpha s'est volatilisé!!");
    EXPECT_EQ(f.view.pickedSatellite, 0);
    EXPECT_FALSE(f.surfaces.azimelev.visible());
}

TEST(Clicks, OutsideTheLinesShownNothingChanges) {
    for (const double line : {0.0, -1.0, 4.0, 40.0}) {
        TableClickFixture f;
        if (line == 40.0) f.view.lines[16].name = "Alpha"; // remembered but not shown
        f.clickLine(line == 40.0 ? RowsAvailable(f.program, f.view) + 1 : line);
        EXPECT_EQ(f.view.pickedSatellite, 0) << line;
        EXPECT_EQ(f.view.pickState, 0) << line;
        EXPECT_FALSE(f.surfaces.azimelev.visible()) << line;
        EXPECT_TRUE(f.dialogs.records().empty());
    }
}

} // namespace
} // namespace nuvek
