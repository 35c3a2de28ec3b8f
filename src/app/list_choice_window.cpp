/*
 * Builds the list-choice window: two clickable pictures, three text labels and a menu bar with a
 * confirm action and a list A/B submenu, all forwarding to a ListChoice given later through
 * setChoice. Until setChoice is called, every picture click, menu entry and Enter key does
 * nothing, and refresh returns at once. refresh copies the choice's texts and check marks into the
 * widgets. resizeEvent scales the labels, the fonts and the pictures by the window's zoom, and
 * asks the choice to redraw the pictures only when that zoom has changed.
 */
#include "app/list_choice_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

#include "app/qt_text.h"
#include "core/records.h"
#include "platform/qt/canvas_widget.h"

#include <algorithm>

namespace nuvek {

namespace {
// The window's inside at its design size of 8070 x 4995 twips, the frame included.
constexpr int designWidth = 538 - 2;
constexpr int designHeight = 333 - 24;
// The text boxes' places at the design size.
constexpr QRect texte1Place(8, 6, 100, 52);
constexpr QRect texte2Place(416, 6, 100, 52);
constexpr QRect texte3Place(118, 6, 288, 262);
} // namespace

ListChoiceWindow::ListChoiceWindow(ListChoiceSurfaces& surfaces, QWidget* parent)
    : QMainWindow(parent, Qt::Window), surfaces_(surfaces) {
    setWindowTitle(QString::fromUtf8("**  Choisir  la liste des Satellites **"));
    auto* area = new QWidget(this);
    setCentralWidget(area);
    // Image1 sits under texte1's column and Image2 under texte2's, so each picture is shown
    // beneath its list's title box.
    surfaces_.Image1.move(24, 64);
    surfaces_.Image2.move(432, 64);
    image1_ = new CanvasWidget(surfaces_.Image1, area);
    image2_ = new CanvasWidget(surfaces_.Image2, area);
    image1_->onClick([this](int, double, double) {
        if (choice_) choice_->ask('A');
    });
    image2_->onClick([this](int, double, double) {
        if (choice_) choice_->ask('B');
    });
    texte1_ = new QLabel(area);
    texte2_ = new QLabel(area);
    texte3_ = new QLabel(area);
    // Taken before any zoom, so resizeEvent always scales from this unzoomed size rather than from
    // a font it has already enlarged.
    baseFont_ = texte1_->font();
    for (QLabel* label : {texte1_, texte2_, texte3_})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Overrides the left alignment just given in the loop: the centre box is centred horizontally.
    texte3_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    confirme_ = menuBar()->addAction(QString::fromUtf8("&Confirmation de la Liste en cours"));
    QMenu* choix = menuBar()->addMenu(QString::fromUtf8("Choisir la &Liste"));
    aliste_ = choix->addAction(QString::fromUtf8("Liste &A"));
    bliste_ = choix->addAction(QString::fromUtf8("Liste &B"));
    aliste_->setCheckable(true);
    bliste_->setCheckable(true);
    connect(confirme_, &QAction::triggered, this, [this] {
        if (choice_) choice_->confirm();
    });
    connect(aliste_, &QAction::triggered, this, [this] {
        if (choice_) choice_->ask('A');
    });
    connect(bliste_, &QAction::triggered, this, [this] {
        if (choice_) choice_->ask('B');
    });
    // At the design size the zoom computed in resizeEvent is exactly 1.
    resize(designWidth, designHeight);
}

// A window made larger shows everything zoomed as much as its smaller side has grown; the
// pictures are drawn again at their new scale.
void ListChoiceWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The smaller of the two growth ratios wins, and it is never below 1. For example, 1072 x 618
    // gives min(2.0, 2.0) = 2, 800 x 309 gives min(1.49, 1.0) = 1, and a window smaller than the
    // design also stays at 1.
    const double zoom =
        std::max(1.0, std::min(double(width()) / designWidth, double(height()) / designHeight));
    // Compared before zoom_ is overwritten. A resize that keeps the same zoom only lays the labels
    // out again and does not redraw the pictures.
    const bool rescaled = zoom != zoom_;
    zoom_ = zoom;
    image1_->setZoom(zoom);
    image2_->setZoom(zoom);
    QFont font = baseFont_;
    font.setPointSizeF(baseFont_.pointSizeF() * zoom);
    const std::pair<QLabel*, QRect> places[] = {
        {texte1_, texte1Place}, {texte2_, texte2Place}, {texte3_, texte3Place}};
    for (const auto& [label, p] : places) {
        label->setGeometry(zoomedRect(p.left(), p.top(), p.width(), p.height(), zoom));
        label->setFont(font);
    }
    if (rescaled && choice_) choice_->redrawPictures();
}

// The picture widgets are removed here, before the base class destroys the window's remaining
// children.
ListChoiceWindow::~ListChoiceWindow() {
    delete image1_;
    delete image2_;
}

void ListChoiceWindow::setChoice(ListChoice& choice) {
    choice_ = &choice;
}

// Unknown names give nullptr.
QAction* ListChoiceWindow::item(const std::string& name) const {
    if (name == "confirme") return confirme_;
    if (name == "aliste") return aliste_;
    if (name == "bliste") return bliste_;
    return nullptr;
}

void ListChoiceWindow::refresh() {
    if (!choice_) return;
    const ListChoiceTexts& t = choice_->texts();
    texte1_->setText(WidgetText(t.Texte1));
    texte2_->setText(WidgetText(t.Texte2));
    texte3_->setText(WidgetText(t.Texte3));
    aliste_->setChecked(t.alisteChecked);
    bliste_->setChecked(t.blisteChecked);
}

void ListChoiceWindow::setColours(const Palette& palette) {
    // Colours come from the palette by slot index. The window's back, the two title boxes and the
    // centre box each use their own background slot, and all three texts share one text slot.
    const auto slot = [&palette](int n) {
        return StyleColour(palette.slot[static_cast<std::size_t>(n)]);
    };
    centralWidget()->setAutoFillBackground(true);
    centralWidget()->setStyleSheet(QString("background-color: %1").arg(slot(11)));
    for (QLabel* label : {texte1_, texte2_})
        label->setStyleSheet(QString("color: %1; background-color: %2").arg(slot(12), slot(6)));
    texte3_->setStyleSheet(QString("color: %1; background-color: %2").arg(slot(12), slot(10)));
}

void ListChoiceWindow::keyPressEvent(QKeyEvent* event) {
    // The hidden default button "Enter": the list in use is confirmed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && choice_) {
        choice_->confirm();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace nuvek
