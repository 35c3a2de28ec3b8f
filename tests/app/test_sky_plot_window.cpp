/*
 * Checks the sky-plot window reached through a checkable item of the main window's display menu:
 * where the item sits, how opening and closing keep its tick in step, and what the window draws.
 * The fixture builds the main window over headless devices, a fake clock and a temporary
 * directory. Drawing checks compare the window's picture with one painted afresh, so the window
 * must hold exactly the current pass and marker and nothing left from before. Passes can be fed
 * before or after opening, and a satellite that has left is dropped at the next opening.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "app/main_window.h"
#include "app/sky_plot_window.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/golden.h"
#include "support/sky_passes.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

class SkyPlotWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so root exists before fs takes its path, and every
    // device handed to window is built first because window is declared last.
    SkyPlotWindowTest()
        : fs(root.path()),
          window(program, surfaces, {pump, dialogs, clock, beep, fs, launcher, printer}) {}

    QAction* item() const { return window.item(skyPlotItem); }
    SkyPlotWindow& sky() { return window.skyPlotWindow(); }

    // A fatal ASSERT inside this void helper returns from the helper only, so the test goes on.
    // processEvents lets the queued show or hide take effect before the caller checks visibility.
    void trigger() {
        ASSERT_NE(item(), nullptr);
        ASSERT_TRUE(item()->isEnabled());
        item()->trigger();
        QApplication::processEvents();
    }

    // Whether the window shows exactly the plot of `shown` with the live place `now`.
    ::testing::AssertionResult shows(const SkyPlotPass& shown, std::optional<SkyPoint> now) {
        // The lambda paints the expected picture: the plot of the pass, then the marker only when
        // now holds a place, in the satellite image style from the program settings.
        return test::drawnAfresh(sky().picture(), [&](Canvas& fresh) {
            DrawSkyPlot(fresh, shown);
            if (now) DrawSkyPosition(fresh, shown, *now, program.screen.satelliteImageStyle);
        });
    }

    test::TempDir root;
    FileSystem fs;
    Program program;
    MainSurfaces surfaces;
    ScriptedDialogs dialogs;
    FakeClock clock{LocalDateTime{2026, 8, 20, 20, 40, 0}};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingProcessLauncher launcher;
    RecordingPrinter printer;
    MainWindow window;
};

TEST_F(SkyPlotWindowTest, TheItemStandsInTheDisplayMenuAfterTheOrbitView) {
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(item()->text().toStdString(), "&Ciel du passage");
    EXPECT_TRUE(item()->isCheckable());
    EXPECT_FALSE(item()->isChecked());
    const QList<QAction*> actions = window.menu("affiche")->actions();
    const auto orbit = actions.indexOf(window.item("visuorbite"));
    ASSERT_GE(orbit, 0);
    // The item must come directly after the orbit view item in the display menu.
    EXPECT_EQ(actions.indexOf(item()), orbit + 1);
    EXPECT_FALSE(sky().isVisible());
    EXPECT_EQ(sky().windowTitle().toStdString(), "Ciel du passage - nuvek919");
}

TEST_F(SkyPlotWindowTest, TheItemOpensAndClosesTheWindowAndShowsWhetherItIsOpen) {
    // Four clicks alternate open and closed, and the program's menu state must follow the item's
    // tick each time.
    for (const bool open : {true, false, true, false}) {
        trigger();
        EXPECT_EQ(sky().isVisible(), open);
        EXPECT_EQ(item()->isChecked(), open);
        EXPECT_EQ(program.menus.checked(skyPlotItem), open);
    }
}

TEST_F(SkyPlotWindowTest, ClosedByItsTitleBarOrByTheSatelliteLeavingItsItemIsUnticked) {
    const std::function<void()> closings[] = {
        [&] { sky().close(); },
        [&] { sky().satelliteLeft(); },
    };
    for (const auto& close : closings) {
        trigger();
        ASSERT_TRUE(sky().isVisible());
        close();
        QApplication::processEvents();
        EXPECT_FALSE(sky().isVisible());
        EXPECT_FALSE(item()->isChecked());
        // The next click opens it again.
        trigger();
        EXPECT_TRUE(sky().isVisible());
        EXPECT_TRUE(item()->isChecked());
        // Closing again here lets the next closing path start from a closed window.
        sky().closeWindow();
    }
}

TEST_F(SkyPlotWindowTest, UntilItIsFedTheWindowSaysThatNoSatelliteIsFollowed) {
    trigger();
    // An empty pass with no marker is the picture of no satellite being followed.
    EXPECT_TRUE(shows({}, std::nullopt));
}

// The ISS over Paris, high and low.
SkyPlotPass High() {
    return {"ISS", test::IssHighPass()};
}
SkyPlotPass Low() {
    return {"ISS", test::IssLowPass()};
}

TEST_F(SkyPlotWindowTest, ThePassFedBeforeTheOpeningIsShownAndTheMarkerMovesAlone) {
    const SkyPlotPass high = High();
    sky().showPass(high.satelliteName, high.pass);
    // The marker is a point taken from the pass itself, so it lies on the drawn track.
    sky().showPosition(test::TrackPoint(*high.pass, 0.2));
    trigger();
    EXPECT_TRUE(shows(high, test::TrackPoint(*high.pass, 0.2)));
    // A second later: the old marker is gone, the track whole under it.
    sky().showPosition(test::TrackPoint(*high.pass, 0.22));
    EXPECT_TRUE(shows(high, test::TrackPoint(*high.pass, 0.22)));
    sky().showPosition(std::nullopt);
    EXPECT_TRUE(shows(high, std::nullopt));
    // Another pass while it is open.
    sky().showPass(Low().satelliteName, Low().pass);
    EXPECT_TRUE(shows(Low(), std::nullopt));
}

TEST_F(SkyPlotWindowTest, AResizedWindowIsDrawnAgainAtItsNewSize) {
    const SkyPlotPass low = Low();
    trigger();
    sky().showPass(low.satelliteName, low.pass);
    sky().showPosition(test::TrackPoint(*low.pass, 0.5));
    // One size is wider than it is tall and the other taller than it is wide. Each time, the
    // picture must take the new size exactly and be drawn whole.
    for (const QSize size : {QSize(600, 450), QSize(250, 500)}) {
        sky().resize(size);
        QApplication::processEvents();
        EXPECT_EQ(sky().picture().width(), size.width());
        EXPECT_EQ(sky().picture().height(), size.height());
        EXPECT_TRUE(shows(low, test::TrackPoint(*low.pass, 0.5))) << size.width();
    }
}

TEST_F(SkyPlotWindowTest, TheSatelliteLeavingIsForgottenAtTheNextOpening) {
    sky().showPass(High().satelliteName, High().pass);
    trigger();
    // Opening again after the satellite left must show the empty plot, not the pass fed before.
    sky().satelliteLeft();
    trigger();
    EXPECT_TRUE(shows({}, std::nullopt));
}

} // namespace
} // namespace nuvek
