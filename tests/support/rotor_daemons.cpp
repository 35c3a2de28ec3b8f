#include "support/rotor_daemons.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <vector>

namespace nuvek::test {

bool WaitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(10);
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void Pause(int ms) {
    WaitFor([] { return false; }, ms);
}

int FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString RotctldDaemon::program() {
    return QStandardPaths::findExecutable("rotctld");
}

bool RotctldDaemon::start() {
    kill();
    process_ = std::make_unique<QProcess>();
    process_->start(program(), {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port_)});
    if (!process_->waitForStarted(5000)) return false;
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

void RotctldDaemon::kill() {
    if (!process_) return;
    process_->kill();
    process_->waitForFinished(5000);
    process_.reset();
}

bool RotctldDaemon::reaches(RotorPosition target, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs) {
        QTcpSocket reader;
        reader.connectToHost("127.0.0.1", static_cast<quint16>(port_));
        if (!WaitFor([&] { return reader.state() == QAbstractSocket::ConnectedState; }, 1000))
            continue;
        // A query left unanswered drops the reader, so that a late answer is never
        // taken for the next one.
        for (;;) {
            reader.write("p\n");
            std::vector<double> values;
            const bool answered = WaitFor(
                [&] {
                    while (reader.canReadLine())
                        values.push_back(reader.readLine().trimmed().toDouble());
                    return values.size() >= 2;
                },
                1000);
            if (!answered) break;
            if (std::abs(values[0] - target.azimuthDeg) < 0.05 &&
                std::abs(values[1] - target.elevationDeg) < 0.05)
                return true;
            if (clock.elapsed() > limitMs) return false;
            Pause(100);
        }
    }
    return false;
}

} // namespace nuvek::test
