#include "platform/qt/canvas_widget.h"

#include "platform/canvas_image.h"

#include <QMouseEvent>
#include <QPainter>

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

CanvasWidget::CanvasWidget(Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.setChangeListener([this] { follow(); });
    follow();
}

CanvasWidget::~CanvasWidget() {
    canvas_.setChangeListener({});
}

void CanvasWidget::follow() {
    const QRect placed(canvas_.left(), canvas_.top(), canvas_.width(), canvas_.height());
    if (geometry() != placed) setGeometry(placed);
    if (isHidden() == canvas_.visible()) setVisible(canvas_.visible());
    update();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvasImage(canvas_));
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (click_) click_(buttonNumber(event->button()), event->position().x(), event->position().y());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (doubleClick_)
        doubleClick_(buttonNumber(event->button()), event->position().x(), event->position().y());
}

} // namespace nuvek
