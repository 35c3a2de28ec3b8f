/*
 * Tests the element-list commands against a temporary installation: saving list B and the stored
 * lists, returning to lists A, B and C, the stored-list file names, and gathering geostationary
 * names. The fixture writes list B, stored list A and a stored list B made from two of list B's
 * entries. It reads them the way the start-up does and builds ListCommands over them. Each test
 * queues its dialog answers and typed texts before calling a command, which uses them in order. It
 * then checks the recorded dialogs, the files on disk and the window calls seen by
 * RecordingListWindow.
 */
#include <gtest/gtest.h>

#include "elements/list_commands.h"
#include "files/station_file.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

using test::readFile;
using test::testData;
using test::writeFile;

// Reference-day prompt. The commands append "\r\n" and the offered day to it, as the expected
// input records below show.
constexpr const char* dayPrompt = "Jour de référence:";

// The list window, as the calls it was given.
struct RecordingListWindow final : ListWindowView {
    // Records only the letter and the first entry's name, or nothing after the letter for an empty
    // list, so "left A Ao-10" is enough to tell which list was drawn with which contents.
    void drawLeftList(const ElementList& list, char letter) override {
        calls.push_back(std::string("left ") + letter + " " +
                        (list.entries.empty() ? "" : list.entries.front().name));
    }
    void drawListB() override { calls.push_back("right B"); }
    void setLeftLabel(const std::string& text) override { calls.push_back("label " + text); }
    void uncheckListea() override { calls.push_back("uncheck listea"); }
    void unloadListChoice() override { calls.push_back("unload choice"); }
    void showMainWindow() override { calls.push_back("main window"); }
    // Filled in call order; the fixture reaches it through its `calls` reference.
    std::vector<std::string> calls;
};

// An installation with the default list B, stored list A (two-line header) and a stored
// list B of two satellites, read as the start-up reads them.
class ListCommandsTest : public ::testing::Test {
protected:
    // The clock reads 23:30 local on 12-12-2026; with utcOffset "1" below, the day saveNewListA
    // offers becomes 13-12-2026. commands is declared last, so every member it is built from is
    // constructed first.
    ListCommandsTest()
        : clock(LocalDateTime{2026, 12, 12, 23, 30, 0, 0}),
          commands(program, fs, dialogs, clock, window) {
        program.paths.elementsDir = (dir / "ELEMENTS").string();
        program.paths.dataDir = (dir / "DATA").string();
        // With choice "A", loadAll copies stored list A into list A and stored list B into list C.
        program.station.listChoice = "A";
        program.station.utcOffset = "1";
        writeFile(dir / "ELEMENTS" / "satnom1.DAT", readFile(testData("lists/satnom1.DAT")));
        writeFile(dir / "DATA" / "satlist1A.dat", readFile(testData("lists/satlist1A.dat")));
        // Stored list B: reference day 10-08-2026, origin "Mes satellites", room for 15 entries.
        ElementList other{"10-08-2026", "Mes satellites", {}, 15};
        ElementList listB{"", "", {}, 30};
        // List B is parsed here only to pick the two entries; capacity 30 lets all eight be read.
        ParseListFile(readFile(testData("lists/satnom1.DAT")), listB);
        other.entries = {listB.entries[0], listB.entries[3]}; // Ao-7, Lo-19
        // Written with a one-line header, so the saves and returns below handle both header
        // layouts.
        writeFile(dir / "DATA" / "satlist1B.dat", ListFileText(other, ListHeaderLayout::OneLine));
        loadAll();
    }

    // Reads list B, then both stored lists, then copies them into lists A and C and fills the
    // satellite table from list A. Each read must succeed, otherwise the expectations below start
    // from a wrong state.
    void loadAll() {
        ListState& lists = program.lists;
        // Reading list B also sets the year length; the next test shows that this comes from list
        // B's Sun entry.
        EXPECT_TRUE(ReadListFile(program, fs, ListBPath(program.paths), lists.listB));
        EXPECT_TRUE(
            ReadListFile(program, fs, StoredListPath(program.paths, 'A'), lists.storedListA));
        EXPECT_TRUE(
            ReadListFile(program, fs, StoredListPath(program.paths, 'B'), lists.storedListB));
        lists.listA = lists.storedListA;
        lists.listC = lists.storedListB;
        FillSatelliteTable(program);
    }

    // Path relative to the temporary installation root.
    std::string fileText(const std::string& relative) { return readFile(dir / relative); }

    // Defaults match a plain message: an Ok button, no icon and the first button as default.
    void expectMessage(std::size_t index, const std::string& text, const std::string& title,
                       DialogButtons buttons = DialogButtons::Ok,
                       DialogIcon icon = DialogIcon::None, int defaultButton = 1) {
        // A fatal assertion here leaves only this helper, so a missing record is reported and the
        // caller's next line still runs.
        ASSERT_LT(index, dialogs.records().size());
        const DialogRecord& r = dialogs.records()[index];
        EXPECT_EQ(r.kind, DialogRecord::Kind::Message);
        EXPECT_EQ(r.text, text);
        EXPECT_EQ(r.title, title);
        EXPECT_EQ(r.buttons, buttons);
        EXPECT_EQ(r.icon, icon);
        EXPECT_EQ(r.defaultButton, defaultButton);
    }

    void expectInput(std::size_t index, const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
        ASSERT_LT(index, dialogs.records().size());
        const DialogRecord& r = dialogs.records()[index];
        EXPECT_EQ(r.kind, DialogRecord::Kind::Input);
        EXPECT_EQ(r.text, prompt);
        EXPECT_EQ(r.title, title);
        EXPECT_EQ(r.defaultText, defaultText);
    }

    test::TempDir dir;
    FileSystem fs;
    ScriptedDialogs dialogs;
    FakeClock clock;
    Program program;
    RecordingListWindow window;
    // Bound to the window's own vector, so clearing it clears what the next command records.
    std::vector<std::string>& calls = window.calls;
    ListCommands commands;
};

// Expected values after start-up: list B holds eight entries, and the table has three entries
// indexed from 1, like list A. Its third entry starts out "Invisible".
TEST_F(ListCommandsTest, StartUpReadingSetsYearLengthAndSatellitesInUse) {
    EXPECT_NEAR(program.lists.yearLength, 365.2422, 1e-4);
    EXPECT_EQ(program.lists.listB.count(), 8);
    EXPECT_EQ(program.table.count, 3);
    EXPECT_EQ(program.table.names[1], "Ao-10");
    EXPECT_EQ(program.table.visibilityText[3], "Invisible");

    ElementList missing;
    // The result converts to false, and opened tells a missing file from a malformed one.
    const ListFileRead read =
        ReadListFile(program, fs, program.paths.dataDir + "\\absent.dat", missing);
    EXPECT_FALSE(read);
    EXPECT_FALSE(read.opened);

    // A header, a name and only two element lines. The file opens but is reported incomplete, and
    // the report names the entry as "Ao-7" although the file spells it "AO-7".
    writeFile(dir / "DATA" / "cut.dat", "\"d\",\"o\"\r\n\"AO-7\"\r\n1\r\n2\r\n");
    ElementList cut;
    const ListFileRead truncated =
        ReadListFile(program, fs, program.paths.dataDir + "\\cut.dat", cut);
    EXPECT_TRUE(truncated.opened);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(truncated.report.truncatedName, "Ao-7");
}

// Stored list B holds only Ao-7 and Lo-19, with no Sun, so reading it as list B leaves the zeroed
// year length untouched.
TEST_F(ListCommandsTest, ReadingListBWithoutSunKeepsTheYearLength) {
    program.lists.yearLength = 0;
    writeFile(dir / "ELEMENTS" / "satnom1.DAT", fileText("DATA/satlist1B.dat"));
    EXPECT_TRUE(ReadListFile(program, fs, ListBPath(program.paths), program.lists.listB));
    EXPECT_EQ(program.lists.yearLength, 0);
}

TEST_F(ListCommandsTest, SaveListBUnchangedReferencesRewritesTheSameFile) {
    // Zeroing the Moon's orbit number shows that saveListB recomputes it (26666). The rewritten
    // file then still matches the original byte for byte.
    program.lists.listB.entries.back().orbitNumber = 0; // the Moon's number is recomputed
    // "No" keeps the references; the question has title " " and the No button as default.
    dialogs.answer(Answer::No);
    commands.saveListB();
    ASSERT_EQ(dialogs.records().size(), 1u);
    expectMessage(0,
                  "Pour la Liste B\r\nLes Références sont:\r\nJour de référence:14-08-2026\r\n"
                  "Origine              :AMSAT AMATEUR.TXT\r\n\r\nNous les modifions ?",
                  " ", DialogButtons::YesNo, DialogIcon::None, 2);
    EXPECT_EQ(fileText("ELEMENTS/satnom1.DAT"), readFile(testData("lists/satnom1.DAT")));
    EXPECT_EQ(program.lists.listB.entries.back().orbitNumber, 26666);
    // After the save, this counter is 6. The return-to-list-B test below shows the return being
    // refused from then on.
    EXPECT_EQ(program.lists.listBOverwritten, 6);
    // With the references kept, no station file is written.
    EXPECT_FALSE(std::filesystem::exists(dir / "DATA" / "station91.dat"));
}

TEST_F(ListCommandsTest, SaveListBNewReferencesKeepTheLastUpdateFileInTheStationFile) {
    program.station.lastUpdateFile = "AMATEUR.TXT";
    program.lists.listB.entries.resize(2);
    dialogs.answer(Answer::Yes);
    // Eight characters are refused. The question comes back with the same prompt and default, not
    // with the rejected text.
    dialogs.type("16-08-26"); // too short: asked again
    dialogs.type("16-08-2026");
    dialogs.type("Bulletin AMSAT");
    commands.saveListB();
    // Four records: the Yes/No question, two day prompts and the origin prompt, whose default is
    // the old origin.
    ASSERT_EQ(dialogs.records().size(), 4u);
    const std::string prompt = std::string(dayPrompt) + "\r\n14-08-2026";
    expectInput(1, prompt, "Entrez vos données.", "14-08-2026");
    expectInput(2, prompt, "Entrez vos données.", "14-08-2026");
    expectInput(3, "Origine  :AMSAT AMATEUR.TXT", "Entrez vos données.", "AMSAT AMATEUR.TXT");

    const std::string written = fileText("ELEMENTS/satnom1.DAT");
    EXPECT_EQ(written.substr(0, written.find("\r\n")), "\"16-08-2026\",\"Bulletin AMSAT\"");
    // One header line holding day and origin, plus 14 lines for each of the two kept entries (1 +
    // 2 × 14 = 29).
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 29);
    // New references rewrite the station file, which still carries the last update file set above.
    EXPECT_EQ(fileText("DATA/station91.dat"), StationFileText(program));
}

// saveListB marks list B as rewritten, so the return command asks its question and then refuses.
// It draws nothing.
TEST_F(ListCommandsTest, AfterListBWasRewrittenTheReturnToListBIsRefused) {
    dialogs.answer(Answer::No);
    commands.saveListB();
    dialogs.clearRecords();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    commands.retourlisteb();
    ASSERT_EQ(dialogs.records().size(), 2u);
    // No other return command has run yet: the question has no title.
    expectMessage(0, "Retour à la LISTE B d'origine?", "", DialogButtons::YesNo,
                  DialogIcon::Question);
    expectMessage(1, "Impossible Liste B initiale effacée", "Désolé!!");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListCommandsTest, ReturnToListBReadsTheFileAgain) {
    // The removed entry and the year length of 1 are both restored by the reread, which proves the
    // file was read again.
    program.lists.listB.entries.erase(program.lists.listB.entries.begin());
    program.lists.yearLength = 1;
    // retourlistec, answered No, runs first; only after it does the return question carry the
    // title "Votre décision".
    dialogs.answer(Answer::No); // the return to list C, to set the decision title
    dialogs.answer(Answer::Yes);
    commands.retourlistec();
    commands.retourlisteb();
    expectMessage(1, "Retour à la LISTE B d'origine?", "Votre décision", DialogButtons::YesNo,
                  DialogIcon::Question);
    EXPECT_EQ(program.lists.listB.count(), 8);
    EXPECT_EQ(program.lists.listB.entries.front().name, "Ao-7");
    EXPECT_NEAR(program.lists.yearLength, 365.2422, 1e-4);
    EXPECT_EQ(calls.back(), "right B");
    // After a return, listChoiceStale is 1.
    EXPECT_EQ(program.lists.listChoiceStale, 1);
}

TEST_F(ListCommandsTest, ReturnToListA) {
    ListState& lists = program.lists;
    // Refused while the Moon phases are shown.
    dialogs.answer(Answer::Ok);
    // With the Moon-phase flag set, the command refuses before asking anything, so only one Ok
    // message is recorded.
    commands.retourlistea(true);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text, "Impossible en mode Phaselunaire");

    // A composed list goes back to the file's.
    lists.listA.entries = {lists.listB.entries[5]};
    lists.listA.referenceDay = "01-01-2000";
    lists.pendingListASave = 1;
    FillSatelliteTable(program);
    program.table.visibilityText[1] = "Visible  ";
    dialogs.clearRecords();
    dialogs.answer(Answer::Yes);
    commands.retourlistea(false);
    expectMessage(0, "Retour à la Liste A d'origine?", "Votre décision", DialogButtons::YesNo,
                  DialogIcon::Question);
    EXPECT_EQ(lists.listA.count(), 3);
    EXPECT_EQ(lists.listA.referenceDay, "16-08-2026");
    EXPECT_EQ(lists.storedListA.count(), 3);
    EXPECT_EQ(program.table.count, 3);
    EXPECT_EQ(program.table.visibilityText[1], "Invisible");
    EXPECT_EQ(lists.pendingListASave, 0);
    // The left list is drawn again from the restored list A, and the compose check box is cleared.
    EXPECT_EQ(calls, (std::vector<std::string>{"left A Ao-10", "uncheck listea"}));
    EXPECT_EQ(lists.listChoiceStale, 1);

    // Once its file was rewritten, refused.
    lists.storedListAOverwritten = 6;
    dialogs.clearRecords();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    commands.retourlistea(false);
    ASSERT_EQ(dialogs.records().size(), 2u);
    expectMessage(1, "Impossible la liste A est effacée", "Désolé!!");
}

TEST_F(ListCommandsTest, ReturnToListCDrawsItThenListA) {
    ListState& lists = program.lists;
    lists.listC.entries.clear();
    // An empty list C returns at once, without a question.
    commands.retourlistec(); // nothing to return to
    EXPECT_TRUE(dialogs.records().empty());

    lists.listC.entries = {lists.listB.entries[2]};
    dialogs.answer(Answer::Yes);
    commands.retourlistec();
    expectMessage(0, "Retour à la Liste C d'origine?", "Votre décision", DialogButtons::YesNo,
                  DialogIcon::Question);
    EXPECT_EQ(lists.listC.count(), 2);
    EXPECT_EQ(lists.listC.referenceDay, "10-08-2026");
    // List C is drawn with its contents from before the reload (Uo-11, while the file starts with
    // Ao-7), then list A is drawn.
    EXPECT_EQ(calls, (std::vector<std::string>{"left C Uo-11", "left A Ao-10"}));

    // Refused after stored list B was rewritten. List C keeps what the previous reload gave it,
    // and both lists are still drawn.
    lists.storedListBOverwritten = 6;
    calls.clear();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    commands.retourlistec();
    expectMessage(2, "Impossible la liste C est effacée", "Désolé!!");
    EXPECT_EQ(calls, (std::vector<std::string>{"left C Ao-7", "left A Ao-10"}));
}

TEST_F(ListCommandsTest, ReturnReportsAnUnreadableOrOversizedFile) {
    ListState& lists = program.lists;
    // The file is missing: an exclamation message names it, and list C keeps its single remaining
    // entry.
    std::filesystem::remove(dir / "DATA" / "satlist1B.dat");
    lists.listC.entries.pop_back();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    commands.retourlistec();
    expectMessage(1, "Votre fichier satlist1B.dat est introuvable!!", "Désolé!!", DialogButtons::Ok,
                  DialogIcon::Exclamation);
    EXPECT_EQ(lists.listC.count(), 1);

    // Only one element line after the name makes the file incomplete, and list C is left unchanged
    // again.
    writeFile(dir / "DATA" / "satlist1B.dat", "\"d\",\"o\"\r\n\"AO-7\"\r\n1\r\n");
    dialogs.clearRecords();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    commands.retourlistec();
    expectMessage(1, "Votre fichier satlist1B.dat est incomplet.\r\nLa liste n'est pas modifiée.",
                  "Désolé!!", DialogButtons::Ok, DialogIcon::Exclamation);
    EXPECT_EQ(lists.listC.count(), 1);

    // Sixteen entries, cycling through list B's eight, exceed list C's 15; only the first 15 are
    // kept.
    ElementList big{"d", "o", {}, 30};
    for (int i = 0; i < 16; ++i)
        big.entries.push_back(lists.listB.entries[i % 8]);
    writeFile(dir / "DATA" / "satlist1B.dat", ListFileText(big, ListHeaderLayout::OneLine));
    dialogs.clearRecords();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    commands.retourlistec();
    expectMessage(1,
                  "Votre fichier satlist1B.dat contient plus de 15 Satellites!!\r\n"
                  "Seuls les 15 premiers sont gardés.",
                  "Désolé!!", DialogButtons::Ok, DialogIcon::Exclamation);
    EXPECT_EQ(lists.listC.count(), 15);
}

// Stored list A holds Ao-10, Uo-11 and Soleil. After the save it holds only the entries still in
// list B, with list B's current values: Ao-10 at 26.5 and Soleil.
TEST_F(ListCommandsTest, StoredListSaveDropsEntriesNoLongerInListB) {
    ListState& lists = program.lists;
    auto& entries = lists.listB.entries;
    entries.erase(entries.begin() + 2); // Uo-11 leaves list B
    entries[1].inclination = 26.5;      // Ao-10 changes
    lists.storedListAChanged = true;
    // "No" keeps the references, but the file is still written and the changed flag is cleared.
    // The blank lines in the question stand where list C's block would be.
    dialogs.answer(Answer::No);
    commands.saveStoredLists();
    ASSERT_EQ(dialogs.records().size(), 1u);
    expectMessage(0,
                  "Pour la Liste A\r\nLes références sont:\r\nJour de référence:16-08-2026\r\n"
                  "Origine              :AMSAT AMATEUR.TXT\r\n\r\n\r\n\r\nNous les modifions ?",
                  "16-08-2026", DialogButtons::YesNo, DialogIcon::None, 2);

    ElementList written;
    ASSERT_TRUE(ParseListFile(fileText("DATA/satlist1A.dat"), written).clean());
    ASSERT_EQ(written.count(), 2);
    EXPECT_EQ(written.entries[0].name, "Ao-10");
    EXPECT_EQ(written.entries[0].inclination, 26.5);
    EXPECT_EQ(written.entries[1].name, "Soleil");
    const std::string text = fileText("DATA/satlist1A.dat");
    // Written with the day and origin on one line, although the file was read with a two-line
    // header.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "\"16-08-2026\",\"AMSAT AMATEUR.TXT\"");
    EXPECT_EQ(lists.storedListA.entries[0].inclination, 26.5);
    EXPECT_EQ(lists.listA.entries[0].inclination, 26.5); // stored list A is the chosen one
    EXPECT_EQ(lists.storedListAOverwritten, 6);
    EXPECT_EQ(lists.storedListBOverwritten, 0);
    EXPECT_FALSE(lists.storedListAChanged);
    EXPECT_EQ(lists.listChoiceStale, 1);
    // Stored list B was not flagged, so its file still starts with its own day.
    EXPECT_EQ(fileText("DATA/satlist1B.dat").substr(0, 12), "\"10-08-2026\"");
}

// With choice "B", stored list A's block is labelled list C and stored list B's block list A. A
// block whose list is unchanged is left out, but its separating blank lines stay. The title is
// stored list A's day only when that list changed.
TEST_F(ListCommandsTest, StoredListReferencesQuestionNamesListsByTheChoice) {
    struct Case {
        const char* choice;
        bool changedA, changedB;
        std::string text, title;
    };
    const std::string blockA = "Les références sont:\r\nJour de référence:16-08-2026\r\n"
                               "Origine              :AMSAT AMATEUR.TXT";
    const std::string blockB = "Les références sont:\r\nJour de référence:10-08-2026\r\n"
                               "Origine              :Mes satellites";
    const std::string end = "\r\n\r\nNous les modifions ?";
    const Case cases[] = {
        {"A", true, true,
         "Pour la Liste A\r\n" + blockA + "\r\n\r\nPour la liste C\r\n" + blockB + end,
         "16-08-2026"},
        {"B", true, true,
         "Pour la Liste C\r\n" + blockA + "\r\n\r\nPour la Liste A\r\n" + blockB + end,
         "16-08-2026"},
        {"B", false, true, "\r\n\r\nPour la Liste A\r\n" + blockB + end, ""},
        {"A", false, true, "\r\n\r\nPour la liste C\r\n" + blockB + end, ""},
    };
    for (const Case& c : cases) {
        program.station.listChoice = c.choice;
        program.lists.storedListAChanged = c.changedA;
        program.lists.storedListBChanged = c.changedB;
        dialogs.clearRecords();
        dialogs.answer(Answer::No);
        commands.saveStoredLists();
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.last().text, c.text);
        EXPECT_EQ(dialogs.last().title, c.title);
    }
    // Nothing flagged: nothing asked, nothing written.
    dialogs.clearRecords();
    commands.saveStoredLists();
    EXPECT_TRUE(dialogs.records().empty());
}

// With choice "B", stored list B is the one shown as list A, so its new references must also reach
// list A and leave stored list A alone.
TEST_F(ListCommandsTest, StoredListNewReferencesAreCheckedAndReachListA) {
    ListState& lists = program.lists;
    program.station.listChoice = "B";
    lists.listA = lists.storedListB;
    lists.storedListBChanged = true;
    dialogs.answer(Answer::Yes);
    // Eight characters are refused. Later the two-letter origin "ab" is refused too, and both
    // questions come back with the last typed answers as defaults.
    dialogs.type("1-1-2027"); // not ten characters
    dialogs.type("01-01-2027");
    dialogs.type("ab"); // origin too short: both questions again
    dialogs.type("02-01-2027");
    dialogs.type("Manuel");
    commands.saveStoredLists();
    const std::string heading = "Pour la Liste A\r\nLes références sont:\r\nJour de référence:";
    ASSERT_EQ(dialogs.records().size(), 6u);
    expectInput(1, heading + "\r\n10-08-2026", "Entrez vos données.", "10-08-2026");
    expectInput(2, heading + "\r\n10-08-2026", "Entrez vos données.", "10-08-2026");
    expectInput(3, "Origine:", "Entrez vos données.", "Mes satellites");
    expectInput(4, heading + "\r\n01-01-2027", "Entrez vos données.", "01-01-2027");
    expectInput(5, "Origine:", "Entrez vos données.", "ab");
    EXPECT_EQ(lists.storedListB.referenceDay, "02-01-2027");
    EXPECT_EQ(lists.storedListB.origin, "Manuel");
    EXPECT_EQ(lists.listA.referenceDay, "02-01-2027");
    EXPECT_EQ(lists.listA.origin, "Manuel");
    EXPECT_EQ(lists.storedListA.referenceDay, "16-08-2026");
    const std::string text = fileText("DATA/satlist1B.dat");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "\"02-01-2027\",\"Manuel\"");
    EXPECT_EQ(lists.storedListBOverwritten, 6);
    EXPECT_EQ(lists.storedListAOverwritten, 0);
}

TEST_F(ListCommandsTest, SaveNewListAWritesTheTwoLineHeaderFile) {
    ListState& lists = program.lists;
    // List A is listB[4], [0] and [6] (Ao-27, Ao-7, Soleil). With pendingListASave at 2, only the
    // first two are written.
    lists.listA.entries = {lists.listB.entries[4], lists.listB.entries[0], lists.listB.entries[6]};
    lists.pendingListASave = 2;
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    // An empty answer, like Cancel, keeps the offered day 13-12-2026: the clock's 23:30 plus the
    // one-hour offset gives the next day.
    dialogs.type(""); // Cancel keeps the day
    dialogs.type("Composée");
    commands.saveNewListA();
    ASSERT_EQ(dialogs.records().size(), 4u);
    expectMessage(0,
                  "Voulez-vous sauvegarder cette\r\nnouvelle liste deSatellites ? \r\n"
                  "Si Oui, vous perdez l'originale.",
                  "", DialogButtons::YesNo, DialogIcon::Question, 2);
    // Local 23:30 plus one hour is the next day in UTC.
    expectMessage(1,
                  "Les Références sont:\r\nJour de référence:13-12-2026\r\n"
                  "Origine              :AMSAT AMATEUR.TXT\r\n\r\nNous les modifions ?",
                  " ", DialogButtons::YesNo, DialogIcon::None, 2);
    expectInput(2, std::string(dayPrompt) + "\r\n13-12-2026", "Entrez vos données.", "13-12-2026");
    expectInput(3, "Origine  :AMSAT AMATEUR.TXT", "Entrez vos données.", "AMSAT AMATEUR.TXT");

    ElementList expected{
        "13-12-2026", "Composée", {lists.listB.entries[4], lists.listB.entries[0]}, 15};
    EXPECT_EQ(fileText("DATA/satlist1A.dat"), ListFileText(expected, ListHeaderLayout::TwoLines));
    // A two-line header (day, then origin), followed by the first name in upper case.
    EXPECT_EQ(
        fileText("DATA/satlist1A.dat").rfind("\"13-12-2026\"\r\n\"Composée\"\r\n\"AO-27\"\r\n", 0),
        0u);
    EXPECT_EQ(lists.storedListA.count(), 2);
    EXPECT_EQ(lists.storedListA.referenceDay, "13-12-2026");
    EXPECT_EQ(lists.storedListA.origin, "Composée");
    EXPECT_EQ(lists.storedListAOverwritten, 6);
    EXPECT_EQ(lists.pendingListASave, 0);
    EXPECT_EQ(lists.listChoiceStale, 0);
    // The left label shows the new day, then the main window is shown and the list-choice window
    // unloaded.
    EXPECT_EQ(calls, (std::vector<std::string>{"label    Liste A établie\r\n   le = 13-12-2026",
                                               "main window", "unload choice"}));
}

TEST_F(ListCommandsTest, SaveNewListAAnsweredNoOrNothingPending) {
    ListState& lists = program.lists;
    const std::string before = fileText("DATA/satlist1A.dat");
    // Nothing pending: only the main window is shown.
    commands.saveNewListA(); // nothing pending: no question
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"main window"}));

    lists.pendingListASave = 3;
    calls.clear();
    dialogs.answer(Answer::No);
    // "No" leaves the file as it was but still sets list A's day to 13-12-2026 and clears the
    // pending count.
    commands.saveNewListA();
    EXPECT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(fileText("DATA/satlist1A.dat"), before);
    EXPECT_EQ(lists.listA.referenceDay, "13-12-2026");
    EXPECT_EQ(lists.pendingListASave, 0);
    EXPECT_EQ(lists.storedListAOverwritten, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"main window"}));
}

// Only "B" selects stored list B. Every other choice, including lower-case "b", an empty one and a
// path with parent steps, gives stored list A's file inside the data directory.
TEST_F(ListCommandsTest, StoredListNamesNeverLeaveTheDataDirectory) {
    const char* choices[] = {"A", "B", "", "../../etc/passwd", "b"};
    const char* expected[] = {"satlist1A.dat", "satlist1B.dat", "satlist1A.dat", "satlist1A.dat",
                              "satlist1A.dat"};
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        program.station.listChoice = choices[i];
        const char letter = ChosenListLetter(program.station);
        EXPECT_EQ(StoredListPath(program.paths, letter),
                  program.paths.dataDir + "\\" + expected[i]);
    }
}

// The cases show how geostationary names are gathered. Names whose mean motion lies strictly
// between 0.995 and 1.005 are joined, each followed by "/". The text is cut at the first "/" at or
// beyond character 40. The first part drops that "/" and the second keeps the rest, ending with
// "/". When no cut is needed, the trailing "/" is dropped and the second part is empty.
TEST(GeostationaryNamesTest, GatheredAndCutAtTheFortiethCharacter) {
    auto list = [](std::initializer_list<std::pair<const char*, double>> bodies) {
        ElementList l;
        for (const auto& [name, motion] : bodies) {
            SatelliteElements e;
            e.name = name;
            e.meanMotion = motion;
            l.entries.push_back(e);
        }
        return l;
    };
    struct Case {
        ElementList listA;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {list({{"Ao-10", 2.06}, {"Soleil", 0.0027}}), "", ""},
        {list({{"Ao-40", 1.0027}, {"Fo-29", 13.5}, {"Es'hail-2", 1.0}}), "Ao-40/Es'hail-2", ""},
        // The bounds are excluded.
        {list({{"Edge-a", 0.995}, {"Edge-b", 1.005}, {"In", 0.9951}}), "In", ""},
        // 8 names of 5 characters: "/" at characters 6, 12, ..., 42, 48.
        {list({{"Geo-1", 1},
               {"Geo-2", 1},
               {"Geo-3", 1},
               {"Geo-4", 1},
               {"Geo-5", 1},
               {"Geo-6", 1},
               {"Geo-7", 1},
               {"Geo-8", 1}}),
         "Geo-1/Geo-2/Geo-3/Geo-4/Geo-5/Geo-6/Geo-7", "Geo-8/"},
        // A "/" exactly at the 40th character cuts there.
        {list({{"Abcdefghijklmnopqrstuvwxyzabcdefghijklm", 1}, {"Next", 1}}),
         "Abcdefghijklmnopqrstuvwxyzabcdefghijklm", "Next/"},
    };
    for (const Case& c : cases) {
        const GeostationaryNames names = GatherGeostationaryNames(c.listA);
        EXPECT_EQ(names.first, c.first);
        EXPECT_EQ(names.second, c.second);
    }
}

} // namespace
} // namespace nuvek
