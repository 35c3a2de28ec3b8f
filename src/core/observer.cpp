#include "core/observer.h"

#include <cmath>

#include "core/orbit.h"

namespace nuvek {

StationRegisters PrepareStation(const Station& station) {
    StationRegisters s;
    // The record holds the coordinates in single precision; they widen exactly here.
    s.stationLatRad = static_cast<double>(station.latitude) * kDegToRad;
    s.stationLonEastRad = -static_cast<double>(station.longitude) * kDegToRad;
    s.sinStationLat = std::sin(s.stationLatRad);
    s.cosStationLat = std::cos(s.stationLatRad);
    s.sinStationLon = std::sin(s.stationLonEastRad);
    s.cosStationLon = std::cos(s.stationLonEastRad);
    const double f = kWgs84Flattening;
    const double e2 = f * (2 - f);
    // The radius of curvature in the prime vertical: the length of the normal from the
    // ellipsoid to the polar axis.
    const double normalKm =
        kWgs84EquatorialRadiusKm / std::sqrt(1 - e2 * s.sinStationLat * s.sinStationLat);
    const double heightKm = station.antennaAltitude / 1000.0;
    s.stationX = (normalKm + heightKm) * s.cosStationLat * s.cosStationLon;
    s.stationY = (normalKm + heightKm) * s.cosStationLat * s.sinStationLon;
    s.stationZ = (normalKm * (1 - e2) + heightKm) * s.sinStationLat;
    return s;
}

double PathLossDb(double frequencyMHz, double rangeKm) {
    const double wavelengthM = kSpeedOfLightKmS / (frequencyMHz * 1000);
    return 20 * std::log10(4 * kPi * rangeKm * 1000 / wavelengthM);
}

std::optional<float> DopplerKHz(double frequencyMHz, double previousRangeKm, double rangeKm,
                                double elapsedSeconds) {
    if (!(elapsedSeconds > 0)) return std::nullopt;
    const auto shift =
        static_cast<float>(DopplerShiftKHz(frequencyMHz, previousRangeKm, rangeKm, elapsedSeconds));
    // The column is two digits wide: an out-of-range shift shows as 99, keeping its sign.
    if (std::fabs(shift) > 99.999F) return shift < 0 ? -99.0F : 99.0F;
    return shift;
}

double DopplerShiftKHz(double frequencyMHz, double previousRangeKm, double rangeKm,
                       double elapsedSeconds) {
    return frequencyMHz * (previousRangeKm - rangeKm) * 1000 / kSpeedOfLightKmS / elapsedSeconds;
}

bool IsAccessible(double elevationDeg, double captureMinElevationDeg) {
    return elevationDeg >= captureMinElevationDeg;
}

bool IsGeostationary(double meanMotionRevPerDay) {
    return meanMotionRevPerDay > 0.995 && meanMotionRevPerDay < 1.005;
}

} // namespace nuvek
