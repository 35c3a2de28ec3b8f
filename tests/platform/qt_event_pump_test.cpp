/*
 * Checks QtEventPump on the system clock: waitFor() sleeps until its deadline, runs timers
 * meanwhile and returns true once its condition holds, and an exit request made from an event
 * leaves the wait as a ProgramExit exception.
 */
#include "platform/qt/qt_event_pump.h"

#include "support/golden.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <ctime>

namespace nuvek {
namespace {

struct QtPumpTest : ::testing::Test {
    void SetUp() override { test::ensureGuiApplication(); }
    SystemClock clock;
    QtEventPump pump{clock};
};

// Process time spent, to show that a wait sleeps rather than spins.
double cpuSeconds() {
    // std::clock counts the processor time of the process, not wall time.
    return double(std::clock()) / CLOCKS_PER_SEC;
}

TEST_F(QtPumpTest, WaitsForTheDeadlineWithoutSpinning) {
    const Millis before = clock.nowMillis();
    const double cpu = cpuSeconds();
    EXPECT_FALSE(pump.waitFor(200));
    EXPECT_GE(clock.nowMillis() - before, 200);
    EXPECT_LT(cpuSeconds() - cpu, 0.1);
}

TEST_F(QtPumpTest, TimersRunInsideTheWaitAndEndItThroughTheCondition) {
    int ticks = 0;
    auto timer = pump.createTimer();
    timer->setInterval(20);
    timer->setCallback([&] { ++ticks; });
    timer->setEnabled(true);
    EXPECT_TRUE(timer->enabled());
    EXPECT_EQ(timer->interval(), 20);
    EXPECT_TRUE(pump.waitFor(10'000, [&] { return ticks >= 3; }));
    // Exactly three ticks: the wait must end on the third tick rather than run on to a fourth 20
    // ms interval.
    EXPECT_EQ(ticks, 3);
    timer->setEnabled(false);
    pump.waitFor(60);
    EXPECT_EQ(ticks, 3);
}

TEST_F(QtPumpTest, ExitRequestedByAnEventUnwindsTheWait) {
    QTimer::singleShot(10, [&] { pump.requestExit(5); });
    try {
        for (;;)
            pump.waitFor(1000);
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code(), 5);
    }
    // The exit request stays set, so a later yield throws again.
    EXPECT_THROW(pump.yield(), ProgramExit);
}

} // namespace
} // namespace nuvek
