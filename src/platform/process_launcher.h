// Starting the outside radio programs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nuvek {

enum class WindowState { Normal, Minimized, Maximized, Hidden };

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program detached, its window in the given state. Returns an empty text
    // on success, otherwise the system's description of the failure.
    virtual std::string start(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments, WindowState state) = 0;
};

} // namespace nuvek
