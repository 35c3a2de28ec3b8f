// A program on the default installation's station and lists, a headless pump over a fake
// clock, and a display that records what the cycle hands it.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/program.h"
#include "driver/calculation_cycle.h"
#include "driver/null_displays.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"

namespace nuvek::test {

// Station of the default installation (Paris, capture elevation 5°, UTC offset 0) and the
// satellites of its stored list `letter` ('A' or 'B') in use, with the published sets of
// list B's satellites (the Keplerian model stays the station's choice).
Program DefaultProgram(char letter = 'A');
// The satellite named `held` of the default installation's list B.
SatelliteElements ListBSatellite(const std::string& held);

// A "--batch" command line run on the default installation as main() runs it: a Moon-phase
// calendar with "--phases", the moonbounce table with "--moon", a prediction otherwise.
struct BatchOutput {
    int code = 0;
    std::string out;
    std::string err;
};
BatchOutput RunBatch(std::vector<std::string> args);
// The same on the installation in `dir`.
BatchOutput RunBatchOn(const std::filesystem::path& dir, std::vector<std::string> args);

// The displays as the tests see them: what the driver showed, in the order it came.
class RecordingDisplay : public NullDisplays {
public:
    explicit RecordingDisplay(const Clock& clock) : clock_(clock) {}

    std::vector<PredictionLine> lines;
    std::vector<std::string> headers;
    // Separators, "line" and "wait" (a page waiting for the user), in order.
    std::vector<std::string> shown;
    std::vector<OrbitListLine> acquisitions;
    std::vector<OrbitListPassEnd> passEnds;
    std::vector<std::string> decays;
    std::vector<std::vector<Acquisition>> nextAcquisitions;
    std::vector<std::pair<Millis, RealTimeLine>> realTimeLines;
    std::vector<std::pair<Millis, int>> clears; // clearTableLines: when, from which line
    std::vector<std::string> rotorTexts;
    std::vector<std::string> satelliteNames;
    std::vector<std::string> durations;
    // The mode texts shown, with true when in the box of mode 4, positiontexte.
    std::vector<std::pair<bool, std::string>> modeTexts;
    std::vector<std::string> simulatedElapsed;
    std::vector<int> listedCounts;
    std::vector<bool> traces;
    std::vector<std::string> missingNotes;
    int enterShown = 0;
    int geostationaryNotices = 0;
    int mapRenewals = 0;
    int clockRefreshes = 0;
    int dateBlocks = 0;
    int sweepsStarted = 0;
    int tablesRenewed = 0;
    int screenRedraws = 0;
    bool noSatelliteShown = false;
    int noSatelliteNotices = 0;
    // Set by a test to tell the cycle the window was resized.
    int separatorOff = 0;
    int rows = 22;  // lines of the table
    int picked = 0; // the satellite a click picked
    // Azimuth and elevation, degrees, as shown in the boxes and as published for the rotor.
    std::vector<std::pair<double, double>> azimuthElevations;
    std::vector<std::pair<double, double>> rotorPublished;
    std::vector<std::optional<RadioTarget>> radioTargets;
    std::vector<std::pair<Millis, std::string>> nextPassTexts;
    std::vector<std::pair<std::string, std::optional<PassTrack>>> followedPasses;

    int rowsAvailable() override { return rows; }
    void printOrbitHeader(int, const std::string& text) override;
    void printPredictionLine(const PredictionLine& line) override;
    void printOrbitListLine(const OrbitListLine& line) override { acquisitions.push_back(line); }
    void printPassEnd(const OrbitListPassEnd& end) override { passEnds.push_back(end); }
    void printDecay(int, const std::string& name, const std::string& refusal) override {
        decays.push_back(refusal.empty() ? name : name + ": " + refusal);
    }
    void showNextAcquisitions(const std::vector<Acquisition>& sorted) override {
        nextAcquisitions.push_back(sorted);
    }
    void showEnterButton(bool visible) override;
    void showGeostationaryNotice(bool) override { ++geostationaryNotices; }
    void printRealTimeLine(const RealTimeLine& line) override {
        realTimeLines.emplace_back(clock_.nowMillis(), line);
    }
    void clearTableLines(int fromLine) override {
        clears.emplace_back(clock_.nowMillis(), fromLine);
    }
    void setRotorText(const std::string& text) override { rotorTexts.push_back(text); }
    void publishRotor(double azimuthDeg, double elevationDeg, double) override {
        rotorPublished.emplace_back(azimuthDeg, elevationDeg);
    }
    void renewMaps() override { ++mapRenewals; }
    void refreshUtcClock() override { ++clockRefreshes; }
    void refreshDateBanner() override { ++dateBlocks; }
    void sweepStarted() override { ++sweepsStarted; }
    void showNoSatelliteAccessible(bool shown) override {
        noSatelliteShown = shown;
        noSatelliteNotices += shown ? 1 : 0;
    }
    void showSatelliteName(const std::string& name) override { satelliteNames.push_back(name); }
    void renewTables() override { ++tablesRenewed; }
    void applyTraces(bool withTraces) override { traces.push_back(withTraces); }
    void showListedCount(int count) override { listedCounts.push_back(count); }
    void noteMissingSatellite(const std::string& name) override { missingNotes.push_back(name); }
    void showDuration(const std::string& text) override { durations.push_back(text); }
    void showModeText(const std::string& text, bool positionBox) override {
        modeTexts.emplace_back(positionBox, text);
    }
    void showSimulatedElapsed(const std::string& text) override {
        simulatedElapsed.push_back(text);
    }
    void redrawScreen() override { ++screenRedraws; }
    int pickedSatellite() override { return picked; }
    void showAzimuthElevation(double azimuthDeg, double elevationDeg) override {
        azimuthElevations.emplace_back(azimuthDeg, elevationDeg);
    }
    void tuneRadio(const std::optional<RadioTarget>& target) override {
        radioTargets.push_back(target);
    }
    void showNextPass(const std::string& text) override {
        nextPassTexts.emplace_back(clock_.nowMillis(), text);
    }
    void showFollowedPass(const std::string& name, const std::optional<PassTrack>& pass,
                          const std::optional<SkyPoint>&) override {
        followedPasses.emplace_back(name, pass);
    }
    bool takeOrbitSeparatorOff() override { return std::exchange(separatorOff, 0) != 0; }

private:
    const Clock& clock_;
};

// 2026-08-20 06:00:00 local (and UTC, the station's offset being 0).
inline constexpr LocalDateTime kStart{2026, 8, 20, 6, 0, 0, 0};

// Seconds from kStart to a UTC date and time.
double SecondsFromStart(const DateTimeFields& utc);
// A pass duration of the orbit list ("05h07m09") as seconds.
double DurationSeconds(const std::string& text);

// A crossing of the capture elevation, in seconds from a given start.
struct Crossing {
    double seconds = 0;
    bool rising = false;
};
// The acquisitions and losses of signal of one satellite of list A that the orbit list gives
// over `hours` from `start` (station offset 0), the satellite propagated by `model`.
std::vector<Crossing> ListedCrossings(const std::string& name, OrbitModel model,
                                      bool improvedPrecision, const LocalDateTime& start,
                                      double hours);

// Compares a text with tests/data/golden/driver/<name>; NUVEK_UPDATE_GOLDEN=1 rewrites it.
::testing::AssertionResult MatchesGoldenText(const std::string& text, const std::string& name);

} // namespace nuvek::test
