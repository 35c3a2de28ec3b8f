/*
 * Tests of the table display on the default installation: the fixture loads the configuration,
 * station and list files, lays the surfaces out at 638 by 440, applies palette 0 and connects the
 * display to the calculation cycle. One test runs the cycle in real time for three seconds of
 * fake-clock time and counts inked rows in the table area. The other two draw prediction and
 * orbit-list lines directly and compare the surfaces with golden pictures.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "app/table_display.h"
#include "core/palette.h"
#include "driver/calculation_cycle.h"
#include "platform/canvas_image.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "startup_fixture.h"
#include "support/golden.h"
#include "views/background.h"
#include "views/screen_commands.h"

namespace nuvek::test {
namespace {

// The default installation computed in real time on the table display: the cycle prints
// through the window's tables.
class TableDisplayTest : public InstallationTest {
protected:
    // Each load is wrapped in EXPECT_TRUE, so a failed step is reported but construction goes on
    // with whatever state it left.
    TableDisplayTest() {
        ensureGuiApplication();
        EXPECT_TRUE(FindAndCheckConfiguration(services()));
        EXPECT_TRUE(LoadStationFiles(services()));
        EXPECT_TRUE(LoadListFiles(services()));
        program.station.utcOffset = "0";
        program.screen.screenWidth = 638;
        program.screen.screenHeight = 440;
        InitialiseMainMenus(program);
        surfaces.form.setGeometry(0, 0, 638, 440);
        InitialiseMainSurfaces(surfaces, view);
        echelleecran(program, surfaces, view, WindowFacts{}, false);
        FillPalette(program.palette, 0);
        ApplyPaletteColours(program, surfaces, view);
        ConnectTableDisplay(display, program, surfaces, view);
    }

    // Runs the cycle for `seconds` of program time.
    void runFor(int seconds) {
        // The exit request is scheduled on the fake clock, seconds * 1000 ms ahead; the 1000LL
        // keeps the product in 64 bits. The cycle is expected to leave only through ProgramExit,
        // so a run that returns normally fails the test.
        pump.after(seconds * 1000LL, [this] { pump.requestExit(0); });
        EXPECT_THROW(cycle.run(), ProgramExit);
    }

    MainSurfaces surfaces;
    MainView view;
    FakeClock clock{LocalDateTime{2026, 8, 20, 6, 0, 0, 0}};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    CycleDisplay display;
    // Members are built in declaration order, so pump, beep and display already exist when the
    // cycle takes them.
    CalculationCycle cycle{program, pump, beep, display};
};

// Rows of a picture that differ from the canvas's back colour.
int InkedRows(const QImage& image, int fromY, int toY, QRgb back) {
    // The alpha byte is masked off so only colour counts. The break counts a row once however many
    // pixels differ. The height bound clips the range: fromY 10, toY 20 on a 15-row image checks
    // rows 10 to 14 only.
    int rows = 0;
    for (int y = fromY; y < toY && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (back & 0xFFFFFF)) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(TableDisplayTest, RealTimeLinesReachTheTableArea) {
    program.run.calcMode = RealTime;
    program.run.displayType = TableDisplay;
    program.run.selectedSatellite.clear();
    RenewTables(program, surfaces, view);
    view.tablesRenewed = 0;
    runFor(3);
    const QImage& table = canvasImage(surfaces.Image1);
    // Below the headings, one text line per satellite in use.
    const int firstRow = static_cast<int>(TableLineY(program, view, 1));
    const int lastRow = static_cast<int>(TableLineY(program, view, program.table.count + 1));
    const int pitch = static_cast<int>(view.tableLinePitch);
    // At least half of each satellite's line pitch must carry ink. For example, 5 satellites at a
    // pitch of 14 need 5 * 14 / 2 = 35 inked rows.
    EXPECT_GE(InkedRows(table, firstRow, lastRow, surfaces.Image1.backColor()),
              program.table.count * pitch / 2);
    // The folder is created first and the save result is not checked, so the picture is only left
    // for inspection.
    std::filesystem::create_directories("window-shots");
    table.save("window-shots/realtime_table.png");
}

TEST_F(TableDisplayTest, PredictionLinesUnderTheMap) {
    PredictionLine line;
    line.row = 2;
    line.utc = {2026, 8, 20, 5, 7, 9};
    line.name = "Ao-10";
    line.azimuthDeg = 123.4;
    line.elevationDeg = 5.6;
    line.rangeKm = 2345.4;
    line.altitudeKm = 812.2;
    line.eventText = "Apparition ";
    line.phase256 = 17;
    line.latitudeDeg = 44.6;
    line.longitudeDeg = -3.2;
    line.colour = 10;
    program.run.calcMode = AccessHours;
    program.run.displayType = Planisphere;
    // Clearing first leaves only this one line for the golden comparison.
    surfaces.Image10.clear();
    PrintPredictionLine(program, surfaces, view, line);
    EXPECT_TRUE(matchesGolden(surfaces.Image10, "views/prediction_line_strip"));
}

TEST_F(TableDisplayTest, OrbitListLinesPassEndsAndNotices) {
    program.run.calcMode = AccessibleOrbits;
    program.run.displayType = TableDisplay;
    program.menus.setChecked("listeacces", true);
    // The golden picture holds the headings drawn on a cleared surface plus the lines and notices
    // that follow.
    surfaces.Image1.clear();
    display.drawTableHeadings();
    OrbitListLine line;
    line.row = 1;
    line.name = "Ao-10";
    line.eventText = "Apparition ";
    line.utc = {2026, 8, 20, 7, 8, 9};
    line.azimuthDeg = 123;
    line.elevationDeg = 5.2;
    line.altitudeKm = 812.4;
    line.orbitNumber = 12345;
    line.colour = 10;
    display.printOrbitListLine(line);
    display.printPassEnd({1, "00h12m34", 42.5f, "S> >N"});
    line.row = 2;
    line.name = "Iss";
    line.eventText = "Visible!!";
    display.printOrbitListLine(line);
    display.showNextAcquisitions(
        {{"Ao-10", "20260820070809", "00h12m34"}, {"Iss", "20260820091011", "00h05m00"}});
    display.showGeostationaryNotice(true);
    EXPECT_TRUE(matchesGolden(surfaces.Image1, "views/orbit_list_table"));
}

} // namespace
} // namespace nuvek::test
