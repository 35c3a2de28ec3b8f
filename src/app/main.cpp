/*
 * Chooses the run mode from the arguments. "--help" and "--version" print their text and exit with
 * 0, and anything that is not a batch command starts the windowed program. A batch command is
 * parsed and run as a single job.
 */
#include <cstring>
#include <iostream>

#include "app/application.h"
#include "app/batch_picture.h"
#include "app/batch_update.h"
#include "app/operator_installation.h"
#include "app/program_help.h"
#include "driver/batch.h"

namespace {

// Each argument after argv[0] is compared whole, at any position.
bool HasArgument(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

} // namespace

// "--batch" runs a prediction, draws a map picture, prints the Moon-phase calendar or the
// moonbounce table, or updates list B by Internet without any window (for scripts);
// anything else starts the windowed program.
int main(int argc, char** argv) {
    using namespace nuvek;
    // Help and version are checked before the batch test, so they win even beside "--batch".
    if (HasArgument(argc, argv, "--help")) {
        std::cout << ProgramHelp();
        return 0;
    }
    if (HasArgument(argc, argv, "--version")) {
        std::cout << ProgramVersion();
        return 0;
    }
    if (!IsBatchCommand(argc, argv)) return RunProgram(argc, argv);
    std::string error;
    std::optional<BatchOptions> options =
        ParseBatchArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "nuvek919: " << error << "\n" << BatchUsage();
        return kBatchBadArguments;
    }
    // The operator installation is used only when neither a directory nor a root was given.
    if (options->dir.empty() && options->root.empty()) {
        const std::optional<std::filesystem::path> home = ReadyOperatorInstallation(error);
        if (!home) {
            std::cerr << "nuvek919: " << error << "\n";
            return kBatchFailed;
        }
        options->dir = *home / "nuvek";
        options->root = *home;
    }
    // The first job asked for wins, in this order; without any of them, the prediction job runs.
    if (options->update) return RunUpdateJob(*options, argc, argv, std::cout, std::cerr);
    if (!options->picture.empty()) return RunPictureJob(*options, argc, argv, std::cerr);
    if (options->phases) return RunPhaseBatch(*options, std::cout, std::cerr);
    if (options->moonTable) return RunMoonTable(*options, std::cout, std::cerr);
    return RunBatchJob(*options, std::cout, std::cerr);
}
