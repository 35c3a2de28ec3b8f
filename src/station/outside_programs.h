// The "&Programme(s) à lancer" menu: the packet-radio terminal program and the
// RTTY/CW/AMTOR program, started in the window states they expect.
#pragma once

#include "core/program.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/process_launcher.h"

#include <string>

namespace nuvek {

class OutsideProgramsView {
public:
    virtual ~OutsideProgramsView() = default;
    // The caption of the "programmes" menu.
    virtual void setProgramsCaption(const std::string& caption) = 0;
};

struct OutsideProgramsContext {
    Program& program;
    Dialogs& dialogs;
    FileSystem& fs;
    ProcessLauncher& launcher;
    OutsideProgramsView& view;
};

void LaunchWinpack(OutsideProgramsContext context); // "&WINPACK 6.2"
void LaunchTpk(OutsideProgramsContext context);     // "&TPK 1.82"
void LaunchAmatcom(OutsideProgramsContext context); // "&RTTY/CW/AMTOR"

} // namespace nuvek
