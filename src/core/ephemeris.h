// Where the Sun and the Moon really are at a UTC instant, from the IAU's standard
// routines (ERFA): the Moon from its lunar series, the Sun from the Earth's ephemeris, on
// Terrestrial Time through the leap-second table. The engine sees only the geocentric
// figures below; the library stays behind this file.
#pragma once

#include <array>

#include "core/calendar.h"

namespace nuvek {

enum class EphemerisBody { Sun, Moon };

// A UTC instant as a two-part Julian date: the day's 0 h and the fraction of the day,
// which keeps the precision of the fraction.
struct UtcJulianDate {
    double dayStart = 0;
    double fraction = 0;
};

struct GeocentricPlace {
    // Apparent direction at the geometric distance, km, on the true equator and equinox of
    // date: the frame the Earth's apparent sidereal angle turns into the Earth-fixed one.
    std::array<double, 3> trueEquatorKm{};
    double siderealAngleRad = 0;     // Greenwich apparent sidereal time, [0, 2π)
    double eclipticLongitudeDeg = 0; // on the ecliptic of date, [0, 360)
    double distanceKm = 0;
};

// The calendar's day numbers count from noon: day number n starts at Julian date n − 0.5.
inline UtcJulianDate JulianDateOf(const Instant& utc) {
    return {utc.dayNumber - 0.5, utc.dayFraction};
}

GeocentricPlace EphemerisPlace(EphemerisBody body, UtcJulianDate utc);

// Radii used for the apparent sizes and the eclipse shadows, km.
inline constexpr double kSunRadiusKm = 696000;
inline constexpr double kMoonRadiusKm = 1737.4;

} // namespace nuvek
