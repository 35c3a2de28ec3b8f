// Picture comparisons for drawing tests: a Canvas against a PNG under tests/data/golden/.
//
// NUVEK_UPDATE_GOLDEN=1 writes the canvas as the new golden picture instead of comparing.
// On a mismatch the canvas is written to golden-actual/<name>.png in the working directory
// (the build directory under ctest) for inspection.
#pragma once

#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nuvek::test {

struct GoldenTolerance {
    int maxDifferentPixels = 0; // pixels allowed to differ beyond the channel tolerance
    int channelTolerance = 0;   // per red/green/blue difference still counted as equal
};

// Compares `canvas` with tests/data/golden/<name>.png; use with EXPECT_TRUE.
::testing::AssertionResult matchesGolden(const Canvas& canvas, const std::string& name,
                                         GoldenTolerance tolerance = {});

// Whether `shown` is exactly what `draw` draws on a new canvas of its size at its scale:
// a picture drawn again at a new scale, not its old drawing stretched. Use with EXPECT_TRUE.
::testing::AssertionResult drawnAfresh(const Canvas& shown,
                                       const std::function<void(Canvas&)>& draw);

// Creates the one QGuiApplication that fonts and pictures need, on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise. Does nothing when an application exists.
void ensureGuiApplication();

} // namespace nuvek::test
