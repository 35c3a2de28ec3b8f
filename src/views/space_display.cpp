/*
 * Builds the space picture's setting at the start of a run. The bodies of the run are counted by
 * distance class from their semi-major axes. Those counts choose what Image9 shows behind the
 * bodies: the large globe of Image7, the small globe of Image5, or a small Earth disc drawn on
 * Image8. The legends of both pictures follow from that choice. The per-body helpers give a body's
 * scale, its pixel place from the engine's east and north ranges, and whether the Earth hides it.
 * PrepareSpaceDisplay sets the background and farClassesPresent before DrawSpaceLegends, because
 * SpaceLegendTexts reads both.
 */
#include "views/space_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/format.h"
#include "core/orbit.h"
#include "views/background.h"
#include "views/map_drawing.h"

namespace nuvek {

namespace {

// The scale SpaceScale gives every body other than the Sun and the Moon whose semi-major axis
// exceeds 9000 km, the same bound as class 1 in SpaceClass.
constexpr double kSmallGlobeScale = 0.18333334;

bool AllSatellites(const Program& program) {
    return program.run.selectedSatellite.empty();
}

// The bodies of the run in each class: the chosen one, or every body of the list.
std::array<int, 4> BodiesPerClass(const Program& program) {
    std::array<int, 4> counts{};
    const SatelliteTable& table = program.table;
    // Table slots are 1-based, up to count; a slot with an empty name holds no body and is not
    // counted.
    for (int i = 1; i <= table.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (table.names[k].empty()) continue;
        if (!AllSatellites(program) && table.names[k] != program.run.selectedSatellite) continue;
        ++counts[static_cast<std::size_t>(
            SpaceClass(SemiMajorAxisKm(table.elements[k].meanMotion)))];
    }
    return counts;
}

// The Earth as a small disc, for bodies as far as the Moon or the Sun.
void DrawEarthDisc(Canvas& work, const MapGeometry& g, Color ground, double radius) {
    // Wiped whole: the large globe drawn last on the work picture reaches past the frame.
    work.dropBackground();
    work.clear();
    ClearGlobeFrame(work, g, ground);
    work.setFillStyle(FillStyle::Solid);
    work.setFillColor(StandardColour(8));
    // Filled in colour 8 with an outline in colour 14; the fill goes back to transparent right
    // after, so later shapes on Image8 are not filled.
    work.circle(g.globeCentreX, g.mapCentreY, radius, StandardColour(14));
    work.setFillStyle(FillStyle::Transparent);
    const FontSpec kept = work.font();
    work.setFont({"small fonts", 7, false});
    work.setForeColor(GreyInk(ground));
    const std::string label = "Terre";
    // "Terre" is centred under the disc, 2 pixels below its rim, in a 7-point font; the caller's
    // font is restored afterwards.
    work.setCurrentPosition(g.globeCentreX - work.textWidth(label) / 2, g.mapCentreY + radius + 2);
    work.print(label);
    work.setFont(kept);
}

void Legend(Canvas& canvas, Color ink, double x, double y, const std::string& text) {
    // Draws in Copy mode so the text does not combine with the picture under it, then gives back
    // the canvas's previous mode.
    const DrawMode mode = canvas.drawMode();
    canvas.setDrawMode(DrawMode::Copy);
    canvas.setForeColor(ink);
    canvas.setCurrentPosition(x, y);
    canvas.print(text);
    canvas.setDrawMode(mode);
}

} // namespace

int SpaceClass(double semiMajorAxisKm) {
    // The bounds are inclusive at 100000 and 500000 but exclusive at 9000: 9000 km gives 0, 9000.1
    // gives 1, 100000 gives 2.
    if (semiMajorAxisKm >= 500000) return 3;
    if (semiMajorAxisKm >= 100000) return 2;
    if (semiMajorAxisKm > 9000) return 1;
    return 0;
}

SpaceBackground ChooseSpaceBackground(const std::array<int, 4>& n) {
    // Any class-1 body wins, whatever far bodies come with it. Counts {0,0,1,0} give EarthDisc30
    // and {0,0,0,1} give EarthDisc40, while {0,0,2,0} or {0,0,1,1} fall through to LargeGlobe.
    if (n[1] > 0) return SpaceBackground::SmallGlobe;
    if (n[2] == 1 && n[3] == 0) return SpaceBackground::EarthDisc30;
    if (n[2] == 0 && n[3] == 1) return SpaceBackground::EarthDisc40;
    // Near satellites alone, or with both the Moon and the Sun: the Earth at the scale of
    // the satellites, the two far bodies marked in their direction.
    return SpaceBackground::LargeGlobe;
}

double SpaceScale(std::string_view name, double semiMajorAxisKm) {
    // The name is tested first, so the Sun and the Moon get their own scales whatever their axis.
    if (name == kSunName) return 0.000055;
    if (name == kMoonName) return 0.018333333;
    return semiMajorAxisKm > 9000 ? kSmallGlobeScale : 1;
}

bool HiddenBehindEarth(double elevationDeg, double rangeKm) {
    // range × cos(elevation) is the body's distance off the station's vertical as seen from above;
    // below −50° and within 0.98 Earth radius of it, the body lies inside the Earth's outline.
    // Example: at −60° the cosine is 0.5, so ranges under 1.96 Earth radii are hidden.
    return elevationDeg < -50 &&
           rangeKm * std::cos(elevationDeg * radiansPerDegree) < 0.98 * kEarthRadiusKm;
}

bool NearEarthRim(double elevationDeg) {
    return elevationDeg > -67 && elevationDeg < -51;
}

MapPixel SpacePosition(const MapGeometry& g, const EngineRegisters& eng, double scale) {
    // At scale 1 an Earth radius spans globeRadius pixels; east goes to larger x, north to smaller
    // y.
    const double pixelsPerKm = g.globeRadius * scale / kEarthRadiusKm;
    // Far bodies at a near scale stand well outside the picture; keep them countable.
    const auto pixel = [](double v) {
        return static_cast<int>(std::clamp(RoundEven(v), -30000.0, 30000.0));
    };
    return {pixel(g.globeCentreX + eng.rangeEastKm * pixelsPerKm),
            pixel(g.mapCentreY - eng.rangeNorthKm * pixelsPerKm)};
}

void PrepareSpaceDisplay(const Program& program, MainSurfaces& s, MainView& view) {
    const std::array<int, 4> counts = BodiesPerClass(program);
    view.space.background = ChooseSpaceBackground(counts);
    view.space.farClassesPresent = counts[2] + counts[3] > 0;
    const MapGeometry g = ComputeMapGeometry(view.layout);
    const Color ground = program.palette.slot[2];
    s.Image7.clear();
    switch (view.space.background) {
    case SpaceBackground::LargeGlobe:
        s.Image9.setBackground(s.Image7);
        break;
    case SpaceBackground::SmallGlobe:
        s.Image9.setBackground(s.Image5);
        break;
    case SpaceBackground::EarthDisc30:
    case SpaceBackground::EarthDisc40: {
        // The disc's radius is latScale divided by 30 or 40, so EarthDisc40 draws the smaller
        // Earth.
        const double divisor = view.space.background == SpaceBackground::EarthDisc30 ? 30 : 40;
        DrawEarthDisc(s.Image8, g, ground, g.latScale / divisor);
        s.Image9.setBackground(s.Image8);
        break;
    }
    }
    view.traces.smallMarkers.fill({});
    view.traces.markers.fill({});
    DrawSpaceLegends(program, s, view);
}

SpaceLegends SpaceLegendTexts(const Program& program, const MainView& view) {
    const bool realTime = program.run.calcMode == RealTime;
    const bool all = realTime && AllSatellites(program);
    // These base texts serve real time with one satellite. Outside real time two blanks are
    // appended; with the whole list in real time the plural texts replace them. traceWord is
    // prefixed last, so "Avec" gives "Avec traces des Orbites sur le Globe".
    SpaceLegends l{" trace de l'Orbite sur le Globe", " l'Orbite dans l'Espace", "", ""};
    if (!realTime) {
        l.ground += "  ";
        l.space += "  ";
    } else if (all) {
        l.ground = " traces des Orbites sur le Globe";
        l.space = " les Orbites dans l'Espace";
        // The Sun and the Moon only show where they stand: at their scale a trace is a dot.
        if (view.traceWord == "Avec" && view.space.farClassesPresent)
            l.space += "(sauf Soleil/Lune)";
        l.groundTop = "Tous les Satellites non cachés";
        if (view.space.background == SpaceBackground::SmallGlobe)
            l.spaceTop = "Satellites dont 1/2 Grand Axe > 9000 km";
    }
    l.ground = view.traceWord + l.ground;
    l.space = view.traceWord + l.space;
    return l;
}

void DrawSpaceLegends(const Program& program, MainSurfaces& s, const MainView& view) {
    const double sx = view.layout.scaleX, sy = view.layout.scaleY;
    const SpaceLegends l = SpaceLegendTexts(program, view);
    const Color ink = GreyInk(program.palette.slot[2]);
    // Positions are in the base layout's pixels, scaled by the layout factors; the top legends are
    // drawn only when SpaceLegendTexts gave text for them.
    Legend(s.Image7, ink, 45 * sx, 234 * sy, l.ground);
    Legend(s.Image9, ink, 55 * sx, 234 * sy, l.space);
    if (!l.groundTop.empty()) Legend(s.Image7, ink, 50 * sx, 7 * sy, l.groundTop);
    if (!l.spaceTop.empty()) Legend(s.Image9, ink, 28 * sx, 7 * sy, l.spaceTop);
}

} // namespace nuvek
