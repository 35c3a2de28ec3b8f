// What the calculation cycle hands to the screen. The views (tables, maps, main window)
// fill these hooks; any hook left empty is skipped, so the cycle runs headless for tests
// and for the batch mode.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/format.h"
#include "driver/pass_texts.h"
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

struct CycleDisplay {
    // Number of lines of the table surface (22 on the reference screen).
    std::function<int()> rowsAvailable;
    // A sweep begins: the per-satellite trace and display marks of the maps start again.
    std::function<void()> sweepStarted;
    // "&Ecran en totalité": the cycle redraws the whole screen when it starts.
    std::function<void()> redrawScreen;
    std::function<void()> drawTableHeadings;
    std::function<void(int row, const std::string& text)> printOrbitHeader;
    std::function<void(const PredictionLine&)> printPredictionLine;
    std::function<void(const OrbitListLine&)> printOrbitListLine;
    std::function<void(const OrbitListPassEnd&)> printPassEnd;
    // The number of passes listed so far for the one satellite of the orbit list.
    std::function<void(int count)> showListedCount;
    std::function<void(int row, const std::string& name)> printDecay;
    std::function<void(int fromLine)> clearTableLines;
    // The "ENTER" button of the end-of-table wait.
    std::function<void(bool visible)> showEnterButton;
    std::function<void(const std::vector<Acquisition>& sorted)> showNextAcquisitions;
    // inTable: the notice printed in the orbit list; otherwise the notice window.
    std::function<void(bool inTable)> showGeostationaryNotice;
    std::function<void()> hideGeostationaryNotice;
    std::function<void(const std::string& text)> showElapsed;
    // The duration box ("Durée:" + hours + "h").
    std::function<void(const std::string& text)> showDuration;
    std::function<void(const std::string& name)> showSatelliteName;

    // Every computed point, for the markers and traces of the maps and the globe: the
    // engine registers hold the satellite's position; colour and width are the trace's.
    std::function<void(int satellite, int colour, int width)> plotSatellite;

    // Real time.
    std::function<void(const RealTimeLine&)> printRealTimeLine;
    std::function<void(const RealTimeLine&)> printDopplerCells;
    // The elapsed-time box: each field only when it changed.
    std::function<void(int hours, int minutes, int seconds)> showElapsedTime;
    // The satellite on display: its azimuth and elevation box.
    std::function<void(double azimuthDeg, double elevationDeg)> showAzimuthElevation;
    // The rotor text: published values, or "Pas de Datas".
    std::function<void(double azimuthDeg, double elevationDeg, double dopplerKHz)> publishRotor;
    std::function<void(const std::string& text)> setRotorText;
    // "Pas de Satellites accessibles pour le moment !!" shown (true) or cleared.
    std::function<void(bool shown)> showNoSatelliteAccessible;
    std::function<void()> renewMaps;
    // A sweep (a round over the satellites in real time) ended: the renewed mark of the
    // tables is cleared, so that their lines print again.
    std::function<void()> sweepEnded;
    // The tables drawn again after the window was rescaled.
    std::function<void()> renewTables;
    // The trace command of the maps ("&Avec" true, "&Sans" false) the user asked for.
    std::function<void(bool withTraces)> applyTraces;
    std::function<void()> refreshUtcClock;
    // The date block beside the clock, drawn again when the local day changed.
    std::function<void()> refreshDateBanner;
    // True when the window was resized since the last look, which also forgets it: the
    // page that follows a resize does not repeat the orbit separator line.
    std::function<bool()> takeOrbitSeparatorOff;
    std::function<bool()> globeWindowVisible;
    // The screen factor scaleY of the layout (1 on the reference screen).
    std::function<double()> scaleY;
};

// Calls a hook when it is set.
template <class Hook, class... Args> void Notify(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

} // namespace nuvek
