#include "rotor/rotor_links.h"

#include <QHostAddress>

#include <algorithm>

namespace nuvek {

namespace {
// A client that reads nothing is dropped rather than left to fill the memory.
constexpr qint64 kLongestBacklog = 64 * 1024;
// The item is only sent: what a client writes is read and thrown away, and a client that
// writes more than a rotor program ever would is dropped.
constexpr qint64 kMostClientInput = 64 * 1024;
// Rotor programs are a handful; beyond this, a newcomer is told so and closed, so that held
// connections cannot use up the program's descriptors.
constexpr std::size_t kMostClients = 16;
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
        if (clients_.size() >= kMostClients) {
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            client->write("Trop de clients (" + QByteArray::number(qulonglong(kMostClients)) +
                          " au plus).\r\n");
            client->disconnectFromHost();
            continue;
        }
        clients_.push_back(client);
        client->setReadBufferSize(kMostClientInput);
        QObject::connect(client, &QTcpSocket::disconnected, &server_, [this, client] {
            clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
            client->deleteLater();
        });
        QObject::connect(client, &QTcpSocket::readyRead, &server_,
                         [client, received = qint64(0)]() mutable {
                             received += client->skip(client->bytesAvailable());
                             if (received > kMostClientInput) client->abort();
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
    : errors_(errors), connection_(std::move(host), port, timing, *this) {}

void RotctldClient::linkUp() {
    sent_.reset();
}

void RotctldClient::ready() {
    sendWanted();
}

void RotctldClient::lost(DaemonConnection::Fault, const QByteArray&) {
    errors_.rotorLinkError(6);
}

void RotctldClient::publish(const std::string&, std::optional<RotorPosition> position) {
    if (!position) return;
    wanted_ = position;
    sendWanted();
}

void RotctldClient::sendWanted() {
    if (!connection_.linked() || connection_.awaiting() || !wanted_ || wanted_ == sent_) return;
    sent_ = wanted_;
    // QByteArray::number never follows the locale that the application set.
    connection_.send("P " + QByteArray::number(wanted_->azimuthDeg, 'f', 1) + " " +
                     QByteArray::number(wanted_->elevationDeg, 'f', 1));
}

DaemonConnection::Reading RotctldClient::answer(const QByteArray& line) {
    if (!line.startsWith("RPRT"))
        return DaemonConnection::Reading::Waiting; // not an answer to a set command
    bool ok = false;
    const int code = line.mid(4).trimmed().toInt(&ok);
    lastReport_ = ok ? code : -1;
    ++reportCount_;
    return DaemonConnection::Reading::Done;
}

RotorLinks::RotorLinks(const LinkSettings& settings, RotorLinkErrors& errors)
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
