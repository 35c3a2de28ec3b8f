// The station on the ellipsoidal Earth, and the radio figures of a satellite seen from it:
// free-space path loss, Doppler shift, accessibility and the geostationary test.
#pragma once

#include <optional>

#include "core/records.h"

namespace nuvek {

inline constexpr double kEarthRadiusKm = 6378.16;
inline constexpr double kSpeedOfLightKmS = 299792.5;
// The station is placed on WGS-84, the ellipsoid of the GPS receivers and maps its coordinates
// are read from.
inline constexpr double kWgs84EquatorialRadiusKm = 6378.137;
inline constexpr double kWgs84Flattening = 1 / 298.257223563;

// The station vector in the Earth-fixed frame and the sines and cosines of its geodetic
// latitude and East longitude, which the local frame (up, north, east) is built from.
struct StationRegisters {
    double stationLatRad = 0;
    double stationLonEastRad = 0;
    double sinStationLat = 0, cosStationLat = 1;
    double sinStationLon = 0, cosStationLon = 1;
    double stationX = kWgs84EquatorialRadiusKm, stationY = 0, stationZ = 0;
};

// From the station's longitude (West positive), geodetic latitude and antenna altitude (metres,
// taken as the height above the ellipsoid): the point of the ellipsoid below the station lies
// along its normal, not along the geodetic direction from the Earth's centre.
StationRegisters PrepareStation(const Station& station);

// Free-space loss between isotropic antennas, dB.
double PathLossDb(double frequencyMHz, double rangeKm);
// Doppler shift on the beacon frequency, kHz, positive while the range shrinks; a shift
// beyond 99.999 kHz either way is shown as 99 with its sign. Nothing when no time elapsed.
std::optional<float> DopplerKHz(double frequencyMHz, double previousRangeKm, double rangeKm,
                                double elapsedSeconds);
// The same shift in double precision and without the column's limit, for the tables in
// hertz at any frequency; elapsedSeconds must be above 0.
double DopplerShiftKHz(double frequencyMHz, double previousRangeKm, double rangeKm,
                       double elapsedSeconds);
bool IsAccessible(double elevationDeg, double captureMinElevationDeg);
// 0.995 < meanMotion < 1.005 rev/day, bounds excluded.
bool IsGeostationary(double meanMotionRevPerDay);

} // namespace nuvek
