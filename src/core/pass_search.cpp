#include "core/pass_search.h"

#include "core/calendar.h"

#include <algorithm>
#include <cmath>

namespace nuvek {

namespace {

constexpr double kEarthGmKm3S2 = 398600.4418;
constexpr double kEarthTurnRadS = 7.292115e-5;
constexpr long kSecondsPerDay = 86400;
// The Sun and the Moon are placed by the ephemeris: their speed on their orbits, bounded.
constexpr double kEphemerisBodySpeedKmS = 40;

// The body at whole seconds from the search's start. Each instant is stepped twice: a step
// counts revolutions with the mean motion of the step before, and the orbit list steps from an
// instant close by, so this is the place the orbit list finds at that second.
class Probe {
public:
    Probe(const EngineRegisters& body, const DateTimeFields& fromUtc) : r_(body) {
        const Instant from = InstantOf(fromUtc);
        startDays_ = (from.dayNumber - body.date.nowDayNumber) +
                     (from.dayFraction - body.date.nowFraction);
    }

    // False when the body cannot be placed there (a refused set, a decayed satellite).
    bool at(long second) {
        const double offsetDays = startDays_ + static_cast<double>(second) / kSecondsPerDay;
        ComputeStep(r_, offsetDays);
        return ComputeStep(r_, offsetDays) && !IsDecayed(r_);
    }
    double elevationDeg() const { return r_.bodyElevation; }
    SkyPoint sky() const { return {r_.bodyAzimuth, r_.bodyElevation}; }

    // The longest whole step over which the body cannot move `marginDeg` across the sky from
    // where it stands: in the Earth-fixed frame it moves at most at its perigee speed plus
    // the Earth's turn at its apogee, and its range can shrink by what it travels.
    long safeStep(double marginDeg) const {
        const double margin = std::fabs(marginDeg) * kDegToRad;
        const double seconds = margin * r_.bodyRange / ((1 + margin) * speedBoundKmS());
        return std::clamp(static_cast<long>(seconds), 1L, 6 * 3600L);
    }

private:
    double speedBoundKmS() const {
        if (r_.isSun || r_.isMoon)
            return kEphemerisBodySpeedKmS + kEarthTurnRadS * 1.1 * r_.bodyRadius;
        const double a = r_.semiMajorAxisAtEpoch;
        const double e = std::clamp(r_.elements.eccentricity, 0.0, 0.999);
        const double perigeeSpeed = std::sqrt(kEarthGmKm3S2 / a * (1 + e) / (1 - e));
        // Margin for a decaying orbit and for SGP4's place off the mean ellipse.
        return 1.2 * (perigeeSpeed + kEarthTurnRadS * a * (1 + e));
    }

    EngineRegisters r_;
    double startDays_ = 0;
};

enum class Found { Crossing, None, Unplaced };

// From `from` towards `limit` (either way), the first whole second at which the body is on
// the other side of the capture elevation than at `from`.
Found NextChange(Probe& p, long from, long limit, double captureMinDeg, long& at) {
    if (!p.at(from)) return Found::Unplaced;
    const bool up = p.elevationDeg() >= captureMinDeg;
    const long direction = limit >= from ? 1 : -1;
    long t = from;
    while (t != limit) {
        const long step = p.safeStep(p.elevationDeg() - captureMinDeg);
        const long next = direction > 0 ? std::min(t + step, limit) : std::max(t - step, limit);
        if (!p.at(next)) return Found::Unplaced;
        if ((p.elevationDeg() >= captureMinDeg) != up) {
            // Within a step the body crossed once at most: halve down to the second.
            long same = t, other = next;
            while (std::labs(other - same) > 1) {
                const long mid = same + (other - same) / 2;
                if (!p.at(mid)) return Found::Unplaced;
                ((p.elevationDeg() >= captureMinDeg) == up ? same : other) = mid;
            }
            at = other;
            return Found::Crossing;
        }
        t = next;
    }
    return Found::None;
}

} // namespace

long SecondsBetween(const DateTimeFields& from, const DateTimeFields& to) {
    const auto seconds = [](const DateTimeFields& t) {
        const Instant day = InstantOf({t.year, t.month, t.day, 0, 0, 0});
        return static_cast<long>(day.dayNumber) * kSecondsPerDay + 3600L * t.hour +
               60L * t.minute + t.second;
    };
    return seconds(to) - seconds(from);
}

DateTimeFields AddSeconds(const DateTimeFields& t, long seconds) {
    const long total = static_cast<long>(InstantOf({t.year, t.month, t.day, 0, 0, 0}).dayNumber) *
                           kSecondsPerDay +
                       3600L * t.hour + 60L * t.minute + t.second + seconds;
    const long day = total / kSecondsPerDay;
    const long second = total % kSecondsPerDay;
    DateTimeFields out = FieldsOfInstant(static_cast<double>(day), 0);
    out.hour = static_cast<int>(second / 3600);
    out.minute = static_cast<int>(second % 3600 / 60);
    out.second = static_cast<int>(second % 60);
    return out;
}

std::optional<PassTrack> FindNextPass(const EngineRegisters& body, const DateTimeFields& fromUtc,
                                      double captureMinDeg) {
    Probe p(body, fromUtc);
    const auto horizon = static_cast<long>(kPassSearchHours * 3600);
    if (!p.at(0)) return std::nullopt;
    long aos = 0, los = 0;
    if (p.elevationDeg() >= captureMinDeg) {
        long below = 0;
        if (NextChange(p, 0, -horizon, captureMinDeg, below) != Found::Crossing)
            return std::nullopt;
        aos = below + 1;
    } else if (NextChange(p, 0, horizon, captureMinDeg, aos) != Found::Crossing) {
        return std::nullopt;
    }
    if (NextChange(p, aos, aos + horizon, captureMinDeg, los) != Found::Crossing)
        return std::nullopt;

    PassTrack pass;
    pass.aosUtc = AddSeconds(fromUtc, aos);
    pass.losUtc = AddSeconds(fromUtc, los);
    // About two hundred points whatever the pass's length, each on a whole second.
    const long step = std::max(1L, (los - aos) / 200);
    long highest = aos;
    for (long t = aos;; t = std::min(t + step, los)) {
        if (!p.at(t)) return std::nullopt;
        pass.track.push_back(p.sky());
        if (p.elevationDeg() > pass.max.elevationDeg || t == aos) {
            pass.max = p.sky();
            highest = t;
        }
        if (t == los) break;
    }
    pass.aos = pass.track.front();
    pass.los = pass.track.back();
    // The highest second lies within a track step of the highest point.
    for (long t = std::max(aos, highest - step); t <= std::min(los, highest + step); ++t) {
        if (!p.at(t)) return std::nullopt;
        if (p.elevationDeg() > pass.max.elevationDeg) {
            pass.max = p.sky();
            highest = t;
        }
    }
    pass.maxUtc = AddSeconds(fromUtc, highest);
    return pass;
}

} // namespace nuvek
