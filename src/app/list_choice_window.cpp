#include "app/list_choice_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

#include "app/qt_text.h"
#include "core/records.h"
#include "platform/qt/canvas_widget.h"

namespace nuvek {

ListChoiceWindow::ListChoiceWindow(ListChoiceSurfaces& surfaces, QWidget* parent)
    : QMainWindow(parent, Qt::Window), surfaces_(surfaces) {
    setWindowTitle(QString::fromUtf8("**  Choisir  la liste des Satellites **"));
    auto* area = new QWidget(this);
    setCentralWidget(area);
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
    texte1_->setGeometry(8, 6, 100, 52);
    texte2_->setGeometry(416, 6, 100, 52);
    texte3_->setGeometry(118, 6, 288, 262);
    for (QLabel* label : {texte1_, texte2_, texte3_})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    // 8070 x 4995 twips, the frame included.
    resize(538 - 2, 333 - 24);
}

ListChoiceWindow::~ListChoiceWindow() {
    delete image1_;
    delete image2_;
}

void ListChoiceWindow::setChoice(ListChoice& choice) {
    choice_ = &choice;
}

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
