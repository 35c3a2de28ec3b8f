/*
 * Draws two pictures of a followed body on a Canvas, plus the text panel beside them, and computes
 * the figures they need. The first picture is the globe seen from the satellite, in orthographic
 * projection around its sub-point. The second is the orbit in its own plane, with the Earth in
 * perspective; that Earth is oriented by searching for the orbit's northernmost point. The orbit's
 * moving parts are drawn in invert mode and returned, so drawing the same OrbitMovingParts again
 * restores the pixels beneath. DrawPanel lays the panel out and stores row positions in
 * PanelState; UpdatePanel and ShowCountdown rewrite only the values, at those positions.
 */
#include "views/globe_view.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/observer.h"
#include "views/background.h"

namespace nuvek {

namespace {

constexpr Color kCoastGreen = 0x00BE78;   // RGB(0,190,120)
constexpr Color kEarthFill = 0x324632;    // RGB(50,70,50)
constexpr Color kCoverage = 0x3C3CAA;     // RGB(60,60,170)
constexpr Color kHorizonChord = 0x3C3CC8; // RGB(60,60,200)
constexpr Color kSouthPole = 0x00C800;    // RGB(0,200,0)
constexpr Color kSouthLegend = 0x00B400;  // RGB(0,180,0)
// Scales the Earth in the globe view: it sets the disc and projection radii, and the yellow pole
// dot's radius (1.3 × this factor).
constexpr double kGlobeFactor = 1.68;

// Goes through RoundEven before the cast, so the cast never truncates a fraction; most marker and
// frame coordinates in this file pass through here.
int Px(double v) {
    return static_cast<int>(RoundEven(v));
}

// Leaves the fore colour set and the pen after the text; the orbit view's " Station." relies on
// both to continue the red legend.
void PrintAt(Canvas& c, double x, double y, const std::string& text, Color color) {
    c.setForeColor(color);
    c.setCurrentPosition(x, y);
    c.print(text, false);
}

// Fill style goes back to transparent afterwards, so later circles such as the orbit ellipse stay
// unfilled; an aspect of 0.95 gives the slightly flattened Earth used throughout.
void Disc(Canvas& c, double x, double y, double radius, Color fill, Color outline,
          double aspect = 1) {
    c.setFillStyle(FillStyle::Solid);
    c.setFillColor(fill);
    c.circle(x, y, radius, outline, aspect);
    c.setFillStyle(FillStyle::Transparent);
}

// The filled box covers the inside as well as the margin, so the frame colour becomes the view's
// background and wipes the previous image.
void Frame(Canvas& c, double x1, double y1, double x2, double y2, double margin, Color color) {
    c.filledBox(x1 - margin, y1 - margin, x2 + margin, y2 + margin, color);
    c.box(x1, y1, x2, y2, color);
}

bool IsBody(const std::string& name) {
    return name == kSunName || name == kMoonName;
}

// The orthographic projection around the sub-point, in view pixels.
struct SubPointProjection {
    double xc = 0, yc = 0, radiusX = 0, radiusY = 0;
    double sinLat0 = 0, cosLat0 = 1, eastLon0 = 0;

    // The exact point, through which the view's lines run smooth at any resolution.
    std::optional<MapPoint> place(double latitudeDeg, double eastLongitudeDeg) const {
        // The test value is the cosine of the angular distance from the sub-point, so points at
        // 90° or more are hidden; for a sub-point at latitude 0, a point 90° of longitude away
        // gives 0 and is hidden.
        const double lat = latitudeDeg * kDegToRad;
        const double d = eastLongitudeDeg * kDegToRad - eastLon0;
        const double sinLat = std::sin(lat), cosLat = std::cos(lat);
        if (sinLat0 * sinLat + cosLat0 * cosLat * std::cos(d) <= 0) return std::nullopt;
        // Screen y grows downward, hence the minus; the sub-point itself maps to (xc, yc).
        return MapPoint{xc + radiusX * cosLat * std::sin(d),
                        yc - radiusY * (cosLat0 * sinLat - sinLat0 * cosLat * std::cos(d))};
    }
    // The pixel, where markers stand.
    std::optional<MapPixel> project(double latitudeDeg, double eastLongitudeDeg) const {
        const std::optional<MapPoint> p = place(latitudeDeg, eastLongitudeDeg);
        if (!p) return std::nullopt;
        return MapPixel{Px(p->x), Px(p->y)};
    }
};

// Joins visible points; a hidden point breaks the line.
template <class Point> class BrokenPen {
public:
    explicit BrokenPen(std::vector<CanvasLine>& lines) : lines_(lines) {}
    void start(std::optional<Point> p) { last_ = p; }
    void to(std::optional<Point> p) {
        if (p && last_) lines_.push_back({last_->x, last_->y, p->x, p->y});
        last_ = p;
    }
    std::optional<Point> last() const { return last_; }

private:
    std::vector<CanvasLine>& lines_;
    std::optional<Point> last_;
};

} // namespace

// Law of sines: asin(Re·cos(minEl)/r) is the nadir angle to the coverage edge, and the result is
// the Earth-central angle of that edge. For example, r = 2·Re and minEl = 0 give c = 0.5, beta =
// 30° and 60°. When c ≥ 1, beta stays at π/2 and the result is −minElevation.
double CoverageAngleRad(double bodyRadiusKm, double minElevationRad) {
    double c = kGlobeEarthRadiusKm * std::sin(kPi / 2 - minElevationRad) / bodyRadiusKm;
    double beta = kPi / 2;
    if (c < 1) beta = std::asin(c);
    return std::min(kPi / 2, kPi / 2 - beta - minElevationRad);
}

// Kilometres per drawing unit, at least 52: a = 42164 gives 324, a = 6778 gives 52.
int OrbitDrawingUnit(double semiMajorAxisKm) {
    return std::max(52, Px(semiMajorAxisKm / 130));
}

// n is in revolutions per day, and each field is truncated after removing the larger ones. With n
// = 15.5, 24/n = 1.548 gives h = 1; 92.9 − 60 gives m = 32; 5574.2 − 3600 − 1920 gives s = 54, so
// the text is "1h32m54s". Days appear only above 24 h, so n = 0.5 gives "2j0h0m0s", while exactly
// 24 h stays "24h".
std::string PeriodText(double n) {
    const double h = Trunc(24 / n);
    const double m = Trunc(1440 / n - 60 * h);
    const double s = Trunc(86400 / n - 3600 * h - 60 * m);
    std::string text;
    if (h > 24) {
        const double d = Trunc(h / 24);
        text = NumberText(d) + "j" + NumberText(h - 24 * d);
    } else {
        text = NumberText(h);
    }
    return text + "h" + NumberText(m) + "m" + NumberText(s) + "s";
}

// The leading space separates the legend from "=" in the caller; a sub-latitude of exactly 0 reads
// as north.
std::string PoleLegend(double subLatitudeDeg) {
    return subLatitudeDeg >= 0 ? " Pôle Nord" : " Pôle Sud";
}

// atan(ρ/√(1−ρ²)) equals asin(ρ), the angle between nadir and the horizon; an altitude equal to
// the Earth radius gives ρ = 0.5 and 30°.
double HorizonDipDeg(double altitudeKm) {
    const double rho = kGlobeEarthRadiusKm / (kGlobeEarthRadiusKm + altitudeKm);
    return std::atan(rho / std::sqrt(1 - rho * rho)) * kRadToDeg;
}

RefreshTiming ComputeRefreshTiming(double h, double subLatitudeDeg, bool globeView,
                                   double drawSeconds, int previousTicks) {
    // t is in tenths of a second: above 90000 km it is a fixed 2400, otherwise it grows with the
    // square of the orbit radius. In the globe view, sin¹⁶ shortens it only close to the poles,
    // down to 0.25 of its value at ±90°.
    double t;
    if (h >= 90000) {
        t = 2400;
    } else {
        const double ratio = (kGlobeEarthRadiusKm + h) / (kGlobeEarthRadiusKm - 400);
        t = 80 * ratio * ratio;
        if (globeView) t *= 1.1 - 0.85 * std::pow(std::sin(subLatitudeDeg * kDegToRad), 16);
    }
    t = std::max(t, 30.0);
    // The drawing time is added to the shown wait and then taken back out of intervalSeconds, so
    // the timer interval excludes drawing. For example, t = 2400 with a 2 s draw gives tenths
    // 2420, shownWait 242, intervalSeconds 240, ticks 60 and tickMs 4000.
    t = std::min(t + 10 * drawSeconds, 6000.0);
    RefreshTiming r;
    r.tenths = t;
    r.shownWait = Int(t) / 10;
    r.intervalSeconds = static_cast<int>(IntDiv(Int(t - 10 * drawSeconds), 10));
    // Below 4 s the previous tick count is kept, at least 1, so the division below never divides
    // by zero; an interval of 0 then gives tickMs 0.
    r.ticks = r.intervalSeconds >= 4 ? static_cast<int>(IntDiv(r.intervalSeconds, 4))
                                     : std::max(previousTicks, 1);
    r.tickMs = 1000 * r.intervalSeconds / r.ticks;
    return r;
}

// Takes a snapshot of the engine registers for the views and the panel. Longitudes stay
// west-positive, meanMotion is the current value, and the geostationary test uses the elements'
// mean motion instead.
FollowedFigures FollowedFiguresOf(const EngineRegisters& e, double captureMinElevationDeg) {
    FollowedFigures f;
    f.name = e.currentBodyName;
    f.subLatitudeDeg = e.subLatitude;
    f.subLongitudeWestDeg = e.subLongitude;
    f.orbitPlaneX = e.orbitPlaneX;
    f.orbitPlaneY = e.orbitPlaneY;
    f.eccentricity = e.elements.eccentricity;
    f.semiMajorAxisKm = e.semiMajorAxis;
    f.meanMotion = e.meanMotionNow;
    f.inclinationDeg = e.elements.inclination;
    f.altitudeKm = AltitudeKm(e);
    f.rangeKm = e.bodyRange;
    f.elevationDeg = e.bodyElevation;
    f.azimuthDeg = e.bodyAzimuth;
    f.phase256 = e.phase256;
    f.coverageRad = CoverageAngleRad(e.bodyRadius, captureMinElevationDeg * kDegToRad);
    f.beaconMHz = e.elements.beaconFrequency;
    f.geostationary = IsGeostationary(e.elements.meanMotion);
    return f;
}

// A ring of radius 3 with four strokes: up, down and two lower diagonals. DrawOrbitMovingParts
// draws it in invert mode, where the same coordinates must be used again to erase it.
void DrawSatelliteSymbol(Canvas& c, int x, int y, Color color) {
    c.circle(x, y, 3, color);
    const CanvasLine strokes[] = {{x, y - 4, x, y - 7},
                                  {x - 3, y + 3, x - 6, y + 6},
                                  {x + 3, y + 3, x + 6, y + 6},
                                  {x, y + 4, x, y + 7}};
    for (const CanvasLine& l : strokes)
        c.line(l.x1, l.y1, l.x2, l.y2, color);
}

// --- The globe seen from the satellite.

ButtonPlaces GlobeViewButtons(const GlobeViewGeometry& g) {
    return {Px(190 + 293 * g.sx), Px(10 + 32 * g.sy), Px(200 + 10 * g.sx), Px(10 + 32 * g.sy)};
}

namespace {

// Centres are in form coordinates; the drawing functions subtract originX and originY, while the
// frame functions below do not.
double GlobeCentreX(const GlobeViewGeometry& g) {
    return 202 + 10 * g.sx + 146 * g.s() + (g.enlarged ? 15 * g.sx : 0);
}
double OrbitCentreX(const GlobeViewGeometry& g) {
    return 178 + 32 * g.sx + 164 * g.s() + (g.enlarged ? 15 * g.sx : 0);
}

} // namespace

// The frame rectangle with its 4-pixel margin, in form coordinates; it matches the area
// DrawGlobeView fills and repaints.
ViewFrame GlobeViewFrame(const GlobeViewGeometry& g) {
    const double xc = GlobeCentreX(g), yc = 149 * g.s(), s = g.s();
    return {Px(xc - 161 * s - 4), Px(yc - 142 * s - 4), Px(xc + 161 * s + 4), Px(yc + 142 * s + 4)};
}

ViewFrame OrbitViewFrame(const GlobeViewGeometry& g) {
    const double xc = OrbitCentreX(g), yc = 149 * g.s(), s = g.s();
    return {Px(xc - 181 * s - 4), Px(yc - 142 * s - 4), Px(xc + 151 * s + 4), Px(yc + 142 * s + 4)};
}

// Returns whether the station is on the visible hemisphere. Drawing order matters: background,
// Earth, coverage disc, meridian and equator, pole and legends, coasts, track, station, satellite,
// and last the frame margin repainted over the globe's overflow.
bool DrawGlobeView(Canvas& c, const GlobeViewInput& in) {
    const GlobeViewGeometry& g = in.geometry;
    const FollowedFigures& sat = in.satellite;
    const double s = g.s(), sp = g.s(), sx = g.sx, k = kGlobeFactor, R = g.globeRadius;
    const double xc = GlobeCentreX(g) - g.originX;
    const double yc = 149 * sp - g.originY;
    // The canvas state is set here because the previous drawing may have left another mode, width
    // or line style.
    c.setDrawMode(DrawMode::Copy);
    c.setDrawWidth(1);
    c.setLineStyle(LineStyle::Solid);
    Frame(c, xc - 161 * s, yc - 142 * s, xc + 161 * s, yc + 142 * s, 4, in.geometry.frameColor);

    Disc(c, xc, yc, k * R * s, kEarthFill, kCoastGreen, 0.95);
    // An orthographic small circle of angular radius γ around the centre has radius R·sin γ.
    // Capping at π/2 stops the disc from shrinking again past the limb; for example, 60° gives
    // 0.866 of the globe radius. The 0.99 factor keeps the green rim visible.
    const double coverage = std::min(sat.coverageRad, kPi / 2);
    Disc(c, xc, yc, 0.99 * k * R * std::sin(coverage) * s, kCoverage, kCoverage, 0.95);
    // The sub-point's meridian projects to a straight vertical line through the centre, spanning
    // the globe's full vertical radius.
    c.line(xc, yc + 0.95 * k * R * s, xc, yc - 0.95 * k * R * s, StandardColour(8));

    SubPointProjection proj;
    proj.xc = xc;
    proj.yc = yc;
    proj.radiusX = R * k * s;
    // The vertical radius is 0.95 of the horizontal, matching the discs' 0.95 aspect, so projected
    // lines sit on the drawn Earth.
    proj.radiusY = 0.95 * R * k * sp;
    proj.sinLat0 = std::sin(sat.subLatitudeDeg * kDegToRad);
    proj.cosLat0 = std::cos(sat.subLatitudeDeg * kDegToRad);
    proj.eastLon0 = -sat.subLongitudeWestDeg * kDegToRad;

    // The Equator across the visible half, from one limb to the other.
    const double L = sat.subLongitudeWestDeg;
    std::vector<CanvasLine> equator;
    BrokenPen<MapPixel> equatorPen(equator);
    // The equator's point at d = ±90° lies exactly on the limb, where place() reports it hidden
    // (test value 0). This formula gives the same position as place() at latitude 0, without the
    // test, so both ends are drawn.
    const auto limb = [&](double eastLon) {
        const double d = (eastLon + L) * kDegToRad;
        return MapPixel{Px(xc + proj.radiusX * std::sin(d)),
                        Px(yc + proj.radiusY * proj.sinLat0 * std::cos(d))};
    };
    equatorPen.start(limb(-L - 90));
    // Steps of 10° from one limb to the other; the 1e-9 tolerances absorb the drift of the
    // repeated addition so the last step lands on the limb.
    for (double lon = -L - 80; lon <= 90 - L + 1e-9; lon += 10)
        equatorPen.to(lon >= 90 - L - 1e-9 ? std::optional<MapPixel>(limb(lon))
                                           : proj.project(0, lon));
    c.lines(equator, StandardColour(8));

    // The pole on the sub-point's side is chosen; with a sub-latitude of 0 both poles sit on the
    // limb, project() hides them, and no dot is drawn.
    const bool north = proj.sinLat0 >= 0;
    if (const auto pole = proj.project(north ? 90 : -90, 0)) {
        Disc(c, pole->x, pole->y, 1.3 * k, StandardColour(14), StandardColour(14));
    }
    c.setFont({"Small Fonts", 7, false});
    // The pole legend goes at the top for a northern sub-point, and at the bottom otherwise.
    PrintAt(c, xc - 146 * s * sx, north ? yc + 2 - 142 * s * sx : yc - 14 + 142 * s * sx,
            "Point jaune =" + PoleLegend(sat.subLatitudeDeg), StandardColour(14));

    // Coast points are latitude and east longitude; place() keeps sub-pixel precision, and each
    // polyline starts a new broken line so separate coasts are not joined.
    if (in.coasts) {
        std::vector<CanvasLine> lines;
        BrokenPen<MapPoint> pen(lines);
        for (const CoastPolyline& polyline : *in.coasts) {
            if (polyline.empty()) continue;
            pen.start(proj.place(polyline.front().latitudeDeg, polyline.front().longitudeDeg));
            for (std::size_t i = 1; i < polyline.size(); ++i)
                pen.to(proj.place(polyline[i].latitudeDeg, polyline[i].longitudeDeg));
        }
        c.lines(lines, kCoastGreen);
    }

    PrintAt(c, xc + 160 * sx * s - 112, yc - 14 + 142 * s * sx,
            in.withTrace ? "Avec trace de l'orbite" : "Sans trace de l'orbite", StandardColour(7));
    // Track points are west-positive, hence the negation; widths are clamped to 1 or 2. The last
    // visible point is joined to the satellite at the centre, and a hidden last point leaves no
    // join.
    if (in.withTrace && !in.track.empty()) {
        std::optional<MapPixel> last;
        for (const TrackPoint& p : in.track) {
            const auto here = proj.project(p.latitudeDeg, -p.westLongitudeDeg);
            if (here && last) {
                c.setDrawWidth(std::clamp(p.width, 1, 2));
                c.line(last->x, last->y, here->x, here->y, StandardColour(14));
            }
            last = here;
        }
        if (last) c.line(last->x, last->y, xc, yc, StandardColour(14));
        c.setDrawWidth(1);
    }

    const auto station = proj.project(in.station.latitudeDeg, -in.station.westLongitudeDeg);
    if (station) {
        Disc(c, station->x, station->y, 2, StandardColour(12), StandardColour(12));
        PrintAt(c, xc + 146 * s * sx - 105, yc + 2 - 142 * s * sx, "Point rouge = Station",
                StandardColour(12));
    }
    DrawSatelliteSymbol(c, Px(xc), Px(yc), StandardColour(14));
    // The red link is drawn only while the elevation is strictly above the station's capture
    // minimum.
    if (station && sat.elevationDeg > in.station.captureMinElevationDeg)
        c.line(station->x, station->y, xc, yc, StandardColour(12));
    // The globe is larger than the frame, which shows its middle: the frame's margin is
    // laid again over the rim that runs out of it.
    const Color frame = g.frameColor;
    c.filledBox(xc - 161 * s - 4, yc - 142 * s - 4, xc + 161 * s + 4, yc - 142 * s, frame);
    c.filledBox(xc - 161 * s - 4, yc + 142 * s, xc + 161 * s + 4, yc + 142 * s + 4, frame);
    c.filledBox(xc - 161 * s - 4, yc - 142 * s, xc - 161 * s, yc + 142 * s, frame);
    c.filledBox(xc + 161 * s, yc - 142 * s, xc + 161 * s + 4, yc + 142 * s, frame);
    return station.has_value();
}

// --- The orbit in its plane.

namespace {

// k is kilometres per drawing unit. xE is the Earth's centre at the ellipse's focus, left of
// centre by a·e/k. F is +1 for a direct orbit and −1 for a retrograde one, and it flips the
// vertical sense. inclination is folded into 0–90°.
struct OrbitFrame {
    double s = 1, sp = 1, F = 1, inclination = 0; // i′, degrees
    double k = 52, xc = 0, yc = 0, xE = 0, earthRadius = 0;
};

OrbitFrame OrbitFrameOf(const GlobeViewGeometry& g, const FollowedFigures& sat) {
    OrbitFrame f;
    f.s = g.s();
    f.sp = g.s();
    f.F = sat.inclinationDeg <= 90 ? 1 : -1;
    f.inclination = sat.inclinationDeg <= 90 ? sat.inclinationDeg : 180 - sat.inclinationDeg;
    f.k = OrbitDrawingUnit(sat.semiMajorAxisKm);
    f.xc = OrbitCentreX(g) - g.originX;
    f.yc = 149 * f.sp - g.originY;
    // For example, a = 26600 and e = 0.74 give k = 205 and an offset of 19684/205 ≈ 96 units,
    // times s.
    f.xE = f.xc - f.s * sat.eccentricity * sat.semiMajorAxisKm / f.k;
    f.earthRadius = kGlobeEarthRadiusKm * f.s / f.k;
    return f;
}

// The Earth in perspective inside the orbit: its orientation from the orbit's
// northernmost point.
struct Perspective {
    // mu is the in-plane angle of the northernmost point and Ln its west longitude; gx, gy, u1 and
    // u2 are the equator ellipse's axis terms, used in DrawOrbitView.
    double mu = 0, sinI = 0, cosI = 1, Ln = 0, iRad = 0;
    int gx = 0, gy = 0;
    double u1 = 0, u2 = 0;
};

std::optional<MapPixel> SurfacePoint(const OrbitFrame& f, const Perspective& p, double latDeg,
                                     double westLonDeg) {
    const double lat = latDeg * kDegToRad;
    const double Re = f.earthRadius;
    // A is a latitude's offset along the tilted polar axis, and B is the radius of its parallel.
    const double A = Re * p.sinI * std::sin(lat);
    const double B = Re * std::cos(lat);
    // fmod keeps the sign, so ψ starts in (−2π, 2π); the two shifts bring it into (−π/2, 3π/2] so
    // that a single range test decides visibility.
    double psi = std::fmod((p.Ln - 90 - westLonDeg) * kDegToRad, 2 * kPi);
    if (psi <= -kPi / 2) psi += 2 * kPi;
    if (psi > 3 * kPi / 2) psi -= 2 * kPi;
    // τ takes the latitude's sign, widening the visible arc of northern parallels and narrowing
    // southern ones; at latitude 0, τ = 0 and exactly ψ in [0, π] is shown.
    const double tau = 1.15 * lat * p.cosI * std::fabs(std::sin(lat)) / (0.28 * p.iRad + 0.06);
    if (psi < -tau || psi > kPi + tau) return std::nullopt;
    const double cm = std::cos(p.mu), sm = std::sin(p.mu);
    return MapPixel{Px(f.xE - A * cm + B * sm * std::cos(psi) + B * p.cosI * std::sin(psi) * cm),
                    Px(f.yc + 0.95 * A * sm + 0.95 * B * cm * std::cos(psi) -
                       0.95 * B * p.cosI * std::sin(psi) * sm)};
}

// The station's place on the Earth of the orbit view; hidden: on the far side.
struct StationDot {
    MapPixel at;
    bool hidden = false;
};

} // namespace

double NorthernmostSampling(double a, double e, double n) {
    // q scales the number of mean-anomaly steps, so larger q means finer steps. For a = 26600 and
    // e = 0.74 the ratio is 40607/1239 ≈ 32.8, which gives q ≈ 9.32.
    if (n < 1.005) return 0.5;
    if (a > 9000)
        return 0.4 + 0.35 * (7.0 / 9) * (a * (1 + e) - 5676.5624) / (a * (1 - e) - 5676.5624);
    return 1.2;
}

// r is taken by value, so the caller's registers are untouched by the walk. Each step advances the
// mean anomaly by π/n; n starts at 960·q.
NorthernmostPoint FindNorthernmostPoint(EngineRegisters r, double q) {
    // The search walks the mean anomaly round the mean ellipse, which the Keplerian place
    // follows; SGP4 would place the body at the step's instant whatever the anomaly.
    r.sgp4.reset();
    const double i =
        r.elements.inclination <= 90 ? r.elements.inclination : 180 - r.elements.inclination;
    NorthernmostPoint best;
    double previous = r.subLatitude;
    double n = 960 * q;
    // The search stops at the latitude within 0.002° of the inclination; an orbit whose
    // sub-point cannot reach it (rounding with an inclination near 0) stops at the bound
    // with the northernmost sample seen.
    for (best.samples = 0; best.samples < kNorthernmostMaxSamples;) {
        r.meanAnomalyRad += kPi / n;
        if (!ComputePosition(r)) break;
        ++best.samples;
        const double phi = r.subLatitude;
        if (phi > best.latitudeDeg) {
            best.latitudeDeg = phi;
            best.orbitPlaneX = r.orbitPlaneX;
            best.orbitPlaneY = r.orbitPlaneY;
            best.westLongitudeDeg = r.subLongitude;
        }
        if (phi >= i - 0.002) {
            best.reached = true;
            break;
        }
        // When the latitude falls, q changes sign, and so do n and the step, so the walk turns
        // back and oscillates toward the maximum.
        if (phi < previous) q = -q;
        previous = phi;
        const double gap = std::fabs(phi - i);
        // Steps get finer near the inclination. For i = 51.6, φ = 51.0 and q = 1.2, the gap is 0.6
        // and n = RoundEven(48·(2 + 1/0.65)) = 170, a step of about 1.06°.
        if (phi >= 0.98 * i && phi <= i)
            n = RoundEven(40 * q * (2 + 1 / (gap + 0.05)));
        else if (phi >= 0.45 * i && phi < 0.98 * i)
            n = RoundEven(8 * q * (3 + 0.3 * i / std::fabs(0.998 * i - phi)));
        else
            n = RoundEven(2 * q * (3 + 0.15 * i / std::fabs(0.47 * i - phi)));
        // A rounded n of 0 would divide by zero at the next step; ±1 keeps the current direction.
        if (n == 0) n = q < 0 ? -1 : 1;
    }
    return best;
}

ButtonPlaces OrbitViewButtons(const GlobeViewGeometry& g) {
    return {Px(175 + 313 * g.sx), Px(10 + 32 * g.sy), Px(200 + 10 * g.sx), Px(10 + 32 * g.sy)};
}

namespace {

// Without a perspective the station sits at the Earth's centre as visible. Otherwise, when
// SurfacePoint hides it, the same formula is applied without wrapping or the range test; since ψ
// only enters through sin and cos, the wrapping is not needed.
StationDot StationOnOrbitEarth(const OrbitFrame& f, const std::optional<Perspective>& p,
                               const GlobeStation& station) {
    if (!p) return {{Px(f.xE), Px(f.yc)}, false};
    if (const auto at = SurfacePoint(f, *p, station.latitudeDeg, station.westLongitudeDeg))
        return {*at, false};
    // Hidden: shown grey where it stands behind the disc.
    const double lat = station.latitudeDeg * kDegToRad;
    const double A = f.earthRadius * p->sinI * std::sin(lat);
    const double B = f.earthRadius * std::cos(lat);
    const double psi = (p->Ln - 90 - station.westLongitudeDeg) * kDegToRad;
    const double cm = std::cos(p->mu), sm = std::sin(p->mu);
    return {{Px(f.xE - A * cm + B * sm * std::cos(psi) + B * p->cosI * std::sin(psi) * cm),
             Px(f.yc + 0.95 * A * sm + 0.95 * B * cm * std::cos(psi) -
                0.95 * B * p->cosI * std::sin(psi) * sm)},
            true};
}

// There is no perspective when the Earth is 15 units or smaller, or when there are no engine
// registers. Each call runs a full northernmost-point search, so DrawOrbitView and
// OrbitMovingPartsOf each pay for one.
std::optional<Perspective> PerspectiveOf(const OrbitFrame& f, const OrbitViewInput& in) {
    if (f.earthRadius <= 15 || !in.engine) return std::nullopt;
    const FollowedFigures& sat = in.satellite;
    const double q = NorthernmostSampling(sat.semiMajorAxisKm, sat.eccentricity, sat.meanMotion);
    const NorthernmostPoint north = FindNorthernmostPoint(*in.engine, q);
    Perspective p;
    // The +π for negative x puts mu in the right quadrant; F mirrors the angle for retrograde
    // orbits, as the satellite's y is mirrored.
    p.mu = std::atan(f.F * north.orbitPlaneY / north.orbitPlaneX);
    if (north.orbitPlaneX < 0) p.mu += kPi;
    p.iRad = f.inclination * kDegToRad;
    p.sinI = std::sin(p.iRad);
    p.cosI = std::cos(p.iRad);
    p.Ln = north.westLongitudeDeg;
    const double C = kGlobeEarthRadiusKm * p.cosI / f.k;
    p.gx = static_cast<int>(Trunc(f.earthRadius * std::sin(p.mu)));
    p.gy = static_cast<int>(Trunc(0.95 * f.earthRadius * std::cos(p.mu)));
    p.u1 = -C * f.s * std::cos(p.mu);
    p.u2 = 0.95 * f.s * C * std::sin(p.mu);
    return p;
}

OrbitMovingParts MovingParts(const OrbitFrame& f, const OrbitViewInput& in, MapPixel station) {
    const FollowedFigures& sat = in.satellite;
    OrbitMovingParts parts;
    parts.satelliteX = Px(f.xE - f.s * sat.orbitPlaneX / f.k);
    parts.satelliteY = Px(f.yc + f.F * 0.95 * f.s * sat.orbitPlaneY / f.k);
    double nu = std::atan(sat.orbitPlaneY / sat.orbitPlaneX);
    if (sat.orbitPlaneX < 0) nu += kPi;
    const double g = std::min(sat.coverageRad, kPi / 2), Re = f.earthRadius;
    parts.chord = {Px(f.xE - Re * std::cos(nu + g)), Px(f.yc + 0.95 * f.F * Re * std::sin(nu + g)),
                   Px(f.xE - Re * std::cos(g - nu)), Px(f.yc - 0.95 * f.F * Re * std::sin(g - nu))};
    if (sat.elevationDeg > in.station.captureMinElevationDeg)
        parts.link = CanvasLine{station.x, station.y, parts.satelliteX, parts.satelliteY};
    return parts;
}

} // namespace

// Rebuilds the same parts DrawOrbitView returned for this input, so a caller can invert them away
// or redraw them.
OrbitMovingParts OrbitMovingPartsOf(const OrbitViewInput& in) {
    const OrbitFrame f = OrbitFrameOf(in.geometry, in.satellite);
    return MovingParts(f, in, StationOnOrbitEarth(f, PerspectiveOf(f, in), in.station).at);
}

// Inverting twice restores the pixels, so the same parts erase themselves on a second call; the
// caller's draw mode is put back.
void DrawOrbitMovingParts(Canvas& c, const OrbitMovingParts& parts) {
    const DrawMode mode = c.drawMode();
    c.setDrawMode(DrawMode::Invert);
    c.setDrawWidth(1);
    c.line(parts.chord.x1, parts.chord.y1, parts.chord.x2, parts.chord.y2, kHorizonChord);
    if (parts.link)
        c.line(parts.link->x1, parts.link->y1, parts.link->x2, parts.link->y2, StandardColour(12));
    DrawSatelliteSymbol(c, parts.satelliteX, parts.satelliteY, StandardColour(14));
    c.setDrawMode(mode);
}

// Picks grey 8 on a frame of colour 7, and 7 otherwise, so notes contrast with the background.
Color OrbitNoteInk(Color frameColor) {
    return frameColor == StandardColour(7) ? StandardColour(8) : StandardColour(7);
}

// The orbit ellipse is centred at xc, with aspect 0.95·√(1−e²), that is the ratio b/a with the
// same flattening as the Earth. Returns the moving parts already drawn, for a later erase.
OrbitMovingParts DrawOrbitView(Canvas& c, const OrbitViewInput& in) {
    const FollowedFigures& sat = in.satellite;
    const OrbitFrame f = OrbitFrameOf(in.geometry, sat);
    const double s = f.s, a = sat.semiMajorAxisKm, F = f.F;
    c.setDrawMode(DrawMode::Copy);
    c.setDrawWidth(1);
    c.setLineStyle(LineStyle::Solid);
    Frame(c, f.xc - 181 * s, f.yc - 142 * s, f.xc + 151 * s, f.yc + 142 * s, 4,
          in.geometry.frameColor);

    c.circle(f.xc, f.yc, s * a / f.k, StandardColour(11),
             0.95 * std::sqrt(std::max(0.0, 1 - sat.eccentricity * sat.eccentricity)));
    // The direction of motion at the orbit's far right: up for a direct orbit.
    const double xr = f.xc + (a / f.k + 10) * s;
    c.line(xr, f.yc + 12 * F * s, xr, f.yc - 12 * F * s, StandardColour(15));
    c.line(xr, f.yc - 12 * F * s, f.xc + (a / f.k + 6) * s, f.yc - 2 * F * s, StandardColour(15));
    c.line(xr, f.yc - 12 * F * s, f.xc + (a / f.k + 14) * s, f.yc - 2 * F * s, StandardColour(15));

    const std::optional<Perspective> p = PerspectiveOf(f, in);
    // Uses the same 15-unit threshold as PerspectiveOf, so with engine registers present the disc
    // and the perspective come together.
    if (f.earthRadius > 15) Disc(c, f.xE, f.yc, f.earthRadius, kEarthFill, kCoastGreen, 0.95);

    c.setFont({"Small Fonts", 7, false});
    const Color note = OrbitNoteInk(in.geometry.frameColor);
    // For the Sun or the Moon only the central body is named; the pole and station legends are
    // shown for satellites alone.
    if (IsBody(sat.name)) {
        PrintAt(c, f.xE - 20, f.yc - 15 * in.geometry.sy,
                sat.name == kMoonName ? "Terre" : "Soleil", note);
    } else {
        PrintAt(c, f.xc - 166 * s, f.yc + 2 - 142 * s, "Point jaune = Pôle Nord.",
                StandardColour(14));
        PrintAt(c, f.xc - 166 * s, f.yc + 2 - 142 * s + c.textHeight(), "Point vert = Pôle Sud",
                kSouthLegend);
        PrintAt(c, f.xc + 146 * s - 115, f.yc + 2 - 142 * s, "Point rouge =", StandardColour(12));
        c.print(" Station.", false);
        PrintAt(c, f.xc - 106, f.yc - 14 + 142 * s, "Si point grisé = Station sur face cachée.",
                note);
    }
    // The Earth's focus lies left of centre, so the left end of the ellipse is the perigee; the
    // label stands 46 units beyond it.
    PrintAt(c, f.xc - (46 + a / f.k) * s, f.yc - 5, "Périgée", note);

    if (p) {
        std::vector<CanvasLine> solid, dotted;
        MapPixel last{};
        // 36 segments, 10° each: those ending at t ≤ 180° are solid, and those beyond form the
        // dotted far half.
        for (int t = 0; t <= 360; t += 10) {
            const double tr = t * kDegToRad;
            const MapPixel here{Px(f.xE + p->gx * std::cos(tr) - p->u1 * std::sin(tr)),
                                Px(f.yc + p->gy * std::cos(tr) - p->u2 * std::sin(tr))};
            if (t > 0) (t > 180 ? dotted : solid).push_back({last.x, last.y, here.x, here.y});
            last = here;
        }
        c.lines(solid, StandardColour(8));
        c.setLineStyle(LineStyle::Dotted);
        c.lines(dotted, StandardColour(8));
        c.setLineStyle(LineStyle::Solid);

        if (in.coasts) {
            std::vector<CanvasLine> lines;
            BrokenPen<MapPixel> pen(lines);
            for (const CoastPolyline& polyline : *in.coasts) {
                if (polyline.empty()) continue;
                // Coasts store east longitude, and SurfacePoint takes west, hence the negation.
                pen.start(SurfacePoint(f, *p, polyline.front().latitudeDeg,
                                       -polyline.front().longitudeDeg));
                for (std::size_t i = 1; i < polyline.size(); ++i)
                    pen.to(SurfacePoint(f, *p, polyline[i].latitudeDeg, -polyline[i].longitudeDeg));
            }
            c.lines(lines, kCoastGreen);
        }

        const double Re = f.earthRadius;
        // The north pole is the axis point at distance Re·sinI in the direction of mu; the south
        // pole is its mirror through the Earth's centre, drawn with a dotted half-axis for the far
        // side.
        const double nx = f.xE - Re * p->sinI * std::cos(p->mu);
        const double ny = f.yc + 0.95 * Re * p->sinI * std::sin(p->mu);
        const double sxp = 2 * f.xE - nx, syp = 2 * f.yc - ny;
        c.line(nx, ny, f.xE, f.yc, StandardColour(8));
        c.setLineStyle(LineStyle::Dotted);
        c.line(f.xE, f.yc, sxp, syp, StandardColour(8));
        c.setLineStyle(LineStyle::Solid);
        Disc(c, f.xE, f.yc, 1, StandardColour(15), StandardColour(15));
        Disc(c, sxp, syp, 2, kSouthPole, kSouthPole);
        Disc(c, nx, ny, 2, StandardColour(14), StandardColour(14));
    } else {
        // Without a perspective the Earth becomes a plain disc 1.33 times the scaled radius, or a
        // 2·s marker when that would be 1.5 units or less.
        const double r = 1.33 * s * kGlobeEarthRadiusKm / f.k;
        if (r > 1.5)
            Disc(c, f.xE, f.yc, r, StandardColour(2), StandardColour(10));
        else
            Disc(c, f.xE, f.yc, 2 * s, StandardColour(6), StandardColour(14));
    }
    // The station's place is computed even when no dot is drawn, because the link line starts from
    // it.
    const StationDot station = StationOnOrbitEarth(f, p, in.station);
    if (p) {
        const Color dot = station.hidden ? StandardColour(8) : StandardColour(12);
        Disc(c, station.at.x, station.at.y, 2, dot, dot);
    }
    const OrbitMovingParts parts = MovingParts(f, in, station.at);
    DrawOrbitMovingParts(c, parts);
    return parts;
}

// --- The information panel.

namespace {

double PanelTop(const PanelInput& in) {
    return 53 * in.sy + 12;
}

// Clears from x to the canvas' right edge, so a shorter new value leaves no remnant of the old
// one.
void WipeFrom(Canvas& c, double x, double y, double height) {
    c.filledBox(x, y, c.width(), y + height - 1, c.backColor());
}

// Writes a value over what stood there.
void Rewrite(Canvas& c, double x, double y, double height, const std::string& text, Color color) {
    WipeFrom(c, x, y, height);
    PrintAt(c, x, y, text, color);
}

std::string LatitudeText(double lat) {
    // The hemisphere word carries the sign, and 0 counts as north.
    return FormatNumber(lat, " #0.00 ; #0.00 ;") + (lat >= 0 ? "Dg/Nord " : "Dg/Sud  ");
}

std::string LongitudeText(double westLon) {
    // fmod keeps the sign, and the two shifts bring the value into (−180, 180], with west
    // positive: 200 becomes −160 "Dg/Est" and −190 becomes 170 "Dg/Ouest".
    double lon = std::fmod(westLon, 360);
    if (lon > 180) lon -= 360;
    if (lon <= -180) lon += 360;
    return FormatNumber(lon, " ##0.00 ; ##0.00 ;") + (lon >= 0 ? "Dg/Ouest  " : "Dg/Est    ");
}

// Wipes the whole block before writing, since it is rewritten when accessibility changes.
// frequencyEndX is where the path loss is appended, and labelsY is where the azimuth rows start.
// Those rows appear only when enlarged or out of reach, with Distance only when enlarged.
void WriteAccessBlock(Canvas& c, PanelState& st, const PanelInput& in) {
    const double h = st.lineHeight;
    const Color colour = StandardColour(11);
    WipeFrom(c, 0, st.accessY, 3 * h + (in.enlarged ? 4 : 3) * h);
    double y = st.accessY;
    if (!st.accessible) {
        PrintAt(c, 0, y, " Non accessible de la Station ", colour);
        y += h;
    } else {
        PrintAt(c, 0, y, " Accessible de la Station avec", colour);
        PrintAt(c, 0, y + h, "un affaiblissement de Liaison", colour);
        PrintAt(c, 0, y + 2 * h,
                " à " + FormatNumber(in.satellite.beaconMHz, "###.000") + " Mhz de ", colour);
        st.frequencyEndX = c.currentX();
        y += 3 * h;
    }
    st.labelsY = y;
    if (in.enlarged || !st.accessible) {
        const char* labels[] = {" Azimut     : ", " Elévation : ", " Altitude : ", " Distance : "};
        const int count = in.enlarged ? 4 : 3;
        for (int i = 0; i < count; ++i)
            PrintAt(c, 0, y + i * h, labels[i], colour);
    }
}

void WriteLiveValues(Canvas& c, PanelState& st, const PanelInput& in) {
    const FollowedFigures& sat = in.satellite;
    const double h = st.lineHeight;
    const Color colour = StandardColour(11);
    Rewrite(c, 77, st.latitudeY, h, LatitudeText(sat.subLatitudeDeg), colour);
    Rewrite(c, 75, st.longitudeY, h, LongitudeText(sat.subLongitudeWestDeg), colour);
    // lastPhase starts at −1 after DrawPanel, so the phase is written the first time and
    // afterwards only when it changes.
    if (sat.phase256 != st.lastPhase) {
        Rewrite(c, 72, st.phaseY, h, NumberText(double(sat.phase256)) + "/<256>  ", colour);
        st.lastPhase = sat.phase256;
    }
    // The path loss is written after the frequency text, using the pen position WriteAccessBlock
    // saved.
    if (st.accessible)
        Rewrite(c, st.frequencyEndX, st.accessY + 2 * h, h,
                FormatNumber(PathLossDb(sat.beaconMHz, sat.rangeKm), "####.0") + " db", colour);
    if (in.enlarged || !st.accessible) {
        const double y = st.labelsY;
        Rewrite(c, 74, y, h, FormatNumber(sat.azimuthDeg, "##0.00 ") + "Dg    ", colour);
        Rewrite(c, 74, y + h, h, FormatNumber(sat.elevationDeg, " #0.00 ") + "Dg  ", colour);
        Rewrite(c, 64, y + 2 * h, h, FormatNumber(sat.altitudeKm, "### ### ###.0") + "km ", colour);
        if (in.enlarged)
            Rewrite(c, 64, y + 3 * h, h, FormatNumber(sat.rangeKm, "### ### ###.0") + "km   ",
                    colour);
    }
}

} // namespace

// Redraws the whole panel. lineHeight, the row positions, accessible and lastPhase must be set
// before WriteAccessBlock and WriteLiveValues, which read them.
void DrawPanel(Canvas& c, PanelState& st, const PanelInput& in) {
    const FollowedFigures& sat = in.satellite;
    const double s = in.enlarged ? 1.3 : 1.02;
    c.clear();
    c.setDrawMode(DrawMode::Copy);
    c.setFont({"MS Sans Serif", 12.75, false});
    double y = 4 * s;
    const double big = c.textHeight();
    const bool sun = sat.name == kSunName;
    if (in.orbitView) {
        PrintAt(c, 0, y, " Plan de l'ORBITE du", StandardColour(14));
    } else {
        PrintAt(c, 0, y, " Surface du Globe", StandardColour(14));
        y += big;
        PrintAt(c, 0, y, " Eclairée par le", StandardColour(14));
    }
    y += big;
    // On the globe the Sun is named without the "Satellite = " prefix, at x 40; in the orbit view
    // the Sun is shown as "Terre".
    if (sun && !in.orbitView) {
        c.setCurrentPosition(40, y);
    } else {
        PrintAt(c, 0, y, " Satellite = ", StandardColour(14));
    }
    const std::string shown = sun && in.orbitView ? "Terre" : sat.name;
    c.setForeColor(StandardColour(9));
    c.print(AsciiUpper(shown), false);
    if (!in.orbitView) {
        c.setFont({"MS Sans Serif", 8, false});
        PrintAt(c, 30, 48 + 14 * s, "(surface bleue)", StandardColour(14));
    }

    c.setFont({"MS Sans Serif", 8, false});
    const double h = c.textHeight();
    st.lineHeight = h;
    y = PanelTop(in) + (in.enlarged ? 2 : 1) * h;
    const Color colour = StandardColour(11);
    const double a = sat.semiMajorAxisKm, e = sat.eccentricity;
    PrintAt(c, 0, y,
            " Alt.Périgée : " + FormatNumber(a * (1 - e) - kGlobeEarthRadiusKm, "### ### ###.0") +
                "km",
            colour);
    PrintAt(c, 0, y + h,
            " Alt.Apogée : " + FormatNumber(a * (1 + e) - kGlobeEarthRadiusKm, "### ### ###.0") +
                "km",
            colour);
    PrintAt(c, 0, y + 2 * h, " Période     : " + PeriodText(sat.meanMotion), colour);
    PrintAt(c, 0, y + 3 * h, " Inclinaison : " + FormatNumber(sat.inclinationDeg, "#0.00 ") + "Dg",
            colour);
    y += 4 * h + 10;
    st.latitudeY = y;
    st.longitudeY = y + h;
    st.phaseY = y + 2 * h;
    PrintAt(c, 0, st.latitudeY, " Latitude    : ", colour);
    PrintAt(c, 0, st.longitudeY, " Longitude : ", colour);
    PrintAt(c, 0, st.phaseY, " Phase      : ", colour);
    st.accessY = y + 3 * h + 10;
    // Uses ≥, so at exactly the minimum elevation the panel says accessible while the views, which
    // use >, draw no link.
    st.accessible = sat.elevationDeg >= in.captureMinElevationDeg;
    st.lastPhase = -1;
    WriteAccessBlock(c, st, in);
    WriteLiveValues(c, st, in);

    // What the wait for the next image will be.
    const double under = (in.enlarged ? 240 : 267) * s;
    std::string first = " L'image suivante sera affichée", second = " dans : ";
    if (in.orbitView && sat.altitudeKm > 90000) {
        first = " L'image est condidérée";
        second = " fixe.                 ";
    } else if (!in.orbitView && sat.geostationary) {
        first = " L'image est fixe car le";
        second = " Satellite est Géostationnaire";
    }
    PrintAt(c, 0, under, first, StandardColour(14));
    PrintAt(c, 0, under + h, second, StandardColour(14));
    // The countdown is written only under the default text; a fixed image hides it.
    st.countdownShown = second == " dans : ";
    // That is four character widths plus the width of " dans : ", the point just after the label.
    st.countdownX = 5 * c.charWidth() + c.textWidth(" dans : ") - c.charWidth();
    st.countdownY = under + h;
    // armed starts false, so UpdatePanel skips its first call after a redraw.
    st.open = true;
    st.armed = false;
}

// Does nothing before DrawPanel. Returns true only when the satellite has just gone out of reach;
// reaching it again rewrites the block but returns false.
bool UpdatePanel(Canvas& c, PanelState& st, const PanelInput& in) {
    if (!st.open) return false;
    if (!st.armed) {
        st.armed = true;
        return false;
    }
    c.setFont({"MS Sans Serif", 8, false});
    const bool accessible = in.satellite.elevationDeg >= in.captureMinElevationDeg;
    const bool changed = accessible != st.accessible;
    if (changed) {
        st.accessible = accessible;
        WriteAccessBlock(c, st, in);
    }
    WriteLiveValues(c, st, in);
    return changed && !accessible;
}

void ShowCountdown(Canvas& c, const PanelState& st, int secondsLeft) {
    if (!st.open || !st.countdownShown) return;
    c.setFont({"MS Sans Serif", 8, false});
    // Negative values show as 0; for example, 125 s is written "2m05s", with a trailing space that
    // overwrites an older, longer value.
    secondsLeft = std::max(secondsLeft, 0);
    Rewrite(c, st.countdownX, st.countdownY, st.lineHeight,
            FormatNumber(secondsLeft / 60, "0") + "m" + FormatNumber(secondsLeft % 60, "00") + "s ",
            StandardColour(14));
}

} // namespace nuvek
