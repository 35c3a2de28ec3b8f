// The main window as the display of the driver and of the views: the interface members
// that the main window itself answers; the other windows' members are in their own files
// (main_window_lists.cpp, main_window_globe.cpp, station_rotor_commands.cpp).
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "app/main_window.h"
#include "app/notice_window.h"
#include "app/start_screen.h"
#include "app/table_browser_window.h"
#include "core/calendar.h"
#include "core/checked_integer.h"
#include "station/station_files.h"
#include "views/background.h"
#include "views/column_boxes.h"
#include "views/date_block.h"
#include "views/local_map_legend.h"
#include "views/map_series.h"
#include "views/markers.h"
#include "views/screen_commands.h"
#include "views/space_display.h"
#include "views/start_drawing.h"
#include "views/storage_notice.h"
#include "views/sun_moon.h"
#include "views/trace_file.h"

namespace nuvek {

namespace {

// Twips in the screen file's 16-bit fields: a window far right or very large must not
// come back negative and off-screen.
short TwipsField(int pixels) {
    return ClampedInteger<short>(pixels * 15.0);
}

} // namespace

AreaRect MainWindow::screenArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0, 1 << 14, 1 << 14};
    const QRect r = screen->availableGeometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

FrameMargins MainWindow::frameMargins() const {
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

void MainWindow::connectDriver() {
    for (const auto& [name, command] : driver_.commands())
        setCommand(name, command);
}

// MapOutput

void MainWindow::applyTraces(bool withTraces) {
    ChooseTraces(program_, view_, withTraces);
}

void MainWindow::setTraceWord(const std::string& word) {
    view_.traceWord = word;
}

void MainWindow::drawMapBackground() {
    DrawMaps(program_, surfaces_, view_, coastFile());
}

void MainWindow::drawMaps() {
    view_.mapsDrawn = 0;
    // A Sun or Moon line is traced again on the new map.
    view_.sunMoon.overlayDone = false;
    DrawMaps(program_, surfaces_, view_, coastFile());
}

std::filesystem::path MainWindow::coastFile() const {
    return devices_.fs.resolve(program_.paths.mapsDir + "\\cartgra0");
}

// The legend beside the azimuthal map or the hemisphere shows the capture elevation.
void MainWindow::redrawElevationCircle() {
    DrawLocalMapLegend(program_, surfaces_, view_);
}

int MainWindow::pickedSatellite() {
    return view_.pickedSatellite;
}

void MainWindow::startSunMoonOverlay(const SunMoonOverlayStart& start) {
    StartSunMoonOverlay(program_, surfaces_, view_, start);
}

bool MainWindow::sunMoonOverlayDone() {
    return view_.sunMoon.overlayDone;
}

void MainWindow::showSunMoonRow(const SunMoonRow& row) {
    ShowSunMoonRow(program_, surfaces_, view_, row);
}

void MainWindow::abandonSunMoonView(const std::string& message) {
    devices_.dialogs.message(message, "NUVEK919");
    EraseMoonView(program_, surfaces_, view_);
}

// The Moon-phase month view's search runs in the calculation cycle.
void MainWindow::resetMoonPhases() {
    double moonMeanMotion = 0;
    for (int i = 1; i <= program_.table.count; ++i)
        if (program_.table.names[static_cast<std::size_t>(i)] == kMoonName)
            moonMeanMotion = program_.table.elements[static_cast<std::size_t>(i)].meanMotion;
    driver_.cycle().moonPhases().restart(view_.layout.scaleY, moonMeanMotion);
    surfaces_.Image15.clear();
}

void MainWindow::requestMoonPhaseRedraw() {
    driver_.cycle().moonPhases().requestRedraw();
}

// Closing the window with a Sun or Moon view on erases it first.
bool MainWindow::sunOverlayDrawn() {
    return program_.menus.enabled("effaceligne") || program_.menus.enabled("effacelune");
}

void MainWindow::eraseSunOverlay() {
    EraseMoonView(program_, surfaces_, view_);
}

void MainWindow::sweepStarted() {
    ResetSatelliteTraces(view_.traces);
    if (program_.run.displayType == GlobeDisplay) PrepareSpaceDisplay(program_, surfaces_, view_);
}

void MainWindow::plotSatellite(int satellite, int colour, int width) {
    DrawSatellitePoint(program_, surfaces_, view_, satellite, colour, width, !globeWindowVisible());
    form4_->satelliteComputed(satellite);
}

void MainWindow::renewMaps() {
    MapRenew(program_, surfaces_, view_, devices_.fs, devices_.clock.secondsSinceMidnight());
    // The maps were cleared with their legends.
    DrawLocalMapLegend(program_, surfaces_, view_);
    if (program_.run.displayType == GlobeDisplay) DrawSpaceLegends(program_, surfaces_, view_);
}

void MainWindow::restartLocalMap(short) {
    view_.traces.lastX.fill(0);
    view_.traces.lastY.fill(0);
    view_.traces.traceStart.fill(1);
    view_.traces.markers.fill({});
    view_.traces.refreshAsked = true;
}

void MainWindow::markMapStart() {
    // The maps were drawn again: no marker stands on them.
    ResetSatelliteTraces(view_.traces);
    view_.traces.markers.fill({});
    view_.traces.refreshAsked = true;
}

void MainWindow::traceFileStep(int satellite) {
    TraceFileStep(program_, view_, devices_.fs, satellite);
}

void MainWindow::hideMapSurfaces() {
    for (Canvas* area :
         {&surfaces_.Image1, &surfaces_.Image6, &surfaces_.Image7, &surfaces_.Image9})
        area->hide();
}

// ColumnOutput

void MainWindow::layoutRightColumn() {
    PlaceAreas(surfaces_, view_);
}

void MainWindow::showSatelliteColumn() {
    drawListLegend();
    surfaces_.Image2.show();
    listCommands_.saveNewListA();
}

void MainWindow::refreshSatelliteColumn() {
    drawListLegend();
}

void MainWindow::noteMissingSatellite(const std::string& name) {
    view_.missingSatellite = name;
    drawListLegend();
}

void MainWindow::showSatelliteName(const std::string& name) {
    ShowSatelliteName(surfaces_, name);
}

void MainWindow::showSatelliteOnDisplay(int index) {
    const SatelliteTable& table = program_.table;
    if (index < 1 || index > table.count) return;
    Canvas& c = surfaces_.sattelec;
    c.clear();
    c.setCurrentPosition(0.1 * c.charWidth(), 0.4 * c.textHeight());
    c.print("Sat.=" + table.names[static_cast<std::size_t>(index)]);
    c.show();
    surfaces_.azimelev.show();
}

void MainWindow::clearSatelliteOnDisplay() {
    view_.pickedSatellite = 0;
    surfaces_.sattelec.clear();
}

void MainWindow::hideSatelliteBoxes() {
    surfaces_.sattelec.hide();
    surfaces_.azimelev.hide();
}

void MainWindow::showAzimuthElevation(double azimuthDeg, double elevationDeg) {
    ShowAzimuthElevation(surfaces_, azimuthDeg, elevationDeg);
}

void MainWindow::showDuration(const std::string& text) {
    view_.controls.Duree.text = text;
    view_.controls.Duree.visible = true;
    showControls();
}

// The box's label is set as a run starts: the figures of the last run go.
void MainWindow::showElapsed(const std::string& text, bool visible) {
    surfaces_.Ecouleimage.clear();
    view_.controls.EcouleTexte.text = text;
    view_.controls.EcouleTexte.visible = visible;
    surfaces_.Ecouleimage.setVisible(visible);
    showControls();
}

void MainWindow::showElapsedTime(int hours, int minutes, int seconds) {
    ShowElapsedTime(surfaces_, hours, minutes, seconds);
}

void MainWindow::showSimulatedElapsed(const std::string& text) {
    ShowSimulatedElapsed(surfaces_, text);
}

// The two mode boxes stand at one place: one shows, the other hides.
void MainWindow::showModeText(const std::string& text, bool positionBox) {
    MainControls& c = view_.controls;
    ControlState& box = positionBox ? c.positiontexte : c.Tempstexte;
    box.text = text;
    box.visible = true;
    (positionBox ? c.Tempstexte : c.positiontexte).visible = false;
    FitModeBox(surfaces_, view_, 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
}

void MainWindow::hidePositionText() {
    view_.controls.positiontexte.visible = false;
    FitModeBox(surfaces_, view_, 1);
}

void MainWindow::showClockAndDate() {
    surfaces_.Image3.show();
    view_.controls.Texte1.visible = true;
    showControls();
}

// A new UTC day or a clock set by hand: the date block follows at once; the clock box
// follows at the clock timer's next second.
void MainWindow::refreshUtcClock() {
    drawDateBlock();
}

void MainWindow::refreshDateBanner() {
    drawDateBlock();
}

void MainWindow::setRotorText(const std::string& text) {
    stationRotor_->publishRotorItem(text, std::nullopt);
}

void MainWindow::publishRotor(double azimuthDeg, double elevationDeg, double dopplerKHz) {
    stationRotor_->publish(azimuthDeg, elevationDeg, dopplerKHz);
}

void MainWindow::showNextPass(const std::string& text) {
    surfaces_.nextPass.setVisible(!text.empty());
    if (!text.empty()) ShowNextPass(surfaces_, text);
}

void MainWindow::tuneRadio(const std::optional<RadioTarget>& target) {
    stationRotor_->tuneRadio(target);
}

void MainWindow::showFollowedPass(const std::string& name, const std::optional<PassTrack>& pass,
                                  const std::optional<SkyPoint>& now) {
    const auto inTable = [this](const std::string& satellite) {
        const auto& names = program_.table.names;
        return std::find(names.begin() + 1, names.begin() + program_.table.count + 1, satellite) !=
               names.begin() + program_.table.count + 1;
    };
    if (!plottedName_.empty() && name != plottedName_ && !inTable(plottedName_)) {
        skyPlot_->satelliteLeft();
        plottedName_.clear();
        plottedAos_.reset();
    }
    // The pass changes a few times a day: only then is the plot drawn again.
    const bool samePass = name == plottedName_ && pass.has_value() == plottedAos_.has_value() &&
                          (!pass || SecondsBetween(pass->aosUtc, *plottedAos_) == 0);
    if (!samePass) {
        skyPlot_->showPass(name, pass);
        plottedName_ = name;
        plottedAos_ = pass ? std::optional(pass->aosUtc) : std::nullopt;
    }
    skyPlot_->showPosition(now);
}

void MainWindow::rotorLinkDialog() {
    stationRotor_->rotorLinkMenu();
}

void MainWindow::showEnterButton(bool visible) {
    view_.controls.Enter.visible = visible;
    view_.controls.Enter.enabled = true;
    showControls();
}

std::string MainWindow::enterCaption() {
    const std::string& caption = view_.controls.Enter.text;
    return caption.empty() ? std::string("ENTER") : caption;
}

// WindowControl

void MainWindow::firstStartPreparation() {
    scaleScreen(false);
    Canvas& label = surfaces_.etiquettecharge;
    label.clear();
    label.setCurrentPosition(0, 0);
    label.print(program_.run.loadingMessage);
    stationRotor_->showStartState();
    driver_.titleTimer().start();
}

void MainWindow::stopAutomaticStartTimer() {
    startController_->stopAutomaticStart();
}

void MainWindow::applyPalette() {
    ApplyPaletteColours(program_, surfaces_, view_);
    surfaces_.form.clear();
}

void MainWindow::hideStartLabel() {
    surfaces_.etiquettecharge.hide();
}

void MainWindow::applyDisplayType() {
    view_.mapsAllowed = program_.run.displayType != TableDisplay;
    view_.newLayout = true;
    ApplyDisplayType(program_, surfaces_, view_);
}

void MainWindow::redrawScreen() {
    RenewScreen(program_, surfaces_, view_);
}

void MainWindow::setSoundCaption(const std::string& caption) {
    if (QAction* basculson = item("basculson")) basculson->setText(QString::fromStdString(caption));
}

bool MainWindow::rescaling() {
    return view_.rescaleAsked;
}

bool MainWindow::showTitlePicture() {
    return surfaces_.titreImage14.loadPicture(
        devices_.fs.resolve(program_.paths.mapsDir + "\\nuvek919.bmp"));
}

void MainWindow::drawTitleText() {
    DrawTitlePicture(surfaces_.titreImage14, program_.paths.dataVersion);
}

// While a table is stored the caption says so and a notice stands over the display.
void MainWindow::storageStarted(const std::vector<std::string>& noticeLines) {
    // A table being written is not read: the browser goes.
    if (memoire_) memoire_->hide();
    const QString caption = windowTitle();
    captionBeforeStorage_ = caption.toStdString();
    setWindowTitle(caption.left(42) + QString::fromUtf8("  --->  (stockage en cours)"));
    const bool mapDisplay = program_.run.displayType >= Planisphere;
    if (mapDisplay) renewMaps();
    ShowStorageNotice(surfaces_.stockage, noticeLines, mapDisplay, view_.layout.scaleX,
                      view_.layout.scaleY);
}

void MainWindow::storageStopped() {
    if (!captionBeforeStorage_.empty())
        setWindowTitle(QString::fromStdString(captionBeforeStorage_));
    surfaces_.stockage.hide();
}

// ViewLinks

void MainWindow::controlsChanged() {
    showControls();
}

void MainWindow::writeScreenFile() {
    WriteStationFiles(program_, devices_.fs, 2);
}

void MainWindow::writeStationFile() {
    WriteStationFiles(program_, devices_.fs, 1);
}

void MainWindow::drawDateBlock() {
    const std::string& offset = program_.station.utcOffset;
    const DateTimeFields utc = UtcClockTexts(devices_.clock.now().fields(), offset).utc;
    view_.controls.Texte1.text =
        DrawDateBlock(surfaces_.form, utc, offset, view_.layout.scaleX, view_.layout.scaleY);
    showControls();
}

void MainWindow::redrawTitlePicture() {
    drawTitleText();
}

void MainWindow::restartTitleTimer() {
    driver_.titleTimer().restart();
}

void MainWindow::drawListLegend() {
    DrawSatelliteColumn(surfaces_.Image2, program_.lists.listA, view_);
}

void MainWindow::resetRefinementCounters() {
    driver_.cycle().resetRefinementCounters();
}

void MainWindow::resetPassSearch(int line) {
    driver_.cycle().resetPassSearch(line);
}

void MainWindow::resetStoredLines() {
    driver_.cycle().resetStoredLines();
}

void MainWindow::clearLastStoredLine() {
    driver_.cycle().clearLastStoredLine();
}

void MainWindow::showNoticeWindow(const std::array<std::string, 4>& lines) {
    // The notice stands at real pixels: the layout's factors times the zoom.
    form6_->showNotice(lines, view_.layout.scaleX * zoom_, view_.layout.scaleY * zoom_);
}

void MainWindow::hideNoticeWindow() {
    form6_->hide();
}

// StartLinks

void MainWindow::showMainWindow() {
    // A maximised window keeps its place: a new geometry would take it out of that state for
    // a moment, and the window manager's answer may leave the drawing area a menu bar taller
    // than what is seen, its bottom lines off the screen.
    if (isMaximized()) {
        show();
        return;
    }
    if (program_.screen.windowState == 2) {
        // The first scaling runs before the window manager maximises the window: give it
        // the screen's size already, not the toolkit's first small one. Un-maximised, the
        // window takes the normal geometry saved at the last exit (drawingResized).
        const AreaRect screen = screenArea();
        awaitingMaximise_ = true;
        setGeometry(screen.left, screen.top, screen.width, screen.height);
        showMaximized();
        return;
    }
    const QRect frame = frameGeometry();
    const AreaRect place =
        KeepOnScreen({frame.left(), frame.top(), frame.width(), frame.height()}, screenArea());
    move(place.left, place.top);
    show();
}

void MainWindow::closeStartScreen() {
    form2_->hide();
}

void MainWindow::automaticStart() {
    driver_.automaticStart();
}

// ExitLinks

void MainWindow::resetTraceFile() {
    ResetTraceFile(program_, devices_.fs);
    view_.traceFile.groups = 0;
}

WindowPlacement MainWindow::placement() {
    WindowPlacement p;
    const QRect frame = frameGeometry();
    p.left = TwipsField(frame.left());
    p.top = TwipsField(frame.top());
    p.width = TwipsField(frame.width());
    p.height = TwipsField(frame.height());
    p.scaleWidth = static_cast<short>(std::min(centralWidget()->width(), 32767));
    p.scaleHeight = static_cast<short>(std::min(centralWidget()->height(), 32767));
    p.state = isMaximized() ? 2 : 0;
    return p;
}

} // namespace nuvek
