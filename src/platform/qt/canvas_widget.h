// Shows a Canvas in a window: follows its placement and visibility, repaints when it
// changes, and reports mouse clicks in canvas pixels.
#pragma once

#include "platform/canvas.h"

#include <QWidget>

#include <functional>

namespace nuvek {

class CanvasWidget final : public QWidget {
public:
    // button: 1 left, 2 right, 4 middle (the historical numbering).
    using ClickHandler = std::function<void(int button, double x, double y)>;

    CanvasWidget(Canvas& canvas, QWidget* parent = nullptr);
    ~CanvasWidget() override;

    Canvas& canvas() { return canvas_; }
    void onClick(ClickHandler handler) { click_ = std::move(handler); }
    void onDoubleClick(ClickHandler handler) { doubleClick_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void follow(); // takes the canvas's placement and visibility, schedules a repaint
    Canvas& canvas_;
    ClickHandler click_;
    ClickHandler doubleClick_;
};

} // namespace nuvek
