// The locator window is a text screen: lines are printed at places counted in the width
// and the height of "A" in the window's font (cw, ch), in the standard colours on black.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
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
    using Step = std::function<void(TextScreen&)>;

    // Measures cw and ch in the window's font and paints the window black.
    explicit TextScreen(Canvas& canvas);

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    double cw() const { return cw_; }
    double ch() const { return ch_; }

    // Paints the window black and forgets what was drawn. A screen is laid out at the
    // canvas's scale of the moment: cw and ch are measured again.
    void clear();
    // Draws with `step` and remembers it until the next clear, so that redraw() draws the
    // screen again; returns what the step returns. Everything a screen shows must be drawn
    // in steps, which take what they need by value (a step may also record the places
    // where its text ends, for the boxes that follow it).
    template <class Drawing> std::invoke_result_t<Drawing&, TextScreen&> draw(Drawing step);
    // The screen at the canvas's scale now (the window was zoomed): cleared, measured
    // again and drawn again step by step, so that its text is the font's at that scale
    // and what the steps measure is measured at it, as a fresh drawing would be.
    void redraw();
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
    void measure();

    Canvas& canvas_;
    double cw_ = 1;
    double ch_ = 1;
    std::vector<PrintedText> texts_;
    std::vector<Step> steps_;
};

template <class Drawing>
std::invoke_result_t<Drawing&, TextScreen&> TextScreen::draw(Drawing step) {
    // Kept after it ran: a step that changes what it captured draws that way again.
    if constexpr (std::is_void_v<std::invoke_result_t<Drawing&, TextScreen&>>) {
        step(*this);
        steps_.emplace_back(std::move(step));
    } else {
        auto result = step(*this);
        steps_.emplace_back(std::move(step));
        return result;
    }
}

} // namespace nuvek
