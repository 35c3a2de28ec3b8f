/*
 * Draws the map backgrounds: the planisphere with its grid and labels, the small and large globes,
 * the azimuthal map and the visible hemisphere, each with its coasts. Coast polylines are
 * projected into lists of CanvasLine segments, and each list is drawn with a single lines call in
 * one colour. The orthographic views leave out far-side points and break the polyline there. The
 * azimuthal map uses a pen that splits long steps and folds points that jump across the rim.
 * DrawAzimuthFrame erases the canvas, so the azimuthal map and the hemisphere call it before
 * drawing anything else.
 */
#include "views/map_drawing.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/format.h"
#include "views/background.h"

namespace nuvek {

namespace {

const FontSpec labelFont7{"small fonts", 7, false};
const FontSpec labelFont6{"small fonts", 6, false};

// Puts the fill back to transparent with colour 0 after the disc. Without that, later circles such
// as the globe outline would be drawn filled.
void FilledDisc(Canvas& c, double x, double y, double radius, Color colour) {
    c.setFillStyle(FillStyle::Solid);
    c.setFillColor(colour);
    c.circle(x, y, radius, colour);
    c.setFillColor(StandardColour(0));
    c.setFillStyle(FillStyle::Transparent);
}

void PrintAt(Canvas& c, double x, double y, const std::string& text) {
    c.setCurrentPosition(x, y);
    c.print(text, false);
}

// A number with the place of its sign: " 30", "-30", " 0".
std::string SignedText(int n) {
    // A blank stands where the minus sign would be, so " 30" and "-30" are the same length; zero
    // gives " 0".
    return (n < 0 ? "" : " ") + std::to_string(n);
}

void Join(std::vector<CanvasLine>& out, MapPoint a, MapPoint b) {
    out.push_back({a.x, a.y, b.x, b.y});
}

// Kinds 2 and 4: a point on the far side breaks the polyline, which resumes at the next
// visible point without a connecting line. A polyline that starts on the far side starts
// broken, so that no line comes from a point behind the Earth.
void OrthographicCoasts(const OrthographicProjection& proj, const CoastLines& coasts,
                        std::vector<CanvasLine>& out) {
    for (const CoastPolyline& polyline : coasts) {
        // Starting hidden makes the first visible point of each polyline only set the start. So no
        // segment joins one polyline to the next.
        bool hidden = true;
        MapPoint last;
        for (const CoastPoint& point : polyline) {
            const PreparedPoint p = proj.prepare(point.latitudeDeg * radiansPerDegree,
                                                 point.longitudeDeg * radiansPerDegree);
            if (!p.nearSide()) {
                hidden = true;
                continue;
            }
            const MapPoint at = proj.place(p);
            if (!hidden) Join(out, last, at);
            hidden = false;
            last = at;
        }
    }
}

// The pen of the azimuthal map: long steps are cut into short ones so that a line keeps
// to the curve, and a point that jumps more than foldLimit pixels up or down (across the
// antipode's rim) is folded back.
class AzimuthalPen {
public:
    AzimuthalPen(const AzimuthalProjection& proj, int foldLimit, std::vector<CanvasLine>& out)
        : proj_(proj), foldLimit_(foldLimit), out_(out) {}

    void start(double latitudeDeg, double longitudeDeg) {
        last_ = proj_.place(latitudeDeg, longitudeDeg);
        latitude_ = latitudeDeg;
        longitude_ = longitudeDeg;
    }

    void to(double latitudeDeg, double longitudeDeg) {
        const MapPoint p = proj_.place(latitudeDeg, longitudeDeg);
        const double dx = p.x - last_.x, dy = p.y - last_.y;
        const double d2 = dx * dx + dy * dy;
        // A step longer than about 17.6 pixels (the square root of 310) is split. steps is at
        // least 2 here, since 310 / 75 is above 4, so the division by steps never meets zero.
        // Example: d2 = 400 gives floor(sqrt(5.33)) = 2 steps of about 10 pixels.
        if (d2 > 310) {
            const int steps = static_cast<int>(std::floor(std::sqrt(d2 / 75)));
            const double stepLat = (latitudeDeg - latitude_) / steps;
            // The split is linear in latitude and longitude, not in pixels. The last of the
            // sub-steps lands on the target itself.
            const double stepLon = (longitudeDeg - longitude_) / steps;
            for (int i = 1; i <= steps; ++i)
                plot(proj_.place(latitude_ + i * stepLat, longitude_ + i * stepLon));
        } else {
            plot(p);
        }
        // The raw coordinates are kept for the next split, while last_ keeps the pixel after any
        // folding.
        latitude_ = latitudeDeg;
        longitude_ = longitudeDeg;
    }

private:
    void plot(MapPoint p) {
        // Reflects y about the map centre. Example with the Equator's limit of 100: centreY 200,
        // last y 250, new y 380, so the jump of 130 folds the point to y 20. The folded point
        // becomes last_, so the next jump is measured from it.
        if (std::abs(p.y - last_.y) > foldLimit_) p.y = 2 * proj_.centreY - p.y;
        Join(out_, last_, p);
        last_ = p;
    }

    const AzimuthalProjection& proj_;
    int foldLimit_;
    std::vector<CanvasLine>& out_;
    MapPoint last_;
    double latitude_ = 0, longitude_ = 0;
};

// The circles, axes, ticks and azimuth labels around the centre of the azimuthal map and
// of the hemisphere.
void DrawAzimuthFrame(Canvas& c, const MapGeometry& g) {
    const double cx = g.azimuthCentreX, cy = g.azimuthCentreY, kx = g.kx, ky = g.ky;
    c.dropBackground();
    c.clear();
    c.setDrawWidth(1);
    c.setFillColor(StandardColour(0));
    c.setFillStyle(FillStyle::Transparent);
    // Two rim circles at radii 208 and 202 and an inner circle at 100, scaled by kx.
    c.circle(cx, cy, 208 * kx, StandardColour(10), 0.95);
    c.circle(cx, cy, 202 * kx, StandardColour(10), 0.95);
    c.circle(cx, cy, 100 * kx, StandardColour(8), 0.95);
    c.setLineStyle(LineStyle::Dotted);
    c.line(cx, cy - 203 * ky, cx, cy + 203 * ky, StandardColour(8));
    c.line(cx - 203 * kx, cy, cx + 203 * kx, cy, StandardColour(8));
    c.setLineStyle(LineStyle::Solid);
    c.setDrawWidth(2);
    // Ticks run from radius 203 to 207 every 10 degrees. The tick at 360 falls on the one at 0.
    for (int a = 10; a <= 360; a += 10) {
        const double ca = std::cos(a * radiansPerDegree), sa = std::sin(a * radiansPerDegree);
        c.line(cx + 207 * kx * ca, cy + 207 * ky * sa, cx + 203 * kx * ca, cy + 203 * ky * sa,
               StandardColour(10));
    }
    c.setDrawWidth(1);
    c.setForeColor(StandardColour(2));
    c.setFont(labelFont6);
    // The label offsets are given for kx = 0.7154, where k is 1, and scale with kx elsewhere.
    const double k = kx / 0.7154;
    PrintAt(c, cx - 4 * k, cy - 151 * k, "0");
    PrintAt(c, cx - 169 * k, cy - 5 * k, "270");
    PrintAt(c, cx + 152 * k, cy - 5 * k, "90");
    PrintAt(c, cx - 8 * k, cy + 143 * k, "180");
    PrintAt(c, cx - 90 * k, cy - 134 * k, "330");
    PrintAt(c, cx + 75 * k, cy - 134 * k, "30");
    PrintAt(c, cx - 148 * k, cy - 80 * k, "300");
    PrintAt(c, cx + 130 * k, cy - 80 * k, "60");
    PrintAt(c, cx - 148 * k, cy + 73 * k, "240");
    PrintAt(c, cx + 130 * k, cy + 73 * k, "120");
    PrintAt(c, cx - 90 * k, cy + 125 * k, "210");
    PrintAt(c, cx + 75 * k, cy + 125 * k, "150");
}

void DrawCentreCross(Canvas& c, const MapGeometry& g) {
    const double cx = g.azimuthCentreX, cy = g.azimuthCentreY;
    c.line(cx - 2, cy, cx + 2, cy, StandardColour(14));
    // The vertical stroke reaches one pixel further below the centre than above it.
    c.line(cx, cy - 2, cx, cy + 3, StandardColour(14));
}

// The Equator of the globes and of the hemisphere: the near half, from 90 degrees west of
// the station to 90 degrees east.
void DrawNearEquator(Canvas& c, const OrthographicProjection& proj, double stepDeg, Color colour) {
    const double lonS = proj.station.eastLongitudeDeg;
    std::vector<CanvasLine> equator;
    // The curve starts exactly 90 degrees west of the station. It then runs from the rounded lonS
    // − 80 in stepDeg steps, up to no more than the rounded lonS + 90, with each point joined to
    // the one before.
    MapPoint last = proj.place(proj.prepare(0, (lonS - 90) * radiansPerDegree));
    const double first = RoundEven(lonS - 80), end = RoundEven(lonS + 90);
    for (double n = first; n <= end; n += stepDeg) {
        const MapPoint p = proj.place(proj.prepare(0, n * radiansPerDegree));
        Join(equator, last, p);
        last = p;
    }
    c.lines(equator, colour);
}

} // namespace

std::vector<MapLabel> LongitudeLabels(const MapGeometry& g) {
    std::vector<MapLabel> labels;
    for (int n = -180; n <= 180; n += 30) {
        std::string text = SignedText(n);
        // A label for n sits at −n from the centre, so positive numbers go left of Greenwich. The
        // text is shifted about 3 pixels per character to centre it.
        const double x = g.planisphereCentreX - 3.0 * static_cast<double>(text.size()) + 3 -
                         n * radiansPerDegree * g.lonScale;
        // Thirteen labels from −180 to 180, each 5 × scaleY below the map's bottom.
        labels.push_back({std::move(text), x, g.bottom + 5 * g.scaleY});
    }
    return labels;
}

void DrawPlanisphere(Canvas& c, const MapGeometry& g, const CoastLines& coasts, Color ground) {
    const double m = g.margin;
    // The ground fills the map plus its margin on every side, and the map's edge is then outlined
    // in the same colour.
    c.filledBox(g.left - m, g.top - m, g.right + m, g.bottom + m, ground);
    c.box(g.left, g.top, g.right, g.bottom, ground);

    c.setLineStyle(LineStyle::Dotted);
    c.setForeColor(StandardColour(2));
    c.setFont(labelFont7);
    // No dotted line at 0, because the Equator is drawn solid further down.
    for (int lat : {-60, -30, 30, 60}) {
        const double y = g.mapCentreY - lat * radiansPerDegree * g.latScale;
        c.line(g.left + 0.7175 * 0.002 * g.mapUnitY, y, g.right - 1.1962 * 0.001 * g.mapUnitX, y);
    }
    // The latitude labels also carry ±90, which have no grid line.
    for (int lat : {-90, -60, -30, 30, 60, 90})
        PrintAt(c, g.left - 19.5 - 2.6 * g.scaleX,
                g.mapCentreY - 6 - 5.0 / 17 * 1.045 * g.mapUnitY * lat * radiansPerDegree / 1.457,
                SignedText(lat) + " ");
    for (int lon = -150; lon <= 150; lon += 30) {
        const double x = g.planisphereCentreX + lon * radiansPerDegree * g.lonScale;
        c.line(x, g.top + m, x, g.bottom + m);
    }
    for (const MapLabel& label : LongitudeLabels(g))
        PrintAt(c, label.x, label.y, label.text);

    c.setLineStyle(LineStyle::Solid);
    c.setForeColor(StandardColour(12));
    PrintAt(c, g.planisphereCentreX - 1.045 * 0.088 * g.mapUnitX,
            g.top - 1.045 * 0.056 * g.mapUnitX, "Greenwich");
    c.line(g.planisphereCentreX, g.top, g.planisphereCentreX, g.bottom, StandardColour(2));
    c.line(g.left, g.mapCentreY, g.right, g.mapCentreY, StandardColour(2));

    const PlanisphereProjection proj = PlanisphereOf(g);
    std::vector<CanvasLine> lines;
    for (const CoastPolyline& polyline : coasts) {
        MapPoint last;
        // The planisphere has no far side, so every pair of consecutive points in a polyline is
        // joined.
        for (std::size_t i = 0; i < polyline.size(); ++i) {
            const MapPoint p = proj.place(polyline[i].latitudeDeg * radiansPerDegree,
                                          polyline[i].longitudeDeg * radiansPerDegree);
            if (i > 0) Join(lines, last, p);
            last = p;
        }
    }
    c.lines(lines, StandardColour(2));

    // Inside the map just above its line, over the Pacific (the margin left of the map is
    // narrower than the word), on the map's ground so that no grid line crosses it.
    const double labelX = g.left + 2, labelY = g.mapCentreY - c.textHeight() - 1;
    // The ground box under the word hides the grid lines that would cross it.
    c.filledBox(labelX - 1, labelY, labelX + c.textWidth("Equateur"), g.mapCentreY - 1, ground);
    PrintAt(c, labelX, labelY, "Equateur");
}

void ClearGlobeFrame(Canvas& c, const MapGeometry& g, Color ground) {
    const double m = g.margin;
    c.filledBox(g.frameLeft, g.frameTop, g.frameRight, g.frameBottom, ground);
    // The outline is inset by the margin, while DrawGlobe's frame is inset by a fixed 3 pixels.
    c.box(g.frameLeft + m, g.frameTop + m, g.frameRight - m, g.frameBottom - m, ground);
}

void DrawGlobe(Canvas& c, const MapGeometry& g, const MapStation& station, const CoastLines& coasts,
               Color ground, double scale) {
    c.filledBox(g.frameLeft, g.frameTop, g.frameRight, g.frameBottom, ground);
    c.box(g.frameLeft + 3, g.frameTop + 3, g.frameRight - 3, g.frameBottom - 3, ground);
    const OrthographicProjection proj = GlobeProjection(g, station, scale);
    c.circle(g.globeCentreX, g.mapCentreY, proj.radiusX, StandardColour(2), 0.95);
    c.line(g.globeCentreX, g.mapCentreY - proj.radiusY, g.globeCentreX, g.mapCentreY + proj.radiusY,
           StandardColour(2));
    DrawNearEquator(c, proj, 10, StandardColour(2));
    // The North pole gets the yellow disc when it is on the near face, otherwise the South pole.
    // The disc's radius is 2 pixels times the scale.
    PreparedPoint pole = proj.prepare(mapHalfPi, 0);
    if (!pole.nearSide()) pole = proj.prepare(-mapHalfPi, 0);
    const MapPixel polePixel = proj.project(pole);
    FilledDisc(c, polePixel.x, polePixel.y, 2 * scale, StandardColour(14));
    std::vector<CanvasLine> lines;
    OrthographicCoasts(proj, coasts, lines);
    c.lines(lines, StandardColour(2));
}

void DrawAzimuthalMap(Canvas& c, const MapGeometry& g, const MapStation& station,
                      const CoastLines& coasts) {
    DrawAzimuthFrame(c, g);
    const AzimuthalProjection proj = AzimuthalProjectionOf(g, station);
    std::vector<CanvasLine> equator;
    // The Equator pen folds above 100 pixels and the coast pen above 300. The Equator is traced in
    // 1-degree steps from 0 to 360, which closes the curve.
    AzimuthalPen equatorPen(proj, 100, equator);
    equatorPen.start(0, 0);
    for (int lon = 1; lon <= 360; ++lon)
        equatorPen.to(0, lon);
    c.lines(equator, StandardColour(4));

    std::vector<CanvasLine> lines;
    AzimuthalPen pen(proj, 300, lines);
    for (const CoastPolyline& polyline : coasts) {
        // An empty polyline is skipped. start only moves the pen, so a polyline of one point draws
        // nothing.
        if (polyline.empty()) continue;
        pen.start(polyline.front().latitudeDeg, polyline.front().longitudeDeg);
        for (std::size_t i = 1; i < polyline.size(); ++i)
            pen.to(polyline[i].latitudeDeg, polyline[i].longitudeDeg);
    }
    c.lines(lines, StandardColour(2));
    // Both poles are marked, since the azimuthal map shows the whole Earth.
    for (double lat : {90.0, -90.0}) {
        const MapPixel pole = proj.project(lat, 0);
        FilledDisc(c, pole.x, pole.y, 2, StandardColour(14));
    }
    DrawCentreCross(c, g);
}

void DrawHemisphere(Canvas& c, const MapGeometry& g, const MapStation& station,
                    const CoastLines& coasts) {
    DrawAzimuthFrame(c, g);
    const OrthographicProjection proj = HemisphereProjection(g, station);
    DrawNearEquator(c, proj, 5, StandardColour(4));
    std::vector<CanvasLine> lines;
    OrthographicCoasts(proj, coasts, lines);
    c.lines(lines, StandardColour(2));
    // Takes the pole on the station's side, with latitude 0 counting as north, as in
    // HemisphereKeyLines.
    const MapPixel pole =
        proj.project(proj.prepare(station.latitudeDeg >= 0 ? mapHalfPi : -mapHalfPi, 0));
    FilledDisc(c, pole.x, pole.y, 2, StandardColour(14));
    DrawCentreCross(c, g);
}

void DrawStationMark(Canvas& c, const MapGeometry& g, MapPixel station) {
    // The mark's radius grows with the map unit, 0.004 of mapUnitX.
    FilledDisc(c, station.x, station.y, 0.004 * g.mapUnitX, StandardColour(14));
}

} // namespace nuvek
