#include "locator/text_screen.h"

#include "core/records.h"

namespace nuvek {

TextScreen::TextScreen(Canvas& canvas) : canvas_(canvas) {
    canvas_.setFont(FontSpec{});
    canvas_.setBackColor(standardColours[0]);
    clear();
}

void TextScreen::measure() {
    const FontSpec font = canvas_.font();
    canvas_.setFont(FontSpec{});
    // The places were laid out for a font whose average character is 4/5 of its "A". The
    // font standing in for it here has a much wider average for the same "A", so cw is
    // taken from the average: every text then ends where it ended, before the next one.
    cw_ = canvas_.columnWidth() * 5 / 4;
    ch_ = canvas_.textHeight();
    canvas_.setFont(font);
}

void TextScreen::clear() {
    canvas_.clear();
    texts_.clear();
    steps_.clear();
    measure();
}

void TextScreen::redraw() {
    std::vector<Step> steps = std::move(steps_);
    clear();
    for (Step& step : steps)
        draw(std::move(step));
}

void TextScreen::style(int colour, double size) {
    canvas_.setForeColor(standardColours.at(static_cast<std::size_t>(colour)));
    canvas_.setFontSize(size);
}

void TextScreen::at(double x, double y) {
    canvas_.setCurrentPosition(x * cw_, y * ch_);
}

void TextScreen::atX(double x) {
    canvas_.setCurrentX(x * cw_);
}

double TextScreen::x() const {
    return canvas_.currentX() / cw_;
}

double TextScreen::y() const {
    return canvas_.currentY() / ch_;
}

void TextScreen::print(std::string_view text, bool newLine) {
    if (!text.empty()) texts_.push_back({canvas_.currentX() / cw_, y(), std::string(text)});
    canvas_.print(text, newLine);
}

// Tabbed pieces show as one text.
void TextScreen::print(const std::vector<TextPiece>& pieces) {
    std::string text;
    for (const TextPiece& piece : pieces)
        text += piece.text;
    texts_.push_back({canvas_.currentX() / cw_, y(), text});
    canvas_.print(pieces);
}

void TextScreen::line(double x1, double y1, double x2, double y2) {
    canvas_.line(x1 * cw_, y1 * ch_, x2 * cw_, y2 * ch_);
}

} // namespace nuvek
