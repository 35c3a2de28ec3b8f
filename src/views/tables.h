// The text tables of the main window: the headings of the three table kinds, the
// real-time lines with their Doppler cells, the stationary-satellite notice, the
// footnotes, the precision menu and the commands that clear and renew the tables.
//
// With the display type "Tableau" the tables fill Image1; with a map a strip of lines,
// Image10, stands under it. Text on both is printed over its own back colour, so that
// printing blanks wipes what stood there.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/dialogs.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

// Fonts of the table surfaces and the character cell and line pitches measured from them.
void SetUpTableMetrics(MainSurfaces& surfaces, MainView& view);
// The Moon-phase picture Image15 stands in the strip under the month view's heading "Phase
// du jour", beside the calendar rows and below the real-time headings.
void PlacePhasePicture(MainSurfaces& surfaces, const MainView& view);

// "Précis. Normale" while "Précision &Simple" is checked, else "Précis. Améliorée".
std::string PrecisionLabel(const Program& program);

// The position heading columns (U.T.C. ... Long.) scaled to the screen width.
std::vector<int> PositionHeadingColumns(float scaleX);

// Prints the pieces from the canvas's current position, each over the canvas's back
// colour, as are the cells a piece's column skips (so that blanks and tabs wipe what
// stood there); a line ends after the last piece when
// newLine. Columns count in the font's average character width unless columnWidth is
// given.
void PrintOver(Canvas& canvas, const std::vector<TextPiece>& pieces, bool newLine = true,
               double columnWidth = 0);

// The cells of a line of the orbit list, left to right; End is where the last one ends.
enum OrbitListCell : std::size_t {
    NameCell,
    EventCell,
    DateCell,
    TimeCell,
    DurationCell,
    AzimuthCell,
    ElevationCell,
    MaxElevationCell,
    DirectionCell,
    AltitudeCell,
    OrbitCell,
    OrbitListEnd
};
// The left x of each cell on the table: its designed place, moved right when the widest
// figure of the cell before it and a blank need more room in the table's font. The
// headings follow their cells.
std::array<double, OrbitListEnd + 1> OrbitListCellX(const Canvas& table, double charWidth);

// The lines of the table surface in force: the table area's RoundEven(22 x scaleY), or
// as many strip lines as 9 lines of the window's font take under a map.
int RowsAvailable(const Program& program, const MainView& view);
// The surface and the y of table line n: Image1 with "Tableau", else the strip Image10.
Canvas& TableLineSurface(const Program& program, MainSurfaces& surfaces);
double TableLineY(const Program& program, const MainView& view, double n);

// The station band, then the headings of the table kind of calcMode.
void DrawTableHeadings(Program& program, MainSurfaces& surfaces, MainView& view);
void DrawPositionHeadings(Program& program, MainSurfaces& surfaces, MainView& view);
void DrawAcquisitionListHeadings(Program& program, MainSurfaces& surfaces, MainView& view);
void DrawRealTimeHeadings(Program& program, MainSurfaces& surfaces, MainView& view);

// Blanks the orbit list's table from y = top down to its foot rule, left of the title of
// the list of all satellites: the next acquisitions and the stationary notice stand there.
void ClearUnderOrbitList(MainSurfaces& surfaces, const MainView& view, double top);

// The notice of a stationary satellite in the acquisition list.
void titrelistecls(Program& program, MainSurfaces& surfaces, MainView& view);

// Blanks the table lines from fromLine on (the last ones left by a longer table).
void ClearTableLines(Program& program, MainSurfaces& surfaces, MainView& view, int fromLine);

// "&Tableaux seuls": clears the tables and their memories and draws the headings again.
void RenewTables(Program& program, MainSurfaces& surfaces, MainView& view);

// The values of one satellite computed in real time, for its table line.
struct RealTimeLine {
    int line = 1;      // the satellite's place in the sweep
    int satellite = 1; // its index in SatelliteTable
    std::string name;
    int eventColour = 10;              // 9, 10 or 15, or 12 near the capture minimum elevation
    double azimuth = 0, elevation = 0; // degrees
    double orbitNumber = 0;
    double range = 0, altitude = 0;     // km
    double latitude = 0, longitude = 0; // sub-satellite point, degrees (longitude 0..360)
    double phase = 0;                   // 256ths of the revolution
    std::string eventText;
    double doppler = 0;         // kHz
    double beaconFrequency = 0; // MHz
    // SGP4 is the chosen model but places this satellite the Keplerian way: it has no
    // published set (entered by hand, or from a bulletin without SGP4's figures).
    bool keplerian = false;
    // Why SGP4 refused its set, shown in place of the figures; "" when it did not.
    std::string refusal;
};

// The table text that follows the name of a body the engine lost: why SGP4 refused its set
// (`refusal`), or its decay when "".
std::string DecayTableText(const std::string& refusal);

// Prints the satellite's line, only the cells whose value changed since the last print.
void PrintRealTimeLine(Program& program, MainSurfaces& surfaces, MainView& view,
                       const RealTimeLine& values);
// Prints the Doppler shift when it changed, and the frequency it refers to once.
void PrintDopplerCells(Program& program, MainSurfaces& surfaces, MainView& view,
                       const RealTimeLine& values);

// The precision menu: "Précision &Simple" (refused in the orbit list) and the improved
// precision that the orbit list always runs with.
void ChooseNormalPrecision(Program& program, MainSurfaces& surfaces, MainView& view);
void SetImprovedPrecision(Program& program, MainSurfaces& surfaces, MainView& view);
// The menu items of the orbit models, in the order of OrbitModel.
inline constexpr std::array<const char*, 2> orbitModelItems = {"modelekepler", "modelesgp4"};
// The operator's model: checked, kept in the station file, shown in the headings; the
// calculation starts over on it.
void ChooseOrbitModel(Program& program, MainSurfaces& surfaces, MainView& view, OrbitModel model);

// The footnote on the Sun's distances: "&Ajouter info" and "&Effacer info".
void SetFootnoteTexts(MainView& view);
void AddFootnote(const Program& program, MainView& view);
void EraseFootnotes(MainView& view);

} // namespace nuvek
