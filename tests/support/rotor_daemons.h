// For tests of the station's links: waits that sleep in the event loop, free loopback
// ports, Debian's rotctld and rigctld (package libhamlib-utils) with their dummy devices,
// and a fake rigctld.
#pragma once

#include "platform/rotor_link.h"

#include <QProcess>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace nuvek::test {

// A QCoreApplication for tests that need an event loop, made once.
void EnsureApplication();
// Runs the event loop until the condition holds; false after the time limit. Between
// events it sleeps (woken every 10 ms at least), so that it neither spins nor floods a
// daemon it polls.
bool WaitFor(const std::function<bool()>& done, int limitMs);
// Lets the event loop run for a while.
void Pause(int ms);
// A loopback port nobody listens on at the moment.
int FreePort();

// One of hamlib's daemons with its dummy device (-m 1) on 127.0.0.1 at a given port, which
// it keeps across a kill and a start.
class HamlibDaemon {
public:
    // The daemon's executable; empty when it is not installed.
    static QString program(const QString& name);
    HamlibDaemon(QString name, int port) : name_(std::move(name)), port_(port) {}
    ~HamlibDaemon() { kill(); }
    int port() const { return port_; }
    // True once the daemon accepts connections (within 5 s).
    bool start();
    void kill();

protected:
    // Asks `query` every 100 ms over a connection of its own until the `lines` numbers of
    // the answer are `wanted`; false after the time limit.
    bool answersWith(const QByteArray& query, std::size_t lines,
                     const std::function<bool(const std::vector<double>&)>& wanted, int limitMs);

private:
    QString name_;
    int port_;
    std::unique_ptr<QProcess> process_;
};

// rotctld -m 1.
class RotctldDaemon : public HamlibDaemon {
public:
    static QString program() { return HamlibDaemon::program("rotctld"); }
    explicit RotctldDaemon(int port) : HamlibDaemon("rotctld", port) {}
    // Reads the rotor's position with "p" every 100 ms until it stands at the target
    // (within 0.05°). The dummy rotator turns 6° a second, counting whole milliseconds
    // from one query to the next: a client that asks faster than that freezes it.
    bool reaches(RotorPosition target, int limitMs);
};

// rigctld -m 1, the dummy transceiver.
class RigctldDaemon : public HamlibDaemon {
public:
    static QString program() { return HamlibDaemon::program("rigctld"); }
    explicit RigctldDaemon(int port) : HamlibDaemon("rigctld", port) {}
    // Asks the radio, over a connection of its own, with "f" (receive) or "i" (transmit)
    // every 100 ms until the frequency is within toleranceHz of the one given.
    bool reaches(const char* query, double hz, double toleranceHz, int limitMs);
};

// A stand-in for rigctld: a radio that keeps a receive and a transmit frequency, and can
// misbehave in the ways a daemon, a radio or a wrong port can.
// Keeps accepting the clients of `server`, counting them: each is closed at once when
// `closeAtOnce`, otherwise every burst of its input goes to `read`.
void ServeClients(QTcpServer& server, int& connections, bool closeAtOnce,
                  std::function<void(QTcpSocket*)> read);

class FakeRigctld {
public:
    enum class Manner { Answers, Garbage, Silent, Slow, ClosesAtOnce, Refuses };
    explicit FakeRigctld(Manner manner, int port = 0);
    int port() const;
    // The operator turns the receive knob.
    void turnKnob(double byHz) { receiveHz += byHz; }
    std::vector<std::string> commands;
    int connections = 0;
    double receiveHz = 145000000;
    double transmitHz = 145000000;
    bool split = false;

private:
    void read(QTcpSocket* socket);
    QByteArray answer(const QByteArray& command);
    Manner manner_;
    std::unique_ptr<QTcpServer> server_;
};

} // namespace nuvek::test
