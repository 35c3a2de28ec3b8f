/*
 * Drives the list window's transponder dialog through its menu item and buttons, checking what it
 * shows from the transponder file and what it writes back. The fixture writes a file holding a
 * comment line and three transponder lines, loads it into the program's lists and opens the list
 * window, so every test starts from the same three rows. open() triggers the menu item and returns
 * the dialog. cell() reads a table cell, and the satellite column is read from a combo box rather
 * than from an item.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "app/list_window.h"
#include "app/transponder_window.h"
#include "main_window_fixture.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// The list window open over the main window, its transponder dialog opened from its menu
// on a small transponder file.
class TransponderWindowTest : public MainWindowFixture {
protected:
    // List windows are asked of the fixture because the dialog's menu item belongs to the list
    // window.
    TransponderWindowTest() : MainWindowFixture({.listWindows = true}) {
        program.run.runPhase = 1;
        // The working menus, as the first pass of the calculation shows them.
        for (const char* menu : {"Menumodif", "listing"})
            program.menus.setVisible(menu, true);
        // Lines end in CR LF and hold a quoted name, the downlink, the uplink, a quoted mode and
        // the inverted flag. Both AO-7 lines use the same satellite, so their order decides which
        // one is followed.
        writeFile(transponderFile(), "# mes transpondeurs\r\n"
                                     "\"AO-7\",145.95,432.15,\"SSB/CW\",1\r\n"
                                     "\"ISS\",437.8,145.99,\"FM\",0\r\n"
                                     "\"AO-7\",145.97,0,\"CW\",0\r\n");
        // The dialog fills its table from these loaded entries, so loading must come before
        // open().
        LoadTransponders(program, fs);
        // The transponder item lives in the list window, which this menu item opens.
        trigger(window->item("listing"));
    }

    std::filesystem::path transponderFile() const { return file("elements/transpon1.dat"); }

    // EXPECT_NE rather than ASSERT_NE, because gtest's fatal assertions cannot be used in a
    // function that returns a value. A null dialog is still dereferenced after the failure is
    // recorded.
    TransponderWindow& open() {
        trigger(window->listWindow().item("transpondeurs"));
        TransponderWindow* dialog = window->transponderWindow();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    // Column 0 is a combo box set into the cell, and the other columns are plain items. Calling it
    // on a row or column the table lacks dereferences null.
    static std::string cell(TransponderWindow& w, int row, int column) {
        if (column == 0)
            return qobject_cast<QComboBox*>(w.table()->cellWidget(row, 0))
                ->currentText()
                .toStdString();
        return w.table()->item(row, column)->text().toStdString();
    }
};

TEST_F(TransponderWindowTest, TheMenuItemOpensTheDialogOnTheFile) {
    QAction* item = window->listWindow().item("transpondeurs");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "&Transpondeurs...");
    // In the menu that modifies the lists, after list B.
    const auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title().toStdString(), "&Modifier les listes");

    TransponderWindow& dialog = open();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Transpondeurs");
    QStringList headers;
    for (int c = 0; c < dialog.table()->columnCount(); ++c)
        headers << dialog.table()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers.join("|").toStdString(),
              "Satellite|Descente (MHz)|Montée (MHz)|Mode|Inversé");
    EXPECT_EQ(dialog.hint()->text().toStdString(),
              "La radio suit la première ligne de chaque satellite : « Monter » la place avant "
              "les autres.");
    for (const char* caption : {"Ajouter", "Supprimer", "Monter", "Enregistrer", "Annuler"})
        EXPECT_NE(dialog.button(caption), nullptr) << caption;
    ASSERT_EQ(dialog.table()->rowCount(), 3);
    // The combo shows list B's spelling "Ao-7", not the file's "AO-7", so the file's name is
    // matched to a list B entry.
    EXPECT_EQ(cell(dialog, 0, 0), "Ao-7");
    EXPECT_EQ(cell(dialog, 1, 1), "437.8");
    EXPECT_EQ(cell(dialog, 1, 2), "145.99");
    EXPECT_EQ(cell(dialog, 2, 3), "CW");
    // The last field of a line, 1 or 0, becomes the check state of the Inversé column.
    EXPECT_EQ(dialog.table()->item(0, 4)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.table()->item(1, 4)->checkState(), Qt::Unchecked);
    // The satellite is chosen among list B's names.
    const auto* choice = qobject_cast<QComboBox*>(dialog.table()->cellWidget(0, 0));
    // Every name in list B is offered, so the combo's count follows the list and not the file.
    EXPECT_EQ(choice->count(), program.lists.listB.count());
    EXPECT_EQ(choice->itemText(3).toStdString(), "Ao-7");
}

TEST_F(TransponderWindowTest, RaisedAddedAndRemovedLinesAreSavedAndReloaded) {
    TransponderWindow& dialog = open();
    // The CW beacon becomes what the radio follows for Ao-7.
    dialog.table()->selectRow(2);
    // A single click takes row 2 to row 0, past the ISS row, so the line is placed before the
    // other lines of its satellite and not just one row higher. The selection follows it.
    dialog.button("Monter")->click();
    EXPECT_EQ(dialog.table()->currentRow(), 0);
    EXPECT_EQ(cell(dialog, 0, 3), "CW");
    // A line for Iss, after its first, typed the French way.
    dialog.table()->selectRow(2);
    // The new line copies the satellite of the selected row and goes in after it, here as row 3.
    dialog.button("Ajouter")->click();
    ASSERT_EQ(dialog.table()->rowCount(), 4);
    EXPECT_EQ(cell(dialog, 3, 0), "Iss");
    // The comma is accepted as a decimal point and saved as 145.8. The uplink left blank is saved
    // as 0.
    dialog.table()->item(3, 1)->setText("145,8");
    dialog.table()->item(3, 3)->setText("SSTV");
    // The Ao-7 transponder goes.
    dialog.table()->selectRow(1);
    dialog.button("Supprimer")->click();
    ASSERT_EQ(dialog.table()->rowCount(), 3);

    // On success no message box is recorded and the dialog closes. processEvents lets the close
    // take effect before the checks.
    dialog.button("Enregistrer")->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_FALSE(dialog.isVisible());
    // The comment line is kept and names are written in capitals. The order of the rows is the
    // table's: the raised CW line comes first, and the removed 145.95 line is gone.
    EXPECT_EQ(readFile(transponderFile()), "# mes transpondeurs\r\n"
                                           "\"AO-7\",145.97,0,\"CW\",0\r\n"
                                           "\"ISS\",437.8,145.99,\"FM\",0\r\n"
                                           "\"ISS\",145.8,0,\"SSTV\",0\r\n");
    // The saved lists are reloaded into the program, so the first Ao-7 line, the CW beacon at
    // 145.97, is now the followed one.
    const auto followed =
        FollowedTransponder(program.lists.transponders, program.lists.listB, "Ao-7");
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->downlinkMHz, 145.97);
}

TEST_F(TransponderWindowTest, AWrongNumberNamesItsLineAndNothingIsSaved) {
    const std::string before = readFile(transponderFile());
    TransponderWindow& dialog = open();
    dialog.table()->item(1, 2)->setText("145.99.1");
    // Queues the answer for the message box that the failed save raises.
    dialogs.answer(Answer::Ok);
    dialog.button("Enregistrer")->click();
    // A refused save shows exactly one message and keeps the dialog open. The file is left as it
    // was.
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text,
              "Ligne 2 : montée « 145.99.1 » invalide (0, ou de 0,1 à 300000 MHz).");
    EXPECT_EQ(dialogs.last().title, "Transpondeurs");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(readFile(transponderFile()), before);

    // Cancel closes without writing and leaves the loaded entries at their three lines.
    dialog.button("Annuler")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(readFile(transponderFile()), before);
    EXPECT_EQ(program.lists.transponders.entries.size(), 3u);
}

} // namespace
} // namespace nuvek::test
