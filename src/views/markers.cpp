#include "views/markers.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/orbit.h"
#include "files/text_items.h"
#include "views/background.h"
#include "views/column_boxes.h"
#include "views/projection.h"
#include "views/screen_commands.h"
#include "views/space_display.h"
#include "views/sun_moon.h"
#include "views/tables.h"
#include "views/trace_file.h"

namespace nuvek {

namespace {

constexpr double kEarthRadiusKm = 6378.16;

using MarkerPlaces = SatelliteTraces::PerSatellite<MarkerPlace>;

// The small text of the maps, as their legends print it.
const FontSpec nameFont{"Small Fonts", 7, false};

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// The four antenna strokes around (x, y).
void DrawAntennas(Canvas& canvas, int x, int y, Color color) {
    canvas.line(x, y - 4, x, y - 7, color);
    canvas.line(x - 3, y + 3, x - 6, y + 6, color);
    canvas.line(x + 3, y + 3, x + 6, y + 6, color);
    canvas.line(x, y + 4, x, y + 7, color);
}

// The map canvas of a display type (1, 2, 3 or 4).
Canvas& MapCanvas(MainSurfaces& s, short displayType) {
    switch (displayType) {
    case GlobeDisplay:
        return s.Image7;
    case AzimuthalMap:
        return s.Image11;
    case VisibleHemisphere:
        return s.Image12;
    default:
        return s.Image6;
    }
}

// A marker drawn in the inverting mode with a thin pen, whatever the canvas was set to.
struct InvertingPen {
    explicit InvertingPen(Canvas& c) : canvas(c), mode(c.drawMode()), width(c.drawWidth()) {
        canvas.setDrawMode(DrawMode::Invert);
        canvas.setDrawWidth(1);
    }
    ~InvertingPen() {
        canvas.setDrawMode(mode);
        canvas.setDrawWidth(width);
    }
    InvertingPen(const InvertingPen&) = delete;
    InvertingPen& operator=(const InvertingPen&) = delete;
    Canvas& canvas;
    DrawMode mode;
    int width;
};

// The map wiped back to its background: no marker stands on it any more.
void ClearMap(Canvas& canvas, SatelliteTraces& t) {
    canvas.clear();
    t.markers.fill({});
}

void TraceLine(Canvas& canvas, MapPixel from, MapPixel to, Color color, int width) {
    const DrawMode mode = canvas.drawMode();
    const int kept = canvas.drawWidth();
    canvas.setDrawMode(DrawMode::Copy);
    canvas.setDrawWidth(width);
    canvas.line(from.x, from.y, to.x, to.y, color);
    canvas.setDrawMode(mode);
    canvas.setDrawWidth(kept);
}

// The ground the map is drawn on: the palette's for the planisphere and the globe, black
// for the azimuthal map and the hemisphere.
Color MapGround(const Program& program, short displayType) {
    return displayType == Planisphere || displayType == GlobeDisplay ? program.palette.slot[2]
                                                                     : 0x000000;
}

// The name drawn, or wiped off when it stands there: the inverting mode does both.
void InvertName(Canvas& canvas, const MarkerName& name) {
    if (name.text.empty()) return;
    InvertingPen pen(canvas);
    const FontSpec font = canvas.font();
    const Color fore = canvas.foreColor();
    canvas.filledBox(name.left, name.top, name.left + name.width - 1, name.top + name.height - 1,
                     name.platePen);
    canvas.setFont(nameFont);
    canvas.setForeColor(name.inkPen);
    canvas.setCurrentPosition(name.left + 1, name.top);
    canvas.print(name.text, false);
    canvas.setFont(font);
    canvas.setForeColor(fore);
}

// The name of satellite i for its marker at `at`. Its plate inverted with the map's ground
// turns that ground black, as the satellite column's ground, and the ink inverted over it
// gives the satellite's colour of the column: on the grey planisphere the satellites
// coloured grey would vanish, and any colour over a coast line would turn to another.
// Where the plate covers a coast or a trace, these show through it inverted.
MarkerName NameBeside(Canvas& canvas, const Program& program, const MainView& view, int i,
                      MapPixel at, short style) {
    MarkerName name;
    name.text = program.table.names[At(i)];
    const FontSpec font = canvas.font();
    canvas.setFont(nameFont);
    // A pixel of plate on either side of the letters.
    name.width = static_cast<short>(std::ceil(canvas.textWidth(name.text)) + 2);
    name.height = static_cast<short>(std::ceil(canvas.textHeight()));
    canvas.setFont(font);
    const MapPixel corner =
        NamePlace(at, name.width, name.height, style, canvas.width(), canvas.height());
    name.left = static_cast<short>(corner.x);
    name.top = static_cast<short>(corner.y);
    name.platePen = MapGround(program, program.run.displayType);
    name.inkPen = SatelliteKeyColour(view.satelliteColours, i);
    return name;
}

// A box of pixels, both corners included.
struct PixelBox {
    int left, top, right, bottom;
};

bool Meets(const MarkerName& name, PixelBox box) {
    return !name.text.empty() && name.left <= box.right && box.left < name.left + name.width &&
           name.top <= box.bottom && box.top < name.top + name.height;
}

// What `draw` paints in the copying mode over `area`, with the names standing there lifted
// meanwhile: inverted back later over a trace or a legend drawn through it, a name would
// leave their pixels garbled.
template <class Draw>
void UnderNames(Canvas& canvas, const MarkerPlaces& places, PixelBox area, Draw draw) {
    const auto invertMet = [&] {
        for (const MarkerPlace& place : places)
            if (Meets(place.name, area)) InvertName(canvas, place.name);
    };
    invertMet();
    draw();
    invertMet();
}

// The real-time marker of satellite i moved to `now` (or only wiped off when not shown):
// the old one is inverted again as it was drawn, whatever colour the satellite has now,
// and its name with it. The inverting pen is the satellite's colour combined with the
// map's ground, so that the marker shows in that colour on the ground: the colour itself
// would turn to another grey on the grey planisphere.
void PlaceMarker(Canvas& canvas, const Program& program, const MainView& view, MarkerPlaces& places,
                 int i, MapPixel now, Color color, bool show) {
    InvertingPen pen(canvas);
    MarkerPlace& marker = places[At(i)];
    if (marker.shown) DrawMarker(canvas, marker.x, marker.y, marker.color, marker.style);
    InvertName(canvas, marker.name);
    const Color inverting = color ^ MapGround(program, program.run.displayType);
    const short style = program.screen.satelliteImageStyle;
    marker = {show, static_cast<short>(now.x), static_cast<short>(now.y), inverting, style, {}};
    if (!show) return;
    DrawMarker(canvas, now.x, now.y, inverting, style);
    if (program.screen.satelliteNames) {
        marker.name = NameBeside(canvas, program, view, i, now, style);
        InvertName(canvas, marker.name);
    }
}

// A trace step from old to new: the line (unless real time without traces) and, in real
// time, the marker moved. The old marker goes before the line is drawn, so that the line
// stays whole under it.
void TraceStep(Canvas& canvas, const Program& program, const MainView& view, MarkerPlaces& places,
               int i, MapPixel old, MapPixel now, Color color, int width) {
    const bool realTime = program.run.calcMode == RealTime;
    if (realTime) PlaceMarker(canvas, program, view, places, i, now, color, false);
    // The month view's bodies leap days at a time: their markers go without traces.
    const bool traced =
        !realTime || (view.traceWord != "Sans" && !program.menus.checked("phaselune"));
    const PixelBox line{std::min(old.x, now.x) - width, std::min(old.y, now.y) - width,
                        std::max(old.x, now.x) + width, std::max(old.y, now.y) + width};
    if (traced)
        UnderNames(canvas, places, line, [&] { TraceLine(canvas, now, old, color, width); });
    if (realTime) PlaceMarker(canvas, program, view, places, i, now, color, true);
}

void DrawOnAzimuthalMap(Program& program, MainSurfaces& s, MainView& view, int i, Color color,
                        int width, bool globeWindowHidden) {
    SatelliteTraces& t = view.traces;
    if (t.refreshAsked) ClearMap(s.Image11, t);
    const EngineRegisters& eng = program.engine;
    if (eng.bodyRadius - kEarthRadiusKm > 10 && globeWindowHidden) {
        const SubPoint p = EngineSubPoint(eng);
        const MapPixel old{t.lastX[At(i)], t.lastY[At(i)]};
        const MapPixel now =
            AzimuthalProjectionOf(ComputeMapGeometry(view.layout), MapStationOf(program.station))
                .project(p.latitudeDeg, p.eastLongitudeDeg);
        t.lastX[At(i)] = static_cast<short>(now.x);
        t.lastY[At(i)] = static_cast<short>(now.y);
        if (t.traceStart[At(i)] == 1) {
            if (program.run.calcMode == RealTime)
                PlaceMarker(s.Image11, program, view, t.markers, i, now, color, true);
        } else if (!(old == now)) {
            TraceStep(s.Image11, program, view, t.markers, i, old, now, color, width);
        }
    }
    t.refreshAsked = false;
    t.traceStart[At(i)] = 0;
}

void PrintTraceMode(Canvas& canvas, const Program& program, const MainView& view) {
    const std::string text =
        view.traceWord + (program.run.selectedSatellite.empty() ? " les traces des Orbites  "
                                                                : " la trace de l'Orbite");
    const DrawMode mode = canvas.drawMode();
    const FontSpec font = canvas.font();
    canvas.setFontName("Small fonts");
    canvas.setFontSize(7);
    const PixelBox legend{30, 0, 30 + static_cast<int>(std::ceil(canvas.textWidth(text))),
                          static_cast<int>(std::ceil(canvas.textHeight()))};
    UnderNames(canvas, view.traces.markers, legend, [&] {
        canvas.setDrawMode(DrawMode::Copy);
        canvas.setForeColor(StandardColour(8));
        canvas.setCurrentPosition(30, 0);
        canvas.print(text);
    });
    canvas.setFont(font);
    canvas.setDrawMode(mode);
}

void DrawOnOtherMaps(Program& program, MainSurfaces& s, MainView& view, int i, Color color,
                     int width) {
    SatelliteTraces& t = view.traces;
    const EngineRegisters& eng = program.engine;
    const short type = program.run.displayType;
    const bool realTime = program.run.calcMode == RealTime;
    if (eng.bodyRadius - kEarthRadiusKm <= 10) return;
    const SubPoint p = EngineSubPoint(eng);
    const double latRad = p.latitudeDeg * radiansPerDegree;
    const double lonRad = p.eastLongitudeDeg * radiansPerDegree;
    const MapGeometry g = ComputeMapGeometry(view.layout);
    const MapStation station = MapStationOf(program.station);
    const auto rounded = static_cast<short>(RoundEven(p.eastLongitudeDeg));

    bool behind = false;
    MapPixel now;
    if (type == Planisphere) {
        if (std::abs(rounded - t.lastSubLongitude[At(i)]) > 280) {
            t.traceStart[At(i)] = 1;
        }
        if (t.refreshAsked && !realTime) ClearMap(s.Image6, t);
        now = PlanisphereOf(g).project(latRad, lonRad);
    } else {
        if (t.refreshAsked && !realTime && type == VisibleHemisphere) ClearMap(s.Image12, t);
        const OrthographicProjection projection = type == VisibleHemisphere
                                                      ? HemisphereProjection(g, station)
                                                      : GlobeProjection(g, station, 1);
        const PreparedPoint prepared = projection.prepare(latRad, lonRad);
        behind = !prepared.nearSide();
        if (behind && t.hiddenState[At(i)] == 2) {
            t.hiddenState[At(i)] = 0;
            t.hiddenFlag[At(i)] = 1;
        } else if (behind && t.hiddenState[At(i)] > 0) {
            t.traceStart[At(i)] = 1;
            t.hiddenState[At(i)] = 0;
            t.hiddenFlag[At(i)] = 1;
        } else if (!behind && t.hiddenFlag[At(i)] == 1) {
            t.traceStart[At(i)] = 1;
            t.hiddenState[At(i)] = 1;
            t.hiddenFlag[At(i)] = 0;
        }
        now = projection.project(prepared);
    }
    t.refreshAsked = false;
    const MapPixel old{t.lastX[At(i)], t.lastY[At(i)]};
    t.lastX[At(i)] = static_cast<short>(now.x);
    t.lastY[At(i)] = static_cast<short>(now.y);

    Canvas& canvas = MapCanvas(s, type);
    if (t.traceStart[At(i)] == 1) {
        if (realTime) {
            if (type == Planisphere) PrintTraceMode(canvas, program, view);
            // Behind the Earth only the marker left on the near side goes.
            PlaceMarker(canvas, program, view, t.markers, i, now, color, !behind);
        }
        t.traceStart[At(i)] = 0;
    } else if (!behind && !(old == now)) {
        TraceStep(canvas, program, view, t.markers, i, old, now, color, width);
    }
    t.lastSubLongitude[At(i)] = rounded;
}

// The body itself on the space picture, with the same marker and trace rules as the ground
// point beside it, and its own far side: the Earth hides it from far above the station.
void DrawOnSpacePicture(Program& program, MainSurfaces& s, MainView& view, int i, Color color,
                        int width) {
    SatelliteTraces& t = view.traces;
    const EngineRegisters& eng = program.engine;
    if (eng.bodyRadius - kEarthRadiusKm <= 10) return;
    const double scale = SpaceScale(eng.currentBodyName, eng.semiMajorAxis);
    // Over the small Earth only the far satellites are shown, as its legend says.
    if (view.space.background == SpaceBackground::SmallGlobe && scale == 1) return;
    const bool realTime = program.run.calcMode == RealTime;
    const bool behind = HiddenBehindEarth(eng.bodyElevation, eng.bodyRange);
    if (behind) {
        PlaceMarker(s.Image9, program, view, t.smallMarkers, i, {}, color, false);
        t.smallHiddenState[At(i)] = 0;
        t.smallHiddenFlag[At(i)] = 1;
        t.smallTraceStart[At(i)] = 1;
        return;
    }
    if (t.smallHiddenFlag[At(i)] == 1) {
        t.smallTraceStart[At(i)] = 1;
        t.smallHiddenState[At(i)] = 1;
        t.smallHiddenFlag[At(i)] = 0;
    }
    const MapPixel old{t.smallGlobeX[At(i)], t.smallGlobeY[At(i)]};
    const MapPixel now = SpacePosition(ComputeMapGeometry(view.layout), eng, scale);
    t.smallGlobeX[At(i)] = static_cast<short>(now.x);
    t.smallGlobeY[At(i)] = static_cast<short>(now.y);
    // With the whole list in real time the Sun and the Moon are marked without a trace.
    const bool farBody = eng.isSun || eng.isMoon;
    if (t.smallTraceStart[At(i)] == 1 ||
        (realTime && farBody && program.run.selectedSatellite.empty())) {
        if (realTime) PlaceMarker(s.Image9, program, view, t.smallMarkers, i, now, color, true);
        t.smallTraceStart[At(i)] = 0;
    } else if (!(old == now)) {
        TraceStep(s.Image9, program, view, t.smallMarkers, i, old, now, color, width);
    }
}

bool Vanished(const Program& program, int i) {
    return i >= 1 && i <= program.table.count && program.table.eventText[At(i)] == "Volatilisé";
}

int SatelliteNamed(const Program& program, const std::string& name) {
    for (int k = 1; k <= program.table.count; ++k)
        if (!name.empty() && program.table.names[At(k)] == name) return k;
    return 0;
}

// The first satellite, in list order, whose position lies within 3 pixels of the click.
int HitSatellite(const Program& program, const MainView& view, double x, double y, bool smallGlobe,
                 bool visibleOnly) {
    const SatelliteTraces& t = view.traces;
    for (int k = 1; k <= program.table.count; ++k) {
        if (program.table.names[At(k)].empty()) continue;
        if (visibleOnly && (smallGlobe ? t.smallHiddenFlag[At(k)] : t.hiddenFlag[At(k)]) != 0)
            continue;
        const double px = smallGlobe ? t.smallGlobeX[At(k)] : t.lastX[At(k)];
        const double py = smallGlobe ? t.smallGlobeY[At(k)] : t.lastY[At(k)];
        if (std::fabs(px - x) < 4 && std::fabs(py - y) < 4) return k;
    }
    return 0;
}

// A click on a table line: the satellite named there picked, or the vanished message.
void PickTableLine(Program& program, MainSurfaces& s, MainView& view, Dialogs& dialogs, int line,
                   int linesShown) {
    if (line <= 0 || line > linesShown || line >= static_cast<int>(view.lines.size())) return;
    const int k = SatelliteNamed(program, view.lines[At(line)].name);
    if (k == 0) return;
    if (Vanished(program, k)) {
        dialogs.message(VanishedMessage(program.table.names[At(k)]), "NUVEK919");
        return;
    }
    view.pickState = 6;
    view.pickedSatellite = static_cast<short>(k);
    SelectSatellite(program, s, view, dialogs, 0);
}

} // namespace

void DrawMarker(Canvas& canvas, int x, int y, Color color, short style) {
    canvas.ring(x, y, 2, 3, color);
    if (style == 1) DrawAntennas(canvas, x, y, color);
}

void MoveMarker(Canvas& canvas, int oldX, int oldY, int x, int y, Color color, short style) {
    canvas.ring(oldX, oldY, 2, 3, color);
    canvas.ring(x, y, 2, 3, color);
    if (style == 1) {
        DrawAntennas(canvas, oldX, oldY, color);
        DrawAntennas(canvas, x, y, color);
    }
}

MapPixel NamePlace(MapPixel marker, int width, int height, short style, int mapWidth,
                   int mapHeight) {
    // Two pixels of ground between the plate and the circles, or the antennas' tips.
    const int reach = (style == 1 ? 6 : 3) + 3;
    int left = marker.x + reach;
    if (left + width > mapWidth) left = marker.x - reach - width + 1;
    return {std::clamp(left, 0, std::max(mapWidth - width, 0)),
            std::clamp(marker.y - height / 2, 0, std::max(mapHeight - height, 0))};
}

void ShowSatelliteNames(Program& program, MainSurfaces& s, MainView& view, bool shown) {
    program.screen.satelliteNames = shown;
    program.menus.setChecked(satelliteNamesItem, shown);
    const auto rename = [&](Canvas& canvas, MarkerPlaces& places) {
        for (int i = 1; i <= SatelliteTable::capacity; ++i) {
            MarkerPlace& place = places[At(i)];
            InvertName(canvas, place.name);
            place.name = {};
            if (!shown || !place.shown) continue;
            place.name = NameBeside(canvas, program, view, i, {place.x, place.y}, place.style);
            InvertName(canvas, place.name);
        }
    };
    const short type = program.run.displayType;
    rename(MapCanvas(s, type), view.traces.markers);
    if (type == GlobeDisplay) rename(s.Image9, view.traces.smallMarkers);
}

void ResetSatelliteTraces(SatelliteTraces& t) {
    t.hiddenState.fill(2);
    t.hiddenFlag.fill(1);
    t.smallHiddenState.fill(2);
    t.smallHiddenFlag.fill(1);
    t.traceStart.fill(1);
    t.smallTraceStart.fill(1);
}

void DrawSatellitePoint(Program& program, MainSurfaces& surfaces, MainView& view, int i, int colour,
                        int width, bool globeWindowHidden) {
    view.traces.renewedSinceStep = false;
    if (program.run.storageOn || i < 1 || i > SatelliteTable::capacity) return;
    const Color color = view.satelliteColours[At(std::clamp(colour, 0, 15))];
    switch (program.run.displayType) {
    case AzimuthalMap:
        if (program.menus.checked("visuglobe") || program.menus.checked("visuorbite")) return;
        DrawOnAzimuthalMap(program, surfaces, view, i, color, width, globeWindowHidden);
        break;
    case Planisphere:
    case VisibleHemisphere:
        DrawOnOtherMaps(program, surfaces, view, i, color, width);
        break;
    case GlobeDisplay:
        DrawOnOtherMaps(program, surfaces, view, i, color, width);
        DrawOnSpacePicture(program, surfaces, view, i, color, width);
        break;
    case SunMoonOverlay:
        DrawOverlayPoint(program, surfaces, view, i, color, width);
        break;
    default:
        break;
    }
}

void MapRenew(Program& program, MainSurfaces& s, MainView& view, const FileSystem& fs,
              double secondOfDay) {
    if (program.run.calcMode == AccessibleOrbits) return;
    const bool phases = program.menus.checked("phaselune");
    if (phases) {
        s.Image6.clear();
        view.links.resetMoonPhases();
    } else if (!view.traces.renewedSinceStep) {
        view.traces.refreshAsked = true;
        view.traces.markers.fill({});
        view.traces.smallMarkers.fill({});
        switch (program.run.displayType) {
        case Planisphere:
        case SunMoonOverlay:
            s.Image6.clear();
            break;
        case GlobeDisplay:
            s.Image9.clear();
            s.Image7.clear();
            break;
        case AzimuthalMap:
            s.Image11.clear();
            break;
        case VisibleHemisphere:
            s.Image12.clear();
            break;
        default:
            break;
        }
    }
    view.traces.renewedSinceStep = true;
    view.sunMoon.overlayDone = false;
    view.sunMoon.markerShown = false;
    if (program.run.calcMode == RealTime) program.run.elapsedStartSecond = secondOfDay;
    ResetSatelliteTraces(view.traces);
    program.run.userSignal = 1;
    view.links.requestGlobeRedraw();
    if (!phases) view.links.resetMoonPhases();
    if (view.traceFile.groups > 0) {
        ResetTraceFile(program, fs);
        view.traceFile.groups = 0;
    }
}

void TraceFileStep(Program& program, MainView& view, const FileSystem& fs, int i) {
    TraceFileState& f = view.traceFile;
    if (view.traceWord != "Avec" || !program.menus.checked("visuglobe") ||
        view.pickedSatellite != i || i < 1)
        return;
    const EngineRegisters& eng = program.engine;
    const SubPoint p = EngineSubPoint(eng);
    const bool visible = program.table.eventText[At(i)] == "Visible  ";
    TraceFileState::Point now{p.eastLongitudeDeg == 180 ? 180 : -p.eastLongitudeDeg, p.latitudeDeg,
                              visible ? 2 : 1};
    if (f.count == 0) {
        // The first point of a newly picked satellite starts the track.
        f.count = 1;
        f.held[1] = now;
        return;
    }
    double spacing = visible ? 1.5 : std::max(1.5, 4 - 0.5 * std::pow(AltitudeKm(eng), 1.0 / 6));
    if (now.code != f.lastCode) {
        spacing = 0;
        f.lastCode = now.code;
    }
    const TraceFileState::Point& last = f.held[At(f.count)];
    if (std::hypot(now.longitudeDeg - last.longitudeDeg, now.latitudeDeg - last.latitudeDeg) <
        spacing)
        return;
    ++f.count;
    if (f.count % 8 == 1) {
        RecordWriter out;
        for (int k = 2; k < f.count; ++k)
            out.number(f.held[At(k)].latitudeDeg)
                .number(f.held[At(k)].longitudeDeg)
                .number(f.held[At(k)].code)
                .endLine();
        fs.appendText(program.paths.tracesDir + "\\traceur1.dat", out.str());
        ++f.groups;
        f.count = 2;
    }
    f.held[At(f.count)] = now;
}

std::string VanishedMessage(std::string_view name) {
    return "Impossible," + std::string(name) + " s'est volatilisé!!";
}

void SelectSatellite(Program& program, MainSurfaces& s, MainView& view, Dialogs& dialogs, int i) {
    if (Vanished(program, i)) {
        dialogs.message(VanishedMessage(program.table.names[At(i)]), "NUVEK919");
        return;
    }
    if (program.run.calcMode == RealTime) {
        if (i > 0) view.pickedSatellite = static_cast<short>(i);
        const double cw = view.charWidth, ch = view.charHeight;
        s.sattelec.show();
        s.sattelec.clear();
        s.sattelec.setCurrentPosition(0.1 * cw, 0.4 * ch);
        s.sattelec.print("Sat.=" + program.table.names[At(std::clamp<int>(
                                       view.pickedSatellite, 0, SatelliteTable::capacity))]);
        s.azimelev.show();
        ShowAzimuthElevationLabels(s);
        view.followState = 2;
        if (program.run.displayType >= Planisphere && program.run.displayType <= SunMoonOverlay) {
            RenewTables(program, s, view);
            view.tablesRenewed = 1;
        }
    }
    view.globeRedrawCounter = 0;
    view.traceFile.count = 0;
    if (program.run.calcMode == AccessibleOrbits && !program.run.selectedSatellite.empty()) {
        RenewScreen(program, s, view);
        view.controls.Duree.text = "Durée: 0 h";
        view.links.controlsChanged();
    }
    view.links.requestGlobeRedraw();
}

void ClickCanvas(Program& program, MainSurfaces& s, MainView& view, Dialogs& dialogs,
                 const Canvas& canvas, double x, double y) {
    int hit = 0;
    if (&canvas == &s.Image6 || &canvas == &s.Image11) {
        hit = HitSatellite(program, view, x, y, false, false);
        if (hit != 0 && &canvas == &s.Image6) view.pickState = 6;
    } else if (&canvas == &s.Image7 || &canvas == &s.Image12) {
        hit = HitSatellite(program, view, x, y, false, true);
    } else if (&canvas == &s.Image9) {
        hit = HitSatellite(program, view, x, y, true, true);
    } else if (&canvas == &s.Image1) {
        const double pitch = view.tableLinePitch;
        if (pitch > 0)
            PickTableLine(program, s, view, dialogs,
                          static_cast<int>(RoundEven((y - 2.8 * pitch) / pitch)),
                          RowsAvailable(program, view));
        return;
    } else if (&canvas == &s.Image10) {
        const double pitch = view.stripLinePitch;
        if (program.run.displayType == SunMoonOverlay || pitch <= 0) return;
        PickTableLine(program, s, view, dialogs,
                      static_cast<int>(RoundEven((y - 1.5 * pitch) / pitch)),
                      RowsAvailable(program, view));
        return;
    }
    if (hit != 0) SelectSatellite(program, s, view, dialogs, hit);
}

void ClickSatelliteColumn(Program& program, MainSurfaces& s, MainView& view, Dialogs& dialogs,
                          double y) {
    if (program.run.displayType == SunMoonOverlay || program.table.count < 1) return;
    const double ch = s.Image2.textHeight();
    const double pitch = 0.945 * ch;
    const int row = std::clamp(static_cast<int>(RoundEven((y - 0.3 * ch - 0.5 * pitch) / pitch)), 1,
                               static_cast<int>(program.table.count));
    const std::string& name = program.table.names[At(row)];
    if (program.run.selectedSatellite.empty() || program.run.storageOn) {
        view.pickState = 6;
        SelectSatellite(program, s, view, dialogs, row);
        return;
    }
    program.run.userSignal = 1;
    if (name == program.run.selectedSatellite) return;
    program.run.selectedSatellite = name;
    view.links.renewMaps();
    view.pickState = 6;
    SelectSatellite(program, s, view, dialogs, row);
}

} // namespace nuvek
