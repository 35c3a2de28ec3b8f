#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include "app/main_window.h"
#include "core/palette.h"
#include "main_window_fixture.h"
#include "platform/canvas_image.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "support/golden.h"
#include "views/background.h"
#include "views/screen_layout.h"

namespace nuvek::test {
namespace {

// The default installation started automatically in the main window, on a headless pump.
class WindowDriverTest : public MainWindowFixture {
protected:
};

int InkedRows(const Canvas& canvas) {
    const QImage& image = canvasImage(canvas);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != canvas.backColor()) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(WindowDriverTest, TheAutomaticStartShowsThePlanisphereAndItsStrip) {
    program.menu.mode = RealTime;
    program.menu.displayType = Planisphere;
    window->driver().automaticStart();
    runFor(3);
    EXPECT_FALSE(window->menu("start")->menuAction()->isVisible());
    EXPECT_TRUE(window->menu("Renovation")->menuAction()->isVisible());
    EXPECT_TRUE(window->item("planisphere")->isChecked());
    EXPECT_TRUE(window->item("tempsreel")->isChecked());
    EXPECT_TRUE(window->item("tempsreel")->isEnabled());
    EXPECT_TRUE(surfaces.Image6.visible());
    EXPECT_TRUE(surfaces.Image10.visible());
    EXPECT_FALSE(surfaces.Image1.visible());
    // The headings and at least the Sun's line (the others are below the horizon).
    EXPECT_GT(InkedRows(surfaces.Image10), 20);
}

TEST_F(WindowDriverTest, TheTableDisplayListsEverySatellite) {
    program.menu.mode = RealTime;
    program.menu.displayType = TableDisplay;
    window->driver().automaticStart();
    runFor(3);
    EXPECT_TRUE(surfaces.Image1.visible());
    EXPECT_TRUE(window->item("tableau")->isChecked());
    EXPECT_GT(InkedRows(surfaces.Image1), 30 + program.table.count * 5);
}

TEST_F(WindowDriverTest, AccessHoursFillThePositionTable) {
    program.menu.mode = AccessHours;
    program.menu.durationHours = 12;
    program.menu.displayType = TableDisplay;
    window->driver().automaticStart();
    runFor(20);
    EXPECT_TRUE(window->item("tempsacces")->isChecked());
    EXPECT_GT(InkedRows(surfaces.Image1), 40); // the headings, an orbit header and a line
}

TEST_F(WindowDriverTest, StoringATableSaysSoInTheCaptionAndANotice) {
    program.menu.mode = AccessHours;
    program.menu.durationHours = 12;
    program.menu.displayType = TableDisplay;
    const QString caption = QString::fromStdString(MainWindowCaption("01/10/1999"));
    window->setWindowTitle(caption);
    window->driver().automaticStart();
    runFor(1);
    window->item("stocktab")->trigger();
    EXPECT_EQ(window->windowTitle(),
              caption.left(42) + QString::fromUtf8("  --->  (stockage en cours)"));
    EXPECT_TRUE(surfaces.stockage.visible());
    EXPECT_EQ(surfaces.stockage.height(), 43); // the small frame under the table
    EXPECT_GT(InkedRows(surfaces.stockage), 20);
    window->item("nontable")->trigger();
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_FALSE(surfaces.stockage.visible());
}

TEST_F(WindowDriverTest, ANewDayRedrawsTheDateBlock) {
    window->view().controls.Texte1.text.clear();
    window->refreshUtcClock();
    EXPECT_EQ(window->view().controls.Texte1.text, "Jeu.=20-08-26");
}

TEST_F(WindowDriverTest, AStartCommandStopsTheAutomaticStartTimer) {
    for (const char* command : {"autostart", "manuelstart"}) {
        program.station.startDelay = "tempo";
        StartController& controller = window->startController();
        controller.begin();
        controller.suite();
        ASSERT_TRUE(controller.automaticStartTimer().enabled());
        if (std::string(command) == "manuelstart") {
            // Its questions: all satellites, real time, the display type kept, the rotor
            // link left off, and both minimum elevations kept.
            dialogs.answer(Answer::Yes);
            dialogs.type("3");
            dialogs.type("");
            dialogs.answer(Answer::No);
            dialogs.type("");
            dialogs.type("");
        }
        window->item(command)->trigger();
        EXPECT_FALSE(controller.automaticStartTimer().enabled()) << command;
    }
}

TEST_F(WindowDriverTest, TheStartDrawsTheSatelliteColumn) {
    program.menu.mode = RealTime;
    program.menu.displayType = TableDisplay;
    window->driver().automaticStart();
    runFor(1);
    EXPECT_TRUE(surfaces.Image2.visible());
    // The frame, the title and one line per satellite in use.
    EXPECT_GT(InkedRows(surfaces.Image2), 100);
}

TEST_F(WindowDriverTest, TheOrbitListChosenUnderAMapShowsItsTable) {
    program.menu.mode = RealTime;
    program.menu.displayType = Planisphere;
    window->driver().automaticStart();
    bool mapShown = false;
    pump.after(2000, [&] {
        mapShown = surfaces.Image6.visible();
        window->item("listeacces")->trigger();
    });
    runFor(10);
    EXPECT_TRUE(mapShown);
    EXPECT_TRUE(window->item("tableau")->isChecked());
    EXPECT_TRUE(surfaces.Image1.visible());
    EXPECT_FALSE(surfaces.Image6.visible());
    EXPECT_FALSE(surfaces.Image10.visible());
    EXPECT_GT(InkedRows(surfaces.Image1), 100); // headings and acquisition lines
}

TEST_F(WindowDriverTest, AnotherMapFromTheMenuKeepsTheStripHeadings) {
    program.menu.mode = RealTime;
    program.menu.displayType = Planisphere;
    window->driver().automaticStart();
    int rowsBefore = 0;
    pump.after(2000, [&] {
        rowsBefore = InkedRows(surfaces.Image10);
        window->item("sphere")->trigger();
    });
    runFor(5);
    EXPECT_TRUE(surfaces.Image12.visible());
    EXPECT_GT(rowsBefore, 20);
    // The headings are back over the lines.
    EXPECT_GT(InkedRows(surfaces.Image10), 20);
}

// Under the table the maps are drawn again for the new size as the orbit list draws them;
// the run itself goes on in its own mode and for its own duration.
TEST_F(WindowDriverTest, AResizeKeepsTheModeAndDurationOfTheRun) {
    program.menu.mode = PassData;
    program.menu.durationHours = 6;
    program.menu.displayType = TableDisplay;
    window->driver().automaticStart();
    int mapSeries = 0;
    pump.after(2000, [&] {
        program.run.runPhase = 1;
        const QSize extra = window->size() - window->centralWidget()->size();
        window->resize(760 + extra.width(), 500 + extra.height());
        mapSeries = window->view().mapsDrawn;
    });
    runFor(4);
    EXPECT_EQ(mapSeries, 5); // the rescale drew the maps
    EXPECT_EQ(program.run.calcMode, PassData);
    EXPECT_EQ(program.run.durationHours, 6);
    EXPECT_TRUE(window->item("tempspassage")->isChecked());
}

// Pixels in the ink of the space display's legends where its top legends are written.
int TopLegendInk(const Canvas& c, Color ink) {
    int count = 0;
    for (int y = 8; y < 20; ++y)
        for (int x = 30; x < 200; ++x) {
            // Smooth text at the window's resolution: the ink and its near shades.
            const Color p = c.pixel(x, y);
            int far = 0;
            for (int shift : {0, 8, 16})
                far =
                    std::max(far, std::abs(int((p >> shift) & 0xFF) - int((ink >> shift) & 0xFF)));
            count += far <= 48;
        }
    return count;
}

// Chosen during a real-time run, the space display is prepared as at the start of a run:
// the list's far satellites (AO-10) put the small Earth behind the bodies, which leaves
// out the near ones, and both pictures take their top legends.
TEST_F(WindowDriverTest, TheSpaceDisplayChosenDuringARunIsPreparedAsAtItsStart) {
    program.menu.mode = RealTime;
    program.menu.displayType = Planisphere;
    window->driver().automaticStart();
    pump.after(2000, [&] { window->item("globe")->trigger(); });
    runFor(4);
    ASSERT_TRUE(surfaces.Image9.visible());
    EXPECT_EQ(window->view().space.background, SpaceBackground::SmallGlobe);
    const Color ink = GreyInk(program.palette.slot[2]);
    EXPECT_GT(TopLegendInk(surfaces.Image9, ink), 50);
    EXPECT_GT(TopLegendInk(surfaces.Image7, ink), 50);
}

// A window twice the design size: the layout stays in its units, every picture is drawn
// again at twice the pixels, text and coasts smooth, and the markers still erase cleanly.
TEST_F(WindowDriverTest, AtTwiceTheDesignSizeThePicturesAreDrawnAtTwiceThePixels) {
    program.menu.mode = RealTime;
    program.menu.displayType = Planisphere;
    // A window in the normal state, the size the user gave it kept.
    program.screen.windowState = 0;
    program.screen.geometry[0][0] = 0;
    QWidget& area = *window->centralWidget();
    window->showNormal();
    QApplication::processEvents();
    window->resize(window->size() + QSize(2 * designWidth, 2 * designHeight) - area.size());
    QApplication::processEvents();
    ASSERT_EQ(area.width(), 2 * designWidth);
    window->driver().automaticStart();
    runFor(6);
    ASSERT_EQ(window->zoom(), 2);
    for (const Canvas* c : {&surfaces.Image6, &surfaces.Image10, &surfaces.Image2}) {
        EXPECT_EQ(c->scale(), 2);
        EXPECT_EQ(canvasImage(*c).size(), QSize(2 * c->width(), 2 * c->height()));
    }
    const QImage shown = area.grab().toImage();
    const auto path = root / "grab.png";
    shown.save(QString::fromStdString(path.string()), "PNG");
    Canvas picture(shown.width(), shown.height());
    picture.loadPicture(path);
    EXPECT_TRUE(matchesGolden(picture, "app/main_window_realtime_x2", {3000, 24}));
}

// Moved to a screen of twice the pixel ratio, the window draws its pictures again at the
// new screen's pixels.
TEST_F(WindowDriverTest, OnAScreenOfAnotherPixelRatioThePicturesAreDrawnAgain) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[1]->devicePixelRatio(), 2);
    program.menu.mode = RealTime;
    program.menu.displayType = Planisphere;
    window->driver().automaticStart();
    runFor(3);
    const double zoom = window->zoom();
    ASSERT_EQ(surfaces.Image6.scale(), zoom);
    window->windowHandle()->setScreen(screens[1]);
    QApplication::processEvents();
    runFor(4);
    EXPECT_EQ(surfaces.Image6.scale(), 2 * window->zoom());
    EXPECT_EQ(surfaces.Image2.scale(), 2 * window->zoom());
    EXPECT_EQ(canvasImage(surfaces.Image6).width(),
              int(std::lround(surfaces.Image6.width() * 2 * window->zoom())));
}

} // namespace
} // namespace nuvek::test
