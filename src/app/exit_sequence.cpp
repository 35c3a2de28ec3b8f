/*
 * Ends the program after the user confirms: it erases a drawn Sun/Moon overlay, resets the trace
 * file, asks which menu to remember, copies the window's placement into the screen settings and
 * writes the station files. The answer to the menu question sets the menu memory and is also
 * passed to WriteStationFiles as an int.
 */
#include "app/exit_sequence.h"

#include <string>

#include "core/format.h"
#include "station/station_files.h"

namespace nuvek {

bool RunExitSequence(Program& program, Dialogs& dialogs, const FileSystem& fs, ExitLinks& window) {
    // Answering No returns before anything has changed.
    if (dialogs.message("Vous êtes sur de vouloir quitter NUVEK919?", "NUVEK919",
                        DialogButtons::YesNo, DialogIcon::Question) == Answer::No)
        return false;

    // Erasing an overlay switches to FromGivenDate, which rules out the save question that
    // follows.
    if (window.sunOverlayDrawn()) {
        window.eraseSunOverlay();
        program.run.calcMode = FromGivenDate;
    }
    window.resetTraceFile();

    Answer answer;
    // In FromGivenDate the answer is forced to Cancel, with only a notice shown.
    if (program.run.calcMode == FromGivenDate) {
        dialogs.message(
            joinLines({"Pas de sauvegarde pour ce menu.", "Sauvegarde de l'ancien menu"}),
            "NUVEK919", DialogButtons::Ok, DialogIcon::Question);
        answer = Answer::Cancel;
    } else {
        answer = dialogs.message(
            joinLines({std::string(55, '*'), "Voulez-vous garder la mémoire,du menu actuel?",
                       "-Oui = vous le retrouverez au prochain lancement.",
                       "-Non = vous retrouverez le menu ci-dessous:",
                       "* * Temps Réel/Planisphère/Tous les Satellites * *",
                       "-Annuler = l'ancien menu est conservé."}),
            "NUVEK919", DialogButtons::YesNoCancel, DialogIcon::Question, 3);
    }

    ScreenSettings& screen = program.screen;
    const WindowPlacement p = window.placement();
    screen.windowLeft = p.left;
    screen.windowTop = p.top;
    screen.windowWidth = p.width;
    screen.windowHeight = p.height;
    screen.windowState = p.state;
    // Column 2 of the geometry table holds the maximized placement and column 0 the normal one.
    // Rows 1 to 6 hold left, top, width, height and the two scales.
    const int s = p.state == 2 ? 2 : 0;
    screen.geometry[1][s] = p.left;
    screen.geometry[2][s] = p.top;
    screen.geometry[3][s] = p.width;
    screen.geometry[4][s] = p.height;
    screen.geometry[5][s] = p.scaleWidth;
    screen.geometry[6][s] = p.scaleHeight;

    MenuMemory& menu = program.menu;
    // No resets the menu to the default real-time planisphere of 12 hours. Yes and Cancel both
    // copy the current run into the menu.
    if (answer == Answer::No) {
        menu.satellite = "";
        menu.mode = RealTime;
        menu.durationHours = 12;
        menu.displayType = Planisphere;
    } else {
        menu.satellite = program.run.selectedSatellite;
        menu.mode = program.run.calcMode;
        menu.durationHours = static_cast<short>(RoundEven(program.run.durationHours));
        menu.displayType = program.run.displayType;
        menu.lastDisplayType = program.run.lastDisplayType;
    }
    // What is written now is the menu just decided, not the copy kept during the run.
    menu.copyTaken = false;
    WriteStationFiles(program, fs, static_cast<int>(answer));
    return true;
}

} // namespace nuvek
