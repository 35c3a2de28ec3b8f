// The satellites on the maps: their markers, their traces, the trace file of the picked
// satellite, and the picking of a satellite by a click on a map, a table line or the
// satellite column.
#pragma once

#include <string>
#include <string_view>

#include "core/program.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"
#include "views/projection.h"

namespace nuvek {

// The marker: circles of radius 2 and 3, with style 1 also four antenna strokes.
void DrawMarker(Canvas& canvas, int x, int y, Color color, short style);
// The marker at both places: in the inverting mode the old one goes, the new one shows.
void MoveMarker(Canvas& canvas, int oldX, int oldY, int x, int y, Color color, short style);

// The menu item "&Noms des satellites sur les cartes".
inline constexpr const char* satelliteNamesItem = "nomsatcartes";

// The top-left corner of a satellite's name plate, width x height pixels, beside its marker
// (drawn in `style`) on a map of mapWidth x mapHeight: just right of the marker, or left of
// it where the plate would cross the right edge; never past the map's edges.
MapPixel NamePlace(MapPixel marker, int width, int height, short style, int mapWidth,
                   int mapHeight);

// The satellites' names on the maps shown or not: each name goes along with its real-time
// marker, in the satellite's colour of the satellite column. The markers on the maps take
// or lose theirs at once.
void ShowSatelliteNames(Program& program, MainSurfaces& surfaces, MainView& view, bool shown);

// Every satellite starts a new trace; the far sides are not yet known.
void ResetSatelliteTraces(SatelliteTraces& traces);

// The point of satellite i the engine just computed, on the map in force (types 1 to 4).
// colour: standard colour of the trace; width: 2 while visible, else 1.
void DrawSatellitePoint(Program& program, MainSurfaces& surfaces, MainView& view, int i, int colour,
                        int width, bool globeWindowHidden);

// "&Carte(s) seule(s)": the traces wiped off, every satellite starting again; in real time
// the elapsed count starts again at secondOfDay (local).
void MapRenew(Program& program, MainSurfaces& surfaces, MainView& view, const FileSystem& fs,
              double secondOfDay);

// The real-time line of satellite i: its ground track, when it is the picked satellite and
// the visible-surface view is on, goes to traceur1.dat seven points at a time.
void TraceFileStep(Program& program, MainView& view, const FileSystem& fs, int i);

std::string VanishedMessage(std::string_view name);

// Picks satellite i (0 keeps the picked one) and shows its azimuth/elevation boxes.
void SelectSatellite(Program& program, MainSurfaces& surfaces, MainView& view, Dialogs& dialogs,
                     int i);
// A click at (x, y) on one of the map canvases, the table Image1 or the strip Image10.
void ClickCanvas(Program& program, MainSurfaces& surfaces, MainView& view, Dialogs& dialogs,
                 const Canvas& canvas, double x, double y);

// A click at height y on the satellite column Image2: its satellite picked; with one
// satellite chosen, that satellite becomes the chosen one.
void ClickSatelliteColumn(Program& program, MainSurfaces& surfaces, MainView& view,
                          Dialogs& dialogs, double y);

} // namespace nuvek
