// Form6: the notice of the stationary satellites during a prediction, with its "OK".
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "core/program.h"
#include "platform/canvas.h"

class QPushButton;

namespace nuvek {

class CanvasWidget;

class NoticeWindow final : public QWidget {
public:
    NoticeWindow(Program& program, QWidget* mainWindow);
    ~NoticeWindow() override;

    // Shows the four lines at (2100 x scaleX, 5500 x scaleY) twips from the main
    // window's corner.
    void showNotice(const std::array<std::string, 4>& lines, double scaleX, double scaleY);
    Canvas& picture() { return picture_; }
    QPushButton* okButton() const { return ok_; }

protected:
    // While the notice has the focus the cycle waits for it; leaving it ends the wait.
    void changeEvent(QEvent* event) override;

private:
    Program& program_;
    QWidget* mainWindow_;
    Canvas picture_;
    CanvasWidget* pictureWidget_;
    QPushButton* ok_;
};

} // namespace nuvek
