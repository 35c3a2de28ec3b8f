/*
 * Builds the locator window over a 456 x 280 text screen whose screens and answers belong to the
 * LocatorTool. Five hidden line edits and two hidden "Enter" buttons pass the user's typing and
 * clicks to the tool, and the menus call the tool's commands. After the tool changes its controls,
 * refresh places the boxes and buttons on the screen's character cells and gives focus to the
 * control the tool names. placeInside fixes the zoom and the logical screen size of a place; later
 * resizes by the user start from that place, and a new zoom redraws the tool's screens.
 */
#include "app/locator_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/qt/canvas_widget.h"

namespace nuvek {

LocatorWindow::LocatorWindow(Dialogs& dialogs, Beep& beep, LocatorLinks& links, QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), screen_(456, 280) {
    setWindowTitle(QString::fromUtf8(kLocatorCaption));
    auto* area = new QWidget(this);
    setCentralWidget(area);
    screenWidget_ = new CanvasWidget(screen_, area);
    tool_ = std::make_unique<LocatorTool>(dialogs, beep, screen_, links);

    using Typed = void (LocatorTool::*)(const std::string&);
    // The order matches boxes_: box n reports to the n-th method, so box 0 is Texte1.
    const Typed typed[] = {&LocatorTool::texte1Changed, &LocatorTool::texte2Changed,
                           &LocatorTool::texte3Changed, &LocatorTool::texte4Changed,
                           &LocatorTool::texte5Changed};
    for (int n = 0; n < 5; ++n) {
        boxes_[n] = new QLineEdit(area);
        boxes_[n]->hide();
        // Only the user's typing is an answer; the screens' own changes are not.
        connect(boxes_[n], &QLineEdit::textEdited, this,
                [this, f = typed[n]](const QString& t) { (tool_.get()->*f)(t.toStdString()); });
    }
    for (int n = 0; n < 2; ++n) {
        buttons_[n] = new QPushButton(QStringLiteral("Enter"), area);
        buttons_[n]->hide();
        // The filter lets the Enter key click a focused button (see eventFilter).
        buttons_[n]->installEventFilter(this);
        connect(buttons_[n], &QPushButton::clicked, this,
                [this, n] { n == 0 ? tool_->commande1() : tool_->commande2(); });
    }
    // Both are read before any zoom, so applyZoom and placeControls always scale from the zoom-1
    // font and button size.
    baseFont_ = boxes_[0]->font();
    buttonSize_ = buttons_[0]->sizeHint();

    // A null menu puts the item on the menu bar itself; the name is the key that item() looks up.
    const auto add = [this](QMenu* menu, const char* name, const char* caption,
                            void (LocatorTool::*command)()) {
        const QString text = QString::fromUtf8(caption);
        QAction* action = menu ? menu->addAction(text) : menuBar()->addAction(text);
        items_[name] = action;
        connect(action, &QAction::triggered, this, [this, command] { (tool_.get()->*command)(); });
    };
    QMenu* sysqth = menuBar()->addMenu(QString::fromUtf8("&Système QTH-Locator"));
    add(sysqth, "nouvdef", "&Définition du Système", &LocatorTool::nouvdef);
    add(sysqth, "nouvcoord", "&Coordonnées d'un Locator", &LocatorTool::nouvcoord);
    add(sysqth, "recqth", "&Recherche du QTH-Locator", &LocatorTool::recqth);
    QMenu* qthtabl = menuBar()->addMenu(QString::fromUtf8("&Tableau Distance/Azimut"));
    add(qthtabl, "tablqt", "&Création d'un tableau", &LocatorTool::tablqt);
    add(qthtabl, "lectabl", "&Lecture du tableau en mémoire", &LocatorTool::lectabl);
    add(nullptr, "inf", "&Infos", &LocatorTool::inf);
    add(nullptr, "finqth", "&Fin", &LocatorTool::finqth);
}

// The canvas's widget goes before the canvas it shows.
LocatorWindow::~LocatorWindow() {
    delete screenWidget_;
}

QAction* LocatorWindow::item(const std::string& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QLineEdit* LocatorWindow::box(int number) const {
    // Numbers run from 1, so box(1) is Texte1; the valid range is 1 to 5.
    return boxes_[number - 1];
}

QPushButton* LocatorWindow::button(int number) const {
    return buttons_[number - 1];
}

std::pair<int, int> LocatorWindow::placeInside(const QRect& inside, double zoom) {
    // Each side is at least 1, so resizeEvent never divides by zero, and a placed window is never
    // empty.
    placedSize_ = QSize(std::max(1, inside.width()), std::max(1, inside.height()));
    placedZoom_ = zoom;
    const int menu = menuBar()->sizeHint().height();
    // Example: an inside of 912 x 600 with a 24-pixel menu bar at zoom 2 gives a screen of
    // ceil(912/2) = 456 by ceil(576/2) = 288.
    placedScreen_ = QSize(static_cast<int>(std::ceil(placedSize_.width() / zoom)),
                          static_cast<int>(std::ceil(std::max(1, inside.height() - menu) / zoom)));
    // The screens draw next, at the place's zoom.
    applyZoom(zoom);
    setGeometry(inside);
    return {placedScreen_.width(), placedScreen_.height()};
}

void LocatorWindow::applyZoom(double zoom) {
    zoom_ = zoom;
    screenWidget_->setZoom(zoom);
    QFont font = baseFont_;
    font.setPointSizeF(baseFont_.pointSizeF() * zoom);
    for (QWidget* w : boxes_)
        w->setFont(font);
    for (QWidget* w : buttons_)
        w->setFont(font);
    placeControls();
}

void LocatorWindow::placeBox(QLineEdit* edit, const LocatorBox& box) {
    const TextScreen& screen = tool_->screen();
    // The text is set only when it differs, so a box being typed in keeps its cursor; setText does
    // not emit textEdited, so the tool is not told of its own change.
    if (edit->text().toStdString() != box.text) edit->setText(QString::fromStdString(box.text));
    // Position and width are in character cells times the cell size; the width is never below
    // kStandardBoxWidth cells, and the height is 1.6 lines.
    edit->setGeometry(
        zoomedRect(static_cast<int>(box.x * screen.cw()), static_cast<int>(box.y * screen.ch()),
                   static_cast<int>(std::max(box.width, kStandardBoxWidth) * screen.cw()),
                   static_cast<int>(1.6 * screen.ch()), zoom_));
    edit->setVisible(box.visible);
}

// The boxes and buttons at their places on the text screen, as zoomed as the screen.
void LocatorWindow::placeControls() {
    const LocatorControls& c = tool_->controls();
    const LocatorBox* boxes[] = {&c.Texte1, &c.Texte2, &c.Texte3, &c.Texte4, &c.Texte5};
    for (int n = 0; n < 5; ++n)
        placeBox(boxes_[n], *boxes[n]);
    const TextScreen& screen = tool_->screen();
    const LocatorButton* buttons[] = {&c.Commande1, &c.Commande2};
    for (int n = 0; n < 2; ++n) {
        // Only a button's position follows the cells; its size stays the zoom-1 size hint, zoomed.
        buttons_[n]->setGeometry(zoomedRect(static_cast<int>(buttons[n]->x * screen.cw()),
                                            static_cast<int>(buttons[n]->y * screen.ch()),
                                            buttonSize_.width(), buttonSize_.height(), zoom_));
        buttons_[n]->setVisible(buttons[n]->visible);
    }
}

void LocatorWindow::refresh() {
    placeControls();
    const LocatorControls& c = tool_->controls();
    QWidget* focus = nullptr;
    switch (c.focus) {
    case LocatorFocus::None:
        break;
    case LocatorFocus::Commande1:
        focus = buttons_[0];
        break;
    case LocatorFocus::Commande2:
        focus = buttons_[1];
        break;
    default:
        // The other focus values map to boxes by their offset from Texte1, so Texte1 to Texte5
        // must be consecutive in LocatorFocus.
        focus = boxes_[static_cast<int>(c.focus) - static_cast<int>(LocatorFocus::Texte1)];
    }
    // Focus is set only when the control does not have it yet, so repeated refreshes do not select
    // the text again while the user types.
    if (focus && focus->isVisible() && !focus->hasFocus()) {
        focus->setFocus();
        // A "?" put in a box is replaced by what the user types.
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
    }
}

// A window made larger by the user shows its screen zoomed as much as its smaller side
// has grown, and more of the black screen in the other direction; a smaller one never
// cuts what the screens print at their place. A new zoom draws the screen again.
void LocatorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (placedSize_.isEmpty()) return; // not placed yet: nothing is shown
    // Example: placed at 912 x 600 with zoom 1, a resize to 1368 x 900 gives grown 1.5 and zoom
    // 1.5; a resize to 1368 x 600 keeps zoom 1 and only widens the screen.
    const double grown =
        std::min(double(width()) / placedSize_.width(), double(height()) / placedSize_.height());
    const double zoom = std::max(1.0, placedZoom_ * grown);
    const bool rescaled = zoom != zoom_;
    if (rescaled) applyZoom(zoom);
    const QSize inner = centralWidget()->size();
    // The screen never shrinks below the size the place gave.
    screen_.resize(
        std::max(placedScreen_.width(), static_cast<int>(std::ceil(inner.width() / zoom))),
        std::max(placedScreen_.height(), static_cast<int>(std::ceil(inner.height() / zoom))));
    if (rescaled) tool_->redraw();
}

// The screens say "Frapper {Enter}": the Enter key presses the button that waits for it.
bool LocatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
                // Returning true consumes the key, so the button does not also handle it.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void LocatorWindow::closeEvent(QCloseEvent* event) {
    // The close box is "&Fin", which hides the window.
    event->ignore();
    tool_->finqth();
}

} // namespace nuvek
