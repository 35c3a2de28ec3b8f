// A client connection to one of hamlib's daemons (rotctld, rigctld), inside the event loop
// and never waiting: one command at a time, each with a time-out for its answer, and a new
// connection with a growing pause when the daemon is away or misbehaves.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <string>

namespace nuvek {

class DaemonConnection {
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
    // Why a link was given up.
    enum class Fault { Unreachable, Closed, Unanswered, Garbled };
    // What a line read means to the command that waits for its answer.
    enum class Reading { Done, Waiting, Garbled };
    // The client of the daemon, told of each turn of its connection.
    class Peer {
    public:
        virtual ~Peer() = default;
        // A new connection: nothing sent on it yet.
        virtual void linkUp() = 0;
        virtual Reading answer(const QByteArray& line) = 0;
        // Linked, and no command waits for its answer.
        virtual void ready() = 0;
        // Once per lost link until it has worked again, from the event loop, never from
        // inside a socket's signal: its message box runs an event loop of its own in which
        // the link goes on. The command is the one left unanswered, if any.
        virtual void lost(Fault fault, const QByteArray& command) = 0;
    };

    DaemonConnection(std::string host, int port, Timing timing, Peer& peer);
    ~DaemonConnection();
    DaemonConnection(const DaemonConnection&) = delete;
    DaemonConnection& operator=(const DaemonConnection&) = delete;

    void setActive(bool active);
    bool linked() const;
    bool awaiting() const { return awaiting_; }
    // Sends one command line (without its line end); only when linked and not awaiting.
    void send(const QByteArray& command);
    // "host:port", for messages.
    std::string where() const { return host_ + ":" + std::to_string(port_); }
    const Timing& timing() const { return timing_; }
    // The object that the connection's calls run in: gone with the connection.
    QObject* context() { return &context_; }

private:
    void connectNow();
    void linkUp();
    void readAnswers();
    void dropConnection();
    void lose(Fault fault);
    void report(Fault fault, const QByteArray& command);

    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };

    std::string host_;
    int port_;
    Timing timing_;
    Peer& peer_;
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
    int linesRead_ = 0;      // since the last command was sent
    QElapsedTimer upSince_;
    int retryMs_ = 0;
    QByteArray command_; // the one awaiting its answer
};

} // namespace nuvek
