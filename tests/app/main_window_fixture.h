// The default installation in the main window on a headless pump: the start-up files read
// and the window shown in the colours of the station's scheme, as the first tick of the
// clock timer leaves it. What the tests of the windows opened from the main window run on.
#pragma once

#include <QAction>
#include <QApplication>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "core/palette.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "startup_fixture.h"

namespace nuvek::test {

struct MainWindowStart {
    LocalDateTime now{2026, 8, 20, 6, 0, 0, 0};
    bool listWindows = false; // loaded as the start-up loads them
};

class MainWindowFixture : public InstallationTest {
protected:
    explicit MainWindowFixture(MainWindowStart start = {}) : clock(start.now) {
        EXPECT_TRUE(FindAndCheckConfiguration(services()));
        EXPECT_TRUE(LoadStationFiles(services()));
        EXPECT_TRUE(LoadListFiles(services()));
        program.station.utcOffset = "0";
        window = std::make_unique<MainWindow>(
            program, surfaces, WindowDevices{pump, dialogs, clock, beep, fs, launcher, printer});
        if (start.listWindows) window->loadListWindows();
        window->showMainWindow();
        QApplication::processEvents();
        FillPalette(program.palette, program.station.colourScheme);
        window->applyPalette();
    }

    void trigger(QAction* action) {
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }

    // Lets the calculation run for that long; `during` runs two seconds in.
    void runFor(int seconds, std::function<void()> during = {}) {
        if (during) pump.after(2000, std::move(during));
        pump.after(seconds * 1000LL, [this] { pump.requestExit(0); });
        EXPECT_THROW(pump.waitFor(seconds * 1000LL + 1000), ProgramExit);
        QApplication::processEvents();
    }

    MainSurfaces surfaces;
    FakeClock clock;
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingProcessLauncher launcher;
    RecordingPrinter printer;
    std::unique_ptr<MainWindow> window;
};

} // namespace nuvek::test
