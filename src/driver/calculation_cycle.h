// The calculation cycle: the loop that takes the satellites in use one after the other,
// asks the orbit engine where each one is, decides the visibility events and hands the
// results to the display, the table storage and the rotor text.
//
// In the prediction modes (1, 2, 4, 5) it steps a simulated time over the duration with an
// adaptive step, refined near the capture elevation; in real time (mode 3) it recomputes
// each satellite once a second from the clock. Commands talk to it only through the run
// variables: userSignal ends a wait, restartRequest makes it start over.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/program.h"
#include "driver/displays.h"
#include "driver/moon_phases.h"
#include "driver/next_pass.h"
#include "driver/pass_texts.h"
#include "platform/beep.h"
#include "platform/event_pump.h"

namespace nuvek {

class TableStorage;

// What the pass lists remember per satellite across the points of a calculation.
struct PassMemory {
    std::string lineEvent; // acquisition event last listed ("Apparition " or "Visible!!")
    std::string decayMark; // "volatilisé" once the satellite decayed
    double aosSecond = 0;  // UTC second of day of the acquisition
    DateTimeFields aosUtc; // acquisition date and time
    std::string durationText;
    double startLatitude = 0;
    PassCrossing crossing;
    int trackCount = 0; // 0 none, 1..4 counting points, 8 direction printed
    float maxElevation = -10;
    int listedRow = 0; // table line of the pass being listed
    double azimuth = 0, elevation = 0, altitude = 0, orbitNumber = 0; // at acquisition
};

// The state of the satellite being predicted (the event flags and step refinement).
struct PointState {
    bool inPass = false;
    bool firstPointDone = false;
    int nextStepElevation = 0;
    double previousElevation = 0;
    double previousDistance = 0; // |capture elevation - elevation| at the previous point
    double refineCount = 1;      // counters of the improved precision's step refinement
    double refineFactor = 1;
};

// The visibility event of a prediction point, or "" when the point prints nothing.
// Updates the point state; `accessHoursListing` 0 adds the "Visible  " lines every 8°.
std::string PredictionEvent(PointState& state, double elevationDeg, double captureMinDeg,
                            bool accessHoursListing, int& colour);

// The step multiplier of a prediction point (before the improved precision's halving).
struct StepInputs {
    double sizeFactor = 1;
    double rangeKm = 0;
    double elevationDeg = 0;
    double captureMinDeg = 0;
    double subLatitudeDeg = 0;
    short displayType = TableDisplay;
    short calcMode = AccessHours;
    bool storageOn = false;
};
double StepFactor(const StepInputs& in);

// The standard colour of a real-time point: visible 15, below the capture elevation 10,
// within half a degree of it 12.
int RealTimeColour(double elevationDeg, double captureMinDeg);

class CalculationCycle {
public:
    CalculationCycle(Program& program, EventPump& pump, Beep& beep, const Displays& display);

    // Table storage, when the menu started it (may be null).
    void setStorage(TableStorage* storage) { storage_ = storage; }

    enum class SweepEnd {
        Done,          // every satellite was computed
        Restart,       // a command asked the cycle to start over
        Geostationary, // the one satellite chosen is geostationary: nothing to predict
        NewDay,        // a new local day began: the date block was drawn again
    };

    // Runs the cycle until the program ends (ProgramExit passes through).
    [[noreturn]] void run();
    // Cycle start: the sentinels of the orbit headers, the table origin, the station.
    void begin();
    // One sweep over the satellites in use (or the one chosen). In real time the sweep
    // goes round the satellites until a restart (a command, or UTC midnight).
    SweepEnd sweep();

    // The UTC instant at which the last sweep began.
    const DateTimeFields& sweepStartUtc() const { return sweepStartUtc_; }
    // The acquisitions still to come, by date (mode 5 with all satellites).
    std::vector<Acquisition> nextAcquisitions() const;
    const PassMemory& passMemory(int i) const { return pass_[i]; }
    // Points computed since begin(), for the step tests.
    long pointsComputed() const { return points_; }
    // Doppler shift of satellite i at its last real-time computation, kHz.
    double dopplerShift(int i) const { return dopplerShift_[i]; }
    int sweepsDone() const { return sweeps_; }
    // Hours of the orbit list of one satellite covered by its listed passes.
    int hoursCovered() const { return hoursCovered_; }

    // The Moon-phase month view's search, run while "&Phases de la LUNE" is checked.
    MoonPhases& moonPhases() { return moonPhases_; }

    // The memories that the tables drawn anew make the calculation forget: the improved
    // precision's refinement counters, the orbit-list pass search of a table line, the
    // count of listed lines, and the last separator of the stored table.
    void resetRefinementCounters();
    void resetPassSearch(int line);
    void resetStoredLines() { listedCountShown_ = 0; }
    void clearLastStoredLine();

private:
    struct RestartSignal {};
    struct NewDaySignal {};

    std::vector<int> sweepOrder() const;
    void instantChecks();
    void prepareSatellite(int i, const DateTimeFields& utc);
    void geostationaryNoticeWait();
    SweepEnd realTimeSweep();
    SweepEnd overlaySweep();
    void traceMedianLine(int i, const DateTimeFields& utc, const SatelliteElements& orbit,
                         double durationHours);
    void realTimePoint(int i, int row, int& skipped);
    // The countdown and the followed satellite's pass after satellite i was placed at `utc`.
    void followPasses(int i, const DateTimeFields& utc);
    // The satellite followed in real time: the one chosen alone or, with all satellites, the
    // one picked by a click (0 for none).
    int followedIndex();
    // What the radio is tuned to for satellite i just placed: its first transponder, else
    // its beacon; none when it has neither.
    std::optional<RadioTarget> radioTarget(int i, const EngineRegisters& eng) const;
    // Outside real time there is no countdown and no followed pass.
    void hideRealTimePasses();
    void showRealTimeElapsed();
    void predictSatellite(int i);
    void printPredictionPoint(int i, const std::string& event, int colour);
    void printOrbitHeaderIfDue(bool force);
    void listAcquisition(int i, const std::string& event, int colour, const Instant& at);
    void endListedPass(int i, const Instant& at);
    bool orbitListStands(int i);
    bool waitForNextSecond(int i);
    bool waitForNextMinute();
    void coverPassHours();
    void listGeostationary(int i);
    void reportDecay(int i);
    void nextRow();
    void endOfTableWait();
    void checkRestart();
    bool newLocalDay();
    bool resizedSinceLastLook();
    DateTimeFields startInstantUtc() const;
    double durationDays() const;
    bool oneSatellite() const { return !program_.run.selectedSatellite.empty(); }
    int selectedIndex() const;
    int rowsAvailable() const;
    void beep();

    Program& program_;
    EventPump& pump_;
    Beep& beep_;
    Displays display_;
    TableStorage* storage_ = nullptr;

    std::array<PassMemory, SatelliteTable::capacity + 1> pass_{};
    PointState point_;
    double timeOffsetDays_ = 0;
    int rowIndex_ = 1;
    double lastHeaderDay_ = 9000001;
    double lastHeaderOrbit_ = 9000001;
    bool titlesPrinted_ = false;
    std::string lastEvent_;
    DateTimeFields sweepStartUtc_;
    long points_ = 0;
    int sweeps_ = 0;
    int lastElapsedMinutes_ = -1;
    int hoursCovered_ = 0;
    int listedCountShown_ = 0; // the line count of the one-satellite orbit list last written
    bool geostationaryNoticeShown_ = false; // the notice of the list of all satellites

    // The orbit list of one satellite stays as it is until its first pass is over; its page
    // is kept to be shown again meanwhile.
    struct StandingList {
        bool listed = false; // a pass was listed
        Instant firstPassEnd;
        std::vector<OrbitListLine> lines;
        std::vector<OrbitListPassEnd> ends;
    };
    StandingList standing_;
    long dateBannerDay_ = 0; // yyyymmdd of the local day the date block shows, 0 unknown

    // Real time.
    long lastElapsedSecond_ = -1;
    bool noSatelliteShown_ = false;
    int lastRowShown_ = 0; // the last table line of the previous round
    std::array<double, SatelliteTable::capacity + 1> previousRange_{};
    std::array<int, SatelliteTable::capacity + 1> thresholdBeeps_{};
    std::array<double, SatelliteTable::capacity + 1> dopplerShift_{};
    PassWatch passWatch_;
    std::string countdownShown_;
    std::string passShownFor_; // the satellite whose pass was last handed out, "" for none

    MoonPhases moonPhases_;
    int penumbraSteps_ = 0; // steps of the line view's body in the penumbra band
};

// The rotor text when there is nothing to point at.
inline constexpr const char* kNoRotorData = "Pas de Datas";

} // namespace nuvek
