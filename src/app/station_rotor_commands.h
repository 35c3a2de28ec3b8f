// The main window's station, rotor and outside-program commands: the "&Station" menu, the
// rotor link menus and the publication of the rotor item on its links, and the
// "&Programme(s) à lancer" menu.
#pragma once

#include "core/program.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/process_launcher.h"
#include "platform/radio_link.h"
#include "rotor/rotor_command.h"
#include "station/outside_programs.h"
#include "station/station_dialog.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvek {

class MainWindow;
class RotorLinks;
class RigctldClient;

// The menu item of the radio link.
inline constexpr const char* radioLinkItem = "telecommanderadio";

class StationRotorCommands final : public RotorMenuView,
                                   public StationDialogView,
                                   public OutsideProgramsView,
                                   public RotorLinkErrors,
                                   public RadioLinkErrors {
public:
    StationRotorCommands(MainWindow& window, Program& program, MainSurfaces& surfaces,
                         MainView& view, Dialogs& dialogs, FileSystem& fs,
                         ProcessLauncher& launcher);
    ~StationRotorCommands() override;

    // Gives the menu items their commands.
    void wireMenus();
    // The rotor menu and link as the station file left them.
    void showStartState();
    // "&Télécommande ...".
    void rotorLinkMenu();
    // A new azimuth, elevation and Doppler shift of the followed satellite.
    void publish(double azimuthDeg, double elevationDeg, double dopplerKHz);
    // The links, once the rotor link was first connected.
    RotorLinks* links() { return links_.get(); }
    // "Télécommande &radio (Doppler)": the radio link on or off, kept in the station file.
    void radioLinkMenu();
    // The followed satellite's frequencies, for the radio link when it is on.
    void tuneRadio(const std::optional<RadioTarget>& target);
    // The radio link, once it was first turned on.
    RigctldClient* radio() { return radio_.get(); }

    // RotorMenuView
    void setRotorMenuCaption(const std::string& caption) override;
    void publishRotorItem(const std::string& text, std::optional<RotorPosition> position) override;
    void layoutRightColumn() override;
    void redrawRotorMaps() override;
    std::string followedSatellite() override;
    void hideFollowedSatellite() override;
    void writeStationFile() override;

    // StationDialogView
    void redrawClock() override;
    void redrawStationBand() override;
    void drawMaps() override;
    void applyDisplayType() override;
    void redrawMapsAndTables() override;

    // OutsideProgramsView
    void setProgramsCaption(const std::string& caption) override;

    // RotorLinkErrors
    void rotorLinkError(int code) override;
    // RadioLinkErrors
    void radioLinkError(const std::string& message) override;

private:
    RotorMenuContext rotorContext();
    OutsideProgramsContext programsContext();
    // The links run while the station's rotor link is connected.
    void followLinkState();

    MainWindow& window_;
    Program& program_;
    MainSurfaces& surfaces_;
    MainView& view_;
    Dialogs& dialogs_;
    FileSystem& fs_;
    ProcessLauncher& launcher_;
    PublishedRotor published_;
    std::unique_ptr<RotorLinks> links_;
    std::unique_ptr<RigctldClient> radio_;
};

} // namespace nuvek
