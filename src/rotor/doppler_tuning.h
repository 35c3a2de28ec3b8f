// Keeping a transceiver on a satellite's frequencies: the Doppler shift of each link, when
// a new setting is worth sending, and the operator's tuning knob, which moves the pass's
// centre instead of being fought.
#pragma once

#include "platform/radio_link.h"

#include <optional>

namespace nuvek {

inline constexpr double kLightSpeedKmS = 299792.458;

// What the station hears of a frequency that the satellite sends while moving away at
// rangeRateKmS (a receding satellite is heard lower).
double HeardAtStationHz(double sentBySatelliteHz, double rangeRateKmS);
// What the station sends so that the satellite hears heardBySatelliteHz; the exact inverse
// of HeardAtStationHz.
double SentFromStationHz(double heardBySatelliteHz, double rangeRateKmS);

// The radio's receive frequency and, with a transponder, its transmit frequency.
struct StationFrequencies {
    double downlinkHz = 0;
    std::optional<double> uplinkHz;
    bool operator==(const StationFrequencies&) const = default;
};

// Where the radio should be for the target, once the operator's knob has moved the pass's
// centre by knobOffsetHz (in the satellite's frame, on the downlink). A transponder's
// uplink moves with it, the opposite way when the transponder inverts.
StationFrequencies TunedFrequencies(const RadioTarget& target, double knobOffsetHz);

// The move of the pass's centre (satellite's frame, downlink) that a receive frequency read
// back shows: the knob was turned when it is off the one set by more than stepHz. Zero for
// a smaller difference (the radio's own rounding).
double KnobMoveHz(double readBackHz, double setHz, double stepHz, double rangeRateKmS);

// Whether a new setting is sent: the first one at once; then only when either frequency
// moved by more than stepHz from the one last sent, and no sooner than intervalMs after it.
bool SettingDue(const std::optional<StationFrequencies>& lastSent, const StationFrequencies& wanted,
                double stepHz, long long sinceLastSentMs, int intervalMs);

// Whether two targets are the same satellite's passband (the knob's offset belongs to it).
bool SamePassband(const RadioTarget& a, const RadioTarget& b);

} // namespace nuvek
