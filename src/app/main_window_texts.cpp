// The main window with its windows of text: the stored-table browser "Mémoire" opened by
// "&Traitement Tableaux stockés", and the documentation window "doc" of the menu "&Doc".
#include "app/doc_window.h"
#include "app/main_window.h"
#include "app/table_browser_window.h"

namespace nuvek {

void MainWindow::buildTextWindows() {
    setCommand("lectab", [this] { openTableBrowser(); });
    setCommand("nouveau", [this] { openDocumentation(DocKind::News); });
    setCommand("document1", [this] { openDocumentation(DocKind::Manual); });
}

void MainWindow::openDocumentation(DocKind kind) {
    if (driver_.storage().running()) {
        devices_.dialogs.message("Au préalable arrêtez le stockage!", "Lecture de la Documentation",
                                 DialogButtons::Ok, DialogIcon::Information);
        return;
    }
    if (!doc_)
        doc_ = std::make_unique<DocWindow>(program_, devices_.dialogs, devices_.fs,
                                           devices_.printer, *this, this);
    // dimensions: over the main window, at its size; the file is read again each time.
    doc_->open(kind, geometry());
    hide();
}

// Back to the calculation, which takes its display again.
void MainWindow::documentationClosed() {
    doc_->hide();
    showMainWindow();
    program_.run.userSignal = 1;
}

void MainWindow::tableBrowserClosed() {
    activateWindow();
    raise();
}

void MainWindow::openTableBrowser() {
    if (driver_.storage().refuseBrowserWhileStoring()) return;
    if (!memoire_)
        memoire_ = std::make_unique<TableBrowserWindow>(program_, devices_.dialogs, devices_.fs,
                                                        devices_.printer, *this, this);
    // dimensionmemoire: over the main window, at its size.
    memoire_->resize(size());
    memoire_->move(frameGeometry().topLeft());
    memoire_->show();
    memoire_->raise();
    memoire_->activateWindow();
}

} // namespace nuvek
