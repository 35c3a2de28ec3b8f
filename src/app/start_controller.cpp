#include "app/start_controller.h"

#include "core/calendar.h"
#include "core/palette.h"
#include "views/start_drawing.h"

namespace nuvek {

StartController::StartController(Program& program, EventPump& pump, MainSurfaces& surfaces,
                                 Canvas& startPicture, StartLinks& links)
    : program_(program), pump_(pump), surfaces_(surfaces), startPicture_(startPicture),
      links_(links), form2Minuterie2_(pump.createTimer()), form2Minuterie1_(pump.createTimer()),
      minuterie1_(pump.createTimer()), minuterie4_(pump.createTimer()) {
    form2Minuterie2_->setCallback([this] { animate(); });
    form2Minuterie1_->setCallback([this] { suite(); });
    minuterie1_->setCallback([this] { clockTick(); });
    minuterie4_->setCallback([this] { automaticStartTick(); });
}

void StartController::begin() {
    minuterie1_->setEnabled(false);
    // Five seconds back, so that the picture starts its walk at once.
    animationStart_ = pump_.clock().nowMillis() - 5000;
    program_.run.runPhase = 2;
    if (program_.station.startDelay == "tempo") {
        minuterie4_->setInterval(15000);
        program_.run.userSignal = 0;
        form2Minuterie1_->setInterval(15000);
    } else {
        minuterie4_->setInterval(100);
        program_.run.userSignal = 1;
        form2Minuterie1_->setInterval(2000);
    }
    form2Minuterie2_->setInterval(1000);
    form2Minuterie2_->setEnabled(true);
    form2Minuterie1_->setEnabled(true);
}

void StartController::animate() {
    Millis elapsed = pump_.clock().nowMillis() - animationStart_;
    long seconds = static_cast<long>(elapsed / 1000);
    startPicture_.move(200, 100 + 30 * static_cast<int>(seconds % 5));
    // Keep the count small: a start screen left up for days must not overflow it.
    if (seconds >= 10) animationStart_ += 10000;
}

void StartController::suite() {
    minuterie4_->setEnabled(true);
    minuterie1_->setInterval(10);
    minuterie1_->setEnabled(true);
    form2Minuterie1_->setEnabled(false);
    form2Minuterie2_->setEnabled(false);
    program_.palette.appliedScheme = 2;
    program_.run.runPhase = 0;
}

void StartController::applyPaletteIfNeeded() {
    if (program_.palette.appliedScheme != 2) return;
    FillPalette(program_.palette, program_.station.colourScheme);
    links_.applyPalette();
}

void StartController::clockTick() {
    if (!mainWindowShown_) {
        applyPaletteIfNeeded();
        links_.showMainWindow();
        links_.closeStartScreen();
        mainWindowShown_ = true;
    }
    // The next tick just after the next whole second: the clock then changes with the
    // second of the calculation, as the countdown beside it does, instead of up to a
    // second late. A timer that fires early only brings one more tick.
    minuterie1_->setInterval(static_cast<int>(1000 - pump_.clock().nowMillis() % 1000) + 2);
    if (program_.run.runPhase == 2) return;
    const DateTimeFields local = pump_.clock().now().fields();
    const std::string utcTime = UtcClockTexts(local, program_.station.utcOffset).timeText;
    DrawUtcClock(surfaces_.Image3, utcTime);
    links_.utcClockTicked(utcTime);
    if (program_.run.runPhase == 0 && program_.station.startDelay == "tempo") {
        DrawLocatorReminder(surfaces_.form, reminderTicks_ % 2 == 1);
        ++reminderTicks_;
    }
}

void StartController::automaticStartTick() {
    minuterie4_->setEnabled(false);
    applyPaletteIfNeeded();
    links_.automaticStart();
}

} // namespace nuvek
