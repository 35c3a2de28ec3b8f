/*
 * Resolves paths under data directories fixed at build time, reads and writes whole files as
 * bytes, and gives each TempDir a scratch directory of its own.
 */
#include "support/test_paths.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace nuvek::test {

std::filesystem::path repoData(const std::string& relative) {
    return std::filesystem::path(NUVEK_REPO_DATA) / relative;
}

std::filesystem::path testData(const std::string& relative) {
    return std::filesystem::path(NUVEK_TEST_DATA) / relative;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file throws instead of returning empty bytes.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // Missing parent directories are created first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TempDir::TempDir() {
    static std::atomic<int> serial{0};
    // Process id plus a per-process counter gives each TempDir a distinct name, even across
    // parallel test processes.
    path_ = std::filesystem::temp_directory_path() /
            ("nuvek-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    // Anything left at that path from an earlier run is removed first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace nuvek::test
