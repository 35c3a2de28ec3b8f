// The optional settings of the station's links (rotor and radio), rotor91.ini in the data
// directory:
//   item_port = 4535          port of the local item server (127.0.0.1)
//   rotctld_host = 127.0.0.1  where hamlib's rotctld listens
//   rotctld_port = 4533
//   rigctld_host = 127.0.0.1  where hamlib's rigctld listens
//   rigctld_port = 4532
//   radio_step_hz = 10        the radio is retuned when the Doppler shift moved by more
//                             (1 to 100000)
// Lines starting with '#' or ';' are comments. A missing file means all defaults.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nuvek {

inline constexpr const char* linkSettingsFileName = "rotor91.ini";

struct LinkSettings {
    int itemPort = 4535;
    std::string rotctldHost = "127.0.0.1";
    int rotctldPort = 4533;
    std::string rigctldHost = "127.0.0.1";
    int rigctldPort = 4532;
    int radioStepHz = 10;
    // One text per value that could not be taken (the default stands in for it).
    std::vector<std::string> problems;
};

// A settings file is a few lines; a larger one is not read.
inline constexpr std::size_t kLargestLinkSettingsFile = 64 * 1024;

// Values and comments; every other line, and every value out of its range, is a problem
// quoting at most 40 characters of it.
LinkSettings ReadLinkSettings(std::string_view text);
// The problems as one message, the first eight of them and how many more; "" when none.
std::string LinkSettingsMessage(const LinkSettings& settings);

} // namespace nuvek
