// The window "Mémoire": the stored-table browser's page, scroll bar, choice list and
// menus over the main window. Its commands are storage/table_browser's.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "storage/table_browser.h"

class QAction;
class QEventLoop;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace nuvek {

class CanvasWidget;

// What the stored-table browser asks of the main window.
class TableBrowserLinks {
public:
    virtual ~TableBrowserLinks() = default;
    // "&Fin" (or the close box) sent the user back to the calculation.
    virtual void tableBrowserClosed() = 0;
};

class TableBrowserWindow final : public QMainWindow, public TableBrowserView {
public:
    // A window of the main window, so that the questions asked over the main window stay
    // over this one too.
    TableBrowserWindow(Program& program, Dialogs& dialogs, const FileSystem& fs, Printer& printer,
                       TableBrowserLinks& links, QWidget* mainWindow);
    ~TableBrowserWindow() override;

    TableBrowser& browser() { return *browser_; }
    Canvas& page() { return page_; }
    QAction* item(const std::string& name) const;
    QScrollBar* scrollBar() const { return scroll_; }
    QListWidget* choiceList() const { return list_; }
    QPushButton* cancelButton() const { return annule_; }
    // The small picture Image1 at the foot of the page: "UTC = " and the time.
    void showUtcClock(const std::string& utcTime);
    const Canvas& clockPicture() const { return Image1_; }
    // The window's size against the main window's design drawing size (never below 1):
    // the page, the clock and the choice list are shown that many times larger.
    double zoom() const { return zoom_; }

    // TableBrowserView
    std::optional<std::string> choose(const std::string& label,
                                      const std::vector<std::string>& lines) override;
    void setCaption(const std::string& caption) override;
    void scrollBarChanged(bool focus) override;
    void showPrintNotice(bool shown) override;
    void browserClosed() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addItem(QMenu* menu, const char* name, const char* caption,
                 void (TableBrowser::*command)());
    void showMenuState(const std::string& name);
    void endChoice(std::optional<std::string> chosen);
    void placeChoice();

    Canvas page_;
    CanvasWidget* pageWidget_ = nullptr;
    Canvas Image1_;
    CanvasWidget* clockWidget_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* label_ = nullptr;
    QFrame* frame_ = nullptr;
    QPushButton* annule_ = nullptr;
    QLabel* notice_ = nullptr;
    QEventLoop* choiceLoop_ = nullptr;
    std::optional<std::string> chosen_;
    int choiceLines_ = 1;
    std::string utcTime_; // the clock's last time, drawn again at a new zoom
    QFont baseFont_;      // the controls' font at zoom 1
    double zoom_ = 1;
    std::map<std::string, QAction*> items_;
    QMenu* recherche_ = nullptr;
    TableBrowserLinks& links_;
    bool syncing_ = false;
    std::unique_ptr<TableBrowser> browser_;
};

} // namespace nuvek
