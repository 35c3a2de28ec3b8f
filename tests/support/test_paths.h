// Paths of the repository's data for tests, and a scratch directory that cleans itself.
#pragma once

#include <filesystem>
#include <string>

namespace nuvek::test {

// A file or folder under the repository's data/ (bulletins, maps, default installation).
std::filesystem::path repoData(const std::string& relative);
// A file or folder under tests/data/ (golden files and fixtures).
std::filesystem::path testData(const std::string& relative);
// Reads a whole file as bytes.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// A fresh directory under the system's temporary directory, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace nuvek::test
