// For tests of the rotor links: waits that sleep in the event loop, free loopback ports,
// and Debian's rotctld (package libhamlib-utils) with its dummy rotator.
#pragma once

#include "platform/rotor_link.h"

#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

namespace nuvek::test {

// Runs the event loop until the condition holds; false after the time limit. Between
// events it sleeps (woken every 10 ms at least), so that it neither spins nor floods a
// daemon it polls.
bool WaitFor(const std::function<bool()>& done, int limitMs);
// Lets the event loop run for a while.
void Pause(int ms);
// A loopback port nobody listens on at the moment.
int FreePort();

// rotctld -m 1 on 127.0.0.1 at a given port, which it keeps across a kill and a start.
class RotctldDaemon {
public:
    // The rotctld executable; empty when it is not installed.
    static QString program();
    explicit RotctldDaemon(int port) : port_(port) {}
    ~RotctldDaemon() { kill(); }
    int port() const { return port_; }
    // True once the daemon accepts connections (within 5 s).
    bool start();
    void kill();
    // Reads the rotor's position with "p" every 100 ms until it stands at the target
    // (within 0.05°). The dummy rotator turns 6° a second, counting whole milliseconds
    // from one query to the next: a client that asks faster than that freezes it.
    bool reaches(RotorPosition target, int limitMs);

private:
    int port_;
    std::unique_ptr<QProcess> process_;
};

} // namespace nuvek::test
