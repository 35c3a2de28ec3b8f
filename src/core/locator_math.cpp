/*
 * Converts between six-character Maidenhead locators and coordinates, and measures great-circle
 * distance and azimuth. LocatorToCoordinates gives a square's centre and LocatorOf writes it back:
 * JN18DU reads as 2.2917° E, 48.8542° N, which returns JN-18-DU. The two wrappers only turn
 * West-positive input into the East-positive GeoPoint.
 */
#include "core/locator_math.h"
#include "core/format.h"

#include <cctype>
#include <cmath>

namespace nuvek {

namespace {

constexpr double kRadiansPerDegree = 1 / 57.2957795130824;
constexpr double kDegreesPerRadian = 57.2957795130824;
constexpr double kHalfPi = 1.570796326794895;

bool InRange(char c, char low, char high) {
    return c >= low && c <= high;
}

// arccos through arctan, with the ends taken exactly: 0 or π beyond ±0.999999999.
double ArcCos(double c) {
    // Beyond the threshold 1 − c² would reach zero; Sgn then picks 0 for c near 1 and π for c near
    // −1.
    if (std::fabs(c) > 0.999999999) return kHalfPi - kHalfPi * Sgn(c);
    return kHalfPi - std::atan(c / std::sqrt(1 - c * c));
}

double Clamp180(double value, double limit) {
    // Only an exact ±limit is moved: 180 would give field index 18, the letter S, one past R.
    if (value == limit) return limit - 0.001;
    if (value == -limit) return -limit + 0.001;
    return value;
}

} // namespace

std::optional<GeoPoint> LocatorToCoordinates(std::string_view locator) {
    if (locator.size() < 6) return std::nullopt;
    char c[6];
    for (int i = 0; i < 6; ++i)
        c[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(locator[i])));
    if (!InRange(c[0], 'A', 'R') || !InRange(c[1], 'A', 'R') || !InRange(c[2], '0', '9') ||
        !InRange(c[3], '0', '9') || !InRange(c[4], 'A', 'X') || !InRange(c[5], 'A', 'X'))
        return std::nullopt;
    // A field letter spans 20° or 10°, a digit 2° or 1°, a sub-square letter 1/12° or 1/24°; 64.5
    // rather than 65 adds the half step that reaches the centre.
    return GeoPoint{(c[0] - 65) * 20.0 - 180 + (c[2] - 48) * 2.0 + (c[4] - 64.5) / 12,
                    (c[1] - 65) * 10.0 - 90 + (c[3] - 48) + (c[5] - 64.5) / 24};
}

std::optional<std::string> LocatorOf(GeoPoint point) {
    const double longitude = Clamp180(point.longitudeEastDeg, 180);
    const double latitude = Clamp180(point.latitudeDeg, 90);
    // The clamp comes first, so exactly ±180 and ±90 pass this test.
    if (std::fabs(longitude) > 180 || std::fabs(latitude) > 90) return std::nullopt;
    // Each stage keeps the integer part as a character and scales the rest: 2.2917° gives a =
    // 9.1146 (J), a1 = 1.146 (1), then floor(0.146 × 24) = 3 (D).
    const double a = (longitude + 180) / 20;
    const double b = (latitude + 90) / 10;
    const double f1 = std::floor(a), f2 = std::floor(b);
    const double a1 = (a - f1) * 10, b1 = (b - f2) * 10;
    const double d1 = std::floor(a1), d2 = std::floor(b1);
    const double s1 = std::floor((a1 - d1) * 24), s2 = std::floor((b1 - d2) * 24);
    auto ch = [](char base, double offset) {
        return static_cast<char>(base + static_cast<int>(offset));
    };
    return std::string{ch('A', f1), ch('A', f2), '-',         ch('0', d1),
                       ch('0', d2), '-',         ch('A', s1), ch('A', s2)};
}

std::optional<std::string> CoordinatesToLocator(double loWest, double la, double unitFactor) {
    return LocatorOf({-loWest * unitFactor, la * unitFactor});
}

std::optional<std::string> StationLocator(double longitudeWestDeg, double latitudeDeg) {
    return LocatorOf({-longitudeWestDeg, latitudeDeg});
}

DistanceBearing DistanceAzimuth(GeoPoint base, GeoPoint point) {
    const double lon1 = base.longitudeEastDeg * kRadiansPerDegree;
    const double lat1 = base.latitudeDeg * kRadiansPerDegree;
    const double lon2 = point.longitudeEastDeg * kRadiansPerDegree;
    const double lat2 = point.latitudeDeg * kRadiansPerDegree;

    const double cosD =
        std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon2 - lon1);
    const double d = ArcCos(cosD);
    const double meanLat = (lat1 + lat2) / 2;
    const double radiusKm = 6378.388 * (1 - 0.003553 * std::sin(meanLat) * std::sin(meanLat));

    DistanceBearing result;
    result.distanceKm = radiusKm * d;
    // A zero distance keeps azimuth 0, since the bearing formula divides by sin d.
    if (d == 0) return result;
    // Spherical law of cosines for the angle at the base, cos(π/2 − lat) being sin lat; ArcCos
    // yields only 0–180°.
    const double cosA = (std::cos(kHalfPi - lat2) - cosD * std::cos(kHalfPi - lat1)) /
                        (std::sin(d) * std::sin(kHalfPi - lat1));
    const double azimuth = kDegreesPerRadian * ArcCos(cosA);
    // West of the base is where sin(λ2 − λ1) is negative; comparing the longitudes themselves
    // would mirror the direction for pairs on either side of the 180° meridian.
    result.azimuthDeg = std::sin(lon2 - lon1) < 0 ? 360 - azimuth : azimuth;
    return result;
}

} // namespace nuvek
