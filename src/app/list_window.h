// The list window Form3 as the user sees it: its two list pictures with their labels, the
// choice list with its frame and label, the instruction area, the entry field, the buttons
// "ENTER", "SUITE" and "STOP", and its menu tree. The commands and their state live in
// elements/list_window; this window shows the state and hands the user's actions over.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "elements/list_window.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace nuvek {

class CanvasWidget;

class ListWindow final : public QMainWindow {
public:
    ListWindow(ListWindowSurfaces& surfaces, QWidget* parent);
    ~ListWindow() override;

    // The commands the menus, buttons and fields run (set once, after both exist).
    void setCommands(ListWindowCommands& commands);
    // Shows the controls' states.
    void refresh();
    void focusChoiceList();
    void focusSuite();
    // The colours of the palette in force: the window's back (slot 1) and the borders of
    // its shapes (slot 8).
    void setColours(Color back, Color shapeBorder);

    QAction* item(const std::string& name) const;
    QPushButton* enterButton() const { return enter_; }
    QPushButton* suiteButton() const { return suite_; }
    QPushButton* stopButton() const { return stop_; }
    QProgressBar* downloadBar() const { return downloadBar_; }
    QPushButton* downloadCancelButton() const { return downloadCancel_; }
    QLineEdit* entryField() const { return entry_; }
    QListWidget* choiceList() const { return choisir_; }
    // The zoom at which the design size of 638 x 440 pixels is shown.
    double zoom() const { return zoom_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void runCommand(const std::function<void(ListWindowCommands&)>& command);
    void place(QWidget* widget, const ListControlPlace& place);
    void applyZoom();

    ListWindowSurfaces& surfaces_;
    ListWindowCommands* commands_ = nullptr;
    QWidget* area_ = nullptr;
    std::vector<CanvasWidget*> canvasWidgets_;
    QLabel* leftLabel_ = nullptr;
    QLabel* etiquette2_ = nullptr;
    QFrame* forme4_ = nullptr;
    QLabel* etiquette3_ = nullptr;
    QFrame* forme5_ = nullptr;
    QLabel* etiquette4_ = nullptr;
    QFrame* usedListFrame_ = nullptr;
    QLabel* usedListText_ = nullptr;
    QListWidget* choisir_ = nullptr;
    QPlainTextEdit* instructions_ = nullptr;
    QLineEdit* entry_ = nullptr;
    QPushButton* enter_ = nullptr;
    QPushButton* suite_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* downloadLabel_ = nullptr;
    QProgressBar* downloadBar_ = nullptr;
    QPushButton* downloadCancel_ = nullptr;
    std::map<std::string, QAction*> items_;
    QFont baseFont_;
    double zoom_ = 1;
    bool zoomApplied_ = false;
    bool refreshing_ = false;
};

} // namespace nuvek
