// The locator window is a text screen: lines are printed at places counted in the width
// and the height of "A" in the window's font (cw, ch), in the standard colours on black.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace nuvek {

// A text as printed, at its place in cw and ch.
struct PrintedText {
    double x = 0, y = 0;
    std::string text;
};

class TextScreen {
public:
    // Measures cw and ch in the window's font and paints the window black.
    explicit TextScreen(Canvas& canvas);

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    double cw() const { return cw_; }
    double ch() const { return ch_; }

    void clear();
    // What the screen shows: the texts printed since it was last cleared.
    const std::vector<PrintedText>& texts() const { return texts_; }
    // A standard colour and a font size for what is printed next.
    void style(int colour, double size);
    // The printing place, in cw and ch.
    void at(double x, double y);
    void atX(double x);
    double x() const; // the printing place, in cw
    double y() const; // the printing line, in ch
    // Prints and goes to the next line (the height of a line of the current font), or
    // stays just after the text.
    void print(std::string_view text, bool newLine = true);
    void print(const std::vector<TextPiece>& pieces);
    // A line from (x1, y1) to (x2, y2), in cw and ch.
    void line(double x1, double y1, double x2, double y2);

private:
    Canvas& canvas_;
    double cw_;
    double ch_;
    std::vector<PrintedText> texts_;
};

} // namespace nuvek
