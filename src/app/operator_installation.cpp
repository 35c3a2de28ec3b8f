/*
 * Builds the operator's own installation on the first start. It finds the home from the
 * environment and the shipped defaults from the running executable's path, then copies into home
 * each file and directory that home lacks. If the station file is newly copied, its time offset is
 * rewritten from the computer's zone. Next it creates the configuration's directories, and it
 * copies the configuration file last, so that file's presence marks the work as finished. Each
 * failure comes back as one French sentence instead of an exception.
 */
#include "app/operator_installation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include "app/startup.h"
#include "core/format.h"
#include "core/program.h"
#include "files/config_file.h"
#include "files/station_file.h"
#include "platform/file_system.h"

namespace nuvek {

namespace fs = std::filesystem;

namespace {

// Joins the step, the path and the system error's message into the French failure sentence.
std::string Failure(const std::string& what, const fs::path& path, const std::error_code& ec) {
    return "Installation impossible : " + what + " " + path.string() + " (" + ec.message() + ").";
}

// Copies the regular files and directories of the default installation that home lacks,
// the configuration file aside (it is copied last, by the caller). Returns the copies made
// (relative paths) or the failure.
std::optional<std::string> CopyMissing(const fs::path& defaults, const fs::path& home,
                                       std::vector<fs::path>& copied) {
    const fs::path configFile = fs::path("nuvek") / defaultConfigFileName;
    std::error_code ec;
    // Only the error-code forms of the filesystem calls are used here, so none of them throws, and
    // any error ends the walk at once with its sentence.
    fs::recursive_directory_iterator it(defaults, ec), end;
    if (ec) return Failure("lecture de", defaults, ec);
    for (; it != end; it.increment(ec)) {
        if (ec) return Failure("lecture de", defaults, ec);
        // The entry's path below defaults goes to the same place below home:
        // defaults/nuvek/data/x.dat becomes home/nuvek/data/x.dat.
        const fs::path relative = it->path().lexically_relative(defaults);
        const fs::path target = home / relative;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            if (ec) return Failure("création de", target, ec);
        } else if (it->is_regular_file(ec) && relative != configFile &&
                   !fs::exists(fs::symlink_status(target, ec))) {
            fs::copy_file(it->path(), target, ec);
            if (ec) return Failure("copie de", target, ec);
            // Shipped files may be read-only; the operator's lists and settings are not.
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, ec);
            // Only files copied on this run are listed, which is how the caller knows the station
            // file is new.
            copied.push_back(relative);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> OperatorHome(const char* nuvekHome, const char* home) {
    // An empty variable counts as unset, so an empty NUVEK_HOME falls back to HOME.
    if (nuvekHome && *nuvekHome) return fs::path(nuvekHome);
    if (home && *home) return fs::path(home) / ".nuvek919";
    return std::nullopt;
}

fs::path DefaultInstallationDir(const fs::path& program) {
    // If the program path is empty, the result is the relative path share/nuvek919.
    return (program.parent_path().parent_path() / "share" / "nuvek919").lexically_normal();
}

std::string UtcOffsetText(long secondsEast) {
    // Quarter hours cover every zone in use (Nepal +5:45, Chatham +12:45); the text is
    // written with a decimal point whatever the locale.
    const double hours = std::round(-static_cast<double>(secondsEast) / 900.0) / 4.0;
    char buffer[16];
    // A zone at UTC yields -0.0, which compares equal to 0 and is replaced so that "0" is written
    // and not "-0"; to_chars writes the shortest form, such as "-5.75" or "5".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, hours == 0 ? 0.0 : hours).ptr;
    return std::string(buffer, end);
}

std::optional<std::string> MakeOperatorInstallation(const fs::path& defaults, const fs::path& home,
                                                    const std::string& utcOffsetText) {
    const fs::path installation = home / "nuvek";
    std::error_code ec;
    // Once the configuration file exists, nothing is touched, not even other files that are
    // missing.
    if (fs::exists(installation / defaultConfigFileName, ec)) return std::nullopt;
    // The defaults must hold their own configuration file before anything is copied.
    if (!fs::is_regular_file(defaults / "nuvek" / defaultConfigFileName, ec))
        return "Installation impossible : pas d'installation par défaut dans " + defaults.string() +
               ".";

    std::vector<fs::path> copied;
    if (auto failure = CopyMissing(defaults, home, copied)) return failure;

    FileSystem files(home);
    const fs::path station = fs::path("nuvek") / "data" / "station91.dat";
    // A station file from an earlier start keeps its offset; if a new copy fails to parse, it
    // stays as shipped and no error is raised.
    if (std::find(copied.begin(), copied.end(), station) != copied.end()) {
        Program program;
        const std::optional<std::string> text = files.readText((home / station).string());
        if (text && ParseStationFile(*text, program)) {
            program.station.utcOffset = utcOffsetText;
            if (!files.writeText((home / station).string(), StationFileText(program)))
                return "Installation impossible : écriture de " + (home / station).string() + ".";
        }
    }

    const fs::path config = installation / defaultConfigFileName;
    // The text is read with the kLargestConfigFile cap; an unreadable or unparsable file reports
    // the defaults as damaged.
    const std::optional<std::string> configText =
        files.readText((defaults / "nuvek" / defaultConfigFileName).string(), kLargestConfigFile);
    const std::optional<ConfigContents> contents =
        configText ? ParseConfigFile(*configText) : std::nullopt;
    if (!contents) return "Installation impossible : " + defaults.string() + " est endommagée.";
    const ProgramPaths& p = contents->paths;
    // These seven directories are created before the configuration is copied, so any start that
    // finds the configuration also finds them.
    for (const std::string* dir : {&p.elementsDir, &p.dataDir, &p.mapsDir, &p.tracesDir,
                                   &p.storageDir, &p.spareDir, &p.modemProgramDir}) {
        // Found as the program will look them up; made in lower case, like the others.
        std::string lower(*dir);
        std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
        if (!files.createDirectory(lower))
            return "Installation impossible : création de " + files.resolve(lower).string() + ".";
    }
    fs::copy_file(defaults / "nuvek" / defaultConfigFileName, config, ec);
    if (ec) return Failure("copie de", config, ec);
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    ec);
    return std::nullopt;
}

std::optional<fs::path> ReadyOperatorInstallation(std::string& failure) {
    const std::optional<fs::path> home =
        OperatorHome(std::getenv("NUVEK_HOME"), std::getenv("HOME"));
    if (!home) {
        failure = "Ni NUVEK_HOME ni HOME ne sont définis : pas de répertoire pour l'installation.";
        return std::nullopt;
    }
    std::error_code ec;
    // On Linux, /proc/self/exe names the running executable; if reading it fails, the path is
    // empty and the defaults are looked for at share/nuvek919 relative to the current directory.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_gmtoff is seconds east of UTC at this moment, summer time included, so the offset written
    // is the one in force at the first start.
    localtime_r(&now, &local);
    if (auto made = MakeOperatorInstallation(DefaultInstallationDir(program), *home,
                                             UtcOffsetText(local.tm_gmtoff))) {
        failure = *made;
        return std::nullopt;
    }
    return home;
}

} // namespace nuvek
