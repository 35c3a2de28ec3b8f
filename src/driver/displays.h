// The lines the calculation cycle hands to the screen, and the interfaces through which the
// driver reaches the windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/pass_search.h"
#include "driver/pass_texts.h"
#include "platform/radio_link.h"
#include "views/sun_moon.h"
#include "views/tables.h"

namespace nuvek {

// A line of the access-hours and pass-data tables (modes 1, 2 and 4).
struct PredictionLine {
    int row = 1;
    DateTimeFields utc;
    std::string name;
    bool isSun = false; // range and altitude in thousands of km
    double azimuthDeg = 0;
    double elevationDeg = 0;
    double rangeKm = 0;
    double altitudeKm = 0;
    std::string eventText;
    int phase256 = 0;
    double latitudeDeg = 0;
    double longitudeDeg = 0; // West positive, in [-180, 180]
    int colour = 15;         // standard colour of the line
};

// The acquisition line of the orbit list (mode 5).
struct OrbitListLine {
    int row = 1;
    std::string name;
    bool isSun = false;
    std::string eventText; // "Apparition " or "Visible!!"
    DateTimeFields utc;    // acquisition date and time
    bool geostationary = false;
    double azimuthDeg = 0;
    double elevationDeg = 0;
    double altitudeKm = 0;
    double orbitNumber = 0;
    int colour = 15;
};

// The end of a listed pass: completes the line `row`.
struct OrbitListPassEnd {
    int row = 1;
    std::string durationText;
    float maxElevationDeg = 0;
    std::string directionText;
};

// What the driver asks of the windows, grouped by the surface that serves it. The windowed
// program implements every member; the batch mode and the tests have implementations of
// their own (NullDisplays). A member that nobody implements does not build.

// The tables: Image1 (table display and prediction lists) and the strip Image10.
class TableOutput {
public:
    virtual ~TableOutput() = default;
    // Number of lines of the table surface (22 on the reference screen).
    virtual int rowsAvailable() = 0;
    // The screen factor scaleY of the layout (1 on the reference screen).
    virtual double scaleY() = 0;
    virtual void drawTableHeadings() = 0;
    virtual void printOrbitHeader(int row, const std::string& text) = 0;
    virtual void printPredictionLine(const PredictionLine& line) = 0;
    virtual void printOrbitListLine(const OrbitListLine& line) = 0;
    virtual void printPassEnd(const OrbitListPassEnd& end) = 0;
    // The number of passes listed so far for the one satellite of the orbit list.
    virtual void showListedCount(int count) = 0;
    // A satellite decayed, or whose set SGP4 refused (`refusal`, "" for a decay).
    virtual void printDecay(int row, const std::string& name, const std::string& refusal) = 0;
    virtual void clearTableLines(int fromLine) = 0;
    virtual void showNextAcquisitions(const std::vector<Acquisition>& sorted) = 0;
    // inTable: the notice printed in the orbit list; otherwise the notice window Form6.
    virtual void showGeostationaryNotice(bool inTable) = 0;
    virtual void hideGeostationaryNotice() = 0;
    virtual void printRealTimeLine(const RealTimeLine& line) = 0;
    virtual void printDopplerCells(const RealTimeLine& line) = 0;
    // "Pas de Satellites accessibles pour le moment !!" shown (true) or cleared.
    virtual void showNoSatelliteAccessible(bool shown) = 0;
    // A sweep ended: the renewed mark of the tables is cleared, so their lines print again.
    virtual void sweepEnded() = 0;
    // The tables drawn again after the window was rescaled.
    virtual void renewTables() = 0;
    // The remembered event texts of the table lines are forgotten (capture elevation).
    virtual void clearEventTexts() = 0;
    // True when the window was resized since the last look, which also forgets it: the
    // page that follows a resize does not repeat the orbit separator line.
    virtual bool takeOrbitSeparatorOff() = 0;
    // The Moon-phase month view: a calendar row, a line under the calendar (the Moon's
    // age, the eclipse forecast) and the phase picture Image15 of an elongation.
    virtual void printPhaseRow(const PhaseCalendarLine& line) = 0;
    virtual void printPhaseText(int row, const std::string& text) = 0;
    virtual void drawPhasePicture(float elongationDeg) = 0;
};

// The maps, their markers and traces.
class MapOutput {
public:
    virtual ~MapOutput() = default;
    // A sweep begins: the per-satellite trace and display marks start again.
    virtual void sweepStarted() = 0;
    // Every computed point: the engine registers hold the satellite's position; colour
    // and width are the trace's.
    virtual void plotSatellite(int satellite, int colour, int width) = 0;
    // Clears the traces.
    virtual void renewMaps() = 0;
    // The trace command the user asked for ("&Avec" true, "&Sans" false).
    virtual void applyTraces(bool withTraces) = 0;
    // The trace word of the map legends: "Avec" or "Sans".
    virtual void setTraceWord(const std::string& word) = 0;
    virtual void hideMapSurfaces() = 0;
    virtual void drawMapBackground() = 0;
    // The elevation circle of the azimuthal map or of the hemisphere.
    virtual void redrawElevationCircle() = 0;
    // The satellite picked by a click on a map or a table line; 0 when none.
    virtual int pickedSatellite() = 0;
    // The Sun/Moon line view: the pseudo-orbit about to be traced, whether it was traced
    // since the view began or the maps were renewed, and the body's marker and row.
    virtual void startSunMoonOverlay(const SunMoonOverlayStart& start) = 0;
    virtual bool sunMoonOverlayDone() = 0;
    virtual void showSunMoonRow(const SunMoonRow& row) = 0;
    // The body's set cannot be computed: the message is shown and the Sun or Moon view ends.
    virtual void abandonSunMoonView(const std::string& message) = 0;
};

// The right-hand column of small boxes, the text boxes and the "ENTER" button.
class ColumnOutput {
public:
    virtual ~ColumnOutput() = default;
    virtual void layoutRightColumn() = 0;
    // The column of the satellites in use (Image2), drawn anew and shown.
    virtual void showSatelliteColumn() = 0;
    virtual void refreshSatelliteColumn() = 0;
    // The remembered satellite `name` is not in the list in use: said under the column
    // ("" takes the note away).
    virtual void noteMissingSatellite(const std::string& name) = 0;
    // The satellite on display: its name box (Image13), its boxes, its azimuth/elevation.
    virtual void showSatelliteName(const std::string& name) = 0;
    virtual void showSatelliteOnDisplay(int index) = 0;
    virtual void clearSatelliteOnDisplay() = 0;
    virtual void hideSatelliteBoxes() = 0;
    virtual void showAzimuthElevation(double azimuthDeg, double elevationDeg) = 0;
    // The duration box ("Durée:" + hours + "h").
    virtual void showDuration(const std::string& text) = 0;
    // The elapsed box: a text, or the real-time count (each field only when it changed).
    virtual void showElapsed(const std::string& text, bool visible) = 0;
    virtual void showElapsedTime(int hours, int minutes, int seconds) = 0;
    // The simulated time of a prediction, written in the elapsed box.
    virtual void showSimulatedElapsed(const std::string& text) = 0;
    // The mode text, in the "positiontexte" box (mode 4) or the "Tempstexte" box.
    virtual void showModeText(const std::string& text, bool positionBox) = 0;
    virtual void hidePositionText() = 0;
    // Image3 and Texte1.
    virtual void showClockAndDate() = 0;
    virtual void refreshUtcClock() = 0;
    // The date block beside the clock, drawn again when the local day changed.
    virtual void refreshDateBanner() = 0;
    // The rotor text: published values, or a text such as "Pas de Datas".
    virtual void publishRotor(double azimuthDeg, double elevationDeg, double dopplerKHz) = 0;
    // The followed satellite's frequencies for the radio link, once a second in real time;
    // none when no satellite is followed or it cannot be placed.
    virtual void tuneRadio(const std::optional<RadioTarget>& target) = 0;
    // The real-time countdown to the next acquisition or loss ("" hides it).
    virtual void showNextPass(const std::string& text) = 0;
    // The followed satellite's pass and where it stands now, once a second in real time; an
    // empty name when none is followed.
    virtual void showFollowedPass(const std::string& name, const std::optional<PassTrack>& pass,
                                  const std::optional<SkyPoint>& now) = 0;
    virtual void setRotorText(const std::string& text) = 0;
    // The "ENTER" button of the end-of-table wait, and its caption ("ENTER", "Globe" or
    // "Orbite").
    virtual void showEnterButton(bool visible) = 0;
    virtual std::string enterCaption() = 0;
};

// The main window as a whole: the start, the palette, the display type, the menus.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    // Runs once per program run: clears the start label, scales the screen, the rotor
    // link, starts the title timer and shows the loading message.
    virtual void firstStartPreparation() = 0;
    virtual void stopAutomaticStartTimer() = 0; // Minuterie4
    virtual void applyPalette() = 0;
    virtual void hideStartLabel() = 0;
    // The display type in force with its menu checks, areas and maps.
    virtual void applyDisplayType() = 0;
    // "&Ecran en totalité".
    virtual void redrawScreen() = 0;
    virtual void rotorLinkDialog() = 0;
    virtual void setSoundCaption(const std::string& caption) = 0;
    // The window is being rescaled: no start now.
    virtual bool rescaling() = 0;
    // The title picture of the title timer: the start picture (false when it cannot be
    // loaded) and the title text.
    virtual bool showTitlePicture() = 0;
    virtual void drawTitleText() = 0;
    // Table storage: its notice lines and the caption "  --->  (stockage en cours)", and
    // their removal.
    virtual void storageStarted(const std::vector<std::string>& noticeLines) = 0;
    virtual void storageStopped() = 0;
};

// The list-choice window Form5.
class ListWindows {
public:
    virtual ~ListWindows() = default;
    virtual void showListChoiceWindow() = 0; // with its countdown
    virtual bool listChoiceCountdownRunning() = 0;
    virtual void stopListChoiceCountdown() = 0;
};

// The globe window Form4 and the orbit-in-space view.
class GlobeWindow {
public:
    virtual ~GlobeWindow() = default;
    virtual bool globeWindowVisible() = 0;
    virtual void chooseGlobeSubView(int subView) = 0;
    virtual void closeGlobeView() = 0;
    virtual void refreshGlobeView() = 0;
    virtual void showGlobeView(bool orbit) = 0;
};

// Every surface the driver talks to.
struct Displays {
    TableOutput& tables;
    MapOutput& maps;
    ColumnOutput& column;
    WindowControl& window;
    ListWindows& lists;
    GlobeWindow& globe;
};

} // namespace nuvek
