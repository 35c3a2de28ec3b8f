// The event pump of the windowed program: waits in Qt's event loop, woken by a timer at
// the deadline or by any event (a menu command, a timer tick) after which the condition
// is checked again. Nothing spins between events.
//
// An exit requested before the application's main loop runs cannot end that loop:
// main() checks exitRequested() before calling exec().
//
// It needs only QtCore, so unlike the widget implementations beside it, it is built into
// the platform library (src/platform/qt_event_pump.cpp) and tested there.
#pragma once

#include "platform/event_pump.h"

namespace nuvek {

class QtEventPump final : public EventPump {
public:
    explicit QtEventPump(const Clock& clock) : clock_(clock) {}

    void yield() override;
    bool waitUntil(Millis deadline, const std::function<bool()>& condition) override;
    std::unique_ptr<Timer> createTimer() override;
    const Clock& clock() const override { return clock_; }

protected:
    // Also asks the application's main loop to end once control is back there.
    void onExitRequested() override;

private:
    const Clock& clock_;
};

} // namespace nuvek
