#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <sstream>

#include "core/epoch_date.h"
#include "elements/automatic_update.h"
#include "list_window_fixture.h"

namespace nuvek {
namespace {

using test::readFile;
using test::repoData;
using test::writeFile;

namespace fs = std::filesystem;

const std::string ao10Line1 =
    "1 14129U 83058B   26226.63344012  .00000024  00000+0  00000+0 0  9996";
const std::string ao10Line2 =
    "2 14129  25.9611 209.9715 5991608 131.7128 297.8450  2.05869892296693";
const std::string issSet =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   26228.18012382  .00004999  00000+0  97292-4 0  9998\r\n"
    "2 25544  51.6332   3.1747 0007602  51.3505 308.8163 15.49457398581051\r\n";

// The list window over the test lists; bulletins go into its bulletin directory.
class UpdateTest : public test::ListWindowTest {
protected:
    void bulletin(const std::string& name, const std::string& text) {
        writeFile(dir / "TRACES" / name, text);
    }
    // The answers that start an update of `file`: the message telling that no packet
    // program is used (first update only), the file, the two options.
    void startWith(const std::string& file, Answer checksum, Answer stop, bool first = true) {
        if (first) dialogs.answer(Answer::Ok);
        pickLater(file);
        dialogs.answer(checksum);
        dialogs.answer(stop);
    }
    // "SUITE" pressed `at` milliseconds after the update began.
    void suiteAt(Millis at) {
        pump.after(at, [this] { commands.choose(); });
    }
    const SatelliteElements* inListB(const std::string& name) const {
        for (const auto& e : program.lists.listB.entries)
            if (e.name == name) return &e;
        return nullptr;
    }
    std::string listFiles() const {
        return readFile(dir / "ELEMENTS" / "satnom1.DAT") +
               readFile(dir / "DATA" / "satlist1A.dat") + readFile(dir / "DATA" / "satlist1B.dat");
    }
    const DialogRecord& find(const std::string& text) const {
        for (const DialogRecord& r : dialogs.records())
            if (r.text == text) return r;
        ADD_FAILURE() << "no dialog " << text;
        return dialogs.records().front();
    }
    // The window's back as colour scheme 0 has it.
    void greyWindow() {
        surfaces.form.setBackColor(standardColours[8]);
        surfaces.form.clear();
    }
    std::string saveQuestion() const {
        return "Mise à jour faite,mais non sauvegardée.\r\n\r\nNom du fichier -> " +
               program.paths.elementsDir + "\\satnom1.dat\r\n\r\nOn sauvegarde (O/N)?";
    }
};

TEST_F(UpdateTest, TheMenuAsksTheOptionsAndTheSaveWithTheirTitles) {
    bulletin("AMSAT.LOG", readFile(repoData("bulletins/AMSAT.LOG")));
    startWith("AMSAT.LOG", Answer::Yes, Answer::No);
    dialogs.answer(Answer::No);
    commands.jourauto();
    const auto& r = dialogs.records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].text, "Pas de connexion PACKET->\ndonc pas de mise à jour automatique\n de la "
                         "liste des fichiers de données.");
    EXPECT_EQ(r[0].buttons, DialogButtons::Ok);
    EXPECT_EQ(r[1].text, "Avec Checksum?");
    EXPECT_EQ(r[1].title, "Mise à jour Automatique");
    EXPECT_EQ(r[1].buttons, DialogButtons::YesNoCancel);
    EXPECT_EQ(r[1].icon, DialogIcon::Question);
    EXPECT_EQ(r[2].text, "Avec arrêt à chaque Satellite trouvé?");
    EXPECT_EQ(r[2].title, "Mise à jour Automatique");
    EXPECT_EQ(r[2].defaultButton, 2);
    EXPECT_EQ(r[3].text, saveQuestion());
    EXPECT_EQ(r[3].title, "Votre choix");
    EXPECT_EQ(r[3].buttons, DialogButtons::YesNo);
    EXPECT_EQ(r[3].defaultButton, 2);
}

TEST_F(UpdateTest, TheNoConnectionMessageComesAtTheFirstUpdateOnly) {
    bulletin("AMSAT.LOG", readFile(repoData("bulletins/AMSAT.LOG")));
    dialogs.answer(Answer::Ok);
    pump.after(100, [this] { commands.donorbite(); }); // the choice abandoned
    commands.jourauto();
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text.substr(0, 25), "Pas de connexion PACKET->");
    EXPECT_EQ(commands.controls().choiceLabel, "");
    EXPECT_FALSE(commands.controls().choiceVisible);

    // The second update goes straight to the choice of a file.
    pump.after(100, [this] {
        EXPECT_EQ(commands.controls().choiceLabel,
                  "Mise à jour Automatique\r\nChoisir un fichier.");
        EXPECT_EQ(commands.controls().choiceItems, std::vector<std::string>{"AMSAT.LOG"});
        commands.donorbite();
    });
    commands.jourauto();
    EXPECT_EQ(dialogs.records().size(), 1u);
}

TEST_F(UpdateTest, AbsentSatellitesReadWithoutStoppingLeaveTheCountAndNoSaveLeavesTheFiles) {
    bulletin("AMSAT.LOG", readFile(repoData("bulletins/AMSAT.LOG")));
    const std::string files = listFiles();
    const SatelliteElements uo11Before = *inListB("Uo-11");
    startWith("AMSAT.LOG", Answer::Yes, Answer::No);
    dialogs.answer(Answer::No); // not saved
    commands.jourauto();

    EXPECT_EQ(dialogs.last().text, saveQuestion());
    ListState& lists = program.lists;
    EXPECT_EQ(lists.listB.count(), 8);
    // AO-10 and UO-11 are list B's; AO-07, FO-29, ISS and SO-50 are not.
    const SatelliteElements& ao10 = *inListB("Ao-10");
    EXPECT_EQ(ao10.epochYear, 2026);
    EXPECT_DOUBLE_EQ(ao10.epochDay, 226.63344012);
    EXPECT_DOUBLE_EQ(ao10.eccentricity, 0.5991608);
    EXPECT_EQ(ao10.orbitNumber, 29669);
    EXPECT_EQ(ao10.reserved13, 0);
    EXPECT_EQ(ao10.sizeFactor, 1);
    const SatelliteElements& uo11 = *inListB("Uo-11");
    EXPECT_DOUBLE_EQ(uo11.epochDay, 228.15684151);
    EXPECT_EQ(uo11.beaconFrequency, uo11Before.beaconFrequency);
    // The stored list holding AO-10 and list A taken from it follow, in memory only.
    EXPECT_DOUBLE_EQ(lists.storedListA.entries[0].epochDay, 226.63344012);
    EXPECT_DOUBLE_EQ(lists.listA.entries[0].epochDay, 226.63344012);
    EXPECT_DOUBLE_EQ(program.table.elements[1].epochDay, 226.63344012);
    EXPECT_EQ(listFiles(), files);
    EXPECT_EQ(program.station.lastUpdateFile, "");
    // The window is given back.
    const ListWindowControls& c = commands.controls();
    EXPECT_FALSE(c.suiteVisible);
    EXPECT_FALSE(c.stopVisible);
    EXPECT_TRUE(c.usedListTextVisible);
    EXPECT_TRUE(c.enterDefault);
    EXPECT_FALSE(surfaces.updatePicture.visible());
    EXPECT_TRUE(surfaces.Image4.visible());
    EXPECT_EQ(c.leftLabel, "   Liste A établie\r\n   le = 16-08-2026");
}

TEST_F(UpdateTest, ANewSatelliteWithTheFrequencyCancelledGets145812) {
    bulletin("ISS.TXT", issSet);
    startWith("ISS.TXT", Answer::No, Answer::Yes);
    dialogs.answer(Answer::Yes); // added
    dialogs.type("");            // the frequency: Cancel
    suiteAt(1000);
    dialogs.answer(Answer::No);
    commands.jourauto();

    const DialogRecord& add = find("On ajoute (O/N)?");
    EXPECT_EQ(add.title, "Nouveau Satellite :ISS");
    EXPECT_EQ(add.buttons, DialogButtons::YesNo);
    EXPECT_EQ(add.defaultButton, 2);
    const DialogRecord& doppler = dialogs.records().at(4);
    EXPECT_EQ(doppler.kind, DialogRecord::Kind::Input);
    EXPECT_EQ(doppler.text, "La fréquence actuelle\r\nest: 0 Mhz.\r\nQuelle fréquence\r\n"
                            "voulez-vous?\r\n\r\nChoisissez OK si elle est\r\nconforme, sinon "
                            "entrez la bonne valeur.\r\n\r\nEn choisissant Annuler\r\n145.812 "
                            "Mhz sera utilsée.");
    EXPECT_EQ(doppler.title, "Doppler");
    EXPECT_EQ(doppler.defaultText, "0.000");
    ASSERT_TRUE(doppler.position);
    EXPECT_EQ(doppler.position->left, 5100);
    EXPECT_EQ(doppler.position->top, 3800);

    EXPECT_EQ(program.lists.listB.count(), 9);
    const SatelliteElements& iss = program.lists.listB.entries.back();
    EXPECT_EQ(iss.name, "Iss");
    EXPECT_EQ(iss.beaconFrequency, 145.812);
    EXPECT_DOUBLE_EQ(iss.meanMotion, 15.49457398);
    EXPECT_EQ(iss.sizeFactor, 1);
}

TEST_F(UpdateTest, ASetWithoutANameLineIsKnownByItsCatalogueNumber) {
    bulletin("NONAME.TXT", ao10Line1 + "\r\n" + ao10Line2 + "\r\n");
    startWith("NONAME.TXT", Answer::Yes, Answer::Yes);
    dialogs.answer(Answer::Yes);
    dialogs.type("145.8");
    suiteAt(1000);
    dialogs.answer(Answer::No);
    commands.jourauto();
    EXPECT_EQ(find("On ajoute (O/N)?").title, "Nouveau Satellite :14129");
    EXPECT_EQ(program.lists.listB.entries.back().name, "14129");
    EXPECT_EQ(program.lists.listB.count(), 9);
}

TEST_F(UpdateTest, ASetWithAnEmptyNameIsAddedAsNeant) {
    bulletin("NONAME.TXT", "Satellite:\r\nEpoch time: 26226.63344012\r\nInclination: 25.9611 "
                           "deg\r\nMean motion: 2.05869892\r\nChecksum: 0\r\n");
    startWith("NONAME.TXT", Answer::No, Answer::Yes);
    dialogs.answer(Answer::Yes);
    dialogs.type("145.8");
    suiteAt(1000);
    dialogs.answer(Answer::No);
    commands.jourauto();
    EXPECT_EQ(find("On ajoute (O/N)?").title, "Nouveau Satellite :");
    EXPECT_EQ(program.lists.listB.entries.back().name, "Néant");
    EXPECT_EQ(program.lists.listB.count(), 9);
}

TEST_F(UpdateTest, ATypedFrequencyIsKept) {
    bulletin("ISS.TXT", issSet);
    startWith("ISS.TXT", Answer::No, Answer::Yes);
    dialogs.answer(Answer::Yes);
    dialogs.type("437.800");
    suiteAt(1000);
    dialogs.answer(Answer::No);
    commands.jourauto();
    EXPECT_EQ(program.lists.listB.entries.back().beaconFrequency, 437.8);
}

struct ChecksumCase {
    Answer withChecksum;
    bool updated;
};

TEST_F(UpdateTest, AWrongChecksumIsRefusedOnlyWhenAskedFor) {
    // RA of node 209.9715 -> 201.9715: line 2 sums to 5, written 3.
    std::string line2 = ao10Line2;
    line2[19] = '1';
    bulletin("AO10.TXT", "AO-10\r\n" + ao10Line1 + "\r\n" + line2 + "\r\n");
    const double before = inListB("Ao-10")->raan;
    for (const ChecksumCase c :
         {ChecksumCase{Answer::Yes, false}, ChecksumCase{Answer::No, true}}) {
        const bool first = c.withChecksum == Answer::Yes;
        startWith("AO10.TXT", c.withChecksum, Answer::No, first);
        if (!c.updated) suiteAt(2000); // the refusal waits for "SUITE"
        dialogs.answer(Answer::No);
        commands.jourauto();
        EXPECT_EQ(inListB("Ao-10")->raan, c.updated ? 201.9715 : before);
    }
}

TEST_F(UpdateTest, TheChecksumRefusalScreen) {
    std::string line2 = ao10Line2;
    line2[19] = '1';
    bulletin("AO10.TXT", "AO-10\r\n" + ao10Line1 + "\r\n" + line2 + "\r\n");
    greyWindow();
    startWith("AO10.TXT", Answer::Yes, Answer::No);
    pump.after(1000, [this] {
        EXPECT_TRUE(commands.controls().suiteVisible);
        EXPECT_TRUE(commands.controls().stopVisible);
        EXPECT_TRUE(test::matchesGolden(surfaces.form, "elements/update_checksum_refused"));
        commands.choose();
    });
    dialogs.answer(Answer::No);
    commands.jourauto();
}

TEST_F(UpdateTest, TheBeforeAndAfterScreenOfAStoredSet) {
    bulletin("AO10.TXT", "AO-10\r\n" + ao10Line1 + "\r\n" + ao10Line2 + "\r\n");
    greyWindow();
    startWith("AO10.TXT", Answer::Yes, Answer::Yes);
    pump.after(1000, [this] {
        EXPECT_TRUE(test::matchesGolden(surfaces.form, "elements/update_before_after"));
        EXPECT_TRUE(test::matchesGolden(surfaces.updatePicture, "elements/update_picture"));
        EXPECT_EQ(commands.controls().leftLabel, " Liste B en cours\r\n   de mise à jour");
        EXPECT_FALSE(commands.controls().enterVisible);
        EXPECT_FALSE(commands.controls().usedListTextVisible);
        commands.stop();
    });
    dialogs.answer(Answer::No);
    commands.jourauto();
    EXPECT_EQ(dialogs.last().text, saveQuestion());
}

TEST_F(UpdateTest, StopEndsTheReadingAndGoesToTheSaveQuestion) {
    bulletin("AMSAT.LOG", readFile(repoData("bulletins/AMSAT.LOG")));
    const double uo11Day = inListB("Uo-11")->epochDay;
    startWith("AMSAT.LOG", Answer::No, Answer::Yes);
    dialogs.answer(Answer::No);                    // AO-07 is not added
    pump.after(1000, [this] { commands.stop(); }); // after AO-10
    dialogs.answer(Answer::No);
    commands.jourauto();
    EXPECT_DOUBLE_EQ(inListB("Ao-10")->epochDay, 226.63344012);
    EXPECT_EQ(inListB("Uo-11")->epochDay, uo11Day);
    EXPECT_EQ(dialogs.last().text, saveQuestion());
}

TEST_F(UpdateTest, NoThirtyFirstSatellite) {
    fillListB();
    bulletin("ISS.TXT", issSet);
    startWith("ISS.TXT", Answer::No, Answer::Yes);
    dialogs.answer(Answer::Yes); // added?
    dialogs.answer(Answer::Ok);  // refused
    dialogs.answer(Answer::No);
    commands.jourauto();
    const DialogRecord& refused = find("Impossible, déjà 30 Satellites en liste");
    EXPECT_EQ(refused.title, "Mise à jour");
    EXPECT_EQ(program.lists.listB.count(), 30);
    EXPECT_EQ(inListB("Iss"), nullptr);
}

TEST_F(UpdateTest, SavingWritesListBTheStoredListsAndTheLastUpdate) {
    bulletin("AMSAT.LOG", readFile(repoData("bulletins/AMSAT.LOG")));
    program.paths.dataDir = (dir / "DATA").string();
    startWith("AMSAT.LOG", Answer::Yes, Answer::No);
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::No);  // list B's references kept
    dialogs.answer(Answer::No);  // the stored lists' references kept
    commands.jourauto();
    EXPECT_EQ(program.station.lastUpdateFile, "AMSAT.LOG");
    ElementList written{"", "", {}, 30};
    ParseListFile(readFile(dir / "ELEMENTS" / "satnom1.DAT"), written);
    EXPECT_DOUBLE_EQ(written.entries[1].epochDay, 226.63344012);
    ElementList storedA{"", "", {}, 15};
    ParseListFile(readFile(dir / "DATA" / "satlist1A.dat"), storedA);
    EXPECT_DOUBLE_EQ(storedA.entries[0].epochDay, 226.63344012);
    // Stored list B holds neither AO-10 nor UO-11: its file is left alone.
    EXPECT_FALSE(program.lists.storedListBOverwritten);
    // The station file keeps the name of the bulletin.
    EXPECT_NE(readFile(dir / "DATA" / "station91.dat").find("\"AMSAT.LOG\""), std::string::npos);

    // The next update shows it above the choice.
    pump.after(100, [this] {
        const ListWindowControls& c = commands.controls();
        EXPECT_TRUE(c.lastUpdateVisible);
        const std::string label = "Dernière  mise  à  jour selon\r\nAMSAT.LOG\r\ndu ";
        EXPECT_EQ(c.lastUpdateText.substr(0, label.size()), label);
        // The file's date: "dd/mm/yy ".
        EXPECT_EQ(c.lastUpdateText.size(), label.size() + 9);
        commands.donorbite();
    });
    commands.jourauto();
}

TEST_F(UpdateTest, DamagedSetsNeverCorruptListB) {
    // Every new satellite of the damaged file is accepted, its frequency cancelled.
    bulletin("BAD.TXT", readFile(repoData("bulletins/BAD.TXT")));
    startWith("BAD.TXT", Answer::No, Answer::Yes);
    const auto add = [this] {
        dialogs.answer(Answer::Yes);
        dialogs.type("");
    };
    add(); // NOAA 15
    add(); // FENGYUN 1C
    add(); // METEOR 3-5
    add(); // HUBBLE SPACE TELESCOPE
    // AO 10 is list B's
    add(); // IO-86
    // EYESAT A (AO-27), whose checksum is wrong, is list B's Ao-27
    dialogs.answer(Answer::Yes); // ISS, truncated: refused
    // UO-11 is list B's (an AMSAT set without its checksum line)
    add();                       // FO-29
    dialogs.answer(Answer::Yes); // SAUDISAT 1C, whose line 2 never comes
    for (int i = 1; i <= 11; ++i)
        suiteAt(1000 * i);
    dialogs.answer(Answer::No);
    commands.jourauto();

    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_NE(
        std::find_if(dialogs.records().begin(), dialogs.records().end(),
                     [](const DialogRecord& r) { return r.title == "Nouveau Satellite :MET-3/5"; }),
        dialogs.records().end());
    const ElementList& listB = program.lists.listB;
    EXPECT_EQ(listB.count(), 14);
    EXPECT_DOUBLE_EQ(inListB("Ao-27")->epochDay, 228.13405568);
    for (const auto& e : listB.entries)
        EXPECT_TRUE(ElementsInRange(e)) << e.name;
    EXPECT_EQ(inListB("Iss"), nullptr);
    EXPECT_EQ(inListB("Saudi-1c"), nullptr);
    // The 2009 set of NOAA-15 came last.
    EXPECT_EQ(inListB("Noaa-15")->epochYear, 2009);
}

TEST_F(UpdateTest, FiveHundredSetsOfOneSatellite) {
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "AO 10\r\n" + ao10Line1 + "\r\n" + ao10Line2 + "\r\n";
    bulletin("MANY.TXT", text);
    startWith("MANY.TXT", Answer::Yes, Answer::No);
    dialogs.answer(Answer::No);
    commands.jourauto();
    EXPECT_EQ(program.lists.listB.count(), 8);
    EXPECT_DOUBLE_EQ(inListB("Ao-10")->epochDay, 226.63344012);
}

// The file chosen is gone before it is read, or is a FIFO (no file: said at once, instead
// of a window waiting for ever for someone to write into it): reported under its path.
class ChosenFileNotThereTest : public UpdateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChosenFileNotThereTest, IsReportedUnderItsPath) {
    const bool fifo = GetParam();
    bulletin("AMSAT.LOG", readFile(repoData("bulletins/AMSAT.LOG")));
    dialogs.answer(Answer::Ok);
    pump.after(100, [this, fifo] {
        fs::remove(dir / "TRACES" / "AMSAT.LOG");
        if (fifo) {
            ASSERT_EQ(::mkfifo((dir / "TRACES" / "AMSAT.LOG").c_str(), 0600), 0);
        }
        commands.selectChoice(0);
        commands.choose();
    });
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::Ok);
    commands.jourauto();
    EXPECT_EQ(dialogs.last().text, "Fichier introuvable");
    EXPECT_EQ(dialogs.last().title, program.paths.tracesDir + "\\AMSAT.LOG");
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Exclamation);
    EXPECT_EQ(program.lists.listB.count(), 8);
    EXPECT_FALSE(surfaces.updatePicture.visible());
}

INSTANTIATE_TEST_SUITE_P(Update, ChosenFileNotThereTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "fifo" : "gone"; });

TEST_F(UpdateTest, AbandonedOrCancelledTheWindowIsGivenBack) {
    bulletin("AMSAT.LOG", readFile(repoData("bulletins/AMSAT.LOG")));
    startWith("AMSAT.LOG", Answer::Cancel, Answer::No);
    dialogs.clearRecords();
    commands.jourauto();
    EXPECT_EQ(dialogs.pending(), 1u); // the second question never came
    EXPECT_EQ(program.lists.listB.count(), 8);
    EXPECT_FALSE(commands.controls().choiceVisible);
    EXPECT_TRUE(commands.controls().usedListTextVisible);
    EXPECT_FALSE(surfaces.updatePicture.visible());
}

// The default installation's list B updated from its own bulletins without stopping. Its
// satellites are marked by an epoch of day 1 first: every one whose set was taken loses it.
class DefaultListBUpdate : public UpdateTest {
protected:
    DefaultListBUpdate() {
        ElementList& listB = program.lists.listB;
        listB = ElementList{"", "", {}, 30};
        ParseListFile(readFile(repoData("default/nuvek/elements/satnom1.DAT")), listB);
        for (SatelliteElements& e : listB.entries)
            e.epochDay = 1;
    }
    // The satellites updated from a bulletin of the default installation, or from `text`.
    std::vector<std::string> updated(const std::string& file,
                                     const std::optional<std::string>& text = std::nullopt) {
        bulletin(file, text ? *text : readFile(repoData("default/nuvek/traces/" + file)));
        startWith(file, Answer::Yes, Answer::No, first_);
        first_ = false;
        dialogs.answer(Answer::No); // not saved
        commands.jourauto();
        std::vector<std::string> names;
        for (const SatelliteElements& e : program.lists.listB.entries)
            if (e.epochDay != 1) names.push_back(e.name);
        return names;
    }
    bool first_ = true;
};

TEST_F(DefaultListBUpdate, TheAmateurBulletinUpdatesEighteenSatellites) {
    writeFile(dir / "ELEMENTS" / "satnom1.csv",
              readFile(repoData("default/nuvek/elements/satnom1.csv")));
    // ISS alone is found by its key; AO-7 to IO-117 by the names in their parentheses;
    // RS-44 and QO-100, published as "RS-44 & BREEZE-KM R/B" and "ES'HAIL 2", by the
    // catalogue numbers of the records file.
    EXPECT_EQ(updated("AMATEUR.TXT"),
              (std::vector<std::string>{"Iss", "Ao-7", "Ao-10", "Uo-11", "Lo-19", "Ao-27", "Fo-29",
                                        "So-50", "Co-55", "Co-57", "Ao-73", "Ao-85", "Ao-95",
                                        "Jo-97", "Rs-44", "Cas-9", "Io-117", "Qo-100"}));
    EXPECT_EQ(program.lists.listB.count(), 28);
}

TEST_F(DefaultListBUpdate, WithoutTheRecordsFileTheCatalogueNumbersAreNotKnown) {
    EXPECT_EQ(updated("AMATEUR.TXT").size(), 16u);
}

TEST_F(DefaultListBUpdate, TheWeatherBulletinUpdatesEightSatellites) {
    writeFile(dir / "ELEMENTS" / "satnom1.csv",
              readFile(repoData("default/nuvek/elements/satnom1.csv")));
    // NOAA-20, NOAA-21, METOP-B, METOP-C and GOES-18 by their keys; FENGYUN 3D, METEOR-M2 3
    // and METEOR-M2 4 by their catalogue numbers.
    EXPECT_EQ(updated("WEATHER.TXT"),
              (std::vector<std::string>{"Noaa-20", "Noaa-21", "Metop-b", "Metop-c", "Goes-18",
                                        "Met-m2/3", "Met-m2/4", "Fy-3d"}));
}

TEST_F(DefaultListBUpdate, AnUnreadableFileChangesNothing) {
    const ElementList before = program.lists.listB;
    std::string truncated = readFile(repoData("default/nuvek/elements/satnom1.csv"));
    truncated = truncated.substr(truncated.find(',') + 1); // an OMM CSV without LISTE_NOM
    truncated.resize(truncated.size() / 2);                // and cut in a line
    // OMM files are offered under the names the bulletin list shows.
    EXPECT_TRUE(updated("BROKEN.TXT", "[{\"OBJECT_NAME\": \"ISS (ZARYA)\", ").empty());
    // The reason is said, and nothing is offered for saving.
    EXPECT_EQ(dialogs.records().back().text, "Fichier d'éléments illisible : JSON mal formé");
    EXPECT_EQ(dialogs.records().back().title, "BROKEN.TXT");
    for (const auto& r : dialogs.records())
        EXPECT_EQ(r.text.find("On sauvegarde"), std::string::npos);
    EXPECT_TRUE(updated("CUT.TXT", truncated).empty());
    EXPECT_EQ(program.lists.listB.entries.size(), before.entries.size());
}

TEST_F(DefaultListBUpdate, SavingKeepsThePublishedRecordsBesideListB) {
    writeFile(dir / "ELEMENTS" / "satnom1.csv",
              readFile(repoData("default/nuvek/elements/satnom1.csv")));
    const std::string iss =
        "ISS (ZARYA)\r\n"
        "1 25544U 98067A   26300.50000000  .00004999  00000+0  97292-4 0  9990\r\n"
        "2 25544  51.6332   3.1747 0007602  51.3505 308.8163 15.49457398581051\r\n";
    bulletin("ISS.TXT", iss);
    startWith("ISS.TXT", Answer::No, Answer::No);
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::No);  // list B's references kept
    commands.jourauto();
    const auto records = ParsePublishedRecords(readFile(dir / "ELEMENTS" / "satnom1.csv"));
    EXPECT_EQ(records.size(), 26u);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].listName, "Iss");
    EXPECT_EQ(records[0].published[OmmField::Epoch], "2026-10-27T12:00:00.000000");
    EXPECT_EQ(CatalogueNumberOf(records, "Qo-100"), 43700);
}

} // namespace
} // namespace nuvek
