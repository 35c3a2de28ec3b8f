#include <gtest/gtest.h>

#include "driver/table_display.h"
#include "driver_fixture.h"
#include "support/golden.h"
#include "views/background.h"
#include "views/tables.h"

namespace nuvek::test {
namespace {

TEST(TableDisplayTest, PredictionLineColumns) {
    PredictionLine line;
    line.utc = {2026, 8, 20, 5, 7, 9};
    line.name = "Soleil";
    line.isSun = true;
    line.azimuthDeg = 99.7;
    line.elevationDeg = 12.4;
    line.rangeKm = 151358.6;
    line.altitudeKm = 151352.2;
    line.eventText = "Apparition ";
    line.phase256 = 45;
    line.latitudeDeg = 12.6;
    line.longitudeDeg = -100.2;
    const std::vector<TextPiece> pieces = PredictionLinePieces(line, 1);
    const std::vector<std::pair<int, std::string>> expected{
        {0, "05h07m09"}, {18, "Soleil(*)"},   {25, " 100"}, {32, " 12"}, {37, "151359"},
        {46, "151352"},  {56, "Apparition "}, {68, " 45"},  {76, " 13"}, {81, "-100"},
        {92, ""}};
    ASSERT_EQ(pieces.size(), expected.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        EXPECT_EQ(pieces[k].column, expected[k].first) << k;
        EXPECT_EQ(pieces[k].text, expected[k].second) << k;
    }
    // A wider screen spreads the columns.
    EXPECT_EQ(PredictionLinePieces(line, 1.5)[2].column, 38);
}

int InkPixels(const Canvas& c) {
    int ink = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            ink += c.pixel(x, y) != c.backColor() ? 1 : 0;
    return ink;
}

TEST(TableDisplayTest, APredictionIsPrintedOnTheTableAndWaitsOnEnter) {
    ensureGuiApplication();
    Program program = DefaultProgram('A');
    program.run.calcMode = AccessHours;
    program.run.durationHours = 12;
    program.run.predictionRun = true;
    program.run.selectedSatellite = "Iss";
    MainSurfaces surfaces;
    MainView view;
    view.layout.scaleX = view.layout.scaleY = 1;
    surfaces.Image1.resize(542, 303);
    SetUpTableMetrics(surfaces, view);
    int controlChanges = 0;
    view.hooks.controlsChanged = [&] { ++controlChanges; };

    FakeClock clock{kStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    CycleDisplay display = MakeTableDisplay(program, surfaces, view);
    int lines = 0;
    display.printPredictionLine = [&,
                                   print = display.printPredictionLine](const PredictionLine& l) {
        ++lines;
        print(l);
    };
    // Keep the last page on the table: no clearing at the end of the prediction.
    display.clearTableLines = {};
    CalculationCycle cycle(program, pump, beep, display);
    cycle.begin();
    cycle.sweep();
    EXPECT_GT(lines, 0);
    EXPECT_GT(InkPixels(surfaces.Image1), 500);
    EXPECT_FALSE(view.controls.Enter.visible); // hidden again after the wait
    EXPECT_GE(controlChanges, 2);
}

TEST(TableDisplayTest, RealTimeLinesPrintAgainAfterTheSweepThatRenewedTheTables) {
    ensureGuiApplication();
    Program program = DefaultProgram('A');
    program.run.calcMode = RealTime;
    MainSurfaces surfaces;
    MainView view;
    view.layout.scaleX = view.layout.scaleY = 1;
    surfaces.Image1.resize(542, 303);
    SetUpTableMetrics(surfaces, view);
    view.headingsDrawn = 1;
    view.tablesRenewed = 1; // renewed just before the cycle starts

    FakeClock clock{kStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    CycleDisplay display = MakeTableDisplay(program, surfaces, view);
    CalculationCycle cycle(program, pump, beep, display);
    pump.after(3000, [&] { pump.requestExit(0); });
    EXPECT_THROW(cycle.run(), ProgramExit);
    EXPECT_EQ(view.tablesRenewed, 0);
    EXPECT_GT(InkPixels(surfaces.Image1), 500);
}

TEST(TableDisplayTest, StationaryNoticeGoesToTheTableOrToItsWindow) {
    ensureGuiApplication();
    Program program = DefaultProgram('A'); // list A holds the stationary Qo-100
    MainSurfaces surfaces;
    MainView view;
    view.layout.scaleX = view.layout.scaleY = 1;
    surfaces.Image1.resize(542, 303);
    SetUpTableMetrics(surfaces, view);
    std::vector<std::array<std::string, 4>> windowLines;
    int hidden = 0, mapsRedrawn = 0;
    view.hooks.showNoticeWindow = [&](const std::array<std::string, 4>& l) {
        windowLines.push_back(l);
    };
    view.hooks.hideNoticeWindow = [&] { ++hidden; };
    view.hooks.drawMaps = [&] { ++mapsRedrawn; };
    CycleDisplay display = MakeTableDisplay(program, surfaces, view);

    // In the orbit list: four lines at x = 10 from y = 230, names in green.
    display.showGeostationaryNotice(true);
    int green = 0;
    for (int y = 228; y < 250; ++y)
        for (int x = 10; x < 80; ++x)
            green += surfaces.Image1.pixel(x, y) == StandardColour(10) ? 1 : 0;
    EXPECT_GT(green, 10);
    EXPECT_TRUE(windowLines.empty());

    // In the other modes: the notice window, then the background drawn again.
    display.showGeostationaryNotice(false);
    ASSERT_EQ(windowLines.size(), 1u);
    EXPECT_EQ(windowLines[0][0], "Qo-100");
    EXPECT_EQ(windowLines[0][2], "Ce satellite est stationnaire,donc");
    display.hideGeostationaryNotice();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(mapsRedrawn, 1);
}

TEST(TableDisplayTest, DurationBoxResizeSwitchDateBlockAndClearedLinesGoThroughTheWindow) {
    ensureGuiApplication();
    Program program = DefaultProgram('A');
    MainSurfaces surfaces;
    MainView view;
    int dateBlocks = 0, controlChanges = 0;
    view.hooks.drawDateBlock = [&] { ++dateBlocks; };
    view.hooks.controlsChanged = [&] { ++controlChanges; };
    CycleDisplay display = MakeTableDisplay(program, surfaces, view);

    display.showDuration("Durée:25h");
    EXPECT_EQ(view.controls.Duree.text, "Durée:25h");
    EXPECT_TRUE(view.controls.Duree.visible);
    EXPECT_EQ(controlChanges, 1);

    // The resize's switch is seen once, then forgotten.
    EXPECT_FALSE(display.takeOrbitSeparatorOff());
    view.orbitSeparatorOff = 1;
    EXPECT_TRUE(display.takeOrbitSeparatorOff());
    EXPECT_EQ(view.orbitSeparatorOff, 0);
    EXPECT_FALSE(display.takeOrbitSeparatorOff());

    display.refreshDateBanner();
    EXPECT_EQ(dateBlocks, 1);

    // Blanked lines forget what they showed: the next real-time line there prints whole.
    surfaces.Image1.resize(542, 303);
    SetUpTableMetrics(surfaces, view);
    view.rowsAvailable = 22;
    for (TableLineMemory& line : view.lines) {
        line.name = "Iss";
        line.numbers[TableLineMemory::Azimuth] = 120;
    }
    display.clearTableLines(3);
    EXPECT_EQ(view.lines[2].name, "Iss");
    EXPECT_EQ(view.lines[2].numbers[TableLineMemory::Azimuth], 120);
    EXPECT_EQ(view.lines[3].name, "");
    EXPECT_EQ(view.lines[16].numbers[TableLineMemory::Azimuth], -100);
}

} // namespace
} // namespace nuvek::test
