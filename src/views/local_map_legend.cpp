/*
 * Builds the legend's text lines and prints them in colour on a black ground: the title in the
 * large font, the trace mode, the "Centrée sur =" heading with the station lines, then the key
 * heading at a fixed height with the map's key under it. DrawMapLegend gathers every line printed
 * in the line font before printing, so SetLineFont can pick one size that fits them all.
 * DrawLocalMapLegend picks the key from the display type.
 */
#include "views/local_map_legend.h"

#include <algorithm>

#include "core/calendar.h"
#include "core/format.h"
#include "views/background.h"

namespace nuvek {

namespace {

constexpr const char* legendFont = "MS Sans Serif";
constexpr double titleSizePoints = 12.75;
constexpr double lineSizePoints = 8.75;
constexpr double smallestLineSizePoints = 6.5;
constexpr double headingX = 5;
constexpr double lineX = 10;
constexpr double keyHeadingY = 175;
constexpr double rightMarginPixels = 2;

std::vector<std::string> StationLines(const Station& station) {
    // Five lines in this order: latitude, longitude, locator, call sign, then the minimum
    // elevation in the "#0.0 " format with "Deg." after it.
    return {LegendLatitudeLine(station.latitude), LegendLongitudeLine(station.longitude),
            "Qralocator = " + station.locator, "Station = " + station.callSign,
            "Elévation minimale = " + FormatNumber(station.captureMinElevation, "#0.0 ") + "Deg."};
}

// The lines keep the pitch of the font at 8.75 points, the one the panel was laid out with;
// the installed face is wider, so its size is brought down until the widest line ends
// inside the panel instead of being cut at its edge.
double SetLineFont(Canvas& panel, const std::vector<std::string>& lines) {
    double size = lineSizePoints;
    panel.setFont({legendFont, size, false});
    // The pitch is measured at 8.75 points, before any shrinking, so the spacing between lines
    // stays the same whatever size the loop settles on.
    const double pitch = panel.textHeight();
    // Measures with the font size in force at each call, so the loop must call it again after
    // every size change.
    const auto widest = [&] {
        double width = 0;
        for (const std::string& line : lines)
            width = std::max(width, panel.textWidth(line));
        return width;
    };
    // Steps of 0.25 point from 8.75 stop at 6.5 at the latest, which is nine steps. At 6.5 the
    // loop ends even if the widest line still passes the right margin.
    while (size > smallestLineSizePoints && lineX + widest() > panel.width() - rightMarginPixels) {
        size -= 0.25;
        panel.setFontSize(size);
    }
    return pitch;
}

// Prints lines one under the other from y on, and returns the y under the last one.
double PrintLines(Canvas& panel, double x, double y, double pitch,
                  const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        panel.setCurrentPosition(x, y);
        panel.print(line);
        y += pitch;
    }
    return y;
}

// The title, the trace mode, the station the map is centred on, then the key.
void DrawMapLegend(Canvas& panel, const Station& station, std::string_view traceWord,
                   short displayType, const std::vector<std::string>& key) {
    // Any trace word other than "Avec", including an empty one, gives "(Sans".
    const std::string traces =
        std::string(traceWord == "Avec" ? "(Avec" : "(Sans") + " traces des Orbites";
    const std::string centreHeading = "Centrée sur =";
    const std::string keyHeading = "Conditions particulères =";
    const std::vector<std::string> stationLines = StationLines(station);
    // The title is not in this list because it keeps its own 12.75-point font. The headings and
    // key lines are in it, so they are measured with the station lines and share one size.
    std::vector<std::string> allLines{traces, "sur le Globe)", centreHeading, keyHeading};
    allLines.insert(allLines.end(), stationLines.begin(), stationLines.end());
    allLines.insert(allLines.end(), key.begin(), key.end());

    // The maps beside the panel are on black: the light texts need the same ground.
    panel.setBackColor(StandardColour(0));
    panel.clear();
    panel.setFont({legendFont, titleSizePoints, false});
    panel.setForeColor(StandardColour(14));
    const double titleY = 14;
    panel.setCurrentPosition(headingX, titleY);
    panel.print(displayType == AzimuthalMap ? "Carte Azimutale" : "Hémisphère Terrestre");
    // Measured while the title font is still set, so the first line starts one title height below
    // the title.
    double y = titleY + panel.textHeight();
    const double pitch = SetLineFont(panel, allLines);
    // The extra pitch leaves one blank line between the trace mode and the "Centrée sur" heading.
    y = PrintLines(panel, lineX, y, pitch, {traces, "sur le Globe)"}) + pitch;
    panel.setForeColor(StandardColour(12));
    y = PrintLines(panel, headingX, y, pitch, {centreHeading});
    panel.setForeColor(StandardColour(11));
    PrintLines(panel, lineX, y, pitch, stationLines);
    panel.setForeColor(StandardColour(12));
    // The key heading goes at the fixed y of 175, not under the last station line. The y returned
    // by the station lines is not used.
    y = PrintLines(panel, headingX, keyHeadingY, pitch, {keyHeading});
    panel.setForeColor(StandardColour(11));
    PrintLines(panel, lineX, y, pitch, key);
}

} // namespace

std::string LegendLatitudeLine(double latitudeDeg) {
    return "Latitude  = " + DegreeMinuteSecondText(latitudeDeg, "00") +
           (latitudeDeg > 0 ? " Nord" : " Sud");
}

std::string LegendLongitudeLine(double longitudeWestDeg) {
    return "Longitude = " + DegreeMinuteSecondText(longitudeWestDeg, "#00") +
           (longitudeWestDeg > 0 ? " Ouest" : " Est");
}

std::vector<std::string> AzimuthalKeyLines() {
    return {"Graduations en degrés",       "Cercle gris = 10.000 km",
            "Courbe rouge = Equateur",     "Points jaunes = Pôles Nord et Sud",
            "Les Icônes colorés sont les", "projections des Satellites"};
}

std::vector<std::string> HemisphereKeyLines(double latitudeDeg) {
    // A latitude of exactly 0 names the North pole here.
    return {"Graduations en degrés",
            "Cercle gris = 3.000 km",
            "Arc de Cercle rouge = Equateur",
            std::string("Point jaune = Pôle ") + (latitudeDeg >= 0 ? "Nord" : "Sud"),
            "Les Icônes colorés sont les",
            "projections des Satellites visibles"};
}

void DrawAzimuthalLegend(Canvas& panel, const Station& station, std::string_view traceWord,
                         short displayType) {
    DrawMapLegend(panel, station, traceWord, displayType, AzimuthalKeyLines());
}

void DrawHemisphereLegend(Canvas& panel, const Station& station, std::string_view traceWord,
                          short displayType) {
    DrawMapLegend(panel, station, traceWord, displayType, HemisphereKeyLines(station.latitude));
}

void DrawLocalMapLegend(const Program& program, MainSurfaces& surfaces, const MainView& view) {
    const short type = program.run.displayType;
    // Any display type other than these two returns without drawing, so Image14 keeps what it last
    // showed.
    if (type == AzimuthalMap)
        DrawAzimuthalLegend(surfaces.Image14, program.station, view.traceWord, type);
    else if (type == VisibleHemisphere)
        DrawHemisphereLegend(surfaces.Image14, program.station, view.traceWord, type);
}

} // namespace nuvek
