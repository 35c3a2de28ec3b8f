/*
 * Tests of StartCommands that run each command against a fixture wiring a default list-A program,
 * a fake clock, scripted dialogs, a recording beep and display, and a counting cycle starter. Each
 * test queues its answers with type or answer before the call, since the dialogs consume them in
 * the order the questions come. Afterwards it checks the dialogs' records (text, title, default,
 * buttons, icon), the program's run state and menu checks, and how often a cycle was started.
 */
#include <gtest/gtest.h>

#include "driver/start_commands.h"
#include "driver_fixture.h"
#include "platform/headless/scripted_dialogs.h"

namespace nuvek::test {
namespace {

// The start commands' displays, with the sound caption and the list-choice countdown.
struct CommandDisplay final : RecordingDisplay {
    using RecordingDisplay::RecordingDisplay;
    // Only the last caption is kept, so a test reads the caption after each toggle.
    void setSoundCaption(const std::string& caption) override { soundCaption = caption; }
    // A test sets this flag to pretend the list-choice countdown is running; stopping it clears
    // the flag, which the ENTER test checks.
    bool listChoiceCountdownRunning() override { return countdown; }
    void stopListChoiceCountdown() override { countdown = false; }
    std::string soundCaption;
    bool countdown = false;
};

// Counts startCycle calls, so a test can check that a start launched exactly one cycle.
struct CountingStarter final : CycleStarter {
    void startCycle() override { ++starts; }
    int starts = 0;
};

// Members are initialised in declaration order, and commands is built from program, dialogs,
// clock, beep, display and starter, so it must stay declared after all of them.
struct Commands {
    Program program = DefaultProgram('A');
    FakeClock clock{kStart};
    ScriptedDialogs dialogs;
    RecordingBeep beep;
    CommandDisplay display{clock};
    CountingStarter starter;
    StartCommands commands{program, dialogs, clock, beep, display.displays(), starter};
    // These references read the starter's and display's counters after a command has run.
    const int& cycleStarts = starter.starts;
    const int& redraws = display.screenRedraws;

    // Gives the last duration text shown, or an empty string when none was shown.
    std::string duration() const {
        return display.durations.empty() ? std::string() : display.durations.back();
    }
    // at() throws on an index past the records, so asking for a dialog that never appeared fails
    // the test instead of reading out of range.
    const DialogRecord& record(std::size_t k) const { return dialogs.records().at(k); }
};

// The automatic start takes mode, duration, satellite and display from the remembered menu
// settings without asking anything. A later mode choice then asks the duration, with the current
// 12 as its default.
TEST(StartCommandsTest, AutomaticStartAsksNothingAndALaterModeChoiceAsksTheDuration) {
    Commands c;
    c.program.menu.mode = AccessHours;
    c.program.menu.durationHours = 12;
    c.program.menu.satellite = "";
    c.program.menu.displayType = Planisphere;
    c.commands.automaticStart();
    EXPECT_TRUE(c.dialogs.records().empty());
    const RunState& run = c.program.run;
    EXPECT_EQ(run.calcMode, AccessHours);
    EXPECT_EQ(run.durationHours, 12);
    EXPECT_TRUE(run.predictionRun);
    EXPECT_EQ(run.lastDurationText, "12");
    EXPECT_EQ(run.modeText, "   Passages  ");
    EXPECT_EQ(run.runPhase, 1);
    EXPECT_TRUE(c.program.menus.checked("tempsacces"));
    EXPECT_TRUE(c.program.menus.checked("satellitetout"));
    EXPECT_TRUE(c.program.menu.copyTaken);
    EXPECT_EQ(c.program.menu.durationHoursCopy, 12);
    EXPECT_EQ(c.cycleStarts, 1);
    EXPECT_EQ(c.duration(), "Durée:12h");

    // Answers the duration question that the mode menu item asks.
    c.dialogs.type("6");
    c.commands.modeMenuItem(AccessHours);
    ASSERT_EQ(c.dialogs.records().size(), 1u);
    EXPECT_EQ(c.record(0).text, "en Heures:");
    EXPECT_EQ(c.record(0).title, "Quelle durée :");
    EXPECT_EQ(c.record(0).defaultText, "12");
    EXPECT_EQ(run.durationHours, 6);
    EXPECT_EQ(run.userSignal, 1);
    EXPECT_EQ(run.restartRequest, 1);
}

// The remembered name becomes the selection and is kept in satelliteCopy while the menu field is
// overwritten; 3 is the satellite's index in list A.
TEST(StartCommandsTest, AutomaticStartWithARememberedSatellite) {
    Commands c;
    c.program.menu.mode = RealTime;
    c.program.menu.satellite = "Iss";
    c.commands.automaticStart();
    EXPECT_TRUE(c.dialogs.records().empty());
    EXPECT_EQ(c.program.run.selectedSatellite, "Iss");
    EXPECT_EQ(c.program.menu.satellite, "xxxx");
    EXPECT_EQ(c.program.menu.satelliteCopy, "Iss");
    EXPECT_EQ(c.program.currentSatellite, 3);
    EXPECT_TRUE(c.program.menus.checked("satelliteun"));
    EXPECT_FALSE(c.program.run.predictionRun);
    EXPECT_EQ(c.program.run.modeText, " Temps Réel ");
}

// Seven dialogs in all: the all-satellites question, mode, duration, the display type twice
// because "9" is refused, then capture and display elevation.
TEST(StartCommandsTest, ManualStartAsksItsChainOfQuestions) {
    Commands c;
    c.dialogs.answer(Answer::Yes); // all satellites
    c.dialogs.type("1");           // access hours
    c.dialogs.type("6");           // hours
    c.dialogs.type("9");           // not a display type: asked again
    c.dialogs.type("1");           // the table
    c.dialogs.type("");            // capture elevation kept
    c.dialogs.type("");            // display elevation kept
    c.commands.manualStart();
    const std::vector<DialogRecord>& r = c.dialogs.records();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].text, "Tous les Satellites");
    EXPECT_EQ(r[0].icon, DialogIcon::Question);
    EXPECT_EQ(r[1].title, "Choix du Mode:");
    EXPECT_EQ(r[2].title, "Quelle durée :");
    EXPECT_EQ(r[3].title, "Type d'affichage:");
    EXPECT_EQ(r[3].text, "1-Tableau\r\n\r\n 2-Panisphère\r\n\r\n 3-Globe terrestre\r\n   (espace "
                         "3D)\r\n\r\n 4-Carte Azimutale\r\n\r\n 5-Hémisphère terrestre\r\n   "
                         "(visible)");
    EXPECT_EQ(r[3].defaultText, "2");
    // An empty answer keeps the value shown in the prompt, here 5 for capture and -10 for display.
    EXPECT_EQ(r[5].text, "Elévation minimale\r\nde capture : 5 dg.");
    EXPECT_EQ(r[6].text, "Elévation minimale\r\nd'affichage : -10 dg.");
    const RunState& run = c.program.run;
    EXPECT_EQ(run.calcMode, AccessHours);
    EXPECT_EQ(run.durationHours, 6);
    EXPECT_EQ(run.displayType, TableDisplay);
    EXPECT_TRUE(run.predictionRun);
    EXPECT_EQ(c.program.station.listChoice, "A");
    EXPECT_EQ(c.cycleStarts, 1);
}

// The empty answer is asked again with an empty default, and "7" is asked again silently. "40000"
// brings an error message that the queued Ok closes, and "2" is then taken, followed by its
// duration. That makes six records.
TEST(StartCommandsTest, TheModeQuestionAsksUntilAModeIsGiven) {
    Commands d;
    d.program.run.durationHours = 12;
    for (const char* answer : {"", "7", "40000"})
        d.dialogs.type(answer);
    d.dialogs.answer(Answer::Ok); // the error message after the out-of-range number
    d.dialogs.type("2");
    d.dialogs.type("6");
    d.commands.modeDialog();
    const std::string prompt =
        " 1- les Heures d'acquisition\r\n 2- les Données de passage\r\n 3- les Positions en temps "
        "réel\r\n 4- Positions à une Date donnée\r\n 5- Liste des Satellites accessibles\r\n\r\n"
        "Pour modifier entrez votre choix.";
    ASSERT_EQ(d.dialogs.records().size(), 6u);
    EXPECT_EQ(d.record(0).text, prompt);
    EXPECT_EQ(d.record(0).title, "Choix du Mode:");
    EXPECT_EQ(d.record(0).defaultText, "3");
    EXPECT_EQ(d.record(1).defaultText, ""); // asked again after an empty answer
    EXPECT_EQ(d.record(3).text, "Vous avez fait une erreur\r\nVeuillez recommencer.");
    EXPECT_EQ(d.record(5).text, "en Heures:");
    EXPECT_EQ(d.program.run.calcMode, PassData);
    EXPECT_EQ(d.program.run.accessHoursListing, 0);
    EXPECT_EQ(d.program.run.durationHours, 6);
    EXPECT_TRUE(d.program.menus.checked("tempspassage"));
    // Choosing a mode other than the default 3 redraws the screen once.
    EXPECT_EQ(d.redraws, 1); // another mode than the default 3
}

// "99" becomes year 1999 and 12/31 23:45 follow. A duration of 0 is asked again before 24 is
// taken. The listing choice refuses "3" and takes "2", which sets accessHoursListing to 0. That
// gives nine records.
TEST(StartCommandsTest, GivenDateAsksItsFieldsThenTheDurationAndTheListing) {
    Commands c;
    c.program.run.durationHours = 12;
    for (const char* answer : {"99", "12", "31", "23", "45", "0", "24", "3", "2"})
        c.dialogs.type(answer);
    c.commands.modeMenuItem(FromGivenDate);
    const std::vector<DialogRecord>& r = c.dialogs.records();
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0].text, "Année  :");
    EXPECT_EQ(r[0].title, "Calculs à partir de quelle date:");
    EXPECT_EQ(r[1].text, "Mois(>0 et <13):");
    EXPECT_EQ(r[2].text, "Jour(>0 et <32)  :");
    EXPECT_EQ(r[3].text, "Heure  :");
    EXPECT_EQ(r[3].title, "Quelle Heure U.T.C.");
    EXPECT_EQ(r[4].text, "Minutes:");
    EXPECT_EQ(r[5].text, "en Heures:"); // always asked in mode 4, again after 0
    EXPECT_EQ(r[6].text, "en Heures:");
    EXPECT_EQ(r[7].text, "1-Heures d'accès\r\n\r\n2-Données de\r\n    passages");
    EXPECT_EQ(r[7].title, "Votre choix");
    EXPECT_EQ(r[7].defaultText, "1");
    const GivenDate& g = c.program.run.givenDate;
    EXPECT_EQ(g.year, 1999);
    EXPECT_EQ(g.minute, 45);
    EXPECT_EQ(c.program.run.durationHours, 24);
    EXPECT_EQ(c.program.run.accessHoursListing, 0);
    // The mode text keeps the two-digit year as typed.
    EXPECT_EQ(c.program.run.modeText, "Positions du\r\n31/12/99\r\n à 23:45");
    EXPECT_EQ(c.program.run.userSignal, 0);
}

// The mode box: the positions of mode 4 from their start to their end in positiontexte,
// the other modes' texts alone in Tempstexte, so that nothing of the orbit list's end
// stays once back in real time.
TEST(StartCommandsTest, OnlyModeFourShowsItsTextInThePositionBox) {
    // Each pair is (shown in the position box, text). Orbit list and real time both go to the time
    // box.
    Commands c;
    c.commands.modeMenuItem(AccessibleOrbits);
    c.commands.modeMenuItem(RealTime);
    const std::vector<std::pair<bool, std::string>> expected = {{false, " Liste  Accès"},
                                                                {false, " Temps Réel "}};
    EXPECT_EQ(c.display.modeTexts, expected);

    Commands given;
    for (const char* answer : {"99", "12", "31", "23", "45", "24", "1"})
        given.dialogs.type(answer);
    given.commands.modeMenuItem(FromGivenDate);
    ASSERT_FALSE(given.display.modeTexts.empty());
    // The end is the start plus the 24 hours typed: 31/12/99 23:45 plus a day gives 01/01/00
    // 23:45.
    EXPECT_EQ(given.display.modeTexts.back(),
              (std::pair<bool, std::string>{
                  true, "Positions du\r\n31/12/99\r\n à 23:45\r\n  au \r\n01/01/00\r\n23:45"}));
}

// Pins the year expansion: 5 and 79 go to the 2000s, 80 and 99 to the 1900s, and 100 and
// four-digit years map to themselves or 2000 as listed.
TEST(StartCommandsTest, TwoDigitYears) {
    struct Case {
        double typed, year;
    };
    for (const Case& k : {Case{99, 1999}, Case{5, 2005}, Case{100, 2000}, Case{80, 1980},
                          Case{79, 2079}, Case{2026, 2026}})
        EXPECT_EQ(FullYear(k.typed), k.year) << k.typed;
}

// With one satellite chosen, the orbit list runs 580 hours with improved precision and forces the
// table display without asking; with all satellites it runs 24 hours.
TEST(StartCommandsTest, OrbitListRunsOver580HoursForOneSatelliteAnd24ForAll) {
    Commands one;
    one.program.run.selectedSatellite = "Iss";
    one.commands.modeMenuItem(AccessibleOrbits);
    EXPECT_TRUE(one.dialogs.records().empty());
    EXPECT_EQ(one.program.run.durationHours, 580);
    EXPECT_TRUE(one.program.run.improvedPrecision);
    EXPECT_TRUE(one.program.menus.checked("listeacces"));
    EXPECT_TRUE(one.program.menus.checked("tableau"));
    EXPECT_EQ(one.program.run.displayType, TableDisplay);
    EXPECT_EQ(one.program.run.modeText, " Liste  Accès");

    Commands all;
    all.commands.modeMenuItem(AccessibleOrbits);
    EXPECT_EQ(all.program.run.durationHours, 24);

    // A display type is then refused.
    all.dialogs.answer(Answer::Ok);
    // It returns true after showing the refusal, which the queued Ok closes.
    EXPECT_TRUE(all.commands.refuseDisplayInOrbitList());
    EXPECT_EQ(all.dialogs.last().text,
              "Mode d'affichage non autorisé\r\ndans ce Mode de Calcul ou si\r\nvous utilisez un "
              "Seul Satellite\r\nd'une Liste.\r\nPassez en Calcul Temps Réel\r\nou prenez une "
              "Liste complète.");
}

// Choosing real time while already in real time only requests a restart and shows no dialog.
TEST(StartCommandsTest, RealTimeFromTheMenuRestartsTheCycle) {
    Commands c;
    c.program.run.calcMode = RealTime;
    c.commands.modeMenuItem(RealTime);
    EXPECT_EQ(c.program.run.restartRequest, 1);
    EXPECT_TRUE(c.dialogs.records().empty());
}

// 0 and 51 fall outside 1 to 50 and are asked again; 50 gives a speed factor of 1/50.
TEST(StartCommandsTest, ReducedSpeedAsksUntilOneToFifty) {
    Commands c;
    for (const char* answer : {"0", "51", "50"})
        c.dialogs.type(answer);
    c.commands.reducedSpeed();
    ASSERT_EQ(c.dialogs.records().size(), 3u);
    EXPECT_EQ(c.record(0).text,
              "Quel coefficient de\r\nréduction voulez-vous ?\r\n(1 actuellement)\r\n(1 à 50 "
              "autorisé)");
    EXPECT_EQ(c.record(0).title, "Vitesse réduite");
    EXPECT_EQ(c.record(0).defaultText, "1");
    // The float comparison is needed because 0.02 has no exact single-precision value.
    EXPECT_FLOAT_EQ(c.program.run.speedFactor, 0.02F);
    EXPECT_TRUE(c.program.menus.checked("vitreduite"));
    EXPECT_FALSE(c.program.menus.checked("vitnormale"));
    c.commands.normalSpeed();
    EXPECT_EQ(c.program.run.speedFactor, 1);
}

// The only satellite has a mean motion near one revolution a day, so it counts as geostationary
// and no name is proposed. The empty answer then leaves the choice empty.
TEST(StartCommandsTest, OneSatelliteAmongGeostationaryOnesProposesAnEmptyName) {
    Commands c;
    c.program.table.count = 1;
    c.program.table.names[1] = "Qo-100";
    c.program.table.elements[1].meanMotion = 1.0027;
    c.dialogs.type("");
    c.commands.chooseOneSatellite();
    ASSERT_EQ(c.dialogs.records().size(), 1u);
    EXPECT_EQ(c.record(0).text,
              "Satellite choisi :\r\n    .\r\nPour modifier :\r\n1-entrez votre choix,ou\r\n2-OK "
              "pour confirmer\r\n-  puis,ensuite,pour le\r\n-  modifier,clickez sur un\r\n-  "
              "satellite de la liste,ou\r\n3-Annuler pour\r\n-  supprimer le choix");
    EXPECT_EQ(c.record(0).defaultText, "");
    // Cancel chose all satellites.
    EXPECT_EQ(c.program.run.lastAnswer, 6);
    EXPECT_TRUE(c.program.run.selectedSatellite.empty());
    EXPECT_TRUE(c.program.menus.checked("satellitetout"));
}

// "sputnik" is not in the list, so the all-satellites question follows, and No asks for a name
// again. "ao-7" is matched whatever its case and stored as "Ao-7", index 4.
TEST(StartCommandsTest, AnUnknownNameFallsBackToTheAllSatellitesQuestion) {
    Commands c;
    c.dialogs.type("sputnik");
    c.dialogs.answer(Answer::No);
    c.dialogs.type("ao-7");
    c.commands.chooseOneSatellite();
    ASSERT_EQ(c.dialogs.records().size(), 3u);
    EXPECT_EQ(c.record(0).defaultText, "Soleil"); // the first one that is not geostationary
    EXPECT_EQ(c.record(1).text, "Tous les Satellites");
    EXPECT_EQ(c.record(1).title, "Votre choix");
    EXPECT_EQ(c.record(1).buttons, DialogButtons::YesNo);
    EXPECT_EQ(c.program.run.selectedSatellite, "Ao-7");
    EXPECT_EQ(c.program.currentSatellite, 4);
    EXPECT_TRUE(c.program.menus.checked("satelliteun"));
}

// Capture takes 3. Display then refuses "9" as above capture and re-asks with the limit in its
// text. "2.5" is stored as 2.
TEST(StartCommandsTest, DisplayElevationNeverAboveCapture) {
    Commands c;
    c.dialogs.type("3");
    c.dialogs.type("9");
    c.dialogs.type("2.5");
    c.commands.captureElevation();
    ASSERT_EQ(c.dialogs.records().size(), 1u);
    EXPECT_EQ(c.record(0).text, "Elévation minimale\r\nde capture : 5 dg.");
    EXPECT_EQ(c.record(0).defaultText, "5");
    EXPECT_EQ(c.program.station.captureMinElevation, 3);
    c.commands.displayElevation();
    ASSERT_EQ(c.dialogs.records().size(), 3u);
    EXPECT_EQ(c.record(1).text, "Elévation minimale\r\nd'affichage : -10 dg.");
    EXPECT_EQ(c.record(2).text, "L'élévation minimale\r\nd'affichage doit-être\r\n<= à 3 dg.");
    EXPECT_EQ(c.program.run.displayMinElevation, 2);

    // A capture elevation below the display one brings the display question.
    c.dialogs.clearRecords();
    // -20 puts capture below the display's 2, so the display question follows with 2 shown, and
    // -30 is taken.
    c.dialogs.type("-20");
    c.dialogs.type("-30");
    c.commands.captureElevation();
    ASSERT_EQ(c.dialogs.records().size(), 2u);
    EXPECT_EQ(c.record(1).text, "Elévation minimale\r\nd'affichage : 2 dg.");
    EXPECT_EQ(c.program.run.displayMinElevation, -30);
}

// "25:00:00" is an hour out of range and "10:2030" lacks a field, so both are asked again. The
// default shows the clock's current time.
TEST(StartCommandsTest, ClockAndDateMoveTheProgramClock) {
    Commands c;
    for (const char* answer : {"25:00:00", "10:2030", "10:20:30"})
        c.dialogs.type(answer);
    c.commands.setClockTime();
    ASSERT_EQ(c.dialogs.records().size(), 3u);
    EXPECT_EQ(c.record(0).title, "Mise à l'heure locale");
    EXPECT_EQ(c.record(0).defaultText, "06:00:00  (hh:mm:ss)");
    EXPECT_EQ(c.clock.now().hour, 10);
    EXPECT_EQ(c.clock.now().minute, 20);
    EXPECT_EQ(c.program.run.userSignal, 1);

    c.dialogs.clearRecords();
    // 31 February, month 13 and 1979 are refused in turn. The date taken keeps the time set just
    // before.
    for (const char* answer : {"31-02-2026", "01-13-2026", "01-03-1979", "01-03-2027"})
        c.dialogs.type(answer);
    c.commands.setClockDate();
    ASSERT_EQ(c.dialogs.records().size(), 4u);
    EXPECT_EQ(c.record(0).title, "Mise à la Date du jour");
    EXPECT_EQ(c.record(0).defaultText, "20-08-2026 (dd-mm-yyyy)");
    EXPECT_EQ(c.clock.now(), (LocalDateTime{2027, 3, 1, 10, 20, 30, 0}));
}

// While "stocktab" is checked, menuModif only warns and leaves userSignal at 0; once unchecked it
// raises it.
TEST(StartCommandsTest, SmallMenuCommands) {
    Commands c;
    c.program.menus.setChecked("stocktab", true);
    c.dialogs.answer(Answer::Ok);
    c.commands.menuModif();
    EXPECT_EQ(c.dialogs.last().text, "Au préalable arrêtez le stockage!");
    EXPECT_EQ(c.dialogs.last().title, "Attention,modifications interdites");
    EXPECT_EQ(c.program.run.userSignal, 0);
    c.program.menus.setChecked("stocktab", false);
    c.commands.menuModif();
    EXPECT_EQ(c.program.run.userSignal, 1);

    c.program.run.userSignal = 0;
    c.commands.standby();
    EXPECT_EQ(c.program.run.userSignal, 1);

    // The reference follows the caption across both toggles.
    const std::string& caption = c.display.soundCaption;
    c.commands.toggleSound();
    EXPECT_FALSE(c.program.run.soundOn);
    EXPECT_EQ(caption, "&Son OFF");
    c.commands.toggleSound();
    EXPECT_EQ(caption, "&Son ON");

    c.program.run.storageOn = true;
    c.dialogs.answer(Answer::Ok);
    // With storage on, the clock menu is refused with an information box that the queued Ok
    // closes.
    c.commands.clockMenu();
    EXPECT_EQ(c.dialogs.last().title, "Non autorisé");
    EXPECT_EQ(c.dialogs.last().icon, DialogIcon::Information);
}

// The remembered list is the one in list A: a manual start or "ENTER" during the list
// choice's countdown leave both as they are, so that list A is never saved into the other
// list's file.
TEST(StartCommandsTest, ManualStartAndEnterKeepTheListInUse) {
    // DefaultProgram('B') leaves list B's entries in listA; the count is taken to check that the
    // manual start does not replace them.
    Commands c;
    c.program = DefaultProgram('B');
    const std::size_t listBCount = c.program.lists.listA.entries.size();
    c.dialogs.answer(Answer::Yes); // all satellites
    c.dialogs.type("1");           // access hours
    c.dialogs.type("6");           // hours
    c.dialogs.type("1");           // the table
    c.dialogs.type("");            // capture elevation kept
    c.dialogs.type("");            // display elevation kept
    c.commands.manualStart();
    // Every queued answer was consumed, so the chain asked exactly the six questions expected.
    EXPECT_EQ(c.dialogs.pending(), 0u);
    EXPECT_EQ(c.program.station.listChoice, "B");
    EXPECT_EQ(c.program.lists.listA.entries.size(), listBCount);

    c.display.countdown = true;
    c.commands.enter();
    EXPECT_EQ(c.program.station.listChoice, "B");
    EXPECT_FALSE(c.display.countdown);
}

// A remembered name absent from the list leaves the selection empty and checks all satellites. The
// cycle still starts once, and the missing name is noted on the display.
TEST(StartCommandsTest, ARememberedSatelliteMissingFromTheListFallsBackToAllSatellites) {
    Commands c;
    c.program.menu.mode = RealTime;
    c.program.menu.satellite = "Noaa-99";
    c.program.menu.displayType = TableDisplay;
    c.commands.automaticStart();
    EXPECT_EQ(c.program.run.selectedSatellite, "");
    EXPECT_TRUE(c.program.menus.checked("satellitetout"));
    EXPECT_FALSE(c.program.menus.checked("satelliteun"));
    EXPECT_EQ(c.cycleStarts, 1);
    // The column says which satellite is missing.
    ASSERT_FALSE(c.display.missingNotes.empty());
    EXPECT_EQ(c.display.missingNotes.back(), "Noaa-99");
}

} // namespace
} // namespace nuvek::test
