#include "rotor/daemon_connection.h"

#include <QPointer>

#include <algorithm>

namespace nuvek {

namespace {
// Longest answer line taken from a daemon; anything longer is not hamlib.
constexpr qint64 kLongestAnswer = 4096;
// Lines read for one command (its answer and what the peer passes over), or unasked for
// between commands: hamlib sends one or two. A daemon that floods lines is dropped rather
// than read line by line for ever.
constexpr int kMostLinesPerCommand = 16;
} // namespace

DaemonConnection::DaemonConnection(std::string host, int port, Timing timing, Peer& peer)
    : host_(std::move(host)), port_(port), timing_(timing), peer_(peer),
      retryMs_(timing.firstRetryMs) {
    retry_.setSingleShot(true);
    deadline_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, &context_, [this] { connectNow(); });
    QObject::connect(&deadline_, &QTimer::timeout, &context_,
                     [this] { lose(linked() ? Fault::Unanswered : Fault::Unreachable); });
}

DaemonConnection::~DaemonConnection() {
    active_ = false;
    dropConnection();
}

bool DaemonConnection::linked() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void DaemonConnection::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active) {
        retryMs_ = timing_.firstRetryMs;
        connectNow();
        return;
    }
    retry_.stop();
    deadline_.stop();
    dropConnection();
}

void DaemonConnection::connectNow() {
    if (!active_ || socket_) return;
    socket_.reset(new QTcpSocket);
    QTcpSocket* socket = socket_.get();
    QObject::connect(socket, &QTcpSocket::connected, &context_, [this] { linkUp(); });
    QObject::connect(socket, &QTcpSocket::readyRead, &context_, [this] { readAnswers(); });
    QObject::connect(socket, &QTcpSocket::disconnected, &context_, [this] { lose(Fault::Closed); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, &context_,
                     [this] { lose(upSince_.isValid() ? Fault::Closed : Fault::Unreachable); });
    upSince_.invalidate();
    deadline_.start(timing_.connectTimeoutMs);
    socket->connectToHost(QString::fromStdString(host_), static_cast<quint16>(port_));
}

void DaemonConnection::linkUp() {
    deadline_.stop();
    upSince_.start();
    answered_ = false;
    awaiting_ = false;
    linesRead_ = 0;
    peer_.linkUp();
    if (linked() && !awaiting_) peer_.ready();
}

void DaemonConnection::send(const QByteArray& command) {
    if (!linked() || awaiting_) return;
    // Noted first: a write that fails at once drops the connection.
    command_ = command;
    awaiting_ = true;
    linesRead_ = 0;
    deadline_.start(timing_.answerTimeoutMs);
    socket_->write(command + "\n");
}

void DaemonConnection::readAnswers() {
    // Each answer may send the next command or drop the connection.
    while (socket_ && socket_->canReadLine()) {
        const QByteArray line = socket_->readLine(kLongestAnswer).trimmed();
        if (++linesRead_ > kMostLinesPerCommand) {
            lose(Fault::Garbled);
            return;
        }
        if (!awaiting_) continue; // nothing asked for it
        switch (peer_.answer(line)) {
        case Reading::Waiting:
            continue;
        case Reading::Garbled:
            lose(Fault::Garbled);
            return;
        case Reading::Done:
            answered_ = true;
            awaiting_ = false;
            deadline_.stop();
            peer_.ready();
            break;
        }
    }
    if (socket_ && socket_->bytesAvailable() > kLongestAnswer) lose(Fault::Garbled);
}

// Closes the present connection from our side; the socket says nothing more to us.
void DaemonConnection::dropConnection() {
    if (socket_) {
        QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
        socket_->abort();
        socket_.reset();
    }
    awaiting_ = false;
}

void DaemonConnection::lose(Fault fault) {
    if (!socket_) return; // the same loss told twice (error, then disconnection)
    deadline_.stop();
    const bool worked = answered_ && upSince_.isValid() && upSince_.elapsed() >= timing_.stableMs;
    const QByteArray command = awaiting_ ? command_ : QByteArray();
    answered_ = false;
    dropConnection();
    if (!active_) return;
    if (worked) {
        reported_ = false;
        retryMs_ = timing_.firstRetryMs;
    }
    retry_.start(retryMs_);
    retryMs_ = std::min(2 * retryMs_, timing_.longestRetryMs);
    if (reported_ || reporting_) return;
    reported_ = true;
    QTimer::singleShot(0, &context_, [this, fault, command] { report(fault, command); });
}

void DaemonConnection::report(Fault fault, const QByteArray& command) {
    // The message may stay open while the link drops and comes back: one message at a time.
    const QPointer<QObject> alive(&context_);
    reporting_ = true;
    peer_.lost(fault, command);
    if (alive) reporting_ = false;
}

} // namespace nuvek
