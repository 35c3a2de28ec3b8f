// The list window loaded over a copy of the test lists, with scripted dialogs and a
// headless event pump: what the list window's command tests run on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "elements/list_window.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace nuvek::test {

// Stands in for both the view and the links of the list window. It forwards the three drawing
// calls to the commands that current points at, counts unloads, redraws and closes, and ignores
// every other call.
struct RecordingView final : ListWindowView, ListWindowLinks {
    explicit RecordingView(ListWindowCommands*& commands) : commands_(commands) {}
    void drawLeftList(const ElementList& list, char letter) override {
        if (commands_) commands_->drawLeftList(list, letter);
    }
    void drawListB() override {
        if (commands_) commands_->drawListB();
    }
    void setLeftLabel(const std::string& text) override {
        if (commands_) commands_->setLeftLabel(text);
    }
    void uncheckListea() override {}
    void unloadListChoice() override { ++unloads; }
    void showMainWindow() override {}
    void listControlsChanged() override {}
    void focusChoiceList() override {}
    void focusSuite() override {}
    void requestFullRedraw() override { ++redraws; }
    void listWindowClosed() override { ++closed; }
    int unloads = 0, redraws = 0, closed = 0;

private:
    // A reference to the fixture's pointer, not a copy, so setting current later takes effect
    // here. While current is null, drawing calls are dropped.
    ListWindowCommands*& commands_;
};

// Fills every slot from standardColours, so standardColours must have at least as many entries as
// SatelliteColours holds.
inline SatelliteColours Colours() {
    SatelliteColours colours;
    for (std::size_t n = 0; n < colours.size(); ++n)
        colours[n] = standardColours[n];
    return colours;
}

// The default installation's lists as the start-up reads them; the list window loaded.
class ListWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so current already exists when view binds to it. The
    // view is passed to the commands twice, once as the view and once as the links.
    ListWindowTest()
        : clock(LocalDateTime{2026, 12, 12, 23, 30, 0, 0}), pump(clock), view(current),
          saving(program, fs, dialogs, clock, view),
          commands(program, fs, dialogs, clock, pump, beep, saving, surfaces, colours, view, view) {
        test::ensureGuiApplication();
        program.paths.elementsDir = (dir / "ELEMENTS").string();
        program.paths.dataDir = (dir / "DATA").string();
        program.paths.tracesDir = (dir / "TRACES").string();
        program.station.listChoice = "A";
        program.station.utcOffset = "1";
        std::filesystem::create_directories(dir / "TRACES");
        // The tests work on copies of the test lists in the temporary directory, so the files in
        // the test data are never written.
        writeFile(dir / "ELEMENTS" / "satnom1.DAT", readFile(testData("lists/satnom1.DAT")));
        writeFile(dir / "DATA" / "satlist1A.dat", readFile(testData("lists/satlist1A.dat")));
        ElementList listB{"", "", {}, 30};
        ParseListFile(readFile(testData("lists/satnom1.DAT")), listB);
        // Stored list B, with a capacity of 15, holds only Ao-7 and Lo-19 taken from list B. It is
        // written with the one-line header layout.
        ElementList other{"10-08-2026", "Mes satellites", {}, 15};
        other.entries = {listB.entries[0], listB.entries[3]}; // Ao-7, Lo-19
        writeFile(dir / "DATA" / "satlist1B.dat", ListFileText(other, ListHeaderLayout::OneLine));
        ListState& lists = program.lists;
        EXPECT_TRUE(ReadListFile(program, fs, ListBPath(program.paths), lists.listB));
        EXPECT_TRUE(
            ReadListFile(program, fs, StoredListPath(program.paths, 'A'), lists.storedListA));
        EXPECT_TRUE(
            ReadListFile(program, fs, StoredListPath(program.paths, 'B'), lists.storedListB));
        // List A starts as stored list A and list C as stored list B before the satellite table is
        // filled.
        lists.listA = lists.storedListA;
        lists.listC = lists.storedListB;
        FillSatelliteTable(program);
        // Set just before load(), so the drawing calls that load() makes reach the commands.
        current = &commands;
        commands.load();
    }

    // List B filled up to 30 satellites named Sat-9 to Sat-30 after the eight of the file.
    void fillListB() {
        auto& entries = program.lists.listB.entries;
        // Every added entry copies entry 1, with its name and orbit number taken from the new
        // position. After the eight entries from the file, the first added one is Sat-9.
        const SatelliteElements model = entries[1];
        while (entries.size() < 30) {
            SatelliteElements e = model;
            e.name = "Sat-" + std::to_string(entries.size() + 1);
            e.orbitNumber = static_cast<double>(entries.size() + 1);
            entries.push_back(e);
        }
    }

    std::vector<std::string> names(const ElementList& list) const {
        std::vector<std::string> out;
        for (const auto& e : list.entries)
            out.push_back(e.name);
        return out;
    }

    // The user picks `item` in the choice list `delayMs` after the wait began.
    void pickLater(const std::string& item, Millis delayMs = 100) {
        // Runs on the pump after the delay and finds the item by its text. If the item is missing,
        // the assertion fails and the lambda returns without choosing. Otherwise it selects the
        // item by index and presses choose.
        pump.after(delayMs, [this, item] {
            const auto& items = commands.controls().choiceItems;
            const auto it = std::find(items.begin(), items.end(), item);
            ASSERT_NE(it, items.end()) << item;
            commands.selectChoice(static_cast<int>(it - items.begin()));
            commands.choose();
        });
    }

    const DialogRecord& record(std::size_t index) {
        // Reports an index out of range as a failure. at() still throws in that case.
        EXPECT_LT(index, dialogs.records().size());
        return dialogs.records().at(index);
    }

    test::TempDir dir;
    FileSystem fs;
    ScriptedDialogs dialogs;
    FakeClock clock;
    HeadlessEventPump pump;
    RecordingBeep beep;
    Program program;
    ListWindowSurfaces surfaces;
    SatelliteColours colours = Colours();
    ListWindowCommands* current = nullptr;
    RecordingView view;
    ListCommands saving;
    ListWindowCommands commands;
};

} // namespace nuvek::test
