// The main window Form1: its picture areas, menus and the close box.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "core/program.h"
#include "views/main_surfaces.h"

class QAction;
class QMenu;

namespace nuvek {

class CanvasWidget;

class MainWindow final : public QMainWindow {
public:
    MainWindow(Program& program, MainSurfaces& surfaces);
    ~MainWindow() override;

    // Asked when the user closes the window with its close box; true lets it close.
    void onCloseRequest(std::function<bool()> handler) { closeRequest_ = std::move(handler); }

    // Menu items by their program name ("automatique", "manuel", ...).
    QAction* item(const std::string& name) const;
    QMenu* menu(const std::string& name) const;

    // Colours the window's areas from the palette in force.
    void applyPalette();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QAction* addItem(QMenu* menu, const std::string& name, const QString& caption);

    Program& program_;
    MainSurfaces& surfaces_;
    std::function<bool()> closeRequest_;
    std::map<std::string, QAction*> items_;
    std::map<std::string, QMenu*> menus_;
    std::vector<CanvasWidget*> canvasWidgets_;
};

} // namespace nuvek
