// The optional settings of the rotor link, rotor91.ini in the data directory:
//   item_port = 4535          port of the local item server (127.0.0.1)
//   rotctld_host = 127.0.0.1  where hamlib's rotctld listens
//   rotctld_port = 4533
// Lines starting with '#' or ';' are comments. A missing file means all defaults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvek {

inline constexpr const char* rotorSettingsFileName = "rotor91.ini";

struct RotorSettings {
    int itemPort = 4535;
    std::string rotctldHost = "127.0.0.1";
    int rotctldPort = 4533;
    // One text per value that could not be taken (the default stands in for it).
    std::vector<std::string> problems;
};

RotorSettings ReadRotorSettings(std::string_view text);

} // namespace nuvek
