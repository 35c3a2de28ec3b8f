/*
 * Checks the projections that turn latitude and longitude into map pixels at the 638 by 440 design
 * size. The planisphere, azimuthal, globe and hemisphere projections are all built from one
 * MapGeometry, and the latter three are centred on a station. Expected values come from fixed
 * pixel positions, unit scales and the station's antipode. The shifted planisphere and the marker
 * pitch helpers are covered at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "views/map_drawing.h"
#include "views/projection.h"
#include "views/screen_layout.h"

namespace nuvek {
namespace {

MapGeometry DesignGeometry() {
    return ComputeMapGeometry(ComputeScreenLayout(638, 440));
}

// The station stores longitude counted westward; MapStationOf gives the eastLongitudeDeg the
// projections use.
MapStation StationAt(float latitudeDeg, float westLongitudeDeg) {
    Station s;
    s.latitude = latitudeDeg;
    s.longitude = westLongitudeDeg;
    return MapStationOf(s);
}

TEST(Projection, PlanisphereSpanAndCentreAtTheDesignSize) {
    const MapGeometry g = DesignGeometry();
    EXPECT_NEAR(g.left, 23.97, 0.01);
    EXPECT_NEAR(g.right, 498.03, 0.01);
    EXPECT_NEAR(g.top, 16.14, 0.01);
    EXPECT_NEAR(g.bottom, 236.67, 0.01);
    EXPECT_DOUBLE_EQ(g.planisphereCentreX, 261);
    EXPECT_NEAR(g.mapCentreY, 126.4, 0.01);
    EXPECT_NEAR(g.globeRadius, 129.78, 0.01);
    const PlanisphereProjection p = PlanisphereOf(g);
    // Arguments are latitude then east longitude in radians: the north-west corner (pi/2, -pi)
    // rounds 23.97, 16.14 to (24, 16), and the south-east corner rounds to (498, 237).
    EXPECT_EQ(p.project(0, 0), (MapPixel{261, 126}));
    EXPECT_EQ(p.project(mapHalfPi, -mapPi), (MapPixel{24, 16}));
    EXPECT_EQ(p.project(-mapHalfPi, mapPi), (MapPixel{498, 237}));
}

TEST(Projection, LongitudeLabelsCountWestPositive) {
    const MapGeometry g = DesignGeometry();
    const std::vector<MapLabel> labels = LongitudeLabels(g);
    ASSERT_EQ(labels.size(), 13u);
    for (const MapLabel& label : labels) {
        const int n = std::stoi(label.text);
        // The label's text centred on its meridian: n degrees west, left of Greenwich.
        const double meridianX = g.planisphereCentreX - n * radiansPerDegree * g.lonScale;
        // Each label's x is set so that x + 3 * length - 3 lands on its meridian, so " 30" has the
        // meridian 6 pixels right of its x.
        EXPECT_NEAR(label.x + 3.0 * static_cast<double>(label.text.size()) - 3, meridianX, 1e-9)
            << label.text;
        EXPECT_DOUBLE_EQ(label.y, g.bottom + 5);
    }
    // West is positive: " 30" lies left of Greenwich and "-30" lies right of it.
    EXPECT_EQ(labels[7].text, " 30");
    EXPECT_LT(labels[7].x, g.planisphereCentreX);
    EXPECT_EQ(labels[5].text, "-30");
    EXPECT_GT(labels[5].x, g.planisphereCentreX);
    EXPECT_EQ(labels[6].text, " 0");
}

struct StationCase {
    const char* name;
    float latitudeDeg;
    float westLongitudeDeg;
};

class AzimuthalCentre : public ::testing::TestWithParam<StationCase> {};

TEST_P(AzimuthalCentre, StationAtTheCentreNorthUpEastRight) {
    const StationCase& c = GetParam();
    const MapGeometry g = DesignGeometry();
    const MapStation s = StationAt(c.latitudeDeg, c.westLongitudeDeg);
    const AzimuthalProjection p = AzimuthalProjectionOf(g, s);
    const MapPixel centre{166, 140};
    // Takes degrees, unlike the planisphere, and puts the station at pixel (166, 140) for every
    // case.
    EXPECT_EQ(p.project(s.latitudeDeg, s.eastLongitudeDeg), centre);
    // Due north: straight up, at 64.2987 units per radian.
    const MapPixel north = p.project(s.latitudeDeg + 20, s.eastLongitudeDeg);
    EXPECT_EQ(north.x, centre.x);
    // 20 degrees north is 64.2987 * 0.349 ≈ 22.4 units, scaled to pixels by ky.
    EXPECT_EQ(north.y, static_cast<int>(std::lround(140 - g.ky * 64.2987 * 20 * radiansPerDegree)));
    // Due south straight down, east to the right, west to the left.
    const MapPixel south = p.project(s.latitudeDeg - 20, s.eastLongitudeDeg);
    EXPECT_EQ(south.x, centre.x);
    EXPECT_GT(south.y, centre.y);
    EXPECT_GT(p.project(s.latitudeDeg, s.eastLongitudeDeg + 10).x, centre.x);
    EXPECT_LT(p.project(s.latitudeDeg, s.eastLongitudeDeg - 10).x, centre.x);
    // A point across the north pole on the opposite meridian lies straight up too.
    if (s.latitudeDeg > 0) {
        const MapPixel over = p.project(80, s.eastLongitudeDeg + 180);
        EXPECT_EQ(over.x, centre.x);
        EXPECT_LT(over.y, north.y);
    }
    // Near the antipode the distance reaches 202 units; the antipode itself is taken at
    // the centre.
    const double antipodeLat = -s.latitudeDeg;
    const double antipodeLon = s.eastLongitudeDeg + 180;
    // Just short of the antipode the radius nears 64.2987 * pi ≈ 202 units; the exact antipode has
    // no defined direction and is given radius 0.
    EXPECT_NEAR(p.radiusUnits(antipodeLat + 0.01, antipodeLon), 202, 0.05);
    EXPECT_DOUBLE_EQ(p.radiusUnits(antipodeLat, antipodeLon), 0);
    EXPECT_EQ(p.project(antipodeLat, antipodeLon), centre);
    // The same antipode given 360 degrees lower must also land on the centre.
    EXPECT_EQ(p.project(antipodeLat, antipodeLon - 360), centre);
}

INSTANTIATE_TEST_SUITE_P(Stations, AzimuthalCentre,
                         ::testing::Values(StationCase{"Paris", 48.8566f, -2.3522f},
                                           StationCase{"BuenosAires", -34.6037f, 58.3816f},
                                           StationCase{"Equator", 0, 0},
                                           StationCase{"Tokyo", 35.6762f, -139.6503f},
                                           StationCase{"Honolulu", 21.3069f, 157.8583f},
                                           StationCase{"Wellington", -41.2866f, -174.7756f},
                                           StationCase{"Anchorage", 61.2181f, 149.9003f},
                                           StationCase{"Tromso", 69.6492f, -18.9553f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Projection, AzimuthalDistanceIsTheGreatCircleDistance) {
    const AzimuthalProjection p =
        AzimuthalProjectionOf(DesignGeometry(), StationAt(48.8566f, -2.3522f));
    // Paris to New York: 5837 km on a sphere of 6371 km.
    EXPECT_NEAR(p.radiusUnits(40.7128, -74.0060), 64.2987 * 5837 / 6371, 0.5);
}

TEST(Projection, GlobeAndHemisphereCentreOnTheStation) {
    const MapGeometry g = DesignGeometry();
    const MapStation s = StationAt(-34.6037f, 58.3816f);
    const double lat = s.latitudeDeg * radiansPerDegree,
                 lon = s.eastLongitudeDeg * radiansPerDegree;
    // The globe puts the station at (130, 126) and the hemisphere at (166, 140), the same centre
    // as the azimuthal map.
    const OrthographicProjection globe = GlobeProjection(g, s, 1);
    EXPECT_EQ(globe.project(globe.prepare(lat, lon)), (MapPixel{130, 126}));
    const OrthographicProjection hemisphere = HemisphereProjection(g, s);
    EXPECT_EQ(hemisphere.project(hemisphere.prepare(lat, lon)), (MapPixel{166, 140}));
    // The far side is hidden; the hemisphere's rim meets the azimuthal frame (208 units).
    EXPECT_FALSE(globe.prepare(-lat, lon + mapPi).nearSide());
    EXPECT_NEAR(hemisphere.radiusX, 208 * g.kx, 0.5);
}

TEST(Projection, AzimuthalRotationSignsFollowTheStationQuadrant) {
    // On the Equator at Greenwich the map's pole axis is the station itself.
    const AzimuthalRotation r = ComputeAzimuthalRotation(StationAt(0, 0));
    // For latitude 0 and longitude 0 the rotation keeps only the r31, r13 and r22 terms at ±1,
    // with r33 at 0.
    EXPECT_NEAR(r.r31, 1, 1e-12);
    EXPECT_NEAR(r.r13, -1, 1e-12);
    EXPECT_NEAR(r.r22, 1, 1e-12);
    EXPECT_NEAR(r.r33, 0, 1e-12);
}

TEST(Projection, ShiftedPlanisphereMovesOneTurnADay) {
    const MapGeometry g = DesignGeometry();
    // A shift of a quarter day moves the Greenwich point a quarter turn, lonScale * pi/2 pixels,
    // to the east.
    EXPECT_EQ(PlanisphereOf(g, 0.25).project(0, 0).x,
              static_cast<int>(std::lround(261 + g.lonScale * mapHalfPi)));
    // A point carried past the map's east end comes back from its west end.
    EXPECT_EQ(PlanisphereOf(g, 0.25).project(0, 100 * radiansPerDegree).x,
              PlanisphereOf(g).project(0, -170 * radiansPerDegree).x);
    // A whole turn leaves -pi unchanged; -3.5 turns takes half a turn off 3.
    EXPECT_NEAR(ShiftedLongitudeRad(-mapPi, 1), -mapPi, 1e-12);
    EXPECT_NEAR(ShiftedLongitudeRad(3, -3.5), 3 - mapPi, 1e-12);
    EXPECT_DOUBLE_EQ(ShiftedMarkerPitch(0, 1.5, 2), 1.5);
    EXPECT_DOUBLE_EQ(ShiftedMarkerPitch(0, 1.5, 4), 2);
    EXPECT_DOUBLE_EQ(ShiftedMarkerPitch(1, 9, 0), 2);
    // With 8 as the first argument the pitch is 4 / 8^0.8, about 0.757.
    EXPECT_NEAR(ShiftedMarkerPitch(8, 9, 0), 4 / std::pow(8, 0.8), 1e-12);
}

} // namespace
} // namespace nuvek
