/*
 * Shows a small tool window over the main window: a fixed 300 by 90 canvas with a background
 * colour, on which showNotice prints four lines, and an OK button below it. Pressing OK hides the
 * window and sets the program's user signal to 1. While the window is visible, each activation
 * change sets that signal to 0 when it gains focus and 1 when it loses it.
 */
#include "app/notice_window.h"
#include "app/twips.h"

#include <QEvent>
#include <QPushButton>

#include "platform/qt/canvas_widget.h"
#include "views/background.h"
#include "views/notice_lines.h"

namespace nuvek {

namespace {
constexpr int pictureWidth = 300;
constexpr int pictureHeight = 90;
} // namespace

NoticeWindow::NoticeWindow(Program& program, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), program_(program), mainWindow_(mainWindow),
      picture_(pictureWidth, pictureHeight) {
    setWindowTitle(QString::fromUtf8("Mode: Heures d'Accès"));
    picture_.setBackColor(StandardColour(7));
    picture_.clear();
    pictureWidget_ = new CanvasWidget(picture_, this);
    ok_ = new QPushButton(QString::fromUtf8("OK"), this);
    // The button is 80 wide and centred under the picture (300 / 2 - 40 = 110), 6 pixels below its
    // 90 rows; the window's 38 extra rows hold its 26.
    ok_->setGeometry(pictureWidth / 2 - 40, pictureHeight + 6, 80, 26);
    setFixedSize(pictureWidth, pictureHeight + 38);
    connect(ok_, &QPushButton::clicked, this, [this] {
        hide();
        program_.run.userSignal = 1;
    });
}

// The picture's widget goes before the picture it shows (children are otherwise deleted
// after the members).
NoticeWindow::~NoticeWindow() {
    delete pictureWidget_;
}

void NoticeWindow::showNotice(const std::array<std::string, 4>& lines, double scaleX,
                              double scaleY) {
    picture_.clear();
    const double ch = picture_.textHeight();
    PrintNoticeLines(picture_, lines, 0.5 * picture_.charWidth(),
                     {0.2 * ch, 1.2 * ch, 3 * ch, 4 * ch}, StandardColour(0), StandardColour(12));
    const QPoint corner = mainWindow_ ? mainWindow_->geometry().topLeft() : QPoint();
    // The twip offsets are scaled first and then turned into pixels, so with scaleX 1 the notice
    // sits 2100 / twipsPerPixel pixels right of the main window's corner.
    move(corner + QPoint(static_cast<int>(2100 * scaleX / twipsPerPixel),
                         static_cast<int>(5500 * scaleY / twipsPerPixel)));
    show();
    raise();
}

void NoticeWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isVisible())
        program_.run.userSignal = isActiveWindow() ? 0 : 1;
    QWidget::changeEvent(event);
}

} // namespace nuvek
