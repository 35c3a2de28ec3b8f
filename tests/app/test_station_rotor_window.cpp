#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "app/main_window.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "platform/qt/qt_devices.h"
#include "platform/qt/qt_dialogs.h"
#include "rotor/rigctld_client.h"
#include "rotor/rotor_links.h"
#include "support/rotor_daemons.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

using test::FreePort;
using test::Pause;
using test::WaitFor;

// The main window over a scratch installation, its boxes scripted or real.
template <class BoxDialogs> class RotorWindowTest : public ::testing::Test {
protected:
    RotorWindowTest()
        : fs(root.path()),
          window(program, surfaces, {pump, dialogs, clock, beep, fs, launcher, printer}) {
        std::filesystem::create_directories(root / "data");
        program.paths.dataDir = "C:\\DATA";
        program.screen.screenWidth = 638;
        program.screen.screenHeight = 440;
    }
    std::string rotorText() { return window.view().controls.commanderotor.text; }

    test::TempDir root;
    FileSystem fs;
    Program program;
    MainSurfaces surfaces;
    BoxDialogs dialogs;
    FakeClock clock{LocalDateTime{2026, 12, 12, 21, 0, 0}};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingProcessLauncher launcher;
    RecordingPrinter printer;
    MainWindow window;
};

using StationRotorWindowTest = RotorWindowTest<ScriptedDialogs>;

TEST_F(StationRotorWindowTest, MenusBeforeTheLinkIsConnected) {
    EXPECT_EQ(window.item("telecommande")->text().toStdString(),
              "&Télécommande antenne déconnectée");
    EXPECT_FALSE(window.item("testrotor")->isEnabled());
    EXPECT_EQ(rotorText(), "Pas de Datas");
    program.run.calcMode = PassData;
    dialogs.answer(Answer::Ok);
    window.item("telecommande")->trigger();
    EXPECT_EQ(dialogs.last().text,
              "Impossible de télécommander\r\nLes calculs ne sont pas en temps réel!");
    EXPECT_EQ(window.stationRotor().links(), nullptr);
}

// The station file says connected and flipped: the menu shows it, and the item goes out
// on both links as soon as a satellite is published.
TEST_F(StationRotorWindowTest, PublishesOnBothLinks) {
    QTcpServer daemon;
    daemon.listen(QHostAddress::LocalHost, 0);
    std::vector<std::string> commands;
    QObject::connect(&daemon, &QTcpServer::newConnection, &daemon, [&] {
        QTcpSocket* s = daemon.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [&commands, s] {
            while (s->canReadLine()) {
                commands.push_back(s->readLine().trimmed().toStdString());
                s->write("RPRT 0\n");
            }
        });
    });
    const int itemPort = FreePort();
    test::writeFile(root / "data" / "rotor91.ini",
                    "item_port=" + std::to_string(itemPort) +
                        "\nrotctld_port=" + std::to_string(daemon.serverPort()) + "\n");
    program.station.rotorConnected = 1;
    program.station.antennaFlipped = 1;
    program.run.calcMode = RealTime;
    window.stationRotor().showStartState();
    EXPECT_EQ(window.item("telecommande")->text().toStdString(),
              "&Télécommande connectée antenne basculée.");
    EXPECT_TRUE(window.item("telecommande")->isChecked());
    EXPECT_TRUE(window.item("testrotor")->isEnabled());
    ASSERT_NE(window.stationRotor().links(), nullptr);

    QTcpSocket client;
    client.connectToHost("127.0.0.1", static_cast<quint16>(itemPort));
    std::vector<std::string> lines;
    const auto read = [&] {
        while (client.canReadLine())
            lines.push_back(client.readLine().toStdString());
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            read();
            return lines.size() == 1;
        },
        3000));
    window.publishRotor(10, 30, 0);
    EXPECT_EQ(rotorText(), "190.0|150.0|00");
    ASSERT_TRUE(WaitFor(
        [&] {
            read();
            return lines.size() == 2 && !commands.empty();
        },
        3000));
    EXPECT_EQ(lines, (std::vector<std::string>{"Pas de Datas\r\n", "190.0|150.0|00\r\n"}));
    EXPECT_EQ(commands, std::vector<std::string>{"P 190.0 150.0"});

    // Outside real time nothing is published.
    program.run.calcMode = PassData;
    window.publishRotor(20, 30, 0);
    EXPECT_EQ(rotorText(), "Pas de Datas");
    EXPECT_TRUE(dialogs.records().empty());
}

// "Télécommande radio (Doppler)" turns the radio link on and off at once, kept in the station
// file; on, the followed satellite's frequencies reach rigctld through the window; a daemon
// that goes away is told in a box that does not hold the window, and only once.
TEST_F(StationRotorWindowTest, TheRadioLinkMenuTunesTheRadioAndReportsALostDaemonWithoutWaiting) {
    auto daemon = std::make_unique<test::FakeRigctld>(test::FakeRigctld::Manner::Answers);
    test::writeFile(root / "data" / "rotor91.ini",
                    "rigctld_port=" + std::to_string(daemon->port()) + "\n");
    program.paths.dataDir = "C:\\DATA";
    window.stationRotor().showStartState();
    QAction* item = window.item("telecommanderadio");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Télécommande &radio (Doppler)");
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(window.stationRotor().radio(), nullptr);

    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(program.station.radioConnected, 1);
    const auto stationFile = fs.readText("C:\\DATA\\station91.dat");
    ASSERT_TRUE(stationFile);
    EXPECT_TRUE(stationFile->ends_with(",1\r\n")) << *stationFile;
    ASSERT_NE(window.stationRotor().radio(), nullptr);

    RadioTarget iss;
    iss.downlinkHz = 437.8e6;
    iss.uplinkHz = 145.99e6;
    iss.rangeRateKmS = -6.86; // coming closer: heard 10 kHz higher, sent 3.3 kHz lower
    window.tuneRadio(iss);
    ASSERT_TRUE(WaitFor(
        [&] { return daemon->receiveHz != 145000000 && daemon->transmitHz != 145000000; }, 3000));
    EXPECT_TRUE(daemon->split);
    EXPECT_NEAR(daemon->receiveHz, 437.8e6 / (1 - 6.86 / 299792.458), 2);
    EXPECT_NEAR(daemon->transmitHz, 145.99e6 * (1 - 6.86 / 299792.458), 2);

    daemon.reset();
    ASSERT_TRUE(WaitFor([&] { return !dialogs.records().empty(); }, 3000));
    Pause(1000); // later attempts fail too, unreported
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().kind, DialogRecord::Kind::Notice);
    EXPECT_EQ(dialogs.last().title, "nuvek919 - radio");
    EXPECT_NE(dialogs.last().text.find("La connexion de la radio (rigctld 127.0.0.1:"),
              std::string::npos)
        << dialogs.last().text;

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(program.station.radioConnected, 0);
    EXPECT_FALSE(window.stationRotor().radio()->linked());
}

// With all satellites, the one picked by a click is the followed one: connecting does not
// ask for a satellite, and keeps it followed while list A holds it.
TEST_F(StationRotorWindowTest, ConnectingKeepsTheSatellitePickedByAClick) {
    struct Case {
        const char* listed;
        short stillPicked;
    };
    test::writeFile(root / "data" / "rotor91.ini",
                    "item_port=" + std::to_string(FreePort()) +
                        "\nrotctld_port=" + std::to_string(FreePort()) + "\n");
    for (const Case c : {Case{"Ao-7", 1}, Case{"Fo-29", 0}}) {
        program.run.calcMode = RealTime;
        program.station.rotorConnected = 0;
        program.table.count = 1;
        program.table.names[1] = "Ao-7";
        program.lists.listA.entries.assign(1, {});
        program.lists.listA.entries[0].name = c.listed;
        window.view().pickedSatellite = 1;
        dialogs.clearRecords();
        dialogs.answer(Answer::Yes); // connect
        dialogs.answer(Answer::No);  // not flipped
        dialogs.answer(Answer::No);  // not saved
        window.item("telecommande")->trigger();
        ASSERT_EQ(dialogs.records().size(), 3u) << c.listed;
        EXPECT_EQ(dialogs.records()[0].text,
                  "Télécommande antenne non connectée.\r\nVoulez-vous l'installée(O/N)?");
        EXPECT_EQ(window.view().pickedSatellite, c.stillPicked) << c.listed;
        program.station.rotorConnected = 0;
        window.stationRotor().showStartState();
    }
}

// A bad settings value and a daemon that is not there: both said once, and the link
// stays connected in the station as the user left it.
TEST_F(StationRotorWindowTest, LinkTroubleKeepsTheStationsLinkState) {
    test::writeFile(root / "data" / "rotor91.ini",
                    "item_port=" + std::to_string(FreePort()) +
                        "\nrotctld_port=" + std::to_string(FreePort()) + "\nrotctld_host=a b\n");
    program.station.rotorConnected = 1;
    program.run.calcMode = RealTime;
    dialogs.answer(Answer::Ok); // the settings file; the refused connection needs no click
    window.stationRotor().showStartState();
    ASSERT_TRUE(WaitFor([&] { return dialogs.records().size() == 2; }, 3000));
    Pause(1500); // several attempts go by without a new message
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[0].text,
              "rotor91.ini : valeur incorrecte pour rotctld_host (a b), 127.0.0.1 est pris.");
    EXPECT_EQ(dialogs.records()[0].kind, DialogRecord::Kind::Message);
    EXPECT_EQ(dialogs.records()[1].text,
              "Essai de connexion du Rotor infructueux.\r\nTélécommande non connectée.");
    EXPECT_EQ(dialogs.records()[1].title, "nuvek919 Echec de DDE");
    EXPECT_EQ(dialogs.records()[1].kind, DialogRecord::Kind::Notice);
    EXPECT_EQ(program.station.rotorConnected, 1);
    window.publishRotor(100, 20, 1.5);
    EXPECT_EQ(rotorText(), "100.0|20.0|1500");
}

// A damaged settings file is told in one message a window can show, and the defaults
// stand in: a binary file (once 244 boxes), a line of megabytes (once a window frozen for
// 100 s), a FIFO (once a hang).
struct DamagedSettings {
    const char* name;
    std::string firstLine; // the message's start
    int lines;
};

class DamagedSettingsTest : public StationRotorWindowTest,
                            public ::testing::WithParamInterface<DamagedSettings> {};

TEST_P(DamagedSettingsTest, IsOneMessageAndTheDefaults) {
    const std::filesystem::path file = root / "data" / "rotor91.ini";
    const std::string kind = GetParam().name;
    if (kind == "binary") {
        std::string bytes;
        for (int i = 0; i < 64 * 1024; ++i)
            bytes += static_cast<char>((i * 37 + i / 256) & 0xFF);
        test::writeFile(file, bytes);
    } else if (kind == "longline") {
        test::writeFile(file, "rotctld_host=" + std::string(10u << 20, 'x') + "\n");
    } else {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    program.station.rotorConnected = 1;
    program.run.calcMode = RealTime;
    dialogs.answer(Answer::Ok); // the settings file
    window.stationRotor().showStartState();
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_FALSE(dialogs.records().empty());
    const DialogRecord& message = dialogs.records().front();
    EXPECT_EQ(message.kind, DialogRecord::Kind::Message);
    EXPECT_TRUE(message.text.starts_with(GetParam().firstLine)) << message.text;
    EXPECT_EQ(std::count(message.text.begin(), message.text.end(), '\n') + 1, GetParam().lines);
    EXPECT_LT(message.text.size(), 1200u);
}

INSTANTIATE_TEST_SUITE_P(
    StationRotorWindow, DamagedSettingsTest,
    ::testing::Values(
        DamagedSettings{"binary", "rotor91.ini : ligne ignorée (", 9},
        DamagedSettings{"longline",
                        "rotor91.ini : fichier illisible (pas un fichier ordinaire, ou plus de "
                        "64 Ko) ; les valeurs par défaut sont prises.",
                        1},
        DamagedSettings{"fifo",
                        "rotor91.ini : fichier illisible (pas un fichier ordinaire, ou plus de "
                        "64 Ko) ; les valeurs par défaut sont prises.",
                        1}),
    [](const auto& info) { return std::string(info.param.name); });

// Debian's rotctld dropped in the middle of a pass and started again, twice, with nobody
// at the radio: the loss is told in one box that holds nothing, the positions published
// meanwhile are not lost, and the rotor goes to the present one when the daemon is back.
using RotorLinkLossTest = RotorWindowTest<QtDialogs>;

TEST_F(RotorLinkLossTest, DaemonKilledAndRestartedTwiceWithNobodyClicking) {
    if (test::RotctldDaemon::program().isEmpty())
        GTEST_SKIP() << "rotctld is not installed (libhamlib-utils)";
    test::RotctldDaemon daemon(FreePort());
    ASSERT_TRUE(daemon.start());
    test::writeFile(root / "data" / "rotor91.ini",
                    "item_port=" + std::to_string(FreePort()) +
                        "\nrotctld_port=" + std::to_string(daemon.port()) + "\n");
    program.station.rotorConnected = 1;
    program.run.calcMode = RealTime;
    window.stationRotor().showStartState();
    window.publishRotor(20, 10, 0);
    ASSERT_TRUE(daemon.reaches({20, 10}, 10000));

    const auto openBoxes = [] {
        std::vector<QMessageBox*> boxes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                boxes.push_back(box);
        return boxes;
    };
    const std::pair<double, double> targets[] = {{30, 14}, {45, 20}};
    for (const auto& [azimuthDeg, elevationDeg] : targets) {
        daemon.kill();
        // The pass goes on while the daemon is away: the window is not held by a box.
        ASSERT_TRUE(WaitFor([&] { return !openBoxes().empty(); }, 10000));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        window.publishRotor(azimuthDeg - 5, elevationDeg - 2, 0);
        window.publishRotor(azimuthDeg, elevationDeg, 0);
        EXPECT_EQ(rotorText(),
                  QString("%1.0|%2.0|00").arg(azimuthDeg).arg(elevationDeg).toStdString());
        ASSERT_TRUE(daemon.start());
        EXPECT_TRUE(daemon.reaches({azimuthDeg, elevationDeg}, 20000)) << azimuthDeg;
    }
    // Unattended, the losses share one box.
    const std::vector<QMessageBox*> boxes = openBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0]->isModal());
    EXPECT_EQ(boxes[0]->windowTitle().toStdString(), "nuvek919 Echec de DDE");
    EXPECT_EQ(boxes[0]->text().toStdString(),
              "Essai de connexion du Rotor infructueux.\nTélécommande non connectée.");
    boxes[0]->close();
}

TEST_F(StationRotorWindowTest, WinpackFromTheMenu) {
    program.station.packetProgramPath = "C:\\WINPACK";
    window.item("winpack")->trigger();
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].state, WindowState::Minimized);
    EXPECT_EQ(window.menu("programmes")->title().toStdString(), "WINPACK a été lancé");
    EXPECT_FALSE(window.item("winpack")->isEnabled());
}

TEST(QtProcessLauncher, WindowsProgramsNeedTheirRunner) {
    test::TempDir dir;
    test::writeFile(dir / "packet.exe", "MZ");
    QtProcessLauncher withoutRunner("nuvek-no-such-runner");
    EXPECT_EQ(withoutRunner.start(dir / "packet.exe", {}, WindowState::Minimized),
              "nuvek-no-such-runner n'est pas installé : un programme Windows (.exe) ne peut "
              "pas être lancé.");
    EXPECT_EQ(withoutRunner.start(dir / "missing.exe", {}, WindowState::Normal),
              "No such file or directory");
    // A runner that is there takes the program as its first argument.
    QtProcessLauncher withRunner("true");
    EXPECT_EQ(withRunner.start(dir / "packet.exe", {}, WindowState::Normal), "");
}

} // namespace
} // namespace nuvek
