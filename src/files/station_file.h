// station91.dat (station, packet settings, colour scheme, list choice, rotor settings and
// the remembered menu) and ecran91.dat (window geometry and the look of the satellites on
// the maps).
#pragma once

#include <string>
#include <string_view>

#include "core/program.h"

namespace nuvek {

// Reads the three lines of station91.dat into the station, the menu memory and the
// last display type of the run state. False, with nothing changed, when items are missing
// or a value lies outside the range it can have (a damaged file).
bool ParseStationFile(std::string_view text, Program& program);
// Reads the fifteen lines of ecran91.dat. The last one, the names on the maps, may be
// missing (a file written before it): the names are then off. False, with nothing
// changed, when other items are missing or a value lies outside its range.
bool ParseScreenFile(std::string_view text, ScreenSettings& screen);

// The texts as written. During the run the menu's satellite and duration come from the
// copy taken at the automatic start, so that only the exit question changes the memory.
std::string StationFileText(const Program& program);
std::string ScreenFileText(const ScreenSettings& screen);

} // namespace nuvek
