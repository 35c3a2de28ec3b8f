/*
 * Draws the calculation cycle's tables on the main window's surfaces by implementing TableOutput
 * in SurfaceTables. Each method either hands its work to a views routine or builds a list of
 * TextPiece tabs and prints it with PrintOver. Tab positions are character columns of the unscaled
 * layout multiplied by the view's horizontal scale, and a scale of zero or less counts as 1.
 * Prediction lines, orbit headers and decay lines go to the canvas TableLineSurface picks, while
 * the orbit list, its pass ends, the listed count and the next acquisitions go to Image1. Clearing
 * lines also resets their memories in view.lines.
 */
#include "driver/table_display.h"

#include <algorithm>

#include "core/orbit.h"
#include "driver/pass_texts.h"
#include "files/table_file.h"
#include "views/background.h"
#include "views/notice_lines.h"
#include "views/screen_commands.h"
#include "views/sun_moon.h"
#include "views/tables.h"

namespace nuvek {

namespace {

// Turns an unscaled character column into a tab position: column 46 at scale 1.5 gives 69.
int Column(double column, double scaleX) {
    return static_cast<int>(RoundEven(column * scaleX));
}

// Adding 0.5 before Int rounds a positive half up, so 12.5 prints as 13.
std::string Whole(double value) {
    return NumberText(Int(value + 0.5));
}

// A name and its mark: "(*)" for the Sun, whose distances are in thousands of km.
std::string MarkedName(const std::string& name, bool isSun) {
    return name + (isSun ? "(*)" : "     ");
}

// A scale of zero or less, as in a layout not yet measured, prints at the unscaled columns.
double ScaleX(const MainView& view) {
    return view.layout.scaleX > 0 ? view.layout.scaleX : 1;
}

double ScaleY(const MainView& view) {
    return view.layout.scaleY > 0 ? view.layout.scaleY : 1;
}

// Prints pieces starting x character widths from the left of line `row`.
void PrintAt(Canvas& c, double x, double y, int colour, const std::vector<TextPiece>& pieces) {
    c.setForeColor(StandardColour(colour));
    c.setCurrentPosition(x, y);
    PrintOver(c, pieces, false);
}

// Blanks the table lines from `from` on. A blanked line shows nothing any more, so its
// memory is forgotten and the next real-time line there is printed whole.
void ClearLines(Program& program, MainSurfaces& surfaces, MainView& view, int from) {
    if (program.menus.checked("phaselune")) return; // the Moon phases keep their lines
    ClearTableLines(program, surfaces, view, from);
    // A negative `from` is clamped to 0, and a `from` past the last memory resets nothing.
    for (std::size_t n = static_cast<std::size_t>(std::max(from, 0)); n < view.lines.size(); ++n)
        view.lines[n] = TableLineMemory{};
}

// Prints the text in its cell of the orbit list and blanks the rest of the cell, as far as
// the next cell: a shorter figure leaves nothing of a longer one, and no cell reaches into
// its neighbour.
void PrintCell(Canvas& c, const std::array<double, OrbitListEnd + 1>& x, OrbitListCell cell,
               double y, int colour, const std::string& text) {
    c.setForeColor(StandardColour(colour));
    c.setCurrentPosition(x[cell], y);
    // Columns one pixel wide: the next cell's x is the tab.
    PrintOver(c, {{0, text}, {static_cast<int>(x[cell + 1]) + 1, ""}}, false, 1);
}

} // namespace

std::vector<TextPiece> PredictionLinePieces(const PredictionLine& l, double sx) {
    const double longitude = l.longitudeDeg;
    const std::string name = MarkedName(l.name, l.isSun);
    // The name is centred on column 21 by moving its tab left by half the name's character count,
    // without the mark: "ISS" has 3 characters, 3 / 2 is 1 in integer division, so it starts one
    // column before Column(21). The empty piece at column 92 carries the line to the end of the
    // table.
    return {
        {0, HoursMinutesSeconds(l.utc.hour, l.utc.minute, l.utc.second)},
        {Column(21, sx) - static_cast<int>(CharCount(l.name) / 2), name},
        {Column(25, sx), Whole(l.azimuthDeg)},
        {Column(32, sx), Whole(l.elevationDeg)},
        {Column(37, sx), FormatNumber(l.rangeKm, "#####0")},
        {Column(46, sx), FormatNumber(l.altitudeKm, "#####0")},
        {Column(56, sx), l.eventText},
        {Column(68, sx), NumberText(double(l.phase256))},
        {Column(76, sx), Whole(l.latitudeDeg)},
        {Column(81, sx), Whole(longitude)},
        {Column(92, sx), ""},
    };
}

SurfaceTables::SurfaceTables(Program& program, MainSurfaces& surfaces, MainView& view)
    : program_(program), surfaces_(surfaces), view_(view) {}

double SurfaceTables::LineY(int row) const {
    return TableLineY(program_, view_, row);
}

int SurfaceTables::rowsAvailable() {
    return RowsAvailable(program_, view_);
}

void SurfaceTables::drawTableHeadings() {
    DrawTableHeadings(program_, surfaces_, view_);
}

void SurfaceTables::clearTableLines(int fromLine) {
    ClearLines(program_, surfaces_, view_, fromLine);
}

void SurfaceTables::printOrbitHeader(int row, const std::string& text) {
    Canvas& c = TableLineSurface(program_, surfaces_);
    // Orbit headers start two scaled character widths from the left in colour 10, and the empty
    // piece at tab 92 carries them to the end of the line.
    PrintAt(c, 2 * ScaleX(view_) * view_.charWidth, LineY(row), 10, {{0, text}, {92, ""}});
}

void SurfaceTables::printPredictionLine(const PredictionLine& l) {
    Canvas& c = TableLineSurface(program_, surfaces_);
    // Prediction lines start 2.2 scaled character widths in, a little right of the orbit headers,
    // and each line brings its own colour.
    PrintAt(c, 2.2 * ScaleX(view_) * view_.charWidth, LineY(l.row), l.colour,
            PredictionLinePieces(l, ScaleX(view_)));
}

void SurfaceTables::printDecay(int row, const std::string& name, const std::string& refusal) {
    Canvas& c = TableLineSurface(program_, surfaces_);
    // Decay lines start at a fixed 5 pixels in colour 9, and DecayTableText turns the refusal into
    // its table wording at tab 14.
    PrintAt(c, 5, LineY(row), 9, {{5, name}, {14, DecayTableText(refusal)}});
}

void SurfaceTables::printOrbitListLine(const OrbitListLine& l) {
    Canvas& c = surfaces_.Image1;
    // Cell positions are measured on Image1 itself, with the view's character width.
    const auto x = OrbitListCellX(c, view_.charWidth);
    const double y = LineY(l.row);
    const auto cell = [&](OrbitListCell k, const std::string& text) {
        PrintCell(c, x, k, y, l.colour, text);
    };
    // Unlike the prediction lines, a name without the Sun mark gets no padding blanks, since
    // PrintCell blanks every cell up to its neighbour.
    cell(NameCell, l.name + (l.isSun ? "(*)" : ""));
    cell(EventCell, l.eventText);
    cell(DateCell, FormatDateTime(l.utc, "dd/mm/yy"));
    // A geostationary line shows "24h/24h" in the duration cell and prints nothing in the time
    // cell.
    if (l.geostationary) {
        cell(DurationCell, "24h/24h");
        // A stationary satellite chosen alone gets its notice as the list's title.
        if (!program_.run.selectedSatellite.empty()) titrelistecls(program_, surfaces_, view_);
    } else {
        cell(TimeCell, HoursMinutesSeconds(l.utc.hour, l.utc.minute, l.utc.second));
    }
    cell(AzimuthCell, FormatNumber(l.azimuthDeg, "##0"));
    cell(ElevationCell, FormatNumber(l.elevationDeg, "#0.0"));
    cell(AltitudeCell, FormatNumber(l.altitudeKm, "#####0"));
    cell(OrbitCell, FormatNumber(l.orbitNumber, "####0"));
}

void SurfaceTables::printPassEnd(const OrbitListPassEnd& e) {
    Canvas& c = surfaces_.Image1;
    const auto x = OrbitListCellX(c, view_.charWidth);
    const double y = LineY(e.row);
    // Pass ends are always white (15) and fill only the direction, duration and maximum-elevation
    // cells of their row.
    PrintCell(c, x, DirectionCell, y, 15, e.directionText);
    PrintCell(c, x, DurationCell, y, 15, e.durationText);
    PrintCell(c, x, MaxElevationCell, y, 15, FormatNumber(e.maxElevationDeg, "#0.0"));
}

void SurfaceTables::showListedCount(int count) {
    const std::string text = NumberFileText(double(count));
    Canvas& c = surfaces_.Image1;
    const Color previous = c.foreColor();
    // The start moves left 4 pixels per character to keep the count's right end in place: two
    // digits at scale 1 start at 92 - 8 + 45 = 129.
    PrintAt(c, 92 - 4.0 * CharCount(text) + 45 * ScaleX(view_), 274 * ScaleY(view_), 14,
            {{0, text}});
    // Image1's colour is put back because PrintAt left it at 14.
    c.setForeColor(previous);
}

void SurfaceTables::showNextAcquisitions(const std::vector<Acquisition>& sorted) {
    Canvas& c = surfaces_.Image1;
    // At scale 1, part is 4 and rows is 22, so the title sits at 19 line pitches from the top.
    const int part = static_cast<int>(Int(4 * ScaleY(view_)));
    const int rows = static_cast<int>(RoundEven(22 * ScaleY(view_)));
    const int shown = AcquisitionsShown(static_cast<int>(sorted.size()), rows, ScaleY(view_));
    const double top = view_.tableLinePitch * (15 + part);
    // Blanks everything below the orbit list from the title line down before printing.
    ClearUnderOrbitList(surfaces_, view_, top);
    PrintAt(c, 10, top, 14, {{0, NextAcquisitionsTitle(shown)}});
    // Reads sorted[k - 1] for k up to `shown`, so AcquisitionsShown must not return more than
    // sorted.size().
    for (int k = 1; k <= shown; ++k)
        PrintAt(c, 10, top + k * view_.tableLinePitch, 14,
                NextAcquisitionPieces(sorted[static_cast<std::size_t>(k - 1)]));
}

void SurfaceTables::showGeostationaryNotice(bool inTable) {
    const std::array<std::string, 4> lines = GeostationaryNotice(program_.lists.listA);
    // Inside the table, the four lines go to Image1 at y 230, 250, 270 and 280 in colours 10 and
    // 14. Otherwise they go to the notice window.
    if (inTable) {
        PrintNoticeLines(surfaces_.Image1, lines, 10, {230, 250, 270, 280}, StandardColour(10),
                         StandardColour(14));
    } else {
        view_.links.showNoticeWindow(lines);
    }
}

void SurfaceTables::hideGeostationaryNotice() {
    view_.links.hideNoticeWindow();
    // The maps are drawn again once the notice window is hidden.
    view_.links.drawMaps();
}

void SurfaceTables::printRealTimeLine(const RealTimeLine& l) {
    PrintRealTimeLine(program_, surfaces_, view_, l);
}

void SurfaceTables::printDopplerCells(const RealTimeLine& l) {
    PrintDopplerCells(program_, surfaces_, view_, l);
}

void SurfaceTables::showNoSatelliteAccessible(bool shown) {
    // When hidden, every line from 1 on is blanked and forgotten, unless the Moon phases hold the
    // lines.
    if (!shown) {
        ClearLines(program_, surfaces_, view_, 1);
        return;
    }
    PrintAt(surfaces_.Image10, 20, 40, 10,
            {{0, "Pas de Satellites accessibles pour le moment !!"}});
}

bool SurfaceTables::takeOrbitSeparatorOff() {
    // The flag is read and reset in one call, so a second call right after returns false.
    const bool off = view_.orbitSeparatorOff != 0;
    view_.orbitSeparatorOff = 0;
    return off;
}

void SurfaceTables::renewTables() {
    RenewTables(program_, surfaces_, view_);
}

void SurfaceTables::sweepEnded() {
    // Zeroes the renewal mark at the end of each sweep.
    view_.tablesRenewed = 0;
}

double SurfaceTables::scaleY() {
    return ScaleY(view_);
}

void SurfaceTables::clearEventTexts() {
    // Only the event texts are forgotten; the rest of each line's memory stays.
    for (TableLineMemory& memory : view_.lines)
        memory.event.clear();
}

void SurfaceTables::printPhaseRow(const PhaseCalendarLine& line) {
    PrintPhaseRow(surfaces_, view_, line);
}

void SurfaceTables::printPhaseText(int row, const std::string& text) {
    PrintPhaseText(surfaces_, view_, row, text);
}

void SurfaceTables::drawPhasePicture(float elongationDeg) {
    // The phase picture always goes to Image15.
    DrawPhasePicture(surfaces_.Image15, elongationDeg);
}

} // namespace nuvek
