/*
 * Places the storage notice either over the map, at the start label's size of 213×139, or under
 * the table at 209×43. Its left and top are scaled by the layout factors while its size stays
 * fixed. It is then framed in colour 12 and the given lines are printed from the top, one per
 * print.
 */
#include "views/storage_notice.h"

#include "views/background.h"

namespace nuvek {

void ShowStorageNotice(Canvas& notice, const std::vector<std::string>& lines, bool mapDisplay,
                       double scaleX, double scaleY) {
    const int left = static_cast<int>(170 * scaleX);
    if (mapDisplay) {
        notice.setGeometry(left, static_cast<int>(86 * scaleY), 213, 139);
    } else {
        notice.setGeometry(left, static_cast<int>(282 * scaleY), 209, 43);
    }
    notice.setBackColor(StandardColour(15));
    notice.clear();
    const double cw = notice.charWidth();
    const double ch = notice.textHeight();
    // Over the map the frame is laid out in character cells, so it follows the font; under the
    // table it is in fixed pixels.
    if (mapDisplay) {
        notice.box(0.2 * cw, 0.15 * ch, 23.1 * cw, 10.3 * ch, StandardColour(12));
    } else {
        notice.box(2, 2, 205, 39, StandardColour(12));
    }
    notice.setForeColor(StandardColour(0));
    notice.setCurrentPosition(0, 0.3 * ch);
    for (const std::string& line : lines)
        notice.print(line);
    notice.show();
}

} // namespace nuvek
