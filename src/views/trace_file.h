// The orbit trace file traceur1.dat of the traces directory.
#pragma once

#include <vector>

#include "core/program.h"
#include "platform/file_system.h"
#include "views/trace_state.h"

namespace nuvek {

// Creates the file anew holding only "0": no ground track saved.
bool ResetTraceFile(const Program& program, const FileSystem& fs);
// The saved ground track, oldest first; a missing file or a damaged line ends it.
std::vector<TraceFileState::Point> ReadTraceFile(const Program& program, const FileSystem& fs);

} // namespace nuvek
