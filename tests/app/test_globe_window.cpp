/*
 * Tests of the globe view window opened from the main window's "visuglobe" and "visuorbite" items
 * while the default installation computes in real time. Most tests pick a satellite by writing its
 * table index into view().pickedSatellite inside runFor's callback, two seconds into the run, then
 * chain further steps with pump.after. Once the run ends, they check the window's state, the menu
 * ticks, the main window's Enter caption and the dialogs shown. The last test builds the window on
 * its own, with a links object that reports a chosen main-window place, to check that the window
 * stays on the screen.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "app/globe_window.h"
#include "app/main_window.h"
#include "core/format.h"
#include "core/palette.h"
#include "main_window_fixture.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"
#include "views/null_view_links.h"

namespace nuvek::test {
namespace {

// The default installation computing in real time on the planisphere, on a headless pump.
class GlobeWindowTest : public MainWindowFixture {
protected:
    // Only the menu is set and the start requested here; nothing is computed until a test pumps
    // events through runFor.
    GlobeWindowTest() {
        program.menu.mode = RealTime;
        program.menu.displayType = Planisphere;
        window->driver().automaticStart();
    }

    // The table is indexed from 1 to count and names are compared upper-cased, so "Iss" matches
    // "ISS"; 0 means absent, which the tests reject with ASSERT_GT.
    int indexOf(const std::string& name) const {
        for (int i = 1; i <= program.table.count; ++i)
            if (AsciiUpper(program.table.names[static_cast<std::size_t>(i)]) == name) return i;
        return 0;
    }

    GlobeViewWindow& form4() { return window->globeWindow(); }
};

// One Ok answer is queued for each item, because each attempt shows the explanation once and ticks
// neither item.
TEST_F(GlobeWindowTest, WithoutAFollowedSatelliteTheViewIsRefusedWithItsExplanation) {
    for (const char* item : {"visuglobe", "visuorbite"}) {
        dialogs.answer(Answer::Ok);
        runFor(2, [&] { window->item(item)->trigger(); });
        EXPECT_FALSE(form4().isOpen()) << item;
        ASSERT_FALSE(dialogs.records().empty());
        EXPECT_EQ(dialogs.last().text, "Choisissez d'abord le Satellite télécommandé\r\n"
                                       "en cliquant sur les cartes une trace d'un satellite,\r\n"
                                       "ou en cliquant, soit dans la liste des Satellites \r\n"
                                       "soit dans le tableau des paramètres des orbites,\r\n"
                                       "sur le nom ou la ligne du Satellite recherché.");
        EXPECT_FALSE(window->item("visuglobe")->isChecked());
        EXPECT_FALSE(window->item("visuorbite")->isChecked());
    }
}

// Outside real time the refusal comes even with a satellite picked, and without any calculation
// having run.
TEST_F(GlobeWindowTest, OutsideRealTimeTheViewIsRefused) {
    program.run.calcMode = AccessHours;
    window->view().pickedSatellite = 3;
    dialogs.answer(Answer::Ok);
    window->item("visuglobe")->trigger();
    EXPECT_FALSE(form4().isOpen());
    EXPECT_EQ(dialogs.last().text.rfind("Mode d'affichage non autorisé\r\n", 0), 0u);
}

// The timers nest: the globe opens at 2 s, Orbiteglobe is clicked at 5 s and the orbit view is
// read at 7.5 s, all inside the 10-second run.
TEST_F(GlobeWindowTest, APickedSatelliteOpensTheGlobeThenTheOrbitAndTheWayBack) {
    int iss = 0, imagesBefore = 0, imagesAfter = 0;
    bool orbitShown = false;
    runFor(10, [&] {
        iss = indexOf("ISS");
        window->view().pickedSatellite = static_cast<short>(iss);
        window->item("visuglobe")->trigger();
        // Orbiteglobe: the orbit view at the next computation of the satellite.
        pump.after(3000, [&] {
            imagesBefore = form4().imagesDrawn();
            form4().orbiteglobe()->click();
            pump.after(2500, [&] {
                imagesAfter = form4().imagesDrawn();
                orbitShown = form4().orbitView();
            });
        });
    });
    ASSERT_GT(iss, 0);
    ASSERT_TRUE(form4().isOpen());
    EXPECT_EQ(form4().followed(), iss);
    EXPECT_TRUE(window->view().controls.Enter.visible);
    EXPECT_GE(form4().imagesDrawn(), 1);
    EXPECT_TRUE(form4().countdownRunning());
    EXPECT_EQ(form4().windowTitle().toStdString(),
              "Q9ZZ    --->    *** NUVEK919 ***    <---    Q9ZZ ");
    EXPECT_EQ(form4().agrandir()->text().toStdString(), "Agr.");
    EXPECT_EQ(form4().efface()->text().toStdString(), "Eff.");
    EXPECT_EQ(form4().retour()->text().toStdString(), "Effacer");
    EXPECT_EQ(form4().commande2()->text().toStdString(), "Avec Trace");

    EXPECT_TRUE(orbitShown);
    EXPECT_FALSE(form4().commande2()->isVisible());
    EXPECT_EQ(window->enterCaption(), "Globe");
    EXPECT_TRUE(window->item("visuorbite")->isChecked());
    EXPECT_GT(imagesAfter, imagesBefore);

    // Enlarged, with the list of list A and the followed one chosen; then reduced.
    form4().agrandir()->click();
    EXPECT_TRUE(form4().enlarged());
    EXPECT_TRUE(form4().liste1()->isVisible());
    EXPECT_EQ(form4().liste1()->count(), program.table.count);
    // The list rows count from 0 and the table from 1, so the followed satellite's row is iss − 1.
    EXPECT_EQ(form4().liste1()->currentRow(), iss - 1);
    EXPECT_EQ(form4().efface()->text().toStdString(), "Réduire");
    form4().efface()->click();
    EXPECT_FALSE(form4().enlarged());
    EXPECT_FALSE(form4().liste1()->isVisible());
    EXPECT_EQ(form4().efface()->text().toStdString(), "Eff.");

    // "Eff." on the normal window closes it: back to the planisphere, menus unticked.
    form4().efface()->click();
    EXPECT_FALSE(form4().isOpen());
    EXPECT_FALSE(form4().countdownRunning());
    EXPECT_EQ(window->enterCaption(), "ENTER");
    EXPECT_FALSE(window->view().controls.Enter.visible);
    EXPECT_FALSE(window->item("visuglobe")->isChecked());
    EXPECT_FALSE(window->item("visuorbite")->isChecked());
    EXPECT_TRUE(window->item("planisphere")->isChecked());
    // Closing the view resets the trace file that the globe fed, leaving only a count of 0.
    EXPECT_EQ(fs.readText("C:\\NUVEK\\TRACES\\traceur1.dat").value_or(""), "0\r\n");
}

TEST_F(GlobeWindowTest, TheGlobeViewOpensWithItsMenuTickedAndTheEnterButtonMirroringOrbiteglobe) {
    runFor(4, [&] {
        window->view().pickedSatellite = static_cast<short>(indexOf("AO-7"));
        window->item("visuglobe")->trigger();
    });
    ASSERT_TRUE(form4().isOpen());
    EXPECT_FALSE(form4().orbitView());
    EXPECT_TRUE(window->item("visuglobe")->isChecked());
    EXPECT_FALSE(window->item("visuorbite")->isChecked());
    EXPECT_EQ(form4().orbiteglobe()->text().toStdString(), "Orbite");
    EXPECT_EQ(window->enterCaption(), "Orbite");
    EXPECT_TRUE(form4().commande2()->isVisible());
    // Placed below and to the right of the main window, as far as the screen allows.
    const MainWindowPlace main = window->mainWindowPlace();
    const QRect inside = form4().QWidget::geometry();
    const AreaRect wanted =
        InsideOnScreen({main.frame.left + 72 + main.margins.left,
                        main.frame.top + 64 + main.margins.top, inside.width(), inside.height()},
                       main.margins, main.screen);
    EXPECT_EQ(inside, QRect(wanted.left, wanted.top, wanted.width, wanted.height));
}

TEST_F(GlobeWindowTest, AChoiceInTheListOfTheEnlargedWindowFollowsAnotherSatellite) {
    int ao7 = 0;
    runFor(6, [&] {
        const int iss = indexOf("ISS");
        ao7 = indexOf("AO-7");
        window->view().pickedSatellite = static_cast<short>(iss);
        window->item("visuglobe")->trigger();
        form4().agrandir()->click();
        form4().liste1()->setCurrentRow(ao7 - 1);
        form4().chooseFromList();
    });
    ASSERT_GT(ao7, 0);
    EXPECT_EQ(form4().followed(), ao7);
    EXPECT_EQ(AsciiUpper(program.table.names[static_cast<std::size_t>(ao7)]), "AO-7");
}

// The eccentricity is damaged 1.5 s after opening (3.5 s into the run), so the next computation of
// the followed satellite fails and closes the view with its notice.
TEST_F(GlobeWindowTest, AFollowedSatelliteWhoseElementsAreDamagedClosesTheView) {
    int iss = 0;
    dialogs.answer(Answer::Ok);
    runFor(8, [&] {
        iss = indexOf("ISS");
        window->view().pickedSatellite = static_cast<short>(iss);
        window->item("visuglobe")->trigger();
        // An eccentricity the engine cannot place: the satellite reads as decayed.
        pump.after(1500, [&] {
            program.table.elements[static_cast<std::size_t>(iss)].eccentricity = 1.5;
        });
    });
    EXPECT_FALSE(form4().isOpen());
    EXPECT_EQ(dialogs.last().text, "Impossible," +
                                       program.table.names[static_cast<std::size_t>(iss)] +
                                       " s'est volatilisé!!");
    EXPECT_FALSE(window->item("visuglobe")->isChecked());
}

// A "Volatilisé" event marks the satellite's row with "##"; choosing it shows a notice and keeps
// the current satellite followed.
TEST_F(GlobeWindowTest, ADecayedSatelliteInTheListCannotBeFollowed) {
    int ao7 = 0, iss = 0;
    dialogs.answer(Answer::Ok);
    runFor(5, [&] {
        iss = indexOf("ISS");
        ao7 = indexOf("AO-7");
        window->view().pickedSatellite = static_cast<short>(iss);
        window->item("visuglobe")->trigger();
        program.table.eventText[static_cast<std::size_t>(ao7)] = "Volatilisé";
        form4().agrandir()->click();
        form4().liste1()->setCurrentRow(ao7 - 1);
        EXPECT_EQ(form4().liste1()->currentItem()->text().toStdString().substr(0, 2), "##");
        form4().chooseFromList();
    });
    EXPECT_EQ(form4().followed(), iss);
    const std::string name = program.table.names[static_cast<std::size_t>(ao7)];
    EXPECT_EQ(dialogs.records().back().text, name + " s'est volatilisé!!\r\n Impossible ");
}

// Renaming the entry at the followed index looks to the window like a new list A without that
// satellite.
TEST_F(GlobeWindowTest, AFollowedSatelliteRemovedFromTheListClosesTheView) {
    std::string name;
    dialogs.answer(Answer::Ok);
    runFor(8, [&] {
        const int iss = indexOf("ISS");
        name = program.table.names[static_cast<std::size_t>(iss)];
        window->view().pickedSatellite = static_cast<short>(iss);
        window->item("visuglobe")->trigger();
        // Another list A put in the table: the followed satellite is no longer there.
        pump.after(1500,
                   [&, iss] { program.table.names[static_cast<std::size_t>(iss)] = "Other"; });
    });
    EXPECT_FALSE(form4().isOpen());
    EXPECT_EQ(dialogs.last().text,
              "Le Satellite suivi\r\n" + name + "\r\nn'est plus dans la liste.");
    EXPECT_EQ(window->enterCaption(), "ENTER");
}

// At 3.5 s the window is minimised and a redraw is requested; at 7.5 s the image count must not
// have moved. After restoring, the computations left before 12 s must draw again.
TEST_F(GlobeWindowTest, NothingIsDrawnWhileTheWindowIsMinimised) {
    int imagesWhileMinimised = -1, imagesBefore = -1;
    runFor(12, [&] {
        window->view().pickedSatellite = static_cast<short>(indexOf("ISS"));
        window->item("visuglobe")->trigger();
        pump.after(1500, [&] {
            imagesBefore = form4().imagesDrawn();
            form4().setWindowState(Qt::WindowMinimized);
            QApplication::processEvents();
            form4().requestRedraw();
            pump.after(4000, [&] {
                imagesWhileMinimised = form4().imagesDrawn();
                form4().setWindowState(Qt::WindowNoState);
                QApplication::processEvents();
            });
        });
    });
    EXPECT_GE(imagesBefore, 1);
    EXPECT_EQ(imagesWhileMinimised, imagesBefore);
    // Restored: a whole image at the next computation.
    EXPECT_GT(form4().imagesDrawn(), imagesBefore);
}

// Opened from "&Tableau", the view turns the display into the space display, whose strip
// lines keep the followed satellite's trace; the table stays in sight, and comes back
// when the view closes.
TEST_F(GlobeWindowTest, FromTheTableTheGlobeViewKeepsTheTraceOfTheFollowedSatellite) {
    // A satellite in sight: the strip's lines leave out the others of the list.
    int visible = 0;
    // The loop runs downward, so `visible` ends as the lowest index whose event text is "Visible
    // " with its two trailing spaces.
    runFor(6, [&] {
        window->item("tableau")->trigger();
        for (int i = program.table.count; i >= 1; --i)
            if (program.table.eventText[static_cast<std::size_t>(i)] == "Visible  ") visible = i;
        window->view().pickedSatellite = static_cast<short>(visible);
        window->item("visuglobe")->trigger();
    });
    ASSERT_GT(visible, 0);
    ASSERT_TRUE(form4().isOpen());
    // While the view is open, the display type is GlobeDisplay; closing it brings back
    // TableDisplay and the "tableau" tick.
    EXPECT_EQ(program.run.displayType, GlobeDisplay);
    EXPECT_TRUE(surfaces.Image1.visible());
    EXPECT_GE(window->view().traceFile.count, 1);
    form4().efface()->click();
    EXPECT_EQ(program.run.displayType, TableDisplay);
    EXPECT_TRUE(window->item("tableau")->isChecked());
}

// The window opens beside the main window but never past the screen's edge, and its
// enlarged size fits the screen too: a main window near the screen's right edge, and one
// maximised on a 1600 x 1200 screen at the zoom of 2.5 its width gives.
class PlacedGlobeLinks final : public GlobeWindowLinks {
public:
    // Only the place matters here: each case writes it before opening, and the window reads it
    // through mainWindowPlace.
    void globeViewClosed() override {}
    void globeCaptionChanged(const std::string&) override {}
    MainWindowPlace mainWindowPlace() override { return place; }
    MainWindowPlace place;
};

// The window is built without a main window: a one-satellite table, a MainView on NullViewLinks,
// and a fake clock and file system in a scratch directory.
TEST(GlobeWindowPlace, TheWindowStandsWhollyOnTheScreen) {
    Program program;
    program.table.count = 1;
    program.table.names[1] = "Iss";
    NullViewLinks viewLinks;
    MainView view(viewLinks);
    ScriptedDialogs dialogs;
    FakeClock clock(LocalDateTime{2026, 8, 20, 6, 0, 0, 0});
    TempDir root;
    FileSystem fs(root.path());
    PlacedGlobeLinks links;
    GlobeViewWindow form4(program, view, {dialogs, clock, fs}, links);
    const CoastLines coasts;
    const FrameMargins margins{1, 19, 1, 1};
    const AreaRect screen{0, 0, 1600, 1200};
    struct Case {
        AreaRect mainFrame;
        double zoom;
    };
    const Case cases[] = {
        {{940, 100, 647, 506}, 1.0}, // near the right edge
        {{0, 0, 1600, 1200}, 2.5},   // maximised
    };
    // The client geometry grown by the frame margins: the whole window as it stands on the screen,
    // which must fit inside it.
    const auto outside = [&] {
        const QRect in = form4.QWidget::geometry();
        return QRect(in.left() - margins.left, in.top() - margins.top,
                     in.width() + margins.left + margins.right,
                     in.height() + margins.top + margins.bottom);
    };
    const QRect shown(screen.left, screen.top, screen.width, screen.height);
    for (const Case& c : cases) {
        links.place = {c.mainFrame, margins, screen};
        form4.open(1, false, coasts, 129.78, 1, 1, c.zoom);
        EXPECT_TRUE(shown.contains(outside())) << c.zoom << ": " << outside().right();
        // The enlarged size is checked from the same opening, and closeView lets the next case
        // open afresh.
        form4.enlarge();
        EXPECT_TRUE(shown.contains(outside())) << c.zoom << ": " << outside().bottom();
        form4.closeView();
    }
}

} // namespace
} // namespace nuvek::test
