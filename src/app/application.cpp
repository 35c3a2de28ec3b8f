#include "app/application.h"
#include "app/twips.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <iostream>

#include "app/main_window.h"
#include "app/operator_installation.h"
#include "app/start_screen.h"
#include "app/startup.h"
#include "platform/qt/qt_devices.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_pump.h"
#include "views/start_drawing.h"

namespace nuvek {

namespace {

struct Options {
    std::optional<std::string> root; // none: the operator's installation
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            options.root = argv[++i];
        } else {
            std::cerr << "nuvek919: option inconnue: " << argv[i] << "\n"
                      << "usage: nuvek919 [--root RACINE] (nuvek919 --help pour l'aide)\n";
            return false;
        }
    }
    return true;
}

// Without --root the program works in the operator's installation, made on the first
// start; a failure is told in a box, since a program started from the desktop's menu
// has nobody reading its error output.
bool enterOperatorInstallation(Options& options, Dialogs& dialogs) {
    std::string failure;
    const std::optional<std::filesystem::path> home = ReadyOperatorInstallation(failure);
    std::error_code ec;
    if (home) std::filesystem::current_path(*home / "nuvek", ec);
    if (!home || ec) {
        if (home) failure = "Installation inutilisable : " + (*home / "nuvek").string() + ".";
        std::cerr << "nuvek919: " << failure << "\n";
        dialogs.message(failure, "nuvek919", DialogButtons::Ok, DialogIcon::Critical);
        return false;
    }
    options.root = home->string();
    return true;
}

} // namespace

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    // The windows carry the program's icon, and the desktop links them to its menu entry.
    QIcon icon;
    for (const char* size : {"16", "32", "48", "64", "256"})
        icon.addFile(QString(":/icons/%1.png").arg(size));
    app.setWindowIcon(icon);
    QGuiApplication::setDesktopFileName("org.nuvek919.nuvek919");
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;

    Program program;
    SystemClock clock;
    QtEventPump pump(clock);
    QtDialogs dialogs;
    if (!options.root && !enterOperatorInstallation(options, dialogs)) return 1;
    FileSystem fs(*options.root);
    StartupServices services{program, dialogs, fs};

    if (!FindAndCheckConfiguration(services)) return 1;
    RemoveStaleTemporaries(services);

    MainSurfaces surfaces;
    QtBeep beep;
    QtProcessLauncher launcher;
    QtPrinter printer;
    MainWindow form1(program, surfaces, {pump, dialogs, clock, beep, fs, launcher, printer});
    form1.setWindowTitle(QString::fromStdString(MainWindowCaption(program.paths.dataVersion)));
    dialogs.setParent(&form1);

    StartScreen& form2 = form1.startScreen();
    if (!LoadStartPicture(services, form2.picture())) return 1;
    if (!LoadStationFiles(services)) return 1;
    if (QAction* cercle = form1.item("cercle"))
        cercle->setChecked(program.screen.satelliteImageStyle == 0);
    StartController& controller = form1.startController();

    // The start screen covers the main window as the screen file places it (twips).
    const auto& g = program.screen.geometry;
    const int state = program.screen.windowState == 2 ? 2 : 0;
    const AreaRect place = KeepOnScreen({g[1][state] / twipsPerPixel, g[2][state] / twipsPerPixel,
                                         std::max(g[3][state] / twipsPerPixel, 400),
                                         std::max(g[4][state] / twipsPerPixel, 300)},
                                        form1.screenArea());
    form2.setGeometry(place.left, place.top, place.width, place.height);
    form2.show();
    form2.suiteButton()->setFocus();
    if (QMenu* go = form1.menu("go")) go->setEnabled(program.station.startDelay == "tempo");

    SettlePacketProgram(services);
    if (!LoadListFiles(services)) return 1;
    form1.loadListWindows();
    CheckSystemDirectory(services);

    DrawTitlePicture(surfaces.titreImage14, program.paths.dataVersion);
    surfaces.etiquettecharge.setGeometry(170, 86, 213, 139);
    DrawStartLabel(surfaces.etiquettecharge, 15);
    if (QAction* automatic = form1.item("automatique")) automatic->setChecked(true);
    // The start screen's timers run only once every start-up question was answered and
    // the lists were read: the automatic start must not fire inside a question.
    controller.begin();

    return app.exec();
}

} // namespace nuvek
