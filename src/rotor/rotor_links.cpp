#include "rotor/rotor_links.h"

#include <QHostAddress>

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
    QObject::connect(&socket_, &QTcpSocket::connected, &context_, [this] { linkUp(); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, &context_, [this] { readAnswers(); });
    QObject::connect(&socket_, &QTcpSocket::disconnected, &context_, [this] { lost(); });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, &context_, [this] { lost(); });
}

RotctldClient::~RotctldClient() {
    active_ = false;
    QObject::disconnect(&socket_, nullptr, &context_, nullptr);
    socket_.abort();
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
    if (!active_ || socket_.state() != QAbstractSocket::UnconnectedState) return;
    socket_.connectToHost(QString::fromStdString(host_), static_cast<quint16>(port_));
    deadline_.start(timing_.connectTimeoutMs);
}

void RotctldClient::linkUp() {
    deadline_.stop();
    upSince_.start();
    answered_ = false;
    retryMs_ = timing_.firstRetryMs;
    awaiting_ = false;
    sent_.reset();
    sendWanted();
}

void RotctldClient::sendWanted() {
    if (!linked() || awaiting_ || !wanted_ || wanted_ == sent_) return;
    // QByteArray::number never follows the locale that the application set.
    socket_.write("P " + QByteArray::number(wanted_->azimuthDeg, 'f', 1) + " " +
                  QByteArray::number(wanted_->elevationDeg, 'f', 1) + "\n");
    sent_ = wanted_;
    awaiting_ = true;
    deadline_.start(timing_.answerTimeoutMs);
}

void RotctldClient::readAnswers() {
    while (socket_.canReadLine()) {
        const QByteArray line = socket_.readLine(kLongestAnswer).trimmed();
        if (!line.startsWith("RPRT")) continue; // not an answer to a set command
        bool ok = false;
        const int code = line.mid(4).trimmed().toInt(&ok);
        lastReport_ = ok ? code : -1;
        ++reportCount_;
        answered_ = true;
        awaiting_ = false;
        deadline_.stop();
    }
    if (socket_.bytesAvailable() > kLongestAnswer) {
        lost();
        return;
    }
    sendWanted();
}

// The socket closed from our side, without the loss report its own signal would give.
void RotctldClient::dropConnection() {
    dropping_ = true;
    socket_.abort();
    dropping_ = false;
    awaiting_ = false;
    sent_.reset();
}

void RotctldClient::lost() {
    if (dropping_ || retry_.isActive()) return;
    deadline_.stop();
    dropConnection();
    if (!active_) return;
    if (answered_ && upSince_.elapsed() >= timing_.stableMs) reported_ = false;
    answered_ = false;
    retry_.start(retryMs_);
    retryMs_ = std::min(2 * retryMs_, timing_.longestRetryMs);
    if (reported_) return;
    reported_ = true;
    // Last: the report may show a modal box that runs the event loop.
    errors_.rotorLinkError(6);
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
