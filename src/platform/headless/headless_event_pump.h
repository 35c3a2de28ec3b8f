// An event pump over a FakeClock: waiting advances the clock straight to the next thing
// that happens (a timer, a scripted event or the deadline) instead of sleeping, so a test
// runs hours of simulated time in milliseconds and always the same way.
#pragma once

#include "platform/event_pump.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace nuvek {

class HeadlessEventPump final : public EventPump {
public:
    explicit HeadlessEventPump(FakeClock& clock) : clock_(clock) {}
    ~HeadlessEventPump() override;

    // Runs `event` inside the first yield or wait that reaches the program time `at`
    // (events at the same time run in the order scheduled).
    void at(Millis at, std::function<void()> event);
    // The same, `delay` after the current program time.
    void after(Millis delay, std::function<void()> event) {
        at(clock_.nowMillis() + delay, std::move(event));
    }
    std::size_t pendingEvents() const { return events_.size(); }

    // How far the clock moves on each yield() (1 ms by default), so that a loop that
    // yields while watching the clock still advances.
    void setYieldStep(Millis step) { yieldStep_ = step; }

    void yield() override;
    bool waitUntil(Millis deadline, const std::function<bool()>& condition) override;
    std::unique_ptr<Timer> createTimer() override;
    const Clock& clock() const override { return clock_; }

private:
    class HeadlessTimer;
    friend class HeadlessTimer;

    // Runs every timer tick and event due at or before the current time.
    void runDue();
    // The next program time at which a timer or an event is due, or `limit`.
    Millis nextDue(Millis limit) const;

    FakeClock& clock_;
    std::multimap<std::pair<Millis, std::uint64_t>, std::function<void()>> events_;
    std::uint64_t eventSerial_ = 0;
    std::map<HeadlessTimer*, Millis> timers_; // enabled timers and their next tick
    Millis yieldStep_ = 1;
};

} // namespace nuvek
