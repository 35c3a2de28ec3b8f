// The main window's side of the globe window Form4: the two view menus, the "Enter"
// button's caption, the hand-over of each computed satellite and the way back to the
// display type chosen before.
#include "app/main_window.h"

#include "app/notice_window.h"
#include "views/markers.h"
#include "views/projection.h"
#include "views/trace_file.h"

namespace nuvek {

namespace {

std::string ChooseFollowedFirst() {
    return joinLines({"Choisissez d'abord le Satellite télécommandé",
                      "en cliquant sur les cartes une trace d'un satellite,",
                      "ou en cliquant, soit dans la liste des Satellites ",
                      "soit dans le tableau des paramètres des orbites,",
                      "sur le nom ou la ligne du Satellite recherché."});
}

} // namespace

void MainWindow::openGlobeView(bool orbit) {
    RunState& run = program_.run;
    MenuStates& m = program_.menus;
    const auto refuse = [&](const std::string& text) {
        m.setChecked("visuglobe", false);
        m.setChecked("visuorbite", false);
        devices_.dialogs.message(text, "NUVEK919");
        RenewScreen(program_, surfaces_, view_);
    };
    run.userSignal = 1;
    if (run.calcMode != RealTime || form6_->isVisible()) {
        refuse(DisplayRefusalText());
        return;
    }
    int followed = 0;
    for (int k = 1; k <= program_.table.count; ++k)
        if (!run.selectedSatellite.empty() &&
            program_.table.names[static_cast<std::size_t>(k)] == run.selectedSatellite)
            followed = k;
    if (run.selectedSatellite.empty()) followed = view_.pickedSatellite;
    if (followed < 1 || followed > program_.table.count) {
        refuse(ChooseFollowedFirst());
        return;
    }
    m.setChecked("visuorbite", orbit);
    m.setChecked("visuglobe", !orbit);
    // The followed satellite's trace is kept by the lines of the maps' strip: a table
    // display becomes the space display while the view is open, the table staying in sight.
    if (run.displayType == TableDisplay) run.displayType = GlobeDisplay;
    if (globeCoasts_.empty()) globeCoasts_ = ReadCoastFile(coastFile());
    form4_->open(followed, orbit, globeCoasts_, ComputeMapGeometry(view_.layout).globeRadius,
                 view_.layout.scaleX, view_.layout.scaleY, zoom_);
}

void MainWindow::globeViewClosed() {
    RunState& run = program_.run;
    view_.controls.Enter.text = "ENTER";
    view_.controls.Enter.visible = false;
    showControls();
    ResetTraceFile(program_, devices_.fs);
    view_.traceFile.groups = 0;
    view_.traceFile.count = 0;
    run.displayType = run.lastDisplayType;
    CheckDisplayTypeItem(program_, run.displayType);
    program_.menus.setChecked("visuglobe", false);
    program_.menus.setChecked("visuorbite", false);
    run.userSignal = 1;
}

void MainWindow::globeCaptionChanged(const std::string& caption) {
    view_.controls.Enter.text = caption;
    view_.controls.Enter.visible = true;
    view_.controls.Enter.enabled = true;
    showControls();
}

MainWindowPlace MainWindow::mainWindowPlace() {
    const QRect frame = frameGeometry();
    return {
        {frame.left(), frame.top(), frame.width(), frame.height()}, frameMargins(), screenArea()};
}

// GlobeWindow

bool MainWindow::globeWindowVisible() {
    return form4_->isOpen();
}

// The display-type question's answers 4 and 5 ask for a new image.
void MainWindow::chooseGlobeSubView(int) {
    form4_->requestRedraw();
}

void MainWindow::closeGlobeView() {
    if (!form4_->isOpen()) return;
    form4_->closeView();
    globeViewClosed();
}

void MainWindow::refreshGlobeView() {
    if (form4_->countdownRunning()) form4_->requestRedraw();
}

void MainWindow::showGlobeView(bool orbit) {
    if (form4_->isOpen()) form4_->switchView(orbit);
}

void MainWindow::requestGlobeRedraw() {
    form4_->requestRedraw();
}

void MainWindow::hideGlobeWindow() {
    form4_->closeView();
}

// The window updates its panel itself at each computation of the followed satellite
// (plotSatellite), whatever the display in force, so the strip has nothing to add.
void MainWindow::updateInfoPanel(int) {}

} // namespace nuvek
