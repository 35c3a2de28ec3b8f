#include <gtest/gtest.h>

#include <vector>

#include "app/start_controller.h"
#include "platform/headless/headless_event_pump.h"
#include "support/golden.h"

namespace nuvek::test {
namespace {

// The windows as the start's timers see them: when each was asked, and how often.
struct RecordingStartLinks final : StartLinks {
    explicit RecordingStartLinks(const Clock& c) : clock(c) {}
    void applyPalette() override { ++paletteApplied; }
    void showMainWindow() override { shownAt = clock.nowMillis(); }
    void closeStartScreen() override { ++startScreenClosed; }
    void automaticStart() override { automaticStartAt = clock.nowMillis(); }
    void utcClockTicked(const std::string& utcTime) override {
        lastUtcTime = utcTime;
        tickedAt.push_back(clock.nowMillis());
    }

    const Clock& clock;
    int paletteApplied = 0;
    int startScreenClosed = 0;
    Millis shownAt = -1;
    Millis automaticStartAt = -1;
    std::string lastUtcTime;
    std::vector<Millis> tickedAt;
};

class StartControllerTest : public ::testing::Test {
protected:
    StartControllerTest() : clock(LocalDateTime{2026, 12, 12, 21, 59, 50}), pump(clock) {
        ensureGuiApplication();
        surfaces.form.resize(638, 440);
        surfaces.Image3.resize(83, 19);
        program.station.utcOffset = "-1";
    }

    Millis since(Millis start) const { return clock.nowMillis() - start; }

    FakeClock clock;
    HeadlessEventPump pump;
    Program program;
    MainSurfaces surfaces;
    Canvas picture{240, 160};
    RecordingStartLinks hooks{clock};
};

TEST_F(StartControllerTest, TemporisedStartWaitsFifteenSecondsTwice) {
    program.station.startDelay = "tempo";
    StartController controller(program, pump, surfaces, picture, hooks);
    const Millis start = clock.nowMillis();
    controller.begin();
    EXPECT_EQ(program.run.runPhase, 2);
    EXPECT_EQ(program.run.userSignal, 0);

    // The start screen's timer presses "Suite" after 15 s; the clock timer then shows the
    // main window at its first tick.
    pump.waitFor(15500);
    EXPECT_EQ(program.run.runPhase, 0);
    ASSERT_GE(hooks.shownAt, 0);
    EXPECT_NEAR(static_cast<double>(hooks.shownAt - start), 15010, 5);
    EXPECT_EQ(hooks.startScreenClosed, 1);
    EXPECT_EQ(hooks.paletteApplied, 1);
    EXPECT_EQ(program.palette.appliedScheme, 0);
    // From then on the clock ticks just after each whole second.
    EXPECT_EQ(controller.clockTimer().interval(), 1000 - 10 + 2);
    const std::size_t ticks = hooks.tickedAt.size();
    pump.waitFor(3000);
    ASSERT_EQ(hooks.tickedAt.size(), ticks + 3);
    for (std::size_t k = ticks; k < hooks.tickedAt.size(); ++k)
        EXPECT_EQ(hooks.tickedAt[k] % 1000, 2) << k;

    // The automatic start comes 15 s after "Suite".
    pump.waitFor(15000);
    ASSERT_GE(hooks.automaticStartAt, 0);
    EXPECT_NEAR(static_cast<double>(hooks.automaticStartAt - start), 30000, 5);
    EXPECT_FALSE(controller.automaticStartTimer().enabled());
    EXPECT_EQ(hooks.paletteApplied, 1); // already applied by the first clock tick
}

TEST_F(StartControllerTest, ImmediateStartAfterTwoSeconds) {
    program.station.startDelay = "notempo";
    StartController controller(program, pump, surfaces, picture, hooks);
    const Millis start = clock.nowMillis();
    controller.begin();
    EXPECT_EQ(program.run.userSignal, 1);
    pump.waitFor(2500);
    ASSERT_GE(hooks.automaticStartAt, 0);
    EXPECT_NEAR(static_cast<double>(hooks.automaticStartAt - start), 2100, 15);
}

TEST_F(StartControllerTest, PictureWalksDownInFiveSteps) {
    StartController controller(program, pump, surfaces, picture, hooks);
    program.station.startDelay = "tempo";
    controller.begin();
    std::vector<int> tops;
    for (int i = 0; i < 6; ++i) {
        pump.waitFor(1000);
        tops.push_back(picture.top());
    }
    EXPECT_EQ(picture.left(), 200);
    // Every top is one of the five steps, and they cycle.
    for (int top : tops)
        EXPECT_EQ((top - 100) % 30, 0) << top;
    EXPECT_EQ(tops[0], tops[5]);
    EXPECT_NE(tops[0], tops[1]);
}

TEST_F(StartControllerTest, ClockBoxShowsUtcEverySecondAndTheReminderBlinks) {
    program.station.startDelay = "tempo";
    StartController controller(program, pump, surfaces, picture, hooks);
    controller.begin();
    controller.suite();
    pump.waitFor(1100); // first tick at 10 ms, the next one a second later
    EXPECT_EQ(surfaces.form.pixel(250, 340), 0x00FF00u); // inside the reminder box
    EXPECT_EQ(surfaces.form.pixel(170, 300), 0x0000FFu); // its border
    // The clock box holds text in the fore colour: some pixels differ from the back.
    int inked = 0;
    for (int y = 0; y < surfaces.Image3.height(); ++y)
        for (int x = 0; x < surfaces.Image3.width(); ++x)
            inked += surfaces.Image3.pixel(x, y) != surfaces.Image3.backColor();
    EXPECT_GT(inked, 20);
    // The other windows' clocks are told the same time: 21:59:51 local, UTC offset -1.
    EXPECT_EQ(hooks.lastUtcTime, "20:59:51");
    // Opening "&Go" ends the reminder.
    program.run.runPhase = 1;
    surfaces.form.clear();
    pump.waitFor(2000);
    EXPECT_NE(surfaces.form.pixel(250, 340), 0x00FF00u);
}

} // namespace
} // namespace nuvek::test
