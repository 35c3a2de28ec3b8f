// The two channels of the rotor item, both inside the event loop and never waiting: a
// local item server for rotor controller programs, and a client of hamlib's rotctld,
// the daemon through which every rotor controller known to hamlib is driven.
#pragma once

#include "files/link_settings.h"
#include "platform/rotor_link.h"
#include "rotor/daemon_connection.h"

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <optional>
#include <string>
#include <vector>

namespace nuvek {

// Listens on 127.0.0.1 and sends the item text with a line end to each client as it
// connects and at every change of the text.
class RotorItemServer final : public RotorLink {
public:
    RotorItemServer(int port, RotorLinkErrors& errors);
    ~RotorItemServer() override;
    void setActive(bool active) override;
    void publish(const std::string& itemText, std::optional<RotorPosition> position) override;
    // The port listened on (the one asked, or the system's choice for 0); 0 when off.
    int listeningPort() const;

private:
    void accept();
    void send(QTcpSocket* client);

    int port_;
    RotorLinkErrors& errors_;
    QTcpServer server_;
    std::vector<QTcpSocket*> clients_;
    std::string text_ = "Pas de Datas";
    bool reported_ = false;
};

// Sends "P az el" to rotctld when the published position changes, one command at a time
// (each waits for its "RPRT" answer); a refused or lost link is reported once, until it
// has worked again.
class RotctldClient final : public RotorLink, private DaemonConnection::Peer {
public:
    using Timing = DaemonConnection::Timing;
    RotctldClient(std::string host, int port, RotorLinkErrors& errors, Timing timing);
    RotctldClient(std::string host, int port, RotorLinkErrors& errors)
        : RotctldClient(std::move(host), port, errors, Timing{}) {}
    void setActive(bool active) override { connection_.setActive(active); }
    void publish(const std::string& itemText, std::optional<RotorPosition> position) override;
    bool linked() const { return connection_.linked(); }
    // The last answer code read ("RPRT n"), and how many answers were read.
    int lastReport() const { return lastReport_; }
    int reportCount() const { return reportCount_; }

private:
    // DaemonConnection::Peer
    void linkUp() override;
    DaemonConnection::Reading answer(const QByteArray& line) override;
    void ready() override;
    void lost(DaemonConnection::Fault fault, const QByteArray& command) override;

    void sendWanted();

    RotorLinkErrors& errors_;
    int lastReport_ = 0;
    int reportCount_ = 0;
    std::optional<RotorPosition> wanted_;
    std::optional<RotorPosition> sent_; // on the present connection
    DaemonConnection connection_;
};

// Both channels, from the settings.
class RotorLinks final : public RotorLink {
public:
    RotorLinks(const LinkSettings& settings, RotorLinkErrors& errors);
    void setActive(bool active) override;
    void publish(const std::string& itemText, std::optional<RotorPosition> position) override;
    RotorItemServer& itemServer() { return items_; }
    RotctldClient& rotctld() { return rotctld_; }

private:
    RotorItemServer items_;
    RotctldClient rotctld_;
};

} // namespace nuvek
