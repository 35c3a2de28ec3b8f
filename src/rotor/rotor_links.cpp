#include "rotor/rotor_links.h"

#include <QHostAddress>
#include <QPointer>

#include <algorithm>

namespace nuvek {

namespace {
// A client that reads nothing is dropped rather than left to fill the memory.
constexpr qint64 kLongestBacklog = 64 * 1024;
// Longest answer line taken from rotctld; anything longer is not rotctld.
constexpr qint64 kLongestAnswer = 4096;
} // namespace

RotorItemServer::RotorItemServer(int port, RotorLinkErrors& errors) : port_(port), errors_(errors) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
}

RotorItemServer::~RotorItemServer() {
    setActive(false);
}

void RotorItemServer::setActive(bool active) {
    if (active == server_.isListening()) return;
    if (!active) {
        server_.close();
        for (QTcpSocket* client : clients_) {
            client->disconnect(&server_);
            client->abort();
            client->deleteLater();
        }
        clients_.clear();
        return;
    }
    if (server_.listen(QHostAddress::LocalHost, static_cast<quint16>(port_))) {
        reported_ = false;
    } else if (!reported_) {
        reported_ = true;
        errors_.rotorLinkError(6);
    }
}

int RotorItemServer::listeningPort() const {
    return server_.isListening() ? server_.serverPort() : 0;
}

void RotorItemServer::accept() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        clients_.push_back(client);
        QObject::connect(client, &QTcpSocket::disconnected, &server_, [this, client] {
            clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
            client->deleteLater();
        });
        send(client);
    }
}

void RotorItemServer::send(QTcpSocket* client) {
    if (client->bytesToWrite() > kLongestBacklog) {
        client->abort();
        return;
    }
    client->write(QByteArray::fromStdString(text_ + "\r\n"));
}

void RotorItemServer::publish(const std::string& itemText, std::optional<RotorPosition>) {
    if (itemText == text_) return;
    text_ = itemText;
    // abort() may remove a client from the list through its disconnected signal.
    const std::vector<QTcpSocket*> clients = clients_;
    for (QTcpSocket* client : clients)
        send(client);
}

RotctldClient::RotctldClient(std::string host, int port, RotorLinkErrors& errors, Timing timing)
    : host_(std::move(host)), port_(port), errors_(errors), timing_(timing),
      retryMs_(timing.firstRetryMs) {
    retry_.setSingleShot(true);
    deadline_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, &context_, [this] { connectNow(); });
    QObject::connect(&deadline_, &QTimer::timeout, &context_, [this] { lost(); });
}

RotctldClient::~RotctldClient() {
    active_ = false;
    dropConnection();
}

bool RotctldClient::linked() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void RotctldClient::setActive(bool active) {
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

void RotctldClient::publish(const std::string&, std::optional<RotorPosition> position) {
    if (!position) return;
    wanted_ = position;
    sendWanted();
}

void RotctldClient::connectNow() {
    if (!active_ || socket_) return;
    socket_.reset(new QTcpSocket);
    QTcpSocket* socket = socket_.get();
    QObject::connect(socket, &QTcpSocket::connected, &context_, [this] { linkUp(); });
    QObject::connect(socket, &QTcpSocket::readyRead, &context_, [this] { readAnswers(); });
    QObject::connect(socket, &QTcpSocket::disconnected, &context_, [this] { lost(); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, &context_, [this] { lost(); });
    deadline_.start(timing_.connectTimeoutMs);
    socket->connectToHost(QString::fromStdString(host_), static_cast<quint16>(port_));
}

void RotctldClient::linkUp() {
    deadline_.stop();
    upSince_.start();
    answered_ = false;
    awaiting_ = false;
    sent_.reset();
    sendWanted();
}

void RotctldClient::sendWanted() {
    if (!linked() || awaiting_ || !wanted_ || wanted_ == sent_) return;
    // QByteArray::number never follows the locale that the application set.
    const QByteArray command = "P " + QByteArray::number(wanted_->azimuthDeg, 'f', 1) + " " +
                               QByteArray::number(wanted_->elevationDeg, 'f', 1) + "\n";
    // Noted first: a write that fails at once drops the connection and forgets them.
    sent_ = wanted_;
    awaiting_ = true;
    deadline_.start(timing_.answerTimeoutMs);
    socket_->write(command);
}

void RotctldClient::readAnswers() {
    while (socket_->canReadLine()) {
        const QByteArray line = socket_->readLine(kLongestAnswer).trimmed();
        if (!line.startsWith("RPRT")) continue; // not an answer to a set command
        bool ok = false;
        const int code = line.mid(4).trimmed().toInt(&ok);
        lastReport_ = ok ? code : -1;
        ++reportCount_;
        answered_ = true;
        awaiting_ = false;
        deadline_.stop();
    }
    if (socket_->bytesAvailable() > kLongestAnswer) {
        lost();
        return;
    }
    sendWanted();
}

// Closes the present connection from our side; the socket says nothing more to us.
void RotctldClient::dropConnection() {
    if (socket_) {
        QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
        socket_->abort();
        socket_.reset();
    }
    awaiting_ = false;
    sent_.reset();
}

void RotctldClient::lost() {
    if (!socket_) return; // the same loss told twice (error, then disconnection)
    deadline_.stop();
    const bool worked = answered_ && upSince_.elapsed() >= timing_.stableMs;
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
    QTimer::singleShot(0, &context_, [this] { report(); });
}

void RotctldClient::report() {
    // The message may stay open while the link drops and comes back: one message at a time.
    const QPointer<QObject> alive(&context_);
    reporting_ = true;
    errors_.rotorLinkError(6);
    if (alive) reporting_ = false;
}

RotorLinks::RotorLinks(const RotorSettings& settings, RotorLinkErrors& errors)
    : items_(settings.itemPort, errors),
      rotctld_(settings.rotctldHost, settings.rotctldPort, errors) {}

void RotorLinks::setActive(bool active) {
    items_.setActive(active);
    rotctld_.setActive(active);
}

void RotorLinks::publish(const std::string& itemText, std::optional<RotorPosition> position) {
    items_.publish(itemText, position);
    rotctld_.publish(itemText, position);
}

} // namespace nuvek
