/*
 * Tests the rotor's menu logic through a recording view and scripted dialogs: PublishRotor with
 * RotorItemText, the connect-and-flip menu, the rotor test, link errors and the start-up state.
 * ScriptedDialogs hands out queued answers in order and records each box it shows. Each test
 * therefore queues its answers, calls the menu, and then checks the records, the Program's station
 * flags and menus, and what the view was told.
 */
#include "rotor/rotor_command.h"

#include "platform/headless/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

// One row of the parameter table: the state published before, the new position and Doppler shift,
// whether the antenna is flipped, and the item text expected afterwards.
struct PublishCase {
    const char* what;
    PublishedRotor before;
    double azimuthDeg, elevationDeg, dopplerKHz;
    bool flipped;
    const char* text;
};

class PublishRotorTest : public testing::TestWithParam<PublishCase> {};

TEST_P(PublishRotorTest, MovesOnlyBeyondTheThresholds) {
    const PublishCase& c = GetParam();
    PublishedRotor p = c.before;
    // PublishRotor updates p in place, so each row starts from its own before state.
    PublishRotor(p, c.azimuthDeg, c.elevationDeg, c.dopplerKHz, c.flipped);
    EXPECT_EQ(RotorItemText(p), c.text) << c.what;
}

// Traced from the rows: azimuth and elevation move at 2 degrees or more, and across north they
// count the short way (359 to 1 moves, 359.5 to 0.5 does not). A shift change of 0.04 kHz is
// ignored and one of 0.06 kHz is published. Flipped gives azimuth + 180 modulo 360 and elevation
// 180 − elevation, so 270, 45 becomes 90, 135. A negative elevation publishes 0, or 180 when
// flipped, even after a move under 2 degrees. The third field is the shift in hertz, so −2.345 kHz
// gives −2345.
INSTANTIATE_TEST_SUITE_P(
    Cases, PublishRotorTest,
    testing::Values(
        PublishCase{"across north by 358", {359.0f, 10, 0}, 1.0, 10, 0, false, "1.0|10.0|00"},
        PublishCase{"across north by 359", {359.5f, 10, 0}, 0.5, 10, 0, false, "359.5|10.0|00"},
        PublishCase{"below 2 degrees", {100.0f, 10, 0}, 101.5, 10, 0, false, "100.0|10.0|00"},
        PublishCase{"exactly 2 degrees", {100.0f, 10, 0}, 102.0, 12, 0, false, "102.0|12.0|00"},
        PublishCase{"elevation below 2", {100.0f, 10, 0}, 100, 11.9, 0, false, "100.0|10.0|00"},
        PublishCase{"flipped fresh start", {}, 10, 30, 0, true, "190.0|150.0|00"},
        PublishCase{"flipped below horizon", {190.0f, 150, 0}, 10, -1, 0, true, "190.0|180.0|00"},
        PublishCase{"normal below horizon", {10.0f, 1.5f, 0}, 10, -0.5, 0, false, "10.0|0.0|00"},
        PublishCase{"flipped past 360", {}, 270, 45, 0, true, "90.0|135.0|00"},
        PublishCase{"Doppler by 0.04", {0, 0, 1.0f}, 0, 0, 1.04, false, "0.0|0.0|1000"},
        PublishCase{"Doppler by 0.05", {0, 0, 1.0f}, 0, 0, 1.06, false, "0.0|0.0|1060"},
        PublishCase{"example", {}, 123.4, 10, -2.345, false, "123.4|10.0|-2345"}));

// Records each call the menu code makes, keeping the argument or bumping a counter;
// followedSatellite() returns whatever name the test put in followed.
struct RecordingRotorView final : RotorMenuView {
    void setRotorMenuCaption(const std::string& c) override { caption = c; }
    void publishRotorItem(const std::string& t, std::optional<RotorPosition> p) override {
        text = t;
        position = p;
    }
    void layoutRightColumn() override { ++layouts; }
    void redrawRotorMaps() override { ++mapRedraws; }
    std::string followedSatellite() override { return followed; }
    void hideFollowedSatellite() override { ++hidden; }
    void writeStationFile() override { ++writes; }
    std::string followed;
    // Start from the disconnected caption and the no-data item, so the tests see only what the
    // menu changes.
    std::string caption = kDisconnectedRotorCaption;
    std::string text = kNoRotorItem;
    std::optional<RotorPosition> position;
    int layouts = 0, mapRedraws = 0, hidden = 0, writes = 0;
};

class RotorMenuTest : public testing::Test {
protected:
    // The menu writes through this context into the fixture's own members, which the tests read
    // afterwards; lastAnswer, for one, is checked after the call.
    RotorMenuContext context() { return {program, dialogs, view, lastAnswer}; }
    Program program;
    ScriptedDialogs dialogs;
    RecordingRotorView view;
    short lastAnswer = 0;
};

TEST_F(RotorMenuTest, RefusedOutsideRealTime) {
    // A mode other than real time, here PassData, refuses the link with a single information box
    // and one layout of the right column, and the station stays disconnected.
    program.run.calcMode = PassData;
    dialogs.answer(Answer::Ok);
    RotorLinkMenu(context(), view.caption);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text, "Impossible de télécommander\r\nLes calculs ne sont pas en "
                                   "temps réel!");
    EXPECT_EQ(dialogs.last().title, "Information");
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Exclamation);
    EXPECT_EQ(view.layouts, 1);
    EXPECT_EQ(program.station.rotorConnected, 0);
}

TEST_F(RotorMenuTest, ConnectsFlipsAndSaves) {
    view.followed = "Ao-10";
    program.lists.listA.entries.push_back({});
    program.lists.listA.entries.back().name = "Ao-10";
    // The answers are consumed in the order the boxes appear.
    dialogs.answer(Answer::Yes); // connect
    dialogs.answer(Answer::Yes); // flip
    dialogs.answer(Answer::Yes); // save
    RotorLinkMenu(context(), view.caption);
    const auto& r = dialogs.records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].text, "Télécommande antenne non connectée.\r\nVoulez-vous l'installée(O/N)?");
    EXPECT_EQ(r[0].title, "Votre choix:");
    EXPECT_EQ(r[0].defaultButton, 2);
    EXPECT_EQ(r[1].text, "L'antenne n'est pas basculée à 180 degrés.\r\nVoulez-vous modifier?");
    EXPECT_EQ(r[1].title, "votrechoix");
    EXPECT_EQ(r[2].text, "Vous voulez sauvegarder les modifications?");
    EXPECT_EQ(r[2].title, "Votre choix");
    EXPECT_EQ(program.station.rotorConnected, 1);
    EXPECT_EQ(program.station.antennaFlipped, 1);
    EXPECT_TRUE(program.menus.checked("telecommande"));
    EXPECT_TRUE(program.menus.enabled("testrotor"));
    EXPECT_EQ(view.caption, "&Télécommande connectée antenne basculée");
    // Nothing is hidden here because the followed name, Ao-10, is in list A; in the next test
    // nothing is followed, so the view is told to hide it.
    EXPECT_EQ(view.hidden, 0);
    EXPECT_EQ(view.writes, 1);
    EXPECT_EQ(view.mapRedraws, 1);
    EXPECT_EQ(lastAnswer, 6);
}

TEST_F(RotorMenuTest, FreshConnectionKeptFlippedUsesTheProgramsCaption) {
    program.station.antennaFlipped = 1;
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::No);
    RotorLinkMenu(context(), view.caption);
    EXPECT_EQ(dialogs.records()[0].text,
              "Télécommande antenne non connectée.\r\nVoulez-vous l'installée(O/N)?\r\n"
              "Si Oui vous devez choisir un satellite.");
    EXPECT_EQ(dialogs.records()[1].text,
              "L'antenne est basculée à 180 degrés.\r\nVoulez-vous modifier?");
    EXPECT_EQ(view.caption, "&Télécommande connextée antenne basculée");
    EXPECT_EQ(view.hidden, 1); // no satellite followed
    EXPECT_EQ(view.writes, 0);
}

TEST_F(RotorMenuTest, DisconnectWhenNotKept) {
    program.station.rotorConnected = 1;
    program.menus.setChecked("telecommande", true);
    view.text = "12.0|3.0|0";
    dialogs.answer(Answer::No); // not kept
    dialogs.answer(Answer::No); // no save
    // The caption passed here, not the view's, decides the question: it opens the first box
    // without its ampersand.
    RotorLinkMenu(context(), "&Télécommande connectée antenne normale.");
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[0].text,
              "Télécommande connectée antenne normale.\r\nVoulez-vous la maintenir(O/N)?");
    EXPECT_EQ(program.station.rotorConnected, 0);
    EXPECT_FALSE(program.menus.checked("telecommande"));
    EXPECT_FALSE(program.menus.enabled("testrotor"));
    // Leaving the link clears the published item and restores the disconnected caption and menus.
    EXPECT_EQ(view.text, "Pas de Datas");
    EXPECT_EQ(view.caption, "&Télécommande antenne déconnectée");
}

TEST_F(RotorMenuTest, KeptWithoutChangeAsksNoSave) {
    program.station.rotorConnected = 1;
    view.caption = "&Télécommande connectée antenne normale.";
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    RotorLinkMenu(context(), view.caption);
    // Only two boxes: with nothing changed, the save question is never asked.
    EXPECT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(view.caption, "&Télécommande connectée antenne normale.");
    EXPECT_EQ(lastAnswer, 7);
}

TEST_F(RotorMenuTest, TestPositions) {
    struct Case {
        short connected, flipped;
        const char* text;
        const char* box;
        const char* title;
    };
    // Each connected row publishes a test position and describes it in a box, and the flipped row
    // shows elevation 135 and the south; the unconnected row only says the link is absent, with an
    // empty title.
    const Case cases[] = {
        {1, 0, "0.0|45.0|0.000", "Test des Rotors:\r\nDirection = NORD\r\nElévation = 45. degrés.",
         " Azimut=0.0degrés /Elévation=45.0degrés"},
        {1, 1, "0.0|135.0|0.000",
         "Test des Rotors:\r\nDirection = SUD\r\nElévation = 45. degrés.\r\nAntenne basculée",
         " Azimut=0.0degrés/Elévation=135.0degrés"},
        {0, 0, "Pas de Datas", "Télécommande non connectée", ""},
    };
    for (const Case& c : cases) {
        program.station.rotorConnected = c.connected;
        program.station.antennaFlipped = c.flipped;
        view.text = kNoRotorItem;
        dialogs.answer(Answer::Ok);
        TestRotorMenu(context());
        EXPECT_EQ(view.text, c.text);
        EXPECT_EQ(dialogs.last().text, c.box);
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(dialogs.last().icon, DialogIcon::Exclamation);
    }
    // The maps are redrawn on each of the three calls, the unconnected one included.
    EXPECT_EQ(view.mapRedraws, 3);
}

TEST(RotorLinkError, Messages) {
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Ok);
    dialogs.answer(Answer::Ok);
    // Each error code gets its own text, and code 1 also has its own title.
    ShowLinkError(dialogs, 6);
    ShowLinkError(dialogs, 1);
    EXPECT_EQ(dialogs.records()[0].text,
              "Essai de connexion du Rotor infructueux.\r\nTélécommande non connectée.");
    EXPECT_EQ(dialogs.records()[1].text, "Télécommande = Erreur DDE inattendue");
    EXPECT_EQ(dialogs.records()[1].title, "nuvek919 Echec de DDE");
}

TEST(RotorStartState, MenuFromTheStationFile) {
    Program program;
    RecordingRotorView view;
    program.station.rotorConnected = 1;
    program.station.antennaFlipped = 1;
    // No dialogs are passed: the start-up caption and menus come only from the station flags.
    ShowStartRotorState(program, view);
    EXPECT_EQ(view.caption, "&Télécommande connectée antenne basculée.");
    EXPECT_TRUE(program.menus.checked("telecommande"));
    EXPECT_TRUE(program.menus.enabled("testrotor"));
}

} // namespace
} // namespace nuvek
