// What the driver and the views ask of windows that do not exist yet. Each member says
// which window brings it; until then the program runs without it: the globe window never
// opens. When a window arrives, its members move to main_window_displays.cpp (or to the
// window's own class) and leave this file.
#include "app/main_window.h"

namespace nuvek {

// Still to come with the globe window and the information panel, around the markers of
// views/markers: the hand-over of the picked satellite to the globe's surface or orbit
// view on the azimuthal map, the globe-window labels and view menu state after a map
// renewal, and the return to the last display type after a pick from the strip or the
// satellite column.

// The globe window Form4 and the satellite information panel.
bool MainWindow::globeWindowVisible() {
    return false;
}
void MainWindow::chooseGlobeSubView(int) {}
void MainWindow::closeGlobeView() {}
void MainWindow::refreshGlobeView() {}
void MainWindow::showGlobeView(bool) {}
void MainWindow::requestGlobeRedraw() {}
void MainWindow::hideGlobeWindow() {}
void MainWindow::updateInfoPanel(int) {}

} // namespace nuvek
