// A map display drawn without a window, for web pages and scripts: the maps of the
// installation at the scale of its screen file, the satellites of its list where they
// stand at the start instant and, over a span of hours, their traces, drawn by the same
// routines as the main window, written to a PNG file.
#pragma once

#include <iosfwd>

#include "driver/batch.h"

namespace nuvek {

// Runs "--batch --picture FILE --display N"; returns a batch exit code.
int RunPictureJob(const BatchOptions& options, int argc, char** argv, std::ostream& err);

} // namespace nuvek
