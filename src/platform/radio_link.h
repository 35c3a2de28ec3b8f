// The channel that keeps the transceiver on the followed satellite's frequencies.
#pragma once

#include <optional>
#include <string>

namespace nuvek {

// The frequencies of a pass as the satellite hears and sends them, and how fast it moves
// away from the station at this instant. The link corrects them for the Doppler shift.
struct RadioTarget {
    double downlinkHz = 0;          // what the satellite sends (a passband's centre)
    std::optional<double> uplinkHz; // what it listens on, when it has a transponder
    bool inverting = false;         // a linear transponder that turns its passband over
    double rangeRateKmS = 0;        // positive while the range grows
    bool operator==(const RadioTarget&) const = default;
};

class RadioLink {
public:
    virtual ~RadioLink() = default;
    // On while the station's radio link is connected; off closes the connection.
    virtual void setActive(bool active) = 0;
    // The followed satellite's frequencies at this instant, or none when no satellite is
    // followed (the radio is then left where it is). Never waits for the other side.
    virtual void follow(const std::optional<RadioTarget>& target) = 0;
};

// Told once per lost or refused link, with the text to show the operator.
class RadioLinkErrors {
public:
    virtual ~RadioLinkErrors() = default;
    virtual void radioLinkError(const std::string& message) = 0;
};

} // namespace nuvek
