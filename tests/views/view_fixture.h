// A main window's surfaces, laid out offscreen for a given drawing size, with a station,
// a list origin and the palette of scheme 0.
#pragma once

#include "core/palette.h"
#include "core/program.h"
#include "support/golden.h"
#include "views/background.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"
#include "views/screen_commands.h"
#include "views/tables.h"

namespace nuvek::test {

struct ViewFixture {
    Program program;
    MainSurfaces surfaces;
    MainView view;

    explicit ViewFixture(int width = 638, int height = 440) {
        ensureGuiApplication();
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

} // namespace nuvek::test
