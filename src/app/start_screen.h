// The start screen Form2: the start picture and the "Suite" button, which the main window
// connects to its start controller.
#pragma once

#include <QWidget>

#include "platform/canvas.h"

class QPushButton;

namespace nuvek {

class CanvasWidget;

class StartScreen final : public QWidget {
public:
    StartScreen();
    ~StartScreen() override;
    Canvas& picture() { return picture_; }
    QPushButton* suiteButton() const { return suiteButton_; }

private:
    Canvas picture_;
    CanvasWidget* pictureWidget_;
    QPushButton* suiteButton_;
};

} // namespace nuvek
