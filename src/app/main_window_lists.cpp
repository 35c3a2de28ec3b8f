// The main window with its list window Form3 and its list-choice window Form5: opening the
// list window from "&Listes", the way back to the calculation, and the list choice shown
// from the satellite menu.
#include <QAction>
#include <QPushButton>

#include "app/list_choice_window.h"
#include "app/list_window.h"
#include "app/main_window.h"
#include "app/start_controller.h"
#include "app/transponder_window.h"
#include "app/twips.h"

namespace nuvek {

namespace {} // namespace

void MainWindow::buildListWindows() {
    form3_ = std::make_unique<ListWindow>(listSurfaces_, nullptr);
    form3Commands_ = std::make_unique<ListWindowCommands>(
        program_, devices_.fs, devices_.dialogs, devices_.clock, devices_.pump, devices_.beep,
        listCommands_, listSurfaces_, view_.satelliteColours, *this, *this);
    form3Commands_->useDownloader(downloader_);
    form3_->setCommands(*form3Commands_);
    form5_ = std::make_unique<ListChoiceWindow>(choiceSurfaces_, nullptr);
    form5Choice_ = std::make_unique<ListChoice>(program_, devices_.pump, choiceSurfaces_,
                                                view_.satelliteColours, *this);
    form5_->setChoice(*form5Choice_);
    setCommand("listing", [this] { openListWindow(); });
    connect(form3_->item("transpondeurs"), &QAction::triggered, this,
            [this] { openTransponders(); });
    // Centred over the main window; shown so that the choice can be made at once.
    setCommand("quelsSatellite", [this] {
        centreListChoice();
        if (!form5Choice_->loaded()) form5Choice_->load(false, surfaces_.form.charWidth());
        form5_->setColours(program_.palette);
        form5_->refresh();
        form5_->show();
        form5_->raise();
    });
}

void MainWindow::openTransponders() {
    // Modal over the list window only; shown without waiting, as the other windows are.
    transponders_ =
        std::make_unique<TransponderWindow>(program_, devices_.fs, devices_.dialogs, form3_.get());
    transponders_->setWindowModality(Qt::WindowModal);
    transponders_->show();
    transponders_->raise();
}

void MainWindow::centreListChoice() {
    const QSize size(8070 / twipsPerPixel, 4995 / twipsPerPixel);
    form5_->move(frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void MainWindow::loadListWindows() {
    form3Commands_->load();
    form5Choice_->load(true, surfaces_.form.charWidth());
    listWindowsLoaded_ = true;
}

void MainWindow::openListWindow() {
    if (program_.run.storageOn) {
        devices_.dialogs.message("Au préalable arrêtez le stockage!", "Examen des Listes",
                                 DialogButtons::Ok, DialogIcon::Information);
        return;
    }
    if (program_.menus.checked("phaselune")) resetMoonPhases();
    if (!listWindowsLoaded_) loadListWindows();
    startController_->clockTimer().setEnabled(false);
    // dimensionform3: over the main window, at its size; both wear the same frame, so the
    // main window's inside is the list window's, kept on the screen.
    const QRect inside = geometry();
    const AreaRect place =
        InsideOnScreen({inside.left(), inside.top(), inside.width(), inside.height()},
                       frameMargins(), screenArea());
    form3_->setGeometry(place.left, place.top, place.width, place.height);
    form3_->setColours(program_.palette.slot[1], program_.palette.slot[8]);
    form3Commands_->opened();
    form3_->enterButton()->setDefault(false);
    form3_->show();
    form3_->raise();
    form3_->activateWindow();
    hide();
}

// ListWindowView

void MainWindow::drawLeftList(const ElementList& list, char letter) {
    form3Commands_->drawLeftList(list, letter);
}

void MainWindow::drawListB() {
    form3Commands_->drawListB();
}

void MainWindow::setLeftLabel(const std::string& text) {
    form3Commands_->setLeftLabel(text);
}

void MainWindow::uncheckListea() {
    form3Commands_->controls().listeaChecked = false;
    form3_->refresh();
}

void MainWindow::unloadListChoice() {
    // The picture of the chosen stored list is drawn again when the window is loaded.
    (ChosenListLetter(program_.station) == 'B' ? choiceSurfaces_.Image2 : choiceSurfaces_.Image1)
        .clear();
    form5Choice_->unload();
}

// ListWindowLinks

void MainWindow::listControlsChanged() {
    form3_->refresh();
}

void MainWindow::focusChoiceList() {
    form3_->focusChoiceList();
}

void MainWindow::focusSuite() {
    form3_->focusSuite();
}

void MainWindow::requestFullRedraw() {
    fullRedrawAsked_ = true;
}

void MainWindow::listWindowClosed() {
    form3_->hide();
    showMainWindow();
    startController_->clockTimer().setEnabled(true);
    RunState& run = program_.run;
    if (fullRedrawAsked_ && run.runPhase != 0 && run.runPhase != 2) {
        fullRedrawAsked_ = false;
        redrawScreen();
    }
    // The calculation resumes with list A as it stands, a new one offered for saving.
    if (run.runPhase != 0 && run.runPhase != 2) showSatelliteColumn();
    if (run.runPhase == 1) run.runPhase = 4;
    run.userSignal = 1;
    run.restartRequest = 1;
}

// ListWindows

void MainWindow::showListChoiceWindow() {
    if (!form5Choice_->loaded()) form5Choice_->load(false, surfaces_.form.charWidth());
    if (!form5_->isVisible()) centreListChoice();
    form5_->setColours(program_.palette);
    form5_->refresh();
    form5_->show();
    form5_->raise();
    form5Choice_->startCountdown();
}

bool MainWindow::listChoiceCountdownRunning() {
    return form5Choice_->countdownRunning();
}

void MainWindow::stopListChoiceCountdown() {
    form5Choice_->stopCountdown();
}

// ListChoiceLinks

void MainWindow::hideListChoice() {
    form5_->hide();
}

void MainWindow::listChoiceTextsChanged() {
    form5_->refresh();
}

void MainWindow::listAReloaded() {
    form3Commands_->drawLeftList(program_.lists.listA, 'A');
    drawListLegend();
}

void MainWindow::restartTraces() {
    restartLocalMap(program_.run.displayType);
}

} // namespace nuvek
