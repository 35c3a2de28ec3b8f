// Shows a Canvas in a window: follows its placement and visibility, repaints when it
// changes, and reports mouse clicks in canvas (logical) pixels. A zoom above 1 shows the
// canvas, its placement included, that many times larger: the canvas then draws at that
// scale times the screen's pixel ratio, so that its text and strokes are as sharp as the
// screen allows.
#pragma once

#include "platform/canvas.h"

#include <QWidget>

#include <functional>

namespace nuvek {

// A place in canvas pixels as shown at a zoom: both edges are zoomed, so that areas side
// by side stay side by side.
QRect zoomedRect(int left, int top, int width, int height, double zoom);

class CanvasWidget final : public QWidget {
public:
    // button: 1 left, 2 right, 4 middle (the historical numbering).
    using ClickHandler = std::function<void(int button, double x, double y)>;

    CanvasWidget(Canvas& canvas, QWidget* parent = nullptr);
    ~CanvasWidget() override;

    Canvas& canvas() { return canvas_; }
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void onClick(ClickHandler handler) { click_ = std::move(handler); }
    void onDoubleClick(ClickHandler handler) { doubleClick_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void follow(); // takes the canvas's placement and visibility, schedules a repaint
    Canvas& canvas_;
    double zoom_ = 1;
    ClickHandler click_;
    ClickHandler doubleClick_;
};

} // namespace nuvek
