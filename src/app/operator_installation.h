// The operator's own installation: made once from the default installation that ships
// with the program, then never touched again by the program's start-up.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nuvek {

// $NUVEK_HOME, else $HOME/.nuvek919; nothing when neither is set.
std::optional<std::filesystem::path> OperatorHome(const char* nuvekHome, const char* home);

// The default installation beside an installed program: <prefix>/share/nuvek919 for the
// program <prefix>/bin/nuvek919, wherever the prefix lies (also an unpacked package).
std::filesystem::path DefaultInstallationDir(const std::filesystem::path& program);

// The station file's time offset (hours to add to local time to get UTC) for a zone
// secondsEast of UTC: "-1" for Paris in winter, "5" for New York, "-5.5" for India.
std::string UtcOffsetText(long secondsEast);

// Makes home/nuvek from the default installation when home/nuvek holds no configuration
// file yet, with the station's time offset set to utcOffsetText, and creates the
// directories the configuration names. Files already there are kept: a copy cut short
// is completed by the next start, since the configuration file, which marks a finished
// installation, is copied last. Returns the French sentence of a failure.
std::optional<std::string> MakeOperatorInstallation(const std::filesystem::path& defaults,
                                                    const std::filesystem::path& home,
                                                    const std::string& utcOffsetText);

// The installation the program works in when it is given none: the operator's home (see
// OperatorHome), made on the first start from the default installation beside the
// running program, with this computer's time zone. Returns the home, or the failure.
std::optional<std::filesystem::path> ReadyOperatorInstallation(std::string& failure);

} // namespace nuvek
