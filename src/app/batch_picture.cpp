/*
 * Draws the window's maps for one display type without a screen and writes them as a PNG file.
 * RunPictureJob reads the installation and the screen file, sets the run up as a prediction in
 * access-hours mode, lays the surfaces out at the screen file's drawing size and draws the map
 * backgrounds. When hours or an overlay are asked, a calculation cycle runs and its points reach
 * the maps through PictureDisplays. Without an overlay, every satellite is also marked where it
 * stands at the start. Compose then joins the display type's areas into one picture.
 */
#include "app/batch_picture.h"

#include "app/batch_application.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

#include "core/observer.h"
#include "core/orbit.h"
#include "core/palette.h"
#include "driver/calculation_cycle.h"
#include "driver/null_displays.h"
#include "files/station_file.h"
#include "platform/canvas_image.h"
#include "platform/headless/headless_event_pump.h"
#include "views/background.h"
#include "views/local_map_legend.h"
#include "views/map_series.h"
#include "views/markers.h"
#include "views/null_view_links.h"
#include "views/screen_commands.h"
#include "views/space_display.h"
#include "views/sun_moon.h"

namespace nuvek {

namespace {

// The maps of the window, with nothing else of it: the cycle's points go to them.
class PictureDisplays final : public NullDisplays {
public:
    // Holds references only: program, surfaces and view must outlive it.
    PictureDisplays(Program& program, MainSurfaces& surfaces, MainView& view)
        : program_(program), surfaces_(surfaces), view_(view) {}
    // Each sweep starts from empty traces; the globe display needs its own preparation on top.
    void sweepStarted() override {
        ResetSatelliteTraces(view_.traces);
        if (program_.run.displayType == GlobeDisplay)
            PrepareSpaceDisplay(program_, surfaces_, view_);
    }
    void plotSatellite(int satellite, int colour, int width) override {
        DrawSatellitePoint(program_, surfaces_, view_, satellite, colour, width, true);
    }
    void startSunMoonOverlay(const SunMoonOverlayStart& start) override {
        StartSunMoonOverlay(program_, surfaces_, view_, start);
    }
    bool sunMoonOverlayDone() override { return view_.sunMoon.overlayDone; }
    void showSunMoonRow(const SunMoonRow& row) override {
        ShowSunMoonRow(program_, surfaces_, view_, row);
    }
    // Only the message is kept; RunPictureJob turns a non-empty one into a failure after the
    // sweep.
    void abandonSunMoonView(const std::string& message) override { abandoned = message; }
    std::string abandoned; // why the Sun/Moon view could not be drawn

private:
    Program& program_;
    MainSurfaces& surfaces_;
    MainView& view_;
};

// The areas of a display type, in the window's drawing coordinates.
std::vector<const Canvas*> DisplayAreas(const MainSurfaces& s, short displayType) {
    // Globe: Image9 and Image7; azimuthal map: Image11 and Image14; visible hemisphere: Image12
    // and Image14; any other type: Image6 alone. The list is never empty, as Compose requires.
    switch (displayType) {
    case GlobeDisplay:
        return {&s.Image9, &s.Image7};
    case AzimuthalMap:
        return {&s.Image11, &s.Image14};
    case VisibleHemisphere:
        return {&s.Image12, &s.Image14};
    default:
        return {&s.Image6};
    }
}

// The areas side by side as the window places them, on the window's ground.
QImage Compose(const std::vector<const Canvas*>& areas, Color ground) {
    // The picture is the box around all areas: areas at (0,0) 100×50 and (100,10) 60×50 give left
    // 0, top 0, right 160, bottom 60, a 160×60 picture.
    int left = areas.front()->left(), top = areas.front()->top();
    int right = left, bottom = top;
    for (const Canvas* c : areas) {
        left = std::min(left, c->left());
        top = std::min(top, c->top());
        right = std::max(right, c->left() + c->width());
        bottom = std::max(bottom, c->top() + c->height());
    }
    QImage picture(right - left, bottom - top, QImage::Format_RGB32);
    // The ground fills what no area covers.
    picture.fill(QColor::fromRgb(ground));
    QPainter painter(&picture);
    for (const Canvas* c : areas)
        painter.drawImage(c->left() - left, c->top() - top, canvasImage(*c));
    return picture;
}

// Every satellite of the run marked where it stands at the start, in the colour the
// real-time table gives it.
void MarkSatellites(Program& program, MainSurfaces& s, MainView& view, const DateTimeFields& utc) {
    // calcMode is forced to RealTime while marking and restored at the end, so the run keeps its
    // mode afterwards.
    const short mode = program.run.calcMode;
    program.run.calcMode = RealTime;
    ResetSatelliteTraces(view.traces);
    // The table counts from 1 to count inclusive; empty slots are skipped, and with a selected
    // satellite only that one is marked.
    for (int i = 1; i <= program.table.count; ++i) {
        const std::string& name = program.table.names[i];
        if (name.empty()) continue;
        if (!program.run.selectedSatellite.empty() && name != program.run.selectedSatellite)
            continue;
        PrepareBody(program.engine, name, program.table.elements[i], utc,
                    ModelSet(program.table, i, program.station.orbitModel));
        // Offset 0: the position at the start instant itself.
        ComputeStep(program.engine, 0);
        const double el = program.engine.bodyElevation;
        const double m = program.station.captureMinElevation;
        // Width 2 at or above the capture elevation, 1 below: elevation 5 with a minimum of 10
        // gives width 1.
        DrawSatellitePoint(program, s, view, i, RealTimeColour(el, m), el >= m ? 2 : 1, true);
    }
    program.run.calcMode = mode;
}

} // namespace

// Returns kBatchOk, kBatchFailed on unreadable files or a failed drawing or write, and
// kBatchBadArguments for a satellite not in the list.
int RunPictureJob(const BatchOptions& options, int argc, char** argv, std::ostream& err) {
    // Pictures need fonts, not a screen.
    const auto app = BatchApplication(argc, argv);

    Program program;
    // The file system is rooted at /.
    FileSystem fs("/");
    if (!ReadInstallation(options, program, fs, err)) return kBatchFailed;
    // The Sun/Moon view takes its body from the element bank when the list lacks it.
    if (!options.overlayItem.empty()) ReadElementBank(program, fs, err);
    // The screen file sits in the data directory; a missing or unparsable one fails the job.
    const std::string screenPath = program.paths.dataDir + "\\ecran91.dat";
    const std::optional<std::string> screen = fs.readText(screenPath);
    if (!screen || !ParseScreenFile(*screen, program.screen)) {
        err << "nuvek919: fichier " << screenPath << " illisible\n";
        return kBatchFailed;
    }
    // A named satellite must be in the list; otherwise the arguments are refused.
    if (!options.satellite.empty() && !SatelliteInList(program, options.satellite, err))
        return kBatchBadArguments;

    RunState& run = program.run;
    run.displayType = options.display;
    run.lastDisplayType = options.display;
    run.selectedSatellite = options.satellite;
    run.calcMode = AccessHours;
    run.predictionRun = true;
    // Without hours the duration is 0.
    run.durationHours = options.hours.value_or(0);

    MainSurfaces s;
    NullViewLinks links;
    MainView view(links);
    InitialiseMainMenus(program);
    InitialiseMainSurfaces(s, view);
    // Window state 2 takes column 2 of the geometry, any other state column 0; rows 5 and 6 give
    // the drawing size. If either side falls below the design size, both go back to it.
    const std::size_t state = program.screen.windowState == 2 ? 2 : 0;
    WindowFacts facts;
    facts.drawingWidth = program.screen.geometry[5][state];
    facts.drawingHeight = program.screen.geometry[6][state];
    if (facts.drawingWidth < designWidth || facts.drawingHeight < designHeight) {
        facts.drawingWidth = designWidth;
        facts.drawingHeight = designHeight;
    }
    facts.windowState = program.screen.windowState;
    s.form.setGeometry(0, 0, facts.drawingWidth, facts.drawingHeight);
    echelleecran(program, s, view, facts, false);
    FillPalette(program.palette, program.station.colourScheme);
    ApplyPaletteColours(program, s, view);
    FillSatelliteColours(view, 1250);
    view.mapsDrawn = 0;
    DrawMaps(program, s, view, fs.resolve(program.paths.mapsDir + "\\cartgra0"));
    // The two local displays also get their legend.
    if (options.display == AzimuthalMap || options.display == VisibleHemisphere)
        DrawLocalMapLegend(program, s, view);

    const bool overlay = !options.overlayItem.empty();
    if (overlay) {
        // The menu command of the window, on the map just drawn.
        StreamDialogs dialogs(err);
        if (!EnterLineView(program, s, view, dialogs, false, options.overlayItem))
            return kBatchFailed;
        // The command asks a running cycle to start over; this one has not started yet.
        run.restartRequest = 0;
    }

    // The clock is fixed at the job's start, and utc is that instant in the station's UTC offset.
    FakeClock clock(BatchStartMillis(options, program));
    const DateTimeFields utc = clock.utc(UtcOffsetHours(program.station.utcOffset)).fields();
    PictureDisplays displays(program, s, view);
    // A cycle runs only when hours or an overlay are asked; otherwise sweepStarted alone resets
    // the traces and prepares the globe.
    if (options.hours || overlay) {
        HeadlessEventPump pump(clock);
        pump.setYieldStep(0);
        SilentBeep beep;
        CalculationCycle cycle(program, pump, beep, displays.displays());
        cycle.begin();
        cycle.sweep();
    } else {
        displays.sweepStarted();
    }
    if (!displays.abandoned.empty()) {
        err << "nuvek919: " << displays.abandoned << "\n";
        return kBatchFailed;
    }
    // Without an overlay the satellites are marked at the start instant, after any cycle's points.
    if (!overlay) MarkSatellites(program, s, view, utc);

    // The ground is palette slot 2.
    const QImage picture = Compose(DisplayAreas(s, options.display), program.palette.slot[2]);
    std::error_code ec;
    // The path is made absolute first; an error there or a failed save fails the job.
    const std::filesystem::path target = std::filesystem::absolute(options.picture, ec);
    if (ec || !picture.save(QString::fromStdString(target.string()), "PNG")) {
        err << "nuvek919: impossible d'écrire " << options.picture.string() << "\n";
        return kBatchFailed;
    }
    return kBatchOk;
}

} // namespace nuvek
