// The four lines of the stationary-satellite notice, printed in the acquisition table or
// in the notice window.
#pragma once

#include <array>
#include <string>

#include "platform/canvas.h"

namespace nuvek {

// Prints the lines at x and the four heights: the two lines of names in namesColour, the
// two lines of explanation in textColour. Colours and position are left as they were.
void PrintNoticeLines(Canvas& canvas, const std::array<std::string, 4>& lines, double x,
                      const std::array<double, 4>& y, Color namesColour, Color textColour);

} // namespace nuvek
