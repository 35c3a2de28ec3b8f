/*
 * Checks the space display: which Earth picture stands behind the bodies, the distance class and
 * scale of each body, when a body is hidden behind the Earth, where a body lands on the picture,
 * and the legend texts. The drawing tests go through SpaceFixture, which prepares a real-time run
 * with the list's bodies and then plots a body by filling the engine registers by hand before
 * DrawSatellitePoint. Whether a call left a mark is judged by comparing every pixel of Image9 with
 * a picture taken earlier.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/observer.h"
#include "core/orbit.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"
#include "view_fixture.h"
#include "views/map_series.h"
#include "views/markers.h"
#include "views/space_display.h"

namespace nuvek {
namespace {

using test::ViewFixture;

// Each array counts the bodies in space classes 0 to 3, as SpaceClass gives them. A class-1 body
// alone gives the small globe, and so does a class-1 body with others. The Moon with near
// satellites gives EarthDisc30 and the Sun alone gives EarthDisc40, yet the Moon and the Sun
// together with near ones go back to the large globe.
TEST(SpaceDisplay, TheFarthestBodiesChooseTheEarthBehindThem) {
    struct Case {
        std::array<int, 4> perClass;
        SpaceBackground background;
    };
    const Case cases[] = {
        {{12, 0, 0, 0}, SpaceBackground::LargeGlobe},
        {{12, 1, 0, 0}, SpaceBackground::SmallGlobe},
        {{0, 2, 1, 1}, SpaceBackground::SmallGlobe},
        {{12, 0, 1, 0}, SpaceBackground::EarthDisc30}, // the Moon
        {{0, 0, 0, 1}, SpaceBackground::EarthDisc40},  // the Sun alone
        {{12, 0, 2, 0}, SpaceBackground::LargeGlobe},
        // The default list: near satellites with the Sun and the Moon.
        {{12, 0, 1, 1}, SpaceBackground::LargeGlobe},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseSpaceBackground(c.perClass), c.background)
            << c.perClass[0] << c.perClass[1] << c.perClass[2] << c.perClass[3];
}

// The class changes at the 100000 km boundary, but the scale also depends on the name. "Farther"
// is class 2 and keeps 0.18333334, while "Lune" gets 0.018333333. The Sun keeps one scale at both
// of its distances.
TEST(SpaceDisplay, ClassesAndScalesFollowTheSemiMajorAxis) {
    struct Case {
        const char* name;
        double semiMajorAxisKm;
        int spaceClass;
        double scale;
    };
    const Case cases[] = {
        {"ISS", 6790, 0, 1},
        {"Ao-7", 9000, 0, 1},
        {"Molniya", 26600, 1, 0.18333334},
        {"Far", 99999, 1, 0.18333334},
        {"Farther", 100000, 2, 0.18333334},
        {"Lune", 384400, 2, 0.018333333},
        {"Soleil", 2.16e6, 3, 0.000055},
        {"Soleil", 1.496e8, 3, 0.000055},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpaceClass(c.semiMajorAxisKm), c.spaceClass) << c.name;
        EXPECT_DOUBLE_EQ(SpaceScale(c.name, c.semiMajorAxisKm), c.scale) << c.name;
    }
}

// "Across" is the range times the cosine of the elevation: 5000 km at -60° gives 2500 km, under an
// Earth radius, so the body is hidden. 13000 km gives 6500 km, which lies beside the Earth. Hiding
// starts at -51°, not at -50°. Of these cases only -60° counts as near the rim.
TEST(SpaceDisplay, OnlyABodyFarBelowAndNearTheAntipodeVerticalIsHidden) {
    struct Case {
        double elevationDeg, rangeKm;
        bool hidden, nearRim;
    };
    const Case cases[] = {
        {-60, 5000, true, true},    // 2500 km across
        {-60, 13000, false, true},  // 6500 km across: beside the Earth
        {-50, 5000, false, false},  // not below -50
        {-51, 5000, true, false},   // the finer steps stop at -51
        {-67, 8000, true, false},   // and start after -67
        {-89, 12000, true, false},  // straight below, beyond the Earth
        {-40, 20000, false, false}, // the Moon low in the sky
        {10, 2000, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HiddenBehindEarth(c.elevationDeg, c.rangeKm), c.hidden) << c.elevationDeg;
        EXPECT_EQ(NearEarthRim(c.elevationDeg), c.nearRim) << c.elevationDeg;
    }
}

// At scale 1, one Earth radius east lands exactly on the right rim at the centre's height. A range
// divided by the scale lands on the top rim again, within a pixel because of float rounding.
TEST(SpaceDisplay, ABodyOneEarthRadiusAwayStandsOnTheRimOfItsScale) {
    ViewFixture f;
    const MapGeometry g = ComputeMapGeometry(f.view.layout);
    EngineRegisters eng;
    eng.rangeEastKm = kEarthRadiusKm;
    eng.rangeNorthKm = 0;
    EXPECT_EQ(SpacePosition(g, eng, 1),
              (MapPixel{static_cast<int>(std::lround(g.globeCentreX + g.globeRadius)),
                        static_cast<int>(std::lround(g.mapCentreY))}));
    eng.rangeEastKm = 0;
    eng.rangeNorthKm = kEarthRadiusKm / 0.18333334; // due north, up
    const MapPixel north = SpacePosition(g, eng, 0.18333334);
    EXPECT_EQ(north.x, static_cast<int>(std::lround(g.globeCentreX)));
    EXPECT_NEAR(north.y, g.mapCentreY - g.globeRadius, 1);
    // The Sun at a near satellite's scale lies far out, and is still counted.
    eng.rangeNorthKm = 1.5e8;
    // The Sun's huge offset comes out pinned at -30000 rather than at its far value, and the point
    // is still placed.
    EXPECT_EQ(SpacePosition(g, eng, 1).y, -30000);
}

TEST(SpaceDisplay, LegendsSayWhatEachPictureShows) {
    struct Case {
        short mode;
        const char* selected;
        const char* traceWord;
        bool farBodies;
        SpaceBackground background;
        SpaceLegends legends;
    };
    // Only a selected satellite in AccessHours mode gets the two trailing spaces. With no
    // satellite selected the wording turns plural. The last legend appears only with far bodies on
    // the small globe.
    const Case cases[] = {
        {AccessHours,
         "ISS",
         "Avec",
         false,
         SpaceBackground::LargeGlobe,
         {"Avec trace de l'Orbite sur le Globe  ", "Avec l'Orbite dans l'Espace  ", "", ""}},
        {RealTime,
         "ISS",
         "Sans",
         false,
         SpaceBackground::LargeGlobe,
         {"Sans trace de l'Orbite sur le Globe", "Sans l'Orbite dans l'Espace", "", ""}},
        {RealTime,
         "",
         "Avec",
         true,
         SpaceBackground::SmallGlobe,
         {"Avec traces des Orbites sur le Globe",
          "Avec les Orbites dans l'Espace(sauf Soleil/Lune)", "Tous les Satellites non cachés",
          "Satellites dont 1/2 Grand Axe > 9000 km"}},
        {RealTime,
         "",
         "Sans",
         true,
         SpaceBackground::LargeGlobe,
         {"Sans traces des Orbites sur le Globe", "Sans les Orbites dans l'Espace",
          "Tous les Satellites non cachés", ""}},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps one case's run state out of the next.
        ViewFixture f;
        f.program.run.calcMode = c.mode;
        f.program.run.selectedSatellite = c.selected;
        f.view.traceWord = c.traceWord;
        f.view.space.farClassesPresent = c.farBodies;
        f.view.space.background = c.background;
        const SpaceLegends l = SpaceLegendTexts(f.program, f.view);
        EXPECT_EQ(l.ground, c.legends.ground);
        EXPECT_EQ(l.space, c.legends.space);
        EXPECT_EQ(l.groundTop, c.legends.groundTop);
        EXPECT_EQ(l.spaceTop, c.legends.spaceTop);
    }
}

// The space display of a real-time run with three satellites of the list.
struct SpaceFixture : test::MapFixture {
    // The mean motions are set before PrepareSpaceDisplay because that call classes the bodies
    // from their elements. With these values the display chooses EarthDisc30.
    SpaceFixture() : MapFixture(GlobeDisplay, "Lune") {
        program.table.elements[1].meanMotion = 15.5;
        program.table.elements[2].meanMotion = 0.0366;
        program.table.elements[3].meanMotion = 14.2;
        PrepareSpaceDisplay(program, surfaces, view);
    }
    // Body i seen at (east, north) km from the station, at an elevation, 800 km up.
    void plot(int i, double eastKm, double northKm, double elevationDeg) {
        EngineRegisters& eng = program.engine;
        eng.currentBodyName = program.table.names[static_cast<std::size_t>(i)];
        eng.isMoon = eng.currentBodyName == kMoonName;
        eng.semiMajorAxis = eng.isMoon ? 384400 : 7178;
        eng.bodyRadius = eng.isMoon ? 384400 : 7178;
        eng.subLatitude = 48;
        eng.subLongitude = 358;
        eng.rangeEastKm = eastKm;
        eng.rangeNorthKm = northKm;
        eng.bodyElevation = static_cast<float>(elevationDeg);
        // The range is derived so that range × cos(elevation) gives back the horizontal distance.
        // For example, east 1000 and north 1500 at -60° give about 1803 km across and a range of
        // about 3606 km.
        const double across = std::hypot(eastKm, northKm);
        eng.bodyRange = across / std::cos(elevationDeg * radiansPerDegree);
        DrawSatellitePoint(program, surfaces, view, i, 14, 2, true);
    }
    std::vector<Color> pixels() const {
        // Row-major copy of every pixel of Image9, so two pictures compare as wholes.
        std::vector<Color> out;
        const Canvas& c = surfaces.Image9;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                out.push_back(c.pixel(x, y));
        return out;
    }
};

TEST(SpaceDisplay, TheListWithTheSunAndMoonKeepsTheEarthOfTheNearSatellites) {
    SpaceFixture f;
    EXPECT_EQ(f.view.space.background, SpaceBackground::EarthDisc30); // near ones and the Moon
    // Turning body 3 into the Sun and preparing again gives the {12, 0, 1, 1} case of the
    // background test: the large globe, with far classes present.
    f.program.table.names[3] = "Soleil";
    f.program.table.elements[3].meanMotion = 0.00273790925;
    PrepareSpaceDisplay(f.program, f.surfaces, f.view);
    EXPECT_EQ(f.view.space.background, SpaceBackground::LargeGlobe);
    EXPECT_TRUE(f.view.space.farClassesPresent);
}

// The small Earth of the far bodies stands alone: nothing of the large globe drawn before it
// on the work picture shows beside its frame.
TEST(SpaceDisplay, TheSmallEarthDiscStandsAloneInItsPicture) {
    SpaceFixture f;
    ASSERT_EQ(f.view.space.background, SpaceBackground::EarthDisc30);
    const MapGeometry g = ComputeMapGeometry(f.view.layout);
    const Canvas& c = f.surfaces.Image9;
    // Counts coast-coloured pixels outside the frame, where the earlier large globe would show
    // through.
    int coastPixels = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if ((x < g.frameLeft || x > g.frameRight) && c.pixel(x, y) == StandardColour(2))
                ++coastPixels;
    EXPECT_EQ(coastPixels, 0);
}

TEST(SpaceDisplay, ABodyBehindTheEarthIsNotDrawnNorPickedUntilItComesOut) {
    SpaceFixture f;
    const std::vector<Color> empty = f.pixels();
    // Behind the Earth: nothing is drawn, and the body's hidden flag is set.
    f.plot(1, 1000, 1500, -60);
    EXPECT_EQ(f.pixels(), empty);
    EXPECT_EQ(f.view.traces.smallHiddenFlag[1], 1);

    f.plot(1, 1500, 2000, 20);
    EXPECT_NE(f.pixels(), empty);
    EXPECT_EQ(f.view.traces.smallHiddenFlag[1], 0);
    // The saved small-globe place of body 1 is what a click is tested against. A click 2 pixels
    // right and 3 up still picks it.
    const int x = f.view.traces.smallGlobeX[1], y = f.view.traces.smallGlobeY[1];
    ScriptedDialogs dialogs;
    ClickCanvas(f.program, f.surfaces, f.view, dialogs, f.surfaces.Image9, x + 2, y - 3);
    EXPECT_EQ(f.view.pickedSatellite, 1);

    // Going behind wipes its marker off.
    f.plot(1, 1200, 1700, -62);
    // The picture matches the empty one again, so the earlier marker was erased rather than left
    // behind.
    EXPECT_EQ(f.pixels(), empty);
}

TEST(SpaceDisplay, WithTheWholeListTheMoonIsMarkedWithoutATrace) {
    SpaceFixture moon, satellite;
    // The Moon plotted twice matches the Moon plotted once, so it leaves no trace line.
    moon.plot(2, 100000, 300000, 30);
    moon.plot(2, 110000, 290000, 30);
    SpaceFixture once;
    once.plot(2, 110000, 290000, 30);
    EXPECT_EQ(moon.pixels(), once.pixels());

    satellite.plot(1, 1000, 1000, 30);
    satellite.plot(1, 1400, 1300, 30);
    SpaceFixture markerOnly;
    markerOnly.plot(1, 1400, 1300, 30);
    // A satellite plotted twice differs from one plot, because its trace between the two places
    // stays drawn.
    EXPECT_NE(satellite.pixels(), markerOnly.pixels());
}

} // namespace
} // namespace nuvek
