#include "core/palette.h"

namespace nuvek {

void FillPalette(Palette& palette, int scheme) {
    // Standard colour numbers per slot; -1 stands for the pale yellow of scheme 1.
    static constexpr int schemes[2][13] = {
        {8, 8, 8, 7, 10, 10, 8, 7, 10, 10, 8, 8, 0},
        {14, 2, 9, 10, 12, 9, 7, 9, 8, 9, 10, -1, 9},
    };
    const int s = scheme == 1 ? 1 : 0;
    for (std::size_t k = 0; k < palette.slot.size(); ++k) {
        const int n = schemes[s][k];
        palette.slot[k] = n < 0 ? 0xFFFF80u : standardColours[static_cast<std::size_t>(n)];
    }
    palette.appliedScheme = s;
}

} // namespace nuvek
