#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include "app/list_window.h"
#include "app/main_window.h"
#include "core/palette.h"
#include "main_window_fixture.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "support/golden.h"

namespace nuvek::test {
namespace {

// The default installation in the main window with its list windows, before any
// calculation: the operator updates list B first, then starts the real-time table.
class UpdateWindowTest : public MainWindowFixture {
protected:
    UpdateWindowTest()
        : MainWindowFixture({.now = {2026, 8, 16, 12, 0, 0, 0}, .listWindows = true}) {
        program.run.runPhase = 1;
        for (const char* menu : {"Menumodif", "listing"})
            program.menus.setVisible(menu, true);
    }

    const SatelliteElements* inListB(const std::string& name) const {
        for (const auto& e : program.lists.listB.entries)
            if (e.name == name) return &e;
        return nullptr;
    }
};

TEST_F(UpdateWindowTest, TheDefaultListBUpdatedFromTheAmateurBulletinThenTheRealTimeTable) {
    trigger(window->item("listing"));
    ListWindow& form3 = window->listWindow();
    ASSERT_TRUE(form3.item("jourauto")->isVisible());
    ListWindowCommands& commands = window->listWindowCommands();
    ASSERT_EQ(program.lists.listB.count(), 28);

    dialogs.answer(Answer::Ok); // no packet program
    pump.after(100, [&] {
        const auto& items = commands.controls().choiceItems;
        EXPECT_EQ(items, (std::vector<std::string>{"AMATEUR.TXT", "AMSAT.LOG", "WEATHER.TXT"}));
        commands.selectChoice(0);
        commands.choose();
    });
    dialogs.answer(Answer::Yes); // with the checksums
    dialogs.answer(Answer::Yes); // stop at each satellite
    // OSCAR 7 (AO-7) to EYESAT A (AO-27) are list B's under the names in their parentheses:
    // "SUITE" at each.
    dialogs.answer(Answer::Yes); // ITAMSAT (IO-26) added,
    dialogs.type("145.975");     // with its beacon
    dialogs.answer(Answer::Yes); // RADIO ROSTO (RS15) added, frequency cancelled
    dialogs.type("");
    // JAS-2 (FO-29) is list B's.
    dialogs.answer(Answer::Yes); // TECHSAT 1B (GO-32): a 31st satellite,
    dialogs.answer(Answer::Ok);  // refused
    for (int i = 1; i <= 8; ++i)
        pump.after(1000 * i, [&] {
            EXPECT_TRUE(form3.suiteButton()->isVisible());
            commands.choose();
        });
    // ISS is list B's: "STOP" there.
    pump.after(9000, [&] {
        EXPECT_EQ(commands.controls().entryText, "");
        EXPECT_TRUE(form3.stopButton()->isVisible());
        commands.stop();
    });
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::No);  // list B's references kept
    dialogs.answer(Answer::No);  // the stored lists' references kept
    commands.jourauto();
    EXPECT_EQ(dialogs.pending(), 0u);

    const ElementList& listB = program.lists.listB;
    ASSERT_EQ(listB.count(), 30);
    EXPECT_EQ(listB.entries[28].name, "Itamsat");
    EXPECT_EQ(listB.entries[28].beaconFrequency, 145.975);
    EXPECT_EQ(listB.entries[29].name, "Radio-to");
    EXPECT_EQ(listB.entries[29].beaconFrequency, 145.812);
    EXPECT_EQ(inListB("Techs-1b"), nullptr);
    // List B's satellites keep their names and take the bulletin's elements.
    EXPECT_EQ(inListB("Oscar-7"), nullptr);
    EXPECT_DOUBLE_EQ(inListB("Ao-7")->epochDay, 228.29930727);
    EXPECT_EQ(inListB("Iss")->epochYear, 2026);
    EXPECT_DOUBLE_EQ(inListB("Iss")->epochDay, 228.18012382);
    const std::string listFile = readFile(file("elements/satnom1.DAT"));
    EXPECT_NE(listFile.find("\"ITAMSAT\""), std::string::npos);
    EXPECT_NE(readFile(file("data/station91.dat")).find("\"AMATEUR.TXT\""), std::string::npos);
    // The published records of the satellites taken are kept beside list B.
    const std::string records = readFile(file("elements/satnom1.csv"));
    EXPECT_NE(records.find("Ao-7,OSCAR 7 (AO-7),1974-089B,2026-08-16T07:11:00.148128,"),
              std::string::npos);

    trigger(form3.item("fin"));
    EXPECT_FALSE(form3.isVisible());
    program.menu.mode = RealTime;
    program.menu.displayType = TableDisplay;
    window->driver().automaticStart();
    runFor(3);
    EXPECT_EQ(program.table.names[3], "Iss");
    EXPECT_DOUBLE_EQ(program.table.elements[3].epochDay, 228.18012382);
    EXPECT_TRUE(matchesGolden(surfaces.Image1, "app/realtime_table_after_update"));
}

} // namespace
} // namespace nuvek::test
