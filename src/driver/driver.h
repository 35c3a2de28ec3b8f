// The calculation driver as the windowed program sees it: the start commands, the
// calculation cycle, the table storage and the title timer Minuterie2, with the menu
// commands by their item names. The window wires the hooks to its views, gives each
// command to its menu item, and calls automaticStart() from Minuterie4.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "driver/calculation_cycle.h"
#include "driver/start_commands.h"
#include "driver/table_storage.h"

namespace nuvek {

// Minuterie2 (15 s, started by the first start): while the table is shown during a
// calculation it shows the start picture, the title text, the picture again, then stops;
// a map display stops it at once.
struct TitleTimerHooks {
    std::function<bool()> loadTitlePicture; // nuvek919.bmp into the title surface
    std::function<void()> drawTitleText;
    std::function<bool()> rescaling;
};

class TitleTimer {
public:
    TitleTimer(Program& program, EventPump& pump, TitleTimerHooks hooks = {});
    TitleTimerHooks& hooks() { return hooks_; }
    void start();
    bool running() const { return timer_->enabled(); }
    void tick();

private:
    Program& program_;
    TitleTimerHooks hooks_;
    std::unique_ptr<Timer> timer_;
    int ticks_ = 0;
};

class Driver {
public:
    Driver(Program& program, EventPump& pump, Dialogs& dialogs, Clock& clock, Beep& beep,
           const FileSystem& fs);

    CycleDisplay& display() { return display_; }
    StartHooks& startHooks() { return start_.hooks(); }
    TitleTimer& titleTimer() { return titleTimer_; }
    StartCommands& start() { return start_; }
    TableStorage& storage() { return storage_; }
    CalculationCycle& cycle() { return cycle_; }

    // The menu commands by item name ("autostart", "tempsacces", "stocktab", "Enter"...).
    const std::map<std::string, std::function<void()>>& commands() const { return commands_; }
    // Minuterie4's automatic start.
    void automaticStart() { start_.automaticStart(); }
    // True while the cycle runs (inside its waits the menus keep working).
    bool cycleRunning() const { return cycleRunning_; }

private:
    void requestCycle();
    void runCycle();

    Program& program_;
    EventPump& pump_;
    CycleDisplay display_;
    CalculationCycle cycle_;
    TableStorage storage_;
    StartCommands start_;
    TitleTimer titleTimer_;
    std::unique_ptr<Timer> cycleTimer_;
    bool cycleRunning_ = false;
    std::map<std::string, std::function<void()>> commands_;
};

} // namespace nuvek
