// The rotor item: the followed satellite's azimuth, elevation and Doppler shift as the
// rotor controller reads them, and the menus that connect, flip and test the link.
#pragma once

#include "core/program.h"
#include "platform/dialogs.h"
#include "platform/rotor_link.h"

#include <string>

namespace nuvek {

inline constexpr const char* kNoRotorItem = "Pas de Datas";

// The last values put into the item; they move only by the thresholds of PublishRotor.
struct PublishedRotor {
    float azimuthDeg = 0;
    float elevationDeg = 0;
    float dopplerKHz = 0;
    RotorPosition position() const { return {azimuthDeg, elevationDeg}; }
};

// Takes a new azimuth, elevation and Doppler shift (kHz) of the followed satellite into
// the published values: a flipped antenna turns half a turn and works over the top; the
// azimuth moves by 2° or more (not across north by less), the elevation by 2° or more and
// the Doppler shift by 0.05 kHz or more.
void PublishRotor(PublishedRotor& published, double azimuthDeg, double elevationDeg,
                  double dopplerKHz, bool flipped);

// "123.4|10.0|-2345": azimuth, elevation, Doppler shift in hertz.
std::string RotorItemText(const PublishedRotor& published);

// The menu caption of a connected link, with or without the final point.
std::string ConnectedRotorCaption(bool flipped, bool withPoint);
inline constexpr const char* kDisconnectedRotorCaption = "&Télécommande antenne déconnectée";

// What the rotor menus change in the main window.
class RotorMenuView {
public:
    virtual ~RotorMenuView() = default;
    virtual void setRotorMenuCaption(const std::string& caption) = 0;
    // The item text and, when it asks one, the position of the rotor.
    virtual void publishRotorItem(const std::string& text, std::optional<RotorPosition> p) = 0;
    virtual void layoutRightColumn() = 0;
    virtual void redrawRotorMaps() = 0;
    // The satellite whose azimuth and elevation boxes are shown, chosen alone or picked by
    // a click; "" when none.
    virtual std::string followedSatellite() = 0;
    virtual void hideFollowedSatellite() = 0;
    virtual void writeStationFile() = 0;
};

struct RotorMenuContext {
    Program& program;
    Dialogs& dialogs;
    RotorMenuView& view;
    short& lastAnswer; // the last Yes (6) / No (7) of the rotor questions
};

// "&Télécommande ...": connect, keep, disconnect or flip, then offer to save.
void RotorLinkMenu(RotorMenuContext context, const std::string& currentCaption);
// "Test des &Rotors": the rotor to north (or south, flipped) at 45° elevation.
void TestRotorMenu(RotorMenuContext context);
// The menu state of the link read from the station file at start.
void ShowStartRotorState(Program& program, RotorMenuView& view);
// A failed link: the program's message; the link state stays as it is.
void ShowLinkError(Dialogs& dialogs, int code);

} // namespace nuvek
