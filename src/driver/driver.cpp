/*
 * Builds the calculation driver from one shared program state and maps each menu item name to a
 * lambda that forwards to the start commands or the table storage. Starting a calculation goes
 * through startCycle. If no cycle is running, it arms a one-millisecond timer whose callback runs
 * the cycle. Otherwise it sets the program's restart request. The title timer is a separate pump
 * timer whose ticks step the title picture and text while the table display is shown.
 */
#include "driver/driver.h"

#include "core/calendar.h"
#include "core/observer.h"

namespace nuvek {

namespace {
constexpr int kTitleTimerMillis = 15000;
constexpr int kTitleRestartMillis = 10000;
} // namespace

TitleTimer::TitleTimer(Program& program, EventPump& pump, WindowControl& window)
    : program_(program), window_(window), timer_(pump.createTimer()) {
    // Each firing of the pump timer runs tick(), which advances the title sequence by one step.
    timer_->setCallback([this] { tick(); });
}

void TitleTimer::start() {
    ticks_ = 0;
    timer_->setInterval(kTitleTimerMillis);
    timer_->setEnabled(true);
}

void TitleTimer::restart() {
    // The timer is disabled before the count and interval are reset, then enabled again, so the
    // sequence starts over from the picture at the ten-second interval.
    timer_->setEnabled(false);
    ticks_ = 0;
    timer_->setInterval(kTitleRestartMillis);
    timer_->setEnabled(true);
}

void TitleTimer::tick() {
    RunState& run = program_.run;
    const bool rescaling = window_.rescaling();
    // Off the table display the timer stops, unless the window is rescaling; in that case it keeps
    // running, but the return below still skips the title steps.
    if (run.displayType != TableDisplay && !rescaling) timer_->setEnabled(false);
    // The timer also moves the shared run phase from 0 to 1; title steps happen only in phase 1.
    if (run.runPhase == 0) run.runPhase = 1;
    if (run.displayType != TableDisplay || run.runPhase != 1) return;
    ++ticks_;
    // At the 15-second interval, the picture shows at 15 s, the text at 30 s and the picture again
    // at 45 s, and the timer stops at 60 s; a picture the window cannot show stops it at once.
    if (ticks_ == 1 || ticks_ == 3) {
        if (!window_.showTitlePicture()) timer_->setEnabled(false);
    } else if (ticks_ == 2) {
        window_.drawTitleText();
    } else {
        timer_->setEnabled(false);
    }
}

Driver::Driver(Program& program, EventPump& pump, Dialogs& dialogs, Clock& clock, Beep& beep,
               const Displays& display, TableSink& tables)
    : program_(program), pump_(pump), cycle_(program, pump, beep, display),
      storage_(program, dialogs, display.window, tables),
      start_(program, dialogs, clock, beep, display, *this),
      titleTimer_(program, pump, display.window), cycleTimer_(pump.createTimer()) {
    cycle_.setStorage(&storage_);
    // The cycle starts from a zero-length timer so that the command that asked for it
    // returns to the event loop first.
    cycleTimer_->setInterval(1);
    cycleTimer_->setCallback([this] {
        // The callback disables its own timer before running, so each startCycle call runs the
        // cycle once.
        cycleTimer_->setEnabled(false);
        runCycle();
    });

    // The outer lambda takes a mode number and returns a command that passes that number to
    // modeMenuItem.
    auto mode = [this](short m) { return [this, m] { start_.modeMenuItem(m); }; };
    commands_ = {
        {"autostart", [this] { start_.automaticStart(); }},
        {"manuelstart", [this] { start_.manualStart(); }},
        {"tempsacces", mode(AccessHours)},
        {"tempspassage", mode(PassData)},
        {"tempsreel", mode(RealTime)},
        {"tempsdate", mode(FromGivenDate)},
        {"listeacces", mode(AccessibleOrbits)},
        {"satelliteun", [this] { start_.chooseOneSatellite(); }},
        {"satellitetout", [this] { start_.chooseAllSatellites(); }},
        {"elevationcapture", [this] { start_.captureElevation(); }},
        {"elevationaffichage", [this] { start_.displayElevation(); }},
        {"vitnormale", [this] { start_.normalSpeed(); }},
        {"vitreduite", [this] { start_.reducedSpeed(); }},
        {"heure", [this] { start_.setClockTime(); }},
        {"datejour", [this] { start_.setClockDate(); }},
        {"horloge", [this] { start_.clockMenu(); }},
        {"Menumodif", [this] { start_.menuModif(); }},
        {"veille", [this] { start_.standby(); }},
        {"basculson", [this] { start_.toggleSound(); }},
        {"Enter", [this] { start_.enter(); }},
        {"stocktab",
         [this] {
             const int i = program_.currentSatellite;
             // Index 0 or an empty selection counts as not geostationary, so the mean motion is
             // read only for a real selected satellite.
             const bool geo = !program_.run.selectedSatellite.empty() && i > 0 &&
                              IsGeostationary(program_.table.elements[i].meanMotion);
             // If the storage refuses to start, the run flags are left untouched.
             if (!storage_.start(geo)) return;
             // Stored from the middle of a sweep, the file would hold the satellites
             // after that point twice: the prediction starts over and is stored whole.
             program_.run.userSignal = 1;
             program_.run.restartRequest = 1;
         }},
        {"nontable", [this] { storage_.stop(cycle_.sweepStartUtc()); }},
    };
}

void Driver::startCycle() {
    if (cycleRunning_) {
        // Already running: it starts over from its beginning at its next point.
        program_.run.restartRequest = 1;
        return;
    }
    cycleTimer_->setEnabled(true);
}

void Driver::runCycle() {
    // This is set before the cycle runs, so a start command given from the menus during the
    // cycle's waits becomes a restart request.
    cycleRunning_ = true;
    try {
        cycle_.run();
    } catch (const ProgramExit&) {
        // The program is ending: the pump has already asked the main loop to stop.
    }
    // It is cleared after a normal return or a ProgramExit, so the next startCycle arms the timer
    // again.
    cycleRunning_ = false;
}

} // namespace nuvek
