/*
 * Hosts the table browser in its own top-level window: a drawn page, a small UTC clock canvas, a
 * vertical scroll bar, a menu bar, a choice list with a cancel button, and a print notice. The
 * TableBrowser holds the logic and draws into page_. It calls back through this window to set the
 * caption, sync the scroll bar, ask for a choice, show the notice and report its closing. Menu
 * states flow from the browser's menu model through a listener onto the actions. choose waits in a
 * nested event loop until an item is activated, Annuler is clicked or the browser closes, and each
 * resize rezooms and redraws the page.
 */
#include "app/table_browser_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "platform/qt/canvas_widget.h"
#include "views/screen_layout.h"

namespace nuvek {

namespace {
// Width of the scroll bar in screen pixels. It stays unzoomed at the right edge.
constexpr int scrollWidth = 17;
// Height of one choice line in page units. With choiceLines_ capped at 20, the list is at most
// lround(267) + 5 = 272 units tall.
constexpr double choiceLineHeight = 13.35;
} // namespace

TableBrowserWindow::TableBrowserWindow(Program& program, Dialogs& dialogs, const FileSystem& fs,
                                       Printer& printer, TableBrowserLinks& links,
                                       QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), page_(620, 400), Image1_(130, 17), links_(links) {
    auto* area = new QWidget(this);
    setCentralWidget(area);
    pageWidget_ = new CanvasWidget(page_, area);
    clockWidget_ = new CanvasWidget(Image1_, area);
    Image1_.setBackColor(standardColours[7]);
    Image1_.clear();
    scroll_ = new QScrollBar(Qt::Vertical, area);
    // The scroll bar stays hidden until scrollBarChanged reports it visible.
    scroll_->hide();
    frame_ = new QFrame(area);
    frame_->setFrameShape(QFrame::Box);
    label_ = new QLabel(QString::fromUtf8("Choisir un Fichier"), area);
    list_ = new QListWidget(area);
    annule_ = new QPushButton(QString::fromUtf8("Annuler"), area);
    for (QWidget* w : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(label_),
                       static_cast<QWidget*>(list_), static_cast<QWidget*>(annule_)})
        w->hide();
    // Inside the window, so that the questions after it stay over this window.
    notice_ = new QLabel(QString::fromUtf8("Je prépare l'imprimante.\nVeuillez patienter."), area);
    notice_->hide();
    notice_->setStyleSheet("color: #FF0000; background: white; padding: 20px;");
    notice_->setAlignment(Qt::AlignCenter);
    // The list's original font is kept so that each rescale sizes the fonts from it, not from an
    // already scaled one.
    baseFont_ = list_->font();

    // The browser is built after all the widgets because it calls back into this window as its
    // view. Its menu listener copies every state change onto the matching action.
    browser_ = std::make_unique<TableBrowser>(program, dialogs, fs, printer, page_, *this);
    browser_->menus().setListener([this](const std::string& name) { showMenuState(name); });

    addItem(nullptr, "fin", "&Fin", &TableBrowser::closeBrowser);
    addItem(nullptr, "fichier", "&Lecture d'un Tableau", &TableBrowser::loadTable);
    recherche_ = menuBar()->addMenu(QString::fromUtf8("&Recherche"));
    addItem(recherche_, "texte", "&Texte", &TableBrowser::searchText);
    addItem(recherche_, "continu", "&Continu", &TableBrowser::searchNext);
    addItem(nullptr, "satchoix", "Choix d'un &Satellite", &TableBrowser::goToSatellite);
    addItem(nullptr, "joursat", "Choix du &Jour", &TableBrowser::goToDay);
    addItem(nullptr, "info", "Inf&ormations", &TableBrowser::showInformation);
    addItem(nullptr, "imptab", "&Impression", &TableBrowser::printTable);
    addItem(nullptr, "supprime", "&Suppression", &TableBrowser::deleteTables);
    // This is the only checkable item, so it is the only one that shows a checked state.
    items_.at("satchoix")->setCheckable(true);

    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        // syncing_ stops the echo when scrollBarChanged sets the value itself, so the browser is
        // not told to scroll to where it already is.
        if (!syncing_) browser_->scrollTo(value);
    });
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { endChoice(item->text().toStdString()); });
    connect(annule_, &QPushButton::clicked, this, [this] { endChoice(std::nullopt); });
    // After the reset, every item and the Recherche menu, which has no action of its own, get
    // their first state.
    browser_->reset();
    for (const auto& [name, action] : items_)
        showMenuState(name);
    showMenuState("recherche");
}

TableBrowserWindow::~TableBrowserWindow() {
    // The canvas widgets are deleted here, before the members page_ and Image1_ that they show are
    // destroyed. Left to the base class, they would be deleted only after those members were gone.
    delete pageWidget_;
    delete clockWidget_;
}

void TableBrowserWindow::showUtcClock(const std::string& utcTime) {
    utcTime_ = utcTime;
    Image1_.clear();
    // The time string is kept in utcTime_ so that a rescale can draw it again.
    Image1_.setCurrentPosition(3, 2);
    Image1_.print("UTC = " + utcTime, false);
}

void TableBrowserWindow::addItem(QMenu* menu, const char* name, const char* caption,
                                 void (TableBrowser::*command)()) {
    const QString text = QString::fromUtf8(caption);
    // A null menu puts the action straight on the menu bar.
    QAction* action = menu ? menu->addAction(text) : menuBar()->addAction(text);
    items_[name] = action;
    connect(action, &QAction::triggered, this, [this, command] {
        (browser_.get()->*command)();
        // A window manager may hand the focus to the main window as the last question box
        // closes: the browser comes back over it.
        if (isVisible()) {
            raise();
            activateWindow();
        }
    });
    // F3 repeats the last search.
    if (std::string(name) == "continu") action->setShortcut(QKeySequence(Qt::Key_F3));
}

QAction* TableBrowserWindow::item(const std::string& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

void TableBrowserWindow::showMenuState(const std::string& name) {
    const MenuItemState state = browser_->menus().state(name);
    // Recherche is a menu rather than an action, so only its enabled state applies.
    if (name == "recherche") {
        recherche_->setEnabled(state.enabled);
        return;
    }
    if (QAction* action = item(name)) {
        action->setEnabled(state.enabled);
        action->setVisible(state.visible);
        if (action->isCheckable()) action->setChecked(state.checked);
    }
}

std::optional<std::string> TableBrowserWindow::choose(const std::string& label,
                                                      const std::vector<std::string>& lines) {
    list_->clear();
    for (const std::string& line : lines)
        list_->addItem(QString::fromStdString(line));
    // The number of visible lines is the line count clamped to 1..20, so an empty list still gets
    // the height of one line.
    choiceLines_ = std::min<int>(20, std::max<int>(1, static_cast<int>(lines.size())));
    label_->setText(QString::fromStdString(label));
    placeChoice();
    for (QWidget* w : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(label_),
                       static_cast<QWidget*>(list_), static_cast<QWidget*>(annule_)}) {
        w->show();
        w->raise();
    }
    list_->setCurrentRow(0);
    list_->setFocus();
    // The command waits here while the window goes on processing events.
    QEventLoop loop;
    choiceLoop_ = &loop;
    // chosen_ is cleared before waiting, so a loop ended without a choice returns nullopt.
    chosen_.reset();
    // The command blocks here until endChoice quits the loop, while other events, menu commands
    // included, keep being processed.
    loop.exec();
    choiceLoop_ = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(label_),
                       static_cast<QWidget*>(list_), static_cast<QWidget*>(annule_)})
        w->hide();
    return chosen_;
}

// The choice list at its place on the page, centred, as zoomed as the page.
void TableBrowserWindow::placeChoice() {
    // For example, 5 lines give lround(66.75) = 67, plus 5, for 72 units. The 240-wide list starts
    // 120 units left of the page centre, and the frame adds a 10-unit margin and room for the
    // label and the button.
    const int listHeight = static_cast<int>(std::lround(choiceLines_ * choiceLineHeight)) + 5;
    const int left = page_.width() / 2 - 120;
    const int top = 40;
    frame_->setGeometry(zoomedRect(left - 10, top - 30, 260, listHeight + 70, zoom_));
    label_->setGeometry(zoomedRect(left, top - 25, 240, 20, zoom_));
    list_->setGeometry(zoomedRect(left, top, 240, listHeight, zoom_));
    annule_->setGeometry(zoomedRect(left + 80, top + listHeight + 8, 80, 26, zoom_));
}

void TableBrowserWindow::endChoice(std::optional<std::string> chosen) {
    chosen_ = std::move(chosen);
    // The loop is quit only when a choice is pending. Otherwise the value is just stored.
    if (choiceLoop_) choiceLoop_->quit();
}

void TableBrowserWindow::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TableBrowserWindow::scrollBarChanged(bool focus) {
    const BrowserScrollBar& s = browser_->scrollBar();
    // Setting the range and value would fire valueChanged, and the flag keeps that from reaching
    // the browser.
    syncing_ = true;
    scroll_->setRange(s.minimum, s.maximum);
    scroll_->setPageStep(s.largeStep);
    scroll_->setSingleStep(1);
    scroll_->setValue(s.value);
    scroll_->setVisible(s.visible);
    syncing_ = false;
    // The focus goes only to a visible bar.
    if (focus && s.visible) scroll_->setFocus();
}

void TableBrowserWindow::showPrintNotice(bool shown) {
    if (shown) {
        notice_->adjustSize();
        // The notice is centred in the central area, and repaint paints it at once without waiting
        // for the event loop.
        notice_->move(centralWidget()->rect().center() - notice_->rect().center());
        notice_->raise();
        notice_->show();
        notice_->repaint();
    } else {
        notice_->hide();
    }
}

void TableBrowserWindow::browserClosed() {
    // A choice still pending when the browser closes ends as a cancel, so the nested loop in
    // choose returns nullopt.
    if (choiceLoop_) endChoice(std::nullopt);
    hide();
    links_.tableBrowserClosed();
}

// The page is laid out at the main window's design size, zoomed as much as the window's
// smaller side has grown beyond it, and drawn again at its new size and scale; the scroll
// bar keeps the screen's own width at the right edge.
void TableBrowserWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const QSize inner = centralWidget()->size();
    const double zoom = ZoomDrawing(inner.width(), inner.height()).zoom;
    // The fonts are rescaled only when the zoom changed.
    const bool rescaled = zoom != zoom_;
    zoom_ = zoom;
    pageWidget_->setZoom(zoom);
    clockWidget_->setZoom(zoom);
    if (rescaled) {
        QFont font = baseFont_;
        font.setPointSizeF(baseFont_.pointSizeF() * zoom);
        for (QWidget* w : {static_cast<QWidget*>(label_), static_cast<QWidget*>(list_),
                           static_cast<QWidget*>(annule_), static_cast<QWidget*>(notice_)})
            w->setFont(font);
    }
    // Converts screen pixels to page units, rounded up and never below 1. For example, 600 pixels
    // at zoom 1.5 give 400 units.
    const auto logical = [zoom](int pixels) {
        return std::max(1, static_cast<int>(std::ceil(pixels / zoom)));
    };
    // The page takes the width left after the scroll bar.
    page_.setGeometry(0, 0, logical(inner.width() - scrollWidth), logical(inner.height()));
    scroll_->setGeometry(inner.width() - scrollWidth, 0, scrollWidth, inner.height());
    // The clock sits 2 units in from the bottom left of the page and is never placed above the
    // top.
    Image1_.move(2, std::max(0, page_.height() - Image1_.height() - 2));
    placeChoice();
    // The clock is drawn again at the new scale only when a time was shown before.
    if (rescaled && !utcTime_.empty()) showUtcClock(utcTime_);
    browser_->drawPage();
}

void TableBrowserWindow::closeEvent(QCloseEvent* event) {
    // The system close is refused, and closing goes through the browser's own command, the same
    // one as Fin.
    event->ignore();
    browser_->closeBrowser();
}

} // namespace nuvek
