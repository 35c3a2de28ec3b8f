// The Sun/Moon views' drawing: the shading of the night side along a traced line and the
// Moon's phase picture.
#include <gtest/gtest.h>

#include "platform/headless/scripted_dialogs.h"
#include "view_fixture.h"
#include "views/sun_moon.h"

namespace nuvek {
namespace {

using test::matchesGolden;
using test::ViewFixture;

// The reference screen's values: map from x 24 over 472 pixels, edges 111 pixels from the
// map's centre line at y 126.4.
ShadeSetup ReferenceShade(int mode, double latitude) {
    ScreenLayout layout = ComputeScreenLayout(638, 440);
    return ShadeSetupOf(layout, mode, latitude, 261, 66.5);
}

TEST(ShadeStep, TheFirstPointAndShortStepsDrawNothing) {
    const ShadeSetup s = ReferenceShade(1, 20);
    ShadeState state;
    EXPECT_TRUE(ShadeStep(s, state, 100, 80).lines.empty());
    EXPECT_TRUE(ShadeStep(s, state, 101, 90).lines.empty()); // one pixel across
    EXPECT_EQ(ShadeStep(s, state, 104, 90).lines.size(), 5U);
}

TEST(ShadeStep, MedianLineOffsetsAreZero) {
    struct Case {
        double latitude;
        int x0, y0, x1, y1;
        int edgeY; // the map limit on the body's side
    };
    const Case cases[] = {
        {23, 100, 80, 110, 100, 14},    // northern summer: from the line up to the top
        {-23, 300, 150, 306, 138, 238}, // southern summer: down to the bottom
        {5, 400, 200, 396, 190, 14},    // a step to the left
    };
    for (const Case& c : cases) {
        const ShadeSetup s = ReferenceShade(0, c.latitude);
        ShadeState state;
        ShadeStep(s, state, c.x0, c.y0);
        const ShadeDrawing d = ShadeStep(s, state, c.x1, c.y1);
        EXPECT_TRUE(d.boxes.empty());
        const int columns = std::abs(c.x1 - c.x0) + 1;
        ASSERT_EQ(static_cast<int>(d.lines.size()), c.x1 > c.x0 ? columns : 0) << c.latitude;
        const double slope = double(c.y1 - c.y0) / (c.x1 - c.x0);
        for (int k = 0; k < static_cast<int>(d.lines.size()); ++k) {
            const CanvasLine& l = d.lines[static_cast<std::size_t>(k)];
            EXPECT_EQ(l.x1, c.x0 + k);
            EXPECT_EQ(l.x2, c.x0 + k);
            EXPECT_EQ(l.y1, static_cast<int>(RoundEven(c.y0 + slope * k))) << k;
            EXPECT_EQ(l.y2, c.edgeY) << k;
        }
    }
}

TEST(ShadeStep, AStepAcrossTheRightEndWrapsItsLines) {
    const ShadeSetup s = ReferenceShade(0, 10);
    ASSERT_DOUBLE_EQ(s.mapPeriod, 472);
    ShadeState state;
    ShadeStep(s, state, 490, 100);
    // From x 490 on the right to x 30 on the left: the columns beyond 496 come back at the
    // map's left end.
    const ShadeDrawing d = ShadeStep(s, state, 30, 100);
    ASSERT_FALSE(d.lines.empty());
    int wrapped = 0;
    for (const CanvasLine& l : d.lines) {
        EXPECT_GE(l.x1, 24);
        EXPECT_LE(l.x1, 496);
        if (l.x1 < 100) ++wrapped;
    }
    EXPECT_EQ(d.lines.front().x1, 490);
    EXPECT_EQ(d.lines.back().x1, 31); // 30 + 472 + 1 brought back by the period
    EXPECT_EQ(wrapped, 7);
    // Going the other way across the left end draws nothing.
    ShadeState back;
    ShadeStep(s, back, 30, 100);
    EXPECT_TRUE(ShadeStep(s, back, 490, 100).lines.empty());

    // A rising step across the end, after a flat one: the shading climbs from the old point to
    // the new one over the step's own width, instead of going on at the last step's slope.
    ShadeState rising;
    ShadeStep(s, rising, 480, 100);
    ShadeStep(s, rising, 490, 100);
    const ShadeDrawing up = ShadeStep(s, rising, 30, 84);
    EXPECT_EQ(up.lines.front().y1, 100);
    EXPECT_EQ(up.lines.back().y1, 84);
}

TEST(ShadeStep, TheGreyZoneMarksTheTwilightBand) {
    const ShadeSetup s = ReferenceShade(1, 23);
    EXPECT_DOUBLE_EQ(s.shadeAmplitude, 10);
    ShadeState state;
    ShadeStep(s, state, 200, 120);
    const ShadeDrawing d = ShadeStep(s, state, 206, 124);
    EXPECT_EQ(d.lines.size(), 7U);
    EXPECT_EQ(d.boxes.size(), 7U);
    for (const CanvasLine& b : d.boxes) {
        EXPECT_LT(b.x1, b.x2);
        EXPECT_GE(b.y2, b.y1);
    }
}

// The calendar's last line, the eclipse forecast, stands whole inside the strip.
TEST(PhaseCalendar, TheLastLineFitsInTheStrip) {
    for (const auto& [width, height] : {std::pair{638, 440}, std::pair{800, 600}}) {
        ViewFixture f(width, height);
        const int rows = f.view.layout.moonRows;
        ASSERT_GE(rows, 8);
        PrintPhaseText(f.surfaces, f.view, rows, "Aucune prévision d'éclipse jusqu'au 03/02/27");
        const double bottom = f.surfaces.Image10.currentY() + f.surfaces.Image10.textHeight();
        EXPECT_LE(bottom, f.surfaces.Image10.height()) << width << " " << f.view.stripLinePitch;
    }
}

// The phase picture stands under its heading "Phase du jour", beside the calendar rows:
// it hides neither the real-time headings above ("Doppler", "à", "Mhz"), nor its own
// heading, nor a row, nor the lines of the age and of the eclipses under it.
TEST(PhaseCalendar, ThePictureStandsUnderItsHeading) {
    for (const auto& [width, height] :
         {std::pair{638, 440}, std::pair{638, 463}, std::pair{813, 440}, std::pair{800, 600}}) {
        ViewFixture f(width, height);
        f.program.run.calcMode = RealTime;
        f.program.run.displayType = Planisphere;
        f.program.menus.setChecked("phaselune", true);
        f.view.newLayout = true;
        ShowDisplayAreas(f.program, f.surfaces, f.view);
        DrawRealTimeHeadings(f.program, f.surfaces, f.view);
        const Canvas& strip = f.surfaces.Image10;
        const Canvas& picture = f.surfaces.Image15;
        const double headingBottom =
            (f.view.tableFirstLine - 1) * f.view.stripLinePitch + strip.textHeight();
        EXPECT_GE(picture.top(), headingBottom) << width << "x" << height;
        EXPECT_GE(picture.left(), f.view.phaseHeadingX) << width << "x" << height;
        EXPECT_LE(picture.left() + picture.width(), strip.width()) << width << "x" << height;
        // The widest row ends left of it; the age line begins below it.
        PrintPhaseRow(
            f.surfaces, f.view,
            {1, "Dernier Quartier", "---- Mercredi  ", "---  27/01/2027", " --- 23h41m  UTC"});
        EXPECT_LT(strip.currentX(), picture.left()) << width << "x" << height;
        const int rows = f.view.layout.moonRows;
        EXPECT_LE(picture.top() + picture.height(),
                  (f.view.tableFirstLine + rows - 1) * f.view.stripLinePitch)
            << width << "x" << height;
    }
}

// The phase picture on Image15 at the quarters and two crescents.
class PhasePicture : public ::testing::TestWithParam<std::pair<float, const char*>> {};

TEST_P(PhasePicture, AsDrawn) {
    ViewFixture f;
    Canvas& c = f.surfaces.Image15;
    c.setBackColor(StandardColour(1));
    c.clear();
    DrawPhasePicture(c, GetParam().first);
    EXPECT_TRUE(matchesGolden(c, std::string("views/moon_phase_") + GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(
    Quarters, PhasePicture,
    ::testing::Values(std::pair{0.0F, "new"}, std::pair{315.0F, "waxing_crescent"},
                      std::pair{270.0F, "first_quarter"}, std::pair{180.0F, "full"},
                      std::pair{90.0F, "last_quarter"}, std::pair{45.0F, "waning_crescent"}),
    [](const auto& info) { return std::string(info.param.second); });

// A real-time run of two satellites on the planisphere, as the line views find it.
struct RunFixture : ViewFixture {
    ScriptedDialogs dialogs;
    RunFixture() {
        program.run.calcMode = RealTime;
        program.run.displayType = Planisphere;
        program.run.lastDisplayType = Planisphere;
        program.run.durationHours = 12;
        program.table.count = 2;
        program.table.names[1] = "Ao-7";
        program.table.names[2] = "Iss";
        program.table.elements[1].meanMotion = 12.5;
        program.table.elements[2].meanMotion = 15.5;
        view.controls.Duree.visible = true;
        view.controls.Tempstexte.text = " Temps Réel ";
        view.controls.Tempstexte.visible = true;
    }
};

TEST(LineViewCommands, RefusedWhileTheOrbitListRunsTheGlobeIsOpenOrOneSatelliteIsChosen) {
    struct Case {
        const char* checked; // "" for the globe window
        bool globe;
    };
    const Case cases[] = {{"listeacces", false}, {"", true}, {"satelliteun", false}};
    for (const Case& c : cases)
        for (const char* item : {"traceligne", "zonegrise", "lignelune"}) {
            RunFixture f;
            if (*c.checked) f.program.menus.setChecked(c.checked, true);
            f.dialogs.answer(Answer::Ok);
            EXPECT_FALSE(EnterLineView(f.program, f.surfaces, f.view, f.dialogs, c.globe, item));
            ASSERT_EQ(f.dialogs.records().size(), 1U);
            EXPECT_EQ(f.dialogs.records()[0].text, DisplayRefusalText());
            EXPECT_EQ(f.program.run.displayType, Planisphere) << item;
            EXPECT_EQ(f.program.run.calcMode, RealTime);
            EXPECT_FALSE(f.program.menus.checked(item));
            EXPECT_FALSE(f.program.menus.enabled("effaceligne"));
            EXPECT_EQ(f.program.table.count, 2);
        }
}

TEST(LineViewCommands, TheViewLocksTheMenusAndTheEraseItemsBringTheRunBack) {
    for (const char* erase : {"effaceligne", "effacelune"})
        for (const char* item : {"traceligne", "zonegrise", "lignelune"}) {
            RunFixture f;
            MenuStates& m = f.program.menus;
            ASSERT_TRUE(EnterLineView(f.program, f.surfaces, f.view, f.dialogs, false, item));
            EXPECT_EQ(f.program.run.displayType, SunMoonOverlay);
            EXPECT_EQ(f.program.run.calcMode, AccessHours);
            EXPECT_EQ(f.program.run.selectedSatellite,
                      std::string(item) == "lignelune" ? "Lune" : "Soleil");
            EXPECT_TRUE(m.checked(item));
            for (const char* locked : {"affiche", "Modecalcul", "quelsSatellite", "visuglobe",
                                       "listeacces", "phaselune"})
                EXPECT_FALSE(m.enabled(locked)) << locked;
            EXPECT_TRUE(m.enabled("effaceligne"));
            EXPECT_TRUE(m.enabled("effacelune"));
            EXPECT_FALSE(f.view.controls.Duree.visible);
            // The body joins the working table with its default set, the Moon with the one
            // of the median line.
            EXPECT_EQ(f.program.table.count, 3);
            EXPECT_EQ(f.program.table.names[3], f.program.run.selectedSatellite);
            if (std::string(item) == "lignelune") {
                EXPECT_DOUBLE_EQ(f.program.table.elements[3].meanAnomaly, 77.2823);
            }

            if (std::string(erase) == "effaceligne")
                EraseLineView(f.program, f.surfaces, f.view);
            else
                EraseMoonView(f.program, f.surfaces, f.view);
            EXPECT_EQ(f.program.run.displayType, Planisphere) << erase << item;
            EXPECT_EQ(f.program.run.calcMode, RealTime);
            EXPECT_EQ(f.program.run.selectedSatellite, "");
            EXPECT_EQ(f.program.run.durationHours, 12);
            for (const char* back :
                 {"affiche", "Modecalcul", "quelsSatellite", "listeacces", "phaselune", "lune"})
                EXPECT_TRUE(m.enabled(back)) << back;
            for (const char* off : {"traceligne", "zonegrise", "lignelune"})
                EXPECT_FALSE(m.checked(off)) << off;
            EXPECT_FALSE(m.enabled("effaceligne"));
            EXPECT_FALSE(m.enabled("effacelune"));
            EXPECT_TRUE(f.view.controls.Duree.visible);
            EXPECT_EQ(f.view.controls.Tempstexte.text, " Temps Réel ");
        }
}

// A satellite picked on the map is not computed while a line view lasts: its name and its
// azimuth and elevation would stand frozen as if live. The views forget it and hide them.
TEST(LineViewCommands, ThePickedSatelliteIsForgottenAndItsBoxesHidden) {
    for (const char* erase : {"effaceligne", "effacelune"})
        for (const char* item : {"traceligne", "zonegrise", "lignelune"}) {
            RunFixture f;
            SelectSatellite(f.program, f.surfaces, f.view, f.dialogs, 2);
            ASSERT_EQ(f.view.pickedSatellite, 2);
            ASSERT_TRUE(f.surfaces.sattelec.visible());
            ASSERT_TRUE(f.surfaces.azimelev.visible());
            ASSERT_TRUE(EnterLineView(f.program, f.surfaces, f.view, f.dialogs, false, item));
            EXPECT_EQ(f.view.pickedSatellite, 0) << item;
            EXPECT_FALSE(f.surfaces.sattelec.visible()) << item;
            EXPECT_FALSE(f.surfaces.azimelev.visible()) << item;
            if (std::string(erase) == "effaceligne")
                EraseLineView(f.program, f.surfaces, f.view);
            else
                EraseMoonView(f.program, f.surfaces, f.view);
            EXPECT_EQ(f.view.pickedSatellite, 0) << erase << item;
            EXPECT_EQ(f.view.followState, 0) << erase << item;
            EXPECT_FALSE(f.surfaces.sattelec.visible()) << erase << item;
            EXPECT_FALSE(f.surfaces.azimelev.visible()) << erase << item;
        }
    // The month view likewise: its table holds only the Sun and the Moon.
    RunFixture f;
    SelectSatellite(f.program, f.surfaces, f.view, f.dialogs, 2);
    ASSERT_TRUE(EnterPhaseMode(f.program, f.surfaces, f.view, f.dialogs));
    EXPECT_EQ(f.view.pickedSatellite, 0);
    EXPECT_FALSE(f.surfaces.sattelec.visible());
    EXPECT_FALSE(f.surfaces.azimelev.visible());
    EraseMoonView(f.program, f.surfaces, f.view);
    EXPECT_EQ(f.view.pickedSatellite, 0);
    EXPECT_FALSE(f.surfaces.sattelec.visible());
    EXPECT_FALSE(f.surfaces.azimelev.visible());
}

TEST(PhaseModeCommands, OnlyInRealTimeWithAllSatellites) {
    for (const short mode : {AccessHours, PassData, FromGivenDate, AccessibleOrbits}) {
        RunFixture f;
        f.program.run.calcMode = mode;
        f.program.menus.setChecked("phaselune", true); // the click ticked it
        f.dialogs.answer(Answer::Ok);
        EXPECT_FALSE(EnterPhaseMode(f.program, f.surfaces, f.view, f.dialogs));
        EXPECT_FALSE(f.program.menus.checked("phaselune"));
        EXPECT_EQ(f.dialogs.records().size(), 1U);
        EXPECT_EQ(f.program.table.count, 2);
    }
    RunFixture f;
    f.program.menus.setChecked("satelliteun", true);
    f.dialogs.answer(Answer::Ok);
    EXPECT_FALSE(EnterPhaseMode(f.program, f.surfaces, f.view, f.dialogs));
}

TEST(PhaseModeCommands, ErasingThePhasesPutsTheWorkingTableBack) {
    RunFixture f;
    MenuStates& m = f.program.menus;
    f.program.run.displayType = AzimuthalMap;
    ASSERT_TRUE(EnterPhaseMode(f.program, f.surfaces, f.view, f.dialogs));
    EXPECT_TRUE(m.checked("phaselune"));
    EXPECT_EQ(f.program.run.displayType, Planisphere);
    ASSERT_EQ(f.program.table.count, 2);
    EXPECT_EQ(f.program.table.names[1], "Soleil");
    EXPECT_EQ(f.program.table.names[2], "Lune");
    // Without them in the element bank, the phase mode's Moon.
    EXPECT_DOUBLE_EQ(f.program.table.elements[2].meanAnomaly, 79.2823);
    for (const char* locked : {"affiche", "Modecalcul", "quelsSatellite", "soleil", "visuglobe",
                               "visuorbite", "listeacces", "lignelune"})
        EXPECT_FALSE(m.enabled(locked)) << locked;
    EXPECT_TRUE(m.enabled("effacelune"));
    EXPECT_TRUE(f.surfaces.Image15.visible());

    EraseMoonView(f.program, f.surfaces, f.view);
    EXPECT_FALSE(m.checked("phaselune"));
    EXPECT_EQ(f.program.run.displayType, AzimuthalMap);
    EXPECT_EQ(f.program.run.calcMode, RealTime);
    ASSERT_EQ(f.program.table.count, 2);
    EXPECT_EQ(f.program.table.names[1], "Ao-7");
    EXPECT_EQ(f.program.table.names[2], "Iss");
    EXPECT_DOUBLE_EQ(f.program.table.elements[2].meanMotion, 15.5);
    for (const char* back : {"affiche", "Modecalcul", "soleil", "lignelune", "phaselune"})
        EXPECT_TRUE(m.enabled(back)) << back;
    EXPECT_FALSE(m.enabled("effacelune"));
    EXPECT_FALSE(f.surfaces.Image15.visible());
}

} // namespace
} // namespace nuvek
