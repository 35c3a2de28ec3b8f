// The configuration file nuvek939rt601.cfg: seven directories and the data version.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"

namespace nuvek {

// A configuration holds eight short items and some comments; a longer file is not one.
inline constexpr std::size_t kLargestConfigFile = 64 * 1024;

struct ConfigContents {
    ProgramPaths paths;          // directories in upper case; dataVersion left empty
    double versionDayNumber = 0; // day number of the data version date
};

// Reads the first eight items that are not comments (comma-separated pieces beginning
// with "#"); an empty line counts as an empty item. Nothing when fewer than eight.
std::optional<ConfigContents> ParseConfigFile(std::string_view text);

// The directory of the installation as the configuration names it: mapsDir up to its
// last separator, searching from the fourth character on (after "C:\"). A slash counts
// like a backslash, so that a configuration may also hold POSIX paths.
std::string InstallationDirOf(const ProgramPaths& paths);

// Points the configuration into currentDir (a "C:\DIR" path): the first five items that
// contain a backslash, comments included, become currentDir + "\" + their last part.
// Every item is written back on a line of its own.
std::string RepairedConfigText(std::string_view text, std::string_view currentDir);

} // namespace nuvek
