/*
 * Runs the start-up and menu commands that set the run state before and during a calculation
 * cycle. Automatic start replays the remembered menu, and manual start asks for satellite, mode,
 * display type, rotor link and elevations. Both then start the cycle. Both go through modeDialog,
 * which asks mode, date, duration and listing in that order. Menu handlers change the shared
 * RunState and MenuStates in program_ and set restartRequest so that the running cycle starts
 * over. The value lastAnswer (6 for all satellites, 7 to ask for one) and skipModeQuestion steer
 * which questions satelliteChoice and modeDialog ask.
 */
#include "driver/start_commands.h"

#include <cmath>
#include <limits>

#include "core/calendar.h"
#include "core/observer.h"
#include "driver/displays.h"
#include "files/list_file.h"

namespace nuvek {

namespace {

constexpr const char* kTitle = "NUVEK919";
constexpr const char* kChoiceTitle = "Votre choix";
constexpr const char* kStopStorageFirst = "Au préalable arrêtez le stockage!";
// setModeChecks clears these five menu items before checking the one of the current mode. The
// display items form the group that checkOnly narrows to "tableau".
const std::initializer_list<std::string_view> kModeItems{"tempsacces", "tempspassage", "tempsreel",
                                                         "tempsdate", "listeacces"};
const std::initializer_list<std::string_view> kDisplayItems{"tableau", "planisphere", "globe",
                                                            "azimutcarte", "sphere"};

// Formats the default answers and values shown in the dialogs.
std::string Text(double value) {
    return NumberFileText(value);
}

} // namespace

std::string ModeDialogPrompt() {
    return joinLines({" 1- les Heures d'acquisition", " 2- les Données de passage",
                      " 3- les Positions en temps réel", " 4- Positions à une Date donnée",
                      " 5- Liste des Satellites accessibles", "",
                      "Pour modifier entrez votre choix."});
}

// Every mode other than real time and the accessible list shows the passes text.
std::string ModeText(short mode) {
    if (mode == RealTime) return " Temps Réel ";
    if (mode == AccessibleOrbits) return " Liste  Accès";
    return "   Passages  ";
}

// Typed values 80 to 100 gain 1900 and values below 80 gain 2000, so 100 and 0 give the same year.
// Values above 100 pass unchanged.
double FullYear(double typed) {
    if (typed >= 80 && typed <= 100) return typed + 1900;
    if (typed < 80) return typed + 2000;
    return typed;
}

StartCommands::StartCommands(Program& program, Dialogs& dialogs, Clock& clock, Beep& beep,
                             const Displays& display, CycleStarter& cycle)
    : program_(program), dialogs_(dialogs), clock_(clock), beep_(beep), display_(display),
      cycle_(cycle) {}

void StartCommands::beep() {
    if (program_.run.soundOn) beep_.beep();
}

void StartCommands::automaticStart() {
    RunState& run = program_.run;
    MenuMemory& menu = program_.menu;
    run.runPhase = 1;
    display_.window.stopAutomaticStartTimer();
    if (!firstStartDone_) {
        firstStartDone_ = true;
        display_.window.firstStartPreparation();
    }

    display_.maps.hideMapSurfaces();
    // Code 6 is what satelliteChoice and chooseAllSatellites treat as the all-satellites answer.
    run.lastAnswer = 6;
    display_.column.layoutRightColumn();
    display_.column.showSatelliteColumn();
    run.displayType = menu.displayType;
    run.lastDisplayType = Planisphere;
    run.calcMode = menu.mode;
    run.selectedSatellite.clear();
    run.durationHours = menu.durationHours;
    run.accessHoursListing = 1;
    display_.column.showElapsed(std::string(), true);
    display_.column.showDuration(" de Calcul :");
    run.predictionRun = false;
    run.lastDurationText.clear();
    display_.column.hidePositionText();
    run.modeText = " Temps Réel";
    display_.column.showModeText(run.modeText, false);
    display_.maps.drawMapBackground();
    display_.column.showClockAndDate();
    // Starts on the first table entry until a remembered satellite is found.
    program_.currentSatellite = 1;

    // The memory read at start-up is kept for the station file until the user decides
    // at exit whether to remember the new menu.
    menu.copyTaken = true;
    menu.satelliteCopy = menu.satellite;
    menu.durationHoursCopy = menu.durationHours;

    if (!menu.satellite.empty()) {
        run.selectedSatellite = menu.satellite;
        // From here menu.satellite is non-empty and differs from the selection, so a later
        // satelliteChoice starts at PickDefault instead of LookUp.
        menu.satellite = "xxxx";
        program_.menus.checkOnly("satelliteun", {"satelliteun", "satellitetout"});
        bool found = false;
        // The satellite table is indexed from 1 to count.
        for (int i = 1; i <= program_.table.count && !found; ++i) {
            if (program_.table.names[i] == run.selectedSatellite) {
                program_.currentSatellite = static_cast<short>(i);
                found = true;
            }
        }
        // A satellite remembered from another list, or removed since: all satellites,
        // rather than a calculation of nothing.
        if (!found) {
            display_.column.noteMissingSatellite(run.selectedSatellite);
            run.selectedSatellite.clear();
            program_.menus.checkOnly("satellitetout", {"satelliteun", "satellitetout"});
        }
    } else {
        program_.menus.checkOnly("satellitetout", {"satelliteun", "satellitetout"});
    }

    // Reapplied after the satellite search so the window matches the remembered display type.
    run.displayType = menu.displayType;
    display_.window.applyDisplayType();
    run.durationHours = menu.durationHours;
    run.calcMode = menu.mode;
    // With this flag set, modeDialog skips the mode question and satelliteChoice skips the
    // all-satellites question.
    run.skipModeQuestion = 1;
    // One less, so that the mode dialog (which adds one) finds it equal to the duration
    // and does not ask it.
    run.durationMemory = static_cast<short>(menu.durationHours - 1);
    modeDialog();
    // The cycle is not started while the window is rescaling.
    if (!display_.window.rescaling()) cycle_.startCycle();
}

void StartCommands::manualStart() {
    RunState& run = program_.run;
    display_.window.applyPalette();
    run.skipModeQuestion = 0;
    display_.window.stopAutomaticStartTimer();
    run.displayType = Planisphere;
    display_.window.hideStartLabel();
    display_.column.showSatelliteColumn();
    run.runPhase = 1;
    if (!firstStartDone_) {
        firstStartDone_ = true;
        display_.window.firstStartPreparation();
    }
    // The satellite comes first, then the mode. The display type is asked afterwards because the
    // accessible-list mode forces the table and skips the question.
    satelliteChoice();
    modeDialog();
    if (run.calcMode != AccessibleOrbits) askDisplayType();
    display_.window.applyDisplayType();
    display_.window.rotorLinkDialog();
    captureElevation();
    displayElevation();
    display_.column.showClockAndDate();
    cycle_.startCycle();
}

// The default answer is the current type plus one. An empty answer keeps the current type. Any
// other number outside 1 to 5 asks again.
void StartCommands::askDisplayType() {
    RunState& run = program_.run;
    const std::string prompt =
        joinLines({"1-Tableau", "", " 2-Panisphère", "", " 3-Globe terrestre", "   (espace 3D)", "",
                   " 4-Carte Azimutale", "", " 5-Hémisphère terrestre", "   (visible)"});
    for (;;) {
        const std::string answer =
            dialogs_.input(prompt, "Type d'affichage:", Text(run.displayType + 1));
        if (answer.empty()) return;
        const double n = RoundEven(ReadNumber(answer));
        if (n >= 1 && n <= 5) {
            run.displayType = static_cast<short>(n - 1);
            // Answers 4 and 5 also pick globe sub-view 2 or 3.
            if (n >= 4) display_.globe.chooseGlobeSubView(static_cast<int>(n - 2));
            return;
        }
    }
}

// An empty answer clears the default and asks again. A number beyond the short range gets an error
// box. Other out-of-range numbers are asked again silently.
void StartCommands::askMode() {
    RunState& run = program_.run;
    std::string defaultAnswer = "3";
    for (;;) {
        const std::string answer =
            dialogs_.input(ModeDialogPrompt(), "Choix du Mode:", defaultAnswer);
        if (answer.empty()) {
            defaultAnswer.clear();
            continue;
        }
        const double n = ReadNumber(answer);
        if (std::fabs(n) > std::numeric_limits<short>::max()) {
            dialogs_.message(joinLines({"Vous avez fait une erreur", "Veuillez recommencer."}),
                             kTitle);
            continue;
        }
        const double mode = RoundEven(n);
        if (mode >= 1 && mode <= 5) {
            run.calcMode = static_cast<short>(mode);
            // Any answer other than 3 makes modeDialog redraw the screen.
            modeAnswerChanged_ = mode != 3;
            return;
        }
    }
}

void StartCommands::setModeChecks() {
    RunState& run = program_.run;
    MenuStates& menus = program_.menus;
    for (std::string_view item : kModeItems)
        menus.setChecked(item, false);
    // Traces start on for every mode. Only real time without "avectrace" checked turns them off.
    run.tracesWanted = 1;
    display_.maps.setTraceWord("Avec");
    switch (run.calcMode) {
    case AccessHours:
        menus.setChecked("tempsacces", true);
        break;
    case PassData:
        menus.setChecked("tempspassage", true);
        run.accessHoursListing = 0;
        break;
    case RealTime:
        menus.setChecked("tempsreel", true);
        run.predictionRun = false;
        run.lastDurationText.clear();
        display_.column.showDuration(" de Calcul :");
        display_.column.showElapsed(std::string(), false);
        if (!menus.checked("avectrace")) {
            run.tracesWanted = 0;
            display_.maps.setTraceWord("Sans");
        }
        break;
    case FromGivenDate:
        menus.setChecked("tempsdate", true);
        run.accessHoursListing = 0;
        break;
    case AccessibleOrbits:
        menus.setChecked("listeacces", true);
        menus.checkOnly("tableau", kDisplayItems);
        // The accessible list always shows as a table with improved precision, whatever was chosen
        // before.
        run.displayType = TableDisplay;
        run.improvedPrecision = true;
        menus.checkOnly("précisaméliorée", {"précisnorm", "précisaméliorée"});
        break;
    default:
        break;
    }
    run.tracesApplied = run.tracesWanted;
}

void StartCommands::askGivenDate() {
    GivenDate& g = program_.run.givenDate;
    const char* dateTitle = "Calculs à partir de quelle date:";
    const char* timeTitle = "Quelle Heure U.T.C.";
    // Each field defaults to its current value and is stored as read, with no range check here.
    // Only the year goes through FullYear.
    g.year = FullYear(ReadNumber(dialogs_.input("Année  :", dateTitle, Text(g.year))));
    g.month = ReadNumber(dialogs_.input("Mois(>0 et <13):", dateTitle, Text(g.month)));
    g.day = ReadNumber(dialogs_.input("Jour(>0 et <32)  :", dateTitle, Text(g.day)));
    g.hour = ReadNumber(dialogs_.input("Heure  :", timeTitle, Text(g.hour)));
    g.minute = ReadNumber(dialogs_.input("Minutes:", timeTitle, Text(g.minute)));
}

void StartCommands::askDuration() {
    RunState& run = program_.run;
    std::string answer;
    // The accessible list takes a fixed duration without asking: 24 hours for all satellites, 580
    // for a single one.
    if (run.calcMode == AccessibleOrbits) {
        answer = run.selectedSatellite.empty() ? "24" : "580";
    } else {
        answer = Text(run.durationHours);
        // durationMemory equals the duration only after modeDialog's increment undoes the
        // automatic start's minus one. Then the question is skipped, except in mode 4, which
        // always asks. An answer reading as 0 is asked again.
        if (run.durationMemory != run.durationHours || run.calcMode == FromGivenDate) {
            do {
                answer = dialogs_.input("en Heures:", "Quelle durée :", Text(run.durationHours));
            } while (ReadNumber(answer) == 0);
        }
    }
    run.durationHours = static_cast<float>(ReadNumber(answer));
    run.durationMemory = static_cast<short>(RoundEven(run.durationHours));

    // Mode 4 shows where its positions end; the other modes keep their mode text alone.
    if (run.calcMode == FromGivenDate) {
        const Instant start = InstantOf(startUtc_);
        // The end lies duration/24 days after the start. For example, 36 hours end one and a half
        // days later.
        const DateTimeFields endUtc =
            FieldsOfInstant(start.dayNumber, start.dayFraction + run.durationHours / 24.0);
        display_.column.showModeText(
            joinLines({run.modeText, "  au ", FormatDateTime(endUtc, "dd/mm/yy"),
                       FormatDateTime(endUtc, "hh:nn")}),
            true);
    }
    // A new prediction run is flagged only when the duration text changed and is positive.
    if (answer == run.lastDurationText) return;
    if (run.durationHours > 0) {
        run.predictionRun = true;
        run.lastDurationText = answer;
    }
}

void StartCommands::askListing() {
    RunState& run = program_.run;
    const std::string prompt = joinLines({"1-Heures d'accès", "", "2-Données de", "    passages"});
    for (;;) {
        // listingChoice_ keeps the last answer as the next default. Only 1 or 2 leaves the loop.
        const double n = ReadNumber(dialogs_.input(prompt, kChoiceTitle, Text(listingChoice_)));
        if (n == 1 || n == 2) {
            listingChoice_ = static_cast<int>(n);
            run.accessHoursListing = n == 1 ? 1 : 0;
            return;
        }
    }
}

void StartCommands::modeDialog() {
    RunState& run = program_.run;
    run.accessHoursListing = 1;
    // See askDuration: this increment is what lets the automatic start skip the duration question.
    run.durationMemory = static_cast<short>(run.durationMemory + 1);
    modeAnswerChanged_ = false;
    if (run.skipModeQuestion != 1) askMode();

    display_.column.showDuration(std::string());
    display_.column.showElapsed(std::string(), true);
    setModeChecks();

    const double offset = UtcOffsetHours(program_.station.utcOffset);
    // The start is the clock's UTC time for the station's offset. Mode 4 replaces it with the
    // given date and zero seconds.
    startUtc_ = clock_.utc(offset).fields();
    if (run.calcMode == FromGivenDate) {
        askGivenDate();
        const GivenDate& g = run.givenDate;
        startUtc_ = {static_cast<int>(g.year), static_cast<int>(g.month),  static_cast<int>(g.day),
                     static_cast<int>(g.hour), static_cast<int>(g.minute), 0};
        run.modeText = joinLines({"Positions du", FormatDateTime(startUtc_, "dd/mm/yy"),
                                  " à " + FormatDateTime(startUtc_, "hh:nn")});
        display_.column.showModeText(run.modeText, true);
    } else {
        run.modeText = ModeText(run.calcMode);
        display_.column.showModeText(run.modeText, false);
    }

    // Real time has no duration to ask.
    if (run.calcMode != RealTime) askDuration();
    if (run.calcMode == FromGivenDate) askListing();

    if (run.selectedSatellite.empty()) display_.column.hideSatelliteBoxes();
    if (modeAnswerChanged_) display_.window.redrawScreen();
    if (run.calcMode != RealTime) {
        display_.column.showDuration("Durée:" + Text(run.durationHours) + "h");
        display_.column.showElapsed(std::string("Ecoulé:"), true);
    }
}

void StartCommands::modeMenuItem(short mode) {
    RunState& run = program_.run;
    // Choosing real time again while already in real time only asks the running cycle to restart.
    if (mode == RealTime) {
        run.restartRequest = 1;
        if (run.calcMode == RealTime) return;
    }
    if (mode == AccessHours || mode == PassData || mode == FromGivenDate)
        display_.globe.closeGlobeView();
    // Restores the display type kept before an accessible-list switch.
    if (run.displayType != run.lastDisplayType) {
        run.displayType = run.lastDisplayType;
        display_.window.applyDisplayType();
    }
    if (mode == AccessibleOrbits) {
        run.improvedPrecision = true;
        program_.menus.checkOnly("précisaméliorée", {"précisnorm", "précisaméliorée"});
        display_.column.hideSatelliteBoxes();
        // The display in use is saved so that leaving the accessible list restores it.
        run.lastDisplayType = run.displayType;
        run.displayType = TableDisplay;
    }
    run.skipModeQuestion = 1;
    run.calcMode = mode;
    modeDialog();
    if (mode == AccessibleOrbits) {
        program_.menus.setChecked("listeacces", true);
        program_.menus.checkOnly("tableau", kDisplayItems);
        display_.column.clearSatelliteOnDisplay();
        // The list is a table: the map gives way to it at once, as "&Tableau" would.
        display_.window.applyDisplayType();
    }
    // Mode 4 leaves userSignal at 0. Every other mode sets it.
    run.userSignal = mode == FromGivenDate ? 0 : 1;
    // What is computed changed: the running cycle starts over at its next point.
    run.restartRequest = 1;
}

// Returns true after the warning when the accessible list is checked. The caller must then leave
// the display unchanged.
bool StartCommands::refuseDisplayInOrbitList() {
    if (!program_.menus.checked("listeacces")) return false;
    dialogs_.message(joinLines({"Mode d'affichage non autorisé", "dans ce Mode de Calcul ou si",
                                "vous utilisez un Seul Satellite", "d'une Liste.",
                                "Passez en Calcul Temps Réel", "ou prenez une Liste complète."}),
                     kTitle);
    return true;
}

void StartCommands::chooseOneSatellite() {
    program_.menus.checkOnly("satelliteun", {"satelliteun", "satellitetout"});
    // Code 7 makes the AskName step open the satellite input dialog.
    program_.run.lastAnswer = 7;
    program_.run.skipModeQuestion = 1;
    satelliteChoice();
    display_.column.refreshSatelliteColumn();
    program_.run.restartRequest = 1;
}

void StartCommands::chooseAllSatellites() {
    RunState& run = program_.run;
    if (program_.lists.listC.count() > 0) {
        display_.lists.showListChoiceWindow();
        beep();
    }
    program_.menus.checkOnly("satellitetout", {"satelliteun", "satellitetout"});
    display_.column.hideSatelliteBoxes();
    // Already answered "all": the selection is cleared without asking. Otherwise satelliteChoice,
    // with the question skipped, goes straight from Answered to clearing and redrawing.
    if (run.lastAnswer == 6) {
        run.selectedSatellite.clear();
    } else {
        run.lastAnswer = 6;
        run.skipModeQuestion = 1;
        satelliteChoice();
    }
    run.restartRequest = 1;
}

// The "Tous les Satellites" question. False when the answer repeats the previous one,
// which changes nothing.
bool StartCommands::askAllSatellites() {
    RunState& run = program_.run;
    const Answer answer = dialogs_.message("Tous les Satellites", kChoiceTitle,
                                           DialogButtons::YesNo, DialogIcon::Question);
    // The dialog's Answer value is kept as a raw code and compared with 6 and 7 elsewhere.
    const short code = static_cast<short>(answer);
    const bool changed = code != run.lastAnswer;
    run.lastAnswer = code;
    return changed;
}

void StartCommands::satelliteChoice() {
    RunState& run = program_.run;
    display_.column.noteMissingSatellite("");
    SatelliteTable& table = program_.table;
    MenuStates& menus = program_.menus;
    // A small state machine. Steps move forward until Redraw. A failed lookup goes back to the
    // all-satellites question, and an empty name answer goes back to Answered.
    enum Step { AskAll, Answered, PickDefault, AskName, LookUp, Redraw };
    Step step = AskAll;
    // A remembered satellite skips the question. If it differs from the selection a default is
    // picked, and if it is the same it is looked up directly.
    if (!program_.menu.satellite.empty())
        step = program_.menu.satellite != run.selectedSatellite ? PickDefault : LookUp;

    for (;;) {
        switch (step) {
        case AskAll:
            if (run.skipModeQuestion == 1) {
                step = Answered;
            } else if (!run.selectedSatellite.empty()) {
                step = AskName;
            } else {
                // An unchanged answer returns at once, without a redraw.
                if (!askAllSatellites()) return;
                step = Answered;
            }
            break;
        case Answered:
            if (run.lastAnswer == 6) {
                run.selectedSatellite.clear();
                menus.checkOnly("satellitetout", {"satelliteun", "satellitetout"});
                step = Redraw;
            } else {
                menus.checkOnly("satelliteun", {"satelliteun", "satellitetout"});
                step = PickDefault;
            }
            break;
        case PickDefault:
            if (run.selectedSatellite.empty()) {
                for (int i = 1; i <= table.count; ++i) {
                    // The default is the first satellite in table order that is not geostationary.
                    // If none qualifies, the selection stays empty.
                    if (!IsGeostationary(table.elements[i].meanMotion)) {
                        run.selectedSatellite = table.names[i];
                        break;
                    }
                }
            }
            step = AskName;
            break;
        case AskName: {
            if (run.calcMode == AccessibleOrbits) {
                run.durationHours = 580;
                display_.column.showDuration("Durée: 0 h");
            }
            // Unless lastAnswer is 7, the previous typed answer is reused without a dialog. An
            // empty one falls back to all satellites.
            std::string answer = lastSatelliteAnswer_;
            if (run.lastAnswer == 7) {
                answer = dialogs_.input(
                    joinLines({"Satellite choisi :", "    " + run.selectedSatellite + ".",
                               "Pour modifier :", "1-entrez votre choix,ou", "2-OK pour confirmer",
                               "-  puis,ensuite,pour le", "-  modifier,clickez sur un",
                               "-  satellite de la liste,ou", "3-Annuler pour",
                               "-  supprimer le choix"}),
                    kChoiceTitle, run.selectedSatellite);
                lastSatelliteAnswer_ = answer;
            }
            if (answer.empty()) {
                run.lastAnswer = 6;
                step = Answered;
            } else {
                run.selectedSatellite = HeldName(answer);
                step = LookUp;
            }
            break;
        }
        case LookUp: {
            int found = 0;
            for (int i = 1; i <= table.count && found == 0; ++i)
                if (table.names[i] == run.selectedSatellite) found = i;
            if (found > 0) {
                // The display is switched only when the found satellite is not already the current
                // one.
                if (found != program_.currentSatellite)
                    display_.column.showSatelliteOnDisplay(found);
                program_.currentSatellite = static_cast<short>(found);
                step = Redraw;
            } else {
                // An unknown name clears the selection and asks the all-satellites question again.
                // Its answer then picks the branch.
                run.selectedSatellite.clear();
                askAllSatellites();
                step = Answered;
            }
            break;
        }
        case Redraw:
            display_.window.redrawScreen();
            return;
        }
    }
}

void StartCommands::captureElevation() {
    Station& station = program_.station;
    RunState& run = program_.run;
    const std::string answer =
        dialogs_.input(joinLines({"Elévation minimale",
                                  "de capture : " + Text(station.captureMinElevation) + " dg."}),
                       kChoiceTitle, Text(station.captureMinElevation));
    // Only a non-empty answer that differs from the current value is applied and restarts the
    // cycle.
    if (!answer.empty() && ReadNumber(answer) != station.captureMinElevation) {
        station.captureMinElevation = ReadNumber(answer);
        // The display elevation must not exceed the capture elevation, so a lower capture value
        // asks for the display value again.
        if (station.captureMinElevation < run.displayMinElevation) displayElevation();
        display_.maps.redrawElevationCircle();
        display_.tables.clearEventTexts();
        run.restartRequest = 1;
    }
    display_.window.redrawScreen();
}

void StartCommands::displayElevation() {
    const double capture = program_.station.captureMinElevation;
    RunState& run = program_.run;
    std::string prompt = joinLines(
        {"Elévation minimale", "d'affichage : " + Text(run.displayMinElevation) + " dg."});
    for (;;) {
        const std::string answer =
            dialogs_.input(prompt, kChoiceTitle, Text(run.displayMinElevation));
        if (answer.empty()) break;
        const double value = ReadNumber(answer);
        // Values above the capture elevation are refused, and the prompt then states the rule. The
        // accepted value is rounded to whole degrees.
        if (value <= capture) {
            run.displayMinElevation = static_cast<short>(RoundEven(value));
            break;
        }
        prompt = joinLines(
            {"L'élévation minimale", "d'affichage doit-être", "<= à " + Text(capture) + " dg."});
    }
    display_.window.redrawScreen();
}

void StartCommands::normalSpeed() {
    program_.run.speedFactor = 1;
    program_.run.restartRequest = 1;
    program_.menus.checkOnly("vitnormale", {"vitnormale", "vitreduite"});
}

void StartCommands::reducedSpeed() {
    RunState& run = program_.run;
    // The factor is stored as 1/k, so 0.2 shows as 5. A factor of 0 shows 5 as the default.
    const std::string current =
        run.speedFactor == 0 ? std::string("5") : NumberFileText(1 / run.speedFactor);
    const std::string prompt = joinLines({"Quel coefficient de", "réduction voulez-vous ?",
                                          "(" + current + " actuellement)", "(1 à 50 autorisé)"});
    double k = 0;
    do {
        k = ReadNumber(dialogs_.input(prompt, "Vitesse réduite", current));
    } while (k < 1 || k > 50);
    run.speedFactor = static_cast<float>(1 / k);
    run.restartRequest = 1;
    program_.menus.checkOnly("vitreduite", {"vitnormale", "vitreduite"});
}

namespace {

// Reads `count` decimal digits from `from`. It returns -1 if the text is too short or holds a
// non-digit. For example, "12:3" read from index 3 for 2 digits gives -1.
int Digits(const std::string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t k = from; k < from + count; ++k) {
        if (k >= text.size() || text[k] < '0' || text[k] > '9') return -1;
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

} // namespace

void StartCommands::setClockTime() {
    const std::string shown = FormatDateTime(clock_.now().fields(), "hh:nn:ss");
    const std::string defaultText = shown + "  (hh:mm:ss)";
    const std::string prompt =
        joinLines({"Entrez l'heure", "locale exacte", "puis clicker sur ( OK )", "",
                   "Sinon clicker sur (OK)", "pour confirmer l'heure", "affichée", "",
                   "Sinon clicker sur ", "(Annuler) pour annuler", "la modification"});
    for (;;) {
        const std::string answer = dialogs_.input(prompt, "Mise à l'heure locale", defaultText);
        // Confirming the shown default or cancelling keeps the clock as it is.
        if (answer.empty() || answer == defaultText) break;
        // Fields are read at fixed positions, so "07:05:09" gives 7, 5 and 9. Characters after the
        // eighth are ignored.
        const int h = Digits(answer, 0, 2), m = Digits(answer, 3, 2), s = Digits(answer, 6, 2);
        const bool valid = answer.size() >= 8 && answer[2] == ':' && answer[5] == ':' && h >= 0 &&
                           h < 24 && m >= 0 && m <= 59 && s >= 0 && s <= 59;
        // The loop also repeats when the clock refuses the time.
        if (valid && clock_.setLocalTime(h, m, s)) break;
    }
    display_.column.refreshUtcClock();
    program_.run.userSignal = 1;
    display_.globe.refreshGlobeView();
}

void StartCommands::setClockDate() {
    const std::string shown = FormatDateTime(clock_.now().fields(), "dd-mm-yyyy");
    const std::string defaultText = shown + " (dd-mm-yyyy)";
    const std::string prompt = joinLines(
        {"Entrez le jour exact", "compte tenu de", "l'heure locale", "puis clicker sur ( OK )", "",
         "Sinon clicker sur (OK)", "pour confirmer", "la Date affichée", "", "Sinon clicker sur",
         "(Annuler) pour annuler", "la modification"});
    for (;;) {
        const std::string answer = dialogs_.input(prompt, "Mise à la Date du jour", defaultText);
        if (answer.empty() || answer == defaultText) break;
        // Same fixed layout as the time: "dd-mm-yyyy", with day, month and year read at positions
        // 0, 3 and 6.
        const int d = Digits(answer, 0, 2), m = Digits(answer, 3, 2), y = Digits(answer, 6, 4);
        const bool valid = answer.size() >= 10 && answer[2] == '-' && answer[5] == '-' && d >= 1 &&
                           d <= 31 && m >= 1 && m <= 12 && y >= 1980 && y <= 2099;
        // A date the calendar does not have (31-02) is asked again like a malformed one.
        if (valid && clock_.setLocalDate(y, m, d)) break;
    }
    display_.column.refreshUtcClock();
    program_.run.userSignal = 1;
    display_.globe.refreshGlobeView();
}

void StartCommands::enter() {
    RunState& run = program_.run;
    // The countdown stops with the list in use: the list choice alone changes the list,
    // loading it into list A as it names it.
    if (display_.lists.listChoiceCountdownRunning()) display_.lists.stopListChoiceCountdown();
    run.userSignal = 1;
    const std::string caption = display_.column.enterCaption();
    // Only these two captions open the globe view. "Orbite" opens it in orbit form.
    if (caption == "Globe" || caption == "Orbite") {
        run.displayType = run.lastDisplayType;
        display_.globe.showGlobeView(caption == "Orbite");
    }
}

void StartCommands::menuModif() {
    // While table storage is checked, the modification is refused and no signal is sent.
    if (program_.menus.checked("stocktab")) {
        dialogs_.message(kStopStorageFirst, "Attention,modifications interdites");
        return;
    }
    program_.run.userSignal = 1;
}

void StartCommands::standby() {
    program_.run.userSignal = 1;
}

void StartCommands::toggleSound() {
    RunState& run = program_.run;
    run.soundOn = !run.soundOn;
    program_.menus.setChecked("basculson", run.soundOn);
    display_.window.setSoundCaption(run.soundOn ? "&Son ON" : "&Son OFF");
}

void StartCommands::clockMenu() {
    // The message only informs: the globe view is refreshed whether storage is on or not.
    if (program_.run.storageOn)
        dialogs_.message(kStopStorageFirst, "Non autorisé", DialogButtons::Ok,
                         DialogIcon::Information);
    display_.globe.refreshGlobeView();
}

} // namespace nuvek
