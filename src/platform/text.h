// Font and tabbed text shared by the canvas and the printer.
#pragma once

#include <string>

namespace nuvek {

// A font by its historical name ("MS Sans Serif", "Small Fonts", "Courier New", "Arial",
// "Times New Roman"; any case), size in points (may be fractional, 6.75) and weight.
// The names are mapped to installed fonts by the drawing code.
struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

// A piece of text printed at a text column. Column n starts n - 1 average character widths
// of the current font from the left edge, column 1 being the edge; a
// column that lies left of where printing stands moves to the next line first. Column 0
// continues where the previous piece stopped.
struct TextPiece {
    int column = 0;
    std::string text;
};

} // namespace nuvek
