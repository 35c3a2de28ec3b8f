#include "app/start_screen.h"

#include <QPushButton>

#include "platform/qt/canvas_widget.h"

namespace nuvek {

// The start picture is drawn 240 by 160.
StartScreen::StartScreen() : picture_(240, 160) {
    setWindowTitle(QString::fromUtf8("Q9ZZ      ---->     ***  NUVEK919  ***      <----     Q9ZZ"));
    setStyleSheet("background-color: rgb(0, 0, 64);");
    pictureWidget_ = new CanvasWidget(picture_, this);
    suiteButton_ = new QPushButton(QString::fromUtf8("Suite"), this);
    suiteButton_->setStyleSheet("background-color: rgb(192, 192, 192);");
    suiteButton_->setDefault(true);
    suiteButton_->setGeometry(20, 20, 100, 32);
}

// The picture's widget goes before the picture it shows (children are otherwise deleted
// after the members).
StartScreen::~StartScreen() {
    delete pictureWidget_;
}

} // namespace nuvek
