#include "app/table_display.h"

#include <memory>

#include "core/format.h"
#include "views/background.h"
#include "views/screen_commands.h"
#include "views/tables.h"
#include "views/text_length.h"

namespace nuvek {

namespace {

int Scaled(double column, const MainView& view) {
    return ScaledColumn(column, view.layout.scaleX);
}

// A whole number as the program prints it without a pattern: blanks on both sides.
std::string Whole(double value) {
    return NumberText(RoundEven(value)) + " ";
}

void PrintDecayLine(Program& program, MainSurfaces& surfaces, MainView& view, int row,
                    const std::string& name) {
    Canvas& c = TableLineSurface(program, surfaces);
    c.setForeColor(StandardColour(9));
    c.setCurrentPosition(5, TableLineY(program, view, row));
    PrintOver(c, {{5, ""},
                  {0, name},
                  {14, "------->> s'est volatilisé dans l'atmosphère!! (altitude < 10km)" +
                           std::string(22, ' ')}});
}

void PrintOrbitHeader(Program& program, MainSurfaces& surfaces, MainView& view, int row,
                      const std::string& text) {
    Canvas& c = TableLineSurface(program, surfaces);
    c.setForeColor(StandardColour(10));
    c.setCurrentPosition(2 * view.layout.scaleX * view.charWidth, TableLineY(program, view, row));
    PrintOver(c, {{0, text}, {Scaled(92, view), ""}});
}

} // namespace

void PrintPredictionLine(Program& program, MainSurfaces& surfaces, MainView& view,
                         const PredictionLine& line) {
    Canvas& c = TableLineSurface(program, surfaces);
    c.setForeColor(StandardColour(line.colour));
    c.setCurrentPosition(2.2 * view.layout.scaleX * view.charWidth,
                         TableLineY(program, view, line.row));
    const std::string time = FormatNumber(line.utc.hour, "00") + "h" +
                             FormatNumber(line.utc.minute, "00") + "m" +
                             FormatNumber(line.utc.second, "00");
    const double nameLength = static_cast<double>(TextLength(line.name));
    const int nameColumn = static_cast<int>(RoundEven(21 * view.layout.scaleX - nameLength / 2));
    PrintOver(c, {{0, time},
                  {nameColumn, line.name + (line.isSun ? "(*)" : "     ")},
                  {Scaled(25, view), Whole(line.azimuthDeg)},
                  {Scaled(32, view), Whole(line.elevationDeg)},
                  {Scaled(37, view), FormatNumber(line.rangeKm, "#####0")},
                  {Scaled(46, view), FormatNumber(line.altitudeKm, "#####0")},
                  {Scaled(56, view), line.eventText},
                  {Scaled(68, view), Whole(line.phase256)},
                  {Scaled(76, view), Whole(line.latitudeDeg)},
                  {Scaled(81, view), Whole(line.longitudeDeg)},
                  {Scaled(92, view), ""}});
}

void ConnectTableDisplay(CycleDisplay& display, Program& program, MainSurfaces& surfaces,
                         MainView& view) {
    display.rowsAvailable = [&] { return RowsAvailable(program, view); };
    display.scaleY = [&] { return static_cast<double>(view.layout.scaleY); };
    display.drawTableHeadings = [&] { DrawTableHeadings(program, surfaces, view); };
    display.clearTableLines = [&](int fromLine) {
        view.rowsAvailable = static_cast<short>(RowsAvailable(program, view));
        ClearTableLines(program, surfaces, view, fromLine);
    };
    // The renewed mark of the tables holds until the sweep that saw the renewal ends: a
    // satellite that comes round again starts the next sweep.
    auto lastSatellite = std::make_shared<int>(0);
    display.printRealTimeLine = [&, lastSatellite](const RealTimeLine& line) {
        if (line.satellite <= *lastSatellite) view.tablesRenewed = 0;
        *lastSatellite = line.satellite;
        PrintRealTimeLine(program, surfaces, view, line);
    };
    display.printDopplerCells = [&](const RealTimeLine& line) {
        PrintDopplerCells(program, surfaces, view, line);
    };
    display.printPredictionLine = [&](const PredictionLine& line) {
        PrintPredictionLine(program, surfaces, view, line);
    };
    display.printOrbitHeader = [&](int row, const std::string& text) {
        PrintOrbitHeader(program, surfaces, view, row, text);
    };
    display.printDecay = [&](int row, const std::string& name) {
        PrintDecayLine(program, surfaces, view, row, name);
    };
    display.showEnterButton = [&](bool visible) {
        view.controls.Enter.enabled = true;
        view.controls.Enter.visible = visible;
        Call(view.hooks.controlsChanged);
    };
    // The notice is wiped with the strip lines, and only when it was shown: the lines of
    // the satellites are printed cell by cell and would not come back.
    auto noticeShown = std::make_shared<bool>(false);
    display.showNoSatelliteAccessible = [&, noticeShown](bool shown) {
        if (shown) {
            Canvas& strip = surfaces.Image10;
            strip.setForeColor(StandardColour(10));
            strip.setCurrentPosition(20, 40);
            PrintOver(strip, {{0, "Pas de Satellites accessibles pour le moment !!"}});
            *noticeShown = true;
        } else if (*noticeShown) {
            view.rowsAvailable = static_cast<short>(RowsAvailable(program, view));
            ClearTableLines(program, surfaces, view, 0);
            *noticeShown = false;
        }
    };
    display.renewMaps = [&] { Call(view.hooks.renewMaps); };
    display.redrawScreen = [&] { RenewScreen(program, surfaces, view); };
}

} // namespace nuvek
