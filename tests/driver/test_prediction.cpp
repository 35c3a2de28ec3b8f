#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/calendar.h"
#include "core/orbit.h"
#include "driver_fixture.h"
#include "views/space_display.h"

namespace nuvek::test {
namespace {

struct CycleRun {
    Program program;
    FakeClock clock{kStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingDisplay recorded{clock};
    CalculationCycle cycle{program, pump, beep, recorded.displays()};

    explicit CycleRun(Program p) : program(std::move(p)) {}
    CalculationCycle::SweepEnd sweepOnce() {
        cycle.begin();
        return cycle.sweep();
    }
};

Program OneSatellite(const std::string& name, short mode, float hours) {
    Program p = DefaultProgram('A');
    p.run.calcMode = mode;
    p.run.accessHoursListing = mode == PassData ? 0 : 1;
    p.run.durationHours = hours;
    p.run.predictionRun = true;
    p.run.selectedSatellite = name;
    return p;
}

// The engine set up for satellite `index` at kStart, as the cycle prepares it.
EngineRegisters EngineAtStart(const Program& program, int index) {
    EngineRegisters eng;
    eng.station = PrepareStation(program.station);
    PrepareBody(eng, program.table.names[index], program.table.elements[index], kStart.fields(),
                std::nullopt);
    return eng;
}

// Acquisition and loss instants, seconds from the start, found by stepping the same engine
// one second at a time.
std::vector<std::pair<double, bool>> FineCrossings(const Program& program, int index,
                                                   double seconds) {
    EngineRegisters eng = EngineAtStart(program, index);
    std::vector<std::pair<double, bool>> crossings;
    bool visible = false;
    for (double t = 0; t <= seconds; t += 1) {
        ComputeStep(eng, t / 86400);
        const bool now = eng.bodyElevation >= program.station.captureMinElevation;
        if (t > 0 && now != visible) crossings.emplace_back(t, now);
        visible = now;
    }
    return crossings;
}

// The highest elevation of the same engine between two instants, seconds from the start,
// stepping one second at a time.
double FineMaximum(const Program& program, int index, double from, double to) {
    EngineRegisters eng = EngineAtStart(program, index);
    double highest = -90;
    for (double t = from; t <= to; t += 1) {
        ComputeStep(eng, t / 86400);
        highest = std::max(highest, double(eng.bodyElevation));
    }
    return highest;
}

int IndexOf(const Program& p, const std::string& name) {
    for (int i = 1; i <= p.table.count; ++i)
        if (p.table.names[i] == name) return i;
    return 0;
}

// How late the orbit list gives each acquisition and loss of signal of a satellite over
// `hours`, seconds, against the crossing found near it by stepping the same engine one
// second at a time.
std::vector<double> ListedCrossingLags(const std::string& name, float hours) {
    Program p = OneSatellite(name, AccessibleOrbits, hours);
    p.run.improvedPrecision = true;
    CycleRun run(std::move(p));
    run.recorded.rows = 10000; // every pass on the page
    run.sweepOnce();
    const Program& program = run.program;
    const int index = IndexOf(program, name);
    EngineRegisters eng = EngineAtStart(program, index);
    const auto visibleAt = [&](double t) {
        ComputeStep(eng, t / 86400);
        return eng.bodyElevation >= program.station.captureMinElevation;
    };
    // The nearest crossing in the given direction within five minutes.
    const auto nearestCrossing = [&](double listed, bool rising) {
        double best = listed + 1e9;
        bool before = visibleAt(std::floor(listed) - 300);
        for (double t = std::floor(listed) - 299; t <= listed + 300; t += 1) {
            const bool now = visibleAt(t);
            if (now != before && now == rising && std::fabs(t - listed) < std::fabs(best - listed))
                best = t;
            before = now;
        }
        return best;
    };
    const auto& aos = run.recorded.acquisitions;
    const auto& ends = run.recorded.passEnds;
    std::vector<double> lags;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const double start = SecondsFromStart(aos[k].utc);
        if (aos[k].eventText == "Apparition ") lags.push_back(start - nearestCrossing(start, true));
        const double end = start + DurationSeconds(ends[k].durationText);
        lags.push_back(end - nearestCrossing(end, false));
    }
    return lags;
}

TEST(PredictionTest, AccessHoursMatchAFineSearchOfTheSameEngine) {
    for (const char* name : {"Iss", "Ao-7", "Noaa-20"}) {
        CycleRun run(OneSatellite(name, AccessHours, 24));
        ASSERT_EQ(run.sweepOnce(), CalculationCycle::SweepEnd::Done);
        const auto fine = FineCrossings(run.program, IndexOf(run.program, name), 24 * 3600);
        std::vector<std::pair<double, bool>> listed;
        for (const PredictionLine& l : run.recorded.lines) {
            ASSERT_TRUE(l.eventText == "Apparition " || l.eventText == "Disparition") << name;
            listed.emplace_back(SecondsFromStart(l.utc), l.eventText == "Apparition ");
        }
        ASSERT_GE(fine.size(), 4u) << name;
        // The last crossing may fall after the last step of the prediction.
        ASSERT_GE(listed.size(), fine.size() - 1) << name;
        ASSERT_LE(listed.size(), fine.size()) << name;
        double totalLag = 0;
        for (std::size_t k = 0; k < listed.size(); ++k) {
            EXPECT_EQ(listed[k].second, fine[k].second) << name << " event " << k;
            // Each event is listed at the first step beyond the crossing (the listed time
            // is whole seconds, hence the one second below). Within 8° of the capture
            // elevation the step is 4 min x factor x (0.5 + distance) / 8: a few seconds at
            // the crossing, up to some 40 s when the last point before it was 3-4° away.
            const double lag = listed[k].first - fine[k].first;
            EXPECT_GE(lag, -1) << name << " event " << k;
            EXPECT_LE(lag, 45) << name << " event " << k;
            totalLag += lag;
        }
        EXPECT_LT(totalLag / listed.size(), 8) << name;
    }
}

TEST(PredictionTest, ImprovedPrecisionClosesInTighter) {
    CycleRun run(OneSatellite("Iss", AccessHours, 24));
    run.program.run.improvedPrecision = true;
    ASSERT_EQ(run.sweepOnce(), CalculationCycle::SweepEnd::Done);
    const auto fine = FineCrossings(run.program, IndexOf(run.program, "Iss"), 24 * 3600);
    ASSERT_GE(run.recorded.lines.size(), fine.size() - 1);
    for (std::size_t k = 0; k < run.recorded.lines.size(); ++k) {
        const double lag = SecondsFromStart(run.recorded.lines[k].utc) - fine[k].first;
        // The refinement brings the listed instant to within a second or two.
        EXPECT_GE(lag, -1);
        EXPECT_LE(lag, 3);
    }
}

TEST(PredictionTest, PassDataListsVisibleLinesEveryEightDegrees) {
    CycleRun run(OneSatellite("Iss", PassData, 24));
    run.sweepOnce();
    const double m = run.program.station.captureMinElevation;
    std::string previous = "Disparition";
    int visibleLines = 0;
    for (const PredictionLine& l : run.recorded.lines) {
        if (l.eventText == "Visible  ") {
            ++visibleLines;
            EXPECT_GE(l.elevationDeg, m + 1.5);
            EXPECT_NE(previous, "Disparition") << "a Visible line outside a pass";
        } else if (l.eventText == "Apparition ") {
            EXPECT_EQ(previous, "Disparition");
        } else {
            ASSERT_EQ(l.eventText, "Disparition");
            EXPECT_NE(previous, "Disparition");
        }
        previous = l.eventText;
    }
    EXPECT_GT(visibleLines, 0);
}

TEST(PredictionTest, ReducedSpeedTakesTenTimesThePoints) {
    CycleRun normal(OneSatellite("Ao-7", AccessHours, 12));
    normal.sweepOnce();
    CycleRun reduced(OneSatellite("Ao-7", AccessHours, 12));
    reduced.program.run.speedFactor = 0.1F;
    reduced.sweepOnce();
    const double ratio = double(reduced.cycle.pointsComputed()) / normal.cycle.pointsComputed();
    EXPECT_GT(ratio, 9.5);
    EXPECT_LT(ratio, 10.5);
    // The same passes come out, only finer.
    EXPECT_EQ(reduced.recorded.lines.size(), normal.recorded.lines.size());
}

// The points the maps get: the engine's day and the elevation of each.
class PointRecorder : public RecordingDisplay {
public:
    PointRecorder(const Clock& clock, const EngineRegisters& engine)
        : RecordingDisplay(clock), engine_(engine) {}
    void plotSatellite(int, int, int) override {
        points.emplace_back(engine_.date.daysSinceEpoch, engine_.bodyElevation);
    }
    std::vector<std::pair<double, double>> points;

private:
    const EngineRegisters& engine_;
};

// The mean step after the points near the Earth's rim seen from above the station.
double MeanStepNearTheRim(short displayType) {
    Program program = OneSatellite("Ao-7", AccessHours, 24);
    program.run.displayType = displayType;
    FakeClock clock{kStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    PointRecorder recorder(clock, program.engine);
    CalculationCycle cycle(program, pump, beep, recorder.displays());
    cycle.begin();
    cycle.sweep();
    double sum = 0;
    int steps = 0;
    for (std::size_t k = 1; k < recorder.points.size(); ++k) {
        if (!NearEarthRim(recorder.points[k - 1].second)) continue;
        sum += recorder.points[k].first - recorder.points[k - 1].first;
        ++steps;
    }
    EXPECT_GT(steps, 10);
    return sum / steps;
}

TEST(PredictionTest, TheSpaceDisplayStepsFourTimesFinerAsABodyGoesBehindTheEarth) {
    const double planisphere = MeanStepNearTheRim(Planisphere);
    const double space = MeanStepNearTheRim(GlobeDisplay);
    EXPECT_NEAR(space / planisphere, 0.25, 0.05);
}

TEST(PredictionTest, EveryTableEndsWithTheEnterWaitUnlessStoring) {
    Program p = DefaultProgram('A');
    p.run.calcMode = AccessHours;
    p.run.durationHours = 6;
    p.run.predictionRun = true;
    CycleRun run(std::move(p));
    run.sweepOnce();
    // One wait per satellite predicted (the geostationary one is skipped), and at least as
    // many beeps.
    const int predicted = run.program.table.count - 1;
    EXPECT_GE(run.recorded.enterShown, predicted);
    EXPECT_GE(run.beep.count, predicted);
    // The waits lasted their 10 seconds of program time.
    EXPECT_GE(run.clock.nowMillis() - Clock::toMillis(kStart), 10000LL * predicted);
    EXPECT_EQ(run.recorded.geostationaryNotices, 1);
}

TEST(PredictionTest, UserSignalEndsTheWaitEarly) {
    CycleRun run(OneSatellite("Iss", AccessHours, 2));
    run.pump.after(1500, [&] { run.program.run.userSignal = 1; });
    run.sweepOnce();
    EXPECT_LT(run.clock.nowMillis() - Clock::toMillis(kStart), 10000);
    EXPECT_EQ(run.program.run.userSignal, 0);
}

TEST(PredictionTest, AGeostationarySatelliteAloneIsNotPredicted) {
    CycleRun run(OneSatellite("Qo-100", AccessHours, 24));
    EXPECT_EQ(run.sweepOnce(), CalculationCycle::SweepEnd::Geostationary);
    EXPECT_TRUE(run.recorded.lines.empty());
    EXPECT_EQ(run.recorded.geostationaryNotices, 1);
    EXPECT_EQ(run.beep.count, 1);
}

TEST(PredictionTest, ARestartRequestEndsTheSweep) {
    CycleRun run(OneSatellite("Iss", AccessHours, 24));
    run.program.run.restartRequest = 1;
    EXPECT_EQ(run.sweepOnce(), CalculationCycle::SweepEnd::Restart);
    EXPECT_EQ(run.program.run.restartRequest, 0);
}

TEST(PredictionTest, ADecayingSatelliteIsReportedOnce) {
    Program p = OneSatellite("Iss", AccessHours, 24 * 10);
    // A strong decay term brings the orbit down within days.
    p.table.elements[IndexOf(p, "Iss")].decay = 0.5;
    CycleRun run(std::move(p));
    run.sweepOnce();
    ASSERT_EQ(run.recorded.decays, std::vector<std::string>{"Iss"});
    EXPECT_EQ(run.cycle.passMemory(IndexOf(run.program, "Iss")).decayMark, "volatilisé");
    const std::size_t lines = run.recorded.lines.size();
    // The next sweep lists nothing more for it.
    run.cycle.sweep();
    EXPECT_EQ(run.recorded.lines.size(), lines);
    EXPECT_EQ(run.recorded.decays.size(), 1u);
}

TEST(PredictionTest, OrbitHeadersOpenEveryOrbitAndDay) {
    CycleRun run(OneSatellite("Iss", AccessHours, 24));
    run.sweepOnce();
    ASSERT_FALSE(run.recorded.headers.empty());
    EXPECT_EQ(run.recorded.headers.front().substr(0, 14), "       ------ ");
    EXPECT_NE(run.recorded.headers.front().find(" ORBITE : "), std::string::npos);
    EXPECT_NE(run.recorded.headers.front().find("Jeudi"), std::string::npos); // 2026-08-20
}

TEST(OrbitListTest, AllSatellitesGiveTheirNextAcquisitionsByDate) {
    Program p = DefaultProgram('A');
    p.run.calcMode = AccessibleOrbits;
    p.run.durationHours = 24;
    p.run.predictionRun = true;
    p.run.improvedPrecision = true;
    CycleRun run(std::move(p));
    run.sweepOnce();
    // The summary comes from the second sweep on; the stationary satellite's line and its
    // notice are printed once.
    EXPECT_TRUE(run.recorded.nextAcquisitions.empty());
    const auto listed = run.recorded.acquisitions.size();
    run.cycle.sweep();
    EXPECT_EQ(run.recorded.acquisitions.size(), 2 * listed - 1);
    EXPECT_EQ(std::count_if(run.recorded.acquisitions.begin(), run.recorded.acquisitions.end(),
                            [](const OrbitListLine& l) { return l.geostationary; }),
              1);
    ASSERT_EQ(run.recorded.nextAcquisitions.size(), 1u);
    const std::vector<Acquisition>& next = run.recorded.nextAcquisitions.front();
    ASSERT_GE(next.size(), 8u);
    for (std::size_t k = 1; k < next.size(); ++k)
        EXPECT_LE(next[k - 1].stamp, next[k].stamp);
    // Only the first pass of each satellite is listed, every one of them completed.
    EXPECT_EQ(run.recorded.passEnds.size(), run.recorded.acquisitions.size() - 1); // Qo-100
    EXPECT_EQ(run.recorded.geostationaryNotices, 1);
    for (const OrbitListPassEnd& e : run.recorded.passEnds) {
        EXPECT_EQ(e.durationText.size(), 8u);
        EXPECT_GE(e.maxElevationDeg, run.program.station.captureMinElevation);
    }
    // A resize draws the tables again: the notice and the stationary line with them.
    run.program.run.runPhase = 4;
    run.cycle.sweep();
    EXPECT_EQ(run.recorded.geostationaryNotices, 2);
    EXPECT_EQ(run.recorded.acquisitions.size(), 3 * listed - 1);
}

TEST(OrbitListTest, OneSatelliteListsItsPassesWithDirections) {
    Program p = OneSatellite("Iss", AccessibleOrbits, 580);
    p.run.improvedPrecision = true;
    CycleRun run(std::move(p));
    run.recorded.rows = 1000; // every pass on the page
    std::vector<int>& counts = run.recorded.listedCounts;
    run.sweepOnce();
    const std::size_t passes = run.recorded.acquisitions.size();
    ASSERT_GT(passes, 50u);
    // The count of listed lines is written when it grew.
    const auto oneToAll = [&] {
        ASSERT_EQ(counts.size(), passes);
        for (std::size_t k = 0; k < counts.size(); ++k)
            EXPECT_EQ(counts[k], static_cast<int>(k) + 1);
    };
    oneToAll();
    // The same list looked at again writes nothing; after a resize it is written anew.
    run.cycle.sweep();
    EXPECT_EQ(counts.size(), passes);
    counts.clear();
    run.program.run.runPhase = 4;
    run.cycle.sweep();
    oneToAll();
    ASSERT_EQ(run.recorded.passEnds.size(), run.recorded.acquisitions.size());
    int known = 0;
    for (const OrbitListPassEnd& e : run.recorded.passEnds) {
        if (e.directionText == "_???_") continue;
        ++known;
        EXPECT_TRUE(e.directionText == "S>o>N" || e.directionText == "S>e>N" ||
                    e.directionText == "N>o>S" || e.directionText == "N>e>S")
            << e.directionText;
    }
    EXPECT_GT(known, 40);
}

TEST(OrbitListTest, OneSatellitesPageShowsThePassesToCome) {
    CycleRun run(OneSatellite("Iss", AccessibleOrbits, 580));
    std::vector<int>& counts = run.recorded.listedCounts;
    run.sweepOnce();
    // The first page, in order, ends within days; the lines after it are only counted.
    const auto& aos = run.recorded.acquisitions;
    const auto& ends = run.recorded.passEnds;
    ASSERT_EQ(aos.size(), 22u);
    ASSERT_EQ(ends.size(), 22u);
    for (std::size_t k = 0; k < aos.size(); ++k) {
        EXPECT_EQ(aos[k].row, static_cast<int>(k) + 1);
        EXPECT_EQ(ends[k].row, static_cast<int>(k) + 1);
    }
    EXPECT_LT(SecondsFromStart(aos.back().utc), 6 * 86400);
    ASSERT_FALSE(counts.empty());
    EXPECT_GT(counts.back(), 100);
}

TEST(OrbitListTest, OneSatellitesListIsComputedAgainOnceItsFirstPassIsOver) {
    CycleRun run(OneSatellite("Iss", AccessibleOrbits, 580));
    const Millis began = run.clock.nowMillis();
    run.sweepOnce();
    const long points = run.cycle.pointsComputed();
    const std::vector<OrbitListLine> page = run.recorded.acquisitions;
    const std::vector<OrbitListPassEnd> pageEnds = run.recorded.passEnds;
    ASSERT_EQ(page.size(), 22u);
    ASSERT_EQ(page.front().eventText, "Apparition ");

    // Looked at again at once: a second later, with nothing computed, the same page.
    run.recorded.acquisitions.clear();
    run.recorded.passEnds.clear();
    EXPECT_EQ(run.cycle.sweep(), CalculationCycle::SweepEnd::Done);
    EXPECT_GT(run.clock.nowMillis() / 1000, began / 1000);
    EXPECT_EQ(run.cycle.pointsComputed(), points);
    ASSERT_EQ(run.recorded.acquisitions.size(), page.size());
    for (std::size_t k = 0; k < page.size(); ++k) {
        EXPECT_EQ(SecondsFromStart(run.recorded.acquisitions[k].utc),
                  SecondsFromStart(page[k].utc));
        EXPECT_EQ(run.recorded.passEnds[k].durationText, pageEnds[k].durationText);
    }

    // While the first pass goes on the list stands; once it is over the list is computed
    // again from then, and begins with the pass that followed.
    const double firstEnd =
        SecondsFromStart(page[0].utc) + DurationSeconds(pageEnds[0].durationText);
    run.clock.setComputerMillis(Clock::toMillis(kStart) + Millis(firstEnd - 1) * 1000);
    run.cycle.sweep();
    EXPECT_EQ(run.cycle.pointsComputed(), points);
    run.recorded.acquisitions.clear();
    run.clock.setComputerMillis(Clock::toMillis(kStart) + Millis(firstEnd + 1) * 1000);
    run.cycle.sweep();
    EXPECT_GT(run.cycle.pointsComputed(), points);
    ASSERT_FALSE(run.recorded.acquisitions.empty());
    EXPECT_EQ(SecondsFromStart(run.recorded.acquisitions.front().utc),
              SecondsFromStart(page[1].utc));
}

TEST(OrbitListTest, OneSatelliteShowsTheHoursItsPassesCover) {
    // Iss rises twice in the first two hours: three hours end with passes covering two,
    // which the final figure takes for the whole duration while the elapsed box says two.
    for (const float duration : {3.0F, 24.0F}) {
        CycleRun run(OneSatellite("Iss", AccessibleOrbits, duration));
        const std::vector<std::string>& durations = run.recorded.durations;
        const std::vector<std::string>& elapsed = run.recorded.simulatedElapsed;
        run.sweepOnce();
        const auto& aos = run.recorded.acquisitions;
        const auto& ends = run.recorded.passEnds;
        ASSERT_EQ(ends.size(), aos.size()) << duration;
        ASSERT_GE(ends.size(), 2u) << duration;
        // At each pass end: at least its elapsed minutes + 30, in whole hours.
        int covered = 0;
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const double endSeconds =
                SecondsFromStart(aos[k].utc) + DurationSeconds(ends[k].durationText);
            covered = std::max(covered, static_cast<int>((std::floor(endSeconds / 60) + 30) / 60));
        }
        const int final = covered >= 1 && covered <= 3 ? static_cast<int>(duration) : covered;
        EXPECT_EQ(run.cycle.hoursCovered(), final) << duration;
        EXPECT_EQ(durations, std::vector<std::string>{"Durée:" + std::to_string(final) + "h"});
        // The elapsed box counts simulated minutes until an hour is covered, then the hours
        // covered as the passes are listed.
        ASSERT_FALSE(elapsed.empty());
        EXPECT_EQ(elapsed.front().substr(0, 2), "0h");
        EXPECT_EQ(elapsed.back(), FormatNumber(covered, "##0") + "h00   ") << duration;
        if (duration < 10) {
            EXPECT_EQ(covered, 2);
        } else {
            // The last pass may be followed past the end of the duration, not beyond the
            // next hour.
            EXPECT_GE(covered, 20);
            EXPECT_LE(covered, 25);
        }
    }
}

TEST(OrbitListTest, EveryPassGetsItsTrueMaximumTheFirstOneToo) {
    // A short list (fewer than three lines) and a long one.
    for (const float hours : {3.0F, 24.0F}) {
        CycleRun run(OneSatellite("Iss", AccessibleOrbits, hours));
        run.sweepOnce();
        const auto& aos = run.recorded.acquisitions;
        const auto& ends = run.recorded.passEnds;
        ASSERT_FALSE(ends.empty()) << hours;
        ASSERT_EQ(ends.size(), aos.size()) << hours;
        if (hours < 4) {
            EXPECT_LT(ends.size(), 3u);
        }
        const int iss = IndexOf(run.program, "Iss");
        for (std::size_t k = 0; k < ends.size(); ++k) {
            EXPECT_EQ(ends[k].row, aos[k].row) << hours << " pass " << k;
            const double start = SecondsFromStart(aos[k].utc);
            const double fine =
                FineMaximum(run.program, iss, start, start + DurationSeconds(ends[k].durationText));
            // Steps of minutes would miss the top of a high pass by tens of degrees.
            EXPECT_NEAR(ends[k].maxElevationDeg, fine, 0.02) << hours << " pass " << k;
        }
    }
}

TEST(PredictionTest, APageAfterAResizeDoesNotRepeatTheOrbitSeparator) {
    for (const bool resized : {false, true}) {
        // The window is resized while the user reads each page.
        struct ResizedWhileWaiting final : RecordingDisplay {
            ResizedWhileWaiting(CycleRun& r, bool resize)
                : RecordingDisplay(r.clock), run(r), resized(resize) {}
            void showEnterButton(bool visible) override {
                RecordingDisplay::showEnterButton(visible);
                if (visible && resized)
                    run.pump.after(200, [this] {
                        separatorOff = 1;
                        run.program.run.userSignal = 1;
                    });
            }
            CycleRun& run;
            bool resized;
        };
        CycleRun run(OneSatellite("Iss", PassData, 48));
        ResizedWhileWaiting display(run, resized);
        CalculationCycle cycle(run.program, run.pump, run.beep, display.displays());
        cycle.begin();
        cycle.sweep();
        // What the table showed, in order: a separator, a line, or the end-of-page wait.
        const std::vector<std::string>& shown = display.shown;
        int pages = 0, repeated = 0;
        std::string lastSeparator;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            if (shown[k] == "line") continue;
            if (shown[k] == "wait") {
                ++pages;
                if (k + 1 < shown.size() && shown[k + 1] == lastSeparator) ++repeated;
                continue;
            }
            lastSeparator = shown[k];
        }
        ASSERT_GE(pages, 3) << resized;
        if (resized) {
            EXPECT_EQ(repeated, 0);
        } else {
            EXPECT_GT(repeated, 0); // a page that continues a pass repeats its separator
        }
    }
}

TEST(PredictionTest, EveryPageOfAccessHoursOpensWithItsOrbitSeparator) {
    // Pages of every length, so that a separator falls on the last line of some.
    for (const int rows : {4, 5, 6, 7}) {
        CycleRun run(OneSatellite("Ao-85", AccessHours, 48));
        run.recorded.rows = rows;
        run.pump.setYieldStep(0);
        run.sweepOnce();
        const std::vector<std::string>& shown = run.recorded.shown;
        int pages = 0;
        for (std::size_t k = 0; k + 1 < shown.size(); ++k) {
            if (shown[k] != "wait") continue;
            ++pages;
            EXPECT_NE(shown[k + 1], "line") << rows << " rows, page " << pages;
        }
        EXPECT_GE(pages, 3) << rows;
    }
}

TEST(PredictionTest, ANewLocalDayRedrawsTheDateBlockAndStartsTheSweepAgain) {
    struct Case {
        LocalDateTime start;
        int dateBlocks;
        CalculationCycle::SweepEnd end;
    };
    const Case cases[] = {
        {{2026, 8, 20, 23, 59, 59, 999}, 1, CalculationCycle::SweepEnd::NewDay},
        // A cycle that begins just after midnight shows the day it began with.
        {{2026, 8, 21, 0, 0, 1, 0}, 0, CalculationCycle::SweepEnd::Done},
    };
    for (const Case& c : cases) {
        CycleRun run(OneSatellite("Iss", AccessHours, 6));
        run.clock.setComputerMillis(Clock::toMillis(c.start));
        const int& dateBlocks = run.recorded.dateBlocks;
        EXPECT_EQ(run.sweepOnce(), c.end);
        EXPECT_EQ(dateBlocks, c.dateBlocks);
        // The sweep that follows runs to its end, on the day now shown.
        EXPECT_EQ(run.cycle.sweep(), CalculationCycle::SweepEnd::Done);
        EXPECT_EQ(dateBlocks, c.dateBlocks);
    }
}

TEST(OrbitListTest, ABodyThatNeverSetsEndsTheListADayLater) {
    // The August Sun seen from 89° North stays up: its pass cannot end.
    Program p = OneSatellite("Soleil", AccessibleOrbits, 24);
    p.station.latitude = 89;
    CycleRun run(std::move(p));
    EXPECT_EQ(run.sweepOnce(), CalculationCycle::SweepEnd::Done);
    ASSERT_EQ(run.recorded.acquisitions.size(), 1u);
    EXPECT_EQ(run.recorded.acquisitions.front().eventText, "Visible!!");
    EXPECT_TRUE(run.recorded.passEnds.empty());
}

TEST(OrbitListTest, AcquisitionAndLossAreListedAtTheirSecond) {
    // Iss's steps stay long near the horizon after a high pass, Ao-10 rises slowly: both were
    // listed up to minutes late at the step that found the crossing.
    for (const char* name : {"Iss", "Ao-7", "Ao-10", "Fo-29", "So-50", "Ao-27", "Ao-73", "Ao-85",
                             "Ao-95", "Rs-44", "Io-117", "Noaa-20", "Soleil", "Lune"}) {
        const std::vector<double> lags = ListedCrossingLags(name, 580);
        ASSERT_GT(lags.size(), 40u) << name;
        for (std::size_t k = 0; k < lags.size(); ++k)
            EXPECT_LE(std::fabs(lags[k]), 1) << name << " crossing " << k;
    }
}

} // namespace
} // namespace nuvek::test
