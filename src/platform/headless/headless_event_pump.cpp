#include "platform/headless/headless_event_pump.h"

#include <algorithm>
#include <limits>

namespace nuvek {

class HeadlessEventPump::HeadlessTimer final : public Timer {
public:
    explicit HeadlessTimer(HeadlessEventPump* pump) : pump_(pump) {}
    ~HeadlessTimer() override {
        if (pump_) pump_->timers_.erase(this);
    }

    void setInterval(int milliseconds) override {
        interval_ = milliseconds;
        reschedule();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        reschedule();
    }
    bool enabled() const override { return enabled_; }
    void setCallback(std::function<void()> callback) override { callback_ = std::move(callback); }

    // Ticks, unless the callback is already running further up the stack.
    void tick() {
        if (running_) return;
        running_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{running_};
        if (callback_) callback_();
    }
    bool running() const { return running_; }

    // Counts the interval again from now (in the computer's time, which the user's
    // setting of the program clock does not move).
    void reschedule() {
        if (!pump_) return;
        if (enabled_ && interval_ > 0)
            pump_->timers_[this] = pump_->clock_.computerTime() + interval_;
        else
            pump_->timers_.erase(this);
    }
    void detach() { pump_ = nullptr; }

private:
    HeadlessEventPump* pump_;
    std::function<void()> callback_;
    int interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
};

HeadlessEventPump::~HeadlessEventPump() {
    for (auto& [timer, next] : timers_)
        timer->detach();
}

std::unique_ptr<Timer> HeadlessEventPump::createTimer() {
    return std::make_unique<HeadlessTimer>(this);
}

void HeadlessEventPump::at(Millis at, std::function<void()> event) {
    events_.emplace(std::pair{at, eventSerial_++}, std::move(event));
}

Millis HeadlessEventPump::nextDue(Millis limit) const {
    Millis next = limit;
    if (!events_.empty()) next = std::min(next, events_.begin()->first.first);
    const Millis toProgram = clock_.nowMillis() - clock_.computerTime();
    for (const auto& [timer, due] : timers_)
        if (!timer->running()) next = std::min(next, due + toProgram);
    return next;
}

void HeadlessEventPump::runDue() {
    // Only what is due now: work that falls due while a callback waits is left to the
    // caller's next round, where its deadline and condition are checked first.
    const Millis now = clock_.nowMillis();
    for (;;) {
        // The earliest event or tick that is due; events first on equal times.
        const Millis toProgram = clock_.nowMillis() - clock_.computerTime();
        HeadlessTimer* timer = nullptr;
        Millis best = std::numeric_limits<Millis>::max();
        for (const auto& [t, due] : timers_)
            if (!t->running() && due + toProgram <= now && due + toProgram < best) {
                best = due + toProgram;
                timer = t;
            }
        if (!events_.empty() && events_.begin()->first.first <= now &&
            events_.begin()->first.first <= best) {
            auto event = std::move(events_.begin()->second);
            events_.erase(events_.begin());
            event();
        } else if (timer) {
            timer->reschedule();
            timer->tick();
        } else {
            return;
        }
        checkExit();
    }
}

void HeadlessEventPump::yield() {
    checkExit();
    clock_.advance(yieldStep_);
    runDue();
    checkExit();
}

bool HeadlessEventPump::waitUntil(Millis deadline, const std::function<bool()>& condition) {
    checkExit();
    runDue();
    for (;;) {
        checkExit();
        if (condition && condition()) return true;
        const Millis now = clock_.nowMillis();
        if (now >= deadline) return false;
        clock_.advance(std::max<Millis>(nextDue(deadline) - now, 0));
        runDue();
    }
}

} // namespace nuvek
