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
    if (zoom == zoom_ && canvas_.scale() == zoom * devicePixelRatioF()) return;
    zoom_ = zoom;
    // The canvas draws at the screen's own pixels: the zoom times the pixel ratio.
    canvas_.setScale(zoom * devicePixelRatioF());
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
    const double ratio = canvas_.scale() / zoom_;
    if (ratio == devicePixelRatioF()) {
        // One image pixel to one screen pixel. The widget's edges are rounded from the
        // logical placement, the image's size from the logical size: a pixel they differ
        // by repeats the image's last column or row, as the picture would go on.
        QImage shown = image;
        shown.setDevicePixelRatio(ratio);
        painter.drawImage(0, 0, shown);
        const QSizeF drawn = shown.deviceIndependentSize();
        const int w = image.width(), h = image.height();
        if (width() > drawn.width())
            painter.drawImage(QRectF(drawn.width(), 0, width() - drawn.width(), height()), image,
                              QRectF(w - 1, 0, 1, h));
        if (height() > drawn.height())
            painter.drawImage(QRectF(0, drawn.height(), width(), height() - drawn.height()), image,
                              QRectF(0, h - 1, w, 1));
        return;
    }
    // Until the canvas is drawn at the new resolution, its old drawing stretched.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image);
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
