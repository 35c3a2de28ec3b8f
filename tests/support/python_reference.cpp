/*
 * Runs Python reference scripts from the test support directory with /usr/bin/python3, passing
 * input through a temporary file and collecting standard output through a pipe, and tells tests
 * why these references cannot run.
 */
#include "support/python_reference.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/test_paths.h"

namespace nuvek::test {

namespace {

// Debian's interpreter, where the packages are installed, whatever else is on the PATH.
constexpr const char* kPython = "/usr/bin/python3";

} // namespace

std::string PythonReference(const std::string& script, const std::string& arguments,
                            const std::string& input) {
    TempDir dir;
    writeFile(dir / "input.txt", input);
    // NUVEK_TEST_SUPPORT is a string literal joined at compile time; `arguments` enter the shell
    // command as written, so callers quote whatever needs it.
    const std::string command = std::string(kPython) + " " NUVEK_TEST_SUPPORT "/" + script + " " +
                                arguments + " < " + (dir / "input.txt").string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // A non-zero exit status discards whatever was read, so partial output is never returned.
    return pclose(pipe) == 0 ? output : std::string{};
}

std::string PythonReferenceMissing(const std::string& module, const std::string& package) {
    if (!std::filesystem::exists(kPython))
        return std::string(kPython) + " is missing: the reference figures cannot be made";
    // Standard error is discarded; only the exit status of the import decides.
    const std::string command = std::string(kPython) + " -c 'import " + module + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return std::string(kPython) + " cannot import " + module + ": Debian's " + package +
               " is missing (tools/setup.sh installs it)";
    return {};
}

} // namespace nuvek::test
