#include <gtest/gtest.h>

#include "view_fixture.h"
#include "views/screen_layout.h"

namespace nuvek {
namespace {

using test::ViewFixture;

TEST(ScreenLayout, DesignDrawingAreaGivesUnitFactorsAndBaseSizes) {
    const ScreenLayout l = ComputeScreenLayout(638, 440);
    EXPECT_FLOAT_EQ(l.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(l.scaleY, 1.0f);
    EXPECT_EQ(l.Image6, (AreaRect{14, 31, 521, 257}));
    EXPECT_EQ(l.Image9, (AreaRect{14, 31, 261, 257}));
    EXPECT_EQ(l.Image7, (AreaRect{275, 31, 261, 257}));
    EXPECT_EQ(l.Image14.width, 207);
    EXPECT_EQ(l.Image14.top, 4);
    EXPECT_EQ(l.Image14.height, 285);
    EXPECT_EQ(l.Image11.width, 543 - 207);
    EXPECT_EQ(l.Image1.width, 542);
    EXPECT_EQ(l.Image1.height, 303);
    EXPECT_EQ(l.Image10.top, 293);
    EXPECT_EQ(l.Image10.width, 542);
    EXPECT_EQ(l.Image10.height, 144);
    EXPECT_EQ(l.titreImage14.left, 170);
    EXPECT_EQ(l.titreImage14.top, 338);
    EXPECT_EQ(l.Texte2.top, 398);
    EXPECT_EQ(l.Texte3.top, 132);
    EXPECT_EQ(l.Image2.left, 551);
    EXPECT_EQ(l.Enter.left, 575);
    EXPECT_EQ(l.planisphereCentreX, 261);
    EXPECT_EQ(l.globeCentreX, 130);
    EXPECT_NEAR(l.mapCentreY, 126.40, 0.01);
    EXPECT_EQ(l.azimuthCentreX, 166);
    EXPECT_EQ(l.azimuthCentreY, 140);
    EXPECT_EQ(l.stripLines, 20);
    EXPECT_EQ(l.passRowHeight, 22);
    EXPECT_EQ(l.passRowGap, 18);
    EXPECT_EQ(l.moonRows, 8);
    EXPECT_DOUBLE_EQ(l.realTimeCellX[10], 445);
    EXPECT_DOUBLE_EQ(l.realTimeHeadColumns[10], 74.6);
}

TEST(ScreenLayout, OneAndAHalfTimesTheDesignArea) {
    const ScreenLayout l = ComputeScreenLayout(957, 660);
    EXPECT_FLOAT_EQ(l.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(l.scaleY, 1.5f);
    // Left 14 x 1.5, top 31 x 1.5 - 20 x 0.5.
    EXPECT_EQ(l.Image6, (AreaRect{21, 36, 782, 386})); // 781.5 rounds to even
    EXPECT_EQ(l.Image7.left, 412);                     // 21 + 391.5, halves to even
    EXPECT_EQ(l.Image14.height, static_cast<int>(RoundEven(285 * 1.5 + 10 * 0.5)));
    EXPECT_EQ(l.Image11.width, static_cast<int>(RoundEven(543 * 1.5 - 207)));
    EXPECT_EQ(l.Image1.width, 816);
    EXPECT_EQ(l.Image1.height, static_cast<int>(RoundEven(303 * 1.5)));
    EXPECT_EQ(l.Image10.top, 440);
    EXPECT_EQ(l.Image10.width, 812);
    EXPECT_EQ(l.Image10.height, 214);
    EXPECT_EQ(l.Image2.left, static_cast<int>(RoundEven(551 * 1.5 + 35 * 0.5)));
    EXPECT_EQ(l.Enter.left, static_cast<int>(RoundEven(575 * 1.5 - 30 * 0.5)));
    EXPECT_EQ(l.titreImage14.left, 255);
    EXPECT_EQ(l.titreImage14.top, 507);
    EXPECT_EQ(l.Texte2.top, 597);
    EXPECT_EQ(l.Texte3.top, 198);
    EXPECT_EQ(l.azimuthCentreX, 249);
    EXPECT_EQ(l.azimuthCentreY, 210);
    EXPECT_EQ(l.stripLines, 30);
    EXPECT_EQ(l.moonRows, 14);
    EXPECT_DOUBLE_EQ(l.realTimeCellX[1], 117);
    EXPECT_EQ(PositionHeadingColumns(l.scaleX),
              (std::vector<int>{9, 24, 38, 48, 56, 69, 87, 100, 114, 122}));
    EXPECT_DOUBLE_EQ(l.listWindow.Forme3, 756);
    EXPECT_DOUBLE_EQ(l.listWindow.Forme5, 343.5);
    EXPECT_DOUBLE_EQ(l.listWindow.Choisir, 355.5);
    EXPECT_DOUBLE_EQ(l.listWindow.Etiquette4ExtraWidth, 12.5);
    EXPECT_DOUBLE_EQ(l.listWindow.Forme4ExtraWidth, 37.5);
}

// The boxes of a followed satellite stand at the foot of the right-hand column, one above
// the other, and leave the date block under them uncovered whatever the window's size.
TEST(ScreenLayout, SatelliteBoxesStandClearOfTheDateBlock) {
    const std::pair<int, int> windows[] = {{638, 440},   {800, 600},   {1024, 768}, {1280, 1000},
                                           {1600, 1150}, {1920, 1030}, {3840, 2100}};
    for (const auto& [width, height] : windows) {
        const ZoomedDrawing drawing = ZoomDrawing(width, height);
        const ScreenLayout l = ComputeScreenLayout(drawing.width, drawing.height);
        EXPECT_LE(l.azimelev.top + l.azimelev.height, DateBlockTop(l.scaleY))
            << width << "x" << height;
        EXPECT_LE(l.sattelec.top + l.sattelec.height, l.azimelev.top) << width << "x" << height;
        EXPECT_GE(l.sattelec.top, l.Image2.top) << width << "x" << height;
    }
}

TEST(ScreenLayout, PositionHeadingColumnsAtTheDesignWidth) {
    EXPECT_EQ(PositionHeadingColumns(1.0f),
              (std::vector<int>{6, 16, 25, 32, 37, 46, 58, 67, 76, 81}));
}

TEST(ScreenLayout, StripLinesNeverAboveThirtyOne) {
    for (int height : {440, 660, 680, 700, 1000, 2000})
        EXPECT_LE(ComputeScreenLayout(638, height).stripLines, 31) << height;
    EXPECT_EQ(ComputeScreenLayout(638, 2000).stripLines, 31);
}

struct AspectCase {
    WindowSizeTwips window;
    int drawingWidth, drawingHeight, screenWidth, screenHeight;
    WindowSizeTwips expected;
};

TEST(ScreenLayout, ResizeKeepsTheAspectOrReturnsToTheDesignSize) {
    const AspectCase cases[] = {
        // Below 638 x 440 drawing pixels: back to 9685 x 7290 twips.
        {{9000, 7000}, 600, 430, 638, 440, {9685, 7290}},
        {{12000, 7000}, 800, 420, 638, 440, {9685, 7290}},
        // Only the height changed: the width follows.
        {{9685, 9000}, 638, 560, 638, 440, {11957, 9000}},
        // Only the width changed: the height follows.
        {{13000, 7290}, 860, 440, 638, 440, {13000, 9785}},
        // Both changed, too wide: the height follows the width.
        {{15000, 9000}, 990, 560, 638, 440, {15000, 11290}},
    };
    for (const AspectCase& c : cases)
        EXPECT_EQ(KeepWindowAspect(c.window, c.drawingWidth, c.drawingHeight, c.screenWidth,
                                   c.screenHeight),
                  c.expected)
            << c.window.width << "x" << c.window.height;
}

TEST(ScreenLayout, EchelleecranPlacesTheSurfaces) {
    ViewFixture f(957, 660);
    EXPECT_EQ(f.surfaces.Image6.left(), 21);
    EXPECT_EQ(f.surfaces.Image6.top(), 36);
    EXPECT_EQ(f.surfaces.Image6.width(), 782);
    EXPECT_EQ(f.surfaces.Image10.top(), 440);
    EXPECT_EQ(f.surfaces.Image1.width(), 816);
    EXPECT_EQ(f.view.controls.Texte2.place.top, 597);
}

TEST(ScreenLayout, RescaleTakesTheWindowsDrawingSize) {
    ViewFixture f(638, 440);
    WindowFacts facts;
    facts.drawingWidth = 957;
    facts.drawingHeight = 660;
    facts.windowState = 2;
    facts.widthTwips = 14500;
    facts.heightTwips = 10900;
    const ScaleResult r = echelleecran(f.program, f.surfaces, f.view, facts, true);
    EXPECT_EQ(r.redrawMode, 6);
    EXPECT_FLOAT_EQ(f.view.layout.scaleX, 1.5f);
    EXPECT_EQ(f.program.screen.screenWidth, 957);
    EXPECT_EQ(f.program.screen.geometry[3][2], 14500);
    EXPECT_EQ(f.program.screen.geometry[5][2], 957);
    EXPECT_EQ(f.program.screen.geometry[6][2], 660);
    // The maps are drawn while the orbit list is still the mode in force.
    EXPECT_EQ(f.links.modesAtDrawMaps, std::vector<short>{AccessibleOrbits});
    EXPECT_EQ(f.program.run.calcMode, RealTime);
    EXPECT_EQ(f.links.screenFiles, 0); // maximised: the screen file keeps the normal geometry
    EXPECT_FALSE(r.moveToSavedPlace);
}

TEST(ScreenLayout, TheFirstScalingDrawsNoMap) {
    test::ensureGuiApplication();
    Program program;
    MainSurfaces surfaces;
    test::RecordingViewLinks links;
    MainView view(links);
    program.screen.screenWidth = 1024;
    program.screen.screenHeight = 768;
    const int& maps = links.maps;
    const int& screenFiles = links.screenFiles;
    WindowFacts facts;
    facts.drawingWidth = 800;
    facts.drawingHeight = 600;
    EXPECT_EQ(echelleecran(program, surfaces, view, facts, false).redrawMode, 9);
    EXPECT_EQ(maps, 0);
    EXPECT_EQ(screenFiles, 1);
    EXPECT_EQ(program.screen.screenWidth, 800);
    facts.drawingWidth = 900;
    facts.drawingHeight = 677;
    EXPECT_EQ(echelleecran(program, surfaces, view, facts, false).redrawMode, 6);
    EXPECT_EQ(maps, 1);
}

TEST(ScreenLayout, LargerWindowOnADesignScreenIsBroughtBack) {
    ViewFixture f(638, 440);
    WindowFacts facts;
    facts.drawingWidth = 800;
    facts.drawingHeight = 600;
    const ScaleResult r = echelleecran(f.program, f.surfaces, f.view, facts, false);
    EXPECT_EQ(r.redrawMode, 7);
    EXPECT_TRUE(r.restoreDrawingSize);
    EXPECT_EQ(f.program.run.runPhase, 4);
    EXPECT_FLOAT_EQ(f.view.layout.scaleX, 1.0f);
}

TEST(ScreenLayout, FormWindowsFollowTheMainWindow) {
    const AreaRect form1{100, 200, 9685, 7290};
    EXPECT_EQ(dimensionform3(2, {5, 6, 7, 8}, form1), (AreaRect{100, 200, 9685, 7290}));
    EXPECT_EQ(dimensionform3(1, {5, 6, 7, 8}, form1), (AreaRect{5, 6, 9685, 7290}));
    EXPECT_EQ(dimensionform4(0, {5, 6, 7, 8}, form1), (AreaRect{172, 264, 9685, 7290}));
    EXPECT_EQ(dimensionform4(2, {5, 6, 7, 8}, form1), (AreaRect{100, 200, 9685, 7290}));
}

TEST(ScreenLayoutDamage, ScreenHeightOfZeroOrBelowGivesNoStripLines) {
    // A damaged screen file once gave a negative line count, and the strip's tables a
    // negative size.
    for (int height : {0, -1, -480, -32768})
        EXPECT_EQ(ComputeScreenLayout(640, height).stripLines, 0) << height;
    EXPECT_EQ(ComputeScreenLayout(638, 440).stripLines, 20);
}

} // namespace
TEST(ScreenLayout, ASavedPlaceIsKeptOnTheScreen) {
    const AreaRect screen{0, 0, 1280, 1024};
    struct Case {
        AreaRect saved, kept;
    };
    const Case cases[] = {
        {{100, 50, 645, 486}, {100, 50, 645, 486}},   // on the screen: as saved
        {{2500, 60, 645, 486}, {635, 60, 645, 486}},  // saved on a wider screen
        {{-2184, -30, 645, 486}, {0, 0, 645, 486}},   // a wrapped negative place
        {{300, 900, 645, 486}, {300, 538, 645, 486}}, // below the bottom edge
        {{500, 200, 1920, 1080}, {0, 0, 1920, 1080}}, // larger than the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreen(c.saved, screen), c.kept) << c.saved.left << "," << c.saved.top;
}

// Every window stands wholly on the screen's available area, frame included.
TEST(ScreenLayout, WindowsAreBroughtWhollyOntoTheScreen) {
    struct FitCase {
        AreaRect window, screen, fitted;
    };
    const FitCase fits[] = {
        {{100, 50, 645, 486}, {0, 0, 1920, 1080}, {100, 50, 645, 486}},     // as it is
        {{1500, 900, 645, 486}, {0, 0, 1920, 1080}, {1275, 594, 645, 486}}, // moved
        // A maximised size taken for the normal one: shrunk in its own ratio.
        {{0, -19, 1600, 1219}, {0, 0, 1600, 1200}, {0, 0, 1575, 1200}},
        {{0, 0, 2000, 1000}, {0, 30, 1600, 1170}, {0, 30, 1600, 800}}, // below a top panel
    };
    for (const FitCase& c : fits)
        EXPECT_EQ(FitOnScreen(c.window, c.screen), c.fitted) << c.window.width;

    const FrameMargins frame{1, 19, 1, 1};
    const AreaRect screen{0, 0, 1600, 1200};
    struct InsideCase {
        AreaRect inside, placed;
    };
    const InsideCase insides[] = {
        {{300, 200, 645, 461}, {300, 200, 645, 461}}, // on the screen with its frame
        {{73, 83, 1600, 1000}, {1, 83, 1598, 999}},   // past the right edge
        {{0, 0, 645, 461}, {1, 19, 645, 461}},        // its title above the screen
        {{1, 19, 1598, 1200}, {1, 19, 1572, 1180}},   // as high as the screen: shrunk
    };
    for (const InsideCase& c : insides)
        EXPECT_EQ(InsideOnScreen(c.inside, frame, screen), c.placed) << c.inside.left;

    // The globe window enlarged over a main window maximised at zoom 2.5: the zoom that
    // leaves room for its frame.
    EXPECT_DOUBLE_EQ(ZoomToFit(2.5, 638, 480, frame, screen), 1180.0 / 480);
    EXPECT_DOUBLE_EQ(ZoomToFit(1.5, 638, 480, frame, screen), 1.5);
}

} // namespace nuvek
