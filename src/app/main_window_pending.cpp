// What the driver and the views ask of windows that do not exist yet. Each member says
// which window brings it; until then the program runs without it: the rotor is not
// driven. When a window arrives, its members move to
// main_window_displays.cpp (or to the window's own class) and leave this file.
#include "app/main_window.h"

namespace nuvek {

// The rotor link: its dialog and the publication of the followed satellite.
void MainWindow::rotorLinkDialog() {}
void MainWindow::publishRotor(double, double, double) {}

} // namespace nuvek
