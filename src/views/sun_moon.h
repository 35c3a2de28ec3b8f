// The Sun and the Moon on the planisphere: the line view of the "&Soleil" and "&Lune" menus
// (the traced terminator or Moon line, the night side shaded between it and the map's
// edge, the body's marker and row) and the Moon-phase month view (its calendar rows, the
// lines under them and the phase picture Image15), with the commands that enter and leave
// both views.
#pragma once

#include <string>
#include <vector>

#include "core/program.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"
#include "views/sun_moon_state.h"

namespace nuvek {

// The shading values of a new line: sizes from the screen factors, the body's side of the
// Equator, its x on the planisphere and the pseudo-orbit's inclination.
ShadeSetup ShadeSetupOf(const ScreenLayout& layout, int shadeMode, double bodyLatitudeDeg,
                        double bodyX, double inclinationDeg);

// What one step of the traced line shades: vertical lines (standard colour 9) from the line
// to the map's edge on the night side and, for the grey zone, the twilight band's boxes
// (standard colour 1), each as its two corners.
struct ShadeDrawing {
    std::vector<CanvasLine> lines;
    std::vector<CanvasLine> boxes;
};
ShadeDrawing ShadeStep(const ShadeSetup& setup, ShadeState& state, int x1, int y1);

// The line view of the cycle: a new pseudo-orbit, each of its projected points, the body's
// marker, labels and row.
void StartSunMoonOverlay(Program& program, MainSurfaces& surfaces, MainView& view,
                         const SunMoonOverlayStart& start);
void DrawOverlayPoint(Program& program, MainSurfaces& surfaces, MainView& view, int i, Color color,
                      int width);
void ShowSunMoonRow(Program& program, MainSurfaces& surfaces, MainView& view,
                    const SunMoonRow& row);
// The row's texts as printed: the UTC time, the name, then the figures at their columns.
std::vector<TextPiece> SunMoonRowPieces(const SunMoonRow& row, double scaleX);
std::string SunMoonDistanceText(const SunMoonRow& row);

// The month view: a calendar row (on Image10 at line tableFirstLine + row), a line of text
// in the same place, and the phase picture on Image15.
void PrintPhaseRow(MainSurfaces& surfaces, MainView& view, const PhaseCalendarLine& line);
void PrintPhaseText(MainSurfaces& surfaces, MainView& view, int row, const std::string& text);
// The calendar row as one line of characters (tab stops 19, 33, 48), for the batch mode.
std::string PhaseRowText(const PhaseCalendarLine& line);
void DrawPhasePicture(Canvas& canvas, float elongationDeg);

// The commands. Items of the line view: "traceligne", "zonegrise", "lignelune". A refusal
// (orbit list, globe window, one satellite chosen) shows the display-mode message and
// returns false.
bool EnterLineView(Program& program, MainSurfaces& surfaces, MainView& view, Dialogs& dialogs,
                   bool globeWindowShown, const std::string& item);
void LeaveLineView(Program& program, MainSurfaces& surfaces, MainView& view);
void EraseLineView(Program& program, MainSurfaces& surfaces, MainView& view); // effaceligne
void EraseMoonView(Program& program, MainSurfaces& surfaces, MainView& view); // effacelune
// "&Phases de la LUNE": only in real time, neither with the orbit list nor one satellite.
bool EnterPhaseMode(Program& program, MainSurfaces& surfaces, MainView& view, Dialogs& dialogs);
// The month view's working table: "Soleil" and "Lune" from the element bank, or their
// default sets for the phase mode.
void LoadPhaseBodies(Program& program);

} // namespace nuvek
