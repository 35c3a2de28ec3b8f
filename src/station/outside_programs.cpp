/*
 * Starts the packet-radio and RTTY/CW/AMTOR programs through the launcher, with the path resolved
 * by the file system. A failed start is reported in a message box titled by the program. The
 * packet programs are looked for in the station's packet directory; the modem program is started
 * by its bare name after its directory has been made current.
 */
#include "station/outside_programs.h"

#include "station/station_dialog.h"

#include <cerrno>
#include <cstring>

namespace nuvek {

namespace {

// Starts the program; on failure shows the system's words under the title and says so.
bool Start(OutsideProgramsContext c, const std::string& command, WindowState state,
           const std::string& title) {
    // An empty string from the launcher means the start succeeded; anything else is the error text
    // shown.
    const std::string error = c.launcher.start(c.fs.resolve(command), {}, state);
    if (error.empty()) return true;
    c.dialogs.message(error, title, DialogButtons::Ok, DialogIcon::Exclamation);
    return false;
}

} // namespace

void LaunchWinpack(OutsideProgramsContext c) {
    const std::string command = c.program.station.packetProgramPath + "\\packet.exe";
    if (Start(c, command, WindowState::Minimized, command)) {
        c.view.setProgramsCaption(PacketProgramName(c.program.station) + " a été lancé");
        c.program.menus.setEnabled("winpack", false);
    } else {
        // After a failed start, the whole programmes menu is hidden, not just this entry.
        c.program.menus.setVisible("programmes", false);
    }
}

void LaunchTpk(OutsideProgramsContext c) {
    Start(c, c.program.station.packetProgramPath + "\\tpk.exe", WindowState::Normal, "tpk.exe");
}

void LaunchAmatcom(OutsideProgramsContext c) {
    const std::string& dir = c.program.paths.modemProgramDir;
    // "D:\AMATCOM": the drive first, then the directory on it; a POSIX path as it is.
    const bool drive = dir.size() >= 2 && dir[1] == ':';
    // "D:\AMATCOM" selects "D:" and then "\AMATCOM"; "D:" alone stops after the drive.
    const bool there = drive ? c.fs.setCurrentDrive(dir.substr(0, 2)) &&
                                   (dir.size() == 2 || c.fs.setCurrentDirectory(dir.substr(2)))
                             : c.fs.setCurrentDirectory(dir);
    if (!there) {
        // Failing to reach the directory is shown with the system's no-such-file text, and nothing
        // is started.
        c.dialogs.message(std::strerror(ENOENT), "amatcom4.exe", DialogButtons::Ok,
                          DialogIcon::Exclamation);
        return;
    }
    Start(c, "amatcom4.exe", WindowState::Normal, "amatcom4.exe");
}

} // namespace nuvek
