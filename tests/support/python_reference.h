// Figures made at test time by independent references in Python, run by Debian's interpreter
// with Debian's packages (tools/setup.sh installs them): tests/support/sky_reference.py for the
// Sun and the Moon (PyEphem, python3-ephem), tests/support/sgp4_reference.py for satellites
// (python-sgp4, python3-sgp4).
#pragma once

#include <string>

namespace nuvek::test {

// Runs tests/support/`script` with its arguments, `input` on its standard input; its standard
// output, or "" when it could not run (the script's own complaint goes to standard error).
std::string PythonReference(const std::string& script, const std::string& arguments,
                            const std::string& input = {});

// Why the references cannot run here, "" when they can: no /usr/bin/python3, or it cannot
// import `module`, which Debian's `package` brings.
std::string PythonReferenceMissing(const std::string& module, const std::string& package);

} // namespace nuvek::test
