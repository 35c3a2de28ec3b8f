// QTH-locators (six-character Maidenhead squares) and great-circle distance and azimuth.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvek {

struct GeoPoint {
    double longitudeEastDeg = 0;
    double latitudeDeg = 0;
};

// The centre of the locator's small square. The text is taken in upper case and only its
// first six characters count; nothing when they are not two letters A-R, two digits and
// two letters A-X.
std::optional<GeoPoint> LocatorToCoordinates(std::string_view locator);

// The locator of a point as the program writes it, "JN-18-DU". Magnitudes of exactly 180°
// and 90° are taken as 179.999 and 89.999 so that the squares stay within A-R; nothing when
// |longitude| > 180 or |latitude| > 90.
std::optional<std::string> LocatorOf(GeoPoint point);

// From a typed pair: LO West positive and LA North positive in degrees (unitFactor 1) or
// grades (unitFactor 0.9).
std::optional<std::string> CoordinatesToLocator(double loWest, double la, double unitFactor = 1);

// The station's locator from its longitude (West positive) and latitude, degrees.
std::optional<std::string> StationLocator(double longitudeWestDeg, double latitudeDeg);

struct DistanceBearing {
    double distanceKm = 0;
    double azimuthDeg = 0; // from North through East
};
// From a base point to another, on a sphere whose radius follows the mean latitude.
DistanceBearing DistanceAzimuth(GeoPoint base, GeoPoint point);

} // namespace nuvek
