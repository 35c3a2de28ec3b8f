// The date block of the main window: week of the year, day of the year and the summer or
// winter time note under the right-hand column, and the UTC day and date in Texte1.
#pragma once

#include "core/format.h"
#include "core/program.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

void DrawDateBlock(const Program& program, MainSurfaces& surfaces, MainView& view,
                   const DateTimeFields& localClock);

} // namespace nuvek
