#include "driver/calculation_cycle.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "core/calendar.h"
#include "core/extremum.h"
#include "core/observer.h"
#include "core/orbit.h"
#include "core/sunmoon.h"
#include "driver/table_storage.h"
#include "files/table_file.h"
#include "files/transponders.h"
#include "views/space_display.h"

namespace nuvek {

namespace {

// Prediction points between two turns of the event pump: often enough for the menus to
// stay responsive, rarely enough to cost nothing next to the orbit computation.
constexpr long kPointsPerYield = 32;
constexpr Millis kTableWaitMillis = 10000;
// Lines of the table on the reference screen, when no display tells its own.
constexpr int kReferenceRows = 22;

// True when the sweep has a satellite to compute.
bool HasSatellite(const SatelliteTable& table, const std::vector<int>& order) {
    for (int i : order)
        if (!table.names[static_cast<std::size_t>(i)].empty()) return true;
    return false;
}

bool IsSunOrMoon(const std::string& name) {
    return name == kSunName || name == kMoonName;
}

// Sub-satellite longitude of the engine (West, 0 to 360) brought into [-180, 180].
double Longitude180(double westLongitude) {
    return westLongitude > 180 ? westLongitude - 360 : westLongitude;
}

double SecondOfDay(const DateTimeFields& t) {
    return t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

// Divisor of the base step while the improved precision closes in on a low satellite.
double CloseRangeDivisor(double elevationDeg) {
    if (elevationDeg > 75) return 32;
    if (elevationDeg > 65) return 16;
    if (elevationDeg > 55) return 9;
    if (elevationDeg > 35) return 6;
    if (elevationDeg > 20) return 4;
    if (elevationDeg > 8) return 3;
    if (elevationDeg >= -4) return 1.35;
    return 1;
}

// The growth of the refinement factor with the number of points spent near the capture
// elevation without moving away from it.
double RefineFactor(double count, double current) {
    if (count > 20) return std::pow(count, 1.4);
    if (count > 10) return count;
    if (count > 4) return std::pow(count, 2.0 / 3);
    if (count > 1) return std::pow(count, 1 / 2.2);
    return current;
}

// The highest elevation between two instants of a prediction, to the second, by a golden
// section search on a copy of the engine (the prediction's own registers stay as they are).
double HighestElevation(EngineRegisters probe, double fromDays, double toDays) {
    constexpr double kSecondDays = 1.0 / 86400;
    const auto depth = [&probe](double t) {
        ComputeStep(probe, t);
        return -double(probe.bodyElevation);
    };
    return -LeastOf(depth, fromDays, toDays, kSecondDays).value;
}

// The first whole second of the prediction at which the elevation has crossed
// `captureMinDeg` (upwards when `rising`) between two points, found by halving on a copy of
// the engine: the list prints seconds, and a step near the horizon can last a minute.
Instant CrossingInstant(EngineRegisters probe, double fromDays, double toDays, double captureMinDeg,
                        bool rising) {
    const auto crossed = [&](double second) {
        ComputeStep(probe, second / 86400);
        return (probe.bodyElevation >= captureMinDeg) == rising;
    };
    double before = std::floor(fromDays * 86400), after = std::ceil(toDays * 86400);
    while (after - before > 1) {
        const double middle = std::floor((before + after) / 2);
        (crossed(middle) ? after : before) = middle;
    }
    ComputeStep(probe, after / 86400);
    return {probe.date.dayNumber, probe.date.dayFraction};
}

double DaysOf(const Instant& t) {
    return t.dayNumber + t.dayFraction;
}

} // namespace

std::string PredictionEvent(PointState& s, double el, double m, bool accessHoursListing,
                            int& colour) {
    const bool visible = el >= m;
    std::string event;
    if (!s.firstPointDone && visible) {
        event = "Visible!!";
        s.inPass = true;
        colour = 15;
        s.nextStepElevation = static_cast<int>(RoundEven(el + 8));
    } else if (visible && !s.inPass) {
        event = "Apparition ";
        s.inPass = true;
        colour = 11;
        s.nextStepElevation = static_cast<int>(RoundEven(m + 8));
    } else if (!visible && s.inPass) {
        // Checked before the deep-below test so that a pass always gets its end.
        event = "Disparition";
        s.inPass = false;
        colour = 0;
        s.nextStepElevation = static_cast<int>(RoundEven(m + 8));
    } else if (el < -25) {
        colour = 2;
    } else if (!accessHoursListing && el >= m + 1.5) {
        if (el < s.previousElevation) {
            if (el <= s.nextStepElevation - 4) {
                s.nextStepElevation -= 8;
                event = "Visible  ";
                colour = 15;
            }
        } else if (el >= s.nextStepElevation - 4) {
            s.nextStepElevation += 8;
            event = "Visible  ";
            colour = 15;
        }
    }
    s.firstPointDone = true;
    s.previousElevation = el;
    return event;
}

int RealTimeColour(double elevationDeg, double captureMinDeg) {
    if (std::fabs(elevationDeg - captureMinDeg) <= 0.5) return 12;
    return elevationDeg >= captureMinDeg ? 15 : 10;
}

double StepFactor(const StepInputs& in) {
    const double reach = in.rangeKm * in.sizeFactor;
    double f = 3;
    if (in.displayType == SunMoonOverlay) {
        f = 3;
    } else if (reach < 6000) {
        f = 0.4;
    } else if (reach < 10000) {
        f = 0.6;
    } else if (reach < 15000) {
        f = 0.9;
    } else if (reach < 21000) {
        f = 1.4;
    } else if (reach < 29000) {
        f = 2;
    }
    double factor = in.sizeFactor * f * 1.2;

    const double el = in.elevationDeg, m = in.captureMinDeg;
    const double lat = std::fabs(in.subLatitudeDeg);
    if (in.storageOn || (in.calcMode == PassData && el >= m - 8) ||
        in.displayType == TableDisplay) {
        if (el > m + 10 || (el >= m - 25 && el <= m - 10)) {
            factor *= 1.2;
        } else if (el < m - 35) {
            // Far below the horizon no line can be due: keep the step as it is.
        } else if (el < m - 25) {
            factor *= 3;
        } else {
            factor /= 1.4;
        }
    } else if (in.displayType == Planisphere) {
        if (el < m - 8) factor *= 60 / (lat + 60);
    } else if (in.displayType == GlobeDisplay || in.displayType == VisibleHemisphere) {
        if (el < m - 8) factor *= 90 / (lat + 90);
    } else if (in.displayType == AzimuthalMap) {
        if (el >= -50 && el <= -10) {
            factor *= 1.2;
        } else if (el >= -87 && el <= -40) {
            factor *= std::cos(el * kDegToRad) * 1.6;
        } else if (el < -87) {
            factor *= std::cos((el + 0.01) * kDegToRad) * 1.2;
        }
    } else if (in.displayType == SunMoonOverlay) {
        factor *= 20 / (lat + 20);
    }
    return factor;
}

CalculationCycle::CalculationCycle(Program& program, EventPump& pump, Beep& beep,
                                   const Displays& display)
    : program_(program), pump_(pump), beep_(beep), display_(display), moonPhases_(display.tables) {}

void CalculationCycle::resetRefinementCounters() {
    point_.refineCount = 1;
    point_.refineFactor = 1;
}

void CalculationCycle::resetPassSearch(int line) {
    if (line >= 0 && line < static_cast<int>(pass_.size()))
        pass_[static_cast<std::size_t>(line)] = PassMemory{};
}

void CalculationCycle::clearLastStoredLine() {
    if (storage_ && storage_->file()) storage_->file()->forgetLastSeparator();
}

void CalculationCycle::beep() {
    if (program_.run.soundOn) beep_.beep();
}

void CalculationCycle::begin() {
    MenuStates& menus = program_.menus;
    if (menus.visible("start")) {
        // The first start: "&Go" gives way to the working menus ("programmes", which
        // depends on the packet program, is the window's).
        menus.setVisible("start", false);
        for (const char* item :
             {"Menumodif", "memoire", "qthstation", "options", "Renovation", "listing", "soleil",
              "lune", "veille", "info", "notices", "horloge"})
            menus.setVisible(item, true);
    }
    if (!menus.checked("visuglobe") && program_.run.restartRequest != 1)
        display_.window.redrawScreen();
    program_.engine.station = PrepareStation(program_.station);
    timeOffsetDays_ = 0;
    lastHeaderDay_ = 9000001;
    lastHeaderOrbit_ = 9000001;
    titlesPrinted_ = false;
    rowIndex_ = 1;
    points_ = 0;
    sweeps_ = 0;
    pass_.fill(PassMemory{});
    program_.run.userSignal = 0;
    program_.run.elapsedStartSecond = pump_.clock().secondsSinceMidnight();
    lastElapsedSecond_ = -1;
    previousRange_.fill(0);
    thresholdBeeps_.fill(0);
    lastRowShown_ = 0;
    listedCountShown_ = 0;
    geostationaryNoticeShown_ = false;
    // The screen was drawn again: the notice of no accessible satellite is gone with it.
    noSatelliteShown_ = false;
    standing_ = StandingList{};
    // The cycle starts anyway: a new day (a restart at midnight) only needs its date block.
    newLocalDay();
}

void CalculationCycle::run() {
    for (;;) {
        begin();
        for (;;) {
            const long pointsBefore = points_;
            const SweepEnd end = sweep();
            if (end == SweepEnd::Restart) break;
            RunState& run = program_.run;
            if (points_ == pointsBefore) {
                // A prediction with nothing to compute ends at once: wait a second
                // before the next one rather than spin.
                pump_.waitFor(1000, [&] { return run.restartRequest == 1; });
                continue;
            }
            // The orbit list is kept up to date once a second after its first two sweeps;
            // recomputing it faster would show nothing new.
            if (run.calcMode == AccessibleOrbits && sweeps_ > 2) {
                pump_.waitFor(1000, [&] { return run.restartRequest == 1; });
            } else {
                pump_.yield();
            }
        }
    }
}

DateTimeFields CalculationCycle::startInstantUtc() const {
    const RunState& run = program_.run;
    if (run.calcMode == FromGivenDate) {
        const GivenDate& g = run.givenDate;
        return {static_cast<int>(g.year), static_cast<int>(g.month),  static_cast<int>(g.day),
                static_cast<int>(g.hour), static_cast<int>(g.minute), 0};
    }
    return pump_.clock().utc(UtcOffsetHours(program_.station.utcOffset)).fields();
}

double CalculationCycle::durationDays() const {
    return program_.run.durationHours / 24.0;
}

int CalculationCycle::selectedIndex() const {
    const SatelliteTable& table = program_.table;
    for (int i = 1; i <= table.count; ++i)
        if (table.names[i] == program_.run.selectedSatellite) return i;
    return 0;
}

std::vector<Acquisition> CalculationCycle::nextAcquisitions() const {
    std::vector<Acquisition> entries;
    for (int i = 1; i <= program_.table.count; ++i) {
        const PassMemory& p = pass_[i];
        if (p.lineEvent != "Apparition ") continue;
        const DateTimeFields& t = p.aosUtc;
        entries.push_back({program_.table.names[i],
                           FormatNumber(t.year, "0000") + FormatNumber(t.month, "00") +
                               FormatNumber(t.day, "00") + FormatNumber(t.hour, "00") +
                               FormatNumber(t.minute, "00") + FormatNumber(t.second, "00"),
                           p.durationText});
    }
    SortAcquisitions(entries);
    return entries;
}

// The satellite's elements into the engine, its epoch and the instant converted to day
// numbers, and the engine's set-up for it.
void CalculationCycle::prepareSatellite(int i, const DateTimeFields& utc) {
    PrepareBody(program_.engine, program_.table.names[i], program_.table.elements[i], utc,
                ModelSet(program_.table, i, program_.station.orbitModel));
}

// What commands left for the cycle to do at a satellite's instant: the tables after a
// rescale, the trace choice of the maps.
void CalculationCycle::instantChecks() {
    RunState& run = program_.run;
    if (run.runPhase == 4) {
        display_.tables.renewTables();
        run.runPhase = 1;
        // The tables drawn again lost the count, the notice and the stationary lines, and
        // the list of one satellite is computed anew for them.
        listedCountShown_ = 0;
        standing_.listed = false;
        geostationaryNoticeShown_ = false;
        noSatelliteShown_ = false;
        for (PassMemory& p : pass_)
            if (p.durationText == kGeostationaryDurationText) p.lineEvent.clear();
    }
    if (run.tracesWanted != run.tracesApplied) {
        display_.maps.applyTraces(run.tracesWanted != 0);
        run.tracesApplied = run.tracesWanted;
    }
}

std::vector<int> CalculationCycle::sweepOrder() const {
    std::vector<int> order;
    if (oneSatellite()) {
        if (int i = selectedIndex(); i > 0) order.push_back(i);
    } else {
        for (int i = 1; i <= program_.table.count; ++i)
            order.push_back(i);
    }
    return order;
}

// The notice window of the stationary satellites: shown with a beep until the user
// answers it or ten seconds passed.
void CalculationCycle::geostationaryNoticeWait() {
    RunState& run = program_.run;
    display_.tables.showGeostationaryNotice(false);
    beep();
    pump_.waitFor(kTableWaitMillis, [&] { return run.userSignal == 1; });
    run.userSignal = 0;
    display_.tables.hideGeostationaryNotice();
}

CalculationCycle::SweepEnd CalculationCycle::sweep() {
    RunState& run = program_.run;
    SatelliteTable& table = program_.table;
    // A new sweep may follow new elements, another station or model: passes are searched anew.
    passWatch_.clear();
    if (run.calcMode == RealTime || !run.predictionRun) {
        if (run.displayType != SunMoonOverlay) return realTimeSweep();
    }
    hideRealTimePasses();
    if (run.displayType == SunMoonOverlay) return overlaySweep();
    ++sweeps_;
    // Outside real time the rotor has nothing to point at, connected or not.
    display_.column.setRotorText(kNoRotorData);
    // Storage makes the cycle start over, so that it stops after one whole sweep.
    const bool storingWholeSweep = storage_ && storage_->running();
    sweepStartUtc_ = startInstantUtc();
    rowIndex_ = 1;
    display_.maps.sweepStarted();

    const std::vector<int> order = sweepOrder();
    int geostationary = 0;
    try {
        for (int i : order) {
            program_.currentSatellite = static_cast<short>(i);
            if (table.names[i].empty()) continue;
            const bool geo = IsGeostationary(table.elements[i].meanMotion);
            if (geo) ++geostationary;
            if (geo && run.calcMode != AccessibleOrbits && run.displayType != SunMoonOverlay) {
                if (!oneSatellite()) continue;
                // Nothing to predict for a satellite that never moves: say so and let
                // the user choose something else.
                if (!run.storageOn) geostationaryNoticeWait();
                return SweepEnd::Geostationary;
            }
            if (run.calcMode != AccessibleOrbits) rowIndex_ = 1;
            instantChecks();
            if (run.calcMode == AccessibleOrbits && oneSatellite() && orbitListStands(i)) {
                for (const OrbitListLine& line : standing_.lines)
                    display_.tables.printOrbitListLine(line);
                for (const OrbitListPassEnd& end : standing_.ends)
                    display_.tables.printPassEnd(end);
                continue;
            }
            display_.column.showSatelliteName(table.names[i]);
            predictSatellite(i);
            table.visibilityText[i] = table.eventText[i];
            // A stored table of all satellites gets its titles again for the next one.
            if (run.storageOn && !oneSatellite() && i != order.back())
                display_.tables.drawTableHeadings();
        }
    } catch (const RestartSignal&) {
        return SweepEnd::Restart;
    } catch (const NewDaySignal&) {
        return SweepEnd::NewDay;
    }

    if (!oneSatellite() && geostationary > 0) {
        if (run.calcMode == AccessibleOrbits) {
            if (!std::exchange(geostationaryNoticeShown_, true))
                display_.tables.showGeostationaryNotice(true);
        } else if (!run.storageOn) {
            geostationaryNoticeWait();
        }
    }
    // The first sweep of the list of all satellites is not yet worth a summary.
    if (run.calcMode == AccessibleOrbits && !oneSatellite() && sweeps_ >= 2)
        display_.tables.showNextAcquisitions(nextAcquisitions());
    if (storingWholeSweep && storage_->running()) storage_->stop(sweepStartUtc_);
    display_.tables.sweepEnded();
    return SweepEnd::Done;
}

// Waits until the clock's second differs from satellite i's last computation; false when a
// restart was asked meanwhile.
bool CalculationCycle::waitForNextSecond(int i) {
    const RunState& run = program_.run;
    const Clock& clock = pump_.clock();
    const double offsetHours = UtcOffsetHours(program_.station.utcOffset);
    const std::int32_t last = program_.table.lastComputeTime[i];
    const auto secondChanged = [&] {
        const auto second = static_cast<std::int32_t>(SecondOfDay(clock.utc(offsetHours).fields()));
        return second != last || run.restartRequest == 1;
    };
    while (!secondChanged())
        pump_.waitUntil((clock.nowMillis() / 1000 + 1) * 1000, secondChanged);
    return run.restartRequest != 1;
}

// Waits until the clock's minute changes; false when a restart was asked meanwhile.
bool CalculationCycle::waitForNextMinute() {
    const RunState& run = program_.run;
    const Millis next = (pump_.clock().nowMillis() / 60000 + 1) * 60000;
    pump_.waitUntil(next, [&] { return run.restartRequest == 1; });
    return run.restartRequest != 1;
}

// The orbit list of one satellite is looked at once a second, and computed again only when
// its first pass is over: until then it would list the same passes. While storing it is
// computed every time, for the file.
bool CalculationCycle::orbitListStands(int i) {
    SatelliteTable& table = program_.table;
    if (standing_.listed && !waitForNextSecond(i)) {
        program_.run.restartRequest = 0;
        throw RestartSignal{};
    }
    const DateTimeFields utc =
        pump_.clock().utc(UtcOffsetHours(program_.station.utcOffset)).fields();
    const auto nowSecond = static_cast<std::int32_t>(SecondOfDay(utc));
    const std::int32_t since = nowSecond - table.lastComputeTime[i];
    table.secondsSinceLast[i] = static_cast<float>(since < 0 ? 1 : since); // midnight
    table.lastComputeTime[i] = nowSecond;
    if (!standing_.listed || (storage_ && storage_->running())) return false;
    return DaysOf(InstantOf(utc)) < DaysOf(standing_.firstPassEnd);
}

void CalculationCycle::showRealTimeElapsed() {
    const double now = pump_.clock().secondsSinceMidnight();
    double elapsed = now - program_.run.elapsedStartSecond;
    if (elapsed < 0) { // midnight: the count starts again
        program_.run.elapsedStartSecond = now;
        elapsed = 1;
    }
    const bool globe = display_.globe.globeWindowVisible();
    double renewAfter = 7199;
    if (globe) {
        const double mm = program_.table.elements[program_.currentSatellite].meanMotion;
        renewAfter = mm < 1 ? 86399 : Int(172800 / mm);
    }
    if (elapsed > renewAfter) {
        // Long traces are cleared so that the maps stay readable.
        display_.maps.renewMaps();
        program_.run.elapsedStartSecond = now;
    }
    const auto whole = static_cast<long>(elapsed);
    if (whole != lastElapsedSecond_) {
        lastElapsedSecond_ = whole;
        display_.column.showElapsedTime(static_cast<int>(whole / 3600),
                                        static_cast<int>(whole / 60 % 60),
                                        static_cast<int>(whole % 60));
    }
}

// The Sun/Moon line view: the chosen body at the clock, the pseudo-orbit along its
// terminator traced once (until the maps are renewed), then the body's row each second.
CalculationCycle::SweepEnd CalculationCycle::overlaySweep() {
    RunState& run = program_.run;
    EngineRegisters& eng = program_.engine;
    ++sweeps_;
    const auto waitASecond = [&] {
        pump_.waitFor(1000, [&] { return run.restartRequest == 1; });
        if (run.restartRequest != 1) return SweepEnd::Done;
        run.restartRequest = 0;
        return SweepEnd::Restart;
    };
    const int i = selectedIndex();
    if (i == 0) return waitASecond();
    program_.currentSatellite = static_cast<short>(i);
    const std::string& name = program_.table.names[i];
    const DateTimeFields utc =
        pump_.clock().utc(UtcOffsetHours(program_.station.utcOffset)).fields();
    eng.medianLineTraced = false;
    // A damaged set would trace nonsense: the view ends with a message.
    if (!ElementsInRange(program_.table.elements[i])) {
        display_.maps.abandonSunMoonView(UnusableBodyText(name));
        return SweepEnd::Restart;
    }
    prepareSatellite(i, utc);
    if (!ComputeStep(eng, 0)) {
        display_.maps.abandonSunMoonView(UnusableBodyText(name));
        return SweepEnd::Restart;
    }
    ++points_;
    SunMoonRow row;
    row.utc = utc;
    row.name = name;
    row.azimuthDeg = eng.bodyAzimuth;
    row.elevationDeg = eng.bodyElevation;
    row.distanceKm = eng.bodyRadius;
    row.rangeKm = eng.bodyRange;
    row.latitudeDeg = eng.subLatitude;
    row.longitudeWestDeg = Longitude180(eng.subLongitude);
    row.phase256 = eng.phase256;
    const bool medianLine =
        program_.menus.checked("traceligne") || program_.menus.checked("lignelune");
    const DayNight day = DayNightAt(eng.bodyElevation, medianLine);
    row.dayWord = day.word;
    row.dayColour = day.colour;
    row.penumbra = day.penumbra;
    if (PenumbraBeepDue(penumbraSteps_, day.penumbra)) beep();

    if (!display_.maps.sunMoonOverlayDone()) {
        const MedianLineOrbit orbit =
            MedianLineElements(program_.table.elements[i], name == kMoonName, row.latitudeDeg,
                               row.longitudeWestDeg, utc);
        display_.maps.startSunMoonOverlay(
            {row.latitudeDeg, -row.longitudeWestDeg, orbit.elements.inclination});
        try {
            traceMedianLine(i, utc, orbit.elements, orbit.runDurationHours);
        } catch (const RestartSignal&) {
            eng.medianLineTraced = false;
            return SweepEnd::Restart;
        } catch (const NewDaySignal&) {
            eng.medianLineTraced = false;
            return SweepEnd::NewDay;
        }
    }
    display_.maps.showSunMoonRow(row);
    return waitASecond();
}

void CalculationCycle::traceMedianLine(int i, const DateTimeFields& utc,
                                       const SatelliteElements& orbit, double durationHours) {
    EngineRegisters& eng = program_.engine;
    // The pseudo-orbit's epoch is 00:00 UTC of the current day, while its epoch day stays
    // 0: the Earth's turn counts from that midnight, as the orbit's node was set for.
    eng.medianLineTraced = true;
    LoadElements(eng, orbit.name, orbit);
    ConvertStartInstant(eng, {utc.year, utc.month, utc.day, 0, 0, 0});
    eng.date.epochDayNumber = eng.date.nowDayNumber;
    eng.date.epochFraction = eng.date.nowFraction;
    ConvertStartInstant(eng, utc);
    AdvanceFromEpoch(eng.date, eng.date.nowDayNumber, eng.date.nowFraction, 0);
    PrepareSatellite(eng);
    const double speed = program_.run.speedFactor > 0 ? program_.run.speedFactor : 1;
    // Two minutes of the pseudo-orbit per point: the line's steps stay a few pixels long.
    const double step = speed * 2 / 1440;
    for (double t = 0; t <= durationHours / 24; t += step) {
        ++points_;
        checkRestart();
        ComputeStep(eng, t);
        display_.maps.plotSatellite(i, 14, 1);
    }
    eng.medianLineTraced = false;
}

CalculationCycle::SweepEnd CalculationCycle::realTimeSweep() {
    RunState& run = program_.run;
    SatelliteTable& table = program_.table;
    const Clock& clock = pump_.clock();
    const double offsetHours = UtcOffsetHours(program_.station.utcOffset);
    const double startSecond = SecondOfDay(clock.utc(offsetHours).fields());
    for (int i = 0; i <= table.count; ++i)
        table.lastComputeTime[i] = static_cast<std::int32_t>(startSecond);
    display_.maps.sweepStarted();

    for (int round = 1;; ++round) {
        ++sweeps_;
        showRealTimeElapsed();
        const std::vector<int> order = sweepOrder();
        if (!HasSatellite(table, order)) {
            // Nothing to compute (an empty list): wait for the next second instead of
            // spinning, so that the clock and the menus go on.
            const Millis next = (clock.nowMillis() / 1000 + 1) * 1000;
            pump_.waitUntil(next, [&] { return run.restartRequest == 1; });
            if (run.restartRequest == 1) {
                run.restartRequest = 0;
                return SweepEnd::Restart;
            }
            continue;
        }
        int skipped = 0;
        int lastRow = 0; // the last table line printed in this round
        // The month view computes the Sun and the Moon only, as fast as it can while it
        // searches its calendar.
        const bool phases = program_.menus.checked("phaselune");
        double phaseOffset = 0;
        for (int i : order) {
            if (table.names[i].empty() || (phases && i > 2)) continue;
            program_.currentSatellite = static_cast<short>(i);
            // The month view's search yields now and then only: drawing each of its
            // instants on the screen would cost ten times the search itself.
            if (!phases || points_ % kPointsPerYield == 0) pump_.yield();
            if (run.restartRequest == 1) {
                run.restartRequest = 0;
                return SweepEnd::Restart;
            }
            // Each satellite at most once a second: wait for the next second of the clock.
            if (!phases && round > 2 && !waitForNextSecond(i)) {
                run.restartRequest = 0;
                return SweepEnd::Restart;
            }
            if (phases && i == order.front()) {
                const int closings = moonPhases_.closings();
                phaseOffset = moonPhases_.nextInstantOffset();
                // A complete calendar stands until the next minute of the clock: searched
                // again at once it would show the same phases and keep a core busy.
                if (moonPhases_.closings() != closings && !waitForNextMinute()) {
                    run.restartRequest = 0;
                    return SweepEnd::Restart;
                }
            }
            instantChecks();
            const DateTimeFields utc = clock.utc(offsetHours).fields();
            const auto nowSecond = static_cast<std::int32_t>(SecondOfDay(utc));
            if (nowSecond < table.lastComputeTime[i] - 43200) {
                // UTC midnight: a new day for the clock texts and the maps.
                display_.column.refreshUtcClock();
                display_.maps.renewMaps();
                return SweepEnd::Restart;
            }
            if (newLocalDay()) return SweepEnd::NewDay;
            table.secondsSinceLast[i] = static_cast<float>(nowSecond - table.lastComputeTime[i]);
            table.lastComputeTime[i] = nowSecond;

            display_.column.showSatelliteName(table.names[i]);
            if (phases && !ElementsInRange(table.elements[i])) {
                display_.maps.abandonSunMoonView(UnusableBodyText(table.names[i]));
                return SweepEnd::Restart;
            }
            prepareSatellite(i, utc);
            ComputeStep(program_.engine, phases ? phaseOffset : 0);
            ++points_;
            const int row = oneSatellite() ? 1 : i - skipped;
            const int skippedBefore = skipped;
            realTimePoint(i, row, skipped);
            if (!phases) followPasses(i, utc);
            // After the table line: the line of the Moon noted the longitudes it shows.
            if (phases &&
                !moonPhases_.bodyComputed(table.names[i] == kSunName ? 1 : 2, program_.engine)) {
                display_.maps.abandonSunMoonView(UnusableBodyText(table.names[i]));
                return SweepEnd::Restart;
            }
            if (skipped == skippedBefore) lastRow = row;
            table.visibilityText[i] = table.eventText[i];
        }
        display_.tables.sweepEnded();
        // Satellites now left out leave their lines of the longer table of the last round.
        if (lastRow < lastRowShown_) display_.tables.clearTableLines(lastRow + 1);
        lastRowShown_ = lastRow;
        if (run.displayType >= Planisphere && !order.empty()) {
            const bool none = skipped == static_cast<int>(order.size());
            if (none != noSatelliteShown_) {
                noSatelliteShown_ = none;
                display_.tables.showNoSatelliteAccessible(none);
            }
        }
    }
}

void CalculationCycle::hideRealTimePasses() {
    if (!countdownShown_.empty()) display_.column.showNextPass({});
    countdownShown_.clear();
    if (!passShownFor_.empty()) display_.column.showFollowedPass({}, std::nullopt, std::nullopt);
    passShownFor_.clear();
}

std::optional<RadioTarget> CalculationCycle::radioTarget(int i, const EngineRegisters& eng) const {
    const std::optional<Transponder> t = FollowedTransponder(
        program_.lists.transponders, program_.lists.listB, program_.table.names[i]);
    if (!t) return std::nullopt;
    RadioTarget target;
    target.downlinkHz = t->downlinkMHz * 1e6;
    if (t->uplinkMHz > 0) target.uplinkHz = t->uplinkMHz * 1e6;
    target.inverting = t->inverting;
    target.rangeRateKmS = RangeRateKmS(eng);
    return target;
}

int CalculationCycle::followedIndex() {
    return oneSatellite() ? selectedIndex() : display_.maps.pickedSatellite();
}

void CalculationCycle::followPasses(int i, const DateTimeFields& utc) {
    const EngineRegisters& eng = program_.engine;
    passWatch_.noteSatellite(i, eng, utc, program_.station.captureMinElevation);
    const int followed = followedIndex();
    if (i == followed) {
        passShownFor_ = program_.table.names[i];
        std::optional<SkyPoint> now;
        if (eng.positionValid && !IsDecayed(eng))
            now = SkyPoint{eng.bodyAzimuth, eng.bodyElevation};
        display_.column.showFollowedPass(passShownFor_, passWatch_.pass(i), now);
    } else if (followed == 0 && !passShownFor_.empty()) {
        passShownFor_.clear();
        display_.column.showFollowedPass({}, std::nullopt, std::nullopt);
    }
    const std::string text = passWatch_.countdown(followed, program_.table, utc);
    if (text != countdownShown_) {
        countdownShown_ = text;
        display_.column.showNextPass(text);
    }
}

void CalculationCycle::realTimePoint(int i, int row, int& skipped) {
    RunState& run = program_.run;
    SatelliteTable& table = program_.table;
    const EngineRegisters& eng = program_.engine;
    const double m = program_.station.captureMinElevation;
    const double el = eng.bodyElevation;
    const std::string& name = table.names[i];

    std::string event = el >= m ? "Visible  " : "Invisible";
    const int colour = RealTimeColour(el, m);
    if (colour == 12 && !program_.menus.checked("phaselune")) {
        // A few beeps as the satellite reaches the capture elevation, not a siren.
        if (thresholdBeeps_[i] < 8) {
            beep();
            ++thresholdBeeps_[i];
        }
    } else {
        thresholdBeeps_[i] = 0;
    }
    table.eventText[i] = event;
    display_.maps.plotSatellite(i, colour, el >= m ? 2 : 1);

    const double unit = name == kSunName ? 1000 : 1;
    const double range = eng.bodyRange / unit;
    const double altitude = AltitudeKm(eng) / unit;

    if (previousRange_[i] == 0) {
        previousRange_[i] = eng.bodyRange;
    } else if (table.secondsSinceLast[i] > 0) {
        if (auto shift = DopplerKHz(table.elements[i].beaconFrequency, previousRange_[i],
                                    eng.bodyRange, table.secondsSinceLast[i]))
            dopplerShift_[i] = *shift;
        previousRange_[i] = eng.bodyRange;
    }

    const bool onDisplay = oneSatellite() && i == selectedIndex();
    // The rotor points where the followed satellite's azimuth and elevation boxes say.
    const int followed = followedIndex();
    if (onDisplay || i == display_.maps.pickedSatellite())
        display_.column.showAzimuthElevation(double(eng.bodyAzimuth), el);
    if (program_.station.radioConnected == 1 && (i == followed || followed == 0))
        display_.column.tuneRadio(i == followed && eng.positionValid && !IsDecayed(eng)
                                      ? radioTarget(i, eng)
                                      : std::nullopt);
    if (program_.station.rotorConnected == 1) {
        // A body the engine could not place (a refused set, a decayed satellite) gives the
        // antenna nothing to point at.
        if (i == followed && eng.positionValid && !IsDecayed(eng)) {
            display_.column.publishRotor(double(eng.bodyAzimuth), el, dopplerShift_[i]);
        } else if (i == followed) {
            display_.column.setRotorText(kNoRotorData);
        } else if (followed == 0) {
            display_.column.setRotorText(kNoRotorData);
        }
    }

    const double scaleY = display_.tables.scaleY();
    // The month view shows its two bodies wherever they are.
    if (!IsDecayed(eng) && !onDisplay && event == "Invisible" && el < run.displayMinElevation &&
        run.displayType >= Planisphere && !oneSatellite() && scaleY < 1.45 &&
        !program_.menus.checked("phaselune")) {
        ++skipped;
        return;
    }
    RealTimeLine line;
    line.line = row;
    line.satellite = i;
    line.name = name;
    line.eventColour = colour;
    line.azimuth = eng.bodyAzimuth;
    line.elevation = el;
    line.orbitNumber = eng.currentOrbitNumber;
    line.range = range;
    line.altitude = altitude;
    line.latitude = eng.subLatitude;
    line.longitude = eng.subLongitude;
    line.phase = eng.phase256;
    line.eventText = event;
    line.doppler = dopplerShift_[i];
    line.beaconFrequency = table.elements[i].beaconFrequency;
    line.keplerian =
        program_.station.orbitModel == OrbitModel::Sgp4 && !eng.sgp4 && !UsesEphemeris(eng);
    line.refusal = Sgp4RefusalText(eng.sgp4Error);
    display_.tables.printRealTimeLine(line);
    if (el >= run.displayMinElevation) display_.tables.printDopplerCells(line);
}

void CalculationCycle::checkRestart() {
    RunState& run = program_.run;
    if (points_ % kPointsPerYield != 0) return;
    pump_.yield();
    if (run.restartRequest == 1) {
        run.restartRequest = 0;
        throw RestartSignal{};
    }
    if (newLocalDay()) throw NewDaySignal{};
}

// A new local day since the cycle last looked (normally the first seconds after local
// midnight, or a date set from the menus): the date block shows the new date, and the
// sweep starts over so that a prediction begins from the new day.
bool CalculationCycle::newLocalDay() {
    const LocalDateTime now = pump_.clock().now();
    const long today = now.year * 10000L + now.month * 100L + now.day;
    // The first look is the cycle's first start, with the date block just drawn.
    const bool changed = dateBannerDay_ != 0 && today != dateBannerDay_;
    dateBannerDay_ = today;
    if (changed) display_.column.refreshDateBanner();
    return changed;
}

bool CalculationCycle::resizedSinceLastLook() {
    return display_.tables.takeOrbitSeparatorOff();
}

void CalculationCycle::predictSatellite(int i) {
    RunState& run = program_.run;
    EngineRegisters& eng = program_.engine;
    const SatelliteElements& elements = program_.table.elements[i];
    const std::string& name = program_.table.names[i];
    PassMemory& pass = pass_[i];
    const bool orbitList = run.calcMode == AccessibleOrbits;
    const double m = program_.station.captureMinElevation;
    // A size factor or speed of 0 would never move the time on: take them as 1.
    const double sizeFactor = elements.sizeFactor > 0 ? elements.sizeFactor : 1;
    const double speed = run.speedFactor > 0 ? run.speedFactor : 1;

    prepareSatellite(i, startInstantUtc());
    if (storage_ && storage_->file()) storage_->file()->satellitePrepared();

    point_ = PointState{};
    timeOffsetDays_ = 0;
    lastElapsedMinutes_ = -1;
    hoursCovered_ = 0;
    if (orbitList && oneSatellite()) standing_ = StandingList{};
    lastEvent_.clear();
    if (pass.decayMark == "volatilisé") return;

    const bool geo = IsGeostationary(elements.meanMotion);
    bool pastEnd = false;
    std::deque<std::pair<double, double>> earlier; // the two last points: time, elevation
    for (;;) {
        ++points_;
        checkRestart();
        instantChecks();
        // Only a page that begins right after a resize leaves out its separator line: a
        // resize seen at any other point is forgotten.
        resizedSinceLastLook();
        ComputeStep(eng, timeOffsetDays_);
        const double el = eng.bodyElevation;

        if (IsDecayed(eng)) {
            reportDecay(i);
            return;
        }
        if (orbitList && geo) {
            listGeostationary(i);
            return;
        }

        StepInputs in{sizeFactor,      eng.bodyRange,   el,           m,
                      eng.subLatitude, run.displayType, run.calcMode, run.storageOn};
        double stepFactor = StepFactor(in);
        double baseStep = speed * 4 / 1440;
        if (IsSunOrMoon(name)) stepFactor = 4 * sizeFactor;
        const double baseStepRef = baseStep;

        const double distance = std::fabs(m - el);
        if (run.improvedPrecision) {
            const double a = eng.semiMajorAxis;
            if (a > 15000 && a < 60000 && (eng.phase256 < 20 || eng.phase256 > 235))
                stepFactor /= 2;
            if (point_.previousDistance < distance - 0.04) {
                if (eng.bodyRange < 5000 && orbitList) baseStep /= CloseRangeDivisor(el);
                point_.refineCount = 1;
                point_.refineFactor = 1;
            } else if (distance >= 0 && distance <= 8) {
                baseStep = point_.refineFactor * baseStepRef / (8 / (0.03 + distance));
                if (distance >= 0.3 && distance <= 5) {
                    point_.refineFactor = RefineFactor(point_.refineCount, point_.refineFactor);
                    point_.refineCount += 1;
                }
            }
            if (orbitList && eng.bodyRadius > 19000) baseStep *= 1.4;
        } else if (distance >= 0 && distance <= 8) {
            baseStep = baseStepRef / (8 / (0.5 + distance));
        }
        point_.previousDistance = distance;

        int colour = 2;
        const std::string event =
            PredictionEvent(point_, el, m, run.accessHoursListing == 1, colour);
        if (!event.empty()) program_.table.eventText[i] = event;
        display_.maps.plotSatellite(i, colour, point_.inPass ? 2 : 1);

        if (orbitList) {
            // Acquisition and loss of signal are listed at the second they happen, not at
            // the step that found them.
            const bool rising = event == "Apparition ";
            const Instant at =
                (rising || event == "Disparition") && !earlier.empty()
                    ? CrossingInstant(eng, earlier.back().first, timeOffsetDays_, m, rising)
                    : Instant{eng.date.dayNumber, eng.date.dayFraction};
            if (rising || event == "Visible!!") listAcquisition(i, event, colour, at);
            if (point_.inPass) pass.maxElevation = std::max(pass.maxElevation, float(el));
            // The steps are minutes long, and a high pass climbs tens of degrees in that
            // time: once the elevation turned down, its top is searched between the point
            // before the highest one and this one.
            if (earlier.size() == 2 && earlier[1].second >= m && el < earlier[1].second &&
                earlier[1].second >= earlier[0].second) {
                const double top = HighestElevation(eng, earlier[0].first, timeOffsetDays_);
                pass.maxElevation = std::max(pass.maxElevation, float(top));
            }
            earlier.emplace_back(timeOffsetDays_, el);
            if (earlier.size() > 2) earlier.pop_front();
            if (event == "Disparition") {
                endListedPass(i, at);
                // With all satellites only the first pass counts.
                if (!oneSatellite() || pastEnd) break;
            }
            if (el > m - 2) {
                TrackDirection(pass.crossing, pass.trackCount, eng.subLatitude,
                               Longitude180(eng.subLongitude), program_.station.latitude,
                               program_.station.longitude);
            }
        } else if (!event.empty()) {
            printPredictionPoint(i, event, colour);
        }

        // On the space display a body going behind the Earth is followed four times
        // finer, so that its trace meets the Earth's rim.
        if (run.displayType == GlobeDisplay && NearEarthRim(el)) stepFactor /= 4;
        timeOffsetDays_ += stepFactor * baseStep;
        if (timeOffsetDays_ > durationDays()) {
            // A pass in progress in the orbit list is followed to its end, so that its
            // duration and maximum are known; a body that never sets (the Sun of a polar
            // summer) is given up a day later.
            if (!(orbitList && point_.inPass) || timeOffsetDays_ > durationDays() + 1) break;
            pastEnd = true;
        }
        // The list of one satellite counts its time in the hours its passes cover.
        const bool inCoveredHours = orbitList && oneSatellite() && hoursCovered_ >= 1;
        const int minutes =
            inCoveredHours ? hoursCovered_ * 60 : static_cast<int>(timeOffsetDays_ * 1440);
        if (minutes != lastElapsedMinutes_) {
            lastElapsedMinutes_ = minutes;
            display_.column.showSimulatedElapsed(FormatNumber(minutes / 60, "##0") + "h" +
                                                 FormatNumber(minutes % 60, "00") + "   ");
        }
    }
    if (orbitList && oneSatellite()) {
        // Passes that all end within the first hours stand for the whole period searched,
        // so that the box does not suggest a list of a few hours. Only the final figure is
        // taken so: the elapsed box follows the passes as they are listed.
        if (hoursCovered_ >= 1 && hoursCovered_ <= 3)
            hoursCovered_ = static_cast<int>(run.durationHours);
        display_.column.showDuration("Durée:" + NumberFileText(double(hoursCovered_)) + "h");
    }
    endOfTableWait();
}

int CalculationCycle::rowsAvailable() const {
    return display_.tables.rowsAvailable();
}

void CalculationCycle::nextRow() {
    ++rowIndex_;
}

void CalculationCycle::printOrbitHeaderIfDue(bool force) {
    const EngineRegisters& eng = program_.engine;
    const double day = eng.date.dayNumber;
    const double orbit = eng.currentOrbitNumber;
    const bool dayChanged = day != lastHeaderDay_;
    const bool orbitChanged = orbit != lastHeaderOrbit_;
    if (!force && !dayChanged && !orbitChanged) return;
    if (program_.run.restartRequest == 1) return;
    if (dayChanged && orbitChanged && !titlesPrinted_) {
        display_.tables.drawTableHeadings();
        titlesPrinted_ = true;
    }
    const int rows = rowsAvailable();
    if (rowIndex_ > rows) endOfTableWait();

    const DateTimeFields t = FieldsOfInstant(eng.date.dayNumber, eng.date.dayFraction);
    DateRegisters r;
    r.calcYear = t.year;
    r.calcMonth = t.month;
    r.calcDay = t.day;
    WeekdayOf(r);
    const char* weekday = weekdayNames[r.weekdayIndex];
    display_.tables.printOrbitHeader(
        rowIndex_, OrbitHeaderScreenText(1, weekday, t.day, t.month, t.year, orbit));
    if (storage_ && storage_->file())
        storage_->file()->writeOrbitSeparator(
            OrbitSeparatorLine(weekday, t.day, t.month, t.year, orbit));
    lastHeaderDay_ = day;
    lastHeaderOrbit_ = orbit;
    nextRow();
}

void CalculationCycle::printPredictionPoint(int i, const std::string& event, int colour) {
    const EngineRegisters& eng = program_.engine;
    const std::string& name = program_.table.names[i];
    const int rows = rowsAvailable();
    bool forceHeader = false;
    if (rowIndex_ > rows) {
        endOfTableWait();
        // A new page repeats the separator of the pass it continues, unless the window was
        // resized during the wait: the tables drawn again then go on without it.
        const bool resized = resizedSinceLastLook();
        forceHeader = !resized && (lastEvent_ == "Apparition " || lastEvent_ == "Visible  ");
    }
    printOrbitHeaderIfDue(forceHeader);
    if (rowIndex_ > rows) {
        // The separator took the page's last line: the next page shows it again above
        // the line it belongs to.
        endOfTableWait();
        if (!resizedSinceLastLook()) printOrbitHeaderIfDue(true);
    }

    const bool sun = name == kSunName;
    const double unit = sun ? 1000 : 1;
    PredictionLine line;
    line.row = rowIndex_;
    line.utc = FieldsOfInstant(eng.date.dayNumber, eng.date.dayFraction);
    line.name = name;
    line.isSun = sun;
    line.azimuthDeg = eng.bodyAzimuth;
    line.elevationDeg = eng.bodyElevation;
    line.rangeKm = eng.bodyRange / unit;
    line.altitudeKm = AltitudeKm(eng) / unit;
    line.eventText = event;
    line.phase256 = eng.phase256;
    line.latitudeDeg = eng.subLatitude;
    line.longitudeDeg = Longitude180(eng.subLongitude);
    line.colour = colour;
    display_.tables.printPredictionLine(line);
    if (storage_ && storage_->file()) {
        storage_->file()->writePositionLine(
            ImpBodyLine({line.utc.hour, line.utc.minute, line.utc.second, name, line.azimuthDeg,
                         line.elevationDeg, line.rangeKm, line.altitudeKm, event, line.phase256}));
    }
    lastEvent_ = event;
    nextRow();
}

void CalculationCycle::listAcquisition(int i, const std::string& event, int colour,
                                       const Instant& at) {
    const EngineRegisters& eng = program_.engine;
    PassMemory& p = pass_[i];
    const int rows = rowsAvailable();
    // The list of one satellite shows its first page, the passes to come; the lines after it
    // are counted and stored only.
    if (rowIndex_ > rows && !oneSatellite()) endOfTableWait();
    if (!p.lineEvent.empty() && oneSatellite()) beep();

    p.lineEvent = event;
    p.aosUtc = FieldsOfInstant(at.dayNumber, at.dayFraction);
    p.aosSecond = SecondOfDay(p.aosUtc);
    p.trackCount = 1;
    p.maxElevation = -10;
    p.startLatitude = eng.subLatitude;
    p.listedRow = rowIndex_;
    p.azimuth = eng.bodyAzimuth;
    p.elevation = eng.bodyElevation;
    const std::string& name = program_.table.names[i];
    // The Sun's altitude is listed in thousands of km, as the file's header says.
    p.altitude = AltitudeKm(eng) / (name == kSunName ? 1000 : 1);
    p.orbitNumber = eng.currentOrbitNumber;

    OrbitListLine line{rowIndex_, name,        name == kSunName, event,         p.aosUtc, false,
                       p.azimuth, p.elevation, p.altitude,       p.orbitNumber, colour};
    if (rowIndex_ <= rows) {
        display_.tables.printOrbitListLine(line);
        if (oneSatellite()) standing_.lines.push_back(line);
    }
    nextRow();
}

namespace {

std::string AosDate(const DateTimeFields& t) {
    return FormatNumber(t.year * 10000.0 + t.month * 100 + t.day, "00000000");
}

std::string AosTime(const DateTimeFields& t) {
    return FormatNumber(t.hour * 10000.0 + t.minute * 100 + t.second, "000000");
}

} // namespace

void CalculationCycle::endListedPass(int i, const Instant& at) {
    const EngineRegisters& eng = program_.engine;
    PassMemory& p = pass_[i];
    const DateTimeFields now = FieldsOfInstant(at.dayNumber, at.dayFraction);
    std::string direction = kUnknownDirectionText;
    if (p.trackCount > 3) {
        direction = DirectionText(p.startLatitude, eng.subLatitude, p.crossing);
        p.trackCount = 8;
    }
    // A pass across UTC midnight gives a negative difference: PassDurationText adds the day.
    p.durationText = PassDurationText(SecondOfDay(now) - p.aosSecond);
    const OrbitListPassEnd end{p.listedRow, p.durationText, p.maxElevation, direction};
    if (p.listedRow <= rowsAvailable()) display_.tables.printPassEnd(end);
    if (oneSatellite()) {
        if (!standing_.listed) standing_.firstPassEnd = at;
        standing_.listed = true;
        if (p.listedRow <= rowsAvailable()) standing_.ends.push_back(end);
    }
    // With one satellite the list counts its lines as they come; each sweep lists them
    // again, so the count is written only when it grew.
    if (oneSatellite()) {
        if (rowIndex_ - 1 > listedCountShown_) {
            listedCountShown_ = rowIndex_ - 1;
            display_.tables.showListedCount(listedCountShown_);
        }
        coverPassHours();
    }
    if (storage_ && storage_->running()) {
        storage_->writeAcquisition(
            AccBodyLine({program_.table.names[i], p.lineEvent, AosDate(p.aosUtc), AosTime(p.aosUtc),
                         p.durationText, p.azimuth, p.elevation, p.maxElevation, direction,
                         p.altitude, p.orbitNumber}));
    }
}

// The hours covered by the list of one satellite: at least the simulated time of each pass
// end, rounded to the hour.
void CalculationCycle::coverPassHours() {
    const int hours = static_cast<int>((Int(timeOffsetDays_ * 1440) + 30) / 60);
    hoursCovered_ = std::max(hoursCovered_, hours);
}

void CalculationCycle::listGeostationary(int i) {
    const EngineRegisters& eng = program_.engine;
    PassMemory& p = pass_[i];
    const double m = program_.station.captureMinElevation;
    const bool visible = eng.bodyElevation > m;
    const std::string event = visible ? "Visible!!" : "Invisible  ";
    const bool storing = storage_ && storage_->running();
    // A stationary satellite's line does not change: it is printed once, and again only
    // for the file.
    const bool print = storing || event != p.lineEvent;
    p.lineEvent = event;
    p.aosUtc = FieldsOfInstant(eng.date.dayNumber, eng.date.dayFraction);
    p.durationText = kGeostationaryDurationText;
    p.azimuth = eng.bodyAzimuth;
    p.elevation = eng.bodyElevation;
    p.altitude = AltitudeKm(eng);
    p.orbitNumber = eng.currentOrbitNumber;
    p.listedRow = rowIndex_;
    const std::string& name = program_.table.names[i];
    OrbitListLine line{rowIndex_, name,        false,      p.lineEvent,   p.aosUtc,         true,
                       p.azimuth, p.elevation, p.altitude, p.orbitNumber, visible ? 15 : 10};
    if (print) display_.tables.printOrbitListLine(line);
    nextRow();
    if (storing) {
        storage_->writeAcquisition(AccBodyLine(
            {name, p.lineEvent, AosDate(p.aosUtc), AosTime(p.aosUtc), p.durationText, p.azimuth,
             p.elevation, 0, std::string(10, ' '), p.altitude, p.orbitNumber}));
    }
}

void CalculationCycle::reportDecay(int i) {
    PassMemory& p = pass_[i];
    const std::string& name = program_.table.names[i];
    if (p.decayMark == "volatilisé") return;
    p.decayMark = "volatilisé";
    const std::string refusal = Sgp4RefusalText(program_.engine.sgp4Error);
    if (storage_ && storage_->file()) storage_->file()->writeLine(DecayFileLine(name, refusal));
    display_.tables.printDecay(rowIndex_, name, refusal);
    nextRow();
    endOfTableWait();
}

void CalculationCycle::endOfTableWait() {
    RunState& run = program_.run;
    const bool orbitList = run.calcMode == AccessibleOrbits;
    if (run.displayType != SunMoonOverlay && !run.storageOn && !orbitList) {
        display_.column.showEnterButton(true);
        beep();
        pump_.waitFor(kTableWaitMillis, [&] { return run.userSignal == 1; });
        display_.column.showEnterButton(false);
    }
    run.userSignal = 0;
    // A resize or a trace command during the wait is seen before the next page begins.
    instantChecks();
    if (!orbitList && run.displayType != SunMoonOverlay) {
        display_.tables.clearTableLines(1);
        rowIndex_ = 1;
    } else if (rowIndex_ > rowsAvailable()) {
        rowIndex_ = 1;
    }
}

} // namespace nuvek
