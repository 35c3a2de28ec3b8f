// A main window's surfaces, laid out offscreen for a given drawing size, with a station,
// a list origin and the palette of scheme 0.
#pragma once

#include <vector>

#include "core/palette.h"
#include "core/program.h"
#include "support/golden.h"
#include "support/test_paths.h"
#include "views/background.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"
#include "views/map_series.h"
#include "views/markers.h"
#include "views/null_view_links.h"
#include "views/screen_commands.h"
#include "views/tables.h"

namespace nuvek::test {

// The links of the views to the rest of the program, counted.
struct RecordingViewLinks final : NullViewLinks {
    void drawMaps() override {
        ++maps;
        if (program) modesAtDrawMaps.push_back(program->run.calcMode);
    }
    void renewMaps() override { ++mapRenewals; }
    void writeScreenFile() override { ++screenFiles; }
    void writeStationFile() override { ++stationWrites; }
    void resetPassSearch(int line) override { passLines.push_back(line); }
    void resetStoredLines() override { ++storedLines; }
    void clearLastStoredLine() override { ++lastStoredLines; }
    void redrawTitlePicture() override { ++titles; }
    void restartTitleTimer() override { ++titleTimerRestarts; }
    void drawListLegend() override { ++legends; }

    int maps = 0, mapRenewals = 0, screenFiles = 0, stationWrites = 0;
    int storedLines = 0, lastStoredLines = 0, titles = 0, titleTimerRestarts = 0, legends = 0;
    std::vector<int> passLines;
    const Program* program = nullptr;
    std::vector<short> modesAtDrawMaps;
};

struct ViewFixture {
    Program program;
    MainSurfaces surfaces;
    RecordingViewLinks links;
    MainView view{links};

    explicit ViewFixture(int width = 638, int height = 440) {
        ensureGuiApplication();
        links.program = &program;
        Station& st = program.station;
        st.latitude = 48.8566f;
        st.longitude = -2.3522f;
        st.antennaAltitude = 35;
        st.callSign = "Q9ZZ";
        st.locator = "JN18EU";
        st.captureMinElevation = 5;
        program.lists.listA.origin = "NASA";
        program.lists.listB.referenceDay = "01-12-2026";
        program.screen.screenWidth = static_cast<short>(width);
        program.screen.screenHeight = static_cast<short>(height);
        InitialiseMainMenus(program);
        surfaces.form.setGeometry(0, 0, width, height);
        InitialiseMainSurfaces(surfaces, view);
        WindowFacts facts;
        facts.drawingWidth = width;
        facts.drawingHeight = height;
        echelleecran(program, surfaces, view, facts, false);
        FillPalette(program.palette, 0);
        ApplyPaletteColours(program, surfaces, view);
        surfaces.Image1.clear();
        surfaces.Image10.clear();
    }
};

// The maps drawn from the default coast file for a display type in real time, with
// three satellites named in the table and every trace starting anew.
struct MapFixture : ViewFixture {
    explicit MapFixture(short displayType, const char* second = "Bravo") {
        program.run.displayType = displayType;
        program.run.calcMode = RealTime;
        FillSatelliteColours(view, 1250);
        view.mapsDrawn = 0;
        DrawMaps(program, surfaces, view, repoData("default/nuvek/cartes/cartgra0"));
        program.table.count = 3;
        program.table.names[1] = "Alpha";
        program.table.names[2] = second;
        program.table.names[3] = "Charlie";
        ResetSatelliteTraces(view.traces);
    }
};

} // namespace nuvek::test
