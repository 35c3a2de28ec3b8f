// Gives the calculation cycle the main window's tables: its headings, line clearing,
// real-time lines and Doppler cells, the prediction lines, orbit headers and decay lines,
// the "ENTER" button of the end-of-table wait and the no-satellite notice.
#pragma once

#include "core/program.h"
#include "driver/cycle_display.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

void ConnectTableDisplay(CycleDisplay& display, Program& program, MainSurfaces& surfaces,
                         MainView& view);

// The access-hours and pass-data line of a prediction (modes 1, 2 and 4).
void PrintPredictionLine(Program& program, MainSurfaces& surfaces, MainView& view,
                         const PredictionLine& line);

} // namespace nuvek
