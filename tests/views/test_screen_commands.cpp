/*
 * Tests the menu and screen commands of the main view: choosing a display type, switching and
 * saving colour schemes, the screen definition message, the satellite image and trace choices,
 * leaving the globe by double click, and the satellite colour table. Each test builds a
 * ViewFixture and, where questions are asked, a ScriptedDialogs with queued answers. Results are
 * read back from the menu check marks, the canvas visibility, the run state and the counters in
 * f.links.
 */
#include <gtest/gtest.h>

#include "platform/headless/scripted_dialogs.h"
#include "view_fixture.h"

namespace nuvek {
namespace {

using test::ViewFixture;

// While the orbit list is checked and the calculation mode is AccessibleOrbits, each map type is
// refused with one Ok message, and the table stays in force and the map's menu item stays
// unchecked.
TEST(DisplayTypes, MapTypesAreRefusedDuringTheOrbitList) {
    for (short type : {Planisphere, GlobeDisplay, AzimuthalMap, VisibleHemisphere}) {
        ViewFixture f;
        ScriptedDialogs dialogs;
        f.program.menus.setChecked("listeacces", true);
        f.program.run.calcMode = AccessibleOrbits;
        f.program.run.displayType = TableDisplay;
        dialogs.answer(Answer::Ok);
        EXPECT_FALSE(ChooseDisplayType(f.program, f.surfaces, f.view, dialogs, type));
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.last().text,
                  "Mode d'affichage non autorisé\r\ndans ce Mode de Calcul ou si\r\n"
                  "vous utilisez un Seul Satellite\r\nd'une Liste.\r\n"
                  "Passez en Calcul Temps Réel\r\nou prenez une Liste complète.");
        EXPECT_EQ(dialogs.last().title, "NUVEK919");
        EXPECT_EQ(dialogs.last().buttons, DialogButtons::Ok);
        EXPECT_EQ(f.program.run.displayType, TableDisplay);
        EXPECT_FALSE(f.program.menus.checked(displayTypeItems[type]));
    }
}

// The table is accepted, with no dialog, even with the orbit list checked.
TEST(DisplayTypes, TableIsAllowedDuringTheOrbitList) {
    ViewFixture f;
    ScriptedDialogs dialogs;
    f.program.menus.setChecked("listeacces", true);
    f.program.run.displayType = Planisphere;
    EXPECT_TRUE(ChooseDisplayType(f.program, f.surfaces, f.view, dialogs, TableDisplay));
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_EQ(f.program.run.displayType, TableDisplay);
    EXPECT_TRUE(f.program.menus.checked("tableau"));
    EXPECT_TRUE(f.surfaces.Image1.visible());
    EXPECT_FALSE(f.surfaces.Image10.visible());
}

struct AreaCase {
    short type;
    std::vector<Canvas MainSurfaces::*> shown;
    std::vector<Canvas MainSurfaces::*> hidden;
};

TEST(DisplayTypes, EachTypeShowsItsAreas) {
    using S = MainSurfaces;
    const AreaCase cases[] = {
        {TableDisplay, {&S::Image1, &S::Image4}, {&S::Image10, &S::Image6, &S::Image11}},
        {Planisphere, {&S::Image6, &S::Image10, &S::Image4}, {&S::Image1, &S::Image9, &S::Image14}},
        {GlobeDisplay, {&S::Image9, &S::Image7, &S::Image10}, {&S::Image6, &S::Image1}},
        {AzimuthalMap, {&S::Image11, &S::Image14, &S::Image10}, {&S::Image4, &S::Image12}},
        {VisibleHemisphere, {&S::Image12, &S::Image14, &S::Image10}, {&S::Image4, &S::Image11}},
    };
    for (const AreaCase& c : cases) {
        ViewFixture f;
        ScriptedDialogs dialogs;
        // Starts from another type so that each choice is a real change and the maps are redrawn
        // once.
        f.program.run.displayType = c.type == TableDisplay ? Planisphere : TableDisplay;
        ChooseDisplayType(f.program, f.surfaces, f.view, dialogs, c.type);
        EXPECT_EQ(f.links.maps, 1) << c.type;
        EXPECT_TRUE(f.program.menus.checked(displayTypeItems[c.type]));
        EXPECT_EQ(f.program.run.lastDisplayType, c.type);
        for (auto area : c.shown)
            EXPECT_TRUE((f.surfaces.*area).visible()) << c.type;
        for (auto area : c.hidden)
            EXPECT_FALSE((f.surfaces.*area).visible()) << c.type;
    }
}

// Choosing the type already in force returns true without redrawing the maps.
TEST(DisplayTypes, TheTypeInForceOnlyMovesTheCheckMarks) {
    ViewFixture f;
    ScriptedDialogs dialogs;
    f.program.run.displayType = Planisphere;
    EXPECT_TRUE(ChooseDisplayType(f.program, f.surfaces, f.view, dialogs, Planisphere));
    EXPECT_EQ(f.links.maps, 0);
    EXPECT_TRUE(f.program.menus.checked("planisphere"));
    EXPECT_FALSE(f.program.menus.checked("tableau"));
}

// Two Yes answers: the first switches scheme 0 to 1, the second saves it; both questions default
// to their second button.
TEST(ScreenColours, YesSwitchesTheSchemeAndAsksToSave) {
    ViewFixture f;
    ScriptedDialogs dialogs;
    f.program.station.colourScheme = 0;
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    ChangeScreenColours(f.program, f.surfaces, f.view, dialogs);
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[0].text, "Changer les couleurs");
    EXPECT_EQ(dialogs.records()[0].buttons, DialogButtons::YesNo);
    EXPECT_EQ(dialogs.records()[0].defaultButton, 2);
    EXPECT_EQ(dialogs.records()[1].text, "On sauvegarde les couleurs?");
    EXPECT_EQ(dialogs.records()[1].buttons, DialogButtons::YesNo);
    EXPECT_EQ(dialogs.records()[1].defaultButton, 2);
    EXPECT_EQ(f.program.station.colourScheme, 1);
    EXPECT_EQ(f.program.palette.appliedScheme, 1);
    EXPECT_EQ(f.program.palette.slot[0], StandardColour(14));
    EXPECT_EQ(f.links.stationWrites, 1);
}

// A No to the first question ends the command, with one dialog, scheme 0 and nothing written.
TEST(ScreenColours, NoKeepsTheSchemeAndAsksNothingMore) {
    ViewFixture f;
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::No);
    ChangeScreenColours(f.program, f.surfaces, f.view, dialogs);
    EXPECT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(f.program.station.colourScheme, 0);
    EXPECT_EQ(f.links.stationWrites, 0);
}

// Once saving has been answered Yes, a later change answered No still writes the station file, so
// the count reaches 2.
TEST(ScreenColours, ASavedAnswerKeepsWritingTheStationFile) {
    ViewFixture f;
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    ChangeScreenColours(f.program, f.surfaces, f.view, dialogs);
    dialogs.answer(Answer::No);
    ChangeScreenColours(f.program, f.surfaces, f.view, dialogs);
    EXPECT_EQ(f.program.station.colourScheme, 1);
    EXPECT_EQ(f.links.stationWrites, 2);
}

TEST(ScreenDefinition, NumbersKeepTheirLeadingBlank) {
    ViewFixture f;
    ScriptedDialogs dialogs;
    auto& g = f.program.screen.geometry;
    // Rows 5 and 6 hold width and height; column 2 holds the screen, column 0 the image at the
    // design size.
    g[5][2] = 800;
    g[6][2] = 600;
    g[5][0] = 638;
    g[6][0] = 440;
    dialogs.answer(Answer::Ok);
    // The last argument picks the column used for the image line: 0 gives 638 x 440, 2 gives 800 x
    // 600.
    ShowScreenDefinition(f.program, dialogs, 0);
    EXPECT_EQ(dialogs.last().text,
              "Définition de l'écran    =   800 x 600\r\n\r\nDimensions de l'image =  638 x 440");
    EXPECT_EQ(dialogs.last().buttons, DialogButtons::Ok);
    EXPECT_EQ(ScreenDefinitionText(f.program, 2),
              "Définition de l'écran    =   800 x 600\r\n\r\nDimensions de l'image =  800 x 600");
}

TEST(MenuCommands, SatelliteImageAndTraces) {
    ViewFixture f;
    // Each image style choice moves the check marks and renews the maps, so two calls give two
    // renewals.
    ChooseSatelliteImage(f.program, f.view, 1);
    EXPECT_EQ(f.program.screen.satelliteImageStyle, 1);
    EXPECT_TRUE(f.program.menus.checked("satantenne"));
    EXPECT_FALSE(f.program.menus.checked("satcercle"));
    ChooseSatelliteImage(f.program, f.view, 0);
    EXPECT_TRUE(f.program.menus.checked("satcercle"));
    EXPECT_EQ(f.links.mapRenewals, 2);

    // In AccessHours mode the trace choice only changes the word and the check marks.
    f.program.run.calcMode = AccessHours;
    ChooseTraces(f.program, f.view, false);
    EXPECT_EQ(f.view.traceWord, "Sans");
    EXPECT_TRUE(f.program.menus.checked("sanstrace"));
    EXPECT_FALSE(f.program.menus.checked("avectrace"));
    EXPECT_EQ(f.links.mapRenewals, 2); // maps are renewed for the traces in real time only
    f.program.run.calcMode = RealTime;
    ChooseTraces(f.program, f.view, true);
    EXPECT_EQ(f.view.traceWord, "Avec");
    EXPECT_EQ(f.links.mapRenewals, 3);
}

// The double click returns to the last display type, unchecks visuglobe, resets the Enter control,
// clears the pick and sets pickState to 7.
TEST(MenuCommands, DoubleClickLeavesTheGlobeView) {
    ViewFixture f;
    f.program.menus.setChecked("visuglobe", true);
    f.program.run.displayType = GlobeDisplay;
    f.program.run.lastDisplayType = TableDisplay;
    f.view.controls.Enter.text = "Globe";
    f.view.controls.Enter.visible = true;
    f.view.pickedSatellite = 3;
    DoubleClickMain(f.program, f.surfaces, f.view);
    EXPECT_EQ(f.program.run.displayType, TableDisplay);
    EXPECT_FALSE(f.program.menus.checked("visuglobe"));
    EXPECT_TRUE(f.program.menus.checked("tableau"));
    EXPECT_EQ(f.view.controls.Enter.text, "ENTER");
    EXPECT_FALSE(f.view.controls.Enter.visible);
    EXPECT_TRUE(f.surfaces.Image1.visible());
    EXPECT_FALSE(f.surfaces.Image10.visible());
    EXPECT_EQ(f.view.pickedSatellite, 0);
    EXPECT_EQ(f.view.pickState, 7);
}

TEST(SatelliteColours, LighterEntriesOnlyWithMoreThan256Colours) {
    NullViewLinks links;
    MainView view(links);
    // With 256 colours the table keeps standard entries; with 1250 several entries take other
    // values while entry 14 stays standard.
    FillSatelliteColours(view, 256);
    EXPECT_EQ(view.satelliteColours[1], 0xFFFF00u);
    EXPECT_EQ(view.satelliteColours[9], StandardColour(9));
    FillSatelliteColours(view, 1250);
    EXPECT_EQ(view.satelliteColours[1], 0x6464FFu);
    EXPECT_EQ(view.satelliteColours[2], 0x32C896u);
    EXPECT_EQ(view.satelliteColours[4], 0xB49600u);
    EXPECT_EQ(view.satelliteColours[5], 0xB400FFu);
    EXPECT_EQ(view.satelliteColours[6], 0xA5D264u);
    EXPECT_EQ(view.satelliteColours[9], 0x00BEFFu);
    EXPECT_EQ(view.satelliteColours[14], StandardColour(14));
    // 0xFF7800 counts as 1250 colours and 0xFF8000 as 256.
    EXPECT_EQ(ColourDepthOf(0xFF7800), 1250);
    EXPECT_EQ(ColourDepthOf(0xFF8000), 256);
}

} // namespace
} // namespace nuvek
