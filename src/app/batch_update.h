// The update by Internet of list B without a window: the list window's commands run
// headless on the installation's lists, fetch through Qt's network access in an event
// loop of their own, answer "save" to the final question and print each satellite whose
// epoch changed.
#pragma once

#include <iosfwd>

#include "driver/batch.h"

namespace nuvek {

// Runs "--batch --update [--source ...]"; returns a batch exit code.
int RunUpdateJob(const BatchOptions& options, int argc, char** argv, std::ostream& out,
                 std::ostream& err);

} // namespace nuvek
