// The calculation cycle's output on the main window's surfaces: the prediction lines, the
// orbit headers, the orbit list and its next acquisitions, the decay report, the
// real-time lines (through the views' table routines), the elapsed time, the satellite
// on display and the rotor text.
#pragma once

#include "core/program.h"
#include "driver/cycle_display.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

// Hooks drawing on `surfaces` with the metrics of `view`. The notice window of a
// stationary satellite in modes 1 to 4 (Form6) and the map hooks are the window's to add.
CycleDisplay MakeTableDisplay(Program& program, MainSurfaces& surfaces, MainView& view);

// The pieces of an access-hours or pass-data line: time, then the columns of the table
// scaled by scaleX (21 name, 25 azimuth, 32 elevation, 37 range, 46 altitude, 56 event,
// 68 phase, 76 latitude, 81 longitude, 92 end).
std::vector<TextPiece> PredictionLinePieces(const PredictionLine& line, double scaleX);

} // namespace nuvek
