/*
 * Helpers for link tests built on the Qt event loop. WaitFor is the base of the rest: it runs
 * events until a condition holds, and Pause, HamlibDaemon::start and answersWith all poll through
 * it. HamlibDaemon starts a hamlib daemon process and queries it over TCP, leaving its subclasses
 * to judge the numbers answersWith reads back. FakeRigctld listens with its own QTcpServer and
 * gets every burst of input through ServeClients. It records each command and answers according to
 * its Manner, keeping frequencies and split in public fields for tests to inspect.
 */
#include "support/rotor_daemons.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <optional>
#include <vector>

namespace nuvek::test {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test_links";
    static char* argv[] = {name, nullptr};
    // Created with new and never deleted, so it lasts the whole process; argc and argv are static
    // because the application keeps referring to them.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

bool WaitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    // The timer's timeouts wake WaitForMoreEvents at least every 10 ms, so `done` is rechecked
    // even when no other event comes.
    QTimer wake;
    wake.start(10);
    while (!done()) {
        // The limit is checked only between events, so a call can run a little past limitMs.
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void Pause(int ms) {
    // A condition that never holds makes WaitFor return only at the limit.
    WaitFor([] { return false; }, ms);
}

int FreePort() {
    QTcpServer probe;
    // Port 0 asks the system for a free port; the probe closes on return, leaving the port for the
    // caller.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString HamlibDaemon::program(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

bool HamlibDaemon::start() {
    // Ends any previous process first, so start can be called again on the same port.
    kill();
    process_ = std::make_unique<QProcess>();
    // -m 1 selects the dummy device; -T and -t set the listening address and port.
    process_->start(program(name_), {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port_)});
    if (!process_->waitForStarted(5000)) return false;
    // Being started is not enough: the daemon counts as ready once a new test socket connects
    // within 100 ms, tried again and again for up to 5 s.
    return WaitFor(
        [&] {
            QTcpSocket probe;
            probe.connectToHost("127.0.0.1", static_cast<quint16>(port_));
            if (!WaitFor([&] { return probe.state() == QAbstractSocket::ConnectedState; }, 100))
                return false;
            probe.abort();
            return true;
        },
        5000);
}

void HamlibDaemon::kill() {
    if (!process_) return;
    process_->kill();
    // Waits up to 5 s for the process to end before the QProcess is dropped.
    process_->waitForFinished(5000);
    process_.reset();
}

bool HamlibDaemon::answersWith(const QByteArray& query, std::size_t lines,
                               const std::function<bool(const std::vector<double>&)>& wanted,
                               int limitMs) {
    QElapsedTimer clock;
    clock.start();
    // A reader that is refused or left unanswered (a daemon slowed by a loaded machine) is
    // replaced, so that a late answer is never taken for the next query's.
    while (clock.elapsed() < limitMs) {
        QTcpSocket reader;
        reader.connectToHost("127.0.0.1", static_cast<quint16>(port()));
        // A reader not connected within a second is dropped and a new one tried, while time
        // remains.
        if (!WaitFor([&] { return reader.state() == QAbstractSocket::ConnectedState; }, 1000))
            continue;
        while (clock.elapsed() < limitMs) {
            // Each round sends the query on the same connection and expects exactly `lines` lines
            // back.
            reader.write(query + "\n");
            std::vector<double> values;
            bool numbers = true;
            const bool answered = WaitFor(
                [&] {
                    // Reads no more than `lines` lines; a line that is not a number spoils the
                    // whole answer without stopping the read.
                    while (reader.canReadLine() && values.size() < lines) {
                        bool number = false;
                        values.push_back(reader.readLine().trimmed().toDouble(&number));
                        numbers = numbers && number;
                    }
                    return values.size() == lines;
                },
                1000);
            // An answer not complete within a second abandons this reader, so its late lines
            // cannot be read as the next answer.
            if (!answered) break;
            if (numbers && wanted(values)) return true;
            // A numeric answer that is not yet the wanted one is asked for again after 100 ms.
            Pause(100);
        }
    }
    return false;
}

bool RotctldDaemon::reaches(RotorPosition target, int limitMs) {
    return answersWith(
        "p", 2,
        [&target](const std::vector<double>& v) {
            // Both axes must be within 0.05 degrees: 179.97 against 180 passes, 179.9 fails.
            return std::abs(v[0] - target.azimuthDeg) < 0.05 &&
                   std::abs(v[1] - target.elevationDeg) < 0.05;
        },
        limitMs);
}

bool RigctldDaemon::reaches(const char* query, double hz, double toleranceHz, int limitMs) {
    return answersWith(
        query, 1, [=](const std::vector<double>& v) { return std::abs(v[0] - hz) <= toleranceHz; },
        limitMs);
}

void ServeClients(QTcpServer& server, int& connections, bool closeAtOnce,
                  std::function<void(QTcpSocket*)> read) {
    QObject::connect(&server, &QTcpServer::newConnection, &server,
                     [&server, &connections, closeAtOnce, read = std::move(read)] {
                         while (QTcpSocket* s = server.nextPendingConnection()) {
                             ++connections;
                             if (closeAtOnce) {
                                 // With closeAtOnce a client is still counted, then aborted
                                 // without being read.
                                 s->abort();
                                 s->deleteLater();
                                 continue;
                             }
                             // Each burst of input calls read with its socket; the socket deletes
                             // itself once disconnected.
                             QObject::connect(s, &QTcpSocket::readyRead, s, [read, s] { read(s); });
                             QObject::connect(s, &QTcpSocket::disconnected, s,
                                              &QObject::deleteLater);
                         }
                     });
}

FakeRigctld::FakeRigctld(Manner manner, int port)
    : manner_(manner), server_(std::make_unique<QTcpServer>()) {
    server_->listen(QHostAddress::LocalHost, static_cast<quint16>(port));
    // Counts into the public connections member.
    ServeClients(*server_, connections, manner_ == Manner::ClosesAtOnce,
                 [this](QTcpSocket* s) { read(s); });
}

int FakeRigctld::port() const {
    return server_->serverPort();
}

void FakeRigctld::read(QTcpSocket* s) {
    // Only whole lines are handled; a partial line waits for the next burst.
    while (s->canReadLine()) {
        const QByteArray command = s->readLine().trimmed();
        // Every command is recorded whatever the manner, Silent and Garbage included.
        commands.push_back(command.toStdString());
        switch (manner_) {
        case Manner::Answers:
        case Manner::Refuses:
            // Refuses still answers, but answer turns each set command into an error.
            s->write(answer(command));
            break;
        case Manner::Garbage:
            s->write("\x01\x02zz garbage\n");
            break;
        case Manner::Silent:
        case Manner::ClosesAtOnce:
            break;
        case Manner::Slow: {
            const QByteArray late = answer(command);
            // With the socket as context, the late write is dropped if the socket is gone before
            // the second passes.
            QTimer::singleShot(1000, s, [s, late] { s->write(late); });
            break;
        }
        }
    }
}

// As rigctld -m 1 answers in its default protocol: "RPRT n" to a set command, the value's
// line to a get command.
QByteArray FakeRigctld::answer(const QByteArray& command) {
    // "F 145800000" splits into the command letter and its one argument.
    const QList<QByteArray> words = command.split(' ');
    // A missing or non-numeric argument, or the Refuses manner, gives RPRT -1 and leaves the
    // frequency unchanged; otherwise the value is stored and RPRT 0 returned.
    const auto value = [&](double& into) {
        bool ok = false;
        const double hz = words.size() == 2 ? words[1].toDouble(&ok) : 0;
        if (!ok) return QByteArray("RPRT -1\n");
        if (manner_ == Manner::Refuses) return QByteArray("RPRT -1\n");
        into = hz;
        return QByteArray("RPRT 0\n");
    };
    // Reported as whole hertz, truncated: 145000000.7 reads back as 145000000.
    const auto hzLine = [](double hz) { return QByteArray::number(qint64(hz)) + "\n"; };
    if (words[0] == "F") return value(receiveHz);
    if (words[0] == "I") return value(transmitHz);
    if (words[0] == "f") return hzLine(receiveHz);
    if (words[0] == "i") return hzLine(transmitHz);
    // Only this exact split command is recognised; any other command gets RPRT -11.
    if (command == "S 1 VFOB") {
        split = true;
        return "RPRT 0\n";
    }
    return "RPRT -11\n";
}

} // namespace nuvek::test
