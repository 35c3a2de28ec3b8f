// The main window Form1: its picture areas placed by the screen layout, its text boxes and
// "ENTER" button, the menu tree with the program's item names, the resize rule and the
// close box. The drawing and the commands themselves live in views/; the window shows
// the surfaces and the menu states, and hands the user's commands to them.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"
#include "views/screen_commands.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace nuvek {

class CanvasWidget;
class QtDialogs;

class MainWindow final : public QMainWindow {
public:
    MainWindow(Program& program, MainSurfaces& surfaces);
    ~MainWindow() override;

    // The dialogs the commands ask through, the file system the station and screen files
    // are written to and the program's clock (the date block). Until they are given the
    // window asks through its own boxes, writes no file and draws no date block.
    void setServices(Dialogs& dialogs, const FileSystem& fs, const Clock& clock);

    // Asked when the user closes the window with its close box; true lets it close.
    void onCloseRequest(std::function<bool()> handler) { closeRequest_ = std::move(handler); }

    // Menu items and menus by their program name ("tempsreel", "tableau", "Renovation"...).
    QAction* item(const std::string& name) const;
    QMenu* menu(const std::string& name) const;
    // Gives a command of another part of the program to its menu item (or to the "Enter"
    // button) and enables it; items without one are shown disabled.
    void setCommand(const std::string& name, std::function<void()> command);

    // Colours the window's areas from the palette in force.
    void applyPalette();

    // The display state shared with the calculation cycle.
    MainView& view() { return view_; }

    // echelleecran on the window as it is now; rescale: the user resized the window.
    void scaleScreen(bool rescale);
    // The window's outer size and position, twips.
    AreaRect placeTwips() const;
    short windowStateCode() const; // 0 normal, 2 maximised

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MenuEntry;
    void buildAreas(QWidget* central);
    void buildMenus();
    QAction* addItem(QMenu* menu, const std::string& name, const QString& caption, bool checkable);
    void runCommand(const std::string& name);
    void showMenuState(const std::string& name);
    void showControls();
    void drawingResized();
    void setWindowTwips(int widthTwips, int heightTwips);
    void wireViewHooks();
    Dialogs& dialogs();

    Program& program_;
    MainSurfaces& surfaces_;
    MainView view_;
    Dialogs* dialogs_ = nullptr;
    const FileSystem* fs_ = nullptr;
    const Clock* clock_ = nullptr;
    std::unique_ptr<QtDialogs> ownDialogs_;
    std::function<bool()> closeRequest_;
    std::map<std::string, QAction*> items_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, std::function<void()>> commands_;
    std::vector<CanvasWidget*> canvasWidgets_;
    std::map<std::string, QLabel*> textBoxes_;
    QPushButton* enter_ = nullptr;
    QWidget* drawingArea_ = nullptr;
    bool adjusting_ = false; // our own resize in progress
    bool shownOnce_ = false;
    bool minimised_ = false;
    bool syncingMenus_ = false;
};

} // namespace nuvek
