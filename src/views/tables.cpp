/*
 * Prints the headings and rows of the satellite tables, either on Image1 (the full table) or on
 * Image10 (the strip under the planisphere). PrintOver is the one printing primitive: it tabs each
 * piece to a column and paints the ground under it first, so new text covers whatever an earlier
 * table left there. DrawTableHeadings picks the heading set by calculation mode: position or
 * prediction, orbit list, or real time. RenewTables resets the per-line memories and redraws the
 * headings. It then sets tablesRenewed, and while that flag is set PrintRealTimeLine and
 * PrintDopplerCells print nothing. Once the flag is cleared, each real-time row reprints only the
 * cells whose rounded values changed since the last print.
 */
#include "views/tables.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "views/background.h"
#include "views/sun_moon.h"
#include "views/text_length.h"

namespace nuvek {

namespace {

// Both table surfaces get this font in SetUpTableMetrics; every heading routine that switches
// fonts sets it back before returning.
const FontSpec tableFont{"small fonts", 7, false};

// Rounds with RoundEven, then converts to int; used for pixel columns and row counts.
int Round(double v) {
    return static_cast<int>(RoundEven(v));
}

// A number printed without a pattern: a blank in front when not negative, one after.
std::string Printed(double value) {
    return NumberText(value) + " ";
}

// The number as plain digits, the length a cell counts for its wiping blanks.
std::size_t PlainLength(const std::string& printed) {
    // Counts only non-blank characters. For example, a printed " 12 " counts 2, so Cell(" 12 ", 5)
    // appends 3 blanks.
    std::size_t n = 0;
    for (char ch : printed)
        if (ch != ' ') ++n;
    return n;
}

// A cell: the value and blanks up to `width` characters beyond its plain length.
std::string Cell(const std::string& value, int width) {
    // The padding wipes what a longer value printed before had left to the right of this one.
    return value + Blanks(width - static_cast<int>(PlainLength(value)));
}

void Rule(Canvas& c, double x1, double x2, double y) {
    // The width goes back to 1 after the rule so later lines and boxes are not drawn 2 pixels
    // thick.
    c.setDrawWidth(2);
    c.line(x1, y, x2, y, StandardColour(12));
    c.setDrawWidth(1);
}

// The left of the title of the orbit list of all satellites, the wider of its two lines.
constexpr double allSatellitesTitleLeft = 322;

// Text columns of the ten position headings, before scaling. PositionTitles and
// PositionHeadingColumns both scale them with ScaledColumn, so the headings and the cells printed
// under them stay in line.
const std::vector<double> positionColumns = {6, 16, 25, 32, 37, 46, 58, 67, 76, 81};

// Heading line 1 of the position table; the strip writes "Az." and "El.".
std::vector<TextPiece> PositionTitles(float sx, bool strip) {
    // The titles pair one-to-one, in order, with positionColumns.
    const char* titles[] = {"U.T.C.",
                            " Satellite",
                            strip ? "Az." : "AZ",
                            strip ? "El." : "EL.",
                            "Dist.",
                            "Altit.",
                            "Etat",
                            "Phase",
                            "Lat.",
                            "Long."};
    std::vector<TextPiece> line;
    for (std::size_t k = 0; k < positionColumns.size(); ++k)
        line.push_back({ScaledColumn(positionColumns[k], sx), titles[k]});
    // The empty piece tabs to column 92, and PrintOver wipes everything it passes, which clears
    // any wider heading left from an earlier table.
    line.push_back({ScaledColumn(92, sx), ""});
    return line;
}

std::vector<TextPiece> PositionUnits(const Program& program, float sx) {
    const auto at = [sx](double column, std::string text) {
        return TextPiece{ScaledColumn(column, sx), std::move(text)};
    };
    // The first piece carries the precision label, so this line must be redrawn whenever the
    // precision menu changes.
    return {at(2, PrecisionLabel(program)),
            at(25, "Deg"),
            at(32, "Deg"),
            at(37, "Km(*)"),
            at(46, "Km(*)"),
            at(67, "<256>"),
            at(76, "Deg"),
            at(81, "Deg"),
            at(92, "")};
}

// The elements' origin and date, and the model the figures below come from.
std::vector<TextPiece> OriginLine(const Program& program, int originColumn, int dateColumn,
                                  int modelColumn) {
    // The columns are table-column numbers; each caller passes its own, since the tables' column
    // units differ.
    return {{originColumn, "Origine des Données : " + program.lists.listA.origin},
            {dateColumn, "Date : " + program.lists.listB.referenceDay},
            // Blanks after it: the narrower name must cover the wider one when the model changes.
            {modelColumn,
             std::string("Modèle ") + OrbitModelName(program.station.orbitModel) + Blanks(6)}};
}

// The real-time cells stand at pixel places laid out on text columns 6 pixels wide; the
// headings keep those columns so that each stands over its cell.
constexpr double realTimeColumnWidth = 6;
// The month view's heading line: its title, then "Phase du jour" at a tab.
constexpr double phaseHeadingLeft = 100;
// SetUpTableMetrics and DrawRealTimeHeadings both use this column, so Image15's x in
// PlacePhasePicture matches where the heading's tab lands.
constexpr int phaseHeadingColumn = 72;
constexpr const char* phaseHeadingTitle = "PHASES  du  Mois  LUNAIRE";

int HeadColumn(const MainView& view, int k) {
    // Index k refers to the layout's real-time heading columns, which are already in 6-pixel
    // column units.
    return Round(view.layout.realTimeHeadColumns[static_cast<std::size_t>(k)]);
}

std::vector<TextPiece> RealTimeTitles(const MainView& view) {
    const auto c = [&view](int k) { return HeadColumn(view, k); };
    // Pieces with column 0 skip the tab and print right after the previous text, so "Altit."
    // follows the empty tab to c(5) and the final two blanks follow "à".
    return {{2, "Satellite"}, {c(1), "Az."},      {c(2), "El."},  {c(3), "N°Orb."}, {c(4), "Dist."},
            {c(5), ""},       {0, "Altit."},      {c(6), "Lat."}, {c(7), "Long"},   {c(8), "Phase"},
            {c(9), "Etat"},   {c(10), "Doppler"}, {c(13), "à"},   {0, "  "}};
}

std::vector<TextPiece> RealTimeUnits(const MainView& view) {
    const auto c = [&view](int k) { return HeadColumn(view, k); };
    // The "khz" piece has column 0, so it prints straight after the tab to column 11.
    return {{c(1), "Deg"}, {c(2), "Deg"},    {c(4), "Km(*)"}, {c(5), "Km(*)"}, {c(6), "Deg"},
            {c(7), "Deg"}, {c(8), "<256> "}, {c(11), ""},     {0, "khz"},      {c(12), "Mhz"}};
}

double TableY(const MainView& view, double line) {
    // Fractional line numbers, such as first - 4.8, place the heading lines between the table's
    // row pitches.
    return view.tableLinePitch * line;
}

double StripY(const MainView& view, double line) {
    return view.stripLinePitch * line;
}

TableLineMemory& LineMemory(MainView& view, int n) {
    // Clamping keeps every line number inside memories 0 to 16, so a number past 16 reuses memory
    // 16 and a negative one reuses memory 0.
    return view.lines[static_cast<std::size_t>(std::clamp(n, 0, 16))];
}

} // namespace

// Columns are 1-based: a piece at column 14 with a 6-pixel unit starts at x 78. A non-positive
// columnWidth falls back to the canvas's own column width. Column 0 means no tab, so the text
// prints at the current x.
void PrintOver(Canvas& c, const std::vector<TextPiece>& pieces, bool newLine, double columnWidth) {
    const double column = columnWidth > 0 ? columnWidth : c.columnWidth();
    const double lineHeight = c.textHeight();
    // The ground under [from, to) of the current line.
    const auto wipe = [&](double from, double to) {
        if (to - from < 1) return;
        const double x = c.currentX(), y = c.currentY();
        const DrawMode mode = c.drawMode();
        c.setDrawMode(DrawMode::Copy);
        c.filledBox(from, y, to - 1, y + lineHeight - 1, c.backColor());
        c.setDrawMode(mode);
        c.setCurrentPosition(x, y);
    };
    for (const TextPiece& piece : pieces) {
        if (piece.column > 0) {
            // A text wider than its cells pushes the next one along the same line: this
            // font's digits are wider than the column unit, and a line must stay whole.
            const double target = std::max((piece.column - 1) * column, c.currentX());
            // A tab wipes the cells it passes over, so that no text of another table
            // shows between the columns.
            wipe(c.currentX(), target);
            c.setCurrentX(target);
        }
        // An empty piece only tabs, wiping up to its column.
        if (piece.text.empty()) continue;
        // Only the width of the new text is wiped, so any trailing remnant of a longer old text
        // must be covered by blanks added by the caller.
        wipe(c.currentX(), c.currentX() + c.textWidth(piece.text));
        c.print(piece.text, false);
    }
    // With newLine, the pen returns to x 0 one text height lower.
    if (newLine) c.setCurrentPosition(0, c.currentY() + lineHeight);
}

namespace {

// A heading line of the strip spans its whole width, so that no heading of the table shown
// before (real time or prediction, whose columns differ) stays beside it.
std::vector<TextPiece> SpanningStrip(const Canvas& strip, std::vector<TextPiece> pieces,
                                     double columnWidth) {
    // The final tab lands past the right edge. For example, a 700-pixel strip with a 6-pixel unit
    // gives column 118, which is x 702, so the wipe reaches the whole width.
    pieces.push_back({static_cast<int>(strip.width() / columnWidth) + 2, ""});
    return pieces;
}

// The places designed for the orbit list's cells, and the widest texts each holds.
struct OrbitListDesign {
    // The place is cw times the window's character width plus col times the table's column width,
    // as DesignedX computes it.
    double cw = 0, col = 0; // the place: cw window character widths plus col table columns
    std::vector<const char*> widest;
};
// There is one entry per orbit-list cell, in cell order up to OrbitListEnd. The date cell alone is
// placed by table columns; the others use character widths.
const std::array<OrbitListDesign, OrbitListEnd> orbitListDesign = {{
    {0.5, 0, {}},
    {7.5, 0, {"Apparition ", "Visible!!"}},
    {0, 22, {"00/00/00"}},
    {21.1, 0, {"00h00m00"}},
    {28.1, 0, {"00h00m00", "24h/24h"}},
    {35, 0, {"000"}},
    {38.5, 0, {"00.0", "-0.0"}},
    {42, 0, {"00.0"}},
    {45.6, 0, {"N>o>S", "S>e>N", "_???_"}},
    {50.6, 0, {"000000"}},
    {55.6, 0, {"000000"}},
}};

double WidestText(const Canvas& table, const std::vector<const char*>& texts) {
    // An empty list gives 0; the first cell has no text, so the next cell starts just after it
    // plus a blank.
    double widest = 0;
    for (const char* text : texts)
        widest = std::max(widest, table.textWidth(text));
    return widest;
}

double DesignedX(const OrbitListDesign& d, const Canvas& table, double charWidth) {
    // For example, cw 7.5 with an 8-pixel character width and col 0 gives x 60.
    return d.cw * charWidth + d.col * table.columnWidth();
}

} // namespace

// Each cell starts at its designed x or just past the previous cell's widest text plus a blank,
// whichever is further right. A wide font therefore pushes later cells right instead of
// overlapping them. The extra last element is the end of the last cell.
std::array<double, OrbitListEnd + 1> OrbitListCellX(const Canvas& table, double charWidth) {
    std::array<double, OrbitListEnd + 1> x{};
    const double blank = table.textWidth(" ");
    double reached = 0; // the end of the previous cell's widest text and a blank
    for (std::size_t k = 0; k < OrbitListEnd; ++k) {
        const OrbitListDesign& d = orbitListDesign[k];
        // Whole pixels: a cell's first glyph and its blanking start on the same one.
        x[k] = std::ceil(std::max(DesignedX(d, table, charWidth), reached));
        reached = x[k] + WidestText(table, d.widest) + blank;
    }
    x[OrbitListEnd] = reached;
    return x;
}

// The full table has 22 scaled rows. The strip fits nine character heights at its own pitch: with
// scaleY 1, charHeight 13 and pitch 12.6, that is 9 * 13 / 12.6 ≈ 9.3, which rounds to 9. Before
// the pitch is set it gives 0, so nothing is cleared.
int RowsAvailable(const Program& program, const MainView& view) {
    const double sy = view.layout.scaleY;
    if (program.run.displayType == TableDisplay) return Round(22 * sy);
    return view.stripLinePitch > 0 ? Round(9 * sy * view.charHeight / view.stripLinePitch) : 0;
}

Canvas& TableLineSurface(const Program& program, MainSurfaces& s) {
    return program.run.displayType == TableDisplay ? s.Image1 : s.Image10;
}

// On the strip, row 1 sits on stripFirstLine. On the table, row n sits 2.5 pitches before
// tableFirstLine + n.
double TableLineY(const Program& program, const MainView& view, double n) {
    return program.run.displayType == TableDisplay
               ? (view.tableFirstLine - 2.5 + n) * view.tableLinePitch
               : (view.stripFirstLine - 1 + n) * view.stripLinePitch;
}

// SetUpTableMetrics must run before any heading or row is printed, because every y and pitch here
// derives from it. The fonts are set first because the strip pitch and the phase heading's width
// are measured in the table font.
void SetUpTableMetrics(MainSurfaces& surfaces, MainView& view) {
    surfaces.Image1.setFont(tableFont);
    surfaces.Image10.setFont(tableFont);
    view.charWidth = surfaces.form.charWidth();
    view.charHeight = surfaces.form.textHeight("A");
    view.tableLinePitch = 0.89 * view.charHeight;
    view.stripLinePitch = 0.97 * surfaces.Image10.textHeight("A");
    // The heading's tab, as PrintOver places it after the title.
    view.phaseHeadingX = std::max((phaseHeadingColumn - 1) * realTimeColumnWidth,
                                  phaseHeadingLeft + surfaces.Image10.textWidth(phaseHeadingTitle));
}

void PlacePhasePicture(MainSurfaces& surfaces, const MainView& view) {
    // Image15 goes at the phase heading's tab x, just below the heading printed on the strip at
    // tableFirstLine - 1. PlacePhasePicture therefore has to run after SetUpTableMetrics has set
    // phaseHeadingX.
    const double headingBottom =
        StripY(view, view.tableFirstLine - 1) + surfaces.Image10.textHeight();
    // 1020 x 975 twips.
    surfaces.Image15.setGeometry(static_cast<int>(std::ceil(view.phaseHeadingX)),
                                 static_cast<int>(std::ceil(headingBottom)), 68, 65);
}

std::string PrecisionLabel(const Program& program) {
    // The label follows the ticked menu item, so the menu must be ticked before the headings are
    // redrawn.
    return program.menus.checked("précisnorm") ? "Précis. Normale" : "Précis. Améliorée";
}

std::vector<int> PositionHeadingColumns(float scaleX) {
    std::vector<int> columns;
    for (double c : positionColumns)
        columns.push_back(ScaledColumn(c, scaleX));
    return columns;
}

void DrawTableHeadings(Program& program, MainSurfaces& surfaces, MainView& view) {
    // The station band is drawn first in every mode. The default branch covers every calculation
    // mode other than the orbit list and real time.
    DrawStationBand(program, surfaces, view);
    switch (program.run.calcMode) {
    case AccessibleOrbits:
        DrawAcquisitionListHeadings(program, surfaces, view);
        break;
    case RealTime:
        DrawRealTimeHeadings(program, surfaces, view);
        break;
    default:
        DrawPositionHeadings(program, surfaces, view);
        break;
    }
}

void DrawPositionHeadings(Program& program, MainSurfaces& surfaces, MainView& view) {
    const float sx = view.layout.scaleX;
    const short type = program.run.displayType;
    // On the full table, the origin line, a rule and the two heading lines stand above the first
    // row. Display types below Planisphere, other than the table, get nothing.
    if (type == TableDisplay && program.run.calcMode != AccessibleOrbits) {
        Canvas& c = surfaces.Image1;
        const double first = view.tableFirstLine;
        c.setCurrentPosition(view.charWidth, TableY(view, first - 4.8));
        c.setForeColor(StandardColour(10));
        PrintOver(c, OriginLine(program, 14, 53, 86));
        Rule(c, 8 * view.charWidth, 47 * view.charWidth, TableY(view, first - 3.8));
        c.setCurrentPosition(0, TableY(view, first - 3.5));
        c.setForeColor(StandardColour(14));
        PrintOver(c, PositionTitles(sx, false));
        c.setCurrentPosition(0, TableY(view, first - 2.65));
        PrintOver(c, PositionUnits(program, sx));
        return;
    }
    if (type < Planisphere) return;
    Canvas& c = surfaces.Image10;
    const double first = view.stripFirstLine;
    const bool overlay = type == SunMoonOverlay;
    // The Sun/Moon line view puts its title block on the two strip lines above the first one. Its
    // headings then move down to the first line and the one after it, where ClearTableLines leaves
    // them alone.
    if (overlay) {
        // The title block of the Sun/Moon line view.
        const double top = StripY(view, first - 2);
        c.setCurrentPosition(0, top);
        // Tabbing to column 92 wipes the old heading line under the title before the block is
        // drawn over it.
        PrintOver(c, {{ScaledColumn(92, sx), " "}});
        PrintOver(c, {{ScaledColumn(92, sx), " "}});
        c.setFont({"COURIER New", 10, false});
        c.setForeColor(StandardColour(11));
        c.setCurrentPosition(0, 2 + top);
        PrintOver(c, {{ScaledColumn(5, sx), "-Q9ZZ-"}});
        c.setFontSize(15);
        c.setForeColor(StandardColour(10));
        c.setCurrentPosition(0, top);
        PrintOver(c, {{ScaledColumn(11, sx), "=====> NUVEK919 <====="}});
        c.setFontSize(10);
        c.setForeColor(StandardColour(11));
        c.setCurrentPosition(0, 2 + top);
        PrintOver(c, {{ScaledColumn(53, sx), "-Terminateur-"}, {ScaledColumn(92, sx), ""}});
        // The table font is restored before the headings, so their columns are measured in it.
        c.setFont(tableFont);
    }
    c.setCurrentPosition(0, overlay ? StripY(view, first) : StripY(view, first - 2));
    c.setForeColor(StandardColour(14));
    PrintOver(c, SpanningStrip(c, PositionTitles(sx, true), c.columnWidth()));
    c.setCurrentPosition(0, overlay ? StripY(view, first + 1) : StripY(view, first - 1) - 1);
    PrintOver(c, SpanningStrip(c, PositionUnits(program, sx), c.columnWidth()));
    // PrintRealTimeLine checks this flag; when the flag is 0, its first call only sets it and
    // prints nothing.
    view.headingsDrawn = 1;
}

void DrawAcquisitionListHeadings(Program& program, MainSurfaces& surfaces, MainView& view) {
    Canvas& c = surfaces.Image1;
    const float sx = view.layout.scaleX, sy = view.layout.scaleY;
    const double first = view.tableFirstLine;
    c.setCurrentPosition(2 * view.charWidth, TableY(view, first - 4.8));
    c.setForeColor(StandardColour(10));
    PrintOver(c, OriginLine(program, 14, 53, 86));
    Rule(c, 8 * view.charWidth, 47 * view.charWidth, TableY(view, first - 3.8));
    // The headings stand at their columns, moved as far as their cells were moved.
    const auto cellX = OrbitListCellX(c, view.charWidth);
    const double col = c.columnWidth();
    // A heading moves right by as many pixels as OrbitListCellX moved its cell from the designed
    // place; cells past OrbitCell use OrbitCell's shift. PrintOver gets a column unit of 1 here,
    // so column c means x c - 1, hence the + 1. For example, column 34 with a 6-pixel unit and a
    // shift of 3 gives x 201.
    const auto over = [&](OrbitListCell cell, double column, std::string text) {
        const OrbitListDesign& d = orbitListDesign[std::min(cell, OrbitCell)];
        const double shift = cellX[std::min(cell, OrbitCell)] - DesignedX(d, c, view.charWidth);
        return TextPiece{static_cast<int>((column - 1) * col + shift) + 1, std::move(text)};
    };
    c.setCurrentPosition(0, TableY(view, first - 3.5));
    c.setForeColor(StandardColour(14));
    PrintOver(c,
              {{static_cast<int>(3 * col) + 1, PrecisionLabel(program)},
               over(TimeCell, 34, "Heure"),
               over(DurationCell, 44, "Durée"),
               over(AzimuthCell, 54, "Az."),
               over(ElevationCell, 59, "El."),
               over(MaxElevationCell, 64, "El."),
               over(DirectionCell, 69, "Sens de"),
               over(AltitudeCell, 77, "Altit."),
               over(OrbitListEnd, 92, "")},
              true, 1);
    // The second line starts at x 10, where "Satellite" prints without a tab.
    c.setCurrentPosition(10, TableY(view, first - 2.65));
    PrintOver(c,
              {{0, "Satellite"},
               over(EventCell, 14, "Etat"),
               over(DateCell, 26, "Le"),
               over(TimeCell, 34, "U.T.C."),
               over(DurationCell, 43, "Visibilité"),
               over(AzimuthCell, 54, "Deg"),
               over(ElevationCell, 59, "Deg"),
               over(MaxElevationCell, 64, "Max"),
               over(DirectionCell, 70, "pass."),
               over(AltitudeCell, 77, "Km(*)"),
               over(OrbitCell, 84, "N°orb."),
               over(OrbitListEnd, 92, "")},
              true, 1);
    c.setFont({"Ms Sans Serif", 12, false});
    // An empty selected satellite means the list covers all satellites. Drawing that title also
    // sets the run's duration to 24 hours.
    const bool all = program.run.selectedSatellite.empty();
    if (!all) {
        c.setCurrentPosition(45 * sx, 270 * sy);
        PrintOver(c, {{0, "Liste des" + Blanks(6) + "prochaines Acquisitions de " +
                              program.run.selectedSatellite + "  "}});
    } else {
        c.setCurrentPosition(342 * sx, 230 * sy);
        PrintOver(c, {{0, "Liste des Premières"}});
        c.setCurrentPosition(allSatellitesTitleLeft * sx, 250 * sy);
        PrintOver(c, {{0, "Acquisitions des Satellites"}});
        program.run.durationHours = 24;
    }
    c.setFont(tableFont);
    if (all) c.setCurrentX(345 * sx);
}

void ClearUnderOrbitList(MainSurfaces& surfaces, const MainView& view, double top) {
    Canvas& c = surfaces.Image1;
    const DrawMode mode = c.drawMode();
    c.setDrawMode(DrawMode::Copy);
    // The foot rule is 4 pixels wide, centred on its y.
    c.filledBox(0, top, allSatellitesTitleLeft * view.layout.scaleX - 1,
                TableFootRuleY(view.layout.scaleY) - 3, c.backColor());
    c.setDrawMode(mode);
}

void DrawRealTimeHeadings(Program& program, MainSurfaces& surfaces, MainView& view) {
    // On the strip, the real-time headings use 6-pixel columns from the layout; in the Moon-phase
    // mode, the month heading is added lower down at tableFirstLine - 1.
    if (program.run.displayType >= Planisphere) {
        Canvas& c = surfaces.Image10;
        const double first = view.stripFirstLine;
        c.setCurrentPosition(0, StripY(view, first - 2));
        c.setForeColor(StandardColour(14));
        PrintOver(c, SpanningStrip(c, RealTimeTitles(view), realTimeColumnWidth), true,
                  realTimeColumnWidth);
        c.setCurrentPosition(0, StripY(view, first - 1) - 1);
        PrintOver(c, SpanningStrip(c, RealTimeUnits(view), realTimeColumnWidth), true,
                  realTimeColumnWidth);
        if (program.menus.checked("phaselune")) {
            c.setForeColor(StandardColour(14));
            c.setCurrentPosition(phaseHeadingLeft, StripY(view, view.tableFirstLine - 1));
            PrintOver(c, {{0, phaseHeadingTitle}, {phaseHeadingColumn, "Phase du jour"}}, true,
                      realTimeColumnWidth);
        }
        return;
    }
    Canvas& c = surfaces.Image1;
    const float sx = view.layout.scaleX;
    const double first = view.tableFirstLine;
    c.setCurrentPosition(view.charWidth, TableY(view, first - 4.8));
    c.setForeColor(StandardColour(10));
    // On the full table, the origin line's parts stand at heading columns 1, 7 and 10.
    PrintOver(c,
              OriginLine(program, HeadColumn(view, 1), HeadColumn(view, 7), HeadColumn(view, 10)),
              true, realTimeColumnWidth);
    Rule(c, 8 * view.charWidth * sx, 47 * view.charWidth * sx, TableY(view, first - 3.8));
    c.setCurrentPosition(0, TableY(view, first - 3.5));
    c.setForeColor(StandardColour(14));
    PrintOver(c, RealTimeTitles(view), true, realTimeColumnWidth);
    c.setCurrentPosition(0, TableY(view, first - 2.65));
    PrintOver(c, RealTimeUnits(view), true, realTimeColumnWidth);
}

void titrelistecls(Program& program, MainSurfaces& surfaces, MainView& view) {
    Canvas& c = surfaces.Image1;
    // The pen position and colour are saved and restored, so a caller printing mid-line continues
    // where it was.
    const double x = c.currentX(), y = c.currentY();
    const Color colour = c.foreColor();
    c.setForeColor(StandardColour(14));
    c.setCurrentPosition(30 * view.layout.scaleX, 270 * view.layout.scaleY);
    c.setFont({"MS Sans Serif", 12, false});
    PrintOver(c,
              {{0, program.run.selectedSatellite + " est un Satellite Stationnaire" + Blanks(42)}});
    c.setFont(tableFont);
    c.setCurrentPosition(x, y);
    c.setForeColor(colour);
}

void ClearTableLines(Program& program, MainSurfaces& surfaces, MainView& view, int fromLine) {
    // In the Moon-phase mode, the month view owns these lines, so nothing is cleared.
    if (program.menus.checked("phaselune")) return;
    if (program.run.calcMode == AccessibleOrbits) {
        // The orbit list starts on a clean table under a fresh frame.
        surfaces.Image1.dropBackground();
        surfaces.Image1.clear();
        DrawBackground(program, surfaces, view);
        return;
    }
    // Each line is blanked where it is printed; line 0 is never printed, it stands for
    // "every line" and must leave the heading lines above alone. The Sun/Moon view keeps
    // its headings moved down to lines 1 and 2.
    if (program.run.displayType == SunMoonOverlay) fromLine = 3;
    Canvas& c = TableLineSurface(program, surfaces);
    // The blank count scales with scaleX, so a row is wiped across the scaled width.
    const std::string blanks = Blanks(Round(190 * view.layout.scaleX));
    for (int n = std::max(fromLine, 1); n <= RowsAvailable(program, view); ++n) {
        c.setCurrentPosition(0.2 * view.charWidth, TableLineY(program, view, n));
        PrintOver(c, {{0, blanks}});
    }
}

void RenewTables(Program& program, MainSurfaces& surfaces, MainView& view) {
    // The full reset runs only while tablesRenewed is 0. Every call, though, resets the marker
    // positions, redraws the headings and sets the flag.
    if (view.tablesRenewed == 0) {
        if (program.menus.checked("phaselune")) {
            // The Moon-phase month view computes the Sun and then the Moon only.
            LoadPhaseBodies(program);
            view.links.resetMoonPhases();
            surfaces.Image15.clear();
        }
        if (program.run.displayType == TableDisplay && view.titleCounter < 4) {
            view.links.redrawTitlePicture();
            view.titleCounter = 1;
            view.links.restartTitleTimer();
        }
        view.links.drawListLegend();
        // There is one entry per strip line plus index 0.
        const std::size_t stripSize = static_cast<std::size_t>(view.layout.stripLines) + 1;
        view.stripOwner.assign(stripSize, 0);
        view.stripLastValue.assign(stripSize, -10);
        view.links.resetRefinementCounters();
        for (int n = 0; n <= 16; ++n) {
            TableLineMemory& memory = LineMemory(view, n);
            // Only the orbit list clears the pass searches and event texts; the n <= capacity test
            // keeps n inside the satellite table's arrays.
            if (program.run.calcMode == AccessibleOrbits) {
                view.links.resetPassSearch(n);
                memory.doppler.clear();
                memory.name.clear();
                memory.event.clear();
                if (n <= SatelliteTable::capacity) {
                    program.table.eventText[static_cast<std::size_t>(n)].clear();
                    program.table.visibilityText[static_cast<std::size_t>(n)].clear();
                }
            }
            memory.decay.clear();
            // The value -100 marks a cell as not yet printed, and a negative FrequencyMark makes
            // PrintDopplerCells print the beacon frequency.
            memory.numbers.fill(-100);
        }
        view.links.resetStoredLines();
        ClearTableLines(program, surfaces, view, 0);
    }
    view.markerPreviousPosition.fill(-1);
    view.globeRedrawCounter = 0;
    DrawTableHeadings(program, surfaces, view);
    view.links.clearLastStoredLine();
    view.tablesRenewed = 1;
}

std::string DecayTableText(const std::string& refusal) {
    // An empty refusal gives the default altitude message; the 22 trailing blanks cover a longer
    // text printed before.
    const std::string text =
        refusal.empty() ? "s'est volatilisé dans l'atmosphère!! (altitude < 10km)" : refusal;
    return "------->> " + text + Blanks(22);
}

void PrintRealTimeLine(Program& program, MainSurfaces& surfaces, MainView& view,
                       const RealTimeLine& v) {
    // Nothing prints while the tables are being renewed. The first call after the headings flag
    // was cleared only sets it, so that row waits for the next call.
    if (view.tablesRenewed != 0) return;
    if (view.headingsDrawn == 0) {
        view.headingsDrawn = 1;
        return;
    }
    const int n = v.line;
    TableLineMemory& memory = LineMemory(view, n);
    using M = TableLineMemory;
    auto& number = memory.numbers;

    // Longitudes above 180 are shifted by 360: for example, 270 prints as -90.
    const double longitude = RoundEven(v.longitude > 180 ? v.longitude - 360 : v.longitude);
    // For the picked satellite in follow state 2, colour 500 cannot equal the row's colour, so the
    // test below redraws the whole row once. The state then drops to 1.
    if (view.pickedSatellite == v.satellite && view.followState == 2) {
        number[M::Colour] = 500;
        view.followState = 1;
    }

    // Below 10 km the row is drawn in colour 9.
    const int eventColour = v.altitude < 10 ? 9 : v.eventColour;
    bool newLine = false;
    // A change of name, colour or placement method starts the row anew. The Doppler memory is
    // emptied and the frequency mark reset so both are reprinted. A new name also empties the next
    // row's name, which forces that row to be redrawn as well.
    if (memory.name != v.name || number[M::Colour] != eventColour ||
        memory.keplerian != v.keplerian) {
        newLine = true;
        number[M::Colour] = eventColour;
        number[M::FrequencyMark] = -100;
        memory.doppler.clear();
        if (memory.name != v.name && n < 16) LineMemory(view, n + 1).name.clear();
        memory.name = v.name;
        memory.keplerian = v.keplerian;
    }
    if (static_cast<std::size_t>(n) < view.stripOwner.size())
        view.stripOwner[static_cast<std::size_t>(n)] = 1;

    Canvas& c = TableLineSurface(program, surfaces);
    const bool strip = program.run.displayType != TableDisplay;
    const double y = TableLineY(program, view, n);
    // Colour 12 marks blinking near the minimum elevation, and its text prints in colour 14.
    c.setForeColor(StandardColour(eventColour == 12 ? 14 : eventColour));

    // A decayed satellite gets one message over the whole row and "Volatilisé" in both its memory
    // and the satellite table; no cells follow.
    if (v.altitude < 10) {
        c.setCurrentPosition(5, y);
        c.setForeColor(StandardColour(9));
        PrintOver(c, {{0, Printed(n) + "-" + v.name + Blanks(4) + DecayTableText(v.refusal) +
                              Blanks(70)}});
        memory.decay = "Volatilisé";
        if (v.satellite >= 0 && v.satellite <= SatelliteTable::capacity)
            program.table.eventText[static_cast<std::size_t>(v.satellite)] = "Volatilisé";
        return;
    }

    if (strip) {
        view.links.traceFileStep(v.satellite);
        if (view.pickedSatellite == v.satellite) view.links.updateInfoPanel(v.satellite);
        // On the strip, the trace and info panel still update while the globe is being redrawn,
        // but no cells are printed then.
        if (view.globeRedrawCounter > 0) return;
    }

    const bool isSun = v.name == "Soleil";
    if (newLine) {
        if (strip) {
            c.setCurrentPosition(5, y);
            // A new strip row is wiped with 160 blanks before its head prints.
            PrintOver(c, {{0, Blanks(160)}}, false);
        }
        // "(*)": the Sun's kilometres are thousands; "(K)": placed the Keplerian way.
        const std::string mark = isSun ? "(*)" : v.keplerian ? "(K)" : "";
        const std::string head = Printed(n) + "-" + v.name + mark;
        // The pad is 13 minus the text length. On the strip it counts only the name and mark,
        // while on the table it counts the whole head. The Sun's head gets no pad.
        const int used = static_cast<int>(TextLength(strip ? v.name + mark : head));
        c.setCurrentPosition(5, y);
        PrintOver(c, {{0, head + (isSun ? std::string() : Blanks(13 - used))}}, false);
    }

    // The mark that blinks while the satellite is near the capture minimum elevation.
    const auto at = [&](int k) {
        c.setCurrentPosition(view.layout.realTimeCellX[static_cast<std::size_t>(k)], y);
    };
    // The "§" mark and blanks alternate on each call, so the mark blinks. When the colour leaves
    // 12, one last call wipes it.
    if (eventColour == 12) {
        at(0);
        PrintOver(c, {{0, memory.blinkShown ? "  " : "§"}}, false);
        memory.blinkShown = !memory.blinkShown;
    } else if (memory.blinkShown) {
        at(0);
        PrintOver(c, {{0, "  "}}, false);
        memory.blinkShown = false;
    }

    const auto cell = [&](int k, M::Number field, double value, const std::string& text,
                          int width) {
        // A cell reprints only on a new row or when its rounded value differs from the stored one,
        // so small changes below the shown precision cause no redraw.
        if (!newLine && number[field] == value) return;
        number[field] = value;
        at(k);
        PrintOver(c, {{0, Cell(text, width)}}, false);
    };
    const double azimuth = RoundEven(v.azimuth);
    const double elevation = RoundEven(v.elevation);
    const double orbit = std::round(v.orbitNumber);
    const double range = std::round(v.range);
    const double altitude = std::round(v.altitude);
    const double latitude = RoundEven(v.latitude);
    const double phase = RoundEven(v.phase);
    cell(1, M::Azimuth, azimuth, std::to_string(static_cast<long>(azimuth)),
         strip ? (newLine ? 7 : 6) : (newLine ? 6 : 7));
    cell(2, M::Elevation, elevation, Printed(elevation), 5);
    cell(3, M::Orbit, orbit, FormatNumber(v.orbitNumber, "####0"), 8);
    const int wideWidth = strip && newLine ? 10 : 9;
    cell(4, M::Distance, range, FormatNumber(v.range, "#####0"), wideWidth);
    cell(5, M::Altitude, altitude, FormatNumber(v.altitude, "#####0"), wideWidth);
    cell(6, M::Latitude, latitude, Printed(latitude), 6);
    cell(7, M::Longitude, longitude, Printed(longitude), 6);
    cell(8, M::Phase, phase, Printed(phase), 6);
    // The event text prints on a new row with 22 trailing blanks, or on a change with 2.
    if (newLine || memory.event != v.eventText) {
        memory.event = v.eventText;
        at(9);
        PrintOver(c, {{0, v.eventText + Blanks(newLine ? 22 : 2)}}, false);
    }
    // On the strip, the frequency mark is reset after every update, so PrintDopplerCells reprints
    // the frequency each time.
    if (strip) number[M::FrequencyMark] = -100;
}

void PrintDopplerCells(Program& program, MainSurfaces& surfaces, MainView& view,
                       const RealTimeLine& v) {
    // Doppler cells are skipped in the Moon-phase mode, while the tables are being renewed, and
    // below the run's minimum display elevation.
    if (program.menus.checked("phaselune") || view.tablesRenewed != 0 ||
        v.elevation < program.run.displayMinElevation)
        return;
    TableLineMemory& memory = LineMemory(view, v.line);
    Canvas& c = TableLineSurface(program, surfaces);
    const double y = TableLineY(program, view, v.line);
    // The Doppler text prints only when the formatted text changes, so changes below 0.001 cause
    // no redraw.
    const std::string doppler = FormatNumber(v.doppler, "+#0.000;-#0.000");
    if (doppler != memory.doppler) {
        c.setCurrentPosition(view.layout.realTimeCellX[10], y);
        PrintOver(c, {{0, doppler + Blanks(3)}}, false);
        memory.doppler = doppler;
    }
    auto& mark = memory.numbers[TableLineMemory::FrequencyMark];
    if (mark < 0) {
        c.setCurrentPosition(view.layout.realTimeCellX[11], y);
        // Blanks after it: a shorter frequency of the satellite now on this line must not
        // leave the last digits of the longer one before it.
        PrintOver(c,
                  {{0, FormatNumber(v.beaconFrequency,
                                    v.beaconFrequency < 1000 ? "###0.000" : "####0.00") +
                           Blanks(3)}},
                  false);
        mark = 1;
    }
}

void ChooseNormalPrecision(Program& program, MainSurfaces& surfaces, MainView& view) {
    // ChooseNormalPrecision does nothing while the orbit list is the calculation mode. Otherwise
    // the menu is ticked first so the redrawn headings' PrecisionLabel shows the new choice.
    if (program.run.calcMode == AccessibleOrbits) return;
    program.menus.checkOnly("précisnorm", {"précisnorm", "précisaméliorée"});
    program.run.improvedPrecision = false;
    DrawTableHeadings(program, surfaces, view);
}

void SetImprovedPrecision(Program& program, MainSurfaces& surfaces, MainView& view) {
    // SetImprovedPrecision has no orbit-list test; it ticks the menu before redrawing the headings
    // for the same reason as the normal choice.
    program.menus.checkOnly("précisaméliorée", {"précisnorm", "précisaméliorée"});
    program.run.improvedPrecision = true;
    DrawTableHeadings(program, surfaces, view);
}

void ChooseOrbitModel(Program& program, MainSurfaces& surfaces, MainView& view, OrbitModel model) {
    // The menu is ticked even when the model is unchanged. Only a real change writes the station
    // file, redraws the headings (the origin line names the model) and asks for a restart.
    program.menus.checkOnly(orbitModelItems[static_cast<std::size_t>(model)],
                            {orbitModelItems[0], orbitModelItems[1]});
    if (program.station.orbitModel == model) return;
    program.station.orbitModel = model;
    view.links.writeStationFile();
    DrawTableHeadings(program, surfaces, view);
    program.run.restartRequest = 1;
}

void SetFootnoteTexts(MainView& view) {
    // Texte2 is the three-line form and Texte3 the one-line form of the Sun note. Both start
    // hidden until AddFootnote picks one.
    view.controls.Texte2.text =
        joinLines({"(*)= pour le Soleil", "       multiplier les km", "       par 1000."});
    view.controls.Texte3.text = "(*)= pour le Soleil multiplier les km par 1000.";
    view.controls.Texte2.visible = false;
    view.controls.Texte3.visible = false;
    view.links.controlsChanged();
}

void AddFootnote(const Program& program, MainView& view) {
    // Display types up to TableDisplay show the three-line note; the others show the one-line
    // note.
    const bool table = program.run.displayType <= TableDisplay;
    view.controls.Texte2.visible = table;
    view.controls.Texte3.visible = !table;
    view.links.controlsChanged();
}

void EraseFootnotes(MainView& view) {
    view.controls.Texte2.visible = false;
    view.controls.Texte3.visible = false;
    view.links.controlsChanged();
}

} // namespace nuvek
