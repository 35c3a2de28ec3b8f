// The main window with its windows of text: the stored-table browser "Mémoire" opened by
// "&Traitement Tableaux stockés".
#include <QPushButton>

#include "app/main_window.h"
#include "app/table_browser_window.h"

namespace nuvek {

void MainWindow::buildTextWindows() {
    setCommand("lectab", [this] { openTableBrowser(); });
}

void MainWindow::openTableBrowser() {
    if (driver_.storage().refuseBrowserWhileStoring()) return;
    if (!memoire_)
        memoire_ = std::make_unique<TableBrowserWindow>(program_, devices_.dialogs, devices_.fs,
                                                        devices_.printer, [this] {
                                                            activateWindow();
                                                            raise();
                                                        });
    // dimensionmemoire: over the main window, at its size.
    memoire_->resize(size());
    memoire_->move(frameGeometry().topLeft());
    memoire_->show();
    memoire_->raise();
    memoire_->activateWindow();
}

} // namespace nuvek
