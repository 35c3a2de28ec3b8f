#include "support/sky_passes.h"

#include <cmath>

#include "core/calendar.h"

namespace nuvek::test {

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

// Half the arc of the great circle above the capture elevation, radians.
double HalfArcRad(const PassModel& m) {
    return std::acos(std::sin(m.captureElevationDeg * kDeg) / std::sin(m.maxElevationDeg * kDeg));
}

DateTimeFields Later(const DateTimeFields& t, int seconds) {
    const Instant at = InstantOf(t);
    // Half a second more, so that the conversion's rounding down keeps the whole second.
    return FieldsOfInstant(at.dayNumber, at.dayFraction + (seconds + 0.5) / 86400);
}

} // namespace

SkyPoint ModelPoint(const PassModel& m, double fraction) {
    // In the frame (east, north, up): the highest point M and the horizontal direction T
    // square to it, 90° further in azimuth; the track is cos(t) M + sin(t) T.
    const double t = (2 * fraction - 1) * HalfArcRad(m);
    const double az = m.maxAzimuthDeg * kDeg, el = m.maxElevationDeg * kDeg;
    const double east = std::cos(t) * std::cos(el) * std::sin(az) + std::sin(t) * std::cos(az);
    const double north = std::cos(t) * std::cos(el) * std::cos(az) - std::sin(t) * std::sin(az);
    const double up = std::cos(t) * std::sin(el);
    double azimuthDeg = std::atan2(east, north) / kDeg;
    if (azimuthDeg < 0) azimuthDeg += 360;
    return {azimuthDeg, std::asin(up) / kDeg};
}

PassTrack ModelPass(const PassModel& m) {
    PassTrack p;
    p.aosUtc = m.aosUtc;
    p.losUtc = Later(m.aosUtc, m.durationSeconds);
    p.maxUtc = Later(m.aosUtc, m.durationSeconds / 2);
    p.aos = ModelPoint(m, 0);
    p.los = ModelPoint(m, 1);
    p.max = ModelPoint(m, 0.5);
    for (int s = 0; s < m.durationSeconds; s += 10)
        p.track.push_back(ModelPoint(m, double(s) / m.durationSeconds));
    p.track.push_back(p.los);
    return p;
}

} // namespace nuvek::test
