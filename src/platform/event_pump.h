// The waiting points of the calculation cycle and the program's timers.
//
// The cycle never returns while the program runs; at each waiting point it calls yield()
// or waitUntil(), during which menu commands and timers run. Ending the program makes the
// pump throw ProgramExit from its next yield() or wait, so the cycle unwinds.
//
// ProgramExit must never cross the toolkit's event loop: whatever is started from a
// toolkit callback (the cycle's zero-length start timer) catches it at its entry and
// returns; the Qt pump has already asked the application's main loop to end.
#pragma once

#include "platform/clock.h"

#include <exception>
#include <functional>
#include <memory>

namespace nuvek {

class ProgramExit : public std::exception {
public:
    explicit ProgramExit(int code = 0) : code_(code) {}
    int code() const { return code_; }
    const char* what() const noexcept override { return "program exit"; }

private:
    int code_;
};

// A repeating timer with a millisecond interval. It fires every interval while it is
// enabled and its interval is above 0; enabling it or changing its interval starts the
// count again. Callbacks run only while events are processed (inside the pump's waits or
// the toolkit's main loop), never in the middle of other code, and a callback is not
// re-entered while it runs.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual void setCallback(std::function<void()> callback) = 0;
};

class EventPump {
public:
    virtual ~EventPump() = default;

    // Lets pending events and due timers run, then returns at once.
    virtual void yield() = 0;
    // Waits without spinning until condition() is true or the program clock reaches
    // deadline, letting events and timers run meanwhile. The condition is checked before
    // waiting and after every batch of events. Returns true when the condition ended the
    // wait. An empty condition simply waits for the deadline.
    virtual bool waitUntil(Millis deadline, const std::function<bool()>& condition) = 0;
    bool waitFor(Millis duration, const std::function<bool()>& condition = {}) {
        return waitUntil(clock().nowMillis() + duration, condition);
    }

    // Asks the program to end: the next yield() or wait (or the current one) throws
    // ProgramExit(code). Calling it from a menu command or a timer is the normal way.
    void requestExit(int code = 0) {
        exitRequested_ = true;
        exitCode_ = code;
        onExitRequested();
    }
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }
    // Throws ProgramExit when an exit was requested.
    void checkExit() const {
        if (exitRequested_) throw ProgramExit(exitCode_);
    }

    // A new timer, disabled, interval 0.
    virtual std::unique_ptr<Timer> createTimer() = 0;

    // The clock that deadlines refer to.
    virtual const Clock& clock() const = 0;

protected:
    // Lets an implementation wake a wait in progress or end its main loop.
    virtual void onExitRequested() {}

private:
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace nuvek
