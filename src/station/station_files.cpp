/*
 * Loads the station and screen settings from two files in the data directory into the program, and
 * writes either or both back according to an option code.
 */
#include "station/station_files.h"

#include "files/station_file.h"

namespace nuvek {

namespace {
std::string inDataDir(const Program& program, const char* name) {
    return program.paths.dataDir + "\\" + name;
}
} // namespace

bool ReadStationFiles(Program& program, const FileSystem& fs) {
    auto station = fs.readText(inDataDir(program, stationFileName));
    if (!station || !ParseStationFile(*station, program)) return false;
    auto screen = fs.readText(inDataDir(program, screenFileName));
    return screen && ParseScreenFile(*screen, program.screen);
}

bool WriteStationFiles(const Program& program, const FileSystem& fs, int option) {
    bool ok = true;
    if (option == 1 || option >= 6)
        ok = fs.writeText(inDataDir(program, stationFileName), StationFileText(program)) && ok;
    // The write is made before && ok, so the screen file is still written after a failed station
    // write; ok only keeps the failure.
    if (option >= 2)
        ok = fs.writeText(inDataDir(program, screenFileName), ScreenFileText(program.screen)) && ok;
    return ok;
}

} // namespace nuvek
