/*
 * Draws the Sun or Moon line view on the planisphere Image6 and the moon-phase view, and switches
 * the program in and out of them. StartSunMoonOverlay sets up the shading and resets its state.
 * Each DrawOverlayPoint then projects the engine's current point, lets ShadeStep turn the step
 * since the previous point into blue shading lines or boxes, and joins the two points.
 * ShowSunMoonRow moves the body's marker and writes its row in the strip Image10. The Enter
 * functions save the run, controls and satellite table into view.sunMoon, and the Leave and Erase
 * functions give them back.
 */
#include "views/sun_moon.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/orbit.h"
#include "core/sunmoon.h"
#include "views/background.h"
#include "views/markers.h"
#include "views/projection.h"
#include "views/screen_commands.h"
#include "views/tables.h"

namespace nuvek {

namespace {

int Rounded(double x) {
    return static_cast<int>(RoundEven(x));
}

// A layout factor of zero or below stands for the unscaled layout, factor 1.
double ScaleOf(float factor) {
    return factor > 0 ? factor : 1;
}

// The geometry is recomputed from the current layout at each call, so a changed layout is followed
// at once.
MapPixel BodyPixel(const MainView& view, double latitudeDeg, double eastLongitudeDeg) {
    return PlanisphereOf(ComputeMapGeometry(view.layout))
        .project(latitudeDeg * radiansPerDegree, eastLongitudeDeg * radiansPerDegree);
}

// A filled twilight box, in two pieces when it crosses the map's right end.
void AddBox(const ShadeSetup& s, std::vector<CanvasLine>& boxes, int left, int right, int top,
            int bottom) {
    const double end = s.mapLeftX + s.mapPeriod;
    // With sx = 1 the map starts at 24 and the period is 472, so end is 496. A box 490..510
    // becomes 490..496 and 24..38, and a box 500..510, wholly past the end, becomes 28..38.
    if (right > end && left <= end) {
        boxes.push_back({left, top, Rounded(end), bottom});
        boxes.push_back({Rounded(s.mapLeftX), top, Rounded(right - s.mapPeriod), bottom});
    } else if (left > end) {
        boxes.push_back({Rounded(left - s.mapPeriod), top, Rounded(right - s.mapPeriod), bottom});
    } else {
        boxes.push_back({left, top, right, bottom});
    }
}

// The real-time mode box, the duration and elapsed boxes of the right column.
void ShowModeBoxes(MainView& view, bool typeBoxes) {
    MainControls& c = view.controls;
    c.Duree.visible = typeBoxes;
    c.EcouleTexte.visible = typeBoxes;
}

// The views compute only their bodies: a satellite picked on the map would keep its name,
// azimuth and elevation standing frozen in the right column as if live.
void ForgetPickedSatellite(MainSurfaces& s, MainView& view) {
    view.pickedSatellite = 0;
    view.followState = 0;
    s.sattelec.clear();
    s.sattelec.hide();
    s.azimelev.hide();
}

// The menus a line view or the month view takes away while it lasts.
constexpr const char* kLineViewLocked[] = {"affiche",   "Modecalcul", "quelsSatellite",
                                           "visuglobe", "visuorbite", "listeacces"};

} // namespace

ShadeSetup ShadeSetupOf(const ScreenLayout& layout, int shadeMode, double bodyLatitudeDeg,
                        double bodyX, double inclinationDeg) {
    // With scale factors of 1 the band is clamped 111 pixels either side of the map's centre line,
    // the wrap width is 448, the map starts at x 24 and the period is 472; at sx = 2 the start
    // moves to 50 and the period to 946.
    const double sx = ScaleOf(layout.scaleX), sy = ScaleOf(layout.scaleY);
    ShadeSetup s;
    s.shadeMode = shadeMode;
    s.scaleX = sx;
    s.scaleY = sy;
    s.edgeOffset = 111 * sy;
    s.wrapWidth = 448 * sx;
    s.mapLeftX = 24 + 26 * (sx - 1);
    s.mapPeriod = s.wrapWidth + s.mapLeftX;
    // The sign of the body's latitude picks which map edge the shading lines reach. Only mode 1
    // has an amplitude, 10 pixels carrying that sign; mode 0 gets 0.
    s.latitudeSign = Sgn(bodyLatitudeDeg);
    s.shadeAmplitude = shadeMode == 1 ? 10 * s.latitudeSign : 0;
    s.bodyX = bodyX;
    s.bodyInclinationDeg = inclinationDeg;
    s.mapCentreY = ComputeMapGeometry(layout).mapCentreY;
    return s;
}

ShadeDrawing ShadeStep(const ShadeSetup& s, ShadeState& state, int x1, int y1) {
    ShadeDrawing out;
    // The first point only seeds the state: there is no step to shade yet, and the band's low edge
    // starts at that point's y.
    if (!state.started) {
        state.started = true;
        state.previousX = x1;
        state.previousY = y1;
        state.slope = 0;
        state.bandLowY = y1;
        return out;
    }
    const int x0 = state.previousX, y0 = state.previousY;
    // A move of one pixel or less across draws nothing and leaves the previous point in place, so
    // small moves add up until the step spans two pixels.
    if (std::abs(x1 - x0) <= 1) return out;
    double xs = x0, xe = x1;
    // A jump of more than 0.55 of the wrap width means the track crossed the map's end. For a
    // rightward jump xs is set past xe, so no column is drawn and the last slope is kept. At sx =
    // 1, x0 = 490 to x1 = 30 is a leftward jump of 460 > 246.4: xe becomes 503, and columns
    // 497..503 are drawn one period back at 25..31.
    if (x1 - x0 > 0.55 * s.wrapWidth)
        xs = RoundEven(x1 + s.mapPeriod + 1);
    else if (x0 - x1 > 0.55 * s.wrapWidth) {
        xe = RoundEven(x1 + s.mapPeriod + 1);
        // The step runs on past the map's end: its own slope, not the last step's, carries
        // the shading to the new point, which comes back at the map's start.
        state.slope = double(y1 - y0) / (xe - xs);
    } else
        state.slope = double(y1 - y0) / (x1 - x0);

    const double sgn = s.latitudeSign;
    const double yEdge = s.mapCentreY - (s.edgeOffset + 1) * sgn;
    const double yLow = s.mapCentreY - s.edgeOffset, yHigh = s.mapCentreY + s.edgeOffset;
    // a is the horizontal distance from the body's column in units of 77·sx pixels, taken once at
    // the step's start, so dx and dy stay fixed over the step. In mode 1, with latitude sign ±1,
    // dx = −6·sin a and dy = 6·sign·(|cos a| + 0.7·sin(inclination)·|sin a|).
    const double a = (xs - s.bodyX) / (77 * s.scaleX);
    double dx = -0.6 * s.shadeAmplitude * sgn * std::sin(a);
    double dy = 0.6 * s.shadeAmplitude *
                (std::fabs(std::cos(a)) +
                 0.7 * std::sin(s.bodyInclinationDeg * radiansPerDegree) * std::fabs(std::sin(a)));
    // Mode 0 mirrors dx and shrinks dy to −0.3 of itself; with the zero amplitude ShadeSetupOf
    // gives mode 0, both are 0 anyway.
    if (s.shadeMode == 0) {
        dx = -dx;
        dy = -0.3 * dy;
    }
    // |dx| is kept at least 0.6, so a mode-1 box stays 2.1 × 0.6 × sx, about 1.3 pixels wide at sx
    // = 1.
    if (std::fabs(dx) < 0.6) dx = 0.6 * Sgn(dx);

    const double end = s.mapLeftX + s.mapPeriod;
    double columnTop = state.bandLowY;
    double lastTop = state.bandLowY;
    // One vertical line per pixel column runs from the interpolated track point, moved by 0.3·dy
    // and clamped to the band, to yEdge, one pixel beyond the band on the body's side. Columns
    // past the map's end are drawn one period back, and columns left of the map's start are
    // dropped.
    for (double x = xs; x <= xe; ++x) {
        const double X = x + 0.2 * dx;
        const double Y = y0 + state.slope * (x - xs);
        const double top = std::clamp(Y - 0.3 * dy, yLow, yHigh);
        if (X >= s.mapLeftX && X <= end)
            out.lines.push_back({Rounded(X), Rounded(top), Rounded(X), Rounded(yEdge)});
        else if (X > end)
            out.lines.push_back(
                {Rounded(X - s.mapPeriod), Rounded(top), Rounded(X - s.mapPeriod), Rounded(yEdge)});
        // Mode 1 also fills a box per column, from the previous column's top (for the first
        // column, the low edge kept from the last step) to the track point moved by 1.7·dy·sy, so
        // consecutive boxes join without gaps.
        if (s.shadeMode == 1) {
            const int left = Rounded(x - 1.9 * dx * s.scaleX);
            const int right = Rounded(x + 0.2 * dx * s.scaleX);
            const double lowRaw = Y + 1.7 * dy * s.scaleY;
            const double low = std::clamp(lowRaw, yLow, yHigh);
            AddBox(s, out.boxes, std::min(left, right), std::max(left, right), Rounded(columnTop),
                   Rounded(low));
            if (lowRaw < yLow || lowRaw > yHigh) {
                // Beyond the pole the band comes back on the other half of the map.
                const double limit = lowRaw < yLow ? yLow : yHigh;
                // Columns in the left half move right by half a period and the others move left,
                // so the mirrored box lands on the other half. Its span is mirrored about the
                // crossed bound: lowRaw = yHigh + 8 gives a box from yHigh to yHigh − 8.
                const double shift =
                    x < s.mapLeftX + s.mapPeriod / 2 ? s.mapPeriod / 2 : -s.mapPeriod / 2;
                AddBox(s, out.boxes, Rounded(std::min(left, right) + shift),
                       Rounded(std::max(left, right) + shift), Rounded(limit),
                       Rounded(2 * limit - lowRaw));
            }
        }
        columnTop = top;
        lastTop = top;
    }
    // The next step's first box starts from this step's last top, moved by the whole step's rise
    // when dx is negative, then clamped to the band; when no column was drawn, the old low edge
    // carries over.
    double low = RoundEven(lastTop);
    if (dx < 0) low += y1 - y0;
    state.bandLowY = std::clamp(low, yLow, yHigh);
    // The previous point moves only here and at the first call, so only after a step wider than
    // one pixel.
    state.previousX = x1;
    state.previousY = y1;
    return out;
}

void StartSunMoonOverlay(Program& program, MainSurfaces&, MainView& view,
                         const SunMoonOverlayStart& start) {
    SunMoonViewState& v = view.sunMoon;
    // Mode 0 draws lines only, for the Sun's or the Moon's line. Mode 1 adds the boxes when
    // neither is checked, as after choosing "zonegrise" in EnterLineView.
    const int mode =
        program.menus.checked("traceligne") || program.menus.checked("lignelune") ? 0 : 1;
    const MapPixel body = BodyPixel(view, start.latitudeDeg, start.eastLongitudeDeg);
    v.shade = ShadeSetupOf(view.layout, mode, start.latitudeDeg, body.x, start.inclinationDeg);
    // A fresh shade state makes the next DrawOverlayPoint seed ShadeStep rather than shade from a
    // point of an earlier run; clearing labelsDrawn lets ShowSunMoonRow write the name and night
    // labels again.
    v.shadeState = ShadeState{};
    v.overlayDone = false;
    v.labelsDrawn = false;
    ResetSatelliteTraces(view.traces);
}

namespace {

// The line of a step that crosses the map's end, in two pieces: to the edge it runs out of, and
// from the opposite edge, at the latitude where the step meets the map's end.
void LineAcrossMapEdge(Canvas& c, const MapGeometry& g, MapPixel from, MapPixel to, Color color) {
    const double period = g.right - g.left;
    const bool eastward = from.x > to.x;
    // Worked example with left 24, right 496 (period 472), going from (490, 100) to (30, 110). The
    // target is unwrapped to x 502, so edgeY = 100 + 10 × 6 / 12 = 105. The two pieces are
    // (490,100)–(496,105) and (24,105)–(30,110).
    const double toX = to.x + (eastward ? period : -period);
    const double edge = eastward ? g.right : g.left;
    const double edgeY = from.y + (to.y - from.y) * (edge - from.x) / (toX - from.x);
    c.line(from.x, from.y, Rounded(edge), Rounded(edgeY), color);
    c.line(Rounded(eastward ? g.left : g.right), Rounded(edgeY), to.x, to.y, color);
}

} // namespace

void DrawOverlayPoint(Program& program, MainSurfaces& s, MainView& view, int i, Color color,
                      int width) {
    const EngineRegisters& eng = program.engine;
    // While the engine has no body radius nothing is drawn, and neither the trace nor the shade
    // state moves.
    if (eng.bodyRadius <= 0) return;
    SatelliteTraces& t = view.traces;
    const auto at = static_cast<std::size_t>(i);
    // The pseudo-orbit keeps its plane in space while the Earth turns under it for the three
    // hours of the trace: each point is turned back by the Earth's turn since the line's
    // instant (kind 5), so that the whole line is the terminator of that instant.
    const double offsetDays = eng.date.timeOffsetDays;
    const SubPoint p = EngineSubPoint(eng);
    const double lonRad = p.eastLongitudeDeg * radiansPerDegree;
    const MapGeometry geometry = ComputeMapGeometry(view.layout);
    const MapPixel now =
        PlanisphereOf(geometry, offsetDays).project(p.latitudeDeg * radiansPerDegree, lonRad);
    const auto rounded =
        static_cast<short>(RoundEven(ShiftedLongitudeRad(lonRad, offsetDays) / radiansPerDegree));
    // The sub-point's longitude, shifted by the same offset and rounded to whole degrees, is kept
    // per trace; a change of more than 280° between two points marks a crossing of the map's end
    // rather than a real move.
    const bool acrossEdge = std::abs(rounded - t.lastSubLongitude[at]) > 280;
    const MapPixel old{t.lastX[at], t.lastY[at]};
    // The new point is stored, as shorts, before anything is drawn, so the next call measures from
    // it whatever is drawn now.
    t.lastX[at] = static_cast<short>(now.x);
    t.lastY[at] = static_cast<short>(now.y);
    t.lastSubLongitude[at] = rounded;

    Canvas& c = s.Image6;
    const DrawMode mode = c.drawMode();
    const int kept = c.drawWidth();
    // The blue shading combines with the map under it.
    c.setDrawMode(DrawMode::Merge);
    c.setDrawWidth(1);
    // The shading runs at every point, the first one included, since its first call only seeds
    // ShadeState.
    const ShadeDrawing shade = ShadeStep(view.sunMoon.shade, view.sunMoon.shadeState, now.x, now.y);
    for (const CanvasLine& box : shade.boxes)
        c.filledBox(box.x1, box.y1, box.x2, box.y2, StandardColour(1));
    if (!shade.lines.empty()) c.lines(shade.lines, StandardColour(9));
    c.setDrawMode(DrawMode::Copy);
    c.setDrawWidth(width);
    // A trace's first point only clears traceStart, so no line comes from the last point of an
    // earlier trace; equal points draw nothing.
    if (t.traceStart[at] == 1) {
        t.traceStart[at] = 0;
    } else if (acrossEdge) {
        LineAcrossMapEdge(c, geometry, old, now, color);
    } else if (!(old == now)) {
        c.line(old.x, old.y, now.x, now.y, color);
    }
    c.setDrawMode(mode);
    c.setDrawWidth(kept);
}

std::vector<TextPiece> SunMoonRowPieces(const SunMoonRow& r, double sx) {
    // Columns are character columns scaled by sx. The name is centred on column 20 by stepping
    // back half its length, so "Soleil" starts at 17 at sx = 1. The Sun's distances are written in
    // thousands of km with one decimal, other bodies' in km. The altitude is the distance minus
    // the Earth's radius.
    const bool sun = r.name == "Soleil";
    const double altitude = r.distanceKm - kEarthRadiusKm;
    const auto column = [sx](double c) { return Rounded(c * sx); };
    const auto distance = [sun](double km) {
        return sun ? FormatNumber(km / 1000, "#####0.0") : FormatNumber(km, "#####0");
    };
    // The day word must stay the seventh piece: ShowSunMoonRow replaces pieces[6] with the
    // penumbra text.
    return {
        {0, FormatNumber(r.utc.hour, "00h") + FormatNumber(r.utc.minute, "00m") +
                FormatNumber(r.utc.second, "00s")},
        {column(20) - static_cast<int>(r.name.size() / 2), r.name},
        {column(25), FormatNumber(r.azimuthDeg, "##0.0")},
        {column(31.3), FormatNumber(r.elevationDeg, "#0.0")},
        {column(37), distance(r.rangeKm)},
        {column(46), distance(altitude)},
        {column(57), r.dayWord},
        {column(68), NumberText(double(r.phase256))},
        {column(76), FormatNumber(r.latitudeDeg, "#0.0")},
        {column(81), FormatNumber(r.longitudeWestDeg, "##0.0")},
        {column(92), ""},
    };
}

std::string SunMoonDistanceText(const SunMoonRow& r) {
    std::string upper = r.name;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return "Distance TERRE <--> " + upper + " = " + FormatNumber(r.distanceKm, "### ### ##0") +
           " Km   ";
}

void ShowSunMoonRow(Program& program, MainSurfaces& s, MainView& view, const SunMoonRow& r) {
    SunMoonViewState& v = view.sunMoon;
    // overlayDone is cleared again by StartSunMoonOverlay and by the view switches.
    v.overlayDone = true;
    const double sx = ScaleOf(view.layout.scaleX);
    // The row holds a west longitude and the projection takes an east one, hence the sign change.
    const MapPixel body = BodyPixel(view, r.latitudeDeg, -r.longitudeWestDeg);
    Canvas& map = s.Image6;
    const DrawMode mode = map.drawMode();
    // The marker inverts what lies below it, so that it moves without a trace.
    map.setDrawMode(DrawMode::Invert);
    const Color colour = view.satelliteColours[14] ^ program.palette.slot[2];
    const short style = program.screen.satelliteImageStyle;
    // In Invert mode a marker drawn twice at the same place in the same colour cancels. The old
    // marker is therefore drawn again at its stored place and colour before the new one goes on.
    // EnterLineView clears markerShown together with Image6.
    if (v.markerShown) DrawMarker(map, v.markerX, v.markerY, v.markerColor, style);
    DrawMarker(map, body.x, body.y, colour, style);
    v.markerShown = true;
    v.markerX = body.x;
    v.markerY = body.y;
    v.markerColor = colour;
    map.setDrawMode(DrawMode::Copy);
    // The labels are written once per overlay. The name goes on the side toward the map's centre:
    // 12 pixels right of a western body, or 45 left of an eastern one.
    if (!v.labelsDrawn) {
        v.labelsDrawn = true;
        const double x0 = ComputeMapGeometry(view.layout).planisphereCentreX;
        const bool west = body.x < x0;
        map.setFont({"Small Fonts", 7, false});
        map.setForeColor(StandardColour(14));
        map.setCurrentPosition(west ? body.x + 12 : body.x - 45, body.y - 6);
        map.print(r.name, false);
        // The night label goes 210·sx across from the body toward the centre, folded once by
        // 420·sx when it falls more than 180·sx from the centre. Example at sx = 1: a body 100
        // pixels east of the centre puts it 110 pixels west of the centre.
        double night = west ? body.x + 210 * sx : body.x - 210 * sx;
        if (night > x0 + 180 * sx) night -= 420 * sx;
        if (night < x0 - 180 * sx) night += 420 * sx;
        const bool moon = r.name == "Lune";
        // For the Moon the word is raised 12 pixels to leave room for "Lunaire" one text line
        // below.
        const double nightY = body.y - 6 - (moon ? 12 : 0);
        map.setForeColor(GreyInk(program.palette.slot[2]));
        map.setCurrentPosition(night, nightY);
        map.print("Nuit", false);
        if (moon) {
            map.setCurrentPosition(night - 7, nightY + map.textHeight());
            map.print("Lunaire", false);
        }
    }
    map.setDrawMode(mode);

    Canvas& strip = s.Image10;
    // The row goes on the strip's third table line and the distance on the fourth; a penumbra row
    // is coloured 14, with its own word in the day word's place.
    const double y = TableLineY(program, view, 3);
    strip.setCurrentPosition(2.2 * sx * view.charWidth, y);
    strip.setForeColor(StandardColour(r.penumbra ? 14 : r.dayColour));
    std::vector<TextPiece> pieces = SunMoonRowPieces(r, sx);
    if (r.penumbra) pieces[6].text = kPenumbraText;
    PrintOver(strip, pieces, false);
    strip.setCurrentPosition(2.2 * sx * view.charWidth, TableLineY(program, view, 4));
    strip.setForeColor(StandardColour(14));
    PrintOver(strip, {{0, SunMoonDistanceText(r)}}, false);
}

std::string PhaseRowText(const PhaseCalendarLine& l) {
    std::string text = l.phaseName;
    // tab pads with blanks so the next text starts at the given 1-based column, or adds one blank
    // when the text already reaches it. A 16-character phase name is padded to 18, so the weekday
    // starts at column 19; a 20-character name gets a single blank.
    const auto tab = [&text](std::size_t column) {
        if (text.size() < column - 1)
            text.resize(column - 1, ' ');
        else
            text += ' ';
    };
    tab(19);
    text += l.weekdayText;
    tab(33);
    text += l.dateText;
    tab(48);
    text += l.timeText;
    return text;
}

void PrintPhaseRow(MainSurfaces& s, MainView& view, const PhaseCalendarLine& l) {
    Canvas& c = s.Image10;
    c.setForeColor(StandardColour(14));
    // Rows count from the strip's first table line, and each piece is printed over what already
    // stands there.
    c.setCurrentPosition(10, (view.tableFirstLine + l.row) * view.stripLinePitch);
    PrintOver(c, {{0, l.phaseName}, {19, l.weekdayText}, {33, l.dateText}, {48, l.timeText}},
              false);
}

void PrintPhaseText(MainSurfaces& s, MainView& view, int row, const std::string& text) {
    Canvas& c = s.Image10;
    c.setForeColor(StandardColour(14));
    c.setCurrentPosition(10, (view.tableFirstLine + row) * view.stripLinePitch);
    // Blanks after the text wipe a longer one printed there before.
    PrintOver(c, {{0, text + std::string(40, ' ')}}, false);
}

void DrawPhasePicture(Canvas& c, float elongation) {
    constexpr double cx = 32, cy = 30, radius = 20;
    const Color lit = StandardColour(14), dark = StandardColour(0);
    double x;
    Color disc, ellipse;
    bool rightHalf; // the half disc of the half's colour: right (4.71 to 1.57) or left
    Color half;
    // x is the elongation's distance in degrees from 0, 180 or 360, whichever quarter it lies in.
    // The quarter sets the colours of the disc, the ellipse and the half, and the side of the
    // half. Example: 120° gives x = 60, a dark disc with a lit ellipse and a lit left half.
    if (elongation <= 90) {
        x = elongation;
        disc = lit;
        ellipse = dark;
        half = dark;
        rightHalf = true;
    } else if (elongation <= 180) {
        x = 180 - elongation;
        disc = dark;
        ellipse = lit;
        half = lit;
        rightHalf = false;
    } else if (elongation < 270) {
        x = elongation - 180;
        disc = dark;
        ellipse = lit;
        half = lit;
        rightHalf = true;
    } else {
        x = 360 - elongation;
        disc = lit;
        ellipse = dark;
        half = dark;
        rightHalf = false;
    }
    // k grows steeply with x: 0 at x = 0 (ratio 1.01, nearly the full disc), 1 at x = 30, about
    // 5.9 at 60. Past about 86° it reaches 15 and the ellipse is skipped. The clamp at 0 keeps pow
    // away from a negative base when the elongation is negative.
    const double k = std::pow(std::max(x, 0.0) / 30, 2.57);
    const DrawMode mode = c.drawMode();
    const FillStyle fill = c.fillStyle();
    const Color fillColour = c.fillColor();
    c.setDrawMode(DrawMode::Copy);
    c.setFillStyle(FillStyle::Solid);
    c.setFillColor(disc);
    c.circle(cx, cy, radius, disc);
    if (k < 15) {
        c.setFillColor(ellipse);
        c.circle(cx, cy, radius, ellipse, 1.01 + k);
    }
    // The half disc, column by column, covering the disc's rim pixels too: columns of whole
    // pixels, which meet without a gap at any resolution.
    const double rim = radius + 0.5;
    // At radius 20 the columns run from 0 to 21, each reaching h = √(20.5² − dx²) either side of
    // the centre: 20.5 at dx = 0, and 0 at dx = 21 where the square would go negative.
    for (int dx = 0; dx <= radius + 1; ++dx) {
        const double h = std::sqrt(std::max(0.0, rim * rim - double(dx) * dx));
        const double px = rightHalf ? cx + dx : cx - dx;
        c.filledBox(px, cy - h, px, cy + h, half);
    }
    c.setFillStyle(fill);
    c.setFillColor(fillColour);
    c.setDrawMode(mode);
}

bool EnterLineView(Program& program, MainSurfaces& s, MainView& view, Dialogs& dialogs,
                   bool globeWindowShown, const std::string& item) {
    MenuStates& menus = program.menus;
    // While the access list or the single-satellite view is checked, or the globe window is shown,
    // the view is refused with the message and false, before anything has changed.
    if (menus.checked("listeacces") || globeWindowShown || menus.checked("satelliteun")) {
        dialogs.message(DisplayRefusalText(), "NUVEK919");
        return false;
    }
    RunState& run = program.run;
    SunMoonViewState& v = view.sunMoon;
    if (item == "zonegrise") menus.setChecked("zonegrise", true);
    view.newLayout = true;
    // The run is saved only when coming from another display. Switching from one line to another
    // keeps the run saved when the first line view opened, and LeaveLineView restores that run.
    if (run.displayType != SunMoonOverlay) {
        SavedRun& saved = v.saved;
        saved.lastDisplayType = run.displayType;
        saved.calcMode = run.calcMode;
        saved.durationHours = run.durationHours;
        saved.selectedSatellite = run.selectedSatellite;
        saved.predictionRun = run.predictionRun;
        saved.typeBoxesVisible = view.controls.Duree.visible;
        saved.modeText = view.controls.Tempstexte.text;
        saved.modeBoxVisible = view.controls.Tempstexte.visible;
        saved.positionBoxVisible = view.controls.positiontexte.visible;
        ClearTableLines(program, s, view, 0);
        v.overlayDone = false;
    }
    run.lastDisplayType = run.displayType != SunMoonOverlay ? run.displayType : run.lastDisplayType;
    run.displayType = SunMoonOverlay;
    menus.setChecked("traceligne", true);
    // Clears the other line items; the chosen one is re-checked below. "zonegrise" ends checked
    // alone, "lignelune" likewise, and any other item leaves "traceligne" checked.
    for (const char* other : {"effaceligne", "zonegrise", "lignelune"})
        menus.setChecked(other, false);
    menus.setEnabled("phaselune", false);
    run.calcMode = AccessHours;
    run.predictionRun = true;
    program.currentSatellite = 1;
    v.overlayDone = false;
    v.shade.shadeMode = 0;
    v.markerShown = false;
    // The line is drawn on the bare map: the markers of the run before go with their traces.
    s.Image6.clear();
    view.traces.markers.fill({});
    ShowDisplayAreas(program, s, view);
    run.userSignal = 1;
    run.restartRequest = 1;
    // These menus stay disabled until EraseLineView enables them again.
    for (const char* locked : kLineViewLocked)
        menus.setEnabled(locked, false);
    menus.setEnabled("effaceligne", true);
    view.pickState = 0;
    view.controls.Tempstexte.text = " Temps Réel";
    view.controls.Tempstexte.visible = true;
    ShowModeBoxes(view, false);
    view.controls.positiontexte.visible = false;
    view.links.controlsChanged();
    ForgetPickedSatellite(s, view);
    // The Sun is the default body; "lignelune" switches it to the Moon.
    run.selectedSatellite = kSunName;
    menus.setEnabled("effacelune", true);
    if (item == "zonegrise") {
        menus.setChecked("zonegrise", true);
        menus.setChecked("traceligne", false);
    } else if (item == "lignelune") {
        run.selectedSatellite = kMoonName;
        menus.setEnabled("lune", true);
        menus.setChecked("lignelune", true);
        menus.setEnabled("phaselune", false);
        menus.setChecked("traceligne", false);
        menus.setEnabled("effacelune", true);
    }
    // The chosen body must be in the working table: the month view's bodies, or the
    // element bank's, or their default sets.
    bool present = false;
    // Table slots are 1-based. A missing body is appended only while the table has room; a full
    // table leaves it out, and the view still opens.
    for (int i = 1; i <= program.table.count; ++i)
        present =
            present || program.table.names[static_cast<std::size_t>(i)] == run.selectedSatellite;
    if (!present && program.table.count < SatelliteTable::capacity) {
        const short n = ++program.table.count;
        program.table.names[static_cast<std::size_t>(n)] = run.selectedSatellite;
        // The default elements come first, and any bank entry of the same name replaces them, the
        // last match winning; the year length falls back to YearLengthDays of a fixed constant
        // when the lists hold none.
        SatelliteElements e =
            run.selectedSatellite == kSunName
                ? DefaultSunElements()
                : DefaultMoonElements(MoonSetUse::MedianLine, program.lists.yearLength > 0
                                                                  ? program.lists.yearLength
                                                                  : YearLengthDays(0.00273790925));
        for (const SatelliteElements& bank : program.lists.listB.entries)
            if (bank.name == run.selectedSatellite) e = bank;
        program.table.elements[static_cast<std::size_t>(n)] = e;
    }
    return true;
}

void LeaveLineView(Program& program, MainSurfaces& s, MainView& view) {
    MenuStates& menus = program.menus;
    RunState& run = program.run;
    SunMoonViewState& v = view.sunMoon;
    for (const char* item : {"soleil", "traceligne", "zonegrise"})
        menus.setChecked(item, false);
    menus.setEnabled("phaselune", true);
    const SavedRun& saved = v.saved;
    run.displayType = saved.lastDisplayType;
    run.calcMode = saved.calcMode;
    run.durationHours = saved.durationHours;
    run.selectedSatellite = saved.selectedSatellite;
    run.predictionRun = saved.predictionRun;
    // A speed factor below 1 is raised to 1 on the way back.
    if (run.speedFactor < 1) run.speedFactor = 1;
    // While phase mode is on, the controls are left as they stand; otherwise those saved by
    // EnterLineView come back.
    if (!v.phaseViewMark) {
        ShowModeBoxes(view, saved.typeBoxesVisible);
        view.controls.Tempstexte.text = saved.modeText;
        view.controls.Tempstexte.visible = saved.modeBoxVisible;
        view.controls.positiontexte.visible = saved.positionBoxVisible;
        view.links.controlsChanged();
    }
    // Back in real time the duration is set to 12 hours and markerShown is cleared. The next
    // ShowSunMoonRow then draws a new marker without first redrawing an old one.
    if (run.calcMode == RealTime) {
        run.durationHours = 12;
        v.markerShown = false;
    }
    ShowDisplayAreas(program, s, view);
    view.links.markMapStart();
    run.userSignal = 1;
    run.restartRequest = 1;
}

void EraseLineView(Program& program, MainSurfaces& s, MainView& view) {
    MenuStates& menus = program.menus;
    // LeaveLineView runs first, so the restored run's selectedSatellite decides below whether the
    // picked satellite is forgotten: only when no single body is chosen.
    LeaveLineView(program, s, view);
    for (const char* locked : kLineViewLocked)
        menus.setEnabled(locked, true);
    for (const char* item : {"traceligne", "zonegrise", "lune"})
        menus.setEnabled(item, true);
    menus.setEnabled("effaceligne", false);
    menus.setEnabled("effacelune", false);
    menus.setChecked("zonegrise", false);
    menus.setChecked("lignelune", false);
    view.sunMoon.shade.shadeMode = 0;
    view.sunMoon.overlayDone = false;
    if (program.run.selectedSatellite.empty()) ForgetPickedSatellite(s, view);
    view.sunMoon.markerShown = false;
    s.Image6.setDrawMode(DrawMode::Invert);
    view.newLayout = true;
    ShowDisplayAreas(program, s, view);
}

void EraseMoonView(Program& program, MainSurfaces& s, MainView& view) {
    MenuStates& menus = program.menus;
    SunMoonViewState& v = view.sunMoon;
    // Only in phase mode does this restore the table snapshot EnterPhaseMode took: every slot from
    // 0 to capacity, and the count.
    if (menus.checked("phaselune")) {
        SatelliteTable& table = program.table;
        table.count = v.savedCount;
        for (std::size_t i = 0; i <= SatelliteTable::capacity; ++i) {
            table.names[i] = v.savedNames[i];
            table.elements[i] = v.savedElements[i];
        }
        menus.setChecked("phaselune", false);
        menus.setEnabled("lignelune", true);
        view.links.markMapStart();
        view.headingsDrawn = 2;
        // phaseViewMark is cleared before EraseLineView, so LeaveLineView restores the controls
        // too.
        v.phaseViewMark = false;
        view.links.drawListLegend();
    }
    view.pickState = 7;
    ForgetPickedSatellite(s, view);
    EraseLineView(program, s, view);
    menus.setEnabled("soleil", true);
    menus.setEnabled("effacelune", false);
    s.Image15.clear();
    s.Image15.hide();
    view.mapsAllowed = true;
}

void LoadPhaseBodies(Program& program) {
    SatelliteTable& table = program.table;
    const double yearLength =
        program.lists.yearLength > 0 ? program.lists.yearLength : YearLengthDays(0.00273790925);
    const SatelliteElements defaults[] = {DefaultSunElements(),
                                          DefaultMoonElements(MoonSetUse::PhaseMode, yearLength)};
    // Only slot 1, from DefaultSunElements, and slot 2, from DefaultMoonElements, are written.
    // Higher slots keep their contents, hidden by the count of 2. A bank entry with the same name
    // replaces a default, the last match winning, and each body's event and visibility texts are
    // emptied.
    table.count = 2;
    for (std::size_t k = 0; k < 2; ++k) {
        SatelliteElements e = defaults[k];
        for (const SatelliteElements& bank : program.lists.listB.entries)
            if (bank.name == defaults[k].name) e = bank;
        table.names[k + 1] = e.name;
        table.elements[k + 1] = e;
        table.eventText[k + 1].clear();
        table.visibilityText[k + 1].clear();
    }
}

bool EnterPhaseMode(Program& program, MainSurfaces& s, MainView& view, Dialogs& dialogs) {
    MenuStates& menus = program.menus;
    RunState& run = program.run;
    // The mode is accepted only in real time, with neither the access list nor the
    // single-satellite view checked. A refusal also unchecks "phaselune" and returns false before
    // anything else changes.
    if (run.calcMode != RealTime || menus.checked("listeacces") || menus.checked("satelliteun")) {
        menus.setChecked("phaselune", false);
        dialogs.message(DisplayRefusalText(), "NUVEK919");
        return false;
    }
    SunMoonViewState& v = view.sunMoon;
    menus.setChecked("phaselune", true);
    for (const char* locked : {"affiche", "Modecalcul", "quelsSatellite", "soleil", "visuglobe",
                               "visuorbite", "listeacces", "lignelune"})
        menus.setEnabled(locked, false);
    menus.setEnabled("effacelune", true);
    const SatelliteTable& table = program.table;
    // The whole table and the run are saved before LoadPhaseBodies overwrites them; EraseMoonView
    // gives back the table, and LeaveLineView the run.
    v.savedCount = table.count;
    for (std::size_t i = 0; i <= SatelliteTable::capacity; ++i) {
        v.savedNames[i] = table.names[i];
        v.savedElements[i] = table.elements[i];
    }
    v.saved.lastDisplayType = run.displayType;
    v.saved.calcMode = run.calcMode;
    v.saved.durationHours = run.durationHours;
    v.saved.selectedSatellite = run.selectedSatellite;
    v.saved.predictionRun = run.predictionRun;
    v.phaseViewMark = true;
    // selectedSatellite is cleared, so no single body is chosen among the two just loaded.
    run.displayType = Planisphere;
    run.calcMode = RealTime;
    run.selectedSatellite.clear();
    ForgetPickedSatellite(s, view);
    LoadPhaseBodies(program);
    view.links.drawListLegend();
    // The picture stands in the strip, on its ground.
    s.Image15.setBackColor(s.Image10.backColor());
    s.Image15.clear();
    s.Image15.show();
    view.newLayout = true;
    ShowDisplayAreas(program, s, view);
    view.links.resetMoonPhases();
    view.links.markMapStart();
    run.userSignal = 1;
    run.restartRequest = 1;
    return true;
}

} // namespace nuvek
