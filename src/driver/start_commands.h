// The dialogue that decides what the calculation cycle computes: the automatic start from
// the remembered menu, the manual start with its chain of questions, the mode dialog with
// its date and duration entries, the satellite choice, the two minimum elevations, the
// speed reduction, the program clock and date, and the small commands of the main menu.
// Every command ends by setting the run variables and, where it must, by asking the cycle
// to start or to start over.
#pragma once

#include <string>

#include "core/program.h"
#include "driver/displays.h"
#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

namespace nuvek {

// Starts the calculation cycle (a zero-length timer in the windowed program), or makes
// the running cycle start over.
class CycleStarter {
public:
    virtual ~CycleStarter() = default;
    virtual void startCycle() = 0;
};

class StartCommands {
public:
    StartCommands(Program& program, Dialogs& dialogs, Clock& clock, Beep& beep,
                  const Displays& display, CycleStarter& cycle);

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
    Displays display_;
    CycleStarter& cycle_;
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
