#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/doc_window.h"
#include "app/locator_window.h"
#include "app/main_window.h"
#include "app/table_browser_window.h"
#include "locator/locator_screens.h"
#include "main_window_fixture.h"
#include "platform/canvas_image.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "platform/qt/canvas_widget.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// The default installation's main window with a stored table in its table directory.
class TextWindowsTest : public MainWindowFixture {
protected:
    TextWindowsTest() {
        std::string table = " Q9ZZ\r\n JN18EU\r\n Durée = 24 heures Précis. Normale\r\n";
        for (int i = 0; i < 120; ++i)
            table += "    10h" + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60) +
                     "m00     AO-07     10    5    1500    800  Visible        12\r\n";
        writeFile(fs.resolve(program.paths.storageDir + "\\AO-07.IMP"), table);
    }
};

TEST_F(TextWindowsTest, TheBrowserOpensOverTheMainWindowAndReadsATable) {
    trigger(window->item("lectab"));
    TableBrowserWindow* memoire = window->tableBrowserWindow();
    ASSERT_NE(memoire, nullptr);
    EXPECT_TRUE(memoire->isVisible());
    EXPECT_EQ(memoire->windowTitle().toStdString(),
              "Q9ZZ      ----->    Mémoire des Tableaux    <-----    Q9ZZ");
    EXPECT_FALSE(memoire->item("info")->isEnabled());
    // The choice list waits for a line: the first is chosen as Enter would.
    QTimer::singleShot(0, [memoire] {
        QListWidget* list = memoire->choiceList();
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text().left(11), "AO-07.IMP (");
        emit list->itemActivated(list->item(0));
    });
    memoire->item("fichier")->trigger();
    EXPECT_FALSE(memoire->choiceList()->isVisible());
    EXPECT_EQ(memoire->windowTitle().toStdString(),
              "Q9ZZ  ---->     TABLEAU en Mémoire : AO-07.IMP      <----  Q9ZZ");
    EXPECT_TRUE(memoire->scrollBar()->isVisibleTo(memoire));
    EXPECT_EQ(memoire->scrollBar()->maximum(), memoire->browser().scrollBar().maximum);
    EXPECT_TRUE(memoire->item("texte")->isEnabled());
    EXPECT_TRUE(memoire->item("info")->isEnabled());
    memoire->scrollBar()->setValue(20);
    EXPECT_EQ(memoire->browser().scrollBar().value, 20);
    // The main window's clock shows the UTC time at the foot of the page too.
    const Canvas& clockPicture = memoire->clockPicture();
    const auto inked = [&] {
        int n = 0;
        for (int y = 0; y < clockPicture.height(); ++y)
            for (int x = 0; x < clockPicture.width(); ++x)
                n += clockPicture.pixel(x, y) != clockPicture.backColor();
        return n;
    };
    EXPECT_EQ(inked(), 0);
    window->utcClockTicked("10:00:00");
    EXPECT_GT(inked(), 50);
    EXPECT_GT(clockPicture.top(), memoire->page().height() - 25);
    memoire->item("fin")->trigger();
    EXPECT_FALSE(memoire->isVisible());
    EXPECT_EQ(program.run.userSignal, 1);
}

TEST_F(TextWindowsTest, AnnulerLeavesTheBrowserEmpty) {
    trigger(window->item("lectab"));
    TableBrowserWindow* memoire = window->tableBrowserWindow();
    QTimer::singleShot(0, [memoire] { memoire->cancelButton()->click(); });
    memoire->item("fichier")->trigger();
    EXPECT_EQ(memoire->browser().currentTable(), "AUCUN");
    EXPECT_TRUE(memoire->item("imptab")->isEnabled());
}

TEST_F(TextWindowsTest, TheDocumentationReplacesTheMainWindowUntilFin) {
    trigger(window->item("document1"));
    DocWindow* doc = window->docWindow();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(doc->viewer().kind(), DocKind::Manual);
    EXPECT_GT(doc->viewer().lines().size(), 50u);
    EXPECT_EQ(doc->item("continu")->shortcut(), QKeySequence(Qt::Key_F3));
    doc->item("fin")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(doc->isVisible());
    EXPECT_TRUE(window->isVisible());
    trigger(window->item("nouveau"));
    EXPECT_EQ(doc->viewer().kind(), DocKind::News);
}

// The scroll bar pages by the lines the window shows, counted on the page at its size on
// the screen, not at the size it had before it was first shown.
TEST_F(TextWindowsTest, TheDocumentationPagesByTheLinesOnTheScreen) {
    trigger(window->item("document1"));
    DocWindow* doc = window->docWindow();
    ASSERT_NE(doc, nullptr);
    QApplication::processEvents();
    const DocViewer& viewer = doc->viewer();
    const int step = viewer.linesPerPage() - 6;
    EXPECT_GT(step, 20);
    EXPECT_EQ(viewer.scrollBar().largeStep, step);
    const int count = static_cast<int>(viewer.lines().size());
    EXPECT_EQ(viewer.scrollBar().maximum, count - count % step);
    const QScrollBar* bar = doc->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pageStep(), step);
    EXPECT_EQ(bar->maximum(), viewer.scrollBar().maximum);
}

TEST_F(TextWindowsTest, TheDocumentationIsRefusedWhileStoring) {
    program.run.calcMode = AccessHours;
    ASSERT_TRUE(window->driver().storage().start());
    dialogs.answer(Answer::Ok);
    trigger(window->item("document1"));
    EXPECT_EQ(dialogs.last().text, "Au préalable arrêtez le stockage!");
    EXPECT_EQ(dialogs.last().title, "Lecture de la Documentation");
    EXPECT_EQ(window->docWindow(), nullptr);
}

// Keys typed into a box, one by one, as the user types them.
void TypeInto(QLineEdit* box, const std::string& text) {
    for (const char c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(box, &press);
    }
    QApplication::processEvents();
}

TEST_F(TextWindowsTest, TheLocatorWindowBuildsADistanceTable) {
    trigger(window->item("locazim"));
    LocatorWindow* locaz = window->locatorWindow();
    ASSERT_NE(locaz, nullptr);
    EXPECT_TRUE(locaz->isVisible());
    EXPECT_TRUE(window->isVisible()); // the calculation goes on beside it
    EXPECT_EQ(locaz->windowTitle().toStdString(), "****     Locator/Azimut/Distance     ****");
    const int ownWidth = locaz->frameGeometry().width();
    EXPECT_LT(ownWidth, window->frameGeometry().width());

    trigger(locaz->item("tablqt"));
    ASSERT_TRUE(locaz->box(1)->isVisible());
    TypeInto(locaz->box(1), "n");
    EXPECT_FALSE(locaz->box(1)->isVisible());
    EXPECT_EQ(locaz->frameGeometry().width(), window->frameGeometry().width());
    const char* locators[] = {"io91wm", "JN19AA", "JO20AA"};
    const char* choices[] = {"1", "1", "3"};
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(locaz->box(2)->isVisible()) << n;
        EXPECT_TRUE(locaz->box(2)->hasFocus() || !locaz->isActiveWindow());
        TypeInto(locaz->box(2), locators[n]);
        ASSERT_TRUE(locaz->box(5)->isVisible()) << n;
        TypeInto(locaz->box(5), choices[n]);
    }
    EXPECT_EQ(locaz->tool().table().rows.size(), 3u);
    EXPECT_EQ(locaz->tool().table().rows[0].qth, "IO91WM");
    ASSERT_TRUE(locaz->button(1)->isVisible());
    EXPECT_EQ(locaz->button(1)->text().toStdString(), "Enter");
    // "Faire (Enter) pour retour au Menu": the Enter key presses it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(locaz->button(1), &enter);
    QApplication::processEvents();
    EXPECT_FALSE(locaz->button(1)->isVisible());
    EXPECT_EQ(locaz->frameGeometry().width(), ownWidth);

    // The close box is "&Fin"; the table is kept for the next opening.
    locaz->close();
    QApplication::processEvents();
    EXPECT_FALSE(locaz->isVisible());
    trigger(window->item("locazim"));
    trigger(locaz->item("lectabl"));
    EXPECT_EQ(locaz->tool().table().rows.size(), 3u);
    EXPECT_TRUE(locaz->button(1)->isVisible());
}

// Gives the window's inside, under its menu bar, that size.
void ResizeInside(QMainWindow* window, QSize inside) {
    window->resize(inside + (window->size() - window->centralWidget()->size()));
    QApplication::processEvents();
}

// Twice the main window's design drawing size: the page and the clock are twice as large,
// drawn again at twice the scale; the page holds the lines of the design size.
TEST_F(TextWindowsTest, TheBrowserTwiceTheDesignSizeShowsItsPageTwiceAsLarge) {
    trigger(window->item("lectab"));
    TableBrowserWindow* memoire = window->tableBrowserWindow();
    const double placed = memoire->zoom();
    // Over the main window, as large as its drawing area but for the menu bars.
    EXPECT_NEAR(placed, window->zoom(), 0.01);
    const auto chooseFirst = [memoire] {
        emit memoire->choiceList()->itemActivated(memoire->choiceList()->item(0));
    };
    QTimer::singleShot(0, chooseFirst);
    memoire->item("fichier")->trigger();
    window->utcClockTicked("10:00:00");
    const double fontSize = memoire->choiceList()->font().pointSizeF();

    ResizeInside(memoire, QSize(2 * 638, 2 * 440));
    EXPECT_EQ(memoire->zoom(), 2);
    const Canvas& page = memoire->page();
    EXPECT_EQ(page.scale(), 2);
    EXPECT_EQ(page.height(), 440);
    EXPECT_EQ(page.width(), (2 * 638 - memoire->scrollBar()->width() + 1) / 2);
    EXPECT_EQ(canvasImage(page).size(), QSize(2 * page.width(), 2 * page.height()));
    EXPECT_EQ(memoire->scrollBar()->geometry().right(), 2 * 638 - 1);
    // Drawn afresh at the new scale, not stretched: drawing again changes nothing.
    const QImage shown = canvasImage(page);
    memoire->browser().drawPage();
    EXPECT_TRUE(shown == canvasImage(page));
    const Canvas& clock = memoire->clockPicture();
    EXPECT_EQ(clock.top(), page.height() - clock.height() - 2);
    const QImage clockShown = canvasImage(clock);
    EXPECT_EQ(clockShown.size(), QSize(2 * clock.width(), 2 * clock.height()));
    window->utcClockTicked("10:00:00");
    EXPECT_TRUE(clockShown == canvasImage(clock));

    // The choice list stands at twice its place on the page, its text twice as large.
    QTimer::singleShot(0, [&] {
        const int listHeight = static_cast<int>(std::lround(13.35)) + 5; // one table
        EXPECT_EQ(memoire->choiceList()->geometry(),
                  zoomedRect(page.width() / 2 - 120, 40, 240, listHeight, 2));
        EXPECT_NEAR(memoire->choiceList()->font().pointSizeF(), fontSize / placed * 2, 1e-9);
        chooseFirst();
    });
    memoire->item("fichier")->trigger();
}

// The documentation twice the main window's design size: its page twice as large, with the
// lines of the design size, drawn again at twice the scale.
TEST_F(TextWindowsTest, TheDocumentationTwiceTheDesignSizeShowsItsPageTwiceAsLarge) {
    trigger(window->item("document1"));
    DocWindow* doc = window->docWindow();
    ResizeInside(doc, QSize(638, 440));
    EXPECT_EQ(doc->zoom(), 1);
    const int lines = doc->viewer().linesPerPage();
    ResizeInside(doc, QSize(2 * 638, 2 * 440));
    EXPECT_EQ(doc->zoom(), 2);
    const Canvas& page = doc->page();
    EXPECT_EQ(page.scale(), 2);
    EXPECT_EQ(page.height(), 440);
    EXPECT_EQ(canvasImage(page).size(), QSize(2 * page.width(), 2 * page.height()));
    // The text as large against the page as at the design size: about as many lines (the
    // font's own measures at each scale differ a little), not twice as many.
    EXPECT_NEAR(doc->viewer().linesPerPage(), lines, 2);
    EXPECT_EQ(doc->scrollBar()->geometry().right(), 2 * 638 - 1);
    const QImage shown = canvasImage(page);
    doc->viewer().drawPage();
    EXPECT_TRUE(shown == canvasImage(page));
}

// The locator window opens at the main window's zoom; made twice as large, it shows its
// screen drawn again at twice that scale, its boxes and buttons at twice their places with
// fonts twice as large.
TEST_F(TextWindowsTest, TheLocatorWindowTwiceAsLargeShowsEverythingTwiceAsLarge) {
    trigger(window->item("locazim"));
    LocatorWindow* locaz = window->locatorWindow();
    const double placed = window->zoom();
    EXPECT_EQ(locaz->zoom(), placed);
    trigger(locaz->item("nouvcoord"));
    QLineEdit* box = locaz->box(2);
    ASSERT_TRUE(box->isVisible());
    const QFont font = box->font();
    const auto boxPlace = [&](double zoom) {
        const TextScreen& screen = locaz->tool().screen();
        const LocatorBox& b = locaz->tool().controls().Texte2;
        return zoomedRect(static_cast<int>(b.x * screen.cw()), static_cast<int>(b.y * screen.ch()),
                          static_cast<int>(std::max(b.width, kStandardBoxWidth) * screen.cw()),
                          static_cast<int>(1.6 * screen.ch()), zoom);
    };
    EXPECT_EQ(box->geometry(), boxPlace(placed));

    locaz->resize(locaz->size() * 2);
    QApplication::processEvents();
    const double zoom = 2 * placed;
    EXPECT_EQ(locaz->zoom(), zoom);
    const Canvas& screen = locaz->screen();
    EXPECT_EQ(screen.scale(), zoom);
    EXPECT_EQ(canvasImage(screen).size(),
              QSize(static_cast<int>(std::lround(screen.width() * zoom)),
                    static_cast<int>(std::lround(screen.height() * zoom))));
    // Not the old picture stretched: the screen as drawn at that scale.
    EXPECT_TRUE(drawnAfresh(screen, [](Canvas& c) {
        TextScreen fresh(c);
        DrawLocatorEntry(fresh);
    }));
    EXPECT_EQ(box->geometry(), boxPlace(zoom));
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 2 * font.pointSizeF());
    // The screen fills the window it is shown in.
    const QSize area = locaz->centralWidget()->size();
    EXPECT_GE(screen.width() * zoom, area.width() - 1);
    EXPECT_GE(screen.height() * zoom, area.height() - 1);

    // A screen over the main window takes its zoom, and follows the window's size there too.
    trigger(locaz->item("lectabl"));
    EXPECT_EQ(locaz->zoom(), placed);
    QPushButton* button = locaz->button(1);
    ASSERT_TRUE(button->isVisible());
    // The button after the foot's invitation, wherever its text ends at the scale drawn.
    const auto buttonPlace = [&](double zoom) {
        const TextScreen& screen = locaz->tool().screen();
        const LocatorButton& b = locaz->tool().controls().Commande1;
        return QPoint(static_cast<int>(std::lround(static_cast<int>(b.x * screen.cw()) * zoom)),
                      static_cast<int>(std::lround(static_cast<int>(b.y * screen.ch()) * zoom)));
    };
    EXPECT_EQ(button->pos(), buttonPlace(placed));
    const QSize size = button->size();
    locaz->resize(locaz->size() * 2);
    QApplication::processEvents();
    EXPECT_EQ(locaz->zoom(), 2 * placed);
    EXPECT_EQ(button->pos(), buttonPlace(2 * placed));
    EXPECT_NEAR(button->width(), 2 * size.width(), 2);
    EXPECT_NEAR(button->height(), 2 * size.height(), 2);
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 2 * font.pointSizeF());
    // Clicks still land on the buttons it shows.
    button->click();
    QApplication::processEvents();
    EXPECT_FALSE(button->isVisible());
}

} // namespace
} // namespace nuvek::test
