// The window "locaz" as the user sees it: the text screen, the five answer boxes and the
// two "Enter" buttons placed where the screens put them, and its menus. The screens and
// the answers are locator/locator_tool's.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "locator/locator_tool.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace nuvek {

class CanvasWidget;

class LocatorWindow final : public QMainWindow {
public:
    // A window of the main window, so that its messages stay over the main window too.
    LocatorWindow(Dialogs& dialogs, Beep& beep, LocatorLinks& links, QWidget* mainWindow);
    ~LocatorWindow() override;

    LocatorTool& tool() { return *tool_; }
    Canvas& screen() { return screen_; }
    QAction* item(const std::string& name) const;
    // Texte1 to Texte5, Commande1 and Commande2.
    QLineEdit* box(int number) const;
    QPushButton* button(int number) const;

    // Places the window's inside (menu bar and text screen), its screens shown at `zoom`;
    // returns the text screen's size in the screens' (logical) pixels.
    std::pair<int, int> placeInside(const QRect& inside, double zoom);
    // Shows the boxes' and buttons' states.
    void refresh();
    // The window's size against its place's, times the zoom of the place: the text screen,
    // the boxes and the buttons are shown that many times larger.
    double zoom() const { return zoom_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBox(QLineEdit* edit, const LocatorBox& box);
    void placeControls();
    void applyZoom(double zoom);

    Canvas screen_;
    CanvasWidget* screenWidget_ = nullptr;
    std::unique_ptr<LocatorTool> tool_;
    QLineEdit* boxes_[5] = {};
    QPushButton* buttons_[2] = {};
    std::map<std::string, QAction*> items_;
    QFont baseFont_;   // the boxes' and buttons' font at zoom 1
    QSize buttonSize_; // an "Enter" button at zoom 1
    QSize placedSize_; // the window's inside as last placed, and its zoom there
    double placedZoom_ = 1;
    QSize placedScreen_; // the text screen the place gives, logical pixels
    double zoom_ = 1;
};

} // namespace nuvek
