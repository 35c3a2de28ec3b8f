#include "views/column_boxes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/format.h"
#include "views/background.h"
#include "views/tables.h"
#include "views/text_length.h"

namespace nuvek {

void ShowElapsedTime(MainSurfaces& surfaces, int hours, int minutes, int seconds) {
    Canvas& c = surfaces.Ecouleimage;
    const double cw = c.charWidth();
    const std::pair<double, std::string> fields[] = {{0.75, FormatNumber(hours, "00") + "h"},
                                                     {3.25, FormatNumber(minutes, "00") + "m"},
                                                     {5.85, FormatNumber(seconds, "00") + "s"}};
    for (const auto& [x, text] : fields) {
        c.setCurrentPosition(x * cw, 0);
        PrintOver(c, {{0, text}}, false);
    }
}

void ShowSimulatedElapsed(MainSurfaces& surfaces, const std::string& text) {
    Canvas& c = surfaces.Ecouleimage;
    c.setCurrentPosition(std::max(std::ceil(4.73 * c.charWidth()), double(ElapsedLabelWidth())),
                         0.15 * c.textHeight());
    PrintOver(c, {{0, text}}, false);
}

int ElapsedLabelWidth() {
    Canvas probe;
    probe.setFont(columnBoxFont);
    // A blank's room after the label.
    return static_cast<int>(std::ceil(probe.textWidth("Ecoulé: ")));
}

void ShowSatelliteName(MainSurfaces& surfaces, const std::string& name) {
    Canvas& c = surfaces.Image13;
    const int blanks = static_cast<int>(RoundEven(15 - 1.65 * TextLength(name)));
    c.setCurrentPosition(1.25 * c.charWidth(), 0.3 * c.textHeight());
    PrintOver(c, {{0, name + std::string(blanks > 0 ? blanks : 0, ' ')}}, false);
}

namespace {

const char* const azimuthLabel = " Az.=";
const char* const elevationLabel = " Elé.=";

// The two lines of azimelev, in the box's own character cell.
double AzimuthLineY(const Canvas& box) {
    return 0.3 * box.textHeight();
}
double ElevationLineY(const Canvas& box) {
    return 1.4 * box.textHeight();
}

// A figure after its label's "=", wherever the font ends the label, and the rest of the
// line blanked so that a shorter figure leaves nothing of a longer one. It starts on a
// whole pixel, where the blanking starts too.
void PrintFigure(Canvas& box, const char* label, double designX, double y,
                 const std::string& text) {
    const double cw = box.charWidth();
    box.setCurrentPosition(std::ceil(std::max(designX * cw, 0.1 * cw + box.textWidth(label))), y);
    // Columns one pixel wide: the tab goes to the box's right edge.
    PrintOver(box, {{0, text}, {box.width() + 1, ""}}, false, 1);
}

} // namespace

void ShowNextPass(MainSurfaces& surfaces, const std::string& text) {
    Canvas& c = surfaces.nextPass;
    c.clear();
    const std::size_t cut = text.find(" dans ");
    const std::string first = cut == std::string::npos ? text : text.substr(0, cut + 5);
    const std::string second = cut == std::string::npos ? std::string() : text.substr(cut + 6);
    const double left = 0.1 * c.charWidth();
    const double lineHeight = c.textHeight();
    // A long satellite name ("Met-m2/4 : AOS dans") would be cut by the box's edge: both
    // lines are then written smaller, alike, so that they show whole. Hinted widths do not
    // shrink exactly with the size, hence the loop.
    const FontSpec font = c.font();
    const double room = c.width() - 2 * left;
    const auto widest = [&] { return std::max(c.textWidth(first), c.textWidth(second)); };
    for (double size = font.size; widest() > room && size > 2;) {
        size *= std::min(0.95, room / widest());
        c.setFontSize(size);
    }
    c.setCurrentPosition(left, 0);
    c.print(first, false);
    c.setCurrentPosition(left, lineHeight);
    c.print(second, false);
    c.setFont(font);
}

void ShowAzimuthElevationLabels(MainSurfaces& surfaces) {
    Canvas& c = surfaces.azimelev;
    c.setCurrentPosition(0.1 * c.charWidth(), AzimuthLineY(c));
    c.print(azimuthLabel, false);
    c.setCurrentPosition(0.1 * c.charWidth(), ElevationLineY(c));
    c.print(elevationLabel, false);
}

void ShowAzimuthElevation(MainSurfaces& surfaces, double azimuth, double elevation) {
    Canvas& c = surfaces.azimelev;
    PrintFigure(c, azimuthLabel, 3.15, AzimuthLineY(c), FormatNumber(azimuth, "##0.00") + " dg.");
    PrintFigure(c, elevationLabel, 3.35, ElevationLineY(c),
                FormatNumber(elevation, "#0.00") + " dg.");
}

Color SatelliteKeyColour(const std::array<Color, 16>& colours, int k) {
    return colours[static_cast<std::size_t>(16 - std::clamp(k, 1, 15))];
}

void DrawSatelliteKey(Canvas& key, const ElementList& list, const std::array<Color, 16>& colours,
                      double entryCharWidth) {
    const double ch = key.textHeight();
    key.setForeColor(StandardColour(12));
    // Two pixels at least from the frame: the first star of the font in use has no side
    // bearing and would touch it.
    key.setCurrentPosition(std::max(0.2 * key.charWidth(), 2.0), 0.3 * ch);
    key.print("*-Satellites-* ");
    const int count = std::min<int>(list.count(), 15);
    const double step = KeyEntryStep(key, count);
    for (int k = 1; k <= count; ++k) {
        key.setForeColor(SatelliteKeyColour(colours, k));
        key.setCurrentPosition(0.4 * entryCharWidth, 0.3 * ch + step * k);
        key.print(list.entries[static_cast<std::size_t>(k - 1)].name + "-" + std::to_string(k));
    }
}

double KeyEntryStep(const Canvas& key, double rows) {
    const double ch = key.textHeight();
    // Under the title (0.3 character height down) the last entry ends a pixel above the foot.
    return rows > 0 ? std::min(0.945 * ch, (key.height() - 1.3 * ch - 1) / rows) : 0.945 * ch;
}

void DrawSatelliteColumn(Canvas& column, const ElementList& listA, const MainView& view) {
    // Black, as the list pictures: every satellite colour, white and yellow included, reads
    // on it.
    column.setBackColor(0x000000);
    column.clear();
    const double cw = column.charWidth(), ch = column.textHeight();
    column.box(0, 0, column.width() - 1, column.height() - 1, StandardColour(12));
    DrawSatelliteKey(column, listA, view.satelliteColours, cw);
    const int count = std::min<int>(listA.count(), 15);
    if (!view.missingSatellite.empty()) {
        const double step = KeyEntryStep(column, count);
        column.setForeColor(StandardColour(12));
        column.setCurrentPosition(0.4 * cw, 0.3 * ch + step * (count + 1.5));
        column.print(view.missingSatellite + " absent,");
        column.setCurrentPosition(0.4 * cw, 0.3 * ch + step * (count + 2.5));
        column.print("tous calculés");
    }
}

} // namespace nuvek
