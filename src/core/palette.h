// The colour slots of the windows, filled from one of two schemes of standard colours.
#pragma once

#include "core/records.h"

namespace nuvek {

// Fills the thirteen slots from scheme 0 or 1 and notes it as applied.
void FillPalette(Palette& palette, int scheme);

} // namespace nuvek
