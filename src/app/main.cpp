#include "app/application.h"
#include "driver/batch.h"

// "--batch" runs a prediction without any window (for scripts); anything else starts the
// windowed program.
int main(int argc, char** argv) {
    if (nuvek::IsBatchCommand(argc, argv)) return nuvek::RunBatch(argc, argv);
    return nuvek::RunProgram(argc, argv);
}
