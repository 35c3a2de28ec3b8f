/*
 * Runs the window that follows one satellite in a globe view or an orbit view, beside a panel of
 * live values. The calculation calls satelliteComputed for each satellite it computes. For the
 * followed one, the window keeps a copy of the engine registers, refreshes the clock bar and the
 * panel, and draws a whole image when a redraw is pending or the refresh deadline has passed.
 * showFollowedView sets that deadline with ComputeRefreshTiming, and Minuterie3 counts it down on
 * the panel. In the orbit view, Timer1 limits how long only the moving parts are redrawn. Every
 * way of closing hides the window and clears what it follows.
 */
#include "app/globe_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cmath>

#include "core/calendar.h"
#include "core/format.h"
#include "platform/qt/canvas_widget.h"
#include "views/background.h"
#include "views/markers.h"
#include "views/trace_file.h"

namespace nuvek {

namespace {

constexpr Color kStatusBack = 0x008080; // RGB(0,128,128)
constexpr int kButtonHeight = 21;
// For one minute after a whole orbit image, only the moving parts are redrawn; after that, a whole
// image is drawn again.
constexpr int kFullImageMs = 60000;
// The views are drawn at the view scale alone (not stretched by the main window's height
// factor), so the window's height follows them: the enlarged panel, then the control bar.
constexpr int kPanelHeight = 302, kEnlargedPanelHeight = 395;
// 4 + 395 + 3 = 402, so the normal surface is 402 + 21 + 6 = 429 high.
constexpr int kBarTop = 4 + kEnlargedPanelHeight + 3;
constexpr int kSurfaceHeight = kBarTop + kButtonHeight + 6;
// Enlarged, the list hangs below the texts that end the panel, beside the bar, so that it
// hides none of the live values.
constexpr int kListTop = 342, kListWidth = 108, kListHeight = 134;
// 342 + 134 + 4 = 480, so the enlarged surface reaches below the control bar.
constexpr int kEnlargedSurfaceHeight = kListTop + kListHeight + 4;

// The buttons take no focus, so the keys stay with the window and its list.
QPushButton* Button(const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

std::string Text(const QPushButton* b) {
    return b->text().toStdString();
}

} // namespace

GlobeViewWindow::GlobeViewWindow(Program& program, MainView& view, GlobeWindowDevices devices,
                                 GlobeWindowLinks& links)
    : QWidget(nullptr, Qt::Window), program_(program), view_(view), dialogs_(devices.dialogs),
      clock_(devices.clock), fs_(devices.fs), links_(links) {
    setWindowTitle(QString::fromUtf8("Q9ZZ    --->    *** NUVEK919 ***    <---    Q9ZZ "));
    for (Canvas* c : {&surface_, &picture_, &Image3_, &Image1_, &Image2_})
        canvasWidgets_.push_back(new CanvasWidget(*c, this));
    agrandir_ = Button("Agr.", this);
    efface_ = Button("Eff.", this);
    retour_ = Button("Effacer", this);
    Commande2_ = Button("Avec Trace", this);
    Orbiteglobe_ = Button("Orbite", this);
    // The list is shown only while the window is enlarged.
    Liste1_ = new QListWidget(this);
    Liste1_->hide();
    Minuterie3_ = new QTimer(this);
    Timer1_ = new QTimer(this);
    Timer1_->setSingleShot(true);

    connect(agrandir_, &QPushButton::clicked, this, [this] { enlarge(); });
    connect(efface_, &QPushButton::clicked, this, [this] { reduceOrClose(); });
    connect(retour_, &QPushButton::clicked, this, [this] { eraseAndClose(); });
    connect(Commande2_, &QPushButton::clicked, this, [this] { toggleTrace(); });
    connect(Orbiteglobe_, &QPushButton::clicked, this,
            [this] { switchView(Text(Orbiteglobe_) == "Orbite"); });
    connect(Liste1_, &QListWidget::itemDoubleClicked, this, [this] { chooseFromList(); });
    connect(Minuterie3_, &QTimer::timeout, this, [this] { countdownTick(); });
    // Timer1 idle again: the next orbit image is a whole one.
    connect(Timer1_, &QTimer::timeout, this, [this] { moving_.reset(); });
}

// The canvases' widgets go before the canvases they show.
GlobeViewWindow::~GlobeViewWindow() {
    for (CanvasWidget* w : canvasWidgets_)
        delete w;
}

// The origin is the picture canvas's position, which placePicture sets.
GlobeViewGeometry GlobeViewWindow::geometry() const {
    GlobeViewGeometry g;
    g.sx = sx_;
    g.sy = sy_;
    g.enlarged = enlarged_;
    g.globeRadius = globeRadius_;
    g.frameColor = program_.palette.slot[7];
    g.originX = picture_.left();
    g.originY = picture_.top();
    return g;
}

PanelInput GlobeViewWindow::panelInput() const {
    PanelInput in;
    // engine_ must hold registers, because it is dereferenced here.
    in.satellite = FollowedFiguresOf(*engine_, program_.station.captureMinElevation);
    in.orbitView = orbitView_;
    in.enlarged = enlarged_;
    in.sx = sx_;
    in.sy = sy_;
    in.captureMinElevationDeg = program_.station.captureMinElevation;
    return in;
}

// A scale that is not positive falls back to 1. The background comes from palette slot 1, read as
// 0xRRGGBB; for example, 0x008080 gives (0, 128, 128).
void GlobeViewWindow::open(int satellite, bool orbit, const CoastLines& coasts, double globeRadius,
                           double scaleX, double scaleY, double zoom) {
    coasts_ = &coasts;
    globeRadius_ = globeRadius;
    sx_ = scaleX > 0 ? scaleX : 1;
    sy_ = scaleY > 0 ? scaleY : 1;
    mainZoom_ = zoom;
    followed_ = satellite;
    // Satellites are indexed from 1 in the table, so `satellite` must be a valid index into the
    // names.
    followedName_ = program_.table.names[static_cast<std::size_t>(satellite)];
    orbitView_ = orbit;
    engine_.reset();
    moving_.reset();
    Timer1_->stop();
    panelState_ = {};
    // A redraw is left pending, so the first computation of the followed satellite draws a whole
    // image.
    redrawPending_ = true;
    const Color slot = program_.palette.slot[1];
    const QColor back((slot >> 16) & 0xFF, (slot >> 8) & 0xFF, slot & 0xFF);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    setPalette(pal);
    // The button names the other view, so the orbit view shows "Globe".
    const std::string caption = orbit ? "Globe" : "Orbite";
    Orbiteglobe_->setText(QString::fromStdString(caption));
    links_.globeCaptionChanged(caption);
    placeNormal();
    picture_.clear();
    Image3_.clear();
    show();
    raise();
}

// layoutControls resizes the window before InsideOnScreen reads width() and height(), so the
// window is kept on screen at its new size.
void GlobeViewWindow::placeNormal() {
    const MainWindowPlace main = links_.mainWindowPlace();
    const int w = static_cast<int>(std::lround(designWidth * sx_));
    const int h = enlarged_ ? kEnlargedSurfaceHeight : kSurfaceHeight;
    zoom_ = ZoomToFit(mainZoom_, w, h, main.margins, main.screen);
    for (CanvasWidget* c : canvasWidgets_)
        c->setZoom(zoom_);
    layoutControls();
    const AreaRect frame = dimensionform4(enlarged_ ? 2 : 0, {}, main.frame);
    const AreaRect inside = InsideOnScreen(
        {frame.left + main.margins.left, frame.top + main.margins.top, width(), height()},
        main.margins, main.screen);
    setGeometry(inside.left, inside.top, inside.width, inside.height);
}

void GlobeViewWindow::placePicture() {
    GlobeViewGeometry g = geometry();
    const ViewFrame f = orbitView_ ? OrbitViewFrame(g) : GlobeViewFrame(g);
    picture_.setBackColor(program_.palette.slot[1]);
    picture_.setGeometry(f.left, f.top, f.right - f.left + 1, f.bottom - f.top + 1);
}

void GlobeViewWindow::layoutControls() {
    const int w = static_cast<int>(std::lround(designWidth * sx_));
    const int h = enlarged_ ? kEnlargedSurfaceHeight : kSurfaceHeight;
    surface_.setBackColor(program_.palette.slot[1]);
    surface_.setGeometry(0, 0, w, h);
    surface_.clear();
    placePicture();
    Image3_.setBackColor(StandardColour(2));
    // The panel is 186 design units wide at the view scale. Its height depends on whether the
    // window is enlarged.
    Image3_.setGeometry(4, 4, static_cast<int>(186 * sx_),
                        enlarged_ ? kEnlargedPanelHeight : kPanelHeight);
    const int bottom = kBarTop;
    for (Canvas* c : {&Image1_, &Image2_}) {
        c->setBackColor(kStatusBack);
        c->setForeColor(StandardColour(14));
        c->setFont({"MS Sans Serif", 8, false});
    }
    Image1_.setGeometry(static_cast<int>(429 * sx_), bottom, 98, kButtonHeight);
    Image2_.setGeometry(static_cast<int>(530 * sx_), bottom, 100, kButtonHeight);
    // Converts design units to pixels at the window's zoom; for example, 21 at zoom 1.5 gives
    // lround(31.5) = 32.
    const auto z = [this](double v) { return static_cast<int>(std::lround(v * zoom_)); };
    const auto place = [&](QWidget* widget, double x, double y, double width, double height) {
        widget->setGeometry(z(x), z(y), z(width), z(height));
        widget->raise();
    };
    const ButtonPlaces top =
        orbitView_ ? OrbitViewButtons(geometry()) : GlobeViewButtons(geometry());
    // When enlarged, "Eff." moves to the bar as "Réduire", "Agr." is hidden and the list is shown.
    if (enlarged_) {
        place(efface_, 240 * sx_, bottom, 55, kButtonHeight);
        place(agrandir_, top.agrandirX, top.agrandirY, 33, kButtonHeight);
        agrandir_->hide();
        place(Liste1_, 6 * sx_, kListTop, kListWidth, kListHeight);
        Liste1_->show();
    } else {
        place(efface_, top.effaceX, top.effaceY, 33, kButtonHeight);
        place(agrandir_, top.agrandirX, top.agrandirY, 33, kButtonHeight);
        agrandir_->show();
        Liste1_->hide();
    }
    efface_->setText(QString::fromUtf8(enlarged_ ? "Réduire" : "Eff."));
    place(retour_, 365 * sx_, bottom, 57, kButtonHeight);
    place(Orbiteglobe_, 305 * sx_, bottom, 55, kButtonHeight);
    place(Commande2_, 154 * sx_, bottom, 80, kButtonHeight);
    // The trace belongs to the globe: the orbit view has no use for the button.
    Commande2_->setVisible(!orbitView_);
    // The window is resized only when its size differs, since every resize requests a whole
    // redraw.
    const int outerW = z(w), outerH = z(h);
    if (width() != outerW || height() != outerH) resize(outerW, outerH);
    Commande2_->setText(withTrace_ ? "Sans Trace" : "Avec Trace");
}

// Callers tell the main window themselves; closeWithMessage, reduceOrClose, eraseAndClose and
// closeEvent each call globeViewClosed.
void GlobeViewWindow::closeView() {
    // The next opening is a normal one.
    enlarged_ = false;
    Minuterie3_->stop();
    Timer1_->stop();
    moving_.reset();
    panelState_ = {};
    followed_ = 0;
    engine_.reset();
    hide();
}

void GlobeViewWindow::closeWithMessage(const std::string& text) {
    closeView();
    links_.globeViewClosed();
    // The message is shown after the window is hidden and the main window has been told.
    dialogs_.message(text, "NUVEK919");
}

void GlobeViewWindow::followMainWindow() {
    placeNormal();
    picture_.clear();
    requestRedraw();
}

bool GlobeViewWindow::countdownRunning() const {
    return Minuterie3_->isActive();
}

// Dropping the moving parts makes the orbit view draw a whole image, not just its moving parts.
void GlobeViewWindow::requestRedraw() {
    redrawPending_ = true;
    moving_.reset();
}

void GlobeViewWindow::switchView(bool orbit) {
    orbitView_ = orbit;
    const std::string caption = orbit ? "Globe" : "Orbite";
    Orbiteglobe_->setText(QString::fromStdString(caption));
    links_.globeCaptionChanged(caption);
    // The main window's menu checks follow the view shown.
    program_.menus.setChecked("visuorbite", orbit);
    program_.menus.setChecked("visuglobe", !orbit);
    layoutControls();
    picture_.clear();
    requestRedraw();
}

// A vanished satellite is prefixed "##" and a visible one " #". The event texts must match
// exactly, trailing spaces included.
std::string GlobeViewWindow::listEntry(int i) const {
    const auto at = static_cast<std::size_t>(i);
    const std::string& name = program_.table.names[at];
    const std::string& event = program_.table.eventText[at];
    if (event == "Volatilisé") return "##" + name;
    return event == "Visible  " ? " #" + name : name;
}

// Row r shows satellite r + 1, and the followed one is selected.
void GlobeViewWindow::fillList() {
    Liste1_->clear();
    for (int i = 1; i <= program_.table.count; ++i) {
        Liste1_->addItem(QString::fromStdString(listEntry(i)));
        if (i == followed_) Liste1_->setCurrentRow(i - 1);
    }
}

void GlobeViewWindow::enlarge() {
    enlarged_ = true;
    placeNormal();
    fillList();
    picture_.clear();
    requestRedraw();
}

// When enlarged, the window is only reduced; otherwise it closes.
void GlobeViewWindow::reduceOrClose() {
    if (enlarged_) {
        enlarged_ = false;
        placeNormal();
        requestRedraw();
        return;
    }
    closeView();
    links_.globeViewClosed();
}

void GlobeViewWindow::eraseAndClose() {
    enlarged_ = false;
    layoutControls();
    picture_.clear();
    closeView();
    links_.globeViewClosed();
}

void GlobeViewWindow::toggleTrace() {
    withTrace_ = !withTrace_;
    Commande2_->setText(withTrace_ ? "Sans Trace" : "Avec Trace");
    requestRedraw();
}

// A "##" entry is refused with a message. Otherwise the row's satellite becomes the followed one,
// and the main selection changes only if a satellite was already selected there. Setting
// userSignal to 1 signals the pick to the calculation.
void GlobeViewWindow::chooseFromList() {
    const int row = Liste1_->currentRow();
    if (row < 0) return;
    const std::string entry = Liste1_->item(row)->text().toStdString();
    if (entry.rfind("##", 0) == 0) {
        dialogs_.message(joinLines({entry.substr(2) + " s'est volatilisé!!", " Impossible "}),
                         "NUVEK919");
        return;
    }
    const int i = row + 1;
    followed_ = i;
    followedName_ = program_.table.names[static_cast<std::size_t>(i)];
    if (!program_.run.selectedSatellite.empty()) program_.run.selectedSatellite = followedName_;
    view_.pickedSatellite = static_cast<short>(i);
    engine_.reset();
    efface_->setText(QString::fromUtf8("Réduire"));
    picture_.clear();
    requestRedraw();
    program_.run.userSignal = 1;
}

void GlobeViewWindow::satelliteComputed(int i) {
    if (!isOpen()) return;
    // A list entry is rewritten only when its text has changed.
    if (enlarged_ && i >= 1 && i <= Liste1_->count()) {
        const QString entry = QString::fromStdString(listEntry(i));
        if (Liste1_->item(i - 1)->text() != entry) Liste1_->item(i - 1)->setText(entry);
    }
    // Each other satellite's computation checks that the followed name is still at its index; if
    // it is not, the window closes.
    if (i != followed_) {
        // The followed satellite left the list in use: nothing more to follow.
        const auto at = static_cast<std::size_t>(followed_);
        if (followed_ > program_.table.count || program_.table.names[at] != followedName_)
            closeWithMessage(
                joinLines({"Le Satellite suivi", followedName_, "n'est plus dans la liste."}));
        return;
    }
    const EngineRegisters& eng = program_.engine;
    if (!eng.positionValid || IsDecayed(eng)) {
        closeWithMessage(VanishedMessage(followedName_));
        return;
    }
    engine_ = eng;
    showClock();
    // Crossing the horizon dip redraws the globe at once while the panel is open.
    const double dip = HorizonDipDeg(AltitudeKm(eng));
    const bool above = eng.bodyElevation > -dip;
    if (!orbitView_ && panelState_.open && above != aboveDip_) requestRedraw();
    aboveDip_ = above;
    // While minimised, the registers and the clock are kept up to date, but nothing is drawn.
    if (minimised_) return;
    if (UpdatePanel(Image3_, panelState_, panelInput())) requestRedraw();
    if (redrawPending_ || clock_.nowMillis() >= nextImageMs_) showFollowedView();
}

void GlobeViewWindow::showClock() {
    const LocalDateTime utc = clock_.utc(UtcOffsetHours(program_.station.utcOffset));
    Image1_.clear();
    Image1_.setCurrentPosition(3, 3);
    Image1_.print("UTC = " + FormatDateTime(utc.fields(), "hh:nn:ss"), false);
    Image2_.clear();
    Image2_.setCurrentPosition(3, 3);
    Image2_.print(followedName_, false);
}

// The time the drawing took, in seconds, feeds the timing, and its tick count is carried into the
// next call.
void GlobeViewWindow::showFollowedView() {
    QElapsedTimer drawing;
    drawing.start();
    DrawPanel(Image3_, panelState_, panelInput());
    drawImage();
    const FollowedFigures sat = FollowedFiguresOf(*engine_, program_.station.captureMinElevation);
    timing_ = ComputeRefreshTiming(sat.altitudeKm, sat.subLatitudeDeg, !orbitView_,
                                   drawing.elapsed() / 1000.0, ticks_);
    ticks_ = timing_.ticks;
    nextImageMs_ = clock_.nowMillis() + 1000LL * timing_.intervalSeconds;
    redrawPending_ = false;
    ++imagesDrawn_;
    // The countdown timer runs at least every millisecond.
    Minuterie3_->start(std::max(timing_.tickMs, 1));
    ShowCountdown(Image3_, panelState_, timing_.intervalSeconds);
}

void GlobeViewWindow::drawImage() {
    if (!orbitView_) {
        GlobeViewInput in;
        in.geometry = geometry();
        in.satellite = FollowedFiguresOf(*engine_, program_.station.captureMinElevation);
        in.station = {program_.station.latitude, program_.station.longitude,
                      program_.station.captureMinElevation};
        in.coasts = coasts_;
        in.withTrace = withTrace_;
        // The trace is the trace file's points followed by held points 1 to count; index 0 of held
        // is skipped.
        if (withTrace_) {
            for (const TraceFileState::Point& p : ReadTraceFile(program_, fs_))
                in.track.push_back({p.latitudeDeg, p.longitudeDeg, p.code});
            const TraceFileState& f = view_.traceFile;
            for (int k = 1; k <= f.count && k < static_cast<int>(f.held.size()); ++k)
                in.track.push_back({f.held[static_cast<std::size_t>(k)].latitudeDeg,
                                    f.held[static_cast<std::size_t>(k)].longitudeDeg,
                                    f.held[static_cast<std::size_t>(k)].code});
        }
        picture_.clear();
        stationVisible_ = DrawGlobeView(picture_, in);
        return;
    }
    OrbitViewInput in;
    in.geometry = geometry();
    in.satellite = FollowedFiguresOf(*engine_, program_.station.captureMinElevation);
    in.station = {program_.station.latitude, program_.station.longitude,
                  program_.station.captureMinElevation};
    in.coasts = coasts_;
    in.engine = &*engine_;
    // A whole image is drawn when there are no moving parts or the minute has run out. Otherwise
    // the old moving parts are drawn once more, then the new ones are computed and drawn.
    if (!moving_ || !Timer1_->isActive()) {
        picture_.clear();
        moving_ = DrawOrbitView(picture_, in);
        Timer1_->start(kFullImageMs);
        return;
    }
    DrawOrbitMovingParts(picture_, *moving_);
    moving_ = OrbitMovingPartsOf(in);
    DrawOrbitMovingParts(picture_, *moving_);
}

void GlobeViewWindow::countdownTick() {
    // Seconds left, rounded up: 1500 ms gives 2, and 0 or −1 ms gives 0.
    const std::int64_t left = (nextImageMs_ - clock_.nowMillis() + 999) / 1000;
    ShowCountdown(Image3_, panelState_, static_cast<int>(left));
    // This only marks the redraw; the image is drawn at the followed satellite's next computation.
    if (left <= 0 && !redrawPending_) redrawPending_ = true;
}

void GlobeViewWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = isMinimized();
        if (minimised_ && !minimised) {
            // Back from the task bar: the list and the bar again, then a whole image.
            layoutControls();
            if (enlarged_) fillList();
            requestRedraw();
        }
        minimised_ = minimised;
    }
    QWidget::changeEvent(event);
}

void GlobeViewWindow::keyPressEvent(QKeyEvent* event) {
    // Enter on the focused list picks the current row, as a double-click does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Liste1_->isVisible() &&
        Liste1_->hasFocus()) {
        chooseFromList();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The close box acts as "Eff." on the normal window.
void GlobeViewWindow::closeEvent(QCloseEvent* event) {
    // The close is ignored so that the window is only hidden and can be opened again.
    event->ignore();
    closeView();
    links_.globeViewClosed();
}

void GlobeViewWindow::resizeEvent(QResizeEvent* event) {
    // The image is drawn whole at the next computation, never half over a new size.
    requestRedraw();
    QWidget::resizeEvent(event);
}

} // namespace nuvek
