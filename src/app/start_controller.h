// The timers of the start: the start screen's animation and its "Suite" timer, then the
// main window's clock timer Minuterie1 and the automatic start timer Minuterie4.
#pragma once

#include <memory>

#include "core/program.h"
#include "platform/event_pump.h"
#include "views/main_surfaces.h"

namespace nuvek {

// What the start's timers do to the windows.
class StartLinks {
public:
    virtual ~StartLinks() = default;
    virtual void applyPalette() = 0;     // colours the windows from the palette
    virtual void showMainWindow() = 0;   // first clock tick after "Suite"
    virtual void closeStartScreen() = 0; // unloads the start screen
    virtual void automaticStart() = 0;   // run by Minuterie4
    // Every second the clock shows the UTC time "hh:mm:ss" in the windows that have one.
    virtual void utcClockTicked(const std::string& utcTime) = 0;
};

class StartController {
public:
    StartController(Program& program, EventPump& pump, MainSurfaces& surfaces, Canvas& startPicture,
                    StartLinks& links);

    // Arms the timers once the start-up files are read: a "tempo" start waits 15 s for
    // the automatic start, any other an instant.
    void begin();
    // The start screen's "Suite" button (also pressed by its timer).
    void suite();
    // Stops the automatic start (a start command was given by hand).
    void stopAutomaticStart() { minuterie4_->setEnabled(false); }

    Timer& startScreenAnimation() { return *form2Minuterie2_; }
    Timer& startScreenTimer() { return *form2Minuterie1_; }
    Timer& clockTimer() { return *minuterie1_; }
    Timer& automaticStartTimer() { return *minuterie4_; }

private:
    void animate();
    void clockTick();
    void automaticStartTick();
    void applyPaletteIfNeeded();

    Program& program_;
    EventPump& pump_;
    MainSurfaces& surfaces_;
    Canvas& startPicture_;
    StartLinks& links_;
    std::unique_ptr<Timer> form2Minuterie2_;
    std::unique_ptr<Timer> form2Minuterie1_;
    std::unique_ptr<Timer> minuterie1_;
    std::unique_ptr<Timer> minuterie4_;
    Millis animationStart_ = 0;
    bool mainWindowShown_ = false;
    long reminderTicks_ = 0;
};

} // namespace nuvek
