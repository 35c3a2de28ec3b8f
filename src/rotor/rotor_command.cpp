/*
 * Turns the followed satellite's azimuth, elevation and Doppler shift into the rotor item, and
 * runs the rotor menus. PublishRotor folds a flipped antenna into the values and moves each stored
 * value only past its threshold; RotorItemText then renders those stored values as text.
 * RotorLinkMenu and TestRotorMenu change the station's rotorConnected and antennaFlipped flags,
 * the menus and the captions through Program and RotorMenuView. ShowStartRotorState sets the same
 * menus from the flags read at start.
 */
#include "rotor/rotor_command.h"

#include "core/format.h"

#include <algorithm>
#include <cmath>

namespace nuvek {

void PublishRotor(PublishedRotor& published, double azimuthDeg, double elevationDeg,
                  double dopplerKHz, bool flipped) {
    // f is 1 or 0 so one formula serves both cases: flipped, the azimuth gains 180° and the
    // elevation becomes 180 - el. For example, azimuth 250° and elevation 30° give 70° (430 - 360)
    // and 150°.
    const double f = flipped ? 1 : 0;
    double azimuth = azimuthDeg + 180 * f;
    if (azimuth > 360) azimuth -= 360;
    double elevation = f * (180 - 2 * elevationDeg) + elevationDeg;
    if (elevationDeg <= 0) {
        // Below the horizon the antenna rests at the horizon on its own side at once.
        elevation = 180 * f;
        // Written here so the 2° threshold below cannot hold it back; the later elevation test
        // then finds no difference.
        published.elevationDeg = static_cast<float>(elevation);
    }
    // Changes under 0.05 kHz (50 Hz) leave the published Doppler shift as it was.
    if (std::abs(published.dopplerKHz - dopplerKHz) >= 0.05)
        published.dopplerKHz = static_cast<float>(dopplerKHz);
    // A difference above 358° is a small move across north and is held back, as is any move under
    // 2°. For example, 359.5° to 0.5° gives 359.
    const double turn = std::abs(published.azimuthDeg - azimuth);
    if (turn >= 2 && turn <= 358) published.azimuthDeg = static_cast<float>(azimuth);
    if (std::abs(published.elevationDeg - elevation) >= 2)
        published.elevationDeg = static_cast<float>(elevation);
}

std::string RotorItemText(const PublishedRotor& published) {
    // The Doppler shift is multiplied from kHz to Hz before formatting.
    return FormatNumber(published.azimuthDeg, "##0.0") + "|" +
           FormatNumber(published.elevationDeg, "##0.0") + "|" +
           FormatNumber(1000.0 * published.dopplerKHz, "###00");
}

std::string ConnectedRotorCaption(bool flipped, bool withPoint) {
    return std::string("&Télécommande connectée antenne ") + (flipped ? "basculée" : "normale") +
           (withPoint ? "." : "");
}

namespace {

bool InListA(const Program& program, const std::string& name) {
    const auto& entries = program.lists.listA.entries;
    return !name.empty() && std::any_of(entries.begin(), entries.end(),
                                        [&](const auto& e) { return e.name == name; });
}

void SetConnectedMenus(Program& program, bool connected) {
    program.menus.setChecked("telecommande", connected);
    program.menus.setEnabled("testrotor", connected);
}

} // namespace

void RotorLinkMenu(RotorMenuContext c, const std::string& currentCaption) {
    Station& station = c.program.station;
    if (c.program.run.calcMode != RealTime) {
        c.dialogs.message(
            joinLines({"Impossible de télécommander", "Les calculs ne sont pas en temps réel!"}),
            "Information", DialogButtons::Ok, DialogIcon::Exclamation);
        c.view.layoutRightColumn();
        return;
    }
    // The flags before any question; they are compared at the end to decide whether to offer
    // saving.
    const short wasConnected = station.rotorConnected;
    const short wasFlipped = station.antennaFlipped;
    const std::string followed = c.view.followedSatellite();
    Answer answer;
    if (station.rotorConnected == 1) {
        answer = c.dialogs.message(
            joinLines({currentCaption.substr(std::min<std::size_t>(1, currentCaption.size())),
                       "Voulez-vous la maintenir(O/N)?"}),
            "Votre choix:", DialogButtons::YesNo);
    } else {
        std::string text =
            joinLines({"Télécommande antenne non connectée.", "Voulez-vous l'installée(O/N)?"});
        // With no followed satellite, the question adds that one must be chosen.
        if (followed.empty()) text += joinLines({"", "Si Oui vous devez choisir un satellite."});
        answer = c.dialogs.message(text, "Votre choix:", DialogButtons::YesNo, DialogIcon::None, 2);
    }
    // Holds this answer, and is overwritten by the flip question's answer when that question is
    // asked.
    c.lastAnswer = static_cast<short>(answer);
    if (answer == Answer::Yes) {
        station.rotorConnected = 1;
        SetConnectedMenus(c.program, true);
        // A followed satellite not named in list A, or none at all, is hidden.
        if (!InListA(c.program, followed)) c.view.hideFollowedSatellite();
        const bool flipped = station.antennaFlipped == 1;
        const Answer flip = c.dialogs.message(
            std::string("L'antenne") + (flipped ? " est basculée à " : " n'est pas basculée à ") +
                "180 degrés." + joinLines({"", "Voulez-vous modifier?"}),
            "votrechoix", DialogButtons::YesNo, DialogIcon::None, 2);
        c.lastAnswer = static_cast<short>(flip);
        // Yes toggles the flag and captions the new state. On No, a link that was already
        // connected keeps its caption; only a newly connected link gets one here.
        if (flip == Answer::Yes) {
            station.antennaFlipped = flipped ? 0 : 1;
            c.view.setRotorMenuCaption(ConnectedRotorCaption(!flipped, false));
        } else if (wasConnected != 1) {
            // The program's own spelling of this caption.
            c.view.setRotorMenuCaption(flipped ? "&Télécommande connextée antenne basculée"
                                               : ConnectedRotorCaption(false, false));
        }
    } else {
        station.rotorConnected = 0;
        c.view.hideFollowedSatellite();
        SetConnectedMenus(c.program, false);
        c.view.publishRotorItem(kNoRotorItem, std::nullopt);
        c.view.setRotorMenuCaption(kDisconnectedRotorCaption);
    }
    c.view.redrawRotorMaps();
    // Saving is offered only when a flag changed; for example, keeping a connected link and
    // declining the flip asks nothing.
    if (station.rotorConnected != wasConnected || station.antennaFlipped != wasFlipped) {
        const Answer save =
            c.dialogs.message("Vous voulez sauvegarder les modifications?", "Votre choix",
                              DialogButtons::YesNo, DialogIcon::None, 2);
        if (save == Answer::Yes) c.view.writeStationFile();
    }
}

void TestRotorMenu(RotorMenuContext c) {
    const Station& station = c.program.station;
    if (station.rotorConnected == 1) {
        const bool flipped = station.antennaFlipped == 1;
        // Fixed test values: 135° is 180 - 45, the elevation PublishRotor gives a flipped antenna
        // for 45°.
        c.view.publishRotorItem(flipped ? "0.0|135.0|0.000" : "0.0|45.0|0.000",
                                RotorPosition{0, flipped ? 135.0 : 45.0});
        std::string text =
            joinLines({"Test des Rotors:", std::string("Direction = ") + (flipped ? "SUD" : "NORD"),
                       "Elévation = 45. degrés."});
        if (flipped) text += joinLines({"", "Antenne basculée"});
        c.dialogs.message(text,
                          flipped ? " Azimut=0.0degrés/Elévation=135.0degrés"
                                  : " Azimut=0.0degrés /Elévation=45.0degrés",
                          DialogButtons::Ok, DialogIcon::Exclamation);
    } else {
        c.dialogs.message("Télécommande non connectée", "", DialogButtons::Ok,
                          DialogIcon::Exclamation);
    }
    c.view.redrawRotorMaps();
}

void ShowStartRotorState(Program& program, RotorMenuView& view) {
    const bool connected = program.station.rotorConnected == 1;
    SetConnectedMenus(program, connected);
    view.setRotorMenuCaption(connected
                                 ? ConnectedRotorCaption(program.station.antennaFlipped == 1, true)
                                 : kDisconnectedRotorCaption);
}

// 6 is the code RotorItemServer and RotctldClient pass to rotorLinkError; every other code gets
// the generic text.
void ShowLinkError(Dialogs& dialogs, int code) {
    const std::string text =
        code == 6
            ? joinLines({"Essai de connexion du Rotor infructueux.", "Télécommande non connectée."})
            : "Télécommande = Erreur DDE inattendue";
    // A notice: a box waiting for OK would hold the calculation, and the rotor with it,
    // until someone comes back to the radio.
    dialogs.notice(text, "nuvek919 Echec de DDE", DialogIcon::Exclamation);
}

} // namespace nuvek
