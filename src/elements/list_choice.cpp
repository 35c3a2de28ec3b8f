#include "elements/list_choice.h"

#include "core/program.h"
#include "elements/list_commands.h"

namespace nuvek {

ListChoice::ListChoice(Program& program, EventPump& pump, ListChoiceSurfaces& surfaces,
                       const SatelliteColours& colours, ListChoiceLinks& links)
    : program_(program), surfaces_(surfaces), colours_(colours), links_(links),
      timer_(pump.createTimer()) {
    timer_->setInterval(listChoiceCountdownMs);
    timer_->setCallback([this] { apply(); });
}

void ListChoice::load(bool atStartUp, double mainCharWidth) {
    texts_.Texte3 = joinLines(
        {"", "Vous avez le choix entre deux listes A et B.", "",
         "Vous devez clicker avec la Souris sur l'une", "", "ou l'autre liste, ou taper 'Alt+L'.",
         "_________________________", "", "Sinon, la liste en cours sera utilisée:", "",
         "                1- si vous  tapez 'Alt+C'.", "              2- dans 18 secondes.  "});
    mainCharWidth_ = mainCharWidth;
    drawPictures();
    // No letter remembered means list A, the one the start-up put in list A.
    requestedLetter_ = std::string(1, ChosenListLetter(program_.station));
    program_.station.listChoice.clear();
    loaded_ = true;
    apply(atStartUp);
}

void ListChoice::drawPictures() {
    const ListState& lists = program_.lists;
    DrawChoicePicture(surfaces_.Image2, lists.storedListB, colours_, mainCharWidth_);
    DrawChoicePicture(surfaces_.Image1, lists.storedListA, colours_, surfaces_.Image1.charWidth());
}

// An unloaded choice keeps its pictures until it is loaded again with the lists of then.
void ListChoice::redrawPictures() {
    if (loaded_) drawPictures();
}

void ListChoice::startCountdown() {
    texts_.enterVisible = true;
    timer_->setEnabled(true);
    links_.listChoiceTextsChanged();
}

void ListChoice::ask(char letter) {
    // Asking for the list in use loads it again all the same.
    program_.station.listChoice.clear();
    requestedLetter_ = std::string(1, letter);
    texts_.alisteChecked = letter == 'A';
    texts_.blisteChecked = letter == 'B';
    apply();
}

void ListChoice::confirm() {
    texts_.enterVisible = false;
    apply();
}

void ListChoice::apply(bool atStartUp) {
    links_.hideListChoice();
    ListState& lists = program_.lists;
    RunState& run = program_.run;
    std::string& choice = program_.station.listChoice;
    if ((requestedLetter_ == "A" || requestedLetter_ == "B") && requestedLetter_ != choice) {
        run.selectedSatellite.clear();
        if (!atStartUp) program_.menus.checkOnly("satellitetout", {"satelliteun", "satellitetout"});
        const bool b = requestedLetter_ == "B";
        choice = requestedLetter_;
        texts_.Texte1 = joinLines({"Liste A établie", "le " + lists.storedListA.referenceDay,
                                   b ? "en réserve" : "en cours"});
        texts_.Texte2 = joinLines({"Liste B établie", "le " + lists.storedListB.referenceDay,
                                   b ? "en cours" : "en réserve"});
        lists.listA = b ? lists.storedListB : lists.storedListA;
        // The other stored list is list C of the list window.
        lists.listC = b ? lists.storedListA : lists.storedListB;
        FillSatelliteTable(program_);
        requestedLetter_.clear();
        links_.listAReloaded();
    }
    links_.listChoiceTextsChanged();
    timer_->setEnabled(false);
    if (atStartUp) return;
    run.durationHours = 24;
    links_.showDuration("Durée: 24h");
    links_.restartTraces();
    // A running calculation draws its tables again for the list now in use.
    if (run.runPhase == 1) run.runPhase = 4;
    run.userSignal = 1;
    run.restartRequest = 1;
}

} // namespace nuvek
