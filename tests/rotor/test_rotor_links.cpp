#include "rotor/rotor_command.h"
#include "rotor/rotor_links.h"
#include "support/rotor_daemons.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace nuvek {
namespace {

using test::EnsureApplication;
using test::FreePort;
using test::Pause;
using test::WaitFor;

struct CountingErrors final : RotorLinkErrors {
    void rotorLinkError(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// A stand-in for rotctld that can misbehave in the ways a daemon or a wrong port can.
class FakeRotctld {
public:
    enum class Manner {
        Answers,
        Garbage,
        Babbles,
        Floods,
        Silent,
        Slow,
        ClosesAfterEach,
        ClosesAtOnce
    };
    explicit FakeRotctld(Manner manner, int port = 0) : manner_(manner) {
        server_.listen(QHostAddress::LocalHost, static_cast<quint16>(port));
        test::ServeClients(server_, connections, manner_ == Manner::ClosesAtOnce,
                           [this](QTcpSocket* s) { read(s); });
    }
    int port() const { return server_.serverPort(); }
    std::vector<std::string> commands;
    int connections = 0;

private:
    void read(QTcpSocket* s) {
        while (s->canReadLine()) {
            commands.push_back(s->readLine().trimmed().toStdString());
            switch (manner_) {
            case Manner::Answers:
                s->write("RPRT 0\n");
                break;
            case Manner::Garbage:
                s->write("\x01\x02zz garbage\n");
                break;
            case Manner::Babbles:
                s->write(QByteArray(8192, 'z')); // no line end, ever
                break;
            case Manner::Floods: // answers, and answers again, a megabyte of them
                for (int k = 0; k < 150000; ++k)
                    s->write("RPRT 0\n");
                break;
            case Manner::Silent:
            case Manner::ClosesAtOnce:
                break;
            case Manner::Slow:
                QTimer::singleShot(1000, s, [s] { s->write("RPRT 0\n"); });
                break;
            case Manner::ClosesAfterEach:
                s->write("RPRT 0\n");
                s->disconnectFromHost();
                return;
            }
        }
    }
    Manner manner_;
    QTcpServer server_;
};

const RotctldClient::Timing kQuick{300, 300, 50, 400, 1000};

class RotctldClientTest : public testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    CountingErrors errors;
};

TEST_F(RotctldClientTest, SendsEachNewPositionAfterTheLastAnswer) {
    FakeRotctld daemon(FakeRotctld::Manner::Answers);
    RotctldClient client("127.0.0.1", daemon.port(), errors, kQuick);
    client.publish("12.0|5.0|00", RotorPosition{12, 5});
    client.setActive(true);
    ASSERT_TRUE(WaitFor([&] { return client.reportCount() == 1; }, 3000));
    client.publish("12.0|5.0|00", RotorPosition{12, 5}); // unchanged: nothing sent
    client.publish("Pas de Datas", std::nullopt);        // no position: nothing sent
    client.publish("14.5|7.0|00", RotorPosition{14.5, 7});
    client.publish("190.0|150.0|00", RotorPosition{190, 150});
    client.publish("200.0|150.0|00", RotorPosition{200, 150});
    ASSERT_TRUE(WaitFor([&] { return client.reportCount() == 3; }, 3000));
    Pause(100);
    // 190 was overtaken while the command before it waited for its answer.
    EXPECT_EQ(daemon.commands,
              (std::vector<std::string>{"P 12.0 5.0", "P 14.5 7.0", "P 200.0 150.0"}));
    EXPECT_EQ(client.lastReport(), 0);
    EXPECT_TRUE(errors.codes.empty());
}

TEST_F(RotctldClientTest, RefusedOnceReportedThenReconnects) {
    const int port = FreePort();
    RotctldClient client("127.0.0.1", port, errors, kQuick);
    client.publish("1.0|2.0|00", RotorPosition{1, 2});
    client.setActive(true);
    // Several refused attempts go by with a single report.
    Pause(1200);
    EXPECT_EQ(errors.codes, std::vector<int>{6});
    FakeRotctld daemon(FakeRotctld::Manner::Answers, port);
    ASSERT_TRUE(WaitFor([&] { return !daemon.commands.empty(); }, 3000));
    EXPECT_EQ(daemon.commands.front(), "P 1.0 2.0");
    EXPECT_EQ(errors.codes.size(), 1u);
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Whatever the daemon does, publishing returns at once, the event loop keeps turning (a
// 20 ms timer is never held back for long), the processor is not spun, and a daemon that
// keeps failing is tried again less and less often.
TEST_F(RotctldClientTest, MisbehavingDaemonsNeverHoldTheLoop) {
    using M = FakeRotctld::Manner;
    struct Case {
        const char* what;
        M manner;
        std::size_t leastCommands;
    };
    for (const Case c : {Case{"garbage", M::Garbage, 2}, Case{"no line end", M::Babbles, 2},
                         Case{"floods", M::Floods, 2}, Case{"silent", M::Silent, 2},
                         Case{"slow", M::Slow, 2}, Case{"closes after each", M::ClosesAfterEach, 2},
                         Case{"closes at once", M::ClosesAtOnce, 0}}) {
        errors.codes.clear();
        FakeRotctld daemon(c.manner);
        RotctldClient client("127.0.0.1", daemon.port(), errors, kQuick);
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = ProcessCpuSeconds();
        sinceTick.start();
        ticker.start(20);
        client.setActive(true);
        qint64 worst = 0;
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer publishing;
            publishing.start();
            client.publish("x", RotorPosition{10.0 + 3 * step, 20});
            worst = std::max(worst, publishing.elapsed());
            Pause(100);
        }
        const double cpuShare = (ProcessCpuSeconds() - cpuBefore) / (1e-3 * double(wall.elapsed()));
        ticker.stop();
        EXPECT_LT(worst, 50) << c.what << ": publishing waited for the daemon";
        EXPECT_LT(longestGap, 1000) << c.what << ": the event loop was held";
        EXPECT_LT(cpuShare, 0.5) << c.what << ": the processor was spun";
        EXPECT_GE(daemon.commands.size(), c.leastCommands) << c.what;
        // Each reconnection sends the latest position again.
        if (!daemon.commands.empty()) {
            EXPECT_EQ(daemon.commands.back().substr(0, 2), "P ");
        }
        EXPECT_GE(daemon.connections, 2) << c.what;
        EXPECT_LE(daemon.connections, 10) << c.what << ": tried again too often";
        EXPECT_EQ(errors.codes, std::vector<int>{6}) << c.what;
    }
}

// A box that runs an event loop of its own until it is closed, as a modal message box
// does; what the user and the daemon do meanwhile runs inside it.
struct BoxErrors final : RotorLinkErrors {
    void rotorLinkError(int code) override {
        codes.push_back(code);
        QEventLoop box;
        QTimer::singleShot(0, &box, [&] {
            if (whileOpen) std::exchange(whileOpen, {})();
            box.quit();
        });
        box.exec();
    }
    std::function<void()> whileOpen;
    std::vector<int> codes;
};

// The daemon drops in the middle of a pass and comes back while the loss message is still
// open; positions keep coming, and the user reads the box for longer than it takes the
// link to count as working again. One message, and the link that came back stays.
TEST_F(RotctldClientTest, DaemonBackWhileTheLossBoxIsOpen) {
    BoxErrors box;
    auto daemon = std::make_unique<FakeRotctld>(FakeRotctld::Manner::Answers);
    const int port = daemon->port();
    RotctldClient client("127.0.0.1", port, box, kQuick);
    client.setActive(true);
    client.publish("x", RotorPosition{10, 10});
    ASSERT_TRUE(WaitFor([&] { return client.reportCount() == 1; }, 3000));
    int step = 0;
    const auto publishFor = [&](int ms) {
        for (int k = 0; k < ms / 100; ++k) {
            ++step;
            client.publish("x", RotorPosition{10.0 + 2 * step, 10});
            Pause(100);
        }
    };
    box.whileOpen = [&] {
        daemon = std::make_unique<FakeRotctld>(FakeRotctld::Manner::Answers, port);
        publishFor(1500);
    };
    daemon.reset();
    ASSERT_TRUE(WaitFor([&] { return !box.codes.empty() && !box.whileOpen; }, 3000));
    publishFor(500);
    const std::string last = "P " + std::to_string(10 + 2 * step) + ".0 10.0";
    ASSERT_TRUE(WaitFor(
        [&] { return !daemon->commands.empty() && daemon->commands.back() == last; }, 3000));
    Pause(300);
    EXPECT_EQ(box.codes, std::vector<int>{6});
    EXPECT_EQ(daemon->connections, 1) << "the link that came back under the box was dropped";
    EXPECT_TRUE(client.linked());
}

TEST_F(RotctldClientTest, OffClosesAndStaysQuiet) {
    FakeRotctld daemon(FakeRotctld::Manner::Answers);
    RotctldClient client("127.0.0.1", daemon.port(), errors, kQuick);
    client.setActive(true);
    ASSERT_TRUE(WaitFor([&] { return client.linked(); }, 3000));
    client.setActive(false);
    client.publish("x", RotorPosition{50, 50});
    Pause(300);
    EXPECT_TRUE(daemon.commands.empty());
    EXPECT_TRUE(errors.codes.empty());
}

TEST(RotorItemServer, SendsTheItemAtConnectionAndEachChange) {
    EnsureApplication();
    CountingErrors errors;
    RotorItemServer server(0, errors);
    server.setActive(true);
    ASSERT_NE(server.listeningPort(), 0);
    server.publish("123.4|10.0|-2345", RotorPosition{123.4, 10});
    QTcpSocket client;
    client.connectToHost("127.0.0.1", static_cast<quint16>(server.listeningPort()));
    std::vector<std::string> lines;
    const auto readLines = [&] {
        while (client.canReadLine())
            lines.push_back(client.readLine().toStdString());
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            readLines();
            return lines.size() == 1;
        },
        3000));
    server.publish("123.4|10.0|-2345", RotorPosition{123.4, 10}); // same text: nothing sent
    server.publish("Pas de Datas", std::nullopt);
    ASSERT_TRUE(WaitFor(
        [&] {
            readLines();
            return lines.size() == 2;
        },
        3000));
    Pause(100);
    readLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"123.4|10.0|-2345\r\n", "Pas de Datas\r\n"}));
    server.setActive(false);
    EXPECT_TRUE(WaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(errors.codes.empty());
}

// What a client writes is thrown away as it comes, and a client that writes without end
// is dropped (1 GB once took the program from 70 MB to 1 084 MB); the others go on.
TEST(RotorItemServer, ClientInputIsThrownAwayAndAFloodingClientDropped) {
    EnsureApplication();
    CountingErrors errors;
    RotorItemServer server(0, errors);
    server.setActive(true);
    QTcpSocket talker, flooder;
    for (QTcpSocket* client : {&talker, &flooder})
        client->connectToHost("127.0.0.1", static_cast<quint16>(server.listeningPort()));
    ASSERT_TRUE(WaitFor([&] { return talker.canReadLine() && flooder.canReadLine(); }, 3000));
    talker.readAll();
    talker.write(QByteArray(16 * 1024, 'h') + "\r\n"); // a chatty program, within reason
    const QByteArray megabyte(1 << 20, 'f');
    qint64 written = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (flooder.state() != QAbstractSocket::ConnectedState) return true;
            if (flooder.bytesToWrite() < (1 << 20) && written < (64 << 20))
                written += flooder.write(megabyte);
            return false;
        },
        10000));
    EXPECT_LT(written, 8 << 20) << "the flooding client was kept";
    server.publish("10.0|20.0|00", RotorPosition{10, 20});
    ASSERT_TRUE(WaitFor([&] { return talker.canReadLine(); }, 3000));
    EXPECT_EQ(talker.readLine().toStdString(), "10.0|20.0|00\r\n");
    EXPECT_EQ(talker.state(), QAbstractSocket::ConnectedState);
}

// Held connections cannot use up the descriptors (1 061 of them once spun the window):
// beyond sixteen clients a newcomer is told so and closed, and a place that frees is
// taken again.
TEST(RotorItemServer, ClientsBeyondTheCapAreToldAndClosed) {
    EnsureApplication();
    CountingErrors errors;
    RotorItemServer server(0, errors);
    server.setActive(true);
    server.publish("1.0|2.0|00", RotorPosition{1, 2});
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    std::vector<QByteArray> firstLines(20);
    for (int i = 0; i < 20; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost("127.0.0.1", static_cast<quint16>(server.listeningPort()));
        // One at a time, so that the first sixteen are the ones kept.
        ASSERT_TRUE(WaitFor([&] { return clients.back()->canReadLine(); }, 3000)) << i;
        firstLines[i] = clients.back()->readLine();
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(firstLines[i].toStdString(),
                  i < 16 ? "1.0|2.0|00\r\n" : "Trop de clients (16 au plus).\r\n")
            << i;
    ASSERT_TRUE(WaitFor(
        [&] {
            return std::all_of(clients.begin() + 16, clients.end(), [](const auto& c) {
                return c->state() == QAbstractSocket::UnconnectedState;
            });
        },
        3000));
    clients[3]->disconnectFromHost();
    Pause(200);
    QTcpSocket late;
    late.connectToHost("127.0.0.1", static_cast<quint16>(server.listeningPort()));
    ASSERT_TRUE(WaitFor([&] { return late.canReadLine(); }, 3000));
    EXPECT_EQ(late.readLine().toStdString(), "1.0|2.0|00\r\n");
    EXPECT_TRUE(errors.codes.empty());
}

TEST(RotorItemServer, PortInUseReportedOnce) {
    EnsureApplication();
    QTcpServer holder;
    holder.listen(QHostAddress::LocalHost, 0);
    CountingErrors errors;
    RotorItemServer server(holder.serverPort(), errors);
    server.setActive(true);
    server.setActive(true);
    EXPECT_EQ(server.listeningPort(), 0);
    EXPECT_EQ(errors.codes, std::vector<int>{6});
}

// Debian's rotctld with its dummy rotator, driven through a pass; the rotor's own
// position is read back with the "p" command after each published change.
class RealRotctld : public testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        if (test::RotctldDaemon::program().isEmpty())
            GTEST_SKIP() << "rotctld is not installed (libhamlib-utils)";
        ASSERT_TRUE(daemon.start());
    }
    test::RotctldDaemon daemon{FreePort()};
};

TEST_F(RealRotctld, FollowsAPassAndComesBackAfterTheDaemonRestarts) {
    CountingErrors errors;
    RotctldClient client("127.0.0.1", daemon.port(), errors, kQuick);
    client.setActive(true);
    PublishedRotor published;
    // A low pass seen from the station: azimuth 20° to 44°, up to 12° of elevation.
    int moves = 0;
    for (int step = 0; step <= 12; ++step) {
        if (step == 6) {
            daemon.kill();
            ASSERT_TRUE(WaitFor([&] { return errors.codes.size() == 1; }, 5000));
            ASSERT_TRUE(daemon.start());
        }
        const double azimuth = 20 + 2 * step;
        const double elevation = 12 - std::abs(6 - step) * 2.0;
        const PublishedRotor before = published;
        PublishRotor(published, azimuth, elevation, 0, false);
        if (published.azimuthDeg == before.azimuthDeg &&
            published.elevationDeg == before.elevationDeg && step != 6)
            continue;
        client.publish(RotorItemText(published), published.position());
        ++moves;
        ASSERT_TRUE(daemon.reaches(published.position(), 20000))
            << "step " << step << ": " << RotorItemText(published);
    }
    EXPECT_GE(moves, 10);
    EXPECT_EQ(errors.codes, std::vector<int>{6});
    EXPECT_EQ(client.lastReport(), 0);
}

} // namespace
} // namespace nuvek
