/*
 * Checks that resetting the trace file overwrites an existing traceur1.dat, holding a count and
 * one point, with a single zero line.
 */
#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "views/trace_file.h"

namespace nuvek::test {
namespace {

TEST(TraceFile, ResetLeavesOnlyAZeroInTheTracesDirectory) {
    TempDir root;
    std::filesystem::create_directories(root / "nuvek" / "traces");
    writeFile(root / "nuvek" / "traces" / "traceur1.dat", "3\r\n12.5,-45.25,2\r\n");
    FileSystem fs(root.path());
    Program program;
    // The test expects this uppercase backslash path to reach the lowercase nuvek/traces folder
    // under the temporary root.
    program.paths.tracesDir = "C:\\NUVEK\\TRACES";
    ASSERT_TRUE(ResetTraceFile(program, fs));
    EXPECT_EQ(readFile(root / "nuvek" / "traces" / "traceur1.dat"), "0\r\n");
}

} // namespace
} // namespace nuvek::test
