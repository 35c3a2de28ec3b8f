#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

#include "app/list_choice_window.h"
#include "app/list_window.h"
#include "app/main_window.h"
#include "app/start_controller.h"
#include "core/palette.h"
#include "main_window_fixture.h"
#include "platform/canvas_image.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "platform/qt/canvas_widget.h"
#include "support/golden.h"

namespace nuvek::test {
namespace {

// The default installation in the main window with its list windows loaded, as the
// start-up leaves them, a real-time calculation under way.
class ListWindowsTest : public MainWindowFixture {
protected:
    ListWindowsTest() : MainWindowFixture({.listWindows = true}) {
        // Phase 1 stands for a calculation under way;
        // `TheListWindowOpensOverTheMainWindowAndGivesItBack` checks the value it takes after
        // leaving the list window.
        program.run.runPhase = 1;
        // The working menus, as the first pass of the calculation shows them.
        for (const char* menu : {"Menumodif", "listing"})
            program.menus.setVisible(menu, true);
    }

    // A picture of a whole window as a canvas, for the golden comparison.
    Canvas grabbed(QWidget& widget) {
        // The grab goes through a PNG file in the test directory because the canvas takes its
        // pixels through `loadPicture`; the canvas is made at the image's size first so the
        // picture fills it exactly.
        const QImage image = widget.grab().toImage();
        const auto path = root / "grab.png";
        image.save(QString::fromStdString(path.string()), "PNG");
        Canvas canvas(image.width(), image.height());
        canvas.loadPicture(path);
        return canvas;
    }
};

TEST_F(ListWindowsTest, WhileTablesAreStoredTheListWindowIsRefused) {
    program.run.storageOn = true;
    // The information box needs one answer queued beforehand, or the scripted dialogs would have
    // nothing to return.
    dialogs.answer(Answer::Ok);
    trigger(window->item("listing"));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text, "Au préalable arrêtez le stockage!");
    EXPECT_EQ(dialogs.last().title, "Examen des Listes");
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Information);
    EXPECT_FALSE(window->listWindow().isVisible());
}

TEST_F(ListWindowsTest, TheListWindowOpensOverTheMainWindowAndGivesItBack) {
    // The timer is switched on first so the test can see opening the list window stop it and
    // leaving restart it.
    window->startController().clockTimer().setEnabled(true);
    EXPECT_EQ(window->item("listing")->text().toStdString(), "&Listes");
    trigger(window->item("listing"));
    ListWindow& form3 = window->listWindow();
    EXPECT_TRUE(form3.isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->startController().clockTimer().enabled());
    EXPECT_EQ(form3.windowTitle().toStdString(),
              "Q9ZZ   -->  ***  Listes  des  Satellites   en  Mémoire  ***  <--   Q9ZZ");
    EXPECT_EQ(form3.size(), window->size());
    EXPECT_FALSE(form3.enterButton()->isDefault());
    EXPECT_TRUE(form3.item("jourauto")->isVisible());
    EXPECT_EQ(form3.item("jourauto")->text().toStdString(), "&Mise à jour automatique");
    EXPECT_TRUE(form3.item("retourlistec")->isVisible());

    // A new list A by clicks in list B, then back to the calculation.
    trigger(form3.item("listea"));
    EXPECT_TRUE(form3.item("listea")->isChecked());
    ListWindowCommands& commands = window->listWindowCommands();
    // A default canvas carries the pictures' font, so its line step gives the height of one row in
    // list B's picture. A click at `10 + step * n` in the picture's own pixels lands on row n.
    const double step = ListBLineStep(Canvas()); // the pictures' font
    commands.clickListB(10 + step * 20);         // Qo-100
    commands.clickListB(10 + step * 3);          // Iss
    QApplication::processEvents();
    // The entry field collects the clicked row numbers in click order, joined by commas: rows 20
    // then 3 give "20,3".
    EXPECT_EQ(form3.entryField()->text().toStdString(), "20,3");
    form3.enterButton()->click();
    // Enter builds list A from the entry in that order, so table slot 1 holds row 20's satellite
    // and slot 2 holds row 3's.
    EXPECT_EQ(program.lists.listA.count(), 2);
    EXPECT_EQ(program.table.names[1], "Qo-100");
    EXPECT_EQ(program.table.names[2], "Iss");
    EXPECT_FALSE(form3.item("listea")->isChecked());

    dialogs.answer(Answer::No); // the new list is not saved
    // Cleared first, so the value 1 checked below can only come from leaving the list window.
    program.run.restartRequest = 0;
    trigger(form3.item("fin"));
    EXPECT_FALSE(form3.isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->startController().clockTimer().enabled());
    EXPECT_EQ(program.run.restartRequest, 1);
    EXPECT_EQ(program.run.runPhase, 4);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text,
              "Voulez-vous sauvegarder cette\r\nnouvelle liste deSatellites ? \r\n"
              "Si Oui, vous perdez l'originale.");
    // Answering No to the save question leaves no save of list A pending.
    EXPECT_EQ(program.lists.pendingListASave, 0);
}

TEST_F(ListWindowsTest, TheListWindowWithTheDefaultLists) {
    trigger(window->item("listing"));
    ListWindow& form3 = window->listWindow();
    // The menu bar's height is added so the central widget, which is what gets grabbed, comes out
    // at exactly 638 x 440.
    form3.resize(638, 440 + form3.menuBar()->sizeHint().height());
    QApplication::processEvents();
    Canvas shown = grabbed(*form3.centralWidget());
    EXPECT_TRUE(matchesGolden(shown, "app/list_window", {200, 8}));
}

TEST_F(ListWindowsTest, TheListChoiceShownFromTheSatelliteMenu) {
    // The item is unchecked before it is triggered. With list C holding entries this brings up the
    // choice window, its countdown and one beep.
    program.menus.setChecked("satellitetout", false);
    trigger(window->item("satellitetout"));
    ListChoiceWindow& form5 = window->listChoiceWindow();
    EXPECT_TRUE(form5.isVisible());
    EXPECT_TRUE(window->listChoiceCountdownRunning());
    EXPECT_EQ(beep.count, 1);
    EXPECT_EQ(form5.windowTitle().toStdString(), "**  Choisir  la liste des Satellites **");
    EXPECT_EQ(form5.item("confirme")->text().toStdString(), "&Confirmation de la Liste en cours");
    EXPECT_TRUE(form5.item("aliste")->isChecked());
    Canvas shown = grabbed(*form5.centralWidget());
    EXPECT_TRUE(matchesGolden(shown, "app/list_choice_window", {200, 8}));

    // "ENTER" of the main window while the countdown runs.
    window->driver().start().enter();
    EXPECT_FALSE(window->listChoiceCountdownRunning());
    EXPECT_EQ(program.station.listChoice, "A");

    trigger(form5.item("bliste"));
    EXPECT_FALSE(form5.isVisible());
    EXPECT_EQ(program.station.listChoice, "B");
    // Choosing B copies the stored list B into the working list A, and its reference day comes
    // with it.
    EXPECT_EQ(program.lists.listA.referenceDay, program.lists.storedListB.referenceDay);
}

// Twice the design size: the pictures drawn again at twice the scale, the controls at
// twice their places with fonts twice as large.
TEST_F(ListWindowsTest, TheListWindowTwiceTheDesignSizeDrawsItsPicturesAtTwiceTheScale) {
    trigger(window->item("listing"));
    ListWindow& form3 = window->listWindow();
    trigger(form3.item("listea"));
    // The zoom and font size in force before the resize give the font's size at zoom 1, which the
    // check on the font below relies on.
    const double placed = form3.zoom();
    const double fontSize = form3.entryField()->font().pointSizeF();
    // The frame and menu bar are whatever the window's size adds to its central widget's size;
    // adding them makes the central widget exactly twice 638 x 440.
    form3.resize(QSize(2 * 638, 2 * 440) + (form3.size() - form3.centralWidget()->size()));
    QApplication::processEvents();
    EXPECT_EQ(form3.zoom(), 2);
    const ListWindowSurfaces& s = window->listSurfaces();
    const SatelliteColours& colours = window->view().satelliteColours;
    const std::pair<const Canvas*, std::function<void(Canvas&)>> pictures[] = {
        {&s.Image1,
         [&](Canvas& c) { DrawListPicture(c, program.lists.listB, ListPicture::ListB, colours); }},
        {&s.Image4, [&](Canvas& c) {
             DrawListPicture(c, program.lists.listA, ListPicture::WorkingListA, colours);
         }}};
    for (const auto& [picture, draw] : pictures) {
        EXPECT_EQ(picture->scale(), 2);
        // `drawnAfresh` holds the picture against the same drawing done again at its present
        // scale.
        EXPECT_TRUE(drawnAfresh(*picture, draw));
    }
    // The frames of the entry, drawn again at the new scale: drawing them again changes
    // nothing.
    EXPECT_EQ(s.form.scale(), 2);
    const QImage form = canvasImage(s.form);
    window->listWindowCommands().redrawPictures();
    // Redrawing at the same scale must leave the form's frames unchanged pixel for pixel.
    EXPECT_TRUE(form == canvasImage(s.form));
    EXPECT_EQ(form3.entryField()->geometry(), zoomedRect(178, 279, 289, 28, 2));
    // The expected size is derived from the earlier one: for example, 8 pt at zoom 1 becomes 16 pt
    // at zoom 2.
    EXPECT_NEAR(form3.entryField()->font().pointSizeF(), fontSize / placed * 2, 1e-9);
    // A click on list B's picture still counts in its own pixels.
    const QRect listB =
        zoomedRect(s.Image1.left(), s.Image1.top(), s.Image1.width(), s.Image1.height(), 2);
    const double step = ListBLineStep(s.Image1);
    // Row 3's position in the picture's own pixels is `10 + step * 3`. It is doubled into screen
    // pixels and offset from the zoomed picture's top-left corner, 20 pixels in from its left
    // edge.
    const QPoint at(listB.left() + 20, listB.top() + static_cast<int>(2 * (10 + step * 3)));
    QWidget* picture = form3.centralWidget()->childAt(at);
    ASSERT_NE(picture, nullptr);
    const QPointF local = picture->mapFrom(form3.centralWidget(), at);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QApplication::processEvents();
    // The widget scales the press back down to picture pixels, so row 3 alone is picked.
    EXPECT_EQ(form3.entryField()->text().toStdString(), "3");
}

// The list choice twice its design size: its pictures drawn again at twice the scale, its
// text boxes at twice their places with fonts twice as large.
TEST_F(ListWindowsTest, TheListChoiceTwiceItsDesignSizeShowsEverythingTwiceAsLarge) {
    program.menus.setChecked("satellitetout", false);
    trigger(window->item("satellitetout"));
    ListChoiceWindow& form5 = window->listChoiceWindow();
    ASSERT_TRUE(form5.isVisible());
    EXPECT_EQ(form5.zoom(), 1);
    const QLabel* instructions = nullptr;
    for (const QLabel* label : form5.findChildren<QLabel*>())
        if (label->geometry() == QRect(118, 6, 288, 262)) instructions = label;
    ASSERT_NE(instructions, nullptr);
    const double fontSize = instructions->font().pointSizeF();
    // Doubling the whole window, frame included, is enough to bring the zoom to 2.
    form5.resize(form5.size() * 2);
    QApplication::processEvents();
    EXPECT_EQ(form5.zoom(), 2);
    EXPECT_EQ(instructions->geometry(), zoomedRect(118, 6, 288, 262, 2));
    EXPECT_DOUBLE_EQ(instructions->font().pointSizeF(), 2 * fontSize);
    const ListChoiceSurfaces& s = window->listChoiceSurfaces();
    EXPECT_EQ(s.Image1.scale(), 2);
    EXPECT_TRUE(drawnAfresh(s.Image1, [&](Canvas& c) {
        // The choice picture of the stored list A is drawn with the canvas's own character width,
        // which grows with its scale.
        DrawChoicePicture(c, program.lists.storedListA, window->view().satelliteColours,
                          c.charWidth());
    }));
    EXPECT_EQ(s.Image2.scale(), 2);
    const QImage listB = canvasImage(s.Image2);
    window->listChoice().redrawPictures();
    // Redrawing the list B picture at scale 2 must give the same image.
    EXPECT_TRUE(listB == canvasImage(s.Image2));
}

TEST_F(ListWindowsTest, AnEmptyListCNeverShowsTheChoice) {
    // With list C emptied, triggering the satellite menu opens no choice window and starts no
    // countdown.
    program.lists.listC.entries.clear();
    trigger(window->item("satellitetout"));
    EXPECT_FALSE(window->listChoiceWindow().isVisible());
    EXPECT_FALSE(window->listChoiceCountdownRunning());
}

} // namespace
} // namespace nuvek::test
