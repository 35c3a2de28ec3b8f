/*
 * Checks how the three outside-program launchers find their programs through a FileSystem rooted
 * in a temporary directory, which window state each asks for, and what each leaves in the caption,
 * the menus and the dialogs. Each test builds a fresh context from the fixture, calls a launcher
 * and reads what the recording launcher and the scripted dialogs kept.
 */
#include "station/outside_programs.h"

#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

// Keeps only the last caption set; it starts at the menu's usual text so a test can tell whether a
// launcher changed it.
struct CaptionView final : OutsideProgramsView {
    void setProgramsCaption(const std::string& c) override { caption = c; }
    std::string caption = "&Programme(s) à lancer";
};

class OutsideProgramsTest : public testing::Test {
protected:
    // Both folders must exist because drive paths are looked up under root, so C:\WINPACK becomes
    // root/WINPACK; an absent folder stops the launch before anything starts, as
    // MissingModemDirectory shows.
    OutsideProgramsTest() : fs(root.path()) {
        std::filesystem::create_directories(root / "WINPACK");
        std::filesystem::create_directories(root / "AMATCOM");
        program.station.packetProgramPath = "C:\\WINPACK";
        program.paths.modemProgramDir = "D:\\AMATCOM";
    }
    OutsideProgramsContext context() { return {program, dialogs, fs, launcher, view}; }
    test::TempDir root;
    FileSystem fs;
    Program program;
    ScriptedDialogs dialogs;
    RecordingProcessLauncher launcher;
    CaptionView view;
};

TEST_F(OutsideProgramsTest, WinpackStartsMinimisedAndTheMenuSaysSo) {
    LaunchWinpack(context());
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].program, root / "WINPACK" / "packet.exe");
    EXPECT_TRUE(launcher.launches[0].arguments.empty());
    EXPECT_EQ(launcher.launches[0].state, WindowState::Minimized);
    EXPECT_EQ(view.caption, "WINPACK a été lancé");
    EXPECT_FALSE(program.menus.enabled("winpack"));
    EXPECT_TRUE(dialogs.records().empty());
}

// The launcher's failure text is shown unchanged as the dialog text, titled with the program's
// path or name, and the failed launch is still recorded with the window state it asked for.
TEST_F(OutsideProgramsTest, FailuresShowTheSystemsWords) {
    launcher.failure = "No such file or directory";
    struct Case {
        void (*launch)(OutsideProgramsContext);
        const char* title;
        WindowState state;
    };
    const Case cases[] = {{LaunchWinpack, "C:\\WINPACK\\packet.exe", WindowState::Minimized},
                          {LaunchTpk, "tpk.exe", WindowState::Normal},
                          {LaunchAmatcom, "amatcom4.exe", WindowState::Normal}};
    for (const Case& c : cases) {
        dialogs.answer(Answer::Ok);
        c.launch(context());
        EXPECT_EQ(dialogs.last().text, "No such file or directory");
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(dialogs.last().icon, DialogIcon::Exclamation);
        EXPECT_EQ(launcher.launches.back().state, c.state);
    }
    EXPECT_FALSE(program.menus.visible("programmes"));
    EXPECT_EQ(view.caption, "&Programme(s) à lancer");
    EXPECT_EQ(launcher.launches[2].program, root / "AMATCOM" / "amatcom4.exe");
}

TEST_F(OutsideProgramsTest, MissingModemDirectory) {
    program.paths.modemProgramDir = "D:\\NOWHERE";
    dialogs.answer(Answer::Ok);
    LaunchAmatcom(context());
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_EQ(dialogs.last().title, "amatcom4.exe");
}

} // namespace
} // namespace nuvek
