// What happens when the user closes the main window with its close box.
#pragma once

#include "core/program.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace nuvek {

// Where the main window stands when it is closed (twips, and its scale in pixels).
struct WindowPlacement {
    short left = 0, top = 0, width = 0, height = 0;
    short scaleWidth = 0, scaleHeight = 0;
    short state = 0; // 0 normal, 2 maximized
};

// What the exit asks of the main window.
class ExitLinks {
public:
    virtual ~ExitLinks() = default;
    // True while a Sun or Moon line overlay is drawn (its erase menu is enabled).
    virtual bool sunOverlayDrawn() = 0;
    virtual void eraseSunOverlay() = 0;
    // Empties the orbit trace file.
    virtual void resetTraceFile() = 0;
    virtual WindowPlacement placement() = 0;
};

// Asks for confirmation, erases the overlays, resets the traces, asks whether the menu
// is to be remembered and writes the station and screen files accordingly. Returns
// false when the user chose to stay; true when the program is to end.
bool RunExitSequence(Program& program, Dialogs& dialogs, const FileSystem& fs, ExitLinks& window);

} // namespace nuvek
