#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

#include "platform/qt/canvas_widget.h"

namespace nuvek {

namespace {
// The drawing area the window is designed for, in pixels.
constexpr int baseWidth = 638;
constexpr int baseHeight = 440;
} // namespace

MainWindow::MainWindow(Program& program, MainSurfaces& surfaces)
    : program_(program), surfaces_(surfaces) {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    surfaces_.form.setGeometry(0, 0, baseWidth, baseHeight);
    surfaces_.form.setBackColor(0xFFFF00); // standard colour 14
    surfaces_.form.clear();
    canvasWidgets_.push_back(new CanvasWidget(surfaces_.form, central));
    // Start-up areas; the full layout places the others.
    surfaces_.Image3.setGeometry(555, 30, 83, 19);
    surfaces_.titreImage14.setGeometry(420, 60, 211, 99);
    for (Canvas* canvas : {&surfaces_.Image3, &surfaces_.titreImage14, &surfaces_.etiquettecharge})
        canvasWidgets_.push_back(new CanvasWidget(*canvas, central));
    central->setMinimumSize(baseWidth, baseHeight);
    buildMenus();
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::addItem(QMenu* menu, const std::string& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    items_[name] = action;
    return action;
}

void MainWindow::buildMenus() {
    QMenu* go = menuBar()->addMenu(QString::fromUtf8("&Go"));
    menus_["go"] = go;
    addItem(go, "automatique", QString::fromUtf8("&Automatique"))->setCheckable(true);
    addItem(go, "manuel", QString::fromUtf8("&Manuel"))->setCheckable(true);
    // Opening "&Go" ends the start reminder.
    connect(go, &QMenu::aboutToShow, this, [this] { program_.run.runPhase = 1; });
}

QAction* MainWindow::item(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QMenu* MainWindow::menu(const std::string& name) const {
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

void MainWindow::applyPalette() {
    const auto& slot = program_.palette.slot;
    surfaces_.form.setBackColor(slot[0]);
    surfaces_.form.clear();
    surfaces_.Image3.setBackColor(slot[6]);
    surfaces_.Image3.clear();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (event->spontaneous() && closeRequest_ && !closeRequest_()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace nuvek
