/*
 * Tests for the main window's tables: how prediction and orbit-list lines are laid out in columns,
 * how the stationary notice and the next acquisitions are drawn, and how the table line memory is
 * reset. Most tests draw a SurfaceTables straight onto a 542×303 canvas and count pixels. The
 * cycle tests run a CalculationCycle on a FakeClock through TablesOnly. TablesOnly pairs the real
 * tables with a Rest display, which watches only the "ENTER" wait and measures the ink on the
 * table at that moment. RecordingLinks counts what the tables ask of the window: notice windows,
 * hides and map redraws.
 */
#include <gtest/gtest.h>

#include "driver/table_display.h"
#include "driver_fixture.h"
#include "platform/canvas_image.h"
#include "support/golden.h"
#include "views/background.h"
#include "views/null_view_links.h"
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
    // The second argument scales the columns. At 1.5 the azimuth's column 25 becomes 37.5, which
    // is shown as 38, as checked below.
    const std::vector<TextPiece> pieces = PredictionLinePieces(line, 1);
    // Figures are rounded to whole units: azimuth 99.7 shows as " 100", range 151358.6 km as
    // "151359", latitude 12.6 as " 13" and longitude -100.2 as "-100". With isSun set, the name
    // shows as "Soleil(*)". The last piece, at column 92, is empty.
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

// Counts every pixel that differs from the canvas's back colour. This measures how much has been
// printed, whatever the colours used.
int InkPixels(const Canvas& c) {
    int ink = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            ink += c.pixel(x, y) != c.backColor() ? 1 : 0;
    return ink;
}

// The window as the tables reach it: the notice window and the maps drawn again.
struct RecordingLinks final : NullViewLinks {
    // Keeps each notice window's four lines so the test can read its name and text.
    void showNoticeWindow(const std::array<std::string, 4>& lines) override {
        windowLines.push_back(lines);
    }
    void hideNoticeWindow() override { ++hidden; }
    void drawMaps() override { ++mapsRedrawn; }

    // Counters for hideNoticeWindow and drawMaps. The stationary test expects one of each after a
    // single hide.
    int hidden = 0, mapsRedrawn = 0;
    std::vector<std::array<std::string, 4>> windowLines;
};

// The main window's tables; of the other displays only the "ENTER" wait is seen, with
// the ink on the table at that moment.
struct TablesOnly {
    // Stands in for the five displays after the tables. It only reacts to showEnterButton.
    struct Rest final : NullDisplays {
        explicit Rest(const Canvas& t) : table(t) {}
        // Only a shown button counts as a wait. The ink is kept as a maximum, so a table cleared
        // after a later wait cannot lower it.
        void showEnterButton(bool visible) override {
            if (!visible) return;
            ++waits;
            inkAtWait = std::max(inkAtWait, InkPixels(table));
        }
        // A reference to surfaces.Image1, so the surfaces must outlive this display.
        const Canvas& table;
        int waits = 0, inkAtWait = 0;
    };
    TablesOnly(Program& program, MainSurfaces& surfaces, MainView& view)
        : tables(program, surfaces, view), rest(surfaces.Image1) {}
    // The tables fill the first slot and Rest fills all the others.
    Displays displays() { return {tables, rest, rest, rest, rest, rest}; }
    SurfaceTables tables;
    Rest rest;
};

// An AccessHours prediction of 12 hours for "Iss". A single sweep must reach at least one ENTER
// wait, and the table must already hold more than 500 ink pixels at that wait.
TEST(TableDisplayTest, APredictionIsPrintedOnTheTableAndWaitsOnEnter) {
    ensureGuiApplication();
    Program program = DefaultProgram('A');
    program.run.calcMode = AccessHours;
    program.run.durationHours = 12;
    program.run.predictionRun = true;
    program.run.selectedSatellite = "Iss";
    MainSurfaces surfaces;
    NullViewLinks links;
    MainView view(links);
    view.layout.scaleX = view.layout.scaleY = 1;
    surfaces.Image1.resize(542, 303);
    SetUpTableMetrics(surfaces, view);

    FakeClock clock{kStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    TablesOnly display(program, surfaces, view);
    CalculationCycle cycle(program, pump, beep, display.displays());
    cycle.begin();
    cycle.sweep();
    EXPECT_GE(display.rest.waits, 1);
    EXPECT_GT(display.rest.inkAtWait, 500);
}

// The tables are marked as renewed before the cycle runs. After three seconds of the fake clock
// the pump asks to exit, and run() ends by throwing ProgramExit. By then the flag must be cleared
// and the lines printed again.
TEST(TableDisplayTest, RealTimeLinesPrintAgainAfterTheSweepThatRenewedTheTables) {
    ensureGuiApplication();
    Program program = DefaultProgram('A');
    program.run.calcMode = RealTime;
    MainSurfaces surfaces;
    NullViewLinks links;
    MainView view(links);
    view.layout.scaleX = view.layout.scaleY = 1;
    surfaces.Image1.resize(542, 303);
    SetUpTableMetrics(surfaces, view);
    view.headingsDrawn = 1;
    view.tablesRenewed = 1; // renewed just before the cycle starts

    FakeClock clock{kStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    TablesOnly display(program, surfaces, view);
    CalculationCycle cycle(program, pump, beep, display.displays());
    // With the pump's timer, run() ends on its own instead of looping forever.
    pump.after(3000, [&] { pump.requestExit(0); });
    EXPECT_THROW(cycle.run(), ProgramExit);
    EXPECT_EQ(view.tablesRenewed, 0);
    EXPECT_GT(InkPixels(surfaces.Image1), 500);
}

TEST(TableDisplayTest, StationaryNoticeGoesToTheTableOrToItsWindow) {
    ensureGuiApplication();
    Program program = DefaultProgram('A'); // list A holds the stationary Qo-100
    MainSurfaces surfaces;
    RecordingLinks links;
    MainView view(links);
    view.layout.scaleX = view.layout.scaleY = 1;
    surfaces.Image1.resize(542, 303);
    SetUpTableMetrics(surfaces, view);
    const auto& windowLines = links.windowLines;
    SurfaceTables display(program, surfaces, view);

    // In the orbit list: four lines at x = 10 from y = 230, names in green.
    display.showGeostationaryNotice(true);
    // Counts StandardColour(10) pixels in a 70×22 box around x = 10, y = 230, where the notice's
    // names are expected.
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
    EXPECT_EQ(links.hidden, 1);
    EXPECT_EQ(links.mapsRedrawn, 1);
}

// A pass of the orbit list with the widest figures of each cell: every figure stands
// whole in its cell, as it would alone, however large the window.
TEST(TableDisplayTest, EveryFigureOfTheOrbitListIsWholeAtEveryWindowSize) {
    ensureGuiApplication();
    OrbitListLine line;
    line.row = 3;
    line.name = "Noaa-20";
    line.eventText = "Visible!!";
    line.utc = {2026, 12, 28, 23, 59, 59};
    line.azimuthDeg = 359;
    line.elevationDeg = 89.9;
    line.altitudeKm = 361773;
    line.orbitNumber = 123456;
    OrbitListPassEnd end{3, "23h59m59", 88.8f, "N>o>S"};
    // The widest expected text of each cell, in cell order: OrbitListEnd entries, one per cell.
    const std::array<const char*, OrbitListEnd> shown = {
        "Noaa-20", "Visible!!", "28/12/26", "23h59m59", "23h59m59", "359",
        "89.9",    "88.8",      "N>o>S",    "361773",   "123456"};

    // Window sizes from 638×440 to 3840×2100. Each one is turned into a zoomed drawing size and a
    // screen layout before the table is sized.
    const std::pair<int, int> windows[] = {{638, 440},   {800, 600},   {1024, 700}, {1600, 1150},
                                           {1920, 1030}, {2560, 1380}, {3840, 2100}};
    for (const auto& [width, height] : windows) {
        Program program = DefaultProgram('A');
        program.run.calcMode = AccessibleOrbits;
        program.run.displayType = TableDisplay;
        NullViewLinks links;
        MainSurfaces surfaces;
        MainView view(links);
        const ZoomedDrawing drawing = ZoomDrawing(width, height);
        view.layout = ComputeScreenLayout(drawing.width, drawing.height);
        Canvas& table = surfaces.Image1;
        table.resize(view.layout.Image1.width, view.layout.Image1.height);
        InitialiseMainSurfaces(surfaces, view);
        SurfaceTables display(program, surfaces, view);
        display.printOrbitListLine(line);
        display.printPassEnd(end);

        // Gives OrbitListEnd + 1 cell edges. The last edge must not pass the table's right side.
        const auto x = OrbitListCellX(table, view.charWidth);
        EXPECT_LE(x[OrbitListEnd], table.width()) << width << "x" << height;
        const double y = TableLineY(program, view, line.row);
        for (std::size_t k = 0; k < OrbitListEnd; ++k) {
            // Each figure's width must end at or before the next cell's edge.
            EXPECT_LE(x[k] + table.textWidth(shown[k]), x[k + 1]) << shown[k];
            // The same figure is drawn alone on a blank canvas with the table's font and colour
            // 15, at the same position. Any pixel inside its cell that differs from the table
            // means the figure was cut or a neighbour reached into the cell.
            Canvas alone(table.width(), table.height());
            alone.setBackColor(table.backColor());
            alone.clear();
            alone.setFont(table.font());
            alone.setForeColor(StandardColour(15));
            alone.setCurrentPosition(x[k], y);
            alone.print(shown[k], false);
            int differing = 0;
            for (int py = static_cast<int>(y); py < y + table.textHeight(); ++py)
                for (int px = static_cast<int>(x[k]); px < static_cast<int>(x[k + 1]); ++px)
                    differing += alone.pixel(px, py) != table.pixel(px, py) ? 1 : 0;
            EXPECT_EQ(differing, 0) << shown[k] << " in a window of " << width << "x" << height;
        }
    }
}

// The next acquisitions take over the table under the orbit list: whatever stood there
// (the stationary notice, a longer list of the last sweep) leaves not a pixel behind.
TEST(TableDisplayTest, NextAcquisitionsLeaveNothingOfWhatStoodThereBefore) {
    ensureGuiApplication();
    // Returns the first n of five fixed acquisitions. The three-entry and five-entry lists then
    // differ only in length.
    const auto entries = [](int n) {
        const Acquisition all[] = {{"Ao-7", "20261213105525", "00h10m29"},
                                   {"Noaa-20", "20261213111027", "00h10m40"},
                                   {"Iss", "20261213111450", "00h08m30"},
                                   {"Io-117", "20261213112616", "01h10m57"},
                                   {"Lune", "20261213113823", "08h32m24"}};
        return std::vector<Acquisition>(all, all + n);
    };
    struct Case {
        const char* before;
        std::vector<Acquisition> earlier, shown;
    };
    // One case starts from the stationary notice. The other starts from a five-entry list followed
    // by a two-entry list.
    const Case cases[] = {{"the stationary notice", {}, entries(3)},
                          {"a longer list", entries(5), entries(2)}};
    for (const Case& c : cases) {
        Program program = DefaultProgram('A'); // list A holds the stationary Qo-100
        NullViewLinks links;
        MainSurfaces fresh, used;
        MainView freshView(links), usedView(links);
        // Both surface sets get the same size and metrics, so any difference in their images can
        // only come from what was drawn before.
        for (auto [s, v] : {std::pair{&fresh, &freshView}, {&used, &usedView}}) {
            v->layout.scaleX = v->layout.scaleY = 1;
            s->Image1.resize(542, 303);
            SetUpTableMetrics(*s, *v);
        }
        SurfaceTables before(program, used, usedView);
        if (c.earlier.empty())
            before.showGeostationaryNotice(true);
        else
            before.showNextAcquisitions(c.earlier);
        before.showNextAcquisitions(c.shown);
        // The fresh surfaces get only the final list. The used surfaces must end up identical to
        // them, pixel for pixel.
        SurfaceTables(program, fresh, freshView).showNextAcquisitions(c.shown);
        EXPECT_TRUE(canvasImage(fresh.Image1) == canvasImage(used.Image1)) << c.before;
    }
}

TEST(TableDisplayTest, ResizeSwitchAndClearedLines) {
    ensureGuiApplication();
    Program program = DefaultProgram('A');
    MainSurfaces surfaces;
    NullViewLinks links;
    MainView view(links);
    SurfaceTables display(program, surfaces, view);

    // The resize's switch is seen once, then forgotten.
    EXPECT_FALSE(display.takeOrbitSeparatorOff());
    // takeOrbitSeparatorOff reports the view's flag and clears it. The second read after setting
    // it is therefore false.
    view.orbitSeparatorOff = 1;
    EXPECT_TRUE(display.takeOrbitSeparatorOff());
    EXPECT_EQ(view.orbitSeparatorOff, 0);
    EXPECT_FALSE(display.takeOrbitSeparatorOff());

    // Blanked lines forget what they showed: the next real-time line there prints whole.
    surfaces.Image1.resize(542, 303);
    SetUpTableMetrics(surfaces, view);
    for (TableLineMemory& line : view.lines) {
        line.name = "Iss";
        line.numbers[TableLineMemory::Azimuth] = 120;
    }
    // Lines from index 3 on are reset: the name becomes empty and the azimuth becomes -100, as
    // checked at indexes 3 and 16. Index 2 keeps what it showed.
    display.clearTableLines(3);
    EXPECT_EQ(view.lines[2].name, "Iss");
    EXPECT_EQ(view.lines[2].numbers[TableLineMemory::Azimuth], 120);
    EXPECT_EQ(view.lines[3].name, "");
    EXPECT_EQ(view.lines[16].numbers[TableLineMemory::Azimuth], -100);
}

} // namespace
} // namespace nuvek::test
