/*
 * Prints the four notice lines on a canvas, each at x and its own height: the first two in the
 * names' colour, the last two in the text colour. It then puts back the canvas's earlier colour
 * and position.
 */
#include "views/notice_lines.h"

namespace nuvek {

void PrintNoticeLines(Canvas& canvas, const std::array<std::string, 4>& lines, double x,
                      const std::array<double, 4>& y, Color namesColour, Color textColour) {
    const double oldX = canvas.currentX(), oldY = canvas.currentY();
    const Color oldColour = canvas.foreColor();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        canvas.setForeColor(k < 2 ? namesColour : textColour);
        canvas.setCurrentPosition(x, y[k]);
        canvas.print(lines[k]);
    }
    canvas.setForeColor(oldColour);
    canvas.setCurrentPosition(oldX, oldY);
}

} // namespace nuvek
