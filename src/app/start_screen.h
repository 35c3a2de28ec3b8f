// The start screen Form2: the start picture and the "Suite" button.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/canvas.h"

class QPushButton;

namespace nuvek {

class CanvasWidget;

class StartScreen final : public QWidget {
public:
    StartScreen();
    ~StartScreen() override;
    Canvas& picture() { return picture_; }
    void onSuite(std::function<void()> handler) { suite_ = std::move(handler); }
    QPushButton* suiteButton() const { return suiteButton_; }

private:
    Canvas picture_;
    CanvasWidget* pictureWidget_;
    QPushButton* suiteButton_;
    std::function<void()> suite_;
};

} // namespace nuvek
