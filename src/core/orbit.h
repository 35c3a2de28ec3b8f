// The orbit engine: one body's Keplerian element set turned into its position at an
// instant; the Sun and the Moon come from the ephemeris (core/ephemeris.h) instead, and a
// satellite whose published set SGP4 propagates (core/sgp4.h) from that set. Mean elements
// with a linear change of mean motion (the decay term) and the secular drift of node and perigee
// from the Earth's flattening; the Earth turns at the sidereal rate from Newcomb's Greenwich
// sidereal time. The same engine serves the satellites, the Sun ("Soleil"), the Moon ("Lune") and
// the terminator pseudo-orbits.
//
// One step: AdvanceFromEpoch -> CountRevolutions -> ComputeRates -> ComputePosition.
// CountRevolutions therefore uses the mean motion of the previous ComputeRates.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/calendar.h"
#include "core/ephemeris.h"
#include "core/observer.h"
#include "core/records.h"
#include "core/sgp4.h"

namespace nuvek {

inline constexpr double kDegToRad = 0.017453292519943278;
inline constexpr double kRadToDeg = 1 / kDegToRad;
// The engine's π and 2π, to 15 digits as the program has always used them.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kKeplerConstant = 7.5369793e13; // a^3 n^2, km^3 rev^2/day^2
inline constexpr double kSunFactor = 69.31158;          // cube root of Sun/Earth mass ratio
inline constexpr double kAstronomicalUnitKm = 149597870;
inline constexpr double kDecayAltitudeKm = 10;
inline constexpr double kSiderealRate = 1.0027379093; // the Earth's turns per solar day
// Newton's method on Kepler's equation stops at this correction; sets with e >= 1 or that
// do not converge within the bound give an invalid step (see ComputePosition).
inline constexpr double kKeplerTolerance = 1e-6;
inline constexpr int kKeplerMaxIterations = 100;

inline constexpr const char* kSunName = "Soleil";
inline constexpr const char* kMoonName = "Lune";

// The engine's registers: the date-time registers, the station vector, the body being
// computed with its set-up values, and the results of the last step. The caller owns them;
// a view or a test can run an engine of its own.
struct EngineRegisters {
    DateRegisters date;
    StationRegisters station;

    // The body being computed (LoadElements). The Moon's inclination is replaced in this
    // copy by PrepareSatellite.
    std::string currentBodyName;
    SatelliteElements elements;
    // While the terminator pseudo-orbit is traced, the Sun keeps the semi-major axis of its
    // pseudo-orbit and the Moon its own inclination.
    bool medianLineTraced = false;
    // SGP4 on the body's published set, when it is the chosen model; the elements above then
    // only count its revolutions. The published epoch, as days since 1950, is the set's own.
    std::optional<Sgp4Propagator> sgp4;
    double sgp4EpochDaysSince1950 = 0;
    // Why SGP4 could not place the body at the last step (None otherwise).
    Sgp4Error sgp4Error = Sgp4Error::None;

    // Set-up registers (PrepareSatellite).
    double revsAtEpoch = 0;
    double oneMinusE2 = 1;
    double sqrtOneMinusE2 = 1;
    double sinInclination = 0;
    double cosInclination = 1;
    double epochDayOfYear = 0;
    double gmstJan0 = 0; // revolutions, not reduced
    double semiMajorAxisAtEpoch = 0;
    // Values that no step changes, kept so that a step does not recompute them.
    bool isSun = false;
    bool isMoon = false;
    double perigeeDriftFactor = 0;  // (5 cos² i - 1) / 2
    double fixedSemiMajorAxis = 0;  // with no decay term
    double fixedPrecessionRate = 0; // with no decay term

    // Step registers.
    double meanMotionNow = 0;  // rev/day
    double semiMajorAxis = 0;  // km
    double precessionRate = 0; // deg/day
    double raanNow = 0;        // deg
    double argPerigeeNow = 0;  // deg
    std::array<double, 3> P{}; // unit vector towards the perigee
    std::array<double, 3> Q{}; // unit vector 90° ahead in the orbit plane
    double revolutions = 0;
    std::int32_t currentOrbitNumber = 0;
    short phase256 = 0;
    double meanAnomalyRad = 0;
    double eccentricAnomaly = 0;
    double orbitPlaneX = 0, orbitPlaneY = 0;
    double bodyRadius = 0; // km from the Earth's centre
    double inertialX = 0, inertialY = 0, inertialZ = 0;
    double siderealAngle = 0; // rad
    double earthFixedX = 0, earthFixedY = 0, earthFixedZ = 0;
    double subLatitude = 0;                   // deg, geocentric, North positive
    double subLongitude = 0;                  // deg West, 0 < λ <= 360
    double bodyRange = 0;                     // km
    double eclipticLongitudeDeg = 0;          // the Sun's and the Moon's, of date
    double rangeEastKm = 0, rangeNorthKm = 0; // the range vector in the station's horizon
    float bodyAzimuth = 0;                    // deg from North through East
    float bodyElevation = 0;                  // deg
    // False when the last ComputePosition could not place the body (see there).
    bool positionValid = true;
};

// Copies a body's element set and name into the engine.
void LoadElements(EngineRegisters& r, const std::string& name, const SatelliteElements& elements);

// Converts the loaded element epoch (day of the year at 0:00:00) into epochDayNumber and
// epochFraction.
void ConvertEpoch(EngineRegisters& r);
// Converts a UTC date and time into nowDayNumber and nowFraction (and the date registers,
// whose year and approxDayOfYear PrepareSatellite reads for the Moon).
void ConvertStartInstant(EngineRegisters& r, const DateTimeFields& utc);
// One step at timeOffsetDays from the start instant: AdvanceFromEpoch, CountRevolutions,
// ComputeRates, ComputePosition. Returns ComputePosition's answer.
bool ComputeStep(EngineRegisters& r, double timeOffsetDays);

// Once per body at the start of a calculation, after DateToDayNumber gave the epoch and
// the start instant (the last conversion: its year and approxDayOfYear set the Moon's
// inclination) and AdvanceFromEpoch gave daysSinceEpoch.
void PrepareSatellite(EngineRegisters& r);
// The whole set-up of a body for a calculation starting at a UTC instant: its elements
// loaded, both dates converted, PrepareSatellite; then SGP4 on `published` when given.
void PrepareBody(EngineRegisters& r, const std::string& name, const SatelliteElements& elements,
                 const DateTimeFields& utc, const std::optional<Sgp4Elements>& published);
// The model's name as the menu, the tables' headings and the stored tables show it.
const char* OrbitModelName(OrbitModel model);
// Why SGP4 refused a published set, for the tables ("éléments refusés par SGP4 (...)"); ""
// when it did not (None) or found the satellite decayed, which the tables say their own way.
std::string Sgp4RefusalText(Sgp4Error error);
// The set SGP4 is to propagate for satellite i of the table: its published set when SGP4 is
// the chosen model, none for the Keplerian model.
const std::optional<Sgp4Elements>& ModelSet(const SatelliteTable& table, int i, OrbitModel model);
void CountRevolutions(EngineRegisters& r);
void ComputeRates(EngineRegisters& r);
// Kepler's equation (or the ephemeris for the Sun and the Moon, or SGP4), positions,
// sub-satellite point and the look angles from the station. A set that the engine cannot place
// (eccentricity outside [0, 1), no convergence within kKeplerMaxIterations, no finite semi-major
// axis, or a set SGP4 refuses or finds decayed: see sgp4Error) returns false and clears
// positionValid; the body is then reported at the Earth's centre (bodyRadius 0, so
// it reads as decayed and every prediction of it ends), below the horizon (elevation -90) at range
// 0.
bool ComputePosition(EngineRegisters& r);

// The Sun or the Moon placed at a UTC instant and seen from the station.
EngineRegisters EphemerisBodyFrom(EphemerisBody body, const Instant& utc,
                                  const StationRegisters& station);
// The Sun and the Moon are placed by the ephemeris, except while their set traces the
// terminator pseudo-orbit.
bool UsesEphemeris(const EngineRegisters& r);

// The angle of (x, y) in [0, 2π).
double FullAngle(double x, double y);

double AltitudeKm(const EngineRegisters& r);
// How fast the body moves away from the station at the registers' instant, km/s: the
// ranges half a second either side, on copies of the registers.
double RangeRateKmS(const EngineRegisters& r);
// Below 10 km the body has decayed ("volatilisé").
bool IsDecayed(const EngineRegisters& r);

// Greenwich sidereal angle at 0 January of an epoch year, revolutions (not reduced).
double SiderealAngleAtJan0(double epochYear);
// Semi-major axis of a mean motion, km, before the Sun factor.
double SemiMajorAxisKm(double meanMotionRevPerDay);

} // namespace nuvek
