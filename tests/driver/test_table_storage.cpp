/*
 * Tests TableStorage together with the calculation cycle. Each test builds a StoredRun, which
 * connects one Program to the storage, scripted dialogs, a recording display and a file sink
 * inside a temporary directory. A typical test calls start() first, then cycle.begin() and
 * sweep(), and compares the written file with golden text or with expected fragments. The refusal
 * and notice tests never sweep: they check the recorded dialogs, the menu states and the storage
 * flags.
 */
#include <gtest/gtest.h>

#include "driver/table_storage.h"
#include "driver_fixture.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// The displays with the storage notice.
struct StorageDisplay final : RecordingDisplay {
    using RecordingDisplay::RecordingDisplay;
    // Keeps the lines passed at storage start so a test can compare the whole notice afterwards.
    void storageStarted(const std::vector<std::string>& lines) override { notice = lines; }
    std::vector<std::string> notice;
};

// Members are built in declaration order, so program exists before storage and cycle take it by
// reference, and the clock exists before the pump and display that use it.
struct StoredRun {
    TempDir dir;
    Program program;
    // The fake clock starts at kStart, so the elapsed-time check in the first test measures only
    // time the cycle itself advanced.
    FakeClock clock{kStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    ScriptedDialogs dialogs;
    // Rooted at "/" so the absolute temporary paths resolve as they are written.
    FileSystem fs{"/"};
    FileTableSink tables{fs};
    StorageDisplay display{clock};
    TableStorage storage{program, dialogs, display, tables};
    CalculationCycle cycle{program, pump, beep, display.displays()};

    explicit StoredRun(Program p) : program(std::move(p)) {
        // Set after TableStorage is built, so these tests rely on the directory being read only
        // when start() runs.
        program.paths.storageDir = dir.path().string();
        // Without this link the sweep would neither write table lines nor stop the storage at the
        // end of the prediction.
        cycle.setStorage(&storage);
    }
    std::string storedText(const std::string& name) { return readFile(dir / name); }
};

// A three-hour prediction from a fixed date with accessHoursListing at 0, which the first test
// expects to produce SATLISTB.IMP; predictionRun lets one sweep run to Done.
Program ListBFromGivenDate() {
    Program p = DefaultProgram('B');
    p.run.calcMode = FromGivenDate;
    p.run.accessHoursListing = 0;
    p.run.givenDate = {2026, 8, 21, 18, 30};
    p.run.durationHours = 3;
    p.run.predictionRun = true;
    return p;
}

TEST(TableStorageTest, GivenDateWithAllSatellitesOfListBWritesSatlistB) {
    StoredRun run(ListBFromGivenDate());
    ASSERT_TRUE(run.storage.start());
    EXPECT_TRUE(run.program.run.storageOn);
    run.cycle.begin();
    ASSERT_EQ(run.cycle.sweep(), CalculationCycle::SweepEnd::Done);
    // The sweep that ran over the whole prediction stopped the storage.
    EXPECT_FALSE(run.storage.running());
    EXPECT_FALSE(run.program.run.storageOn);
    const std::string text = run.storedText("SATLISTB.IMP");
    EXPECT_TRUE(MatchesGoldenText(text, "SATLISTB.IMP"));
    // No trailer in an ".IMP" file, and no 10-second waits while storing.
    EXPECT_EQ(text.find("Liste établie"), std::string::npos);
    // Under one second of fake time shows the sweep never waited while storing.
    EXPECT_LT(run.clock.nowMillis() - Clock::toMillis(kStart), 1000);
}

TEST(TableStorageTest, PositionLinesOfEachSatelliteFollowItsFirstSeparator) {
    StoredRun run(ListBFromGivenDate());
    run.storage.start();
    run.cycle.begin();
    run.cycle.sweep();
    const std::string text = run.storedText("SATLISTB.IMP");
    std::string currentSeparatorOrbit;
    std::string lastName;
    std::size_t pos = 0;
    int lineNo = 0;
    bool separatorSeenForName = false;
    // Walks the file line by line; each line must end in CRLF, the last one included.
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        // Skips the three header lines before the first separator.
        if (++lineNo <= 3) continue;
        if (line.find(" ORBITE :") != std::string::npos) {
            separatorSeenForName = true;
            continue;
        }
        // Takes the satellite name from columns 12 to 21 of a position line.
        const std::string name = line.substr(12, 10);
        if (name != lastName) {
            EXPECT_TRUE(separatorSeenForName) << line;
            lastName = name;
        }
        // Cleared after every position line, so a separator must come directly before the first
        // line of each new name, not just somewhere earlier.
        separatorSeenForName = false;
    }
}

TEST(TableStorageTest, OneSatelliteOrbitListWritesItsAccFile) {
    Program p = DefaultProgram('A');
    // Copies a list B satellite into slot 1 under a name with a slash; the test expects the file
    // MET-3-5.ACC, with the slash turned into a dash and the name upper-cased.
    SatelliteElements met = ListBSatellite("Met-m2/3");
    met.name = "Met-3/5";
    p.table.names[1] = met.name;
    p.table.elements[1] = met;
    p.run.calcMode = AccessibleOrbits;
    p.run.selectedSatellite = "Met-3/5";
    p.run.durationHours = 580;
    p.run.improvedPrecision = true;
    p.run.predictionRun = true;
    StoredRun run(std::move(p));
    ASSERT_TRUE(run.storage.start());
    run.cycle.begin();
    run.cycle.sweep();
    const std::string text = run.storedText("MET-3-5.ACC");
    EXPECT_TRUE(MatchesGoldenText(text, "MET-3-5.ACC"));
    EXPECT_NE(text.find(" Satellite   Etat       le     U.T.C."), std::string::npos);
    EXPECT_EQ(text.find("Pour le Soleil"), std::string::npos);
    EXPECT_NE(text.find(" prochaines acquisitions.(Durée: 580 heures)\r\n"), std::string::npos);
}

TEST(TableStorageTest, ADecayIsWrittenOnceAndEndsTheSatellitesLines) {
    Program p = DefaultProgram('A');
    p.run.calcMode = AccessHours;
    p.run.selectedSatellite = "Iss";
    p.run.durationHours = 240;
    p.run.predictionRun = true;
    // A decay of 0.5 on entry 3 must make the decay line appear during the 240-hour run.
    p.table.elements[3].decay = 0.5; // Iss comes down within days
    StoredRun run(std::move(p));
    ASSERT_TRUE(run.storage.start());
    run.cycle.begin();
    run.cycle.sweep();
    const std::string text = run.storedText("ISS.IMP");
    const std::string decay = "\r\n      Iss  ----->>  s'est volatilisé dans l'atmosphère !!!\r\n";
    const std::size_t at = text.find(decay);
    ASSERT_NE(at, std::string::npos);
    // Searching again from one past the first match proves the decay line is written only once.
    EXPECT_EQ(text.find(decay, at + 1), std::string::npos);
    EXPECT_EQ(at + decay.size(), text.size()); // nothing after it
}

TEST(TableStorageTest, RefusalsLeaveEverythingUnchanged) {
    Program p = DefaultProgram('A');
    p.run.calcMode = RealTime;
    StoredRun run(std::move(p));
    // Three Ok answers are queued, one for each refusal dialog the three start() calls below
    // raise.
    for (int k = 0; k < 3; ++k)
        run.dialogs.answer(Answer::Ok);
    EXPECT_FALSE(run.storage.start());
    ASSERT_EQ(run.dialogs.records().size(), 1u);
    const DialogRecord& refused = run.dialogs.last();
    EXPECT_EQ(refused.text, "Impossible,les Calculs \r\nse font en temps réel\r\nmodifiez le mode "
                            "de calcul.");
    EXPECT_EQ(refused.title, "Stockage");
    EXPECT_EQ(refused.icon, DialogIcon::Question);

    run.program.run.calcMode = AccessHours;
    run.program.run.displayType = SunMoonOverlay;
    EXPECT_FALSE(run.storage.start());
    EXPECT_EQ(run.dialogs.records().size(), 2u);

    run.program.run.displayType = TableDisplay;
    // start(true) in table display is also refused, with its own message.
    EXPECT_FALSE(run.storage.start(true));
    EXPECT_EQ(run.dialogs.last().text, "Inutile dans ce cas de figure!!");
    EXPECT_FALSE(run.storage.running());
    EXPECT_FALSE(run.program.run.storageOn);
}

TEST(TableStorageTest, NoticeNamesTheFile) {
    Program p = DefaultProgram('A');
    p.run.calcMode = AccessHours;
    p.run.selectedSatellite = "Iss";
    p.run.displayType = Planisphere;
    StoredRun run(std::move(p));
    // Bound before start() so it sees what storageStarted fills in.
    const std::vector<std::string>& notice = run.display.notice;
    ASSERT_TRUE(run.storage.start());
    EXPECT_EQ(notice, (std::vector<std::string>{
                          "    Calculs  et  Stockage", std::string(11, ' ') + "de ISS.IMP",
                          "   Le  Tracé  des  Orbites", "       est  Stoppé  pour",
                          "   Accélérer  les  Calculs."}));
    EXPECT_TRUE(run.program.menus.checked("stocktab"));
    EXPECT_FALSE(run.program.menus.enabled("visuglobe"));
    // A second start while storing does nothing, and the browser waits for the stop.
    EXPECT_FALSE(run.storage.start());
    // Queued for the dialog that refuseBrowserWhileStoring raises.
    run.dialogs.answer(Answer::Ok);
    EXPECT_TRUE(run.storage.refuseBrowserWhileStoring());
    EXPECT_EQ(run.dialogs.last().text, "Arrêtez le stockage\r\navant lecture des tableaux!!");
    EXPECT_EQ(run.dialogs.last().title, "Lecture des tableaux");

    EXPECT_TRUE(run.storage.stop({2026, 8, 20, 6, 0, 0}));
    EXPECT_TRUE(run.program.menus.checked("nontable"));
    EXPECT_FALSE(run.program.menus.checked("stocktab"));
    EXPECT_TRUE(run.program.menus.enabled("visuglobe"));
    EXPECT_FALSE(run.storage.refuseBrowserWhileStoring());
    // An ".IMP" file gets no trailer.
    EXPECT_EQ(run.storedText("ISS.IMP"),
              " Q9ZZ\r\n JN18EU\r\n Durée = 0 heures Précis. Normale  Modèle Képlérien\r\n");
}

TEST(TableStorageTest, AnUnsafeNameStaysInTheTableDirectory) {
    Program p = DefaultProgram('A');
    p.run.calcMode = AccessHours;
    // A name with parent-directory parts, used to check where the file lands.
    p.run.selectedSatellite = "../../Etc/x";
    StoredRun run(std::move(p));
    ASSERT_TRUE(run.storage.start());
    EXPECT_EQ(run.fs.resolve(run.storage.path()).parent_path(), run.dir.path());
    EXPECT_TRUE(run.storage.stop({2026, 8, 20, 6, 0, 0}));
    // Exactly one entry in the temporary directory after the stop: the stored file and nothing
    // else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace nuvek::test
