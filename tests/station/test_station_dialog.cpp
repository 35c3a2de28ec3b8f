/*
 * Drives the station dialog end to end with scripted answers queued in the order the dialog asks,
 * then checks the prompts it showed, the station values it stored, the redraws it asked of the
 * recording view and what the station files hold when read back. The coordinate reader and its
 * default text are tested on their own first. Too few or too many queued answers show up in
 * pending(), and each record index used below is a prompt's position in that order.
 */
#include "station/station_dialog.h"

#include "platform/headless/scripted_dialogs.h"
#include "station/station_files.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nuvek {
namespace {

// Minutes and seconds must be two digits each, and seconds above 59 are taken as they are:
// "-25:35:65" is -(25 + 35/60 + 65/3600) = -25.601389. A decimal answer with two decimals, such as
// "2.35", is refused.
TEST(CoordinateAnswer, Forms) {
    struct Case {
        const char* text;
        bool longitude;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"-02:21:05", true, -2.351389},
        {"101:01:01", true, 101.016944},
        {"02:21:05", true, 2.351389},
        {" 1.041 ", true, 1.041},
        {"-25:35:65", false, -25.601389},
        {"46.479", false, 46.479},
        {"2.35", true, std::nullopt},
        {"2:21:05", true, std::nullopt},
        {"02:21:5", true, std::nullopt},
        {"02:21:055", true, std::nullopt},
        {"ab:cd:ef", true, std::nullopt},
        {"02-21:05", true, std::nullopt},
        {"x02:21:05", true, std::nullopt},
        {"1.04x", true, std::nullopt},
        {"", true, std::nullopt},
        {"12", true, std::nullopt},
        // A latitude has at most two degree digits and a longitude three: more is refused
        // rather than read from its last digits.
        {"100:00:00", false, std::nullopt},
        {"123:45:00", false, std::nullopt},
        {"-100:00:00", false, std::nullopt},
        {"090:00:00", false, std::nullopt},
        {"89:59:59", false, 89.999722},
        {"-05:30:00", false, -5.5},
        {"+5:30:00", false, 5.5},
        {"95:00:00", false, 95}, // range checked later
        {"1234:00:00", true, std::nullopt},
        {"-1800:00:00", true, std::nullopt},
        {"180:00:00", true, 180},
        {"-123:45:00", true, -123.75},
    };
    // ASSERT stops at a wrong presence before *value is read; 5e-7 fits expected values given to
    // six decimals.
    for (const Case& c : cases) {
        const auto value = ReadCoordinateAnswer(c.text, c.longitude);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            EXPECT_NEAR(*value, *c.value, 5e-7) << c.text;
        }
    }
}

// The default text holds whole seconds, so one second of slack is allowed on reading it back. For
// -2.351389, 0.351389° is 21.083 minutes and the remaining 0.083 minute is 5 seconds.
TEST(CoordinateAnswer, DefaultReadsBackToTheSameValue) {
    for (double v : {-2.351389, 48.85, 101.016944, -0.5}) {
        const std::string text = CoordinateAnswerText(v);
        EXPECT_NEAR(*ReadCoordinateAnswer(text, true), v, 1.0 / 3600) << text;
    }
    EXPECT_EQ(CoordinateAnswerText(-2.351389), "-02:21:05");
}

// Counts each redraw the dialog asks for, and on writeStationFile really writes the station files
// through fs so a test can read them back.
struct RecordingStationView final : StationDialogView {
    explicit RecordingStationView(Program& p, FileSystem& f) : program(p), fs(f) {}
    void redrawClock() override { ++clock; }
    void redrawStationBand() override { ++band; }
    void drawMaps() override { ++maps; }
    void applyDisplayType() override { ++displayType; }
    void redrawMapsAndTables() override { ++ends; }
    void setRotorMenuCaption(const std::string& c) override { caption = c; }
    void writeStationFile() override {
        ++writes;
        WriteStationFiles(program, fs, 1);
    }
    Program& program;
    FileSystem& fs;
    int clock = 0, band = 0, maps = 0, displayType = 0, ends = 0, writes = 0;
    std::string caption;
};

class StationDialogTest : public testing::Test {
protected:
    // The station starts at longitude -2.35 (negative is east) and latitude 48.85, which give
    // locator JN-18-EU; the files are written first so the dialog starts from a saved station.
    void SetUp() override {
        Station& s = program.station;
        s.callSign = "F1XYZ";
        s.longitude = -2.35f;
        s.latitude = 48.85f;
        s.locator = "JN-18-EU";
        s.antennaAltitude = 35;
        s.captureMinElevation = 0;
        s.utcOffset = "-1";
        s.packetProgramPath = "continuer";
        s.bulletinFolder = "rien";
        s.startDelay = "notempo";
        program.paths.dataDir = dir.path().string();
        program.screen.screenWidth = 640;
        program.screen.screenHeight = 480;
        WriteStationFiles(program, fs, 6);
    }
    void run() { StationDialog({program, dialogs, view}); }
    // The chain after the position, keeping everything.
    void keepTheRest(Answer save = Answer::No) {
        dialogs.type("-1");        // UTC offset
        dialogs.type("continuer"); // packet program
        dialogs.type("notempo");   // start delay
        dialogs.type("0");         // rotor link kept off
        dialogs.type("0");         // antenna kept normal
        dialogs.answer(save);
    }
    // Texts of every dialog shown so far, in order, so prompts can be compared by index.
    std::vector<std::string> prompts() const {
        std::vector<std::string> texts;
        for (const auto& r : dialogs.records())
            texts.push_back(r.text);
        return texts;
    }
    test::TempDir dir;
    FileSystem fs;
    Program program;
    ScriptedDialogs dialogs;
    RecordingStationView view{program, fs};
};

// The negative longitude is shown as East without its sign, the packet path is upper-cased, and
// each flag set to 1 adds its line.
TEST_F(StationDialogTest, SummaryText) {
    Station& s = program.station;
    s.packetProgramPath = "c:\\tpk182";
    s.bbsName = "F6KBS";
    s.startDelay = "tempo";
    s.rotorConnected = 1;
    s.antennaFlipped = 1;
    EXPECT_EQ(StationSummaryText(s), "1-Station = F1XYZ\r\n"
                                     "    Longitude Est : 02°21'00''\r\n"
                                     "    Latitude    Nord : 48°51'00''\r\n"
                                     "    QTHlocator  : JN-18-EU\r\n"
                                     "    Altitude Antenne:  35 m\r\n"
                                     "    Elévation mini.  :  0 dg.\r\n"
                                     "    Décalage horaire: -1 h\r\n"
                                     "2-Vous utilisez TPK qui est\r\n"
                                     "    situé dans :C:\\TPK182\r\n"
                                     "    avec F6KBS comme BBS.\r\n"
                                     "3-Démarrage temporisé\r\n"
                                     "4-Télécommande connectée\r\n"
                                     "    antenne basculée.\r\n"
                                     "\r\n"
                                     "Voulez-vous modifier ces données?");
}

// Records run: summary question, call sign, refused locator and its repeat, altitude, minimum
// elevation, UTC offset, packet path, start delay, rotor, antenna, and the save question at 11; no
// coordinate prompt comes, since a valid locator sets them.
TEST_F(StationDialogTest, LocatorAnswerSavedAndReadBackEqual) {
    dialogs.answer(Answer::Yes);
    dialogs.type("f6abc");
    dialogs.type("JS18DU"); // S is beyond R: asked again
    dialogs.type("jn18du");
    dialogs.type("120");
    dialogs.type("5");
    dialogs.type("-2");
    dialogs.type("C:\\WINPACK");
    dialogs.type("");  // Cancel: the start is delayed
    dialogs.type("");  // Cancel: the rotor link is connected
    dialogs.type("0"); // the antenna stays normal
    dialogs.answer(Answer::Yes);
    run();
    EXPECT_EQ(dialogs.pending(), 0u);
    const auto& r = dialogs.records();
    EXPECT_EQ(r[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(r[0].defaultButton, 2);
    EXPECT_EQ(r[0].title, "Coordonnées de la Station :");
    EXPECT_EQ(r[1].text, "Indicatif actuel :\r\nF1XYZ\r\n\r\nEntrez le nouvel\r\nIndicatif. \r\n"
                         "Sinon faire [Enter] ou\r\nClickez sur [OK].");
    EXPECT_EQ(r[1].defaultText, "F1XYZ");
    EXPECT_EQ(r[2].text, "QTH-Locator actuel:\r\n     JN-18-EU\r\n\r\nPour le modifier,\r\n"
                         "entrez 6 caractères.\r\nEx: JN56KL\r\n\r\nSi vous ignorez votre\r\n"
                         "QTH-Locator\r\nfaites [Enter] ou\r\nclickez sur [OK].");
    EXPECT_EQ(r[3].text, r[2].text);
    EXPECT_EQ(r[4].text, "Altitude actuelle\r\nde votre Antenne:\r\n  35 m\r\n\r\nEntrez la\r\n"
                         "Nouvelle Altitude\r\nde votre Antenne:");
    EXPECT_EQ(r[5].text, "Elévation mini. actuelle:\r\n  0 dg\r\n\r\nEntrez la\r\n"
                         "nouvelle élévation mini.:");
    EXPECT_EQ(r[6].text, "Décalage horaire actuel\r\n-1 h\r\n\r\nEntrez le nouveau\r\n"
                         "Décalage horaire\r\nHeure U.T.C. - Heure locale");
    EXPECT_EQ(r[7].text,
              "Vous n'utilisez pas le\r\nPacket.Si vous voulez\r\nl'utiliser,entrez le\r\n"
              "répertoire d'accès.\r\nEx.:[C:\\WINPACK]\r\nou :[C:\\TPK182]\r\n"
              "Sinon,faire [OK]\r\nou [Annuler.]");
    EXPECT_EQ(r[11].text, "Voulez-vous sauvegarder\r\nces nouvelles données?\r\n"
                          "Si 'oui' vous perdez les\r\nanciennes références.");
    EXPECT_EQ(r[11].title, "Votre choix");

    const Station& s = program.station;
    EXPECT_EQ(s.callSign, "F6ABC");
    // Both are the centre of square JN18DU, negative meaning east: J and N give 0° and 40°, the
    // digits add 2° and 8°, D and U add 15' and 50', and half a subsquare adds 2.5' and 1.25',
    // giving 2.291667° east and 48.854167° north.
    EXPECT_NEAR(s.longitude, -2.291667, 1e-5);
    EXPECT_NEAR(s.latitude, 48.854167, 1e-5);
    EXPECT_EQ(s.locator, "JN-18-DU");
    EXPECT_EQ(s.antennaAltitude, 120);
    EXPECT_EQ(s.captureMinElevation, 5);
    EXPECT_EQ(s.utcOffset, "-2");
    // BULLS follows from the packet path typed above; the path in TpkAsksTheBbsUntilGiven gives
    // LISTES instead.
    EXPECT_EQ(s.bulletinFolder, "BULLS");
    EXPECT_TRUE(program.menus.visible("programmes"));
    EXPECT_EQ(s.startDelay, "tempo");
    EXPECT_EQ(s.rotorConnected, 1);
    EXPECT_EQ(s.antennaFlipped, 0);
    EXPECT_EQ(view.caption, "&Télécommande connectée antenne normale.");
    EXPECT_TRUE(program.menus.checked("telecommande"));
    EXPECT_EQ(view.clock, 1);
    EXPECT_EQ(view.maps, 1);
    // Written once because the save question was answered Yes; keepTheRest answers No and nothing
    // is written.
    EXPECT_EQ(view.writes, 1);
    EXPECT_EQ(view.ends, 1);
    EXPECT_EQ(view.displayType, 1);

    // A fresh Program reading the same data directory must find every field as the dialog left it,
    // floats included.
    Program reread;
    reread.paths.dataDir = program.paths.dataDir;
    ASSERT_TRUE(ReadStationFiles(reread, fs));
    const Station& t = reread.station;
    EXPECT_EQ(t.callSign, s.callSign);
    EXPECT_EQ(t.longitude, s.longitude);
    EXPECT_EQ(t.latitude, s.latitude);
    EXPECT_EQ(t.locator, s.locator);
    EXPECT_EQ(t.antennaAltitude, s.antennaAltitude);
    EXPECT_EQ(t.captureMinElevation, s.captureMinElevation);
    EXPECT_EQ(t.utcOffset, s.utcOffset);
    EXPECT_EQ(t.packetProgramPath, s.packetProgramPath);
    EXPECT_EQ(t.bulletinFolder, s.bulletinFolder);
    EXPECT_EQ(t.startDelay, s.startDelay);
    EXPECT_EQ(t.rotorConnected, s.rotorConnected);
    EXPECT_EQ(t.antennaFlipped, s.antennaFlipped);
}

// Prompts here: summary, call sign twice, locator, longitude, help, longitude, latitude, altitude,
// help, altitude, help, altitude and minimum elevation; hence indices 4 to 11 below.
TEST_F(StationDialogTest, CoordinatesAskedAgainWithTheHelpText) {
    dialogs.answer(Answer::Yes);
    dialogs.type(""); // the call sign box comes again
    dialogs.type("F1XYZ");
    dialogs.type("JN-18-EU"); // the present locator: the coordinates are asked
    dialogs.type("2.35");     // two decimals: help
    dialogs.answer(Answer::Ok);
    dialogs.type("-02:21:05");
    dialogs.type("-25:35:65");
    dialogs.type("abc"); // altitude: help
    dialogs.answer(Answer::Ok);
    dialogs.type("40000"); // beyond what the station file takes: help
    dialogs.answer(Answer::Ok);
    dialogs.type("35");
    dialogs.type("0");
    keepTheRest();
    run();
    EXPECT_EQ(dialogs.pending(), 0u);
    const auto texts = prompts();
    EXPECT_EQ(texts[1], texts[2]);
    EXPECT_EQ(texts[4], "Longitude actuelle :\r\n  02°21'00''\r\n\r\nEntrez la nouvelle\r\n"
                        "Longitude :\r\nen dg:min:sec\r\nex : 101:25:09\r\nou en dg décimaux\r\n"
                        "ex : 1.041\r\nValeur =\r\n-Négative vers l'Est\r\n-Positive vers l'Ouest");
    // The default is the stored -2.35 in sexagesimal form: 0.35° is exactly 21 minutes.
    EXPECT_EQ(dialogs.records()[4].defaultText, "-02:21:00");
    EXPECT_EQ(texts[5], "Trois groupes de 2 chiffres séparés par\r\n"
                        "deux points pour les degrés sexagésimaux\r\n"
                        "(éventuellement 3 chiffres pour les degrés)\r\nEx : 101:01:01\r\n"
                        "ou 3 décimales pour les degrés decimaux\r\nEx : 1.041\r\nMerci");
    EXPECT_EQ(texts[7],
              "Latitude actuelle :\r\n  48°51'00''\r\n\r\nEntrez la nouvelle\r\n"
              "Latitude :\r\nen dg:min:sec\r\nex : -25:35:65\r\nou en dg décimaux\r\n"
              "ex : 46.479\r\nValeur =\r\n-Négative vers le Sud\r\n-Positive vers le Nord");
    // Refused altitudes get the same help text as refused coordinates.
    EXPECT_EQ(texts[9], texts[5]);
    EXPECT_EQ(texts[11], texts[5]);
    EXPECT_NEAR(program.station.longitude, -2.351389, 1e-5);
    EXPECT_NEAR(program.station.latitude, -25.601389, 1e-5);
    // The latitude moved by more than 74°, so the maps are drawn again; nothing is written since
    // saving was refused.
    EXPECT_EQ(view.maps, 1);
    EXPECT_EQ(view.writes, 0);
}

TEST_F(StationDialogTest, AThreeDigitLatitudeShowsTheHelpText) {
    dialogs.answer(Answer::Yes);
    dialogs.type("F1XYZ");
    dialogs.type("JN-18-EU");
    dialogs.type("-02:21:05");
    dialogs.type("123:45:00");
    dialogs.answer(Answer::Ok);
    dialogs.type("23:45:00");
    dialogs.type("35");
    dialogs.type("0");
    keepTheRest();
    run();
    EXPECT_EQ(dialogs.pending(), 0u);
    const auto texts = prompts();
    // Longitude is at 3, latitude at 4, help at 5 and latitude again at 6: 123:45:00 is refused
    // for its three degree digits, not read as 23:45:00.
    EXPECT_EQ(texts[4].rfind("Latitude actuelle :", 0), 0u);
    EXPECT_EQ(texts[5].rfind("Trois groupes de 2 chiffres séparés par\r\n", 0), 0u);
    EXPECT_EQ(texts[6], texts[4]);
    EXPECT_NEAR(program.station.latitude, 23.75, 1e-5);
}

TEST_F(StationDialogTest, SmallMoveKeepsTheMaps) {
    dialogs.answer(Answer::Yes);
    dialogs.type("F1XYZ");
    dialogs.type("JN-18-EU");
    dialogs.type("-2.3502");
    dialogs.type("48.8502");
    dialogs.type("35");
    dialogs.type("0");
    keepTheRest();
    run();
    // The float still equals -2.35f, which -2.3502 could not round to, so this small move changes
    // nothing stored, and neither maps nor clock are redrawn; only the closing redraw runs.
    EXPECT_FLOAT_EQ(program.station.longitude, -2.35f);
    EXPECT_EQ(view.maps, 0);
    EXPECT_EQ(view.clock, 0);
    EXPECT_EQ(view.ends, 1);
}

// A longitude of 200 passes the reader and is refused only after the whole chain, save question
// included; after the range message the dialog starts over from the summary, and only that second
// run ends with a redraw.
TEST_F(StationDialogTest, OutOfRangeRunsTheDialogAgain) {
    dialogs.answer(Answer::Yes);
    dialogs.type("F1XYZ");
    dialogs.type("JN-18-EU");
    dialogs.type("200.000");
    dialogs.type("48.850");
    dialogs.type("35");
    dialogs.type("0");
    keepTheRest();
    dialogs.answer(Answer::Ok); // the range message
    dialogs.answer(Answer::Yes);
    dialogs.type("F1XYZ");
    dialogs.type("JN18EU");
    dialogs.type("35");
    dialogs.type("0");
    keepTheRest();
    run();
    EXPECT_EQ(dialogs.pending(), 0u);
    bool shown = false;
    for (const auto& r : dialogs.records())
        shown |= r.text == "Réfléchissez!! vous devez vous limiter\r\n"
                           "à + ou - 180 degrés de Longitude !!\r\n"
                           "et à + ou - 90 degrés de Latitude !!";
    EXPECT_TRUE(shown);
    EXPECT_EQ(program.station.locator, "JN-18-EU");
    EXPECT_EQ(view.ends, 1);
}

// This packet path brings a BBS prompt titled PACKET, shown with the present empty name; the empty
// answer is refused and the prompt comes again until a name is typed.
TEST_F(StationDialogTest, TpkAsksTheBbsUntilGiven) {
    dialogs.answer(Answer::Yes);
    dialogs.type("F1XYZ");
    dialogs.type("JN18EU");
    dialogs.type("35");
    dialogs.type("0");
    dialogs.type("-1");
    dialogs.type("d:\\tpk182");
    dialogs.type("");
    dialogs.type("F6KBS");
    dialogs.type("notempo");
    dialogs.type("0");
    dialogs.type("0");
    dialogs.answer(Answer::No);
    run();
    EXPECT_EQ(dialogs.pending(), 0u);
    const auto& r = dialogs.records();
    EXPECT_EQ(r[7].text, "Vous utilisez le BBS \r\n    \r\nFaites [OK] pour\r\n"
                         "confirmer ou entrez le\r\nnouveau BBS.");
    EXPECT_EQ(r[7].title, "PACKET");
    EXPECT_EQ(program.station.bbsName, "F6KBS");
    // This path sets the LISTES folder and leaves the programs menu hidden, unlike the path in
    // LocatorAnswerSavedAndReadBackEqual.
    EXPECT_EQ(program.station.bulletinFolder, "LISTES");
    EXPECT_FALSE(program.menus.visible("programmes"));
}

// Answering No still rebuilds the empty locator from the stored coordinates and runs the closing
// redraw.
TEST_F(StationDialogTest, NoChangeRecomputesTheLocator) {
    program.station.locator = "";
    dialogs.answer(Answer::No);
    run();
    EXPECT_EQ(program.station.locator, "JN-18-EU");
    EXPECT_EQ(view.ends, 1);
}

// Each refusal ends the dialog with no redraw. OpenStationMenu shows its own refusal while storage
// is on, and nothing once storage is off with only listeacces checked.
TEST_F(StationDialogTest, Refusals) {
    program.run.storageOn = true;
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    run();
    EXPECT_EQ(dialogs.last().text, "Au préalable arrêtez le stockage!");
    EXPECT_EQ(dialogs.last().title, "Mise à jour des paramètres de la station");
    dialogs.answer(Answer::Ok);
    OpenStationMenu(program, dialogs);
    EXPECT_EQ(dialogs.last().title, "Non autorisé");
    program.run.storageOn = false;
    program.menus.setChecked("listeacces", true);
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    run();
    EXPECT_EQ(dialogs.last().text, "Pour modifier,passez\r\nen mode Tempsréel.");
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Information);
    EXPECT_EQ(view.ends, 0);
    dialogs.clearRecords();
    OpenStationMenu(program, dialogs);
    EXPECT_TRUE(dialogs.records().empty());
}

// An empty answer, Cancel, turns each switch to the opposite of its present state and 1 keeps it
// set; an unreadable rotor answer leaves the rotor disconnected. The testrotor menu is enabled
// only while the rotor is connected.
TEST_F(StationDialogTest, RotorSwitchesFollowTheAnswers) {
    struct Case {
        short connected, flipped;
        const char* rotorAnswer;
        const char* antennaAnswer;
        short newConnected, newFlipped;
        const char* caption;
    };
    const Case cases[] = {
        {1, 1, "1", "1", 1, 1, "&Télécommande connectée antenne basculée."},
        {1, 1, "", "", 0, 0, "&Télécommande non connectée"},
        {0, 0, "", "", 1, 1, "&Télécommande connectée antenne basculée."},
        {0, 0, "0", "0", 0, 0, "&Télécommande non connectée"},
        {1, 0, "garbage", "0", 0, 0, "&Télécommande non connectée"},
    };
    for (const Case& c : cases) {
        program.station.rotorConnected = c.connected;
        program.station.antennaFlipped = c.flipped;
        dialogs.clearRecords();
        dialogs.answer(Answer::Yes);
        dialogs.type("F1XYZ");
        dialogs.type("JN18EU");
        dialogs.type("35");
        dialogs.type("0");
        dialogs.type("-1");
        dialogs.type("continuer");
        dialogs.type("notempo");
        dialogs.type(c.rotorAnswer);
        dialogs.type(c.antennaAnswer);
        dialogs.answer(Answer::No);
        run();
        EXPECT_EQ(program.station.rotorConnected, c.newConnected) << c.rotorAnswer;
        EXPECT_EQ(program.station.antennaFlipped, c.newFlipped);
        EXPECT_EQ(view.caption, c.caption);
        EXPECT_EQ(program.menus.enabled("testrotor"), c.newConnected == 1);
    }
    // Records are cleared each pass, so these come from the last case, rotor connected and antenna
    // not flipped; prompts 8 and 9 describe those present states.
    EXPECT_EQ(dialogs.records()[8].text, "La télécommande\r\nest connectée.\r\n"
                                         "Faites [Annuler] pour\r\nla supprimer\r\n"
                                         "ou [OK] pour confirmer.");
    EXPECT_EQ(dialogs.records()[9].text, "L'antenne n'est\r\npas basculée à\r\n180 degrés.\r\n"
                                         "Faire [Annuler] pour\r\nla basculer\r\n"
                                         "ou [OK] pour confirmer.");
}

} // namespace
} // namespace nuvek
