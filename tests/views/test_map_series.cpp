#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "view_fixture.h"
#include "views/map_series.h"

namespace nuvek {
namespace {

using test::matchesGolden;
using test::ViewFixture;

// The labels are drawn with the installed fonts: allow a few pixels of hinting difference.
constexpr test::GoldenTolerance labelTolerance{60, 8};

struct MapFixture : ViewFixture {
    explicit MapFixture(int width = 638, int height = 440) : ViewFixture(width, height) {
        program.run.displayType = Planisphere;
        program.run.calcMode = RealTime;
    }
    void southWest() {
        program.station.latitude = -34.6037f; // Buenos Aires: south, west of Greenwich
        program.station.longitude = 58.3816f;
    }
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
    EXPECT_TRUE(
        matchesGolden(f.surfaces.Image6, "views/planisphere_paris_x1_5", labelTolerance));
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

} // namespace
} // namespace nuvek
