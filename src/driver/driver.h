// The calculation driver as the windowed program sees it: the start commands, the
// calculation cycle, the table storage and the title timer Minuterie2, with the menu
// commands by their item names. The window gives it its displays, gives each command to
// its menu item, and calls automaticStart() from Minuterie4.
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
class TitleTimer {
public:
    TitleTimer(Program& program, EventPump& pump, WindowControl& window);
    void start();
    // The tables drawn anew show the title again, ten seconds before the picture.
    void restart();
    bool running() const { return timer_->enabled(); }
    void tick();

private:
    Program& program_;
    WindowControl& window_;
    std::unique_ptr<Timer> timer_;
    int ticks_ = 0;
};

class Driver final : private CycleStarter {
public:
    // Finished tables of the storage go to `tables`.
    Driver(Program& program, EventPump& pump, Dialogs& dialogs, Clock& clock, Beep& beep,
           const Displays& display, TableSink& tables);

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
    void startCycle() override;
    void runCycle();

    Program& program_;
    EventPump& pump_;
    CalculationCycle cycle_;
    TableStorage storage_;
    StartCommands start_;
    TitleTimer titleTimer_;
    std::unique_ptr<Timer> cycleTimer_;
    bool cycleRunning_ = false;
    std::map<std::string, std::function<void()>> commands_;
};

} // namespace nuvek
