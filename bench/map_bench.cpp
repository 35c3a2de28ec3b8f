// Cost of the map series: the five map backgrounds drawn from the default coast file and
// kept as the canvases' backgrounds, laid out at the design screen and drawn at the screen's
// resolution: x1, x2 and x2.37 (a maximised window on a 1920x1080 screen).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "core/palette.h"
#include "core/program.h"
#include "files/coast_lines.h"
#include "platform/canvas_image.h"
#include "views/background.h"
#include "views/map_series.h"
#include "views/null_view_links.h"
#include "views/screen_commands.h"

namespace nuvek {
namespace {

// The macro and the relative path are adjacent string literals, joined at compile time.
const char* const coastFile = NUVEK_REPO_DATA "/default/nuvek/cartes/cartgra0";

// Window set up at the design size 638 × 440 in planisphere display and real-time mode. links is
// declared before view, so it is constructed first and view's reference to it is valid.
struct MapScreen {
    Program program;
    MainSurfaces surfaces;
    NullViewLinks links;
    MainView view{links};

    explicit MapScreen(double scale) {
        const int width = 638, height = 440;
        program.station.latitude = 48.8566f;
        program.station.longitude = -2.3522f;
        program.screen.screenWidth = static_cast<short>(width);
        program.screen.screenHeight = static_cast<short>(height);
        program.run.displayType = Planisphere;
        program.run.calcMode = RealTime;
        InitialiseMainMenus(program);
        surfaces.form.setGeometry(0, 0, width, height);
        InitialiseMainSurfaces(surfaces, view);
        // Every canvas gets the scale before the layout and the palette are applied.
        for (Canvas* c : AllSurfaces(surfaces))
            c->setScale(scale);
        WindowFacts facts;
        facts.drawingWidth = width;
        facts.drawingHeight = height;
        echelleecran(program, surfaces, view, facts, false);
        FillPalette(program.palette, 0);
        ApplyPaletteColours(program, surfaces, view);
    }
};

void BM_MapSeries(benchmark::State& state) {
    // Arg 100, 200 and 237 give scales 1.0, 2.0 and 2.37.
    const double scale = state.range(0) / 100.0;
    MapScreen screen(scale);
    for (auto _ : state) {
        // Reset on each iteration so every drawing starts from the count the first one had.
        screen.view.mapsDrawn = 0;
        DrawMaps(screen.program, screen.surfaces, screen.view, coastFile);
    }
    // to_string(2.37) gives "2.370000"; its first four characters make the label "x2.37", and 1.0
    // gives "x1.00".
    state.SetLabel("x" + std::to_string(scale).substr(0, 4));
    // When NUVEK_BENCH_PICTURE is set, Image6 is saved after the timing as <value>-<arg>.png, one
    // file per scale.
    if (const char* dump = std::getenv("NUVEK_BENCH_PICTURE"))
        canvasImage(screen.surfaces.Image6)
            .save(QString(dump) + "-" + QString::number(state.range(0)) + ".png");
}
BENCHMARK(BM_MapSeries)->Arg(100)->Arg(200)->Arg(237)->Unit(benchmark::kMillisecond);

void BM_ReadCoastFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCoastFile(coastFile));
}
BENCHMARK(BM_ReadCoastFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nuvek

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is given, and the application exists before any
    // canvas is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
