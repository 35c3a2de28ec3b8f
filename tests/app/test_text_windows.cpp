#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/doc_window.h"
#include "app/main_window.h"
#include "app/table_browser_window.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "startup_fixture.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// The default installation's main window with a stored table in its table directory.
class TextWindowsTest : public InstallationTest {
protected:
    TextWindowsTest() {
        EXPECT_TRUE(FindAndCheckConfiguration(services()));
        EXPECT_TRUE(LoadStationFiles(services()));
        EXPECT_TRUE(LoadListFiles(services()));
        window = std::make_unique<MainWindow>(
            program, surfaces, WindowDevices{pump, dialogs, clock, beep, fs, launcher, printer});
        window->showMainWindow();
        QApplication::processEvents();
        std::string table = " Q9ZZ\r\n JN18EU\r\n Durée = 24 heures Précis. Normale\r\n";
        for (int i = 0; i < 120; ++i)
            table += "    10h" + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60) +
                     "m00     AO-07     10    5    1500    800  Visible        12\r\n";
        writeFile(fs.resolve(program.paths.storageDir + "\\AO-07.IMP"), table);
    }

    void trigger(QAction* action) {
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }

    MainSurfaces surfaces;
    FakeClock clock{LocalDateTime{2026, 8, 20, 6, 0, 0, 0}};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingProcessLauncher launcher;
    RecordingPrinter printer;
    std::unique_ptr<MainWindow> window;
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

TEST_F(TextWindowsTest, TheDocumentationIsRefusedWhileStoring) {
    program.run.calcMode = AccessHours;
    ASSERT_TRUE(window->driver().storage().start());
    dialogs.answer(Answer::Ok);
    trigger(window->item("document1"));
    EXPECT_EQ(dialogs.last().text, "Au préalable arrêtez le stockage!");
    EXPECT_EQ(dialogs.last().title, "Lecture de la Documentation");
    EXPECT_EQ(window->docWindow(), nullptr);
}

} // namespace
} // namespace nuvek::test
