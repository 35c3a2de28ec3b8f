/*
 * Runs sky_reference.py under /usr/bin/python3, feeding `input` through a temporary file, and
 * returns its standard output.
 */
#include "support/sky_reference.h"

#include <cstdio>

#include "support/test_paths.h"

namespace nuvek::test {

std::string SkyReference(const std::string& arguments, const std::string& input) {
    TempDir dir;
    writeFile(dir / "input.txt", input);
    // Debian's interpreter, where python3-ephem is installed, whatever else is on the PATH.
    const std::string command = "/usr/bin/python3 " NUVEK_TEST_SUPPORT "/sky_reference.py " +
                                arguments + " < " + (dir / "input.txt").string();
    FILE* pipe = popen(command.c_str(), "r");
    // Failing to start the pipe gives the same empty string as a failed script.
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // Any non-zero exit discards the output read, so callers see only an empty string.
    return pclose(pipe) == 0 ? output : std::string{};
}

} // namespace nuvek::test
