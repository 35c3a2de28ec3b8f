#include <gtest/gtest.h>

#include <cmath>

#include "core/observer.h"
#include "core/orbit.h"
#include "core/palette.h"
#include "core/sunmoon.h"
#include "support/golden.h"
#include "support/test_paths.h"
#include "views/background.h"
#include "views/globe_view.h"

namespace nuvek {
namespace {

using test::matchesGolden;

constexpr test::GoldenTolerance textTolerance{60, 8};
const DateTimeFields kInstant{2026, 8, 20, 6, 0, 0};

// A body computed at kInstant from a station near Paris.
EngineRegisters Computed(const SatelliteElements& e) {
    Station st;
    st.latitude = 48.8566f;
    st.longitude = -2.3522f;
    st.antennaAltitude = 35;
    EngineRegisters r;
    r.station = PrepareStation(st);
    PrepareBody(r, e.name, e, kInstant, std::nullopt);
    ComputeStep(r, 0);
    return r;
}

EngineRegisters Computed(const std::string& name, double inclination, double eccentricity,
                         double meanMotion, double meanAnomaly = 40) {
    SatelliteElements e;
    e.name = name;
    e.epochYear = 2026;
    e.epochDay = 230.5;
    e.inclination = inclination;
    e.raan = 120;
    e.eccentricity = eccentricity;
    e.argPerigee = 250;
    e.meanAnomaly = meanAnomaly;
    e.meanMotion = meanMotion;
    e.beaconFrequency = 145.8;
    e.sizeFactor = 1;
    return Computed(e);
}

const CoastLines& Coasts() {
    static const CoastLines coasts = ReadCoastFile(test::repoData("default/nuvek/cartes/cartgra0"));
    return coasts;
}

GlobeViewGeometry Geometry(bool enlarged) {
    test::ensureGuiApplication();
    Palette palette;
    FillPalette(palette, 0);
    GlobeViewGeometry g;
    g.enlarged = enlarged;
    g.globeRadius = 129.78; // the maps' large globe at the design size
    g.frameColor = palette.slot[7];
    return g;
}

const GlobeStation kParis{48.8566, -2.3522, 0};

TEST(GlobeView, CoverageAngleOfABodyAtItsAltitude) {
    struct Case {
        double altitudeKm, minElevationDeg, coverageDeg;
    };
    const Case cases[] = {
        {800, 0, 27.3},              // a low satellite
        {35787, 0, 81.3},            // geostationary
        {800, 5, 22.73},  {0, 0, 0}, // on the ground: the horizon is at the body
        {400, 90, 0},                // straight up only
    };
    for (const Case& c : cases)
        EXPECT_NEAR(
            CoverageAngleRad(kGlobeEarthRadiusKm + c.altitudeKm, c.minElevationDeg * kDegToRad) *
                kRadToDeg,
            c.coverageDeg, 0.05)
            << c.altitudeKm << " km at " << c.minElevationDeg;
}

TEST(GlobeView, PeriodTextsPutABlankBeforeEachNumber) {
    struct Case {
        double meanMotion;
        const char* text;
    };
    const Case cases[] = {
        {14.2, " 1h 41m 24s"},   {0.5, " 2j 0h 0m 0s"},  {14.4, " 1h 40m 0s"},
        {1.0027, " 23h 56m 7s"}, {0.1, " 10j 0h 0m 0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodText(c.meanMotion), c.text) << c.meanMotion;
}

TEST(GlobeView, TheDrawingUnitOfTheOrbitViewIsAtLeast52) {
    EXPECT_EQ(OrbitDrawingUnit(7000), 54);
    EXPECT_EQ(OrbitDrawingUnit(5000), 52); // 38 would put the Earth beyond the frame
    EXPECT_EQ(OrbitDrawingUnit(42164), 324);
}

TEST(GlobeView, ThePoleLegendNamesThePoleOnTheSubPointsSide) {
    EXPECT_EQ(PoleLegend(60), " Pôle Nord");
    EXPECT_EQ(PoleLegend(0), " Pôle Nord");
    EXPECT_EQ(PoleLegend(-30), " Pôle Sud");
}

TEST(GlobeView, RefreshTimingFollowsTheAltitude) {
    struct Case {
        double altitudeKm, latitudeDeg;
        bool globe;
        double drawSeconds;
        double tenths;
        int interval, ticks, tickMs;
    };
    const Case cases[] = {
        // Geostationary: 4378 tenths and the drawing time, about 438 s.
        {35787, 0, true, 0, 4377.79, 437, 109, 4009},
        {35787, 0, true, 0.5, 4382.79, 437, 109, 4009},
        // Orbit view: no latitude factor.
        {35787, 0, false, 0, 3979.81, 397, 99, 4010},
        // Low satellites come back sooner, and sooner still near the poles.
        {800, 0, true, 0, 126.87, 12, 3, 4000},
        {800, 85, true, 0, 34.64, 3, 3, 1000},
        // Far bodies wait four minutes; never more than ten.
        {384400, 0, true, 0, 2400, 240, 60, 4000},
        {384400, 0, true, 500, 6000, 100, 25, 4000},
    };
    for (const Case& c : cases) {
        const RefreshTiming t =
            ComputeRefreshTiming(c.altitudeKm, c.latitudeDeg, c.globe, c.drawSeconds, 3);
        EXPECT_NEAR(t.tenths, c.tenths, 0.01) << c.altitudeKm << " " << c.latitudeDeg;
        EXPECT_EQ(t.intervalSeconds, c.interval) << c.altitudeKm << " " << c.latitudeDeg;
        EXPECT_EQ(t.ticks, c.ticks) << c.altitudeKm << " " << c.latitudeDeg;
        EXPECT_EQ(t.tickMs, c.tickMs) << c.altitudeKm << " " << c.latitudeDeg;
    }
    EXPECT_DOUBLE_EQ(ComputeRefreshTiming(35787, 0, true, 0, 3).shownWait, 437.7);
}

TEST(GlobeView, TheNorthernmostSearchEndsForEveryInclination) {
    for (double inclination : {0.0, 0.001, 0.01, 1.0, 51.6, 98.0, 179.999}) {
        const EngineRegisters r = Computed("Test", inclination, 0.001, 15.5);
        const NorthernmostPoint p = FindNorthernmostPoint(r, 1.2);
        EXPECT_LE(p.samples, kNorthernmostMaxSamples) << inclination;
        const double iPrime = inclination <= 90 ? inclination : 180 - inclination;
        // Near 0 the bound may stop the search; the northernmost sample is kept anyway.
        if (iPrime >= 1) {
            EXPECT_TRUE(p.reached) << inclination;
        }
        EXPECT_NEAR(p.latitudeDeg, iPrime, 0.01) << inclination;
    }
    // An orbit whose sub-point cannot reach the latitude sought (the registers say 60°, the
    // orbit reaches 51.6°): the bound ends the search at the northernmost sample.
    EngineRegisters r = Computed("Test", 51.6, 0.001, 15.5);
    r.elements.inclination = 60;
    const NorthernmostPoint p = FindNorthernmostPoint(r, 1.2);
    EXPECT_FALSE(p.reached);
    EXPECT_EQ(p.samples, kNorthernmostMaxSamples);
    EXPECT_NEAR(p.latitudeDeg, 51.6, 0.05);
}

TEST(GlobeView, TheNorthernmostSearchFollowsTheMeanEllipseOnSgp4Too) {
    const EngineRegisters kepler = Computed("Test", 51.6, 0.001, 15.5);
    EngineRegisters sgp4 = kepler;
    // The same orbit as a published set, epoch 2026-08-18 12 h (days from 1950).
    sgp4.sgp4.emplace(Sgp4Elements{27989.5, 0, 15.5, 0.001, 51.6, 0, 0, 40});
    sgp4.sgp4EpochDaysSince1950 = 27989.5;
    const NorthernmostPoint a = FindNorthernmostPoint(kepler, 1.2);
    const NorthernmostPoint b = FindNorthernmostPoint(sgp4, 1.2);
    EXPECT_TRUE(b.reached);
    EXPECT_EQ(b.samples, a.samples);
    EXPECT_DOUBLE_EQ(b.latitudeDeg, a.latitudeDeg);
}

TEST(GlobeView, AGeostationarySatelliteShowsAFixedImage) {
    const EngineRegisters r = Computed("Qo-100", 0.02, 0.0002, 1.0027);
    const FollowedFigures f = FollowedFiguresOf(r, 0);
    EXPECT_TRUE(f.geostationary);
    test::ensureGuiApplication();
    Canvas panel(190, 310);
    PanelState state;
    PanelInput in;
    in.satellite = f;
    DrawPanel(panel, state, in);
    EXPECT_FALSE(state.countdownShown); // " Satellite est Géostationnaire" stands there
}

struct ViewCase {
    const char* golden;
    const char* name;
    double inclination, eccentricity, meanMotion, meanAnomaly;
};
const ViewCase kViews[] = {
    {"leo", "Iss", 51.64, 0.0004, 15.5, 40},
    {"geostationary", "Qo-100", 0.02, 0.0002, 1.0027, 40},
    {"ao10", "Ao-10", 26.5, 0.6, 2.0585, 200},
};

// The globe view of case v over Paris, drawn at a scale of the screen's pixels.
Canvas GlobeViewPicture(const ViewCase& v, bool enlarged, double scale = 1) {
    const EngineRegisters r =
        Computed(v.name, v.inclination, v.eccentricity, v.meanMotion, v.meanAnomaly);
    GlobeViewInput in;
    in.geometry = Geometry(enlarged);
    const ViewFrame f = GlobeViewFrame(in.geometry);
    in.geometry.originX = f.left;
    in.geometry.originY = f.top;
    in.satellite = FollowedFiguresOf(r, 0);
    in.station = kParis;
    in.coasts = &Coasts();
    Canvas c(f.right - f.left + 1, f.bottom - f.top + 1);
    c.setScale(scale);
    c.setBackColor(StandardColour(8));
    c.clear();
    DrawGlobeView(c, in);
    return c;
}

TEST(GlobeView, GlobeViewPictures) {
    for (const ViewCase& v : kViews)
        for (bool enlarged : {false, true}) {
            const std::string name =
                std::string("views/globe_view_") + v.golden + (enlarged ? "_enlarged" : "");
            EXPECT_TRUE(matchesGolden(GlobeViewPicture(v, enlarged), name, textTolerance)) << name;
        }
}

// The globe window on a screen of twice the pixels: the same view, drawn smooth and sharp.
TEST(GlobeView, GlobeViewAtTwiceThePixels) {
    EXPECT_TRUE(matchesGolden(GlobeViewPicture(kViews[0], false, 2), "views/globe_view_leo_x2",
                              textTolerance));
}

// The orbit view of the body computed in `r`, seen from Paris, placed at its frame.
OrbitViewInput OrbitViewOverParis(const EngineRegisters& r, bool enlarged) {
    OrbitViewInput in;
    in.geometry = Geometry(enlarged);
    const ViewFrame f = OrbitViewFrame(in.geometry);
    in.geometry.originX = f.left;
    in.geometry.originY = f.top;
    in.satellite = FollowedFiguresOf(r, 0);
    in.station = kParis;
    in.coasts = &Coasts();
    in.engine = &r;
    return in;
}

// A blank picture of the view's frame, in the frame's grey.
Canvas FramePicture(const OrbitViewInput& in) {
    const ViewFrame f = OrbitViewFrame(in.geometry);
    Canvas c(f.right - f.left + 1, f.bottom - f.top + 1);
    c.setBackColor(StandardColour(8));
    c.clear();
    return c;
}

TEST(GlobeView, OrbitViewPictures) {
    for (const ViewCase& v : kViews)
        for (bool enlarged : {false, true}) {
            const EngineRegisters r =
                Computed(v.name, v.inclination, v.eccentricity, v.meanMotion, v.meanAnomaly);
            const OrbitViewInput in = OrbitViewOverParis(r, enlarged);
            Canvas c = FramePicture(in);
            const OrbitMovingParts parts = DrawOrbitView(c, in);
            const std::string name =
                std::string("views/orbit_view_") + v.golden + (enlarged ? "_enlarged" : "");
            EXPECT_TRUE(matchesGolden(c, name, textTolerance)) << name;
            // The moving parts drawn again go, leaving the still image.
            Canvas still = FramePicture(in);
            DrawOrbitView(still, in);
            DrawOrbitMovingParts(still, parts);
            DrawOrbitMovingParts(still, parts);
            for (int y = 0; y < c.height(); y += 7)
                for (int x = 0; x < c.width(); x += 7)
                    ASSERT_EQ(still.pixel(x, y), c.pixel(x, y)) << name;
        }
}

TEST(GlobeView, ARetrogradeOrbitTurnsTheArrowDown) {
    GlobeViewGeometry g = Geometry(false);
    const ViewFrame f = OrbitViewFrame(g);
    g.originX = f.left;
    g.originY = f.top;
    const auto tipRow = [&](double inclination) {
        const EngineRegisters r = Computed("Test", inclination, 0.001, 14.2);
        OrbitViewInput in;
        in.geometry = g;
        in.satellite = FollowedFiguresOf(r, 0);
        in.station = kParis;
        in.engine = &r;
        Canvas c(f.right - f.left + 1, f.bottom - f.top + 1);
        c.setBackColor(0);
        c.clear();
        DrawOrbitView(c, in);
        // The arrow's head: the side where its two strokes meet the shaft.
        const int k = OrbitDrawingUnit(in.satellite.semiMajorAxisKm);
        const double s = g.s();
        const int xr = static_cast<int>(
            std::lround(178 + 32 + 164 * s - f.left + (in.satellite.semiMajorAxisKm / k + 12) * s));
        const int yc = static_cast<int>(std::lround(149 * s - f.top));
        int above = 0, below = 0;
        for (int dy = 2; dy < 12; ++dy) {
            above += c.pixel(xr, yc - dy) == StandardColour(15);
            below += c.pixel(xr, yc + dy) == StandardColour(15);
        }
        return above - below;
    };
    EXPECT_GT(tipRow(51.6), 0); // up
    EXPECT_LT(tipRow(98), 0);   // down
}

// Drawn with their own elements: the Moon's view names the Earth at its centre, the Sun's
// the Sun, in a grey that stands out of the frame; the Sun's panel names the Earth.
TEST(GlobeView, TheMoonAndTheSunNameTheirCentre) {
    struct Body {
        SatelliteElements elements;
        const char* golden;
    };
    const Body bodies[] = {
        {DefaultMoonElements(MoonSetUse::MedianLine, YearLengthDays(0.00273790925)), "moon"},
        {DefaultSunElements(), "sun"},
    };
    for (const Body& b : bodies) {
        const EngineRegisters r = Computed(b.elements);
        const OrbitViewInput in = OrbitViewOverParis(r, false);
        Canvas c = FramePicture(in);
        DrawOrbitView(c, in);
        EXPECT_TRUE(matchesGolden(c, std::string("views/orbit_view_") + b.golden, textTolerance))
            << b.golden;
    }
    PanelInput in;
    in.satellite = FollowedFiguresOf(Computed(DefaultSunElements()), 0);
    in.orbitView = true;
    Canvas sun(190, 310);
    sun.setBackColor(StandardColour(2));
    PanelState state;
    DrawPanel(sun, state, in);
    EXPECT_TRUE(state.open);
    EXPECT_TRUE(matchesGolden(sun, "views/globe_panel_sun_orbit", textTolerance));
}

// The notes of the orbit view stand out of its frame in both colour schemes.
TEST(GlobeView, OrbitNotesShowOnTheFrame) {
    for (int scheme : {0, 1}) {
        Palette palette;
        FillPalette(palette, scheme);
        EXPECT_NE(OrbitNoteInk(palette.slot[7]), palette.slot[7]) << scheme;
    }
    EXPECT_EQ(OrbitNoteInk(StandardColour(7)), StandardColour(8));
    EXPECT_EQ(OrbitNoteInk(StandardColour(9)), StandardColour(7));
}

TEST(GlobeView, PanelPictures) {
    test::ensureGuiApplication();
    const EngineRegisters r = Computed("Iss", 51.64, 0.0004, 15.5, 40);
    for (bool orbit : {false, true}) {
        PanelInput in;
        in.satellite = FollowedFiguresOf(r, 0);
        in.orbitView = orbit;
        in.captureMinElevationDeg = 0;
        Canvas panel(186, 302);
        panel.setBackColor(StandardColour(2));
        PanelState state;
        DrawPanel(panel, state, in);
        ShowCountdown(panel, state, 75);
        EXPECT_TRUE(matchesGolden(panel, orbit ? "views/globe_panel_orbit" : "views/globe_panel",
                                  textTolerance));
    }
}

TEST(GlobeView, ThePanelArmsOnItsFirstUpdateAndTellsWhenTheSatelliteIsLost) {
    EngineRegisters r = Computed("Iss", 51.64, 0.0004, 15.5, 40);
    PanelInput in;
    in.satellite = FollowedFiguresOf(r, 0);
    in.satellite.elevationDeg = 12;
    test::ensureGuiApplication();
    Canvas panel(186, 302);
    PanelState state;
    DrawPanel(panel, state, in);
    EXPECT_TRUE(state.accessible);
    EXPECT_FALSE(UpdatePanel(panel, state, in)); // arms only
    in.satellite.elevationDeg = -1;
    EXPECT_TRUE(UpdatePanel(panel, state, in)); // just lost: a whole image
    EXPECT_FALSE(state.accessible);
    in.satellite.elevationDeg = 3;
    EXPECT_FALSE(UpdatePanel(panel, state, in)); // found again: the view needs no new image
    EXPECT_TRUE(state.accessible);
}

TEST(GlobeView, AStationOnTheHiddenFaceHasNoDotAndNoLink) {
    GlobeViewInput in;
    in.geometry = Geometry(false);
    in.station = kParis;
    in.satellite.elevationDeg = 30; // as if it were seen: the face decides
    in.satellite.coverageRad = 0.4;
    struct Case {
        double latitudeDeg, westLongitudeDeg;
    };
    const Case cases[] = {{48, 2}, {-48.86, 182.35}, {60, 10}, {-30, 90}};
    const bool seen[] = {true, false, true, false};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        in.satellite.subLatitudeDeg = cases[k].latitudeDeg;
        in.satellite.subLongitudeWestDeg = cases[k].westLongitudeDeg;
        Canvas c(640, 460);
        EXPECT_EQ(DrawGlobeView(c, in), seen[k]) << k;
    }
}

} // namespace
} // namespace nuvek
