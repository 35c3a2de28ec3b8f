// The displays of a program without windows: the batch mode, and the base through which
// the tests record what the driver shows. Every call is ignored; the questions get the
// answers of the reference screen with no other window open.
#pragma once

#include "driver/displays.h"

namespace nuvek {

// A single object implements all six display interfaces, so one instance can fill every slot of a
// Displays.
class NullDisplays : public TableOutput,
                     public MapOutput,
                     public ColumnOutput,
                     public WindowControl,
                     public ListWindows,
                     public GlobeWindow {
public:
    // The Displays is built on each call from this one object, seen through each interface it
    // implements.
    Displays displays() { return {*this, *this, *this, *this, *this, *this}; }

    // TableOutput
    int rowsAvailable() override { return 22; }
    // These are the reference screen's values: 22 table rows and a vertical scale of 1. With scale
    // 1, MoonPhases::restart uses the unscaled row count and run duration.
    double scaleY() override { return 1; }
    void drawTableHeadings() override {}
    void printOrbitHeader(int, const std::string&) override {}
    void printPredictionLine(const PredictionLine&) override {}
    void printOrbitListLine(const OrbitListLine&) override {}
    void printPassEnd(const OrbitListPassEnd&) override {}
    void showListedCount(int) override {}
    void printDecay(int, const std::string&, const std::string&) override {}
    void clearTableLines(int) override {}
    void showNextAcquisitions(const std::vector<Acquisition>&) override {}
    void showGeostationaryNotice(bool) override {}
    void hideGeostationaryNotice() override {}
    void printRealTimeLine(const RealTimeLine&) override {}
    void printDopplerCells(const RealTimeLine&) override {}
    void showNoSatelliteAccessible(bool) override {}
    void sweepEnded() override {}
    void renewTables() override {}
    void clearEventTexts() override {}
    // Returns false, as if no orbit separator was pending.
    bool takeOrbitSeparatorOff() override { return false; }
    void printPhaseRow(const PhaseCalendarLine&) override {}
    void printPhaseText(int, const std::string&) override {}
    void drawPhasePicture(float) override {}
    // MapOutput
    void sweepStarted() override {}
    void plotSatellite(int, int, int) override {}
    void renewMaps() override {}
    void applyTraces(bool) override {}
    void setTraceWord(const std::string&) override {}
    void hideMapSurfaces() override {}
    void drawMapBackground() override {}
    void redrawElevationCircle() override {}
    // Returns 0, meaning no satellite was picked on the map.
    int pickedSatellite() override { return 0; }
    void startSunMoonOverlay(const SunMoonOverlayStart&) override {}
    // The Sun-Moon overlay never reports itself done.
    bool sunMoonOverlayDone() override { return false; }
    void showSunMoonRow(const SunMoonRow&) override {}
    void abandonSunMoonView(const std::string&) override {}
    // ColumnOutput
    void layoutRightColumn() override {}
    void showSatelliteColumn() override {}
    void refreshSatelliteColumn() override {}
    void noteMissingSatellite(const std::string&) override {}
    void showSatelliteName(const std::string&) override {}
    void showSatelliteOnDisplay(int) override {}
    void clearSatelliteOnDisplay() override {}
    void hideSatelliteBoxes() override {}
    void showAzimuthElevation(double, double) override {}
    void showDuration(const std::string&) override {}
    void showElapsed(const std::string&, bool) override {}
    void showElapsedTime(int, int, int) override {}
    void showSimulatedElapsed(const std::string&) override {}
    void showModeText(const std::string&, bool) override {}
    void hidePositionText() override {}
    void showClockAndDate() override {}
    void refreshUtcClock() override {}
    void refreshDateBanner() override {}
    void publishRotor(double, double, double) override {}
    void tuneRadio(const std::optional<RadioTarget>&) override {}
    void showNextPass(const std::string&) override {}
    void showFollowedPass(const std::string&, const std::optional<PassTrack>&,
                          const std::optional<SkyPoint>&) override {}
    void setRotorText(const std::string&) override {}
    void showEnterButton(bool) override {}
    // Returns a fixed caption, since no window button supplies one.
    std::string enterCaption() override { return "ENTER"; }
    // WindowControl
    void firstStartPreparation() override {}
    void stopAutomaticStartTimer() override {}
    void applyPalette() override {}
    void hideStartLabel() override {}
    void applyDisplayType() override {}
    void redrawScreen() override {}
    void rotorLinkDialog() override {}
    void setSoundCaption(const std::string&) override {}
    // Because the window is never rescaling, TitleTimer::tick stops its timer on the first tick
    // made away from the table display.
    bool rescaling() override { return false; }
    // Because the picture always counts as shown, the title timer runs picture, text and picture,
    // then stops on its fourth tick in phase 1 on the table display.
    bool showTitlePicture() override { return true; }
    void drawTitleText() override {}
    void storageStarted(const std::vector<std::string>&) override {}
    void storageStopped() override {}
    // ListWindows
    void showListChoiceWindow() override {}
    // Reports no list-choice countdown running, so stopListChoiceCountdown has nothing to stop.
    bool listChoiceCountdownRunning() override { return false; }
    void stopListChoiceCountdown() override {}
    // GlobeWindow
    bool globeWindowVisible() override { return false; }
    // Globe sub-view choices, closes, refreshes and shows are dropped like every other call here.
    void chooseGlobeSubView(int) override {}
    void closeGlobeView() override {}
    void refreshGlobeView() override {}
    void showGlobeView(bool) override {}
};

} // namespace nuvek
