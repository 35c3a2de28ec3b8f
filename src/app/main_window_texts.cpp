// The main window with its windows of text: the stored-table browser "Mémoire" opened by
// "&Traitement Tableaux stockés", the documentation window "doc" of the menu "&Doc", and
// the locator window "locaz" of "&Locator/Distance/Azimut".
#include "app/doc_window.h"
#include "app/locator_window.h"
#include "app/main_window.h"
#include "app/table_browser_window.h"
#include "app/twips.h"

#include <cmath>

namespace nuvek {

void MainWindow::buildTextWindows() {
    setCommand("lectab", [this] { openTableBrowser(); });
    setCommand("nouveau", [this] { openDocumentation(DocKind::News); });
    setCommand("document1", [this] { openDocumentation(DocKind::Manual); });
    setCommand("locazim", [this] { openLocatorTool(); });
}

// The inside of a window laid over this one: its place, kept within the screen so that the
// foot of the window (the browser's clock, a page's last lines) stays in sight.
QRect MainWindow::placeOverMainWindow() const {
    const AreaRect s = screenArea();
    const QRect outer = frameGeometry();
    const QRect inside = geometry();
    const QRect shown = outer.intersected(QRect(s.left, s.top, s.width, s.height));
    if (shown.isEmpty()) return inside;
    return shown.adjusted(inside.left() - outer.left(), inside.top() - outer.top(),
                          inside.right() - outer.right(), inside.bottom() - outer.bottom());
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
    doc_->open(kind, placeOverMainWindow());
    hide();
}

// Back to the calculation, which takes its display again.
void MainWindow::documentationClosed() {
    doc_->hide();
    showMainWindow();
    program_.run.userSignal = 1;
}

void MainWindow::utcClockTicked(const std::string& utcTime) {
    if (memoire_ && memoire_->isVisible()) memoire_->showUtcClock(utcTime);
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
    memoire_->setGeometry(placeOverMainWindow());
    memoire_->show();
    memoire_->raise();
    memoire_->activateWindow();
}

// The calculation goes on beside the locator window, which keeps its table while the
// program runs.
void MainWindow::openLocatorTool() {
    if (!locaz_)
        locaz_ = std::make_unique<LocatorWindow>(devices_.dialogs, devices_.beep, *this, this);
    locaz_->show();
    locaz_->raise();
    locaz_->activateWindow();
    locaz_->tool().open(program_.station);
}

void MainWindow::locatorControlsChanged() {
    locaz_->refresh();
}

// dimensions: beside the main window's left edge at the window's own size, or over the
// whole main window; at the main window's zoom either way, so that the locator's text is as
// large as the main window's. Both windows wear the same frame, so the main window's tells
// where the locator window's inside goes.
std::pair<int, int> MainWindow::placeLocatorWindow(LocatorPlace place) {
    if (place == LocatorPlace::OverMainWindow)
        return locaz_->placeInside(placeOverMainWindow(), zoom_);
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    const QMargins strut(inside.left() - frame.left(), inside.top() - frame.top(),
                         frame.right() - inside.right(), frame.bottom() - inside.bottom());
    const auto zoomed = [this](int twips) {
        return static_cast<int>(std::lround(twips * zoom_ / twipsPerPixel));
    };
    return locaz_->placeInside(
        QRect(frame.left() + zoomed(630), frame.top(), zoomed(6960), zoomed(4905)) - strut, zoom_);
}

// The locator window never damages what lies under it here, so a repaint of what the
// calculation has drawn is all it takes; ending the calculation's wait would turn a
// prediction's page under the user's eyes.
void MainWindow::redrawMainWindow() {
    update();
}

void MainWindow::closeLocatorWindow() {
    locaz_->hide();
    activateWindow();
}

} // namespace nuvek
