/*
 * Shows the documentation in a window over the main window. A CanvasWidget shows the DocViewer's
 * page canvas, a Qt scroll bar follows the viewer's scroll state, and the menu actions run the
 * viewer's print and search. The viewer holds the document and its position. After every step that
 * can move it (search, load, resize), syncScrollBar copies that state to the Qt bar. Menu
 * visibility and enabled state come back through the viewer's menu listener and are applied to the
 * actions stored by name.
 */
#include "app/doc_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <cmath>
#include <functional>

#include "platform/qt/canvas_widget.h"
#include "views/screen_layout.h"

namespace nuvek {

namespace {
// Width in pixels kept for the scroll bar at the right edge, whatever the zoom.
constexpr int scrollWidth = 17;
} // namespace

DocWindow::DocWindow(Program& program, Dialogs& dialogs, const FileSystem& fs, Printer& printer,
                     DocWindowLinks& links, QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), page_(620, 400),
      viewer_(program, dialogs, fs, printer, page_), links_(links) {
    setWindowTitle(
        QString::fromUtf8("Q9ZZ     ---->     **  Notice  de  NUVEK919  **     <----     Q9ZZ"));
    auto* area = new QWidget(this);
    setCentralWidget(area);
    pageWidget_ = new CanvasWidget(page_, area);
    scroll_ = new QScrollBar(Qt::Vertical, area);
    // A null menu puts the action on the menu bar itself. Every action is stored under its name so
    // that showMenuState can find it.
    const auto add = [this](QMenu* menu, const char* name, const char* caption,
                            std::function<void()> run) {
        const QString text = QString::fromUtf8(caption);
        QAction* action = menu ? menu->addAction(text) : menuBar()->addAction(text);
        items_[name] = action;
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    add(nullptr, "fin", "&Fin", [this] { close(); });
    add(nullptr, "docimp", "&Imprimer", [this] { viewer_.print(); });
    QMenu* recherche = menuBar()->addMenu(QString::fromUtf8("&Recherche "));
    add(recherche, "rechtext", "&Texte", [this] {
        viewer_.searchText();
        syncScrollBar();
    });
    add(recherche, "continu", "&Continu", [this] {
        viewer_.searchNext();
        syncScrollBar();
    })->setShortcut(QKeySequence(Qt::Key_F3));
    viewer_.menus().setListener([this](const std::string& name) { showMenuState(name); });
    // While syncing_ is set, the values that syncScrollBar writes are not sent back to the viewer
    // as scrolls.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_) viewer_.scrollTo(value);
    });
}

// The widget refers to page_. Members are destroyed before the QMainWindow base deletes its child
// widgets, so the widget is deleted here while page_ still exists.
DocWindow::~DocWindow() {
    delete pageWidget_;
}

QAction* DocWindow::item(const std::string& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// Names that have no action are ignored.
void DocWindow::showMenuState(const std::string& name) {
    if (QAction* action = item(name)) {
        action->setVisible(viewer_.menus().visible(name));
        action->setEnabled(viewer_.menus().enabled(name));
    }
}

// The geometry is set and the page placed before the load, so the document is laid out at the
// window's size.
void DocWindow::open(DocKind kind, const QRect& place) {
    setGeometry(place);
    placePage();
    viewer_.load(kind);
    syncScrollBar();
    show();
    raise();
    activateWindow();
    scroll_->setFocus();
}

void DocWindow::syncScrollBar() {
    const DocScrollBar& s = viewer_.scrollBar();
    syncing_ = true;
    scroll_->setRange(s.minimum, s.maximum);
    scroll_->setPageStep(s.largeStep);
    scroll_->setSingleStep(1);
    scroll_->setValue(s.value);
    syncing_ = false;
}

// The page is laid out at the main window's design size, zoomed as much as the window's
// smaller side has grown beyond it; the scroll bar keeps the screen's own width at the
// right edge.
void DocWindow::placePage() {
    // Pixel sizes are turned into page units by dividing by the zoom and rounding up, with a
    // minimum of 1. For example, an area 1257 pixels wide at zoom 2 gives a page (1257 - 17) / 2 =
    // 620 wide.
    const QSize inner = centralWidget()->size();
    zoom_ = ZoomDrawing(inner.width(), inner.height()).zoom;
    pageWidget_->setZoom(zoom_);
    const auto logical = [this](int pixels) {
        return std::max(1, static_cast<int>(std::ceil(pixels / zoom_)));
    };
    page_.setGeometry(0, 0, logical(inner.width() - scrollWidth), logical(inner.height()));
    scroll_->setGeometry(inner.width() - scrollWidth, 0, scrollWidth, inner.height());
}

// Drawn again at the page's new size and scale.
void DocWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placePage();
    viewer_.pageResized();
    syncScrollBar();
}

// The close is accepted first, then the main window is told it may resume.
void DocWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    links_.documentationClosed();
}

} // namespace nuvek
