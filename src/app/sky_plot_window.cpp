#include "app/sky_plot_window.h"

#include <QCloseEvent>
#include <QWindow>

#include "platform/qt/canvas_widget.h"

namespace nuvek {

namespace {

constexpr int kStartWidth = 360, kStartHeight = 400;

bool SamePlace(const std::optional<SkyPoint>& a, const std::optional<SkyPoint>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->azimuthDeg == b->azimuthDeg && a->elevationDeg == b->elevationDeg;
}

} // namespace

SkyPlotWindow::SkyPlotWindow(Program& program)
    : QWidget(nullptr, Qt::Window), program_(program), picture_(kStartWidth, kStartHeight) {
    setWindowTitle(QString::fromUtf8("Ciel du passage - nuvek919"));
    // A side window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(160, 180);
    widget_ = new CanvasWidget(picture_, this);
    resize(kStartWidth, kStartHeight);
}

// The canvas's widget goes before the canvas it shows.
SkyPlotWindow::~SkyPlotWindow() {
    delete widget_;
}

void SkyPlotWindow::open() {
    program_.menus.setChecked(skyPlotItem, true);
    if (!isVisible()) drawWhole();
    show();
    raise();
}

void SkyPlotWindow::closeWindow() {
    hide();
    program_.menus.setChecked(skyPlotItem, false);
}

void SkyPlotWindow::showPass(const std::string& satelliteName,
                             const std::optional<PassTrack>& pass) {
    shown_ = {satelliteName, pass};
    if (isVisible()) drawWhole();
}

void SkyPlotWindow::showPosition(const std::optional<SkyPoint>& now) {
    if (SamePlace(now, now_)) return;
    now_ = now;
    if (isVisible()) drawPosition();
}

void SkyPlotWindow::satelliteLeft() {
    closeWindow();
    shown_ = {};
    now_.reset();
}

// The pass is drawn once and kept as the picture's background; each second only the
// marker goes back to it and is drawn at its new place.
void SkyPlotWindow::drawWhole() {
    picture_.dropBackground();
    DrawSkyPlot(picture_, shown_);
    picture_.keepAsBackground();
    drawPosition();
}

void SkyPlotWindow::drawPosition() {
    picture_.clear();
    if (now_) DrawSkyPosition(picture_, shown_, *now_, program_.screen.satelliteImageStyle);
}

void SkyPlotWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    picture_.setGeometry(0, 0, width(), height());
    widget_->setZoom(1);
    drawWhole();
}

// On a screen of another pixel ratio the plot is drawn again at its pixels.
void SkyPlotWindow::followPixelRatio() {
    const double before = picture_.scale();
    widget_->setZoom(1);
    if (picture_.scale() != before) drawWhole();
}

void SkyPlotWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followPixelRatio();
    if (screenWatched_) return;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { followPixelRatio(); });
    screenWatched_ = true;
}

// The title bar's close box: the menu item loses its check mark.
void SkyPlotWindow::closeEvent(QCloseEvent* event) {
    program_.menus.setChecked(skyPlotItem, false);
    QWidget::closeEvent(event);
}

} // namespace nuvek
