// The channel that carries the rotor item to whatever turns the antenna.
#pragma once

#include <optional>
#include <string>

namespace nuvek {

// Where the antenna is asked to point, as published (after the flip rule).
struct RotorPosition {
    double azimuthDeg = 0;
    double elevationDeg = 0;
    bool operator==(const RotorPosition&) const = default;
};

class RotorLink {
public:
    virtual ~RotorLink() = default;
    // On while the station's rotor link is connected; off closes every connection.
    virtual void setActive(bool active) = 0;
    // The item text, and the position it asks of the rotor when it asks one ("Pas de
    // Datas" asks none). Never waits for the other side.
    virtual void publish(const std::string& itemText, std::optional<RotorPosition> position) = 0;
};

// Told when the other side refused or dropped the link (the code of the link error event:
// 6 for a failed connection).
class RotorLinkErrors {
public:
    virtual ~RotorLinkErrors() = default;
    virtual void rotorLinkError(int code) = 0;
};

} // namespace nuvek
