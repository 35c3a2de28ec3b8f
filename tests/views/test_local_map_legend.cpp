#include <gtest/gtest.h>

#include "view_fixture.h"
#include "views/local_map_legend.h"

namespace nuvek {
namespace {

using test::matchesGolden;
using test::ViewFixture;

// The texts are drawn with the installed fonts: allow a few pixels of hinting difference.
constexpr test::GoldenTolerance textTolerance{60, 8};

struct DegreeCase {
    double valueDeg;
    const char* latitudeLine;
    const char* longitudeLine;
};

TEST(LocalMapLegend, DegreeLinesOfTheStation) {
    const DegreeCase cases[] = {
        {46.5, "Latitude  = 46°30'00'' Nord", "Longitude = 46°30'00'' Ouest"},
        {1.25, "Latitude  = 01°15'00'' Nord", "Longitude = 01°15'00'' Ouest"},
        // The Equator and the meridian of Greenwich count as south and east.
        {0, "Latitude  = 00°00'00'' Sud", "Longitude = 00°00'00'' Est"},
        // A negative value prints its magnitude with the other compass word.
        {-34.6037, "Latitude  = 34°36'13'' Sud", "Longitude = 34°36'13'' Est"},
        {-2.3522, "Latitude  = 02°21'08'' Sud", "Longitude = 02°21'08'' Est"},
        // Three-digit longitudes keep all their digits.
        {120.5, "Latitude  = 120°30'00'' Nord", "Longitude = 120°30'00'' Ouest"},
        // Whole degrees are truncated, not rounded.
        {-0.75, "Latitude  = 00°45'00'' Sud", "Longitude = 00°45'00'' Est"},
        // Half seconds round to even: 112.5 s to 112, 337.5 s to 338.
        {10.03125, "Latitude  = 10°01'52'' Nord", "Longitude = 10°01'52'' Ouest"},
        {10.09375, "Latitude  = 10°05'38'' Nord", "Longitude = 10°05'38'' Ouest"},
        // A fraction worth 3600 s is not carried into the degrees.
        {10.99999, "Latitude  = 10°60'00'' Nord", "Longitude = 10°60'00'' Ouest"},
    };
    for (const DegreeCase& c : cases) {
        SCOPED_TRACE(c.valueDeg);
        EXPECT_EQ(LegendLatitudeLine(c.valueDeg), c.latitudeLine);
        EXPECT_EQ(LegendLongitudeLine(c.valueDeg), c.longitudeLine);
    }
}

TEST(LocalMapLegend, AzimuthalKey) {
    EXPECT_EQ(
        AzimuthalKeyLines(),
        (std::vector<std::string>{"Graduations en degrés", "Cercle gris = 10.000 km",
                                  "Courbe rouge = Equateur", "Points jaunes = Pôles Nord et Sud",
                                  "Les Icônes colorés sont les", "projections des Satellites"}));
}

TEST(LocalMapLegend, HemisphereKeyShowsThePoleOfTheStationsSide) {
    const std::vector<std::string> north{
        "Graduations en degrés",          "Cercle gris = 3.000 km",
        "Arc de Cercle rouge = Equateur", "Point jaune = Pôle Nord",
        "Les Icônes colorés sont les",    "projections des Satellites visibles"};
    std::vector<std::string> south = north;
    south[3] = "Point jaune = Pôle Sud";
    EXPECT_EQ(HemisphereKeyLines(48.8566), north);
    // On the Equator the legend says " Sud" while the key shows the north pole.
    EXPECT_EQ(HemisphereKeyLines(0), north);
    EXPECT_EQ(HemisphereKeyLines(-34.6037), south);
}

struct LegendFixture : ViewFixture {
    void southWest() {
        program.station.latitude = -34.6037f; // Buenos Aires: south, west of Greenwich
        program.station.longitude = 58.3816f;
        program.station.callSign = "Q9SW";
        program.station.locator = "GF05TJ";
        program.station.captureMinElevation = 12.25;
    }
    const Canvas& draw(short displayType) {
        program.run.displayType = displayType;
        DrawLocalMapLegend(program, surfaces, view);
        return surfaces.Image14;
    }
};

TEST(LocalMapLegend, AzimuthalParis) {
    LegendFixture f;
    EXPECT_TRUE(matchesGolden(f.draw(AzimuthalMap), "views/azimuthal_legend_paris", textTolerance));
}

TEST(LocalMapLegend, HemisphereParis) {
    LegendFixture f;
    EXPECT_TRUE(
        matchesGolden(f.draw(VisibleHemisphere), "views/hemisphere_legend_paris", textTolerance));
}

TEST(LocalMapLegend, AzimuthalSouthWestWithoutTraces) {
    LegendFixture f;
    f.southWest();
    f.view.traceWord = "Sans";
    EXPECT_TRUE(
        matchesGolden(f.draw(AzimuthalMap), "views/azimuthal_legend_south_west", textTolerance));
}

TEST(LocalMapLegend, HemisphereSouthWest) {
    LegendFixture f;
    f.southWest();
    EXPECT_TRUE(matchesGolden(f.draw(VisibleHemisphere), "views/hemisphere_legend_south_west",
                              textTolerance));
}

// Pixels of the panel that are not its black ground.
int InkedPixels(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) != 0x000000) ++n;
    return n;
}

TEST(LocalMapLegend, OtherDisplayTypesLeaveThePanelAlone) {
    for (short type : {TableDisplay, Planisphere, GlobeDisplay, SunMoonOverlay}) {
        LegendFixture f;
        f.surfaces.Image14.setBackColor(0x123456);
        f.surfaces.Image14.clear();
        f.draw(type);
        EXPECT_EQ(f.surfaces.Image14.pixel(100, 100), 0x123456u) << type;
    }
}

TEST(LocalMapLegend, ShowingALocalMapDrawsItsLegend) {
    for (short type : {AzimuthalMap, VisibleHemisphere}) {
        LegendFixture f;
        f.program.run.displayType = type;
        f.view.newLayout = true;
        ShowDisplayAreas(f.program, f.surfaces, f.view);
        EXPECT_TRUE(f.surfaces.Image14.visible());
        EXPECT_GT(InkedPixels(f.surfaces.Image14), 1000) << type;
        EXPECT_EQ(f.surfaces.Image14.pixel(200, 5), 0x000000u) << type;
    }
}

} // namespace
} // namespace nuvek
