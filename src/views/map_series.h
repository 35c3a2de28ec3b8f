// The series of the five map backgrounds: each map is drawn once and kept as the fixed
// background picture of its canvas, so that the markers, traces and Sun lines drawn over
// it are wiped off by clearing the canvas, without drawing the coasts again.
#pragma once

#include <filesystem>

#include "core/program.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

// The loading frame etiquettecharge at its place, with its red box.
void ShowLoadingFrame(Canvas& label);
// The loading frame shown, saying which map (1 to 5) is being drawn.
void ShowMapInProgress(Canvas& label, int map);

// Draws the maps still to be drawn: all five after view.mapsDrawn was set to 0, the
// azimuthal map and the hemisphere after 3, nothing after 5 (only the pens are set). The
// coast file is read once for the maps drawn; a missing or damaged file draws the maps
// with what it holds. Draws nothing while the table is shown outside the orbit list.
void DrawMaps(Program& program, MainSurfaces& surfaces, MainView& view,
              const std::filesystem::path& coastFile);

} // namespace nuvek
