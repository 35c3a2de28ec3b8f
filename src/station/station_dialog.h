// The station settings dialog: a summary, then a fixed chain of input boxes for the call
// sign, the locator or the coordinates, the altitude, the minimum elevation, the UTC
// offset, the packet program, the start delay and the rotor link; then the answers are
// saved on request and taken into the station, its locator and the maps.
#pragma once

#include "core/program.h"
#include "platform/dialogs.h"

#include <optional>
#include <string>
#include <string_view>

namespace nuvek {

inline constexpr const char* kStationDialogTitle = "Coordonnées de la Station :";

// An answer to the longitude or latitude box in degrees: "dd:mm:ss" (three degree digits
// allowed for the longitude, never more) or a decimal number with at least three decimals;
// nothing when it cannot be read.
std::optional<double> ReadCoordinateAnswer(std::string_view text, bool longitude);
// A coordinate written as that box reads it back, "-02:21:05".
std::string CoordinateAnswerText(double value);

// The packet program of a directory such as "C:\WINPACK": "WINPACK", "TPK" for any
// TPK version, "" when none is used.
std::string PacketProgramName(const Station& station);

// The first box: what the station is now.
std::string StationSummaryText(const Station& station);

// What taking the answers changes in the main window.
class StationDialogView {
public:
    virtual ~StationDialogView() = default;
    virtual void redrawClock() = 0;       // the UTC offset changed
    virtual void redrawStationBand() = 0; // call sign, coordinates and locator
    virtual void drawMaps() = 0;          // the station moved
    virtual void applyDisplayType() = 0;
    virtual void redrawMapsAndTables() = 0; // the dialog's end
    virtual void setRotorMenuCaption(const std::string& caption) = 0;
    virtual void writeStationFile() = 0;
};

struct StationDialogContext {
    Program& program;
    Dialogs& dialogs;
    StationDialogView& view;
};

// "&Coordonnées de la Station".
void StationDialog(StationDialogContext context);
// Opening the "&Station" menu: refused while tables are being stored.
void OpenStationMenu(const Program& program, Dialogs& dialogs);

} // namespace nuvek
