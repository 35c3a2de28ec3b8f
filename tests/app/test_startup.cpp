/*
 * Runs the start-up steps over a temporary installation: finding and checking the configuration,
 * loading the start picture, station and list files, settling the packet program and checking the
 * system directory. Each step gets services(), which bundles the program state, the scripted
 * dialogs and the file system. Dialog answers and typed texts are queued before a step, then the
 * records of what was shown are compared afterwards; pending() of zero proves every queued reply
 * was used. Later steps are called only after FindAndCheckConfiguration succeeds, as in a real
 * start. Parameterised suites cover each missing or damaged start file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/startup.h"
#include "elements/bulletin_collection.h"
#include "files/transponders.h"
#include "startup_fixture.h"

namespace nuvek::test {
namespace {

// The configuration file's name, used both to remove or rewrite the file and inside the expected
// messages.
const std::string configName = "nuvek939rt601.cfg";

// With first true this gives the message offering one more try; with false, the final one asking
// the user to check the path. Lines end in CRLF as in every message here.
std::string failureText(bool first) {
    return "!!! ERREUR Détectée !!!\r\n\r\nFichier de configuration \r\nnuvek939rt601.cfg\r\n"
           "introuvable ou détérioré!\r\n" +
           std::string(first ? "Vous avez droit à un essai."
                             : "Vérifiez le chemin de nuvek939rt601.cfg.");
}

// A complete installation must pass every step without showing a single dialog.
TEST_F(InstallationTest, DefaultInstallationStartsWithoutQuestions) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    EXPECT_EQ(program.paths.dataVersion, "01/10/1999");
    EXPECT_EQ(program.paths.dataDir, "C:\\NUVEK\\DATA");
    Canvas picture(240, 160);
    EXPECT_TRUE(LoadStartPicture(services(), picture));
    EXPECT_EQ(picture.pixel(120, 80), 0x3060C0u); // the globe of the drawing
    ASSERT_TRUE(LoadStationFiles(services()));
    EXPECT_EQ(program.station.packetProgramPath, "continuer");
    SettlePacketProgram(services());
    EXPECT_FALSE(program.menus.visible("programmes"));
    ASSERT_TRUE(LoadListFiles(services()));
    EXPECT_EQ(program.lists.listB.count(), 28);
    EXPECT_EQ(program.lists.listA.count(), 15);
    EXPECT_EQ(program.table.count, 15);
    // The table is indexed from 1, so names[1] is the first entry and visibilityText[15] the last
    // of 15.
    EXPECT_EQ(program.table.names[1], "Soleil");
    EXPECT_EQ(program.table.visibilityText[15], "Invisible");
    EXPECT_NEAR(program.lists.yearLength, 365.2422, 1e-3);
    CheckSystemDirectory(services());
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_EQ(MainWindowCaption(program.paths.dataVersion),
              "Q9ZZ  ----> ***   NUVEK919   ***  <---- Q9ZZ   (ver. du 01/10/1999)");
}

TEST_F(InstallationTest, TheListChosenAtTheLastStartIsTheOneInUse) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    ASSERT_TRUE(LoadStationFiles(services()));
    // Choosing list B swaps the roles: listA takes the stored list B and listC the stored list A.
    program.station.listChoice = "B";
    ASSERT_TRUE(LoadListFiles(services()));
    const ListState& lists = program.lists;
    // The counts must differ, or the swap checked below could not be seen.
    ASSERT_NE(lists.storedListA.count(), lists.storedListB.count());
    EXPECT_EQ(lists.listA.count(), lists.storedListB.count());
    EXPECT_EQ(lists.listC.count(), lists.storedListA.count());
    EXPECT_EQ(program.table.count, lists.storedListB.count());
    EXPECT_EQ(program.table.names[1], lists.storedListB.entries[0].name);
}

TEST_F(InstallationTest, MissingConfigurationAsksWhereThenGivesUp) {
    // With the file gone, even the right path fails, so the answers lead to a second failure. The
    // empty texts show that an empty directory asks for the directory again, and an empty file
    // name asks for the directory too.
    std::filesystem::remove(file(configName));
    dialogs.answer(Answer::Ok); // first failure
    dialogs.type("C");          // drive
    dialogs.type("");           // directory: empty asks again
    dialogs.type("\\NUVEK");    // directory
    dialogs.type("");           // file name: empty asks for the directory again
    dialogs.type("\\NUVEK");
    dialogs.type(configName);
    dialogs.answer(Answer::Ok); // second failure
    EXPECT_FALSE(FindAndCheckConfiguration(services()));
    EXPECT_EQ(dialogs.pending(), 0u);

    const auto& r = dialogs.records();
    // The eight records are the first failure, drive, directory (empty), directory, file name
    // (empty), directory, file name and the second failure. That puts the file name question at
    // r[4].
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].text, failureText(true));
    EXPECT_EQ(r[0].icon, DialogIcon::Question);
    EXPECT_EQ(r[1].title, "Disque et chemin erronés ?");
    EXPECT_EQ(r[1].text, "Actuellement je cherche\r\nnuvek939rt601.cfg\r\ndans le disque C:\r\n"
                         "\r\nPrécisez le disque ou je dois chercher");
    EXPECT_EQ(r[1].defaultText, "C");
    EXPECT_EQ(r[2].title, "Chemin");
    // The drive was just chosen, so the search stands at its root.
    EXPECT_EQ(r[2].text, "Actuellement je cherche\r\ndans le répertoire:\r\n\\\r\n\r\n"
                         "Précisez le chemin");
    EXPECT_EQ(r[2].defaultText, "\\");
    EXPECT_EQ(r[4].title, configName);
    EXPECT_EQ(r[4].text, "Quel fichier de configuration?");
    EXPECT_EQ(r[4].defaultText, configName);
    EXPECT_EQ(r[7].text, failureText(false));
    EXPECT_EQ(r[7].icon, DialogIcon::Critical);
}

// A configuration file is a few hundred bytes: one padded to megabytes after good items,
// or a FIFO under its name, is a damaged one, said at once, without reading it whole
// (100 MB used to cost 629 MB) or waiting for a writer.
TEST_F(InstallationTest, AConfigurationThatIsNoConfigurationFileIsDamaged) {
    // Each pass restores the good file and clears the records at its end, so both kinds start from
    // the same state. 8u << 20 appends 8 MiB of commas after the good items.
    for (const char* kind : {"padded", "fifo"}) {
        SCOPED_TRACE(kind);
        const std::string good = readFile(file(configName));
        std::filesystem::remove(file(configName));
        if (std::string(kind) == "padded")
            writeFile(file(configName), good + std::string(8u << 20, ','));
        else
            ASSERT_EQ(::mkfifo(file(configName).c_str(), 0600), 0);
        // With no empty answer, only drive, directory and file name are asked between the two
        // failures.
        dialogs.answer(Answer::Ok); // first failure
        dialogs.type("C");
        dialogs.type("\\NUVEK");
        dialogs.type(configName);
        dialogs.answer(Answer::Ok); // second failure
        EXPECT_FALSE(FindAndCheckConfiguration(services()));
        EXPECT_EQ(dialogs.pending(), 0u);
        ASSERT_FALSE(dialogs.records().empty());
        EXPECT_EQ(dialogs.records().front().text, failureText(true));
        EXPECT_EQ(dialogs.records().back().text, failureText(false));
        std::filesystem::remove(file(configName));
        writeFile(file(configName), good);
        dialogs.clearRecords();
    }
}

TEST_F(InstallationTest, SecondTryFindsTheFileWhereTheUserSaysItIs) {
    // Starting from another current directory makes the first lookup fail. The typed answers then
    // point to the real installation, whose paths are then set.
    std::filesystem::create_directories(root / "ailleurs");
    fs.setCurrentDirectory("C:\\AILLEURS");
    dialogs.answer(Answer::Ok);
    dialogs.type("C");
    dialogs.type("\\NUVEK");
    dialogs.type(configName);
    EXPECT_TRUE(FindAndCheckConfiguration(services()));
    EXPECT_EQ(program.paths.mapsDir, "C:\\NUVEK\\CARTES");
}

TEST_F(InstallationTest, WrongVersionEndsAfterTwoMessages) {
    std::string text = readFile(file(configName));
    // Altering one digit of this stamp makes the configuration disagree with the other file's
    // version. Each of the two messages is answered Ok.
    text.replace(text.find("2451453"), 7, "2451454");
    writeFile(file(configName), text);
    dialogs.answer(Answer::Ok);
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(FindAndCheckConfiguration(services()));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Deux fichiers ne sont pas de la même version.\r\n"
                           "L'un est du 02/10/1999 et l'autre du 01/10/1999",
                           "Désolé!! Recherchez un nouvel\r\nexemplaire du programme."}));
}

TEST_F(InstallationTest, MovedInstallationIsRepairedOnceThenStarts) {
    // Renaming the installation directory and starting from its new place makes the
    // configuration's paths wrong. The repair rewrites them from the current directory, with an
    // information message before and after.
    std::filesystem::rename(root / "nuvek", root / "radio");
    fs.setCurrentDirectory("C:\\RADIO");
    dialogs.answer(Answer::Ok);
    dialogs.answer(Answer::Ok);
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    const auto& r = dialogs.records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].title, "Information Système");
    EXPECT_EQ(r[0].text,
              "Vous n'avez pas mis à jour le fichier nuvek939rt601.cfg\r\nJe lance sa mise à jour");
    EXPECT_EQ(r[1].title, "Infosystème.");
    EXPECT_EQ(r[1].text, "Mise à jour nuvek939rt601.cfg effectuée.");
    EXPECT_EQ(program.paths.mapsDir, "C:\\RADIO\\CARTES");
    // Only the first five items with a backslash move; the last two keep their values.
    EXPECT_EQ(program.paths.spareDir, "C:\\NUVEK\\RESERVE");
    const std::string repaired = readFile(root / "radio" / configName);
    // The repaired file on disk holds the new path, with CRLF, not only the loaded state.
    EXPECT_NE(repaired.find("C:\\RADIO\\ELEMENTS\r\n"), std::string::npos) << repaired;
}

TEST_F(InstallationTest, InstallationThatCannotBeRepairedIsFatal) {
    // A maps directory without a backslash is not among the items the repair moves, so
    // the installation still does not match after it.
    std::string text = readFile(file(configName));
    text.replace(text.find("C:\\NUVEK\\CARTES"), 15, "CARTES");
    writeFile(file(configName), text);
    // Three replies answer the two repair messages and then the fatal one, which is the last
    // record.
    for (int i = 0; i < 3; ++i)
        dialogs.answer(Answer::Ok);
    EXPECT_FALSE(FindAndCheckConfiguration(services()));
    EXPECT_EQ(dialogs.records().size(), 3u);
    EXPECT_EQ(dialogs.last().title, "Infosystème.");
    EXPECT_EQ(dialogs.last().text,
              "Erreur fatale sur nuvek939rt601.cfg\r\nVérifiez votre installation.");
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Critical);
}

TEST_F(InstallationTest, RepairRewritesCommentsWithABackslashToo) {
    // Such comments take repairs and lose their "#": the file then no longer reads as
    // the same configuration, which the version check reports.
    std::string text = readFile(file(configName));
    // A comment line with a backslash is placed first, so the repair reaches it.
    writeFile(file(configName), "# ancien: D:\\NUVEK\r\n" + text);
    std::filesystem::rename(root / "nuvek", root / "radio");
    fs.setCurrentDirectory("C:\\RADIO");
    for (int i = 0; i < 4; ++i)
        dialogs.answer(Answer::Ok);
    EXPECT_FALSE(FindAndCheckConfiguration(services()));
    // 16 characters are exactly the rewritten first line, "C:", backslash, "RADIO", backslash,
    // "NUVEK" and CRLF: 2 + 1 + 5 + 1 + 5 + 2. It has no "#" left.
    EXPECT_EQ(readFile(root / "radio" / configName).substr(0, 16), "C:\\RADIO\\NUVEK\r\n");
    EXPECT_EQ(dialogs.last().text, "Désolé!! Recherchez un nouvel\r\nexemplaire du programme.");
}

// file is the path under the installation root to remove. shownName is the name the message uses,
// which need not match it: the screen file is reported as the station file.
struct MissingFileCase {
    const char* file;
    const char* shownName;
};

class MissingStartFile : public InstallationTest,
                         public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingStartFile, EndsWithItsMessage) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    std::filesystem::remove(file(GetParam().file));
    dialogs.answer(Answer::Ok);
    Canvas picture;
    // The && chain stops at the first failing step, as a start does, so exactly one message is
    // shown.
    const bool started = LoadStartPicture(services(), picture) && LoadStationFiles(services()) &&
                         LoadListFiles(services());
    EXPECT_FALSE(started);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text, "Votre fichier " + std::string(GetParam().shownName) +
                                       " est introuvable!!\r\nVérifiez nuvek939rt601.cfg");
}

INSTANTIATE_TEST_SUITE_P(StartFiles, MissingStartFile,
                         ::testing::Values(MissingFileCase{"cartes/nuvek919.bmp", "NUVEK919.BMP"},
                                           MissingFileCase{"data/station91.dat", "station91.dat"},
                                           MissingFileCase{"data/ecran91.dat", "station91.dat"},
                                           MissingFileCase{"elements/satnom1.DAT", "SATNOM.DAT"},
                                           MissingFileCase{"data/satlist1A.dat", "SATLISTA.LOG"},
                                           MissingFileCase{"data/satlist1B.dat", "SATLISTB.LOG"}));

TEST_F(InstallationTest, DamagedStationFileEndsTheStart) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    // A station file cut to one short line cannot be read and must stop the station step.
    writeFile(file("data/station91.dat"), "48.85,\"N\"\r\n");
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(LoadStationFiles(services()));
}

// file names the start file to overwrite with text; what labels the case.
struct DamagedFileCase {
    const char* what;
    const char* file;
    std::string text;
};

// Builds 4096 pseudo-random bytes from a linear congruential recurrence. Each byte is the state
// shifted right by 16 and cut to a char. A fixed seed gives the same bytes on every run, and the
// two cases use different seeds.
std::string randomBytes(unsigned seed) {
    std::string bytes;
    for (int k = 0; k < 4096; ++k) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Gives a screen file of 14 CRLF lines: the two given lines, then rest repeated 12 times.
std::string screenLines(const char* line1, const char* line2, const char* rest) {
    std::string text = std::string(line1) + "\r\n" + line2 + "\r\n";
    for (int k = 0; k < 12; ++k)
        text += std::string(rest) + "\r\n";
    return text;
}

class DamagedStartFile : public InstallationTest,
                         public ::testing::WithParamInterface<DamagedFileCase> {};

// Every damaged case, including those on the screen file, must end with the station file's
// message.
TEST_P(DamagedStartFile, EndsWithTheStationFileMessage) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    writeFile(file(GetParam().file), GetParam().text);
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(LoadStationFiles(services()));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text,
              "Votre fichier station91.dat est introuvable!!\r\nVérifiez nuvek939rt601.cfg");
}

// The lines after the first line of a station file, shared by the station cases, which vary only
// their first line.
const std::string stationTail = "\"continuer\",\"rien\",\"\",\"tempo\",0,\"\",3,12,1,1,\"A\"\r\n"
                                "0,0,0,\"/usr\"\r\n";

// Values of zero, negative or huge sizes, an overflowing "1e999" and binary noise must each be
// refused, not taken as a screen or station.
INSTANTIATE_TEST_SUITE_P(
    StartFiles, DamagedStartFile,
    ::testing::Values(
        DamagedFileCase{"screen all zero", "data/ecran91.dat",
                        screenLines("0,0,0", "0,0,0,0,0,0", "0")},
        DamagedFileCase{"screen negative sizes", "data/ecran91.dat",
                        screenLines("-1024,-768,0", "0,0,9685,7290,0,0", "0")},
        DamagedFileCase{"screen height 1e9", "data/ecran91.dat",
                        screenLines("1024,1e9,0", "0,0,9685,7290,0,0", "0")},
        DamagedFileCase{"screen infinite", "data/ecran91.dat",
                        screenLines("1e999,1e999,0", "0,0,9685,7290,0,0", "1e999")},
        DamagedFileCase{"screen binary", "data/ecran91.dat", randomBytes(1)},
        DamagedFileCase{"station binary", "data/station91.dat", randomBytes(2)},
        DamagedFileCase{"station infinite coordinates", "data/station91.dat",
                        "1e999,\"\",-1e999,\"\",35,\"Q9ZZ\",\"JN18EU\",5,\"0\",\"\"\r\n" +
                            stationTail},
        DamagedFileCase{"station capture elevation 1000", "data/station91.dat",
                        "48.8,\"\",-2.3,\"\",35,\"Q9ZZ\",\"JN18EU\",1000,\"0\",\"\"\r\n" +
                            stationTail}));

TEST_F(InstallationTest, ImpossibleElementSetIsRefusedByNameAndTheOthersLoad) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    std::string list = readFile(file("data/satlist1A.dat"));
    const std::string issMeanMotion = "15.49457398\r\n";
    ASSERT_NE(list.find(issMeanMotion), std::string::npos);
    // Only one satellite's value is replaced by 1e9, so only that satellite may be refused.
    list.replace(list.find(issMeanMotion), issMeanMotion.size(), "1e9\r\n");
    writeFile(file("data/satlist1A.dat"), list);
    dialogs.answer(Answer::Ok);
    ASSERT_TRUE(LoadListFiles(services()));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text, "Votre fichier SATLISTA.LOG contient des éléments impossibles "
                                   "pour Iss!!\r\nCe satellite est ignoré.");
    EXPECT_EQ(dialogs.last().title, "NUVEK919");
    ASSERT_GE(program.table.count, 3);
    // The loop walks every 1-based table slot to prove the refused satellite was left out, not
    // kept under its name.
    for (int i = 1; i <= program.table.count; ++i)
        EXPECT_NE(program.table.names[i], "Iss");
    EXPECT_EQ(program.table.names[3], "Ao-7");
}

TEST_F(InstallationTest, TemporariesOfAKilledRunAreRemovedAtStart) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    // The child exits at once and is reaped, which gives a process id no running process holds.
    // The temporaries are named with it, as a killed run would leave them.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    int status = 0;
    ::waitpid(dead, &status, 0);
    const std::string stale = ".satlist1A.dat.tmp" + std::to_string(dead) + "-0";
    writeFile(file("data/" + stale), "half");
    writeFile(file(".nuvek939rt601.cfg.tmp" + std::to_string(dead) + "-1"), "half");
    RemoveStaleTemporaries(services());
    EXPECT_FALSE(std::filesystem::exists(file("data/" + stale)));
    EXPECT_FALSE(
        std::filesystem::exists(file(".nuvek939rt601.cfg.tmp" + std::to_string(dead) + "-1")));
    // Removing stale temporaries must not touch the real list file beside them.
    EXPECT_TRUE(std::filesystem::exists(file("data/satlist1A.dat")));
}

TEST_F(InstallationTest, OverfullListKeepsTheFirstEntriesAndSaysSo) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    // Stored list B gets the 28 entries of list B: more than its 15.
    std::filesystem::copy_file(file("elements/satnom1.DAT"), file("data/satlist1B.dat"),
                               std::filesystem::copy_options::overwrite_existing);
    dialogs.answer(Answer::Ok);
    ASSERT_TRUE(LoadListFiles(services()));
    EXPECT_EQ(program.lists.storedListB.count(), 15);
    EXPECT_EQ(dialogs.last().text, "Votre fichier SATLISTB.LOG contient plus de 15 Satellites!!"
                                   "\r\nSeuls les 15 premiers sont gardés.");
}

// The shipped transponder file: every line taken, each for a satellite of list B, and the
// radio follows the first of each.
TEST_F(InstallationTest, TheDefaultTransponderFileIsReadWithListB) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    ASSERT_TRUE(LoadListFiles(services()));
    EXPECT_TRUE(dialogs.records().empty());
    const TransponderList& transponders = program.lists.transponders;
    ASSERT_FALSE(transponders.entries.empty());
    for (const Transponder& t : transponders.entries) {
        const auto& entries = program.lists.listB.entries;
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const SatelliteElements& e) {
            return e.name == t.satellite;
        })) << t.satellite;
    }
    // The transponder followed for a satellite must be the first line for it in the file.
    const auto followed = FollowedTransponder(transponders, program.lists.listB, "Fo-29");
    ASSERT_TRUE(followed);
    EXPECT_EQ(*followed, (Transponder{"Fo-29", 435.85, 145.95, "SSB/CW", true}));
}

TEST_F(InstallationTest, RefusedTransponderLinesAreToldOnceAndTheOthersKept) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    test::writeFile(file("elements/transpon1.dat"), "\"ISS\",145.8,0,\"SSTV\",0\r\n"
                                                    "\"AO-7\",145.95,432.15,\"SSB\",oui\r\n"
                                                    "\"SO-50\",436.795\r\n");
    dialogs.answer(Answer::Ok);
    ASSERT_TRUE(LoadListFiles(services()));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text, "transpon1.dat : lignes 2, 3 refusées (format : \"NOM\","
                                   "descente MHz,montée MHz,\"mode\",inversé 0/1).");
    EXPECT_EQ(dialogs.last().title, "NUVEK919");
    EXPECT_EQ(program.lists.transponders.entries.size(), 1u);
}

TEST_F(InstallationTest, WithoutATransponderFileThereAreNoTransponders) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    std::filesystem::remove(file("elements/transpon1.dat"));
    ASSERT_TRUE(LoadListFiles(services()));
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_TRUE(program.lists.transponders.entries.empty());
}

TEST_F(InstallationTest, PacketQuestionCancelledStoresContinuer) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    ASSERT_TRUE(LoadStationFiles(services()));
    program.station.packetProgramPath = "";
    // An empty typed reply counts as cancelling the question.
    dialogs.type("");
    SettlePacketProgram(services());
    EXPECT_EQ(program.station.packetProgramPath, "continuer");
    EXPECT_EQ(dialogs.last().title, "PACKET");
    EXPECT_EQ(dialogs.last().text,
              "Je n'ai pas trouvé\r\nde PACKET dans\r\nle disque dur.\r\nSi vous l'utilisez,\r\n"
              "Quel est son chemin?\r\nEx.: [D:\\WINPACK]\r\nSinon clickez sur :\r\n"
              "[OK] ou [Annuler].");
    // Remembered: the next start asks nothing.
    Program next;
    // A fresh program sharing only the paths must read "continuer" back from the station file,
    // which proves it was written.
    next.paths = program.paths;
    ScriptedDialogs quiet;
    StartupServices again{next, quiet, fs};
    ASSERT_TRUE(LoadStationFiles(again));
    SettlePacketProgram(again);
    EXPECT_TRUE(quiet.records().empty());
}

TEST(PacketProgram, NameAndBulletinFolder) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The name comes from the last folder of the path, and a trailing backslash is ignored.
    // "continuer" and an empty path give no name, and the lower-case "tpk161" gives "TPK".
    for (const Case& c : {Case{"continuer", ""}, Case{"", ""}, Case{"D:\\WINPACK", "WINPACK"},
                          Case{"d:\\radio\\tpk161", "TPK"}, Case{"C:\\PAQUET\\", "PAQUET"}}) {
        Station station;
        station.packetProgramPath = c.path;
        EXPECT_EQ(PacketProgramName(station), c.name) << c.path;
    }
}

TEST_F(InstallationTest, WinpackGetsItsBulletinFolderAndTheStationFileIsWritten) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    ASSERT_TRUE(LoadStationFiles(services()));
    // A packet program path with this name gets the bulletin folder "BULLS" in place of "rien". It
    // also shows the programs menu and writes both values to the station file.
    program.station.packetProgramPath = "D:\\WINPACK";
    program.station.bulletinFolder = "rien";
    SettlePacketProgram(services());
    EXPECT_EQ(program.station.bulletinFolder, "BULLS");
    EXPECT_TRUE(program.menus.visible("programmes"));
    EXPECT_NE(readFile(file("data/station91.dat")).find("\"D:\\WINPACK\",\"BULLS\""),
              std::string::npos);
}

TEST_F(InstallationTest, MissingSystemDirectoryIsAskedUntilItExists) {
    ASSERT_TRUE(FindAndCheckConfiguration(services()));
    ASSERT_TRUE(LoadStationFiles(services()));
    program.station.systemDir = "C:\\WINDOWS";
    // The first path does not exist, so the question comes again. The second does exist, so it is
    // kept and written to the station file.
    dialogs.type("C:\\PAS\\ICI");
    dialogs.type("C:\\NUVEK");
    CheckSystemDirectory(services());
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[0].title, "NUVEK919");
    EXPECT_EQ(dialogs.records()[0].text, "Je ne trouve pas WINDOWS dans le disque C:\r\n"
                                         "Entrez son chemin complet\r\nEx: F:\\WIN\\WINDOWS");
    EXPECT_EQ(dialogs.records()[0].defaultText, "C:\\WINDOWS");
    EXPECT_EQ(program.station.systemDir, "C:\\NUVEK");
    EXPECT_NE(readFile(file("data/station91.dat")).find("\"C:\\NUVEK\""), std::string::npos);
}

} // namespace
} // namespace nuvek::test
