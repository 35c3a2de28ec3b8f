#include <iostream>

#include "app/application.h"
#include "app/batch_picture.h"
#include "app/batch_update.h"
#include "driver/batch.h"

// "--batch" runs a prediction, draws a map picture, prints the Moon-phase calendar or the
// moonbounce table, or updates list B by Internet without any window (for scripts);
// anything else starts the windowed program.
int main(int argc, char** argv) {
    using namespace nuvek;
    if (!IsBatchCommand(argc, argv)) return RunProgram(argc, argv);
    std::string error;
    const std::optional<BatchOptions> options =
        ParseBatchArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "nuvek919: " << error << "\n" << BatchUsage();
        return kBatchBadArguments;
    }
    if (options->update) return RunUpdateJob(*options, argc, argv, std::cout, std::cerr);
    if (!options->picture.empty()) return RunPictureJob(*options, argc, argv, std::cerr);
    if (options->phases) return RunPhaseBatch(*options, std::cout, std::cerr);
    if (options->moonTable) return RunMoonTable(*options, std::cout, std::cerr);
    return RunBatchJob(*options, std::cout, std::cerr);
}
