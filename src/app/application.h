// The windowed program: start-up, the start screen, the main window and the exit.
#pragma once

namespace nuvek {

// Runs the program with its command-line arguments; returns the process exit code.
int RunProgram(int argc, char** argv);

} // namespace nuvek
