/*
 * Runs the program's event pump on Qt's event loop and checks the exit request before and after
 * each round of event handling. waitUntil tests its condition between sleeps in processEvents, and
 * a one-shot wake timer ends each sleep. createTimer hands out QtTimer objects that restart a
 * precise QTimer whenever their interval or enabled state changes. On each timeout a QtTimer calls
 * its callback, unless the previous call is still running.
 */
#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace nuvek {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }

    void setInterval(int milliseconds) override {
        interval_ = milliseconds;
        update();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        update();
    }
    bool enabled() const override { return enabled_; }
    void setCallback(std::function<void()> callback) override { callback_ = std::move(callback); }

private:
    // Enabling or a new interval counts afresh, as start() does.
    void update() {
        if (enabled_ && interval_ > 0)
            timer_.start(interval_);
        else
            timer_.stop();
    }

    void tick() {
        // A callback that pumps events can reach this timeout again; running_ skips that nested
        // tick instead of entering the callback a second time.
        if (running_ || !callback_) return;
        running_ = true;
        // The guard clears running_ when the callback returns or throws, so the timer is never
        // left silent.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{running_};
        callback_();
    }

    QTimer timer_;
    std::function<void()> callback_;
    int interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
};

} // namespace

void QtEventPump::yield() {
    checkExit();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    checkExit();
}

bool QtEventPump::waitUntil(Millis deadline, const std::function<bool()>& condition) {
    checkExit();
    // Events already queued are handled before the first check, so a condition they satisfy
    // returns true without sleeping.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (;;) {
        checkExit();
        if (condition && condition()) return true;
        const Millis remaining = deadline - clock_.nowMillis();
        if (remaining <= 0) return false;
        // Sleeps until an event arrives; the timer is the event at the deadline. Waking at
        // least every second notices a program clock set while waiting.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // With 2500 ms remaining, this sleeps at most 1000 ms; the next turn recomputes 1500 ms
        // from the clock.
        wake.start(int(std::min<Millis>(remaining, 1000)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void QtEventPump::onExitRequested() {
    QCoreApplication::exit(exitCode());
}

std::unique_ptr<Timer> QtEventPump::createTimer() {
    return std::make_unique<QtTimer>();
}

} // namespace nuvek
