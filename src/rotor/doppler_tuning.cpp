/*
 * Computes Doppler-corrected frequencies with the factor (1 - v/c): downlinks are multiplied by it
 * and uplinks divided by it, so the satellite hears the nominal uplink. TunedFrequencies applies
 * the knob offset in the satellite's frame, and KnobMoveHz turns a radio read-back into that
 * frame. SettingDue limits updates by step size and interval.
 */
#include "rotor/doppler_tuning.h"

#include <cmath>

namespace nuvek {

double HeardAtStationHz(double sentBySatelliteHz, double rangeRateKmS) {
    // For 145,900,000 Hz receding at 5 km/s, the shift is about 2433 Hz, so the station hears
    // about 145,897,567 Hz.
    return sentBySatelliteHz * (1 - rangeRateKmS / kLightSpeedKmS);
}

double SentFromStationHz(double heardBySatelliteHz, double rangeRateKmS) {
    return heardBySatelliteHz / (1 - rangeRateKmS / kLightSpeedKmS);
}

StationFrequencies TunedFrequencies(const RadioTarget& target, double knobOffsetHz) {
    StationFrequencies tuned{
        HeardAtStationHz(target.downlinkHz + knobOffsetHz, target.rangeRateKmS), std::nullopt};
    if (target.uplinkHz) {
        // With an inverting transponder, a knob move of +1000 Hz moves the uplink by -1000 Hz
        // before the shift is applied.
        const double uplinkOffsetHz = target.inverting ? -knobOffsetHz : knobOffsetHz;
        tuned.uplinkHz = SentFromStationHz(*target.uplinkHz + uplinkOffsetHz, target.rangeRateKmS);
    }
    return tuned;
}

double KnobMoveHz(double readBackHz, double setHz, double stepHz, double rangeRateKmS) {
    const double moveAtStationHz = readBackHz - setHz;
    // A difference within stepHz is the radio's rounding, not a turn of the knob.
    if (std::abs(moveAtStationHz) <= stepHz) return 0;
    // Heard at the station is (1 - v/c) times sent by the satellite: undo it.
    return SentFromStationHz(moveAtStationHz, rangeRateKmS);
}

bool SettingDue(const std::optional<StationFrequencies>& lastSent, const StationFrequencies& wanted,
                double stepHz, long long sinceLastSentMs, int intervalMs) {
    if (!lastSent) return true;
    const bool downlinkMoved = std::abs(wanted.downlinkHz - lastSent->downlinkHz) > stepHz;
    const bool uplinkMoved =
        wanted.uplinkHz.has_value() != lastSent->uplinkHz.has_value() ||
        (wanted.uplinkHz && std::abs(*wanted.uplinkHz - *lastSent->uplinkHz) > stepHz);
    // A moved frequency waits out intervalMs; without a move, nothing is sent however long it has
    // been.
    return (downlinkMoved || uplinkMoved) && sinceLastSentMs >= intervalMs;
}

bool SamePassband(const RadioTarget& a, const RadioTarget& b) {
    // The range rate is left out, so the same pass keeps its knob offset while the satellite
    // moves.
    return a.downlinkHz == b.downlinkHz && a.uplinkHz == b.uplinkHz && a.inverting == b.inverting;
}

} // namespace nuvek
