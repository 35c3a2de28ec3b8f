#include <gtest/gtest.h>

#include <cmath>

#include "support/golden.h"
#include "support/sky_passes.h"
#include "views/sky_plot.h"

namespace nuvek {
namespace {

using test::matchesGolden;

constexpr test::GoldenTolerance textTolerance{60, 8};

TEST(SkyPlot, PointsOfTheSkyOnThePlot) {
    const SkyPlotGeometry g{200, 210, 180};
    const double diagonal = 180 / std::sqrt(2.0);
    struct Case {
        double azimuthDeg, elevationDeg, x, y;
    };
    const Case cases[] = {
        {0, 90, 200, 210},   {123, 90, 200, 210},                     // the zenith at the centre
        {0, 0, 200, 30},     {90, 0, 380, 210},                       // north up, east right
        {180, 0, 200, 390},  {270, 0, 20, 210},                       // south down, west left
        {360, 0, 200, 30},   {45, 0, 200 + diagonal, 210 - diagonal}, // north-east
        {0, 30, 200, 90},    {90, 60, 260, 210},                      // 30°: 2/3, 60°: 1/3 out
        {180, 45, 200, 300}, {0, -9, 200, 12},                        // below: outside the disc
    };
    for (const Case& c : cases) {
        const MapPoint p = SkyPlotPoint(g, {c.azimuthDeg, c.elevationDeg});
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.azimuthDeg << " " << c.elevationDeg;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.azimuthDeg << " " << c.elevationDeg;
    }
}

TEST(SkyPlot, TheDiscFitsUnderTheTitleWithRoomForTheTimes) {
    const double lineHeight = 13, labelWidth = 45;
    struct Case {
        double width, height;
    };
    const Case cases[] = {{360, 400}, {800, 400}, {300, 900}, {1600, 1200}, {40, 30}};
    for (const Case& c : cases) {
        const SkyPlotGeometry g = SkyPlotGeometryOf(c.width, c.height, lineHeight, labelWidth);
        EXPECT_GE(g.horizonRadius, 1) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(g.centreX, c.width / 2);
        if (g.horizonRadius == 1) continue; // a canvas too small for anything
        // A time beside the rim, beyond a cardinal letter, is still on the canvas.
        EXPECT_LE(g.horizonRadius + lineHeight + labelWidth, c.width / 2) << c.width;
        EXPECT_LE(g.centreY + g.horizonRadius + 2 * lineHeight, c.height) << c.height;
        EXPECT_GE(g.centreY - g.horizonRadius - 2 * lineHeight, lineHeight) << c.height;
        // Whichever side limits it, the disc takes the room there is.
        EXPECT_TRUE(g.horizonRadius + lineHeight + labelWidth > c.width / 2 - 15 ||
                    g.centreY + g.horizonRadius + 2 * lineHeight > c.height - 15)
            << c.width << "x" << c.height;
    }
}

// The picture of a pass, with the live place when given, at a scale of the screen's pixels.
Canvas SkyPicture(const SkyPlotPass& shown, std::optional<SkyPoint> now, short markerStyle,
                  double scale = 1) {
    test::ensureGuiApplication();
    Canvas c(360, 400);
    c.setScale(scale);
    DrawSkyPlot(c, shown);
    if (now) DrawSkyPosition(c, shown, *now, markerStyle);
    return c;
}

// The ISS over Paris, high and low.
SkyPlotPass High() {
    return {"ISS", test::IssHighPass()};
}
SkyPlotPass Low() {
    return {"ISS", test::IssLowPass()};
}

TEST(SkyPlot, HighPassWithTheSatelliteDescending) {
    ASSERT_GT(High().pass->max.elevationDeg, 60);
    const SkyPoint now = test::TrackPoint(*High().pass, 0.7);
    for (const double scale : {1.0, 2.0}) {
        const std::string name =
            std::string("views/sky_plot_high_pass") + (scale == 2 ? "_x2" : "");
        EXPECT_TRUE(matchesGolden(SkyPicture(High(), now, 1, scale), name, textTolerance)) << name;
    }
}

TEST(SkyPlot, LowPassWithItsTimesBeyondTheCardinalLetters) {
    ASSERT_LT(Low().pass->max.elevationDeg, 20);
    const SkyPoint now = test::TrackPoint(*Low().pass, 0.3);
    EXPECT_TRUE(matchesGolden(SkyPicture(Low(), now, 0), "views/sky_plot_low_pass", textTolerance));
}

// The empty sky stays drawn, with a line under it saying why; a geostationary satellite,
// always up, stands on it.
TEST(SkyPlot, WithoutAPassALineTellsWhy) {
    EXPECT_TRUE(matchesGolden(SkyPicture({"QO-100", std::nullopt}, SkyPoint{150, 30}, 0),
                              "views/sky_plot_no_pass", textTolerance));
    EXPECT_TRUE(matchesGolden(SkyPicture({}, std::nullopt, 0), "views/sky_plot_none_followed",
                              textTolerance));
}

TEST(SkyPlot, NoMarkerBelowTheHorizonOrWithNoneFollowed) {
    const struct {
        SkyPlotPass shown;
        SkyPoint now;
    } cases[] = {
        {Low(), {40, -0.5}},             // set
        {{"", std::nullopt}, {180, 30}}, // nothing followed
    };
    for (const auto& c : cases) {
        const Canvas without = SkyPicture(c.shown, std::nullopt, 1);
        EXPECT_TRUE(test::drawnAfresh(without, [&](Canvas& fresh) {
            DrawSkyPlot(fresh, c.shown);
            DrawSkyPosition(fresh, c.shown, c.now, 1);
        })) << c.shown.satelliteName;
    }
}

} // namespace
} // namespace nuvek
