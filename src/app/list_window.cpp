/*
 * Builds the window for the stored satellite lists: five canvases shown through CanvasWidgets,
 * labels and framed boxes, a choice list, a read-only instruction box, an answer field with ENTER,
 * SUITE and STOP, a download progress row, and a menu bar built from a table. Every user action is
 * forwarded to the ListWindowCommands given through setCommands, and refresh pulls a
 * ListWindowControls snapshot from it to place, fill, show or hide each control. applyZoom, run on
 * each resize, scales the pictures, fonts and places, then asks for the pictures to be redrawn and
 * refreshes. Before setCommands, actions and refresh do nothing.
 */
#include "app/list_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "app/qt_text.h"
#include "platform/qt/canvas_widget.h"
#include "views/background.h"

namespace nuvek {

namespace {

// Places at the design size; the choice list's heights come from the commands.
constexpr ListControlPlace leftLabelPlace{22, 4, 130, 32};
constexpr ListControlPlace etiquette2Place{508, 4, 126, 32};
// The choice list's column: its frame, its title and the last-update box below it are all placed
// in refresh as offsets from choiceLeft.
constexpr int choiceLeft = 237, choiceWidth = 150, choiceTop = 44;
constexpr ListControlPlace instructionsPlace{176, 56, 293, 174};
constexpr ListControlPlace entryPlace{178, 279, 289, 28};
constexpr ListControlPlace enterPlace{190, 318, 80, 26};
constexpr ListControlPlace suitePlace{280, 318, 80, 26};
constexpr ListControlPlace stopPlace{370, 318, 80, 26};
// A download of the update by Internet: its address, its bar and "Annuler".
constexpr ListControlPlace downloadLabelPlace{176, 150, 320, 20};
constexpr ListControlPlace downloadBarPlace{176, 172, 230, 22};
constexpr ListControlPlace downloadCancelPlace{414, 170, 80, 26};
// Under the left picture: what the left list is for.
constexpr ListControlPlace usedListPlace{22, 275, 104, 30};

} // namespace

ListWindow::ListWindow(ListWindowSurfaces& surfaces, QWidget* parent)
    : QMainWindow(parent, Qt::Window), surfaces_(surfaces) {
    setWindowTitle(QString::fromUtf8(
        "Q9ZZ   -->  ***  Listes  des  Satellites   en  Mémoire  ***  <--   Q9ZZ"));
    area_ = new QWidget(this);
    area_->setObjectName("listArea");
    setCentralWidget(area_);
    // The form canvas covers the whole design area from the corner; it is lowered below everything
    // further down, so it serves as the window's back picture.
    surfaces_.form.setGeometry(0, 0, listWindowWidth, listWindowHeight);
    surfaces_.Image4.move(30, 40);
    surfaces_.updatePicture.move(30, 40);
    surfaces_.Image1.move(516, 40);
    surfaces_.Image3.move(40, 378);
    // The widgets are made in this order, so canvasWidgets_[0] shows the form and
    // canvasWidgets_[3] shows Image1, the picture whose clicks are handled just below.
    for (Canvas* c : {&surfaces_.form, &surfaces_.Image4, &surfaces_.updatePicture,
                      &surfaces_.Image1, &surfaces_.Image3})
        canvasWidgets_.push_back(new CanvasWidget(*c, area_));
    // A click in list B's picture while list A is composed.
    canvasWidgets_[3]->onClick([this](int, double, double y) {
        // Only the vertical position of the click is passed on.
        if (commands_) commands_->clickListB(y);
    });

    leftLabel_ = new QLabel(area_);
    etiquette2_ = new QLabel(area_);
    forme4_ = new QFrame(area_);
    forme4_->setFrameShape(QFrame::Box);
    etiquette3_ = new QLabel(area_);
    forme5_ = new QFrame(area_);
    forme5_->setFrameShape(QFrame::Box);
    etiquette4_ = new QLabel(area_);
    usedListFrame_ = new QFrame(area_);
    usedListFrame_->setFrameShape(QFrame::Box);
    usedListText_ = new QLabel(QString::fromUtf8("Liste utilisée\npour les calculs"), area_);
    usedListText_->setAlignment(Qt::AlignCenter);
    choisir_ = new QListWidget(area_);
    choisir_->setStyleSheet(
        QString("color: %1; background-color: %2")
            .arg(StyleColour(StandardColour(10)), StyleColour(StandardColour(3))));
    instructions_ = new QPlainTextEdit(area_);
    instructions_->setReadOnly(true);
    instructions_->setStyleSheet(
        QString("color: %1; background-color: %2")
            .arg(StyleColour(StandardColour(9)), StyleColour(StandardColour(15))));
    entry_ = new QLineEdit(area_);
    // The filter lets eventFilter see the field's focus changes and its Return key before the line
    // edit handles them.
    entry_->installEventFilter(this);
    enter_ = new QPushButton("ENTER", area_);
    // A click on "ENTER" takes the answer as it stands in the field.
    enter_->setFocusPolicy(Qt::NoFocus);
    suite_ = new QPushButton("SUITE", area_);
    stop_ = new QPushButton("STOP", area_);
    downloadLabel_ = new QLabel(area_);
    downloadBar_ = new QProgressBar(area_);
    downloadCancel_ = new QPushButton("Annuler", area_);
    for (QLabel* label :
         {leftLabel_, etiquette2_, etiquette3_, etiquette4_, usedListText_, downloadLabel_}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setStyleSheet(QString("color: %1").arg(StyleColour(StandardColour(14))));
    }
    // These controls start hidden and refresh decides their visibility; the two top labels and the
    // used-list box stay shown until refresh says otherwise.
    for (QWidget* w : std::initializer_list<QWidget*>{
             forme4_, etiquette3_, forme5_, etiquette4_, choisir_, instructions_, entry_, enter_,
             suite_, stop_, downloadLabel_, downloadBar_, downloadCancel_})
        w->hide();
    // The frame and its label stand behind the list.
    forme4_->lower();
    // The back picture goes below the frame as well, so every control is drawn over it.
    canvasWidgets_[0]->lower();

    // refresh changes the rows and the current row itself, which emits this signal; refreshing_
    // keeps those changes from being sent back as a user selection.
    connect(choisir_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (commands_ && !refreshing_) commands_->selectChoice(row);
    });
    // Activating a line, by double click or by the keyboard, chooses it just as SUITE does.
    connect(choisir_, &QListWidget::itemActivated, this, [this] {
        if (commands_) commands_->choose();
    });
    // textEdited fires only for the user's edits, not for refresh's setText, so refresh never
    // feeds the field's text back as a change.
    connect(entry_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (commands_) commands_->entryChanged(text.toStdString());
    });
    connect(enter_, &QPushButton::clicked, this, [this] {
        if (commands_) commands_->enter();
    });
    connect(suite_, &QPushButton::clicked, this, [this] {
        if (commands_) commands_->choose();
    });
    connect(stop_, &QPushButton::clicked, this, [this] {
        if (commands_) commands_->stop();
    });
    connect(downloadCancel_, &QPushButton::clicked, this, [this] {
        if (commands_) commands_->cancelDownload();
    });
    // The main window's text boxes' font, zoomed with the pictures.
    baseFont_ = QFont("DejaVu Sans Condensed");
    baseFont_.setPointSizeF(7);
    buildMenus();
    // The menu bar's height is added, so the area under it starts at the design size and the first
    // zoom is 1.
    resize(listWindowWidth, listWindowHeight + menuBar()->sizeHint().height());
}

// The pictures' widgets go before the pictures they show.
ListWindow::~ListWindow() {
    for (CanvasWidget* w : canvasWidgets_)
        delete w;
}

// The table's order matters: a level-1 entry goes into the latest level-0 menu and a level-2 entry
// into the latest level-1 submenu. Entries marked as menus create menus whose command runs each
// time they are about to open, and they are not stored in items_. Entries without a command are
// created but not connected here; "transpondeurs" is still reachable through item.
void ListWindow::buildMenus() {
    struct Entry {
        int level; // 0: the bar, 1: in a top menu, 2: in a submenu
        const char* name;
        const char* caption;
        bool checkable;
        std::function<void(ListWindowCommands&)> run;
        bool menu;
    };
    using C = ListWindowCommands;
    // Member function pointers such as &C::donorbite convert to the std::function because it is
    // called with a ListWindowCommands reference.
    const Entry tree[] = {
        {0, "donorbite", "&Données Orbitales", false, &C::donorbite, true},
        {1, "consulte", "&Consulter les données", false, &C::consulte, false},
        {1, "jourauto", "&Mise à jour automatique", false, &C::jourauto, false},
        {1, "jourinternet", "Mise à jour par &Internet", false, &C::jourinternet, false},
        {1, "reference", "&Epurer les Références", false, &C::reference, false},
        {1, "contenu", "&Références (Contenu  fichiers)", false, &C::contenu, false},
        {0, "modiflistes", "&Modifier les listes", false, &C::modiflistes, true},
        {1, "rorganise", "&Réorganiser", false, {}, true},
        {2, "reorganea", "La liste &A", false, [](C& c) { c.reorganise('A'); }, false},
        {2, "reorganeb", "La liste &B", false, [](C& c) { c.reorganise('B'); }, false},
        {1, "listea", "Modifier la Liste &A", true, &C::listea, false},
        {1, "listeb", "Modifier la Liste &B", false, &C::listeb, false},
        // The dialog is the main window's: it needs no state of the list window.
        {1, "transpondeurs", "&Transpondeurs...", false, {}, false},
        {0, "retourliste", "&Retour aux listes initiales", false, &C::retourliste, true},
        {1, "retourlistea", "Liste &A", false, &C::retourlistea, false},
        {1, "retourlisteb", "Liste &B", false, &C::retourlisteb, false},
        {1, "retourlistec", "Liste &C", false, &C::retourlistec, false},
        {0, "fin", "&FIN(retour au calcul)", false, &C::fin, false},
    };
    QMenu* top = nullptr;
    QMenu* sub = nullptr;
    for (const Entry& e : tree) {
        const QString caption = QString::fromUtf8(e.caption);
        // Level 0 has no parent menu and goes straight onto the menu bar.
        QMenu* parent = e.level == 1 ? top : e.level == 2 ? sub : nullptr;
        const auto run = e.run;
        if (e.menu) {
            QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            (e.level == 0 ? top : sub) = m;
            if (run) connect(m, &QMenu::aboutToShow, this, [this, run] { runCommand(run); });
            continue;
        }
        QAction* action = parent ? parent->addAction(caption) : menuBar()->addAction(caption);
        action->setCheckable(e.checkable);
        items_[e.name] = action;
        if (run) connect(action, &QAction::triggered, this, [this, run] { runCommand(run); });
    }
}

// A command that waits for a choice runs the event pump, which ends the program by
// throwing: that must not cross the toolkit's dispatch of the menu's signal.
void ListWindow::runCommand(const std::function<void(ListWindowCommands&)>& command) {
    if (!commands_ || !command) return;
    // Only ProgramExit is caught; any other exception passes on to the caller.
    try {
        command(*commands_);
    } catch (const ProgramExit&) {
        // The program ends: the pump has already asked the main loop to stop.
    }
}

void ListWindow::setCommands(ListWindowCommands& commands) {
    commands_ = &commands;
}

// Names of menus, and names not in the table, give nullptr.
QAction* ListWindow::item(const std::string& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// Design coordinates scaled by the current zoom_. refresh places every control again each time, so
// a new zoom takes effect at the next refresh.
void ListWindow::place(QWidget* widget, const ListControlPlace& p) {
    widget->setGeometry(zoomedRect(p.left, p.top, p.width, p.height, zoom_));
}

void ListWindow::setColours(Color back, Color shapeBorder) {
    // The window's back beyond the design area, when its shape is not the design's.
    area_->setAutoFillBackground(true);
    // The object-name selector limits the rule to the area itself, so its children do not inherit
    // this background.
    area_->setStyleSheet(
        QString("QWidget#listArea { background-color: %1; }").arg(StyleColour(back)));
    surfaces_.form.setBackColor(back);
    surfaces_.form.clear();
    for (QFrame* frame : {forme4_, forme5_, usedListFrame_})
        frame->setStyleSheet(
            QString("QFrame { border: 1px solid %1; }").arg(StyleColour(shapeBorder)));
}

void ListWindow::refresh() {
    if (!commands_) return;
    // Set for the whole refresh, so changes it makes to choisir_ do not reach selectChoice.
    refreshing_ = true;
    const ListWindowControls& c = commands_->controls();
    leftLabel_->setText(WidgetText(c.leftLabel));
    etiquette2_->setText(WidgetText(c.rightLabel));
    place(leftLabel_, leftLabelPlace);
    place(etiquette2_, etiquette2Place);

    // The frame starts 13 pixels left of the list and is 25 pixels wider: at the design size it is
    // 175 wide at x 224, with the height the controls give.
    place(forme4_, {choiceLeft - 13, 4, choiceWidth + 25, c.choiceFrameHeight});
    place(etiquette3_, {choiceLeft - 8, 8, choiceWidth + 10, 34});
    place(choisir_, {choiceLeft, choiceTop, choiceWidth, c.choiceListHeight});
    etiquette3_->setText(WidgetText(c.choiceLabel));
    QStringList items;
    for (const std::string& item : c.choiceItems)
        items << QString::fromStdString(item);
    // The list is rebuilt only when its entries differ, so an unchanged list keeps its current row
    // and its scroll position.
    bool same = choisir_->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = choisir_->item(i)->text() == items[i];
    if (!same) {
        choisir_->clear();
        choisir_->addItems(items);
    }
    // A negative selection leaves the current row as it is.
    if (c.choiceSelected >= 0) choisir_->setCurrentRow(c.choiceSelected);
    for (QWidget* w : std::initializer_list<QWidget*>{forme4_, etiquette3_, choisir_})
        w->setVisible(c.choiceVisible);
    // The label of the last update stands under the choice list's frame.
    const int lastUpdateTop = 4 + c.choiceFrameHeight + 11;
    place(forme5_, {choiceLeft - 13, lastUpdateTop - 7, choiceWidth + 25, 50});
    place(etiquette4_, {choiceLeft - 2, lastUpdateTop, choiceWidth + 10, 40});
    etiquette4_->setText(WidgetText(c.lastUpdateText));
    for (QWidget* w : std::initializer_list<QWidget*>{forme5_, etiquette4_})
        w->setVisible(c.choiceVisible && c.lastUpdateVisible);
    place(usedListFrame_, usedListPlace);
    place(usedListText_, usedListPlace);
    usedListFrame_->setVisible(c.usedListTextVisible);
    usedListText_->setVisible(c.usedListTextVisible);

    place(instructions_, instructionsPlace);
    // Rewritten only when the text changes, since setting the text again would reset the reader's
    // scroll position.
    if (instructions_->toPlainText() != WidgetText(c.instructions))
        instructions_->setPlainText(WidgetText(c.instructions));
    instructions_->setVisible(c.instructionsVisible);
    place(entry_, entryPlace);
    // Rewritten only when the text differs, so the cursor stays where the user is typing.
    if (entry_->text().toStdString() != c.entryText)
        entry_->setText(QString::fromStdString(c.entryText));
    entry_->setEnabled(c.entryEnabled);
    entry_->setVisible(c.entryVisible);
    place(enter_, enterPlace);
    place(suite_, suitePlace);
    place(stop_, stopPlace);
    enter_->setVisible(c.enterVisible);
    enter_->setDefault(c.enterDefault);
    suite_->setVisible(c.suiteVisible);
    stop_->setVisible(c.stopVisible);
    place(downloadLabel_, downloadLabelPlace);
    place(downloadBar_, downloadBarPlace);
    place(downloadCancel_, downloadCancelPlace);
    downloadLabel_->setText(QString::fromStdString(c.downloadLabel));
    // The bar counts kibibytes, so that a large file stays within its int range; without
    // an announced size it only shows that something is going on.
    if (c.downloadTotalBytes > 0) {
        // For example, 5,242,880 bytes announced gives a range of 0 to 5120. The received count is
        // clamped to the total, so the value never passes the maximum.
        downloadBar_->setRange(0, int(c.downloadTotalBytes >> 10));
        downloadBar_->setValue(int(std::min(c.downloadReceivedBytes, c.downloadTotalBytes) >> 10));
    } else {
        downloadBar_->setRange(0, 0);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{downloadLabel_, downloadBar_, downloadCancel_})
        w->setVisible(c.downloadVisible);
    // at cannot fail for these names: buildMenus, run in the constructor, stored both actions.
    items_.at("listea")->setChecked(c.listeaChecked);
    items_.at("retourlistec")->setVisible(c.retourlistecVisible);
    // Raised after the frames and the back picture have been placed, so these controls stay on top
    // of them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{choisir_, instructions_, entry_, enter_, suite_, stop_})
        w->raise();
    refreshing_ = false;
}

void ListWindow::focusChoiceList() {
    choisir_->setFocus();
}

void ListWindow::focusSuite() {
    suite_->setFocus();
}

// The zoom is computed from the area under the menu bar. An area twice as wide but only 1.5 times
// as tall as the design gives 1.5, and a smaller area gives 1.
void ListWindow::applyZoom() {
    const QSize size = area_->size();
    const double zoom = std::max(1.0, std::min(size.width() / double(listWindowWidth),
                                               size.height() / double(listWindowHeight)));
    // zoomApplied_ forces the first call through even at zoom 1, so the fonts and places are set
    // at least once.
    if (zoom == zoom_ && zoomApplied_) return;
    zoom_ = zoom;
    zoomApplied_ = true;
    for (CanvasWidget* w : canvasWidgets_)
        w->setZoom(zoom_);
    QFont font = baseFont_;
    font.setPointSizeF(baseFont_.pointSizeF() * zoom_);
    for (QWidget* w : std::initializer_list<QWidget*>{
             leftLabel_, etiquette2_, etiquette3_, etiquette4_, usedListText_, choisir_,
             instructions_, entry_, enter_, suite_, stop_, downloadLabel_, downloadCancel_})
        w->setFont(font);
    // The pictures are only stretched until they are drawn at their new scale.
    if (commands_) commands_->redrawPictures();
    refresh();
}

void ListWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applyZoom();
}

// The Enter key chooses only while the choice list is shown; otherwise it goes to the base class.
void ListWindow::keyPressEvent(QKeyEvent* event) {
    // The Enter key anywhere in the window chooses the selected line of the choice list.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && commands_ &&
        commands_->controls().choiceVisible) {
        commands_->choose();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ListWindow::closeEvent(QCloseEvent* event) {
    // The close box is the way back to the calculation too.
    event->ignore();
    if (commands_) commands_->fin();
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    // The user going into or out of the field starts the answer again; the focus lost to a
    // dialog or another window keeps it.
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (watched == entry_ && focus && commands_) {
        // Only focus moved by the mouse or by Tab counts as the user's doing; any other reason
        // leaves the answer as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
            reason == Qt::BacktabFocusReason) {
            commands_->entryFocusChanged();
            // Both entering and leaving the field by the user's doing clear its text after the
            // commands have been told.
            entry_->clear();
        }
    }
    if (watched == entry_ && event->type() == QEvent::KeyPress && commands_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The field's current text is sent before enter, so the commands act on exactly what is
        // shown. Return does this only while ENTER is shown.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && commands_->controls().enterVisible) {
            commands_->entryChanged(entry_->text().toStdString());
            commands_->enter();
            // The key is consumed, so it does not also reach the window's keyPressEvent, which
            // would choose from the list as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace nuvek
