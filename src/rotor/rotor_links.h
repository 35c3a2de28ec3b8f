// The two channels of the rotor item, both inside the event loop and never waiting: a
// local item server for rotor controller programs, and a client of hamlib's rotctld,
// the daemon through which every rotor controller known to hamlib is driven.
#pragma once

#include "files/rotor_settings.h"
#include "platform/rotor_link.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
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
// (each waits for its "RPRT" answer), and connects again with a growing pause when the
// daemon is away or misbehaves. A refused or lost link is reported once, until it has
// worked again; the report comes from the event loop, never from inside a socket's signal,
// since its message box runs an event loop of its own in which the link goes on.
class RotctldClient final : public RotorLink {
public:
    struct Timing {
        int connectTimeoutMs = 1500;
        int answerTimeoutMs = 1500;
        int firstRetryMs = 500;
        int longestRetryMs = 16000;
        // A link that answered and stayed up this long counts as working again: its loss
        // is reported anew and the next attempt comes soon. A daemon that drops every
        // connection is reported once and tried less and less often.
        int stableMs = 5000;
    };
    RotctldClient(std::string host, int port, RotorLinkErrors& errors, Timing timing);
    RotctldClient(std::string host, int port, RotorLinkErrors& errors)
        : RotctldClient(std::move(host), port, errors, Timing{}) {}
    ~RotctldClient() override;
    void setActive(bool active) override;
    void publish(const std::string& itemText, std::optional<RotorPosition> position) override;
    bool linked() const;
    // The last answer code read ("RPRT n"), and how many answers were read.
    int lastReport() const { return lastReport_; }
    int reportCount() const { return reportCount_; }

private:
    void connectNow();
    void linkUp();
    void readAnswers();
    void sendWanted();
    void dropConnection();
    void lost();
    void report();

    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };

    std::string host_;
    int port_;
    RotorLinkErrors& errors_;
    Timing timing_;
    QObject context_;
    // A socket per connection: a dropped one may still be inside its own signal, so it is
    // left to Qt and deleted later, never connected again.
    std::unique_ptr<QTcpSocket, DeleteLater> socket_;
    QTimer retry_;
    QTimer deadline_;
    bool active_ = false;
    bool awaiting_ = false;
    bool reported_ = false;
    bool reporting_ = false; // the report's message is open
    bool answered_ = false;  // on the present connection
    QElapsedTimer upSince_;
    int retryMs_ = 0;
    int lastReport_ = 0;
    int reportCount_ = 0;
    std::optional<RotorPosition> wanted_;
    std::optional<RotorPosition> sent_;
};

// Both channels, from the settings.
class RotorLinks final : public RotorLink {
public:
    RotorLinks(const RotorSettings& settings, RotorLinkErrors& errors);
    void setActive(bool active) override;
    void publish(const std::string& itemText, std::optional<RotorPosition> position) override;
    RotorItemServer& itemServer() { return items_; }
    RotctldClient& rotctld() { return rotctld_; }

private:
    RotorItemServer items_;
    RotctldClient rotctld_;
};

} // namespace nuvek
