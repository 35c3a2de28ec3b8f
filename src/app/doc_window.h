// The window "doc": a documentation file page by page over the main window, with its
// scroll bar and the menus "&Fin", "&Imprimer" and "&Recherche ". The work is
// docviewer/doc_viewer's.
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "docviewer/doc_viewer.h"

class QAction;
class QMenu;
class QScrollBar;

namespace nuvek {

class CanvasWidget;

// What the documentation window asks of the main window.
class DocWindowLinks {
public:
    virtual ~DocWindowLinks() = default;
    // The window went away, by "&Fin" or otherwise: back to the calculation.
    virtual void documentationClosed() = 0;
};

class DocWindow final : public QMainWindow {
public:
    // A window of the main window, so that the questions asked over the main window stay
    // over this one too.
    DocWindow(Program& program, Dialogs& dialogs, const FileSystem& fs, Printer& printer,
              DocWindowLinks& links, QWidget* mainWindow);
    ~DocWindow() override;

    // Shows the document (read again) over `place`.
    void open(DocKind kind, const QRect& place);
    DocViewer& viewer() { return viewer_; }
    Canvas& page() { return page_; }
    QAction* item(const std::string& name) const;
    QScrollBar* scrollBar() const { return scroll_; }
    // The window's size against the main window's design drawing size (never below 1):
    // the page is shown that many times larger.
    double zoom() const { return zoom_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void syncScrollBar();
    void placePage();
    void showMenuState(const std::string& name);

    Canvas page_;
    DocViewer viewer_;
    CanvasWidget* pageWidget_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    std::map<std::string, QAction*> items_;
    DocWindowLinks& links_;
    bool syncing_ = false;
    double zoom_ = 1;
};

} // namespace nuvek
