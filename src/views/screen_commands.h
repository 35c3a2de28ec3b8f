// The layout of the main window (echelleecran), the areas of each display type, and the
// small commands that change the look of the screen: the display-type menu, "&Rénover",
// the colour scheme, the satellite image, the traces, the screen definition message and
// the double click that leaves the globe views.
#pragma once

#include <string>

#include "core/program.h"
#include "platform/dialogs.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

// The menu items of the display types, by DisplayType 0 to 4.
inline constexpr const char* displayTypeItems[] = {"tableau", "planisphere", "globe", "azimutcarte",
                                                   "sphere"};

// Checks the menu item of a display type and unchecks the other four (none for 5).
void CheckDisplayTypeItem(Program& program, short type);

// The check marks the main window starts with.
void InitialiseMainMenus(Program& program);

// What echelleecran learns of the window: its drawing size and state (0 normal, 2
// maximised).
struct WindowFacts {
    int drawingWidth = designWidth;
    int drawingHeight = designHeight;
    short windowState = 0;
    // The window's outer size, twips, stored with the geometry of its state.
    int widthTwips = designWindowWidthTwips;
    int heightTwips = designWindowHeightTwips;
    // The screen pixels per layout pixel changed: every picture is drawn again, even at
    // the same layout size.
    bool resolutionChanged = false;
};

// What the window is to do after the scaling.
struct ScaleResult {
    int redrawMode = 0;              // 6: rescaled, maps drawn again; 7: kept; 9: first scaling
    bool restoreDrawingSize = false; // back to normal state at screenWidth x screenHeight
    bool moveToSavedPlace = false;   // normal state: to geometry [1][0], [2][0] (twips)
};

// Computes the screen factors and places every area (echelleecran).
ScaleResult echelleecran(Program& program, MainSurfaces& surfaces, MainView& view,
                         const WindowFacts& window, bool rescaleAsked);
// Places the areas and boxes of the layout in force.
void PlaceAreas(MainSurfaces& surfaces, MainView& view);
// Puts one area at its place of the layout.
void Place(Canvas& canvas, const AreaRect& place);
// Puts the text boxes and the "ENTER" button at their places of the layout.
void PlaceControls(MainView& view);
// The mode box shown (positiontexte in mode 4, else Tempstexte) holds `lines` lines of
// the column's text boxes: the boxes under it make room, and the satellite column is drawn
// again when it moved.
void FitModeBox(MainSurfaces& surfaces, MainView& view, int lines);

// Shows the areas of the display type in force and hides the others.
void ShowDisplayAreas(Program& program, MainSurfaces& surfaces, MainView& view);
// After a real change of display type: check marks, station vector, maps, areas.
void ApplyDisplayType(Program& program, MainSurfaces& surfaces, MainView& view);
// A display-type menu item (0 "&Tableau" ... 4 "&Hémisphère terrestre(visible)"). The
// map types are refused while the orbit list runs. False when refused.
bool ChooseDisplayType(Program& program, MainSurfaces& surfaces, MainView& view, Dialogs& dialogs,
                       short type);

// "&Ecran en totalité": maps, tables and the background again.
void RenewScreen(Program& program, MainSurfaces& surfaces, MainView& view);
// "&Carte(s) seule(s)".
void RenewMapsOnly(Program& program, MainView& view);

// "&Définition écran": the maximised drawing size and that of the current window state.
std::string ScreenDefinitionText(const Program& program, short windowState);
void ShowScreenDefinition(const Program& program, Dialogs& dialogs, short windowState);

// "&Cercle" (style 0) and "Cercle + &Antennes" (style 1).
void ChooseSatelliteImage(Program& program, MainView& view, short style);
// "&Avec" and "&Sans".
void ChooseTraces(Program& program, MainView& view, bool withTraces);

// "&Couleurs d'écran": switches the colour scheme on a Yes, redraws, and asks whether the
// colours are saved; the station file is written while that answer is Yes.
void ChangeScreenColours(Program& program, MainSurfaces& surfaces, MainView& view,
                         Dialogs& dialogs);

// A double click on the window or on a map or table area.
void DoubleClickMain(Program& program, MainSurfaces& surfaces, MainView& view);

// The texts of the refusals and questions, as the user reads them.
std::string DisplayRefusalText();

} // namespace nuvek
