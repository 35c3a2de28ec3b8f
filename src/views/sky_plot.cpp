#include "views/sky_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/format.h"
#include "views/background.h"
#include "views/markers.h"

namespace nuvek {

namespace {

constexpr double kEdge = 4; // from the canvas's edges
constexpr double kGap = 3;  // between the disc and what is written around it
constexpr double kMarkRadius = 3;

const FontSpec kTextFont{"MS Sans Serif", 8, false};
const FontSpec kTitleFont{"MS Sans Serif", 8, true};

const Color kGround = StandardColour(0);
const Color kInk = StandardColour(15);
const Color kHorizon = StandardColour(7);
const Color kGrid = StandardColour(8);
const Color kTrack = StandardColour(14);
const Color kAos = StandardColour(10);
const Color kLos = StandardColour(12);
const Color kMax = StandardColour(11);

struct TextBox {
    double left = 0, top = 0, width = 0, height = 0;
    bool meets(const TextBox& o) const {
        return left < o.left + o.width && o.left < left + width && top < o.top + o.height &&
               o.top < top + height;
    }
};

// A text of width x height set beside `at` on the side the unit vector (ux, uy) points
// to: a text to the right of a point east of the centre, above one north of it, and so on.
TextBox BoxBeside(MapPoint at, double ux, double uy, double width, double height) {
    // Within 22.5° of an axis the text is centred across it.
    constexpr double kAcross = 0.38;
    const double left = ux > kAcross ? at.x : ux < -kAcross ? at.x - width : at.x - width / 2;
    const double top = uy > kAcross ? at.y : uy < -kAcross ? at.y - height : at.y - height / 2;
    return {left, top, width, height};
}

void Print(Canvas& c, const TextBox& box, const std::string& text, Color color) {
    c.setForeColor(color);
    c.setCurrentPosition(box.left, box.top);
    c.print(text, false);
}

void Disc(Canvas& c, MapPoint at, double radius, Color color) {
    c.setFillStyle(FillStyle::Solid);
    c.setFillColor(color);
    c.circle(at.x, at.y, radius, color);
    c.setFillStyle(FillStyle::Transparent);
}

SkyPlotGeometry MeasuredGeometry(Canvas& c) {
    c.setFont(kTextFont);
    return SkyPlotGeometryOf(c.width(), c.height(), c.textHeight(), c.textWidth("00:00:00"));
}

// The unit vector from the centre towards a point of the plot; east at the centre itself.
std::pair<double, double> Outwards(const SkyPlotGeometry& g, MapPoint p) {
    const double dx = p.x - g.centreX, dy = p.y - g.centreY;
    const double d = std::hypot(dx, dy);
    if (d < 1e-9) return {1, 0};
    return {dx / d, dy / d};
}

struct Cardinal {
    const char* letter;
    double azimuthDeg;
};
constexpr std::array<Cardinal, 4> kCardinals{{{"N", 0}, {"E", 90}, {"S", 180}, {"O", 270}}};

// The letters just outside the horizon.
std::array<TextBox, 4> CardinalBoxes(Canvas& c, const SkyPlotGeometry& g) {
    std::array<TextBox, 4> boxes;
    for (std::size_t k = 0; k < kCardinals.size(); ++k) {
        const MapPoint rim = SkyPlotPoint(g, {kCardinals[k].azimuthDeg, 0});
        const auto [ux, uy] = Outwards(g, rim);
        boxes[k] = BoxBeside({rim.x + kGap * ux, rim.y + kGap * uy}, ux, uy,
                             c.textWidth(kCardinals[k].letter), c.textHeight());
    }
    return boxes;
}

// An acquisition or loss time beside its mark on the horizon, beyond the cardinal letter
// it would cover.
void HorizonLabel(Canvas& c, const SkyPlotGeometry& g, const std::array<TextBox, 4>& letters,
                  SkyPoint sky, const DateTimeFields& utc, Color color) {
    const MapPoint p = SkyPlotPoint(g, sky);
    Disc(c, p, kMarkRadius, color);
    const std::string text = FormatDateTime(utc, "hh:nn:ss");
    const auto [ux, uy] = Outwards(g, p);
    const auto boxAt = [&](double distance) {
        return BoxBeside({g.centreX + distance * ux, g.centreY + distance * uy}, ux, uy,
                         c.textWidth(text), c.textHeight());
    };
    // Outside the horizon even when the capture elevation sets the mark inside it.
    const double markDistance = std::hypot(p.x - g.centreX, p.y - g.centreY);
    TextBox box = boxAt(std::max(markDistance + kMarkRadius, g.horizonRadius) + kGap);
    if (std::any_of(letters.begin(), letters.end(), [&](const TextBox& l) { return l.meets(box); }))
        box = boxAt(g.horizonRadius + 2 * kGap + c.textHeight());
    Print(c, box, text, color);
}

// The highest point, its elevation written on the side of the centre: the track runs
// across the radius there and bends away from the centre on both sides.
void MaxLabel(Canvas& c, const SkyPlotGeometry& g, SkyPoint sky) {
    const MapPoint p = SkyPlotPoint(g, sky);
    const double arm = kMarkRadius + 1;
    c.line(p.x - arm, p.y, p.x + arm, p.y, kMax);
    c.line(p.x, p.y - arm, p.x, p.y + arm, kMax);
    const std::string text = FormatNumber(sky.elevationDeg, "0") + "°";
    auto [ux, uy] = Outwards(g, p);
    if (std::hypot(p.x - g.centreX, p.y - g.centreY) >= 1e-9) ux = -ux, uy = -uy;
    const double d = arm + kGap;
    const TextBox box =
        BoxBeside({p.x + d * ux, p.y + d * uy}, ux, uy, c.textWidth(text), c.textHeight());
    // On the ground's colour, so that a grid line behind it does not cross the figures.
    c.filledBox(box.left, box.top, box.left + box.width, box.top + box.height, kGround);
    Print(c, box, text, kMax);
}

void DrawDisc(Canvas& c, const SkyPlotGeometry& g) {
    const double r = g.horizonRadius;
    c.line(g.centreX - r, g.centreY, g.centreX + r, g.centreY, kGrid);
    c.line(g.centreX, g.centreY - r, g.centreX, g.centreY + r, kGrid);
    for (const double elevationDeg : {30.0, 60.0})
        c.circle(g.centreX, g.centreY, r * (90 - elevationDeg) / 90, kGrid);
    c.circle(g.centreX, g.centreY, r, kHorizon);
    const std::array<TextBox, 4> letters = CardinalBoxes(c, g);
    for (std::size_t k = 0; k < kCardinals.size(); ++k)
        Print(c, letters[k], kCardinals[k].letter, kInk);
}

void PrintCentred(Canvas& c, double y, const std::string& text) {
    c.setCurrentPosition(std::max(kEdge, (c.width() - c.textWidth(text)) / 2), y);
    c.print(text, false);
}

} // namespace

SkyPlotGeometry SkyPlotGeometryOf(double width, double height, double lineHeight,
                                  double labelWidth) {
    // Beside the disc a time may stand beyond a cardinal letter; above and below, the same
    // in lines.
    const double besides = 2 * kGap + lineHeight + labelWidth;
    const double aboveBelow = 2 * kGap + 2 * lineHeight;
    const double top = kEdge + lineHeight + kGap;
    const double plotHeight = height - top - kEdge;
    SkyPlotGeometry g;
    g.horizonRadius =
        std::max(1.0, std::min(width - 2 * kEdge - 2 * besides, plotHeight - 2 * aboveBelow) / 2);
    g.centreX = width / 2;
    g.centreY = top + plotHeight / 2;
    return g;
}

MapPoint SkyPlotPoint(const SkyPlotGeometry& g, SkyPoint sky) {
    const double distance = g.horizonRadius * (90 - sky.elevationDeg) / 90;
    const double azimuthRad = sky.azimuthDeg * std::numbers::pi / 180;
    return {g.centreX + distance * std::sin(azimuthRad),
            g.centreY - distance * std::cos(azimuthRad)};
}

void DrawSkyPlot(Canvas& c, const SkyPlotPass& shown) {
    c.setBackColor(kGround);
    c.setDrawMode(DrawMode::Copy);
    c.setDrawWidth(1);
    c.setLineStyle(LineStyle::Solid);
    c.setFillStyle(FillStyle::Transparent);
    c.clear();
    const SkyPlotGeometry g = MeasuredGeometry(c);
    const double lineHeight = c.textHeight();
    const PassTrack* pass = shown.pass ? &*shown.pass : nullptr;

    c.setFont(kTitleFont);
    c.setForeColor(kInk);
    std::string title = shown.satelliteName;
    if (pass) title += "   " + FormatDateTime(pass->aosUtc, "dddddd") + " (UTC)";
    PrintCentred(c, kEdge, title);
    c.setFont(kTextFont);
    DrawDisc(c, g);
    if (!pass) {
        // Under the empty sky: a body that neither rises nor sets within the search either
        // stays below the horizon or, geostationary, stays up, its marker on the disc.
        PrintCentred(c, c.height() - kEdge - lineHeight,
                     shown.satelliteName.empty() ? "Aucun satellite suivi"
                                                 : "Ni lever ni coucher dans les 24 heures");
        return;
    }

    std::vector<CanvasLine> track;
    for (std::size_t k = 1; k < pass->track.size(); ++k) {
        const MapPoint a = SkyPlotPoint(g, pass->track[k - 1]);
        const MapPoint b = SkyPlotPoint(g, pass->track[k]);
        track.emplace_back(a.x, a.y, b.x, b.y);
    }
    c.setDrawWidth(2);
    c.lines(track, kTrack);
    c.setDrawWidth(1);
    const std::array<TextBox, 4> letters = CardinalBoxes(c, g);
    HorizonLabel(c, g, letters, pass->aos, pass->aosUtc, kAos);
    HorizonLabel(c, g, letters, pass->los, pass->losUtc, kLos);
    MaxLabel(c, g, pass->max);
}

void DrawSkyPosition(Canvas& c, const SkyPlotPass& shown, SkyPoint now, short markerStyle) {
    if (shown.satelliteName.empty() || now.elevationDeg < 0) return;
    const MapPixel at = PixelOf(SkyPlotPoint(MeasuredGeometry(c), now));
    DrawMarker(c, at.x, at.y, kInk, markerStyle);
}

} // namespace nuvek
