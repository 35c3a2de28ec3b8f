/*
 * Runs `HeadlessEventPump` on a `FakeClock`. Instead of sleeping, a wait moves the fake clock
 * forward to the next due timer tick or scripted event, runs it, and stops at the deadline or when
 * the condition turns true. Scripted events come from `at` and `after`, and timers come from
 * `createTimer`. Timers follow computer time rather than the program clock, and a timer is not
 * re-entered by a wait inside its own callback. After `requestExit`, every wait, yield and
 * `checkExit` throws `ProgramExit`.
 */
#include "platform/headless/headless_event_pump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvek {
namespace {

// Times below are written as `start` plus an offset, so the expected offsets read directly.
constexpr Millis start = 1'000'000;

struct HeadlessPumpTest : ::testing::Test {
    FakeClock clock{start};
    HeadlessEventPump pump{clock};
};

TEST_F(HeadlessPumpTest, WaitUntilAdvancesTheClockToTheDeadline) {
    // An empty condition never ends the wait, so it runs to the deadline and returns false.
    EXPECT_FALSE(pump.waitUntil(start + 10'000, {}));
    EXPECT_EQ(clock.nowMillis(), start + 10'000);
    // A deadline already passed returns at once, without moving the clock.
    EXPECT_FALSE(pump.waitUntil(start, {}));
    EXPECT_EQ(clock.nowMillis(), start + 10'000);
    // `waitFor` is relative to the current fake time: 10,000 + 500.
    EXPECT_FALSE(pump.waitFor(500));
    EXPECT_EQ(clock.nowMillis(), start + 10'500);
}

TEST_F(HeadlessPumpTest, TimersFireAtTheirIntervalsAsTheClockAdvances) {
    std::vector<std::pair<char, Millis>> ticks;
    auto fast = pump.createTimer();
    auto slow = pump.createTimer();
    fast->setCallback([&] { ticks.emplace_back('f', clock.nowMillis() - start); });
    slow->setCallback([&] { ticks.emplace_back('s', clock.nowMillis() - start); });
    fast->setInterval(300);
    slow->setInterval(1000);
    // A new timer starts disabled.
    EXPECT_FALSE(fast->enabled());
    fast->setEnabled(true);
    slow->setEnabled(true);

    // Ticks run in time order: fast at 300, 600 and 900, then slow at 1000.
    pump.waitUntil(start + 1000, {});
    const std::vector<std::pair<char, Millis>> expected = {
        {'f', 300}, {'f', 600}, {'f', 900}, {'s', 1000}};
    EXPECT_EQ(ticks, expected);

    // Disabled timers and timers of interval 0 stay silent; re-enabling counts afresh.
    ticks.clear();
    fast->setEnabled(false);
    // Interval 0 silences the timer although it stays enabled.
    slow->setInterval(0);
    pump.waitFor(5000);
    EXPECT_TRUE(ticks.empty());
    fast->setEnabled(true);
    // The timer was re-enabled at offset 1000 + 5000 = 6000, so 299 ms is one short of its first
    // tick at 6300.
    pump.waitFor(299);
    EXPECT_TRUE(ticks.empty());
    pump.waitFor(1);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].second, 6300);

    // A destroyed timer is forgotten by the pump.
    fast.reset();
    pump.waitFor(1000);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(HeadlessPumpTest, ConditionEndsTheWaitAtTheEventThatSetsIt) {
    int userSignal = 0;
    pump.after(2500, [&] { userSignal = 1; });
    // `after` counts from the current time, so the event fires at 2500 and the wait stops there,
    // returning true, well before the deadline.
    EXPECT_TRUE(pump.waitUntil(start + 10'000, [&] { return userSignal == 1; }));
    EXPECT_EQ(clock.nowMillis(), start + 2500);
    // The fired event is no longer pending.
    EXPECT_EQ(pump.pendingEvents(), 0u);
    // A condition already true returns before any waiting.
    EXPECT_TRUE(pump.waitUntil(start + 10'000, [&] { return true; }));
    EXPECT_EQ(clock.nowMillis(), start + 2500);
}

TEST_F(HeadlessPumpTest, ScriptedEventsRunInTimeThenScheduleOrder) {
    std::string order;
    pump.at(start + 200, [&] { order += 'b'; });
    pump.at(start + 100, [&] { order += 'a'; });
    pump.at(start + 200, [&] { order += 'c'; });
    // At 100, 'a' runs, then this event, which was scheduled later for the same time; its
    // `after(0)` event is also due at 100 and runs before the events at 200, giving "anbc".
    pump.at(start + 100, [&] { pump.after(0, [&] { order += 'n'; }); });
    pump.waitFor(1000);
    EXPECT_EQ(order, "anbc");
}

TEST_F(HeadlessPumpTest, YieldStepsTheClockAndRunsWhatIsDue) {
    int runs = 0;
    pump.after(3, [&] { ++runs; });
    // Each yield moves the clock one step, 1 ms by default, so the third reaches +3.
    pump.yield();
    pump.yield();
    EXPECT_EQ(runs, 0);
    pump.yield();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clock.nowMillis(), start + 3);
    // Later yields step 1000 ms instead.
    pump.setYieldStep(1000);
    pump.yield();
    EXPECT_EQ(clock.nowMillis(), start + 1003);
}

TEST_F(HeadlessPumpTest, TimerCallbackIsNotReenteredByItsOwnWait) {
    auto timer = pump.createTimer();
    int depth = 0, maxDepth = 0, ticks = 0;
    timer->setInterval(100);
    timer->setCallback([&] {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        // This nested wait passes further timer ticks; the callback is not entered again while it
        // runs (maxDepth 1), yet it ticks again after it returns.
        pump.waitFor(350); // a nested wait, as a notice shown from a timer would do
        --depth;
    });
    timer->setEnabled(true);
    pump.waitFor(1000);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GT(ticks, 1);
}

TEST_F(HeadlessPumpTest, TimersFollowTheComputerClockNotTheProgramClock) {
    auto timer = pump.createTimer();
    int ticks = 0;
    timer->setInterval(1000);
    timer->setCallback([&] { ++ticks; });
    timer->setEnabled(true);
    // Setting the program clock back an hour must not hold the timer for an hour.
    clock.setOffsetMillis(-3'600'000);
    pump.waitFor(1000);
    EXPECT_EQ(ticks, 1);
}

// The calculation cycle's shape: a loop that never returns and waits every "second".
void cycle(EventPump& pump, int& sweeps) {
    for (;;) {
        ++sweeps;
        // The loop has no exit of its own; only an exception thrown by this wait ends it.
        pump.waitFor(1000);
    }
}

TEST_F(HeadlessPumpTest, ProgramExitUnwindsTheCycle) {
    int sweeps = 0;
    // Sweeps begin at 0, 1000, 2000, 3000 and 4000, and the fifth wait is cut at 4500, giving 5
    // sweeps.
    pump.after(4500, [&] { pump.requestExit(3); });
    try {
        cycle(pump, sweeps);
        FAIL() << "the cycle returned";
    } catch (const ProgramExit& exit) {
        // The code passed to `requestExit` comes back in the exception.
        EXPECT_EQ(exit.code(), 3);
    }
    EXPECT_EQ(sweeps, 5);
    EXPECT_EQ(clock.nowMillis(), start + 4500);
    EXPECT_TRUE(pump.exitRequested());
    // Every later wait throws as well, so no waiting point can swallow the exit.
    EXPECT_THROW(pump.yield(), ProgramExit);
    EXPECT_THROW(pump.waitFor(10), ProgramExit);
    EXPECT_THROW(pump.checkExit(), ProgramExit);
}

TEST_F(HeadlessPumpTest, ExitFromATimerStopsTheOtherDueWork) {
    auto timer = pump.createTimer();
    int later = 0;
    timer->setInterval(100);
    timer->setCallback([&] { pump.requestExit(); });
    timer->setEnabled(true);
    pump.at(start + 100, [&] {}); // same instant, runs first
    pump.at(start + 150, [&] { ++later; });
    // The timer requests exit at 100, so the wait throws there and the event at 150 never runs.
    EXPECT_THROW(pump.waitFor(1000), ProgramExit);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(clock.nowMillis(), start + 100);
}

// A timer destroyed after its pump can still be disabled and destroyed; the test passes if nothing
// fails.
TEST(HeadlessPump, TimerOutlivingThePumpIsHarmless) {
    FakeClock clock;
    std::unique_ptr<Timer> timer;
    {
        HeadlessEventPump pump(clock);
        timer = pump.createTimer();
        timer->setInterval(10);
        timer->setEnabled(true);
    }
    timer->setEnabled(false);
    timer.reset();
}

} // namespace
} // namespace nuvek
