// SGP4/SDP4, the propagator the published two-line and OMM element sets are made for: the
// 1980 Spacetrack Report No. 3 as revised in 2006 (Vallado, Crawford, Hujsak, Kelso, AIAA
// 2006-6753), with the WGS-72 constants and the revision's "improved" operation mode. Sets with
// a period of 225 minutes or more take the deep-space branch (lunisolar terms and the 12- and
// 24-hour resonances). Positions and velocities come out in the TEME frame.
#pragma once

#include <array>

#include "core/ephemeris.h"
#include "core/sgp4_deep_space.h"

namespace nuvek {

// Mean elements of one published set, in the published units.
struct Sgp4Elements {
    double epochDaysSince1950 = 0;  // UTC days from 1949 December 31, 0 h (JD 2433281.5)
    double bstarPerEarthRadius = 0; // B*
    double meanMotionRevPerDay = 0;
    double eccentricity = 0;
    double inclinationDeg = 0;
    double raanDeg = 0;
    double argPerigeeDeg = 0;
    double meanAnomalyDeg = 0;
};

// The codes of the reference implementation.
enum class Sgp4Error {
    None = 0,
    MeanElements = 1,          // mean eccentricity out of [−0.001, 1), or unusable input
    MeanMotion = 2,            // mean motion not positive
    PerturbedEccentricity = 3, // eccentricity with the lunisolar terms out of [0, 1]
    SemiLatusRectum = 4,       // negative semi-latus rectum
    Decayed = 6                // the satellite is below the Earth's surface
};

struct Sgp4State {
    std::array<double, 3> positionKm{};     // TEME
    std::array<double, 3> velocityKmPerS{}; // TEME
    Sgp4Error error = Sgp4Error::None;
};

class Sgp4Propagator {
public:
    explicit Sgp4Propagator(const Sgp4Elements& elements);

    // An error found at initialisation (input out of range or not finite, or a set that cannot
    // be propagated at its own epoch); at() then returns it at every time.
    Sgp4Error initError() const { return initError_; }
    // The SDP4 branch (period >= 225 min).
    bool deepSpace() const { return deepSpace_; }

    // The state at a time from the epoch. Errors 1 to 4 leave the vectors at zero; a decayed
    // satellite keeps the (finite) vectors computed. A time that is not finite, or more than
    // 10⁸ minutes (190 years) from the epoch, gives MeanElements. Not const: the resonance
    // integrator goes on from its last point.
    Sgp4State at(double minutesSinceEpoch);

private:
    // Atmospheric drag, from the power density model of the report.
    struct DragTerms {
        double bstar = 0;
        double c1 = 0, c4 = 0, c5 = 0;
        double raanCoefficient = 0;
        double argPerigeeCoefficient = 0;
        double meanAnomalyCoefficient = 0;
        double eta = 0;
        double cubeAtEpoch = 0; // (1 + η cos M0)³
        double sinMeanAnomalyAtEpoch = 0;
        // Perigee below 220 km, or deep space: the drag's t³–t⁵ terms are left out.
        bool simplified = true;
        double d2 = 0, d3 = 0, d4 = 0;
        double t2 = 0, t3 = 0, t4 = 0, t5 = 0;
    };

    Sgp4Error initialise(const Sgp4Elements& elements);

    sgp4detail::EpochElements epoch_;
    sgp4detail::SecularRates rates_;
    DragTerms drag_;
    sgp4detail::InclinationTerms epochInclinationTerms_;
    bool deepSpace_ = false;
    sgp4detail::DeepSpaceModel deep_;
    sgp4detail::ResonanceIntegrator integrator_;
    Sgp4Error initError_ = Sgp4Error::None;
};

// Greenwich mean sidereal angle of the IAU 1982 model, radians in [0, 2π), at a UT1≈UTC
// instant: the angle that turns TEME into the Earth-fixed frame.
double TemeSiderealAngleRad(UtcJulianDate ut1);

} // namespace nuvek
