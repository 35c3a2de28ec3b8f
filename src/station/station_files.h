// Reading and rewriting station91.dat and ecran91.dat in the data directory.
#pragma once

#include "core/program.h"
#include "platform/file_system.h"

namespace nuvek {

inline constexpr const char* stationFileName = "station91.dat";
inline constexpr const char* screenFileName = "ecran91.dat";

// Reads both files; false when either cannot be opened or lacks items.
bool ReadStationFiles(Program& program, const FileSystem& fs);

// Option 1 writes station91.dat only, 2 to 5 ecran91.dat only, 6 and above both (the
// option is often the answer code of the question that led here). Each file is replaced
// whole and atomically. False when a write failed.
bool WriteStationFiles(const Program& program, const FileSystem& fs, int option);

} // namespace nuvek
