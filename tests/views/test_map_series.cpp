/*
 * Drives DrawMaps through its series of five map canvases, using a fixture that defaults to the
 * planisphere in real time. Each drawSeries call resets the view's mapsDrawn counter to 0 and
 * reads the coast file from the repository data. The tests compare the finished canvases with
 * golden images. They also check the counter, which canvases keep a background, and their draw
 * modes. Further cases cover a colour change, a series resumed part way, the globe frame clearing,
 * the loading label, and damaged or missing coast files.
 */
#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "view_fixture.h"
#include "views/map_drawing.h"
#include "views/map_series.h"

namespace nuvek {
namespace {

using test::matchesGolden;
using test::ViewFixture;

// The labels are drawn with the installed fonts: allow a few pixels of hinting difference.
constexpr test::GoldenTolerance labelTolerance{60, 8};

// A view fixture preset to the planisphere display in real-time mode, the combination that draws
// all five maps.
struct MapFixture : ViewFixture {
    // Passing 957 × 660, i.e. 638 × 440 times 1.5, gives the scaled layout used by the _x1_5
    // golden.
    explicit MapFixture(int width = 638, int height = 440) : ViewFixture(width, height) {
        program.run.displayType = Planisphere;
        program.run.calcMode = RealTime;
    }
    void southWest() {
        program.station.latitude = -34.6037f; // Buenos Aires: south, west of Greenwich
        program.station.longitude = 58.3816f;
    }
    // DrawMaps resumes from view.mapsDrawn, so setting it to 0 forces the whole series; the resume
    // is shown by FromThreeDraws….
    void drawSeries() {
        view.mapsDrawn = 0;
        DrawMaps(program, surfaces, view, test::repoData("default/nuvek/cartes/cartgra0"));
    }
};

TEST(MapSeries, PlanisphereParisAtScale1) {
    MapFixture f;
    f.drawSeries();
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/planisphere_paris", labelTolerance));
}

TEST(MapSeries, PlanisphereParisAtScale1_5) {
    MapFixture f(957, 660);
    f.drawSeries();
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/planisphere_paris_x1_5", labelTolerance));
}

TEST(MapSeries, SmallGlobeParis) {
    MapFixture f;
    f.drawSeries();
    EXPECT_TRUE(matchesGolden(f.surfaces.Image9, "views/small_globe_paris"));
}

TEST(MapSeries, LargeGlobeParis) {
    MapFixture f;
    f.drawSeries();
    EXPECT_TRUE(matchesGolden(f.surfaces.Image7, "views/large_globe_paris"));
}

TEST(MapSeries, AzimuthalMapParis) {
    MapFixture f;
    f.drawSeries();
    EXPECT_TRUE(matchesGolden(f.surfaces.Image11, "views/azimuthal_map_paris", labelTolerance));
}

TEST(MapSeries, HemisphereParis) {
    MapFixture f;
    f.drawSeries();
    EXPECT_TRUE(matchesGolden(f.surfaces.Image12, "views/hemisphere_paris", labelTolerance));
}

TEST(MapSeries, AzimuthalMapSouthWest) {
    MapFixture f;
    f.southWest();
    f.drawSeries();
    EXPECT_TRUE(
        matchesGolden(f.surfaces.Image11, "views/azimuthal_map_south_west", labelTolerance));
}

TEST(MapSeries, HemisphereSouthWest) {
    MapFixture f;
    f.southWest();
    f.drawSeries();
    EXPECT_TRUE(matchesGolden(f.surfaces.Image12, "views/hemisphere_south_west", labelTolerance));
}

// After a full series the counter reads 5, the loading label is hidden, and every map canvas plus
// Image5 keeps its picture as background. The map canvases are left in Invert mode for the moving
// marks.
TEST(MapSeries, AllFiveMapsBecomeBackgroundsAndTheFrameHides) {
    MapFixture f;
    f.drawSeries();
    EXPECT_EQ(f.view.mapsDrawn, 5);
    EXPECT_FALSE(f.surfaces.etiquettecharge.visible());
    EXPECT_TRUE(f.surfaces.Image5.hasBackground());
    for (const Canvas* c : {&f.surfaces.Image6, &f.surfaces.Image9, &f.surfaces.Image7,
                            &f.surfaces.Image11, &f.surfaces.Image12}) {
        EXPECT_TRUE(c->hasBackground());
        EXPECT_EQ(c->drawMode(), DrawMode::Invert);
    }
    EXPECT_FALSE(f.surfaces.Image11.redrawCopy());
}

// Clearing a canvas that holds a background brings back the map, not a plain back colour. So the
// line drawn in Copy mode disappears and the golden matches again.
TEST(MapSeries, ClearingTheCanvasBringsBackTheMap) {
    MapFixture f;
    f.drawSeries();
    f.surfaces.Image6.setDrawMode(DrawMode::Copy);
    f.surfaces.Image6.line(0, 0, 500, 250, standardColours[14]);
    f.surfaces.Image6.clear();
    EXPECT_TRUE(matchesGolden(f.surfaces.Image6, "views/planisphere_paris", labelTolerance));
}

// With the Sun and Moon overlay, only the planisphere switches to Merge; the large globe stays in
// Invert.
TEST(MapSeries, SunMoonViewMergesOnThePlanisphere) {
    MapFixture f;
    f.program.run.displayType = SunMoonOverlay;
    f.drawSeries();
    EXPECT_EQ(f.surfaces.Image6.drawMode(), DrawMode::Merge);
    EXPECT_EQ(f.surfaces.Image7.drawMode(), DrawMode::Invert);
}

// A table display draws no map in real time, yet draws all five when the calculation mode is
// AccessibleOrbits.
TEST(MapSeries, TableOutsideTheOrbitListDrawsNothing) {
    MapFixture f;
    f.program.run.displayType = TableDisplay;
    f.drawSeries();
    EXPECT_EQ(f.view.mapsDrawn, 0);
    EXPECT_FALSE(f.surfaces.Image6.hasBackground());
    EXPECT_EQ(f.surfaces.Image6.drawMode(), DrawMode::Invert);

    f.program.run.calcMode = AccessibleOrbits;
    f.drawSeries();
    EXPECT_EQ(f.view.mapsDrawn, 5);
    EXPECT_TRUE(f.surfaces.Image12.hasBackground());
}

// Palette slot 2 is the map ground; after the change the planisphere and large globe show it. The
// azimuthal map is painted over and kept, and must survive because the colour redraw leaves it
// alone. The flag is cleared once done.
TEST(MapSeries, ColourChangeRedrawsOnlyThePlanisphereAndTheGlobes) {
    MapFixture f;
    f.drawSeries();
    // Sampled first, to show the box colour really differs from what the map held there.
    const Color azimuthalPixel = f.surfaces.Image11.pixel(166, 140);
    f.program.palette.slot[2] = 0x123456;
    f.surfaces.Image11.setDrawMode(DrawMode::Copy);
    f.surfaces.Image11.keepAsBackground(); // unchanged: the series must leave it alone
    f.surfaces.Image11.filledBox(0, 0, 400, 400, standardColours[9]);
    f.surfaces.Image11.keepAsBackground();
    f.view.coloursChanged = true;
    f.drawSeries();
    EXPECT_EQ(f.view.mapsDrawn, 5);
    EXPECT_FALSE(f.view.coloursChanged);
    EXPECT_EQ(f.surfaces.Image6.pixel(100, 100), 0x123456u);
    EXPECT_EQ(f.surfaces.Image7.pixel(10, 10), 0x123456u);
    EXPECT_EQ(f.surfaces.Image11.pixel(166, 140), standardColours[9]);
    EXPECT_NE(azimuthalPixel, standardColours[9]);
}

// Starting from 3 draws only the last two maps: the planisphere gets no background while Image11
// and Image12 do.
TEST(MapSeries, FromThreeDrawsTheAzimuthalMapAndTheHemisphereOnly) {
    MapFixture f;
    f.view.mapsDrawn = 3;
    DrawMaps(f.program, f.surfaces, f.view, test::repoData("default/nuvek/cartes/cartgra0"));
    EXPECT_EQ(f.view.mapsDrawn, 5);
    EXPECT_FALSE(f.surfaces.Image6.hasBackground());
    EXPECT_TRUE(f.surfaces.Image11.hasBackground());
    EXPECT_TRUE(f.surfaces.Image12.hasBackground());
}

TEST(MapSeries, GlobeFrameAloneCoversTheSmallGlobe) {
    MapFixture f;
    f.drawSeries();
    Canvas& work = f.surfaces.Image8;
    // The work canvas takes the small globe as background, so the station's mark is present before
    // clearing.
    work.setBackground(f.surfaces.Image9);
    const Color ground = f.program.palette.slot[2];
    ASSERT_NE(work.pixel(130, 126), ground); // the station's mark on the small globe
    ClearGlobeFrame(work, ComputeMapGeometry(f.view.layout), ground);
    const ScreenLayout& l = f.view.layout;
    // Every seventh pixel of the frame rectangle, inclusive at both ends, must now be ground.
    for (int y = l.frameTop; y <= l.frameBottom; y += 7)
        for (int x = l.frameLeft; x <= l.frameRight; x += 7)
            ASSERT_EQ(work.pixel(x, y), ground) << x << "," << y;
    // A pixel two columns right of the frame is untouched, so the clearing stops at the frame.
    EXPECT_NE(work.pixel(l.frameRight + 2, 126), ground);
}

TEST(MapSeries, LoadingFrameNamesTheMapInProgress) {
    test::ensureGuiApplication();
    Canvas label(10, 10);
    label.setBackColor(standardColours[15]);
    label.setFont({"MS Sans Serif", 12, false});
    label.hide();
    // The label starts hidden at 10 × 10; showing map 4 makes it visible and sets its position and
    // size as asserted below.
    ShowMapInProgress(label, 4);
    EXPECT_TRUE(label.visible());
    EXPECT_EQ(label.left(), 170);
    EXPECT_EQ(label.top(), 86);
    EXPECT_EQ(label.width(), 213);
    EXPECT_EQ(label.height(), 139);
    EXPECT_TRUE(matchesGolden(label, "views/loading_frame_map4", labelTolerance));
}

// A coast-file case: a test-name suffix and the file contents.
struct DamagedCase {
    const char* name;
    const char* text; // nullptr: no file
};

class DamagedCoastMaps : public ::testing::TestWithParam<DamagedCase> {};

// Whatever the file holds, or if it is absent, the series still reaches five maps and the frames
// are drawn.
TEST_P(DamagedCoastMaps, DrawAllMapsWithWhatTheFileHolds) {
    const DamagedCase& c = GetParam();
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "cartgra0";
    // With no text, no file is written, so DrawMaps gets a path that does not exist.
    if (c.text) test::writeFile(file, c.text);
    MapFixture f;
    f.view.mapsDrawn = 0;
    DrawMaps(f.program, f.surfaces, f.view, file);
    EXPECT_EQ(f.view.mapsDrawn, 5);
    EXPECT_TRUE(f.surfaces.Image12.hasBackground());
    // The frames are drawn whatever the coasts.
    EXPECT_EQ(f.surfaces.Image6.pixel(261, 30), standardColours[2]); // Greenwich
}

// The last lambda turns each case's name into the parameterized test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCoastMaps,
    ::testing::Values(DamagedCase{"Missing", nullptr}, DamagedCase{"Empty", ""},
                      DamagedCase{"Truncated", "5,10,20\n11,21\n12"},
                      DamagedCase{"NotNumbers", "5,10,20\nab,cd\n"},
                      DamagedCase{"NegativeCount", "-3,10,20\n11,21\n1e200,-1e200\n"},
                      DamagedCase{"CountBeyondTheData", "2000000000,10,20\n-89,-179\n89,179"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace nuvek
