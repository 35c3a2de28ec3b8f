// The one owner of every program-wide record. main() creates it and hands it by
// reference to the windows and the calculation driver; a test builds its own.
#pragma once

#include "core/menu_state.h"
#include "core/orbit.h"
#include "core/records.h"

namespace nuvek {

struct Program {
    ProgramPaths paths;
    Station station;
    MenuMemory menu;
    ScreenSettings screen;
    RunState run;
    Palette palette;
    ListState lists;
    SatelliteTable table;
    // Check, enabled and visible states of the main window's menu items.
    MenuStates menus;
    short currentSatellite = 0;
    // The orbit engine's registers: dates, station vector, the last body computed.
    EngineRegisters engine;
    std::string configFileName = "nuvek939rt601.cfg";
};

} // namespace nuvek
