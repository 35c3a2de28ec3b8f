/*
 * Tests the Driver wired to headless fakes: automatic start, a mode change that restarts the
 * running cycle, storage started from the menu, the once-a-second orbit list, the command table
 * and the title timer. DriverRun builds one fake of each kind the Driver needs, and runFor drives
 * fake time until the program exits. Each test builds its own DriverRun, so no state is shared
 * between them.
 */
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "driver_fixture.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// The displays with the title picture's steps.
struct TitleDisplay final : RecordingDisplay {
    using RecordingDisplay::RecordingDisplay;
    // Records "image" each time the picture is asked for and reports it as shown.
    bool showTitlePicture() override {
        titleSteps.push_back("image");
        return true;
    }
    void drawTitleText() override { titleSteps.push_back("titre"); }
    // The order of picture and text steps, compared as a whole by the title timer test.
    std::vector<std::string> titleSteps;
};

// Members are built in declaration order, so every fake and the sink exist before the Driver that
// is given them on the last line.
struct DriverRun {
    TempDir dir;
    Program program = DefaultProgram('A');
    FakeClock clock{kStart};
    HeadlessEventPump pump{clock};
    ScriptedDialogs dialogs;
    RecordingBeep beep;
    FileSystem fs{"/"};
    FileTableSink tables{fs};
    TitleDisplay display{clock};
    Driver driver{program, pump, dialogs, clock, beep, display.displays(), tables};

    // Storage goes to the temporary directory, which is where the storage test reads SATLISTA.IMP
    // back.
    DriverRun() { program.paths.storageDir = dir.path().string(); }
    // Prediction lines and real-time lines are added together, so the count holds whichever kind
    // the mode produced.
    int lines() const {
        return static_cast<int>(display.lines.size() + display.realTimeLines.size());
    }
    void runFor(int seconds) {
        // The exit is requested at exactly seconds x 1000 ms of fake time, and waitFor is allowed
        // one second more, so the exit falls inside the wait. EXPECT_THROW fails if waitFor
        // returns without ProgramExit.
        pump.after(seconds * 1000LL, [this] { pump.requestExit(0); });
        EXPECT_THROW(pump.waitFor(seconds * 1000LL + 1000), ProgramExit);
    }
};

TEST(DriverTest, TheAutomaticStartRunsTheCycleUntilTheProgramEnds) {
    DriverRun run;
    run.program.menu.mode = RealTime;
    run.program.menu.displayType = TableDisplay; // every satellite gets its line
    run.driver.automaticStart();
    // The cycle is not running on return from automaticStart, and it has stopped again once the
    // program has exited.
    EXPECT_FALSE(run.driver.cycleRunning());
    run.runFor(3);
    EXPECT_FALSE(run.driver.cycleRunning());
    // Three seconds of table display give more than two lines for each satellite of the table.
    EXPECT_GT(run.lines(), 2 * run.program.table.count);
    // The first start put the working menus in place of "&Go".
    EXPECT_FALSE(run.program.menus.visible("start"));
    EXPECT_TRUE(run.program.menus.visible("memoire"));
}

TEST(DriverTest, AModeChosenWhileTheCycleRunsRestartsIt) {
    DriverRun run;
    run.program.menu.mode = RealTime;
    run.driver.automaticStart();
    bool restarted = false;
    // At 1.5 s, while the cycle runs, the answer "2" is typed before the command runs, so the
    // tempsacces dialog reads it. restarted records whether calcMode became AccessHours inside the
    // callback.
    run.pump.after(1500, [&] {
        EXPECT_TRUE(run.driver.cycleRunning());
        run.dialogs.type("2");
        run.driver.commands().at("tempsacces")();
        restarted = run.program.run.calcMode == AccessHours;
    });
    run.runFor(3);
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(run.program.menus.checked("tempsacces"));
}

// Lines of `text` that hold `what`.
int Count(const std::string& text, const std::string& what) {
    // Counts occurrences rather than lines. The search restarts one character past each match, so
    // overlapping matches count too, and an empty `what` counts text.size() + 1.
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(DriverTest, StorageFromTheMenuWritesTheTableOfTheRunningPrediction) {
    // Storage started in the middle of the first sweep, and storage started before it.
    std::string text[2];
    // A start at 100 ms stores in the middle of the first sweep, a start at 0 stores before it.
    // text[startMillis == 0] puts the mid-sweep file at index 0 and the early one at index 1.
    for (const int startMillis : {100, 0}) {
        DriverRun run;
        run.program.menu.mode = AccessHours;
        run.program.menu.durationHours = 2;
        run.driver.automaticStart();
        if (startMillis == 0) {
            run.driver.commands().at("stocktab")();
        } else {
            run.pump.after(startMillis, [&] { run.driver.commands().at("stocktab")(); });
        }
        run.runFor(60);
        EXPECT_FALSE(run.driver.storage().running());
        text[startMillis == 0] = readFile(run.dir / "SATLISTA.IMP");
    }
    const std::string& midSweep = text[0];
    // rfind(prefix, 0) can only match at position 0, so this checks that the file begins with the
    // header.
    EXPECT_EQ(midSweep.rfind(
                  " Q9ZZ\r\n JN18EU\r\n Durée = 2 heures Précis. Normale  Modèle Képlérien\r\n", 0),
              0u);
    // The prediction started over: every satellite once, as in a table stored whole.
    EXPECT_EQ(Count(midSweep, "    Soleil"), 1);
    EXPECT_GT(Count(midSweep, "       Iss"), 0);
    // A table stored from the middle of a sweep must list as many Iss lines as one stored from the
    // start.
    EXPECT_EQ(Count(midSweep, "       Iss"), Count(text[1], "       Iss"));
    EXPECT_EQ(Count(midSweep, "    Soleil"), Count(text[1], "    Soleil"));
}

TEST(DriverTest, TheOrbitListIsRecomputedOnceASecond) {
    DriverRun run;
    run.program.menu.mode = AccessibleOrbits;
    run.driver.automaticStart();
    run.runFor(10);
    // Each summary recorded in nextAcquisitions is one recomputation of the orbit list.
    const auto listed = run.display.nextAcquisitions.size();
    // Two sweeps at once, then one a second.
    EXPECT_GE(listed, 10);
    EXPECT_LE(listed, 13);
}

TEST(DriverTest, EveryMenuCommandOfThisPartIsThere) {
    DriverRun run;
    // Each command name must be registered exactly once, and a failure names the missing or
    // repeated one.
    for (const char* name : {"autostart",          "manuelstart",
                             "tempsacces",         "tempspassage",
                             "tempsreel",          "tempsdate",
                             "listeacces",         "satelliteun",
                             "satellitetout",      "elevationcapture",
                             "elevationaffichage", "vitnormale",
                             "vitreduite",         "heure",
                             "datejour",           "horloge",
                             "Menumodif",          "veille",
                             "basculson",          "Enter",
                             "stocktab",           "nontable"})
        EXPECT_EQ(run.driver.commands().count(name), 1u) << name;
}

TEST(DriverTest, TheTitleTimerShowsPictureTextPictureThenStops) {
    DriverRun run;
    run.program.run.displayType = TableDisplay;
    run.program.run.runPhase = 0;
    std::vector<std::string>& steps = run.display.titleSteps;
    // After 75 s of fake time the timer must have shown picture, text and picture, stopped, and
    // moved runPhase from 0 to 1.
    run.driver.titleTimer().start();
    run.pump.waitFor(75000);
    EXPECT_EQ(steps, (std::vector<std::string>{"image", "titre", "image"}));
    EXPECT_FALSE(run.driver.titleTimer().running());
    EXPECT_EQ(run.program.run.runPhase, 1);

    // With a map the timer stops at its first tick.
    run.program.run.displayType = Planisphere;
    // The steps are cleared so that only the second run's steps are compared.
    steps.clear();
    run.driver.titleTimer().start();
    run.pump.waitFor(20000);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(run.driver.titleTimer().running());
}

} // namespace
} // namespace nuvek::test
