// The dialogue that decides what the calculation cycle computes: the automatic start from
// the remembered menu, the manual start with its chain of questions, the mode dialog with
// its date and duration entries, the satellite choice, the two minimum elevations, the
// speed reduction, the program clock and date, and the small commands of the main menu.
// Every command ends by setting the run variables and, where it must, by asking the cycle
// to start or to start over.
#pragma once

#include <functional>
#include <string>

#include "core/program.h"
#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

namespace nuvek {

// What the commands ask of the windows; an empty hook is skipped.
struct StartHooks {
    // Runs once per program run: clears the start label, scales the screen, the rotor
    // link, starts Minuterie2 and shows the loading message.
    std::function<void()> firstStartPreparation;
    std::function<void()> stopAutomaticStartTimer; // Minuterie4
    std::function<void()> applyPalette;
    std::function<void()> hideStartLabel;
    std::function<void()> showSatelliteColumn;
    std::function<void()> hideMapSurfaces;
    std::function<void()> layoutRightColumn;
    std::function<void()> drawMapBackground;
    std::function<void()> showClockAndDate; // Image3 and Texte1
    // The display type in force with its menu checks, areas and maps.
    std::function<void()> applyDisplayType;
    std::function<void(int subView)> chooseGlobeSubView;
    std::function<void()> closeGlobeView;
    std::function<void()> rotorLinkDialog;
    std::function<void()> redrawScreen; // "&Ecran en totalité"
    std::function<void()> resetTableLineCounter;
    std::function<void()> hideSatelliteBoxes;
    std::function<void()> clearSatelliteOnDisplay;
    std::function<void(int index)> showSatelliteOnDisplay;
    std::function<void()> refreshSatelliteColumn;
    std::function<void(const std::string& word)> setTraceWord; // "Avec" or "Sans"
    std::function<void(const std::string& text)> showDuration; // the "Durée" box
    std::function<void(const std::string& text, bool visible)> showElapsed;
    // The mode text, in the "positiontexte" box (mode 4) or the "Tempstexte" box.
    std::function<void(const std::string& text, bool positionBox)> showModeText;
    std::function<void()> hidePositionText;
    std::function<void()> redrawElevationCircle; // azimuthal map or hemisphere
    std::function<void()> clearEventTexts;
    std::function<void()> refreshUtcClock;
    std::function<void()> refreshGlobeView;
    std::function<void()> showListChoiceWindow; // with its countdown
    std::function<bool()> listChoiceCountdownRunning;
    std::function<void()> stopListChoiceCountdown;
    std::function<std::string()> enterCaption; // "ENTER", "Globe" or "Orbite"
    std::function<void(bool orbit)> showGlobeView;
    std::function<void(const std::string& caption)> setSoundCaption;
    // Starts the calculation cycle (a zero-length timer in the windowed program).
    std::function<void()> startCycle;
    std::function<bool()> rescaling; // the window is being rescaled: no start now
};

class StartCommands {
public:
    StartCommands(Program& program, Dialogs& dialogs, Clock& clock, Beep& beep,
                  StartHooks hooks = {});

    StartHooks& hooks() { return hooks_; }

    void automaticStart(); // "&Automatique" and Minuterie4
    void manualStart();    // "&Manuel"
    void modeDialog();
    void modeMenuItem(short mode); // tempsacces, tempspassage, tempsreel, tempsdate, listeacces
    void chooseOneSatellite();     // satelliteun
    void chooseAllSatellites();    // satellitetout
    void satelliteChoice();
    void captureElevation(); // elevationcapture
    void displayElevation(); // elevationaffichage
    void normalSpeed();      // vitnormale
    void reducedSpeed();     // vitreduite
    void setClockTime();     // heure
    void setClockDate();     // datejour
    void enter();            // the "ENTER" button
    void menuModif();        // Menumodif
    void standby();          // veille
    void toggleSound();      // basculson
    void clockMenu();        // horloge
    // A display-type item chosen during the orbit list: refused with its message. True
    // when refused.
    bool refuseDisplayInOrbitList();

    // The UTC start and end instants of the prediction set by the last mode dialog.
    const DateTimeFields& startUtc() const { return startUtc_; }

private:
    void askMode();
    void setModeChecks();
    void askGivenDate();
    void askDuration();
    void askListing();
    void askDisplayType();
    bool askAllSatellites();
    void beep();

    Program& program_;
    Dialogs& dialogs_;
    Clock& clock_;
    Beep& beep_;
    StartHooks hooks_;
    bool firstStartDone_ = false;
    std::string lastSatelliteAnswer_;
    int listingChoice_ = 1;
    bool modeAnswerChanged_ = false;
    DateTimeFields startUtc_;
};

// The texts of the mode dialog.
std::string ModeDialogPrompt();
std::string ModeText(short mode);
// The year of mode 4 as typed: 80 to 100 are 1900s, below 80 the 2000s.
double FullYear(double typed);

} // namespace nuvek
