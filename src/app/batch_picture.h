// A map display drawn without a window, for web pages and scripts: the maps of the
// installation at the scale of its screen file, the satellites of its list where they
// stand at the start instant and, over a span of hours, their traces, or on the
// planisphere the Sun/Moon line view at the start instant (the Sun's median line or grey
// zone, the Moon's median line), drawn by the same routines and calculation cycle as the
// main window, written to a PNG file.
#pragma once

#include <iosfwd>

#include "driver/batch.h"

namespace nuvek {

// Runs "--batch --picture FILE --display N [--overlay ...]"; returns a batch exit code.
int RunPictureJob(const BatchOptions& options, int argc, char** argv, std::ostream& err);

} // namespace nuvek
