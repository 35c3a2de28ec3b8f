// Figures for the Sun and the Moon made at test time by an independent ephemeris
// (PyEphem, Debian's python3-ephem), through tests/support/sky_reference.py.
#pragma once

#include <string>

namespace nuvek::test {

// Runs the script with its arguments, `input` on its standard input; its standard output,
// or "" when it could not run.
std::string SkyReference(const std::string& arguments, const std::string& input = {});

} // namespace nuvek::test
