/*
 * Binds the main window's station, rotor, radio and outside-program menu items to their commands,
 * and acts as the view that the rotor menus, the station dialog and the program launches call back
 * into, mostly by forwarding to the main window or to the screen drawing. Every command first sets
 * the run's user signal. The rotor links and the radio client are created the first time their
 * station flag reads 1, from the link settings file in the data directory, and after that they are
 * only switched active or inactive. publish turns each new azimuth, elevation and Doppler shift
 * into the rotor item text, which goes both to the controls and to the links.
 */
#include "app/station_rotor_commands.h"

#include "app/main_window.h"
#include "files/link_settings.h"
#include "rotor/rigctld_client.h"
#include "rotor/rotor_links.h"
#include "views/background.h"
#include "views/screen_commands.h"

#include <QAction>
#include <QMenu>

namespace nuvek {

StationRotorCommands::StationRotorCommands(MainWindow& window, Program& program,
                                           MainSurfaces& surfaces, MainView& view, Dialogs& dialogs,
                                           FileSystem& fs, ProcessLauncher& launcher)
    : window_(window), program_(program), surfaces_(surfaces), view_(view), dialogs_(dialogs),
      fs_(fs), launcher_(launcher) {
    // The rotor item starts with the no-rotor text. publishRotorItem compares against it to skip
    // unchanged redraws, and newly made links receive it first.
    view_.controls.commanderotor.text = kNoRotorItem;
}

StationRotorCommands::~StationRotorCommands() = default;

void StationRotorCommands::wireMenus() {
    // Each menu command is wrapped so that it first sets userSignal to 1, which tells the
    // calculation cycle that a command came, and then runs its own body.
    const auto command = [this](const char* name, std::function<void()> run) {
        window_.setCommand(name, [this, run = std::move(run)] {
            program_.run.userSignal = 1;
            run();
        });
    };
    command("qthstation", [this] { OpenStationMenu(program_, dialogs_); });
    command("Station1", [this] {
        // followLinkState brings the links in line with whatever rotor and radio flags the dialog
        // left.
        StationDialog({program_, dialogs_, *this});
        followLinkState();
    });
    command("telecommande", [this] { rotorLinkMenu(); });
    command("testrotor", [this] { TestRotorMenu(rotorContext()); });
    command(radioLinkItem, [this] { radioLinkMenu(); });
    // Opening the menu only tells the cycle that a command came.
    command("programmes", [] {});
    command("winpack", [this] { LaunchWinpack(programsContext()); });
    command("tpk181", [this] { LaunchTpk(programsContext()); });
    command("amatcom", [this] { LaunchAmatcom(programsContext()); });
    // The rotor test item starts disabled.
    program_.menus.setEnabled("testrotor", false);
}

RotorMenuContext StationRotorCommands::rotorContext() {
    return {program_, dialogs_, *this, view_.pickState};
}

OutsideProgramsContext StationRotorCommands::programsContext() {
    return {program_, dialogs_, fs_, launcher_, *this};
}

void StationRotorCommands::showStartState() {
    ShowStartRotorState(program_, *this);
    program_.menus.setChecked(radioLinkItem, program_.station.radioConnected == 1);
    followLinkState();
}

void StationRotorCommands::radioLinkMenu() {
    Station& station = program_.station;
    // The flag toggles between 0 and 1. Any value other than 1 counts as off and becomes 1.
    station.radioConnected = station.radioConnected == 1 ? 0 : 1;
    program_.menus.setChecked(radioLinkItem, station.radioConnected == 1);
    // The new state is saved in the station file at once, and then the radio client is created or
    // switched to match it.
    writeStationFile();
    followLinkState();
}

void StationRotorCommands::tuneRadio(const std::optional<RadioTarget>& target) {
    // Before the radio link was first turned on there is no client, and the target is dropped.
    if (radio_) radio_->follow(target);
}

void StationRotorCommands::radioLinkError(const std::string& message) {
    // A box waiting for OK would hold the calculation, and with it the rotor.
    dialogs_.notice(message, "nuvek919 - radio", DialogIcon::Exclamation);
}

void StationRotorCommands::rotorLinkMenu() {
    const QAction* item = window_.item("telecommande");
    // The item's current caption is passed along, or an empty string when the item does not exist.
    RotorLinkMenu(rotorContext(), item ? item->text().toStdString() : std::string());
    followLinkState();
}

void StationRotorCommands::publish(double azimuthDeg, double elevationDeg, double dopplerKHz) {
    // Outside real-time mode, or when the rotor is not connected, the item shows the no-rotor text
    // and the links get no position.
    if (program_.run.calcMode != RealTime || program_.station.rotorConnected != 1) {
        publishRotorItem(kNoRotorItem, std::nullopt);
        return;
    }
    // PublishRotor updates published_ from the angles, the Doppler shift and the antenna flip
    // flag. Its text and position then go to the item and the links.
    PublishRotor(published_, azimuthDeg, elevationDeg, dopplerKHz,
                 program_.station.antennaFlipped == 1);
    publishRotorItem(RotorItemText(published_), published_.position());
}

void StationRotorCommands::followLinkState() {
    const bool connected = program_.station.rotorConnected == 1;
    const bool radio = program_.station.radioConnected == 1;
    // The settings are read only when a wanted link does not exist yet. Once both links exist, the
    // file is never read again.
    if ((connected && !links_) || (radio && !radio_)) {
        const std::string path = program_.paths.dataDir + "\\" + linkSettingsFileName;
        // A missing or unreadable file gives no text, so the parser gets an empty string and the
        // defaults apply. The extra problem is added only when the file exists but could not be
        // read.
        const auto text = fs_.readText(path, kLargestLinkSettingsFile);
        LinkSettings settings = ReadLinkSettings(text ? *text : std::string());
        if (!text && fs_.exists(path))
            settings.problems.push_back(std::string(linkSettingsFileName) +
                                        " : fichier illisible (pas un fichier ordinaire, ou plus "
                                        "de 64 Ko) ; les valeurs par défaut sont prises.");
        // Told once, in one message, when the first of the two links is turned on.
        const std::string message = LinkSettingsMessage(settings);
        // The message is shown only when neither link existed before this call, so turning on the
        // second link later does not repeat it.
        if (!links_ && !radio_ && !message.empty())
            dialogs_.message(message, "nuvek919", DialogButtons::Ok, DialogIcon::Exclamation);
        if (connected && !links_) {
            links_ = std::make_unique<RotorLinks>(settings, *this);
            // New links get the item text of that moment, without a position, until the next
            // publish.
            links_->publish(view_.controls.commanderotor.text, std::nullopt);
        }
        if (radio && !radio_)
            radio_ = std::make_unique<RigctldClient>(settings.rigctldHost, settings.rigctldPort,
                                                     settings.radioStepHz, *this);
    }
    // Links that were created are kept. Turning a flag off only makes them inactive and does not
    // destroy them.
    if (links_) links_->setActive(connected);
    if (radio_) radio_->setActive(radio);
}

void StationRotorCommands::setRotorMenuCaption(const std::string& caption) {
    if (QAction* item = window_.item("telecommande"))
        item->setText(QString::fromStdString(caption));
}

void StationRotorCommands::publishRotorItem(const std::string& text,
                                            std::optional<RotorPosition> position) {
    if (links_) links_->publish(text, position);
    // The links always get the text and position, but the controls are redrawn only when the text
    // changed.
    if (view_.controls.commanderotor.text == text) return;
    view_.controls.commanderotor.text = text;
    window_.controlsChanged();
}

void StationRotorCommands::layoutRightColumn() {
    window_.layoutRightColumn();
}

void StationRotorCommands::redrawRotorMaps() {
    window_.renewMaps();
}

std::string StationRotorCommands::followedSatellite() {
    if (!program_.run.selectedSatellite.empty()) return program_.run.selectedSatellite;
    const int picked = view_.pickedSatellite;
    // An explicitly selected satellite comes first. Otherwise the picked index is used when it
    // lies in 1..count, so 0 means none and the names table is read from index 1. Any other index
    // gives an empty name.
    return picked >= 1 && picked <= program_.table.count
               ? program_.table.names[static_cast<std::size_t>(picked)]
               : std::string();
}

void StationRotorCommands::hideFollowedSatellite() {
    // With both cleared, followedSatellite returns only the selected name, or an empty one.
    view_.followState = 0;
    view_.pickedSatellite = 0;
    window_.hideSatelliteBoxes();
}

void StationRotorCommands::writeStationFile() {
    window_.writeStationFile();
}

void StationRotorCommands::redrawClock() {
    window_.drawDateBlock();
}

void StationRotorCommands::redrawStationBand() {
    DrawStationBand(program_, surfaces_, view_);
}

void StationRotorCommands::drawMaps() {
    window_.drawMaps();
}

void StationRotorCommands::applyDisplayType() {
    window_.applyDisplayType();
}

void StationRotorCommands::redrawMapsAndTables() {
    RenewScreen(program_, surfaces_, view_);
}

void StationRotorCommands::setProgramsCaption(const std::string& caption) {
    if (QMenu* menu = window_.menu("programmes")) menu->setTitle(QString::fromStdString(caption));
}

void StationRotorCommands::rotorLinkError(int code) {
    ShowLinkError(dialogs_, code);
}

} // namespace nuvek
