#include "app/locator_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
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
        buttons_[n]->installEventFilter(this);
        connect(buttons_[n], &QPushButton::clicked, this,
                [this, n] { n == 0 ? tool_->commande1() : tool_->commande2(); });
    }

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
    return boxes_[number - 1];
}

QPushButton* LocatorWindow::button(int number) const {
    return buttons_[number - 1];
}

std::pair<int, int> LocatorWindow::placeInside(const QRect& inside) {
    setGeometry(inside);
    return {std::max(1, inside.width()),
            std::max(1, inside.height() - menuBar()->sizeHint().height())};
}

void LocatorWindow::placeBox(QLineEdit* edit, const LocatorBox& box) {
    const TextScreen& screen = tool_->screen();
    const double standard = 0.7 * screen.cw() * 5;
    if (edit->text().toStdString() != box.text) edit->setText(QString::fromStdString(box.text));
    edit->setGeometry(static_cast<int>(box.x * screen.cw()), static_cast<int>(box.y * screen.ch()),
                      static_cast<int>(std::max(box.widthPx, standard)),
                      static_cast<int>(1.6 * screen.ch()));
    edit->setVisible(box.visible);
}

void LocatorWindow::refresh() {
    const LocatorControls& c = tool_->controls();
    const LocatorBox* boxes[] = {&c.Texte1, &c.Texte2, &c.Texte3, &c.Texte4, &c.Texte5};
    for (int n = 0; n < 5; ++n)
        placeBox(boxes_[n], *boxes[n]);
    const TextScreen& screen = tool_->screen();
    const LocatorButton* buttons[] = {&c.Commande1, &c.Commande2};
    for (int n = 0; n < 2; ++n) {
        buttons_[n]->move(static_cast<int>(buttons[n]->x * screen.cw()),
                          static_cast<int>(buttons[n]->y * screen.ch()));
        buttons_[n]->setVisible(buttons[n]->visible);
    }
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
        focus = boxes_[static_cast<int>(c.focus) - static_cast<int>(LocatorFocus::Texte1)];
    }
    if (focus && focus->isVisible() && !focus->hasFocus()) {
        focus->setFocus();
        // A "?" put in a box is replaced by what the user types.
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
    }
}

// The screens set the text screen's size; a window made larger by the user shows more
// of the black screen, and a smaller one never cuts what is printed.
void LocatorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const QSize inner = centralWidget()->size();
    screen_.resize(std::max(screen_.width(), inner.width()),
                   std::max(screen_.height(), inner.height()));
}

// The screens say "Frapper {Enter}": the Enter key presses the button that waits for it.
bool LocatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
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
