// The start-up road from launch to the first calculation: the configuration search and
// checks, the station and screen files, the packet program, the lists and the operating
// system directory. Every failure shows its message and returns false: the caller then
// ends the program cleanly.
#pragma once

#include <string>

#include "core/program.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "station/station_dialog.h"

namespace nuvek {

inline constexpr const char* requiredDataVersion = "01/10/1999";
inline constexpr const char* defaultConfigFileName = "nuvek939rt601.cfg";
// The title of message boxes that name none: the program's.
inline constexpr const char* programTitle = "NUVEK919";

struct StartupServices {
    Program& program;
    Dialogs& dialogs;
    FileSystem& fs;
};

// Finds the configuration file (one retry after asking the drive, the directory and the
// name), reads its eight items, checks the data version and that the installation is the
// current directory, repairing the file once. Fills program.paths.
bool FindAndCheckConfiguration(StartupServices s);

// Removes the temporary files that the rewrites of a killed run left in the directories
// the program writes into (the current one and those of the configuration).
void RemoveStaleTemporaries(StartupServices s);

// Loads nuvek919.bmp of the maps directory into the start screen's picture.
bool LoadStartPicture(StartupServices s, Canvas& picture);

// Reads station91.dat and ecran91.dat.
bool LoadStationFiles(StartupServices s);

// Asks for the packet program when none is recorded, then works out its name and the
// default bulletin folder, writing the station file when something was settled.
void SettlePacketProgram(StartupServices s);

// Reads list B, then the stored lists A and B; stored list A becomes the working list.
// Then list B's transponder file, telling of the lines it refused.
bool LoadListFiles(StartupServices s);

// Asks for the operating system's directory until the one given exists.
void CheckSystemDirectory(StartupServices s);

// The main window's caption for a data version.
std::string MainWindowCaption(const std::string& dataVersion);

} // namespace nuvek
