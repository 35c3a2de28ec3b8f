#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/orbit.h"
#include "core/pass_search.h"
#include "driver/next_pass.h"
#include "driver_fixture.h"

namespace nuvek::test {
namespace {

struct RealTimeRun {
    Program program = DefaultProgram('A');
    FakeClock clock;
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingDisplay display{clock};
    CalculationCycle cycle{program, pump, beep, display.displays()};
    const std::vector<std::pair<Millis, RealTimeLine>>& lines = display.realTimeLines;

    explicit RealTimeRun(LocalDateTime start) : clock(start) {
        program.run.calcMode = RealTime;
        program.run.predictionRun = false;
    }
    // Runs the cycle for `seconds` of program time.
    void runFor(int seconds) {
        pump.after(seconds * 1000LL, [this] { pump.requestExit(0); });
        EXPECT_THROW(cycle.run(), ProgramExit);
    }
};

TEST(RealTimeTest, EverySatelliteAtMostOnceASecond) {
    RealTimeRun run(kStart);
    run.runFor(10);
    std::map<std::pair<int, Millis>, int> perSecond;
    std::map<int, int> perSatellite;
    const Millis start = Clock::toMillis(kStart);
    for (const auto& [at, line] : run.lines) {
        ++perSatellite[line.satellite];
        // The first two rounds go at once; from then on one computation a second.
        if (at - start >= 1000) ++perSecond[{line.satellite, at / 1000}];
    }
    for (const auto& [key, count] : perSecond)
        EXPECT_EQ(count, 1) << "satellite " << key.first << " at " << key.second;
    ASSERT_EQ(perSatellite.size(), static_cast<std::size_t>(run.program.table.count));
    for (const auto& [satellite, count] : perSatellite) {
        EXPECT_GE(count, 10) << satellite;
        EXPECT_LE(count, 13) << satellite;
    }
    // Each line carries the satellite's own event.
    for (const auto& [at, line] : run.lines)
        EXPECT_TRUE(line.eventText == "Visible  " || line.eventText == "Invisible");
}

TEST(RealTimeTest, UtcMidnightRestartsTheCycleOnceAndRenewsTheMaps) {
    RealTimeRun run(LocalDateTime{2026, 8, 20, 23, 59, 57, 0});
    run.runFor(6);
    EXPECT_EQ(run.display.clockRefreshes, 1);
    EXPECT_EQ(run.display.mapRenewals, 1);
}

TEST(RealTimeTest, LocalMidnightRedrawsTheDateBlockAndStartsTheSweepAgain) {
    RealTimeRun run(LocalDateTime{2026, 8, 20, 23, 59, 58, 0});
    // UTC is two hours ahead: its midnight is not this one.
    run.program.station.utcOffset = "2";
    run.runFor(6);
    EXPECT_EQ(run.display.dateBlocks, 1);
    EXPECT_EQ(run.display.sweepsStarted, 2);
    EXPECT_EQ(run.display.clockRefreshes, 0);
    EXPECT_EQ(run.display.mapRenewals, 0);
}

TEST(RealTimeTest, TheRotorFollowsTheSatelliteOnDisplay) {
    RealTimeRun all(kStart);
    all.program.station.rotorConnected = 1;
    all.runFor(3);
    EXPECT_TRUE(all.display.rotorPublished.empty());
    ASSERT_FALSE(all.display.rotorTexts.empty());
    EXPECT_EQ(all.display.rotorTexts.front(), "Pas de Datas");

    RealTimeRun one(kStart);
    one.program.station.rotorConnected = 1;
    one.program.run.selectedSatellite = "Iss";
    one.runFor(5);
    EXPECT_GE(one.display.rotorPublished.size(), 5u);
    EXPECT_TRUE(one.display.rotorTexts.empty());
    // Its Doppler shift is known from its second computation on.
    EXPECT_NE(one.cycle.dopplerShift(3), 0);

    // In a prediction the rotor has nothing to point at; without a link too, so that the
    // text a controller would read never keeps old values.
    for (const short linked : {1, 0}) {
        RealTimeRun prediction(kStart);
        prediction.program.station.rotorConnected = linked;
        prediction.program.run.calcMode = AccessHours;
        prediction.program.run.predictionRun = true;
        prediction.program.run.durationHours = 1;
        prediction.program.run.selectedSatellite = "Iss";
        prediction.cycle.begin();
        prediction.cycle.sweep();
        EXPECT_EQ(prediction.display.rotorTexts, std::vector<std::string>{"Pas de Datas"})
            << linked;
    }
}

TEST(RealTimeTest, AtMostEightBeepsAtTheCaptureElevation) {
    RealTimeRun run(kStart);
    // A geostationary satellite stays at its elevation: put the capture elevation there.
    EngineRegisters eng;
    eng.station = PrepareStation(run.program.station);
    LoadElements(eng, run.program.table.names[14], run.program.table.elements[14]);
    ConvertEpoch(eng);
    ConvertStartInstant(eng, kStart.fields());
    AdvanceFromEpoch(eng.date, eng.date.nowDayNumber, eng.date.nowFraction, 0);
    PrepareSatellite(eng);
    ComputeStep(eng, 0);
    ASSERT_EQ(run.program.table.names[14], "Qo-100");
    run.program.station.captureMinElevation = eng.bodyElevation + 0.2;
    run.program.run.selectedSatellite = "Qo-100";
    run.runFor(20);
    EXPECT_EQ(run.beep.count, 8);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back().second.eventColour, 12);
    EXPECT_EQ(run.lines.back().second.eventText, "Invisible");

    RealTimeRun quiet(kStart);
    quiet.program.station.captureMinElevation = run.program.station.captureMinElevation;
    quiet.program.run.selectedSatellite = "Qo-100";
    quiet.program.run.soundOn = false;
    quiet.runFor(5);
    EXPECT_EQ(quiet.beep.count, 0);
}

TEST(RealTimeTest, InvisibleSatellitesLeaveTheStripUnderAMap) {
    RealTimeRun run(kStart);
    run.program.run.displayType = Planisphere;
    run.program.run.displayMinElevation = 90; // below it, every invisible one is left out
    run.program.station.captureMinElevation = 90;
    // Tables drawn again during the run (another list, a resize) wipe the notice: it
    // comes back.
    run.pump.at(Clock::toMillis(kStart) + 2500, [&] { run.program.run.runPhase = 4; });
    run.runFor(5);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_TRUE(run.display.noSatelliteShown);
    EXPECT_EQ(run.display.noSatelliteNotices, 2);
}

TEST(RealTimeTest, SatellitesLeftOutClearTheLinesOfTheLongerTable) {
    RealTimeRun run(kStart);
    run.program.run.displayType = Planisphere;
    run.program.run.displayMinElevation = -90; // nobody left out at first
    const std::vector<std::pair<Millis, int>>& clears = run.display.clears;
    const Millis start = Clock::toMillis(kStart);
    run.pump.at(start + 3500, [&] { run.program.run.displayMinElevation = 90; });
    run.runFor(6);
    int rowsBefore = 0, rowsAfter = 0;
    for (const auto& [at, line] : run.lines) {
        if (at < start + 3500) rowsBefore = std::max(rowsBefore, line.line);
        if (at >= start + 4500) rowsAfter = std::max(rowsAfter, line.line);
    }
    EXPECT_EQ(rowsBefore, run.program.table.count);
    ASSERT_LT(rowsAfter, rowsBefore);
    // Once, from the line after the shorter table.
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].second, rowsAfter + 1);
    EXPECT_GE(clears[0].first, start + 3500);
}

TEST(RealTimeTest, TheLabelNamesEachSatelliteAsItIsComputed) {
    RealTimeRun run(kStart);
    run.runFor(1);
    const std::vector<std::string>& labels = run.display.satelliteNames;
    const SatelliteTable& table = run.program.table;
    ASSERT_GE(labels.size(), static_cast<std::size_t>(table.count));
    for (int i = 1; i <= table.count; ++i)
        EXPECT_EQ(labels[static_cast<std::size_t>(i - 1)], table.names[i]);
}

TEST(RealTimeTest, RescaleAndTraceRequestsAreTakenAtTheNextInstant) {
    RealTimeRun run(kStart);
    run.program.run.runPhase = 4;
    run.program.run.tracesWanted = 0;
    run.program.run.tracesApplied = 1;
    run.runFor(2);
    EXPECT_EQ(run.display.tablesRenewed, 1);
    EXPECT_EQ(run.program.run.runPhase, 1);
    EXPECT_EQ(run.display.traces, std::vector<bool>{false});
}

TEST(RealTimeTest, ARestartRequestStartsTheCycleAgain) {
    RealTimeRun run(kStart);
    run.cycle.begin();
    run.pump.after(2500, [&] { run.program.run.restartRequest = 1; });
    EXPECT_EQ(run.cycle.sweep(), CalculationCycle::SweepEnd::Restart);
    EXPECT_EQ(run.program.run.restartRequest, 0);
}

// With nothing to compute the cycle waits for the next second: a sweep that spun would
// never let the program clock reach the end of the run.
TEST(RealTimeTest, NothingToComputeWaitsASecondAtATime) {
    struct Case {
        const char* what;
        short mode;
        bool emptyTable;
        const char* selected;
    };
    const Case cases[] = {
        {"empty list, real time", RealTime, true, ""},
        {"chosen satellite not in the list, real time", RealTime, false, "Noaa-99"},
        {"empty list, access hours", AccessHours, true, ""},
    };
    for (const Case& c : cases) {
        RealTimeRun run(kStart);
        run.program.run.calcMode = c.mode;
        run.program.run.predictionRun = c.mode != RealTime;
        run.program.run.durationHours = 12;
        if (c.emptyTable) run.program.table.count = 0;
        run.program.run.selectedSatellite = c.selected;
        run.runFor(5);
        EXPECT_LE(run.cycle.sweepsDone(), 8) << c.what;
        EXPECT_TRUE(run.lines.empty()) << c.what;
    }
}

TEST(RealTimeTest, ASatellitePickedByAClickShowsItsAzimuthAndElevation) {
    RealTimeRun run(kStart);
    run.runFor(3);
    EXPECT_TRUE(run.display.azimuthElevations.empty()); // all satellites, none picked
    RealTimeRun picked(kStart);
    picked.display.picked = 3;
    picked.runFor(3);
    EXPECT_GE(picked.display.azimuthElevations.size(), 2u);
}

// However the followed satellite was chosen, the rotor points where its boxes say; with
// all satellites and none picked there is nothing to point at.
// Five seconds before the orbit list's first acquisition of the ISS: the countdown reaches it
// on that very second and turns to the loss; the radio gets the ISS repeater's frequencies,
// the satellite approaching; the sky plot gets the pass of the orbit list.
TEST(RealTimeTest, TheCountdownTheRadioAndTheSkyPlotFollowTheChosenSatellite) {
    const std::vector<Crossing> listed =
        ListedCrossings("Iss", OrbitModel::Kepler, true, kStart, 24);
    ASSERT_GE(listed.size(), 2u);
    const long aos = long(listed[0].seconds), los = long(listed[1].seconds);
    const DateTimeFields from = AddSeconds(kStart.fields(), aos - 5);
    RealTimeRun run(
        LocalDateTime{from.year, from.month, from.day, from.hour, from.minute, from.second, 0});
    run.program.station.radioConnected = 1;
    run.program.run.selectedSatellite = "Iss";
    run.runFor(8);

    std::vector<std::string> texts;
    for (const auto& [at, text] : run.display.nextPassTexts)
        texts.push_back(text);
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], "AOS dans 0 min 05 s");
    const auto losText = std::find(texts.begin(), texts.end(), CountdownText(true, los - aos));
    ASSERT_NE(losText, texts.end());
    EXPECT_EQ(*(losText - 1), "AOS dans 0 min 01 s");
    // The text changes at the second of the acquisition.
    const Millis losTextAt = run.display.nextPassTexts[losText - texts.begin()].first;
    EXPECT_EQ(losTextAt / 1000, Clock::toMillis(kStart) / 1000 + aos);

    ASSERT_FALSE(run.display.radioTargets.empty());
    for (const std::optional<RadioTarget>& target : run.display.radioTargets) {
        ASSERT_TRUE(target);
        EXPECT_EQ(target->downlinkHz, 437.8e6);
        EXPECT_EQ(target->uplinkHz, 145.99e6);
        EXPECT_FALSE(target->inverting);
        EXPECT_LT(target->rangeRateKmS, -5); // rising in the west, coming closer fast
    }
    ASSERT_FALSE(run.display.followedPasses.empty());
    const auto& [name, pass] = run.display.followedPasses.back();
    EXPECT_EQ(name, "Iss");
    ASSERT_TRUE(pass);
    EXPECT_EQ(SecondsBetween(kStart.fields(), pass->aosUtc), aos);
    EXPECT_EQ(SecondsBetween(kStart.fields(), pass->losUtc), los);
}

// With none followed, the countdown names the next satellite to rise and the radio is left
// alone; outside real time there is no countdown.
TEST(RealTimeTest, WithNoneFollowedTheCountdownNamesTheNextSatelliteToRise) {
    RealTimeRun run(kStart);
    run.program.station.radioConnected = 1;
    run.runFor(3);
    ASSERT_FALSE(run.display.nextPassTexts.empty());
    const std::string& text = run.display.nextPassTexts.back().second;
    EXPECT_NE(text.find(" : AOS dans "), std::string::npos) << text;
    for (const std::optional<RadioTarget>& target : run.display.radioTargets)
        EXPECT_FALSE(target);

    RealTimeRun prediction(kStart);
    prediction.program.run.calcMode = AccessHours;
    prediction.program.run.predictionRun = true;
    prediction.program.run.durationHours = 1;
    prediction.cycle.begin();
    prediction.cycle.sweep();
    EXPECT_TRUE(prediction.display.nextPassTexts.empty());
}

TEST(RealTimeTest, TheRotorFollowsTheSatellitePickedByAClick) {
    RealTimeRun picked(kStart);
    picked.program.station.rotorConnected = 1;
    picked.display.picked = 3;
    picked.runFor(3);
    ASSERT_GE(picked.display.rotorPublished.size(), 2u);
    EXPECT_EQ(picked.display.rotorPublished, picked.display.azimuthElevations);
    EXPECT_TRUE(picked.display.rotorTexts.empty());
}

} // namespace
} // namespace nuvek::test
