/*
 * Tests the list window and the list-choice window headlessly. It covers converting an epoch day
 * to a date, composing list A from typed or clicked numbers of list B, moving, adding, removing
 * and consulting satellites, purging and inspecting the TRACES files, closing the window, and
 * choosing between stored lists A and B. ListWindowTest supplies the program, the commands,
 * scripted dialogs, an event pump, drawing surfaces and recording view and beep objects. Dialog
 * answers are queued before a command runs and used in order, while pump.after runs window actions
 * while a command is waiting. Results are checked through list contents, re-read files, recorded
 * dialogs and golden pictures.
 */
#include <gtest/gtest.h>

#include "core/epoch_date.h"
#include "elements/list_choice.h"
#include "elements/list_window.h"
#include "list_window_fixture.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

using test::ListWindowTest;
using test::readFile;
using test::testData;
using test::writeFile;

// A fractional day of the year (1.0 is 1 January at 00:00) and a year, which may be given with two
// digits, with the expected weekday name, date and time.
struct EpochCase {
    double day, year;
    const char* weekday;
    int d, m, y, hours, minutes, seconds;
};

// Worked cases: day 60 of 2000 is 29 February, since 1 February is day 32. 1.999996 leaves
// 86399.65 s in the day, which rounds up to 2 January at 00:00:00, while 1.999993 (86399.40 s)
// stays at 23:59:59. 32.0000049 is 0.42 s after midnight and shows 1 February at 00:00:00.
TEST(DayOfYearToDate, GivesTheDateTimeAndWeekday) {
    const EpochCase cases[] = {
        {60.0, 2000, "Mardi", 29, 2, 2000, 0, 0, 0},
        {130.5, 1998, "Dimanche", 10, 5, 1998, 12, 0, 0},
        {1.0, 2026, "Jeudi", 1, 1, 2026, 0, 0, 0},
        {365.75, 2026, "Jeudi", 31, 12, 2026, 18, 0, 0},
        {130.5, 98, "Dimanche", 10, 5, 1998, 12, 0, 0},
        // The time is shown to the whole second: an epoch in the last half second of a
        // minute, an hour, a day or a year is shown at the start of the next one.
        {1.999996, 2026, "Vendredi", 2, 1, 2026, 0, 0, 0},   // 23:59:59.65
        {365.999996, 2026, "Vendredi", 1, 1, 2027, 0, 0, 0}, // New Year's Eve
        {366.999996, 2024, "Mercredi", 1, 1, 2025, 0, 0, 0}, // in a leap year
        {59.999996, 2000, "Mardi", 29, 2, 2000, 0, 0, 0},    // into 29 February
        {130.5 - 0.3 / 86400, 1998, "Dimanche", 10, 5, 1998, 12, 0, 0},
        {130 + (5 * 3600 + 7 * 60 + 59.6) / 86400, 1998, "Dimanche", 10, 5, 1998, 5, 8, 0},
        {1.999993, 2026, "Jeudi", 1, 1, 2026, 23, 59, 59}, // 23:59:59.40 stays in the day
        {32.0000049, 2026, "Dimanche", 1, 2, 2026, 0, 0, 0},
    };
    for (const EpochCase& c : cases) {
        const EpochDate date = DayOfYearToDate(c.day, 0, c.year);
        // The weekday comes back as an index into weekdayNames.
        EXPECT_STREQ(weekdayNames[static_cast<std::size_t>(date.weekdayIndex)], c.weekday)
            << c.day << " " << c.year;
        EXPECT_EQ(date.day, c.d) << c.day;
        EXPECT_EQ(date.month, c.m) << c.day;
        EXPECT_EQ(date.year, c.y) << c.day;
        EXPECT_EQ(date.hours, c.hours) << c.day;
        EXPECT_EQ(date.minutes, c.minutes) << c.day;
        EXPECT_EQ(date.seconds, c.seconds) << c.day;
    }
}

TEST_F(ListWindowTest, LoadingDrawsBothListsWithTheirLabels) {
    const ListWindowControls& c = commands.controls();
    // Each label carries its list's reference day; the retourlistec button is visible.
    EXPECT_EQ(c.leftLabel, "   Liste A établie\r\n   le = 16-08-2026");
    EXPECT_EQ(c.rightLabel, "   Liste B établie\r\n   le = 14-08-2026");
    EXPECT_TRUE(c.retourlistecVisible);
    // The instructions start with the two capacities, 15 for list A and 30 for list B.
    EXPECT_EQ(c.instructions.rfind("       Liste A = Satellites sélectionnés (15 max)\r\n\r\n"
                                   "       Liste B = Satellites en mémoire (30 max)\r\n\r\n",
                                   0),
              0u);
    EXPECT_FALSE(surfaces.updatePicture.visible());
}

TEST_F(ListWindowTest, ComposingTakesTheValidNumbersInOrder) {
    // List B holds 30 entries after fillListB.
    fillListB();
    commands.listea();
    EXPECT_TRUE(commands.controls().listeaChecked);
    EXPECT_TRUE(commands.controls().entryEnabled);
    // 0 and 45 fall outside 1–30 and are skipped. 3 and 2 are taken in typed order, giving Uo-11
    // then Ao-10.
    commands.entryChanged("3,0,45,2");
    commands.enter();
    ListState& lists = program.lists;
    EXPECT_EQ(names(lists.listA), (std::vector<std::string>{"Uo-11", "Ao-10"}));
    EXPECT_EQ(lists.listA.entries[0].orbitNumber, lists.listB.entries[2].orbitNumber);
    // The pending count equals the number of entries taken.
    EXPECT_EQ(lists.pendingListASave, 2);
    EXPECT_EQ(lists.listChoiceStale, 1);
    EXPECT_EQ(view.unloads, 1);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(beep.count, 0);
    // The chosen stored list follows, with list A's references as they stood.
    EXPECT_EQ(names(lists.storedListA), names(lists.listA));
    EXPECT_EQ(lists.storedListA.referenceDay, "16-08-2026");
    EXPECT_EQ(lists.listA.referenceDay, "12-12-2026");
    EXPECT_EQ(program.table.count, 2);
    EXPECT_EQ(program.table.names[1], "Uo-11");
    EXPECT_FALSE(commands.controls().listeaChecked);
    EXPECT_FALSE(commands.controls().entryVisible);
    EXPECT_TRUE(commands.controls().entryText.empty());
}

TEST_F(ListWindowTest, TooManyOrNoNumbersBeepAndKeepListA) {
    fillListB();
    const std::vector<std::string> before = names(program.lists.listA);
    // Sixteen numbers exceed the 15 places; "0" and "31,45" leave no valid number among 30. Each
    // beeps once and leaves list A unchanged.
    for (const char* typed : {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "0", "31,45"}) {
        commands.listea();
        commands.entryChanged(typed);
        commands.enter();
        EXPECT_EQ(names(program.lists.listA), before) << typed;
    }
    EXPECT_EQ(beep.count, 3);
    EXPECT_EQ(program.lists.pendingListASave, 0);
    EXPECT_EQ(view.unloads, 0);
    // An empty field changes nothing at all.
    commands.listea();
    // An empty field neither beeps nor redraws, so the count stays at the three refusals' redraws.
    commands.enter();
    EXPECT_EQ(view.redraws, 3);
}

TEST_F(ListWindowTest, ClicksInListBAddItsEntriesToTheField) {
    // Outside composing, a click does not reach the field.
    commands.clickListB(10 + ListBLineStep(surfaces.Image1) * 2); // not composing: ignored
    EXPECT_TRUE(commands.controls().entryText.empty());
    commands.listea();
    const double step = ListBLineStep(surfaces.Image1);
    // A click at 10 + step × n adds entry n. A click below the eighth entry adds nothing, and the
    // preview picture appears as soon as the field holds numbers.
    commands.clickListB(10 + step * 4);
    commands.clickListB(10 + step * 1);
    commands.clickListB(10 + step * 9); // below the eighth: nothing
    EXPECT_EQ(commands.controls().entryText, "4,1");
    EXPECT_TRUE(surfaces.Image3.visible());
    commands.enter();
    EXPECT_EQ(names(program.lists.listA), (std::vector<std::string>{"Lo-19", "Ao-7"}));
}

TEST_F(ListWindowTest, GoingIntoOrOutOfTheFieldStartsTheAnswerAgain) {
    commands.listea();
    commands.entryChanged("1,2");
    EXPECT_TRUE(surfaces.Image3.visible());
    // Entering or leaving the field empties it and hides the preview.
    commands.entryFocusChanged();
    EXPECT_TRUE(commands.controls().entryText.empty());
    EXPECT_FALSE(surfaces.Image3.visible());
    commands.enter(); // nothing to take
    EXPECT_EQ(program.lists.listA.count(), 3);
    EXPECT_EQ(view.redraws, 0);
}

TEST_F(ListWindowTest, MovingFiveToPlaceTwoInListB) {
    auto& entries = program.lists.listB.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Marks two columns by position to check what the move carries.
        entries[i].reserved13 = 100.0 + static_cast<double>(i);
        entries[i].sizeFactor = 200.0 + static_cast<double>(i);
    }
    const std::vector<std::string> before = names(program.lists.listB);
    dialogs.type("5");
    dialogs.type("2");
    dialogs.answer(Answer::No); // no other move
    dialogs.answer(Answer::No); // not saved
    commands.reorganise('B');
    // Entry 5 is inserted at place 2, and entries 2 to 4 shift down by one.
    EXPECT_EQ(names(program.lists.listB),
              (std::vector<std::string>{before[0], before[4], before[1], before[2], before[3],
                                        before[5], before[6], before[7]}));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // These two columns stay with their places, not with the moved satellite.
        EXPECT_EQ(entries[i].reserved13, 100.0 + static_cast<double>(i)) << i;
        EXPECT_EQ(entries[i].sizeFactor, 200.0 + static_cast<double>(i)) << i;
    }
    EXPECT_EQ(record(0).text, "Quel est le numéro\r\ndu Satellite que vous\r\nvoulez déplacer ?");
    EXPECT_EQ(record(0).title, "Liste B");
    EXPECT_EQ(record(0).defaultText, "Aucun");
    EXPECT_EQ(record(1).text, "Quel est la place\r\nque vous voulez lui\r\ndonner ?");
    EXPECT_EQ(record(1).title, "Liste B Satellite numéro  5");
    EXPECT_EQ(record(2).text, "Le satellite No=5\r\na pris la place\r\ndu satellite No=2\r\n\r\n"
                              "Voulez vous déplacer\r\nun autre Satellite ?");
    EXPECT_EQ(record(2).title, "Votre réponse ?");
    EXPECT_EQ(record(3).text, "Voulez-vous sauvegarder\r\nles modifications ?\r\nde la liste B ?");
}

TEST_F(ListWindowTest, ReorganiseRefusalsAskAgain) {
    // Trace: "9" is beyond list B's eight, so the number is asked again. Moving 3 to place 3 gives
    // the "Déplacement nul" error, and the number is asked again. Place "0" goes back to the
    // number question, and "Aucun" ends without asking about a save: seven records.
    dialogs.type("9"); // beyond the eight: asked again
    dialogs.type("3");
    dialogs.type("3"); // same place
    dialogs.answer(Answer::Ok);
    dialogs.type("2");
    dialogs.type("0");     // back to the first question
    dialogs.type("Aucun"); // the end, without the save question
    const std::vector<std::string> before = names(program.lists.listB);
    commands.reorganise('B');
    EXPECT_EQ(names(program.lists.listB), before);
    ASSERT_EQ(dialogs.records().size(), 7u);
    EXPECT_EQ(record(3).text, "Déplacement nul");
    EXPECT_EQ(record(3).title, "Erreur");
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ListWindowTest, ReorganisingListAMovesItsStoredListAndSavesIt) {
    // Satellite 3 (Soleil) moves to the first place.
    dialogs.type("3");
    dialogs.type("1");
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::No);  // references kept
    commands.reorganise('A');
    const std::vector<std::string> expected{"Soleil", "Ao-10", "Uo-11"};
    EXPECT_EQ(names(program.lists.listA), expected);
    // The table follows list A.
    EXPECT_EQ(program.table.names[1], "Soleil");
    ElementList reread{"", "", {}, 15};
    ParseListFile(readFile(dir / "DATA" / "satlist1A.dat"), reread);
    // With choice "A", stored list A is moved as well and written to its file.
    EXPECT_EQ(names(reread), expected);
    EXPECT_EQ(program.lists.storedListAOverwritten, 6);
}

TEST_F(ListWindowTest, RemovingFromListBRemovesFromEveryList) {
    // Uo-11 is the third of list B and of list A; list C does not hold it, Lo-19 (4th) is
    // in list C.
    dialogs.type("Dans"); // reads 0: asked again
    dialogs.type("2");
    dialogs.type("3");
    dialogs.answer(Answer::Yes); // another
    // After Uo-11 is removed, Lo-19 is third.
    dialogs.type("3");           // now Lo-19
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::Yes); // list B saved
    dialogs.answer(Answer::No);  // its references kept
    // Stored list A and stored list B (shown as list C under choice "A") get a save question each,
    // then one shared references question.
    dialogs.answer(Answer::Yes); // stored list A saved
    dialogs.answer(Answer::Yes); // stored list B saved
    dialogs.answer(Answer::No);  // their references kept
    commands.listeb();
    ListState& lists = program.lists;
    EXPECT_EQ(names(lists.listB),
              (std::vector<std::string>{"Ao-7", "Ao-10", "Ao-27", "Io-26", "Soleil", "Lune"}));
    EXPECT_EQ(names(lists.listA), (std::vector<std::string>{"Ao-10", "Soleil"}));
    EXPECT_EQ(names(lists.storedListB), (std::vector<std::string>{"Ao-7"}));
    // Lo-19 was stored list B's only other entry, so lists B and C keep only Ao-7.
    EXPECT_EQ(names(lists.listC), (std::vector<std::string>{"Ao-7"}));
    EXPECT_EQ(program.table.count, 2);
    EXPECT_EQ(record(1).text, "Dans la liste B:\r\n\r\n1-Ajouter un Satellite\r\n    dont vous "
                              "connaissez\r\n    les paramètres.\r\n\r\n2-Supprimer un "
                              "Satellite\r\n\r\nRéponse (1 ou 2) ?");
    EXPECT_EQ(record(1).defaultText, "Dans");
    EXPECT_EQ(record(2).text,
              "Quel numéro de Satellite\r\n\r\nde la liste B voulez-vous?\r\n\r\nsupprimer?");
    EXPECT_EQ(record(2).title, "Décision à prendre");
    EXPECT_EQ(record(3).text, "Une autre modification?");
    EXPECT_EQ(record(3).title, "Votre choix:");
    EXPECT_EQ(record(6).text,
              "Voulez-vous sauvegarder?\r\n\r\n\r\nSi oui vous perdez\r\nla liste B initiale");
    EXPECT_EQ(record(6).title, "Liste B");
    EXPECT_EQ(record(8).text,
              "Voulez-vous sauvegarder?\r\n\r\n\r\nSi oui vous perdez\r\nla liste initiale");
    EXPECT_EQ(record(8).title, "Liste A");
    EXPECT_EQ(record(9).title, "Liste C");

    // The files read back to the same lists.
    for (const auto& [path, list] :
         {std::pair{dir / "ELEMENTS" / "satnom1.DAT", &lists.listB},
          std::pair{dir / "DATA" / "satlist1A.dat", &lists.storedListA},
          std::pair{dir / "DATA" / "satlist1B.dat", &lists.storedListB}}) {
        // Each file is re-read with its list's capacity, and columns 2 to 14 must match the list
        // in memory.
        ElementList reread{"", "", {}, list->capacity};
        ParseListFile(readFile(path), reread);
        EXPECT_EQ(names(reread), names(*list)) << path;
        for (std::size_t i = 0; i < reread.entries.size(); ++i)
            for (int k = 2; k <= 14; ++k)
                EXPECT_EQ(reread.entries[i].column(k), list->entries[i].column(k)) << path;
    }
    EXPECT_EQ(commands.controls().leftLabel, "   Liste A établie\r\n   le = 16-08-2026");
}

TEST_F(ListWindowTest, AddingAThirtyFirstSatelliteIsRefused) {
    // List B is at its 30-entry capacity.
    fillListB();
    dialogs.type("1");
    dialogs.type("new-sat");
    dialogs.answer(Answer::Ok);
    // After the refusal, the first question comes back with default "1"; an empty answer cancels
    // it.
    dialogs.type(""); // the first question again, cancelled
    commands.listeb();
    EXPECT_EQ(program.lists.listB.count(), 30);
    EXPECT_EQ(record(1).text, "Satellite:");
    EXPECT_EQ(record(1).title, "Entrez votre choix");
    EXPECT_EQ(record(1).defaultText, "AUCUN");
    EXPECT_EQ(record(2).text, "Vous dépassez les 30 Satellites!!");
    EXPECT_EQ(record(2).icon, DialogIcon::Exclamation);
    EXPECT_EQ(record(3).defaultText, "1");
}

TEST_F(ListWindowTest, AddingASatelliteAsksItsElementsAndKeepsTheName) {
    dialogs.type("1");
    // Path separators are dropped and the name is cut to 12 characters: "..", "..", then eight x,
    // as checked below.
    dialogs.type(std::string("..\\../") + std::string(200, 'x'));
    // Twelve answers, one for each element prompt in order.
    const char* values[] = {"2026", "100.5", "98.2", "120", ".001",  "90",
                            "270",  "14.2",  "0",    "",    "12345", "145.825"};
    for (const char* v : values)
        dialogs.type(v);
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::No);  // references kept
    commands.listeb();
    const SatelliteElements& added = program.lists.listB.entries.back();
    EXPECT_EQ(added.name, "....xxxxxxxx");
    EXPECT_EQ(added.epochDay, 100.5);
    EXPECT_EQ(added.orbitNumber, 12345);
    EXPECT_EQ(added.beaconFrequency, 145.825);
    // After these answers the new entry's sizeFactor is 1.
    EXPECT_EQ(added.sizeFactor, 1);
    EXPECT_EQ(record(2).text, "Année..: ");
    EXPECT_EQ(record(2).title, "....xxxxxxxx");
    // Each element prompt repeats the answers already given, so the orbit-number prompt shows the
    // first nine values.
    EXPECT_EQ(record(12).text, "Année..: 2026\r\nJour.....: 100.5\r\nInclin...: 98.2\r\n"
                               "Asc.Dte: 120\r\nExcent.: .001\r\nArg.Per.: 90\r\nAnomal.: 270\r\n"
                               "Mouv...: 14.2\r\nDér.Moy.: 0\r\nN°Orbite: ");
    const std::string frequencyLine = "\r\nFréq.Dop.: en Mhz";
    EXPECT_EQ(record(13).text.substr(record(13).text.size() - frequencyLine.size()), frequencyLine);
    ElementList reread{"", "", {}, 30};
    ParseListFile(readFile(dir / "ELEMENTS" / "satnom1.DAT"), reread);
    EXPECT_EQ(reread.entries.back().name, "....xxxxxxxx");
    EXPECT_EQ(reread.count(), 9);
}

TEST_F(ListWindowTest, ConsultingShowsTheElementsAndTheEpoch) {
    auto& moon = program.lists.listB.entries.back();
    moon.epochYear = 2000;
    moon.epochDay = 60;
    // The Moon's epoch, day 60 of 2000, shows as Tuesday 29/02/2000 at 00h00m00s.
    pickLater("Lune");
    // Not modified, then no other satellite.
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::No);
    commands.consulte();
    EXPECT_EQ(view.redraws, 1);
    const std::string& text = record(0).text;
    EXPECT_EQ(text.substr(0, text.find("Année")),
              "Coordonnées du satellite\r\n          Lune\r\ndu Mardi 29/02/2000\r\n"
              "      à 00h00m00s\r\n\r\n");
    // The Moon's consult text ends with a note that its position comes from the ephemerides, not
    // from these elements.
    const std::string ending = " Mhz\r\n\r\nSa position vient des éphémérides de l'UAI (ERFA), "
                               "non de ces éléments.";
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_EQ(record(0).title, "Voulez-vous modifier?");
    EXPECT_EQ(record(0).defaultButton, 2);
    EXPECT_EQ(record(1).text, "Autre Satellite");
    EXPECT_EQ(record(1).title, "Votre choix?");
    EXPECT_FALSE(commands.controls().choiceVisible);
    EXPECT_EQ(commands.choiceState(), 2);
}

TEST_F(ListWindowTest, AnEpochJustBeforeMidnightIsShownAtTheNextDay) {
    auto& moon = program.lists.listB.entries.back();
    moon.epochYear = 2026;
    // 365.999996 rounds up past midnight into 1 January 2027.
    moon.epochDay = 365.999996;
    pickLater("Lune");
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::No);
    commands.consulte();
    const std::string& text = record(0).text;
    EXPECT_EQ(text.substr(0, text.find("Année")),
              "Coordonnées du satellite\r\n          Lune\r\ndu Vendredi 01/01/2027\r\n"
              "      à 00h00m00s\r\n\r\n");
}

TEST_F(ListWindowTest, TheMoonsOrbitNumberBelowAThousandIsOfferedAgain) {
    ListState& lists = program.lists;
    pickLater("Lune");
    dialogs.answer(Answer::Yes);
    const SatelliteElements moon = lists.listB.entries.back();
    // Columns 2 to 10 are typed back unchanged; only the orbit number is tested.
    for (int k = 2; k <= 10; ++k)
        dialogs.type(NumberText(moon.column(k)));
    // An orbit number below 1000 brings the question back, offering the value from this formula.
    dialogs.type("500");
    const double computed =
        Trunc((moon.epochYear + moon.epochDay / 365.25) * moon.meanMotion / 0.0027379);
    // The computed default is typed back and accepted; "0" answers the next column.
    dialogs.type(NumberText(computed));
    dialogs.type("0");
    dialogs.answer(Answer::No); // no other satellite
    dialogs.answer(Answer::No); // not saved
    commands.consulte();
    const DialogRecord& again = record(11);
    EXPECT_EQ(again.defaultText, NumberText(computed));
    EXPECT_EQ(again.title, "Lune");
    EXPECT_EQ(lists.listB.entries.back().orbitNumber, computed);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Every satellite modified in one consult reaches list A and the stored lists, not only the
// last one consulted: what the calculation uses after a restart.
TEST_F(ListWindowTest, EverySatelliteModifiedInOneConsultReachesTheStoredLists) {
    ListState& lists = program.lists;
    pickLater("Ao-10", 100);
    dialogs.answer(Answer::Yes);
    const SatelliteElements before = lists.listB.entries[1];
    ASSERT_EQ(before.name, "Ao-10");
    // Column 4 is the inclination; the other columns are typed back unchanged.
    for (int k = 2; k <= 12; ++k)
        dialogs.type(k == 4 ? "26.5" : NumberText(before.column(k))); // a new inclination
    dialogs.answer(Answer::Yes);                                      // another satellite
    pickLater("Uo-11", 200);
    dialogs.answer(Answer::No);  // consulted only
    dialogs.answer(Answer::No);  // no other satellite
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::No);  // list B's references kept
    dialogs.answer(Answer::No);  // the stored lists' references kept
    commands.consulte();
    EXPECT_EQ(dialogs.pending(), 0u);
    // Ao-10's new inclination must reach list B, list A and stored list A, not only the list that
    // was consulted.
    for (const ElementList* list : {&lists.listB, &lists.listA, &lists.storedListA}) {
        const auto ao10 =
            std::find_if(list->entries.begin(), list->entries.end(),
                         [](const SatelliteElements& e) { return e.name == "Ao-10"; });
        ASSERT_NE(ao10, list->entries.end());
        EXPECT_EQ(ao10->inclination, 26.5);
    }
    ElementList reread{"", "", {}, 15};
    ParseListFile(readFile(dir / "DATA" / "satlist1A.dat"), reread);
    ASSERT_EQ(reread.entries.at(0).name, "Ao-10");
    EXPECT_EQ(reread.entries[0].inclination, 26.5);
    // Uo-11, consulted without change, keeps list B's value in the file.
    EXPECT_EQ(reread.entries[1].inclination, lists.listB.entries[2].inclination); // Uo-11 kept
}

TEST_F(ListWindowTest, AbandonedConsultChangesNothing) {
    // Closing the choice 50 ms in abandons the consult before any dialog.
    pump.after(50, [this] { commands.donorbite(); });
    commands.consulte();
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_FALSE(commands.controls().choiceVisible);
}

TEST_F(ListWindowTest, PurgeDeletesAfterConfirmation) {
    // Only old.txt is chosen for deletion below, so KEEP.LOG must survive.
    writeFile(dir / "TRACES" / "old.txt", "x");
    writeFile(dir / "TRACES" / "KEEP.LOG", "y");
    program.station.lastUpdateFile = "GONE.TXT";
    pickLater("OLD.TXT");
    // Yes deletes; No declines another file.
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    commands.reference();
    EXPECT_FALSE(std::filesystem::exists(dir / "TRACES" / "old.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "TRACES" / "KEEP.LOG"));
    // The last update file, set to "GONE.TXT", is cleared by the purge.
    EXPECT_TRUE(program.station.lastUpdateFile.empty());
    const std::string& text = record(0).text;
    EXPECT_EQ(text.substr(0, 39), "Attention la suppression du fichier :\r\n");
    EXPECT_NE(text.find("OLD.TXT du "), std::string::npos) << text;
    const std::string lastLine = "\r\nsera définitive ?";
    EXPECT_EQ(text.substr(text.size() - lastLine.size()), lastLine);
    EXPECT_EQ(record(0).title, "Confirmer");
    EXPECT_EQ(record(0).buttons, DialogButtons::YesNoCancel);
    EXPECT_EQ(record(1).text, "Nouveau fichier?");
    EXPECT_EQ(record(1).title, "Epuration");
    // The file list then shows only the remaining file.
    EXPECT_EQ(commands.fileText(), "KEEP.LOG");
}

TEST_F(ListWindowTest, PurgeOfAVanishedFileShowsTheErrorAndStartsAgain) {
    writeFile(dir / "TRACES" / "A.TXT", "x");
    // The file disappears just before it is chosen.
    pump.after(50, [this] {
        std::filesystem::remove(dir / "TRACES" / "A.TXT");
        commands.selectChoice(0);
        commands.choose();
    });
    dialogs.answer(Answer::Ok);
    // The second file choice is closed by modiflistes, which ends the purge.
    pump.after(200, [this] { commands.modiflistes(); }); // the second choice abandoned
    commands.reference();
    ASSERT_EQ(dialogs.records().size(), 1u);
    // The error names the vanished file in its title, and the list then shows that no files are
    // left.
    EXPECT_EQ(record(0).icon, DialogIcon::Exclamation);
    EXPECT_NE(record(0).title.find("A.TXT"), std::string::npos);
    EXPECT_EQ(commands.fileText(), "\r\n\r\nPas de fichiers !!!");
}

TEST_F(ListWindowTest, PurgeRefusedSaysSoInTheNextQuestion) {
    writeFile(dir / "TRACES" / "A.TXT", "x");
    pickLater("A.TXT");
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::No);
    commands.reference();
    EXPECT_TRUE(std::filesystem::exists(dir / "TRACES" / "A.TXT"));
    // After a refusal, the next question starts by saying the purge was not done.
    EXPECT_EQ(record(1).text, "Epuration non effectuée\r\nNouveau fichier?");
}

TEST_F(ListWindowTest, ContentsOfABulletinFile) {
    writeFile(dir / "TRACES" / "NASA.TXT",
              "AO-10\r\n"
              "1 14129U 83058B   98130.50000000 -.00000129  00000-0  10000-3 0  4977\r\n"
              "2 14129  26.3756 234.6802 6028089 167.7891 222.6843  2.05881180 98311\r\n"
              "#UO-11    05060.00000000\r\n");
    pickLater("NASA.TXT");
    dialogs.answer(Answer::No);
    commands.contenu();
    ASSERT_EQ(dialogs.records().size(), 1u);
    const std::string& text = record(0).text;
    const std::string header = text.substr(0, text.find("\r\n"));
    // The header is 56 characters, but « and » take two bytes each, so it is 112 bytes long.
    EXPECT_EQ(header.size(), 56u * 2); // « and » are two bytes each
    EXPECT_NE(text.find(", de format 2line et UOSAT,contient \r\n 2 satellites ,  à savoir \r\n"),
              std::string::npos)
        << text;
    // Epoch 98130.5 is 10/05/98. 05060 is day 60 of 2005, not a leap year, so it is 01/03/05. The
    // two entries are separated by 20 spaces.
    const std::string first = "AO-10 le 10/05/98";
    EXPECT_NE(text.find(first + std::string(20, ' ') + "UO-11 le 01/03/05"), std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 31), "\r\nVoulez-vous un autre fichier?");
    EXPECT_EQ(record(0).title, "Contenu du fichier -> NASA.TXT <-");
}

TEST_F(ListWindowTest, FinRestoresTheWindowAndTellsTheCalculation) {
    commands.listea();
    commands.entryChanged("1,2");
    // opened() is called while the root is the current directory; fin must return there from
    // TRACES.
    fs.setCurrentDirectory(dir.path().string());
    commands.opened();
    fs.setCurrentDirectory((dir / "TRACES").string());
    commands.fin();
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(fs.resolve(fs.currentDirectory()), dir.path());
    // Closing also ends composing: the box is unchecked, the field hidden and emptied, the preview
    // hidden.
    EXPECT_FALSE(commands.controls().listeaChecked);
    EXPECT_FALSE(commands.controls().entryVisible);
    EXPECT_TRUE(commands.controls().entryText.empty());
    EXPECT_FALSE(surfaces.Image3.visible());
    EXPECT_EQ(commands.choiceState(), 2);
}

TEST_F(ListWindowTest, TheListWindowAsTheUserSeesIt) {
    // The default installation's pictures.
    EXPECT_TRUE(test::matchesGolden(surfaces.Image4, "elements/list_window_left"));
    EXPECT_TRUE(test::matchesGolden(surfaces.Image1, "elements/list_window_right"));
    commands.listea();
    commands.entryChanged("4,1,8");
    EXPECT_TRUE(test::matchesGolden(surfaces.Image3, "elements/list_window_preview"));
}

// --- The list-choice window.

struct RecordingChoiceLinks final : ListChoiceLinks {
    // Counters let the tests see how often each link is used.
    void hideListChoice() override { ++hides; }
    void listChoiceTextsChanged() override {}
    void listAReloaded() override { ++reloads; }
    void showDuration(const std::string& text) override { duration = text; }
    void restartTraces() override { ++traces; }
    int hides = 0, reloads = 0, traces = 0;
    std::string duration;
};

class ListChoiceTest : public ListWindowTest {
protected:
    // Loads the choice window once for every test.
    ListChoiceTest() : choice(program, pump, choiceSurfaces, colours, links) {
        choice.load(true, 7);
    }
    ListChoiceSurfaces choiceSurfaces;
    RecordingChoiceLinks links;
    ListChoice choice;
};

TEST_F(ListChoiceTest, LoadingChoosesTheRememberedList) {
    EXPECT_EQ(program.station.listChoice, "A");
    // The list in use is marked "en cours", the other "en réserve".
    EXPECT_EQ(choice.texts().Texte1, "Liste A établie\r\nle 16-08-2026\r\nen cours");
    EXPECT_EQ(choice.texts().Texte2, "Liste B établie\r\nle 10-08-2026\r\nen réserve");
    EXPECT_EQ(choice.texts().Texte3.substr(0, 48),
              "\r\nVous avez le choix entre deux listes A et B.\r\n");
    // Loading alone does not show a duration.
    EXPECT_EQ(links.duration, ""); // nothing runs yet to be told
}

// A station file without a remembered list means list A, the one the start-up loaded: the
// choice names it from then on, as the stored tables' names need.
TEST_F(ListChoiceTest, NoRememberedListIsListA) {
    // An empty remembered choice is replaced by "A", and list A stays stored list A.
    program.station.listChoice.clear();
    ListChoice fresh(program, pump, choiceSurfaces, colours, links);
    fresh.load(true, 7);
    EXPECT_EQ(program.station.listChoice, "A");
    EXPECT_EQ(names(program.lists.listA), names(program.lists.storedListA));
    EXPECT_EQ(fresh.texts().Texte1, "Liste A établie\r\nle 16-08-2026\r\nen cours");
}

TEST_F(ListChoiceTest, WaitingEighteenSecondsKeepsTheListAndSetsADay) {
    // The countdown keeps list A as it is in memory, so this removal must survive.
    program.lists.listA.entries.pop_back(); // a change made in memory stays
    program.run.durationHours = 6;
    program.run.runPhase = 1;
    choice.startCountdown();
    // At 17.9 s the countdown still runs; 0.2 s later it has ended.
    pump.waitFor(17900);
    EXPECT_TRUE(choice.countdownRunning());
    pump.waitFor(200);
    EXPECT_FALSE(choice.countdownRunning());
    EXPECT_EQ(program.lists.listA.count(), 2);
    EXPECT_EQ(program.station.listChoice, "A");
    // The countdown sets the duration to 24 hours, shows it and restarts the traces.
    EXPECT_EQ(program.run.durationHours, 24);
    EXPECT_EQ(links.duration, "Durée: 24h");
    EXPECT_EQ(links.traces, 1);
    // The run phase becomes 4. The only reload counted is the one from load.
    EXPECT_EQ(program.run.runPhase, 4); // the tables drawn again
    EXPECT_EQ(links.reloads, 1);        // the load's
}

TEST_F(ListChoiceTest, AClickOnTheListInUseLoadsItAgain) {
    // Choosing B copies stored list B into list A and stored list A into list C.
    choice.ask('B');
    EXPECT_EQ(program.station.listChoice, "B");
    EXPECT_EQ(names(program.lists.listA), (std::vector<std::string>{"Ao-7", "Lo-19"}));
    EXPECT_EQ(names(program.lists.listC), names(program.lists.storedListA));
    EXPECT_EQ(choice.texts().Texte2, "Liste B établie\r\nle 10-08-2026\r\nen cours");
    EXPECT_TRUE(choice.texts().blisteChecked);
    EXPECT_FALSE(choice.texts().alisteChecked);
    program.lists.listA.entries.pop_back();
    program.table.visibilityText[1] = "Visible  ";
    // Choosing the list in use again reloads list A and resets the table. The reload count is 3:
    // load plus two choices.
    choice.ask('B');
    EXPECT_EQ(program.lists.listA.count(), 2);
    EXPECT_EQ(program.table.visibilityText[1], "Invisible");
    EXPECT_EQ(links.reloads, 3);
}

TEST_F(ListChoiceTest, ThePicturesOfTheStoredLists) {
    EXPECT_TRUE(test::matchesGolden(choiceSurfaces.Image1, "elements/list_choice_a"));
    EXPECT_TRUE(test::matchesGolden(choiceSurfaces.Image2, "elements/list_choice_b"));
}

TEST_F(ListWindowTest, TypedReferencesAreKeptInsideTheirFields) {
    dialogs.type("2");
    dialogs.type("1");
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::Yes); // new references
    // The day is cut to its first ten characters.
    dialogs.type("17-08-2026 et la suite");
    // Quotes, carriage returns and line feeds are dropped. The origin is cut to 60 characters:
    // "Bulletin," (9) plus 51 x.
    dialogs.type("\"Bulletin\",\r\n" + std::string(200, 'x'));
    commands.reorganise('B');
    const ElementList& listB = program.lists.listB;
    EXPECT_EQ(listB.referenceDay, "17-08-2026");
    EXPECT_EQ(listB.origin, "Bulletin," + std::string(51, 'x'));
    ElementList reread{"", "", {}, 30};
    ParseListFile(readFile(dir / "ELEMENTS" / "satnom1.DAT"), reread);
    EXPECT_EQ(reread.referenceDay, listB.referenceDay);
    EXPECT_EQ(reread.origin, listB.origin);
    EXPECT_EQ(names(reread), names(listB));
}

TEST_F(ListWindowTest, ASaveThatFailsSaysSoAndKeepsTheListsFlags) {
    // A file that cannot take the text: the device refuses every byte.
    std::filesystem::remove(dir / "ELEMENTS" / "satnom1.DAT");
    // Writes to /dev/full fail, so the save of list B fails.
    std::filesystem::create_symlink("/dev/full", dir / "ELEMENTS" / "satnom1.DAT");
    // Moving 4 to place 1 puts Lo-19 first in memory before the save is tried.
    dialogs.type("4");
    dialogs.type("1");
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::No);  // references kept
    dialogs.answer(Answer::Ok);
    commands.reorganise('B');
    EXPECT_EQ(dialogs.last().text, "Impossible d'écrire le fichier\r\n" + ListBPath(program.paths));
    EXPECT_EQ(dialogs.last().title, "Désolé!!");
    // The failed save leaves the rewritten marker at 0, so a later return to list B stays allowed.
    EXPECT_EQ(program.lists.listBOverwritten, 0);
    EXPECT_EQ(program.lists.listB.entries.front().name, "Lo-19");
}

} // namespace
} // namespace nuvek
