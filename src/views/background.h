// The main window's background frame, the station band at its top, the colours of its
// areas and the satellite colour table.
#pragma once

#include "core/program.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

// The font of the main window's text boxes (the mode, duration and date boxes...).
inline const FontSpec columnBoxFont{"small fonts", 7, false};

// The colours and fonts the main window's areas start with, the footnote texts and the
// table metrics; the map areas start hidden.
void InitialiseMainSurfaces(MainSurfaces& surfaces, MainView& view);

// A standard colour number (0 to 15) as RGB.
Color StandardColour(int n);
// The grey of the words written on a map, or silver on the grey ground of colour scheme 0,
// where grey would not show.
Color GreyInk(Color mapGround);

// Places the right-hand column, Image10, titreImage14, "ENTER" and Image1, then draws the
// frame on the window's surface, the red box of Image13, the rule at the foot of Image1,
// and the date block ("&Arrière-plan seul").
void DrawBackground(Program& program, MainSurfaces& surfaces, MainView& view);
// The y of the rule at the foot of Image1, drawn 4 pixels wide.
double TableFootRuleY(float scaleY);

// The station band on Image4: call sign, coordinates, locator, altitude and the capture
// minimum elevation, in red on cyan.
void DrawStationBand(const Program& program, MainSurfaces& surfaces, const MainView& view);

// Colours the areas and boxes of the main window from the palette in force.
void ApplyPaletteColours(const Program& program, MainSurfaces& surfaces, MainView& view);

// couleurnouvelle: the satellite colour table for a display of colourDepth (1250 for more
// than 256 colours, 256 otherwise).
void FillSatelliteColours(MainView& view, int colourDepth);

// The colour-depth test: the colour (255,120,0) read back from a surface painted with it.
// Equal means the display shows more than 256 colours (1250), otherwise 256.
int ColourDepthOf(Color readBack);

} // namespace nuvek
