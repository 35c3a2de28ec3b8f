/*
 * Tests of the exit sequence on a copy of the installation, with the dialog answers queued in
 * advance. The first answer decides whether the program quits at all. The second answer, or the
 * notice that replaces it after a given-date run, decides which menu is stored.
 * RecordingExitWindow stands in for the main window: it reports a fixed placement and counts the
 * erasures and trace resets. reread() loads the station files into a fresh Program to show what
 * the next start would find.
 */
#include <gtest/gtest.h>

#include "app/exit_sequence.h"
#include "startup_fixture.h"

namespace nuvek::test {
namespace {

// The exact text of the second question: 55 asterisks, then lines ended by CR LF.
const std::string menuQuestion = std::string(55, '*') +
                                 "\r\nVoulez-vous garder la mémoire,du menu actuel?\r\n"
                                 "-Oui = vous le retrouverez au prochain lancement.\r\n"
                                 "-Non = vous retrouverez le menu ci-dessous:\r\n"
                                 "* * Temps Réel/Planisphère/Tous les Satellites * *\r\n"
                                 "-Annuler = l'ancien menu est conservé.";

// The main window as the exit sees it: a placement, and counts of what was asked.
struct RecordingExitWindow final : ExitLinks {
    // Set by a test to make sunOverlayDrawn report a drawn overlay; erased and traceResets count
    // how often the exit asked for each action.
    bool overlayDrawn = false;
    int erased = 0;
    int traceResets = 0;
    bool sunOverlayDrawn() override { return overlayDrawn; }
    void eraseSunOverlay() override { ++erased; }
    void resetTraceFile() override { ++traceResets; }
    // A fixed placement. Its first two values, 150 and 300, are what the tests read back as
    // geometry[1][0], windowLeft and windowTop.
    WindowPlacement placement() override { return {150, 300, 9685, 7290, 638, 440, 0}; }
};

class ExitTest : public InstallationTest {
protected:
    ExitTest() {
        EXPECT_TRUE(FindAndCheckConfiguration(services()));
        EXPECT_TRUE(LoadStationFiles(services()));
        // The run differs from the remembered menu (all satellites, real time, 12 h,
        // planisphere) in every field.
        program.run.selectedSatellite = "Iss";
        program.run.calcMode = AccessHours;
        // A fractional duration: after rereading, the remembered menu holds 24 (see
        // YesRemembersTheCurrentMenu).
        program.run.durationHours = 24.4f;
        program.run.displayType = AzimuthalMap;
        program.run.lastDisplayType = AzimuthalMap;
    }

    // The station file as another start would read it.
    Program reread() {
        // Copying the paths makes LoadStationFiles read the scratch copy that the exit just wrote.
        // The dialogs get no scripted answers, so loading must ask nothing.
        Program next;
        next.paths = program.paths;
        ScriptedDialogs quiet;
        EXPECT_TRUE(LoadStationFiles({next, quiet, fs}));
        return next;
    }

    RecordingExitWindow hooks;
};

// With "No", the sequence returns false before it resets the trace file or writes anything.
TEST_F(ExitTest, NoToTheFirstQuestionKeepsTheProgramRunning) {
    const std::string before = readFile(file("data/station91.dat"));
    dialogs.answer(Answer::No);
    EXPECT_FALSE(RunExitSequence(program, dialogs, fs, hooks));
    EXPECT_EQ(dialogs.last().text, "Vous êtes sur de vouloir quitter NUVEK919?");
    EXPECT_EQ(dialogs.last().buttons, DialogButtons::YesNo);
    EXPECT_EQ(hooks.traceResets, 0);
    EXPECT_EQ(readFile(file("data/station91.dat")), before);
}

// "Yes" twice stores the run as the next start's menu, and the trace file is reset exactly once.
TEST_F(ExitTest, YesRemembersTheCurrentMenu) {
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    ASSERT_TRUE(RunExitSequence(program, dialogs, fs, hooks));
    EXPECT_EQ(hooks.traceResets, 1);
    EXPECT_EQ(dialogs.last().text, menuQuestion);
    EXPECT_EQ(dialogs.last().buttons, DialogButtons::YesNoCancel);
    EXPECT_EQ(dialogs.last().defaultButton, 3);
    const Program next = reread();
    EXPECT_EQ(next.menu.satellite, "Iss");
    EXPECT_EQ(next.menu.mode, AccessHours);
    EXPECT_EQ(next.menu.durationHours, 24);
    EXPECT_EQ(next.menu.displayType, AzimuthalMap);
    EXPECT_EQ(next.run.lastDisplayType, AzimuthalMap);
    EXPECT_EQ(next.screen.geometry[1][0], 150);
    EXPECT_EQ(next.screen.windowTop, 300);
}

// "No" writes the default menu: no satellite, real time, 12 hours, planisphere.
TEST_F(ExitTest, NoStoresTheDefaultMenu) {
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    ASSERT_TRUE(RunExitSequence(program, dialogs, fs, hooks));
    const Program next = reread();
    EXPECT_EQ(next.menu.satellite, "");
    EXPECT_EQ(next.menu.mode, RealTime);
    EXPECT_EQ(next.menu.durationHours, 12);
    EXPECT_EQ(next.menu.displayType, Planisphere);
}

// station91.dat stays byte-identical, yet the reread placement is 150, so the placement is saved
// even when the menu is kept.
TEST_F(ExitTest, CancelKeepsTheOldMenuButSavesThePlacement) {
    program.menu.copyTaken = true; // the automatic start consumed the memory
    program.menu.satelliteCopy = "";
    program.menu.durationHoursCopy = 12;
    const std::string station = readFile(file("data/station91.dat"));
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Cancel);
    ASSERT_TRUE(RunExitSequence(program, dialogs, fs, hooks));
    EXPECT_EQ(readFile(file("data/station91.dat")), station);
    EXPECT_EQ(reread().screen.geometry[1][0], 150);
}

// After a given-date run, the second dialog is an Ok notice rather than the question, and only the
// placement is saved.
TEST_F(ExitTest, AfterAGivenDateRunTheMenuIsNeverChanged) {
    program.run.calcMode = FromGivenDate;
    const std::string station = readFile(file("data/station91.dat"));
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    ASSERT_TRUE(RunExitSequence(program, dialogs, fs, hooks));
    EXPECT_EQ(dialogs.last().text,
              "Pas de sauvegarde pour ce menu.\r\nSauvegarde de l'ancien menu");
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Question);
    EXPECT_EQ(readFile(file("data/station91.dat")), station);
    EXPECT_EQ(reread().screen.windowLeft, 150);
}

// A drawn Sun overlay is erased once and turns the run into a given-date run, which is why the
// second answer queued is Ok.
TEST_F(ExitTest, ADrawnSunOverlayIsErasedAndCountsAsAGivenDateRun) {
    hooks.overlayDrawn = true;
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    ASSERT_TRUE(RunExitSequence(program, dialogs, fs, hooks));
    EXPECT_EQ(hooks.erased, 1);
    EXPECT_EQ(program.run.calcMode, FromGivenDate);
}

} // namespace
} // namespace nuvek::test
