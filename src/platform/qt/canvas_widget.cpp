#include "platform/qt/canvas_widget.h"

#include "platform/canvas_image.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace nuvek {

namespace {
int buttonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 1;
    }
}
} // namespace

QRect zoomedRect(int left, int top, int width, int height, double zoom) {
    const auto zoomed = [zoom](int v) { return static_cast<int>(std::lround(v * zoom)); };
    return {QPoint(zoomed(left), zoomed(top)),
            QPoint(zoomed(left + width) - 1, zoomed(top + height) - 1)};
}

CanvasWidget::CanvasWidget(Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.setChangeListener([this] { follow(); });
    follow();
}

CanvasWidget::~CanvasWidget() {
    canvas_.setChangeListener({});
}

void CanvasWidget::setZoom(double zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    follow();
}

void CanvasWidget::follow() {
    const QRect placed =
        zoomedRect(canvas_.left(), canvas_.top(), canvas_.width(), canvas_.height(), zoom_);
    if (geometry() != placed) setGeometry(placed);
    if (isHidden() == canvas_.visible()) setVisible(canvas_.visible());
    update();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& image = canvasImage(canvas_);
    if (zoom_ == 1) {
        painter.drawImage(0, 0, image);
        return;
    }
    // Whole pixels are repeated, and only what remains of the zoom is blended: enlarged
    // text stays sharp without blocky steps.
    const int whole = static_cast<int>(zoom_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image.scaled(image.size() * whole));
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (click_)
        click_(buttonNumber(event->button()), event->position().x() / zoom_,
               event->position().y() / zoom_);
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (doubleClick_)
        doubleClick_(buttonNumber(event->button()), event->position().x() / zoom_,
                     event->position().y() / zoom_);
}

} // namespace nuvek
