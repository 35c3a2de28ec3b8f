#include "views/map_series.h"

#include <optional>
#include <string>

#include "files/coast_lines.h"
#include "views/background.h"
#include "views/map_drawing.h"
#include "views/projection.h"
#include "views/screen_commands.h"

namespace nuvek {

namespace {

constexpr double smallGlobeScale = 0.18333334;

// The frame's red box, and the line height its text starts below.
double LoadingFrame(Canvas& label) {
    label.setGeometry(170, 86, 213, 139);
    const FontSpec kept = label.font();
    // Counted in the window's cell down and in the 10-point cell across, as the start
    // label that stood in the same place.
    label.setFont(FontSpec{});
    const double ch = label.textHeight();
    label.setFontSize(10);
    const double cw = label.charWidth();
    label.box(0.2 * cw, 0.15 * ch, 23.1 * cw, 10.3 * ch, StandardColour(12));
    label.setFont(kept);
    return ch;
}

} // namespace

void ShowMapInProgress(Canvas& label, int map) {
    label.show();
    label.clear();
    const double ch = LoadingFrame(label);
    label.setCurrentPosition(0, ch);
    label.print("          * Patientez *");
    label.print("");
    label.print("     Tracé  et  Stockage");
    label.print("");
    label.print("  de la Carte " + std::to_string(map) + "  en  Cours.");
}

namespace {

void DrawMap(int map, const Program& program, MainSurfaces& s, const MapGeometry& g,
             const MapStation& station, const CoastLines& coasts) {
    const Color ground = program.palette.slot[2];
    const double latS = station.latitudeDeg * radiansPerDegree;
    const double lonS = station.eastLongitudeDeg * radiansPerDegree;
    switch (map) {
    case 1:
        DrawPlanisphere(s.Image8, g, coasts, ground);
        DrawStationMark(s.Image8, g, PlanisphereOf(g).project(latS, lonS));
        s.Image6.setBackground(s.Image8);
        break;
    case 2:
    case 3: {
        const double scale = map == 2 ? smallGlobeScale : 1.0;
        DrawGlobe(s.Image8, g, station, coasts, ground, scale);
        const OrthographicProjection proj = GlobeProjection(g, station, scale);
        DrawStationMark(s.Image8, g, proj.project(proj.prepare(latS, lonS)));
        if (map == 2) {
            s.Image9.setBackground(s.Image8);
            s.Image5.setBackground(s.Image8);
        } else {
            s.Image7.setBackground(s.Image8);
        }
        break;
    }
    case 4:
        DrawAzimuthalMap(s.Image11, g, station, coasts);
        s.Image11.keepAsBackground();
        break;
    case 5:
        DrawHemisphere(s.Image12, g, station, coasts);
        s.Image12.keepAsBackground();
        break;
    default:
        break;
    }
}

// Draws the maps from view.mapsDrawn on.
void DrawSeries(Program& program, MainSurfaces& s, MainView& view,
                const std::filesystem::path& coastFile) {
    const MapGeometry g = ComputeMapGeometry(view.layout);
    const MapStation station = MapStationOf(program.station);
    for (Canvas* c : {&s.Image6, &s.Image7, &s.Image9, &s.Image11, &s.Image12})
        c->setDrawMode(DrawMode::Copy);
    view.nextMap = view.mapsDrawn == 3 ? 4 : 1;
    for (Canvas* c : {&s.Image8, &s.Image11, &s.Image12, &s.Image14})
        c->setRedrawCopy(true);
    std::optional<CoastLines> coasts;
    while (view.mapsDrawn <= 4) {
        if (view.mapsDrawn < 3) {
            s.Image8.dropBackground();
            s.Image8.clear();
        } else {
            Canvas& local = view.mapsDrawn == 3 ? s.Image11 : s.Image12;
            local.setBackColor(StandardColour(0));
            local.clear();
        }
        // The orbit list draws them even under the table, for the display types after it.
        if (program.run.displayType == TableDisplay && program.run.calcMode < AccessibleOrbits)
            return;
        // A colour change ends the series after the globes.
        if (view.nextMap > 5) {
            view.mapsDrawn = 5;
            break;
        }
        ShowMapInProgress(s.etiquettecharge, view.nextMap);
        if (!coasts) coasts = ReadCoastFile(coastFile);
        DrawMap(view.nextMap, program, s, g, station, *coasts);
        ++view.mapsDrawn;
        // The azimuthal map and the hemisphere do not take the colour scheme.
        if (view.nextMap == 3 && view.coloursChanged) {
            view.mapsDrawn = 4;
            view.nextMap = 6;
        }
        ++view.nextMap;
    }
    s.etiquettecharge.hide();
    ShowDisplayAreas(program, s, view);
}

} // namespace

void ShowLoadingFrame(Canvas& label) {
    LoadingFrame(label);
}

void DrawMaps(Program& program, MainSurfaces& s, MainView& view,
              const std::filesystem::path& coastFile) {
    if (view.mapsDrawn == 5)
        s.etiquettecharge.hide();
    else
        DrawSeries(program, s, view, coastFile);
    // Satellites are drawn by inverting, so that drawing them again wipes them off.
    for (Canvas* c : {&s.Image6, &s.Image7, &s.Image9, &s.Image11, &s.Image12})
        c->setDrawMode(DrawMode::Invert);
    s.Image11.setRedrawCopy(false);
    view.coloursChanged = false;
    if (program.run.displayType == SunMoonOverlay) s.Image6.setDrawMode(DrawMode::Merge);
}

} // namespace nuvek
