// The orbit trace file traceur1.dat of the traces directory.
#pragma once

#include "core/program.h"
#include "platform/file_system.h"

namespace nuvek {

// Creates the file anew holding only "0": no ground track saved.
bool ResetTraceFile(const Program& program, const FileSystem& fs);

} // namespace nuvek
