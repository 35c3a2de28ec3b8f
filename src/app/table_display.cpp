/*
 * Draws the calculation cycle's table output on the main window's canvases and connects it to the
 * cycle through the function members of CycleDisplay. The private helpers each draw one kind of
 * line: prediction lines, orbit headers, decay lines, orbit-list lines and pass ends, the next
 * acquisitions and the stationary-satellite notice. ConnectTableDisplay fills the display with
 * lambdas that hold program, surfaces and view by reference, so those three must outlive the
 * display and every copy of it. Two lambdas also share small state through shared_ptr: the last
 * satellite number seen and whether the no-satellite notice is up.
 */
#include "app/table_display.h"

#include <memory>

#include "core/format.h"
#include "core/observer.h"
#include "views/background.h"
#include "views/screen_commands.h"
#include "views/tables.h"
#include "views/text_length.h"

namespace nuvek {

namespace {

// Turns a column of the design layout into the window's column by passing it to ScaledColumn with
// the layout's horizontal scale.
int Scaled(double column, const MainView& view) {
    return ScaledColumn(column, view.layout.scaleX);
}

// A whole number as the program prints it without a pattern: blanks on both sides.
std::string Whole(double value) {
    // The value goes through RoundEven before NumberText, so the text never carries a fraction,
    // and one blank is appended to the result.
    return NumberText(RoundEven(value)) + " ";
}

// The surface comes from TableLineSurface and the height from TableLineY for the row, so the line
// lands where a table line of that row would be. Only the height follows the row; the x position
// is a fixed 5.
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

// The x position is two characters, scaled by layout.scaleX. The last piece is empty and sits at
// scaled column 92, the same right end that PrintPredictionLine uses.
void PrintOrbitHeader(Program& program, MainSurfaces& surfaces, MainView& view, int row,
                      const std::string& text) {
    Canvas& c = TableLineSurface(program, surfaces);
    c.setForeColor(StandardColour(10));
    c.setCurrentPosition(2 * view.layout.scaleX * view.charWidth, TableLineY(program, view, row));
    PrintOver(c, {{0, text}, {Scaled(92, view), ""}});
}

// A listed acquisition of the orbit list, on Image1.
void PrintOrbitListLine(Program& program, MainSurfaces& surfaces, MainView& view,
                        const OrbitListLine& line) {
    // Writes to Image1 directly, not through TableLineSurface.
    Canvas& c = surfaces.Image1;
    const double cw = view.charWidth;
    // Row heights count from half a line above tableFirstLine - 2. For example, with pitch 15,
    // tableFirstLine 4 and row 1, the height is 15 × 2.5 = 37.5.
    const double y = view.tableLinePitch * (view.tableFirstLine - 2.5 + line.row);
    c.setForeColor(StandardColour(line.colour));
    // Each group of pieces starts at a fractional number of character cells from the left edge, at
    // the line's shared height.
    const auto at = [&](double cells, std::vector<TextPiece> pieces) {
        c.setCurrentPosition(cells * cw, y);
        PrintOver(c, pieces, false);
    };
    // Only the exact text "Visible!!" gets five extra blanks after it.
    const bool visible = line.eventText == "Visible!!";
    // The sun flag adds "(*)"; otherwise five blanks follow the name. PrintPredictionLine marks
    // names the same way.
    at(0.5, {{0, line.name + (line.isSun ? "(*)" : "     ")}});
    // The year is written with two digits from year % 100. For example, 2024 gives "24", so the
    // 15th of March reads "15/03/24".
    at(7.5, {{0, line.eventText + (visible ? "     " : "")},
             {23, FormatNumber(line.utc.day, "00") + "/" + FormatNumber(line.utc.month, "00") +
                      "/" + FormatNumber(line.utc.year % 100, "00")},
             {34, ""}});
    at(21.1, {{0, FormatNumber(line.utc.hour, "00") + "h" + FormatNumber(line.utc.minute, "00") +
                      "m" + FormatNumber(line.utc.second, "00") + "  "},
              {43, ""}});
    // A stationary satellite shows "24h/24h" in place of a time span. The acquisition list
    // headings are drawn again only when a satellite is selected.
    if (line.geostationary) {
        at(28.5, {{0, "24h/24h"}});
        if (!program.run.selectedSatellite.empty())
            DrawAcquisitionListHeadings(program, surfaces, view);
    }
    std::string azimuth = FormatNumber(line.azimuthDeg, "##0");
    // Pads the azimuth to at least five characters, for example "45" becomes "45   ". The size
    // check keeps the unsigned subtraction from wrapping when the text is already five or longer.
    azimuth += std::string(azimuth.size() < 5 ? 5 - azimuth.size() : 0, ' ');
    at(35, {{0, azimuth}, {59, ""}});
    at(38.5, {{0, FormatNumber(line.elevationDeg, "#0.0  ")}, {64, ""}});
    at(50.6, {{0, FormatNumber(line.altitudeKm, "#####0  ")}, {84, ""}});
    at(55.6, {{0, FormatNumber(line.orbitNumber, "####0 ")}});
}

// The end of a listed pass completes its line: direction, duration, highest elevation.
void PrintPassEnd(MainSurfaces& surfaces, MainView& view, const OrbitListPassEnd& end) {
    // Uses the same height formula as PrintOrbitListLine, so a pass end completes the row its pass
    // was listed on. No colour is set here, so the text takes whatever foreground colour Image1
    // already has.
    Canvas& c = surfaces.Image1;
    const double cw = view.charWidth;
    const double y = view.tableLinePitch * (view.tableFirstLine - 2.5 + end.row);
    c.setCurrentPosition(45.6 * cw, y);
    PrintOver(c, {{0, end.directionText + " "}}, false);
    c.setCurrentPosition(28.1 * cw, y);
    PrintOver(c, {{0, end.durationText}, {54, ""}}, false);
    c.setCurrentPosition(42 * cw, y);
    PrintOver(c, {{0, FormatNumber(end.maxElevationDeg, "#0.0   ")}, {69, ""}}, false);
}

void PrintNextAcquisitions(Program& program, MainSurfaces& surfaces, MainView& view,
                           const std::vector<Acquisition>& sorted) {
    Canvas& c = surfaces.Image1;
    const double sy = view.layout.scaleY;
    // AcquisitionsShown decides how many entries fit, from the list size, the rows available and
    // the vertical scale.
    const int shown =
        AcquisitionsShown(static_cast<int>(sorted.size()), RowsAvailable(program, view), sy);
    // The title row moves down with the vertical scale. For example, scaleY 1.5 gives 15 + Int(6)
    // = 21 line pitches from the top.
    const double top = 15 + Int(4 * sy);
    c.setForeColor(StandardColour(14));
    c.setCurrentPosition(10, view.tableLinePitch * top);
    PrintOver(c, {{0, NextAcquisitionsTitle(shown)}});
    // The loop is bounded both by shown and by the list size, so a shown count larger than the
    // list never reads past its end. k counts from 1, so entry k is sorted[k - 1].
    for (int k = 1; k <= shown && k <= static_cast<int>(sorted.size()); ++k) {
        c.setCurrentPosition(10, view.tableLinePitch * (top + k));
        PrintOver(c, NextAcquisitionPieces(sorted[static_cast<std::size_t>(k - 1)]));
    }
}

// The stationary satellites of the table as "name/name/.../", split in two lines at the
// first "/" from the 40th character on.
std::pair<std::string, std::string> GeostationaryNames(const SatelliteTable& table) {
    // Reads table slots 1 to count; slot 0 is not read. Every name is followed by "/".
    std::string all;
    for (int i = 1; i <= table.count; ++i)
        if (IsGeostationary(table.elements[static_cast<std::size_t>(i)].meanMotion))
            all += table.names[static_cast<std::size_t>(i)] + "/";
    // Splitting is only considered when the text is longer than 39 characters. The search for "/"
    // starts at index 39, the 40th character.
    const std::size_t cut = all.size() > 39 ? all.find('/', 39) : std::string::npos;
    // Without a slash from there on, or when that slash is the last character, the whole text goes
    // on the first line with its final "/" removed, and the second line stays empty.
    if (cut == std::string::npos || cut + 1 >= all.size())
        return {all.empty() ? all : all.substr(0, all.size() - 1), ""};
    // Otherwise the first part stops before the cut slash and the second keeps its trailing "/".
    // For example, slashes at 41 and 44 in a 45-character text give characters 0 to 40, then
    // characters 42 to 44.
    return {all.substr(0, cut), all.substr(cut + 1)};
}

void PrintGeostationaryNotice(Program& program, MainSurfaces& surfaces) {
    const auto [first, second] = GeostationaryNames(program.table);
    // The first part has lost its final slash, so any "/" still in it, or any second line at all,
    // means more than one name.
    const bool several = first.find('/') != std::string::npos || !second.empty();
    const auto [tail1, tail2] = GeostationaryNoticeTail(several);
    Canvas& c = surfaces.Image1;
    // The notice lines use fixed pixel heights and a fixed x of 10, none of them scaled by the
    // layout.
    const auto line = [&c](double y, const std::string& text) {
        c.setCurrentPosition(10, y);
        PrintOver(c, {{0, text}});
    };
    c.setForeColor(StandardColour(10));
    line(230, first);
    // Removes the trailing "/" that GeostationaryNames leaves on the second part.
    line(250, second.empty() ? second : second.substr(0, second.size() - 1));
    c.setForeColor(StandardColour(14));
    line(270, tail1);
    line(280, tail2);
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
    // Centres the name on column 21 × scaleX. For example, scaleX 1 and a TextLength of 6 give
    // RoundEven(21 - 3) = 18.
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
    // Every lambda here captures program, surfaces and view by reference.
    display.rowsAvailable = [&] { return RowsAvailable(program, view); };
    display.scaleY = [&] { return static_cast<double>(view.layout.scaleY); };
    display.drawTableHeadings = [&] { DrawTableHeadings(program, surfaces, view); };
    display.clearTableLines = [&](int fromLine) {
        // Refreshes view.rowsAvailable from RowsAvailable just before clearing, as the notice's
        // clearing further down also does.
        view.rowsAvailable = static_cast<short>(RowsAvailable(program, view));
        ClearTableLines(program, surfaces, view, fromLine);
    };
    // The renewed mark of the tables holds until the sweep that saw the renewal ends: a
    // satellite that comes round again starts the next sweep.
    auto lastSatellite = std::make_shared<int>(0);
    // lastSatellite is captured by value as a shared_ptr, so every copy of this function updates
    // the same counter.
    display.printRealTimeLine = [&, lastSatellite](const RealTimeLine& line) {
        // A satellite number that does not go up starts a new sweep. For example, 3 followed by 1,
        // or 3 followed by 3 again, resets tablesRenewed to 0.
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
    display.printOrbitListLine = [&](const OrbitListLine& line) {
        PrintOrbitListLine(program, surfaces, view, line);
    };
    display.printPassEnd = [&](const OrbitListPassEnd& end) { PrintPassEnd(surfaces, view, end); };
    display.showNextAcquisitions = [&](const std::vector<Acquisition>& sorted) {
        PrintNextAcquisitions(program, surfaces, view, sorted);
    };
    // The notice window of the prediction modes is the notice's own window; in the orbit
    // list the notice stands in the table.
    display.showGeostationaryNotice = [&](bool inTable) {
        // When inTable is false, nothing is drawn from here.
        if (inTable) PrintGeostationaryNotice(program, surfaces);
    };
    display.showEnterButton = [&](bool visible) {
        // The Enter control is always left enabled and only its visibility follows the argument.
        // The controlsChanged hook then lets the window update the button.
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
