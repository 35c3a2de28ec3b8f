// What `nuvek919 --help` and `nuvek919 --version` print.
#pragma once

#include <string>

namespace nuvek {

// "nuvek919 1.0": the version the build was made with.
std::string ProgramVersion();

// Every option of the windowed and the batch program, the installation they work in,
// the environment and the exit codes, in French.
std::string ProgramHelp();

} // namespace nuvek
