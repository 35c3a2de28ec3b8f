#include "app/application.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <iostream>

#include "app/exit_sequence.h"
#include "app/main_window.h"
#include "app/notice_window.h"
#include "app/start_controller.h"
#include "app/start_screen.h"
#include "app/startup.h"
#include "app/window_hooks.h"
#include "core/calendar.h"
#include "driver/driver.h"
#include "platform/qt/qt_devices.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_pump.h"
#include "views/start_drawing.h"
#include "views/trace_file.h"

namespace nuvek {

namespace {

struct Options {
    std::string root = "/";
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            options.root = argv[++i];
        } else {
            std::cerr << "nuvek919: option inconnue: " << argv[i] << "\n"
                      << "usage: nuvek919 [--root REPERTOIRE]\n";
            return false;
        }
    }
    return true;
}

} // namespace

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;

    Program program;
    SystemClock clock;
    QtEventPump pump(clock);
    QtDialogs dialogs;
    FileSystem fs(options.root);
    StartupServices services{program, dialogs, fs};

    if (!FindAndCheckConfiguration(services)) return 1;
    RemoveStaleTemporaries(services);

    MainSurfaces surfaces;
    MainWindow form1(program, surfaces);
    form1.setWindowTitle(QString::fromStdString(MainWindowCaption(program.paths.dataVersion)));
    form1.setServices(dialogs, fs, clock);
    dialogs.setParent(&form1);
    QtBeep beep;
    Driver driver(program, pump, dialogs, clock, beep, fs);
    ConnectDriverToWindow(driver, form1, program, surfaces, fs);
    NoticeWindow form6(program, &form1);
    form1.view().hooks.showNoticeWindow = [&](const std::array<std::string, 4>& lines) {
        form6.showNotice(lines, form1.view().layout.scaleX, form1.view().layout.scaleY);
    };
    form1.view().hooks.hideNoticeWindow = [&] { form6.hide(); };

    StartScreen form2;
    if (!LoadStartPicture(services, form2.picture())) return 1;
    if (!LoadStationFiles(services)) return 1;
    if (QAction* cercle = form1.item("cercle"))
        cercle->setChecked(program.screen.satelliteImageStyle == 0);

    StartController::Hooks hooks;
    hooks.applyPalette = [&] { form1.applyPalette(); };
    hooks.showMainWindow = [&] {
        if (program.screen.windowState == 2) {
            form1.showMaximized();
        } else {
            form1.show();
        }
    };
    hooks.closeStartScreen = [&] { form2.hide(); };
    hooks.automaticStart = [&] { driver.automaticStart(); };
    StartController controller(program, pump, surfaces, form2.picture(), hooks);
    form2.onSuite([&] { controller.suite(); });

    // The start screen covers the main window as the screen file places it (twips).
    const auto& g = program.screen.geometry;
    const int state = program.screen.windowState == 2 ? 2 : 0;
    constexpr int twipsPerPixel = 15;
    form2.setGeometry(g[1][state] / twipsPerPixel, g[2][state] / twipsPerPixel,
                      std::max(g[3][state] / twipsPerPixel, 400),
                      std::max(g[4][state] / twipsPerPixel, 300));
    form2.show();
    form2.suiteButton()->setFocus();
    controller.begin();
    if (QMenu* go = form1.menu("go")) go->setEnabled(program.station.startDelay == "tempo");

    SettlePacketProgram(services);
    if (!LoadListFiles(services)) return 1;
    CheckSystemDirectory(services);

    DrawTitlePicture(surfaces.titreImage14, program.paths.dataVersion);
    surfaces.etiquettecharge.setGeometry(170, 86, 213, 139);
    DrawStartLabel(surfaces.etiquettecharge, 15);
    if (QAction* automatic = form1.item("automatique")) automatic->setChecked(true);

    ExitHooks exitHooks;
    exitHooks.resetTraceFile = [&] { ResetTraceFile(program, fs); };
    exitHooks.placement = [&] {
        WindowPlacement p;
        const QRect frame = form1.frameGeometry();
        p.left = static_cast<short>(frame.left() * 15);
        p.top = static_cast<short>(frame.top() * 15);
        p.width = static_cast<short>(frame.width() * 15);
        p.height = static_cast<short>(frame.height() * 15);
        p.scaleWidth = static_cast<short>(form1.centralWidget()->width());
        p.scaleHeight = static_cast<short>(form1.centralWidget()->height());
        p.state = form1.isMaximized() ? 2 : 0;
        return p;
    };
    form1.onCloseRequest([&] {
        if (!RunExitSequence(program, dialogs, fs, exitHooks)) return false;
        pump.requestExit(0);
        app.quit();
        return true;
    });

    return app.exec();
}

} // namespace nuvek
