#include "app/main_window.h"
#include "app/twips.h"

#include <cmath>
#include <cstdlib>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "app/doc_window.h"
#include "app/list_choice_window.h"
#include "app/list_window.h"
#include "app/notice_window.h"
#include "app/start_screen.h"
#include "app/table_browser_window.h"
#include "app/transponder_window.h"
#include "core/calendar.h"
#include "core/checked_integer.h"
#include "core/palette.h"
#include "platform/canvas_image.h"
#include "platform/qt/canvas_widget.h"
#include "station/station_files.h"
#include "views/background.h"
#include "views/date_block.h"
#include "views/markers.h"
#include "views/start_drawing.h"
#include "views/sun_moon.h"
#include "views/tables.h"

namespace nuvek {

namespace {

enum class Kind { Menu, Item, Check, Separator };

struct Entry {
    int level; // 0: the menu bar, 1: in a top menu, 2: in a submenu
    const char* name;
    const char* caption;
    Kind kind;
};

// The menu tree of the main window. Top menus listed as items are commands of the bar.
const Entry menuTree[] = {
    {0, "start", "&Go", Kind::Menu},
    {1, "autostart", "&Automatique", Kind::Check},
    {1, "manuelstart", "&Manuel", Kind::Check},
    {0, "Menumodif", "Me&nu", Kind::Menu},
    {1, "Modecalcul", "&Mode de calcul", Kind::Menu},
    {2, "tempsacces", "Heures d'&Accès", Kind::Check},
    {2, "tempspassage", "Données de &Passages", Kind::Check},
    {2, "tempsreel", "Calcul en temps &Réel", Kind::Check},
    {2, "tempsdate", "A partir d'une &Date donnée", Kind::Check},
    {2, "listeacces", "&Liste des Orbites accessibles", Kind::Check},
    {1, "affiche", "&Affichage", Kind::Menu},
    {2, "tableau", "&Tableau", Kind::Check},
    {2, "planisphere", "&Planisphère", Kind::Check},
    {2, "globe", "&Globe terrestre(espace 3D)", Kind::Check},
    {2, "azimutcarte", "Carte &Azimutale", Kind::Check},
    {2, "sphere", "&Hémisphère terrestre(visible)", Kind::Check},
    {2, "", "", Kind::Separator},
    {2, "visuglobe", "Surface visible du &Globe", Kind::Check},
    {2, "visuorbite", "Visualiser l'&Orbite", Kind::Check},
    {2, skyPlotItem, "&Ciel du passage", Kind::Check},
    {2, "", "", Kind::Separator},
    {2, satelliteNamesItem, "&Noms des satellites sur les cartes", Kind::Check},
    {1, "satellites", "Sa&tellite(s)", Kind::Menu},
    {2, "satelliteun", "Choix d'un &Satellite", Kind::Check},
    {2, "satellitetout", "&Tous les Satellites", Kind::Check},
    {2, "quelsSatellite", "&Choix du ou des Satellite(s)", Kind::Item},
    {1, "elevation", "&Elévation minimale", Kind::Menu},
    {2, "elevationcapture", "&Capture", Kind::Item},
    {2, "elevationaffichage", "&Affichage", Kind::Item},
    {1, "vitesse", "&Vitesse", Kind::Menu},
    {2, "vitnormale", "Vitesse &Normale", Kind::Check},
    {2, "vitreduite", "Vitesse &Réduite 1à 50", Kind::Check},
    {1, "precision", "Précisio&n", Kind::Menu},
    {2, "précisnorm", "Précision &Simple", Kind::Check},
    {2, "précisaméliorée", "Précision &Améliorée", Kind::Check},
    {1, "modele", "Modèle d'&orbite", Kind::Menu},
    {2, orbitModelItems[0], "&Képlérien", Kind::Check},
    {2, orbitModelItems[1], "&SGP4/SDP4", Kind::Check},
    {1, "imagesat", "&Image des satellites", Kind::Menu},
    {2, "satcercle", "&Cercle", Kind::Check},
    {2, "satantenne", "Cercle + &Antennes", Kind::Check},
    {1, "traces", "T&races", Kind::Menu},
    {2, "avectrace", "&Avec", Kind::Check},
    {2, "sanstrace", "&Sans", Kind::Check},
    {1, "heuredate", "&Heure et date", Kind::Menu},
    {2, "heure", "&Heure", Kind::Item},
    {2, "datejour", "&Date", Kind::Item},
    {1, "", "", Kind::Separator},
    {1, "phaselune", "&Phases de la LUNE", Kind::Check},
    {1, "coulecran", "&Couleurs d'écran", Kind::Item},
    {1, "basculson", "&Son ON", Kind::Check},
    {0, "memoire", "&Mémoire", Kind::Menu},
    {1, "stocktab", "&Stockage des Tableaux", Kind::Check},
    {1, "nontable", "&Arrêt Stockage Tableaux", Kind::Check},
    {1, "lectab", "&Traitement Tableaux stockés", Kind::Item},
    {0, "qthstation", "&Station", Kind::Menu},
    {1, "Station1", "&Coordonnées de la Station", Kind::Item},
    {0, "options", "&Options", Kind::Menu},
    {1, "locazim", "&Locator/Distance/Azimut", Kind::Item},
    {1, "telecommande", "&Télécommande antenne déconnectée", Kind::Check},
    {1, "testrotor", "Test des &Rotors", Kind::Item},
    {1, radioLinkItem, "Télécommande &radio (Doppler)", Kind::Check},
    {0, "Renovation", "&Rénover", Kind::Menu},
    {1, "renovcarte", "&Carte(s) seule(s)", Kind::Item},
    {1, "renovtabl", "&Tableaux seuls", Kind::Item},
    {1, "plan", "&Arrière-plan seul", Kind::Item},
    {1, "ecran", "&Ecran en totalité", Kind::Item},
    {0, "listing", "&Listes", Kind::Item},
    {0, "soleil", "&Soleil", Kind::Menu},
    {1, "traceligne", "Tracer &Ligne Médiane", Kind::Check},
    {1, "zonegrise", "Tracer &Zone Grise", Kind::Check},
    {1, "effaceligne", "&Effacer Ligne ou Zone", Kind::Item},
    {0, "lune", "&Lune", Kind::Menu},
    {1, "lignelune", "Tracer &Ligne Médiane", Kind::Check},
    {1, "effacelune", "&Effacer Phase ou Ligne", Kind::Item},
    {0, "veille", "&Veille", Kind::Item},
    {0, "info", "&Info(*)", Kind::Menu},
    {1, "information", "&Ajouter info", Kind::Item},
    {1, "infoefface", "&Effacer info", Kind::Item},
    {1, "defecran", "&Définition écran", Kind::Item},
    {0, "notices", "&Doc", Kind::Menu},
    {1, "nouveau", "&Nouveautés", Kind::Item},
    {1, "document1", "&Documentation", Kind::Item},
    {0, "horloge", "&Horl.", Kind::Item},
    {0, "programmes", "&Programme(s) à lancer", Kind::Menu},
    {1, "winpack", "&WINPACK 6.2", Kind::Item},
    {1, "tpk181", "&TPK 1.82", Kind::Item},
    {1, "amatcom", "&RTTY/CW/AMTOR", Kind::Item},
};

// Items that other parts of the program drive through their QAction directly.
bool WiredElsewhere(const std::string& name) {
    return name == "autostart" || name == "manuelstart";
}

// The names the start-up code knows some items by.
const std::map<std::string, std::string> aliases = {{"automatique", "autostart"},
                                                    {"manuel", "manuelstart"},
                                                    {"cercle", "satcercle"},
                                                    {"go", "start"}};

std::string Resolve(const std::string& name) {
    const auto it = aliases.find(name);
    return it == aliases.end() ? name : it->second;
}

QString Colour(Color c) {
    return QString("#%1").arg(c & 0xFFFFFF, 6, 16, QChar('0'));
}

} // namespace

MainWindow::MainWindow(Program& program, MainSurfaces& surfaces, WindowDevices devices)
    : program_(program), surfaces_(surfaces), devices_(devices), view_(*this),
      tables_(program, surfaces, view_), tableSink_(devices.fs),
      driver_(program, devices.pump, devices.dialogs, devices.clock, devices.beep, displays(),
              tableSink_),
      listCommands_(program, devices.fs, devices.dialogs, devices.clock, *this),
      form2_(std::make_unique<StartScreen>()),
      startController_(std::make_unique<StartController>(program, devices.pump, surfaces,
                                                         form2_->picture(), *this)),
      form6_(new NoticeWindow(program, this)) {
    drawingArea_ = new QWidget(this);
    drawingArea_->installEventFilter(this);
    setCentralWidget(drawingArea_);
    // The drawing area takes a new size at once (the menu bar growing a line, say): an
    // animated change would lay the window out again at every step.
    setAnimated(false);
    surfaces_.form.setGeometry(0, 0, designWidth, designHeight);
    // The colour-depth test: a colour read back unchanged means more than 256 colours.
    surfaces_.form.setBackColor(0xFF7800);
    surfaces_.form.clear();
    FillSatelliteColours(view_, ColourDepthOf(surfaces_.form.pixel(500, 500)));
    buildAreas(drawingArea_);
    InitialiseMainSurfaces(surfaces_, view_);
    view_.layout = ComputeScreenLayout(designWidth, designHeight);
    PlaceAreas(surfaces_, view_);
    // Until a start command lays the window out, only the start-up pictures are shown.
    for (Canvas* area :
         {&surfaces_.Image1, &surfaces_.Image10, &surfaces_.Image2, &surfaces_.Image4,
          &surfaces_.Image13, &surfaces_.sattelec, &surfaces_.azimelev, &surfaces_.Ecouleimage,
          &surfaces_.nextPass, &surfaces_.stockage})
        area->hide();
    surfaces_.Image3.setGeometry(555, 30, 83, 19);
    surfaces_.titreImage14.setGeometry(420, 60, 211, 99);
    program_.menus.setListener([this](const std::string& name) { showMenuState(name); });
    InitialiseMainMenus(program_);
    buildMenus();
    stationRotor_ = std::make_unique<StationRotorCommands>(
        *this, program_, surfaces_, view_, devices_.dialogs, devices_.fs, devices_.launcher);
    stationRotor_->wireMenus();
    connectDriver();
    buildListWindows();
    form4_ = std::make_unique<GlobeViewWindow>(
        program_, view_, GlobeWindowDevices{devices_.dialogs, devices_.clock, devices_.fs}, *this);
    setCommand("visuglobe", [this] { openGlobeView(false); });
    setCommand("visuorbite", [this] { openGlobeView(true); });
    skyPlot_ = std::make_unique<SkyPlotWindow>(program_);
    setCommand(skyPlotItem, [this] {
        if (skyPlot_->isVisible()) {
            skyPlot_->closeWindow();
            return;
        }
        // First shown in the lower middle of the main window, clear of its menus and of the
        // right-hand column; afterwards where the user left it.
        if (!skyPlot_->testAttribute(Qt::WA_Moved)) {
            const QRect main = frameGeometry();
            skyPlot_->move(main.center().x() - skyPlot_->width() / 2,
                           std::max(main.top(), main.bottom() - skyPlot_->height() - 60));
        }
        skyPlot_->open();
    });
    buildTextWindows();
    connect(form2_->suiteButton(), &QPushButton::clicked, this,
            [this] { startController_->suite(); });
    showControls();
}

MainWindow::~MainWindow() {
    program_.menus.setListener({});
}

void MainWindow::buildAreas(QWidget* central) {
    MainSurfaces& s = surfaces_;
    for (Canvas* canvas : AllSurfaces(s))
        if (canvas != &s.Image15) canvasWidgets_.push_back(new CanvasWidget(*canvas, central));
    const auto widgetOf = [this](const Canvas& canvas) {
        for (CanvasWidget* w : canvasWidgets_)
            if (&w->canvas() == &canvas) return w;
        return canvasWidgets_.front();
    };
    // The Moon phase picture and the strip's footnote stand inside the strip.
    CanvasWidget* strip = widgetOf(s.Image10);
    canvasWidgets_.push_back(new CanvasWidget(s.Image15, strip));
    for (CanvasWidget* w : canvasWidgets_) {
        const Canvas* c = &w->canvas();
        const bool clickable = c == &s.form || c == &s.Image1 || c == &s.Image2 || c == &s.Image6 ||
                               c == &s.Image7 || c == &s.Image9 || c == &s.Image10 ||
                               c == &s.Image11 || c == &s.Image12 || c == &s.Image15;
        if (!clickable) continue;
        w->onDoubleClick(
            [this](int, double, double) { DoubleClickMain(program_, surfaces_, view_); });
        if (c == &s.Image2)
            w->onClick([this](int, double, double y) {
                ClickSatelliteColumn(program_, surfaces_, view_, devices_.dialogs, y);
            });
        else if (c != &s.form && c != &s.Image15)
            w->onClick([this, c](int, double x, double y) {
                ClickCanvas(program_, surfaces_, view_, devices_.dialogs, *c, x, y);
            });
    }

    // The boxes' font, smooth as the window's own text.
    boxFont_ = QFont(qtFont(columnBoxFont).family());
    boxFont_.setPointSizeF(columnBoxFont.size);
    const auto box = [&](const std::string& name, QWidget* parent) {
        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromStdString(name));
        label->setFont(boxFont_);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->hide();
        textBoxes_[name] = label;
    };
    for (const char* name : {"Texte1", "Texte2", "Duree", "Tempstexte", "positiontexte"})
        box(name, central);
    box("Texte3", strip);
    box("EcouleTexte", widgetOf(s.Ecouleimage));
    box("commanderotor", widgetOf(s.Image14));
    enter_ = new QPushButton("ENTER", central);
    enterFont_ = enter_->font();
    enter_->hide();
    connect(enter_, &QPushButton::clicked, this, [this] { runCommand("Enter"); });
}

void MainWindow::applyZoom(double zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    for (CanvasWidget* w : canvasWidgets_)
        w->setZoom(zoom);
    // The pictures are drawn again at the new resolution by the rescale and the run's
    // restart; the satellite column is drawn only when its list changes, so it is drawn
    // here, once the resizes of a drag have settled.
    if (shownOnce_) QTimer::singleShot(0, this, [this] { drawListLegend(); });
    const auto zoomed = [zoom](QFont font) {
        font.setPointSizeF(font.pointSizeF() * zoom);
        return font;
    };
    for (const auto& [name, label] : textBoxes_)
        label->setFont(zoomed(boxFont_));
    enter_->setFont(zoomed(enterFont_));
    showControls();
}

// The window's own surface covers the whole drawing area as shown at the zoom.
void MainWindow::fitFormToDrawingArea() {
    surfaces_.form.setGeometry(0, 0, static_cast<int>(std::ceil(drawingArea_->width() / zoom_)),
                               static_cast<int>(std::ceil(drawingArea_->height() / zoom_)));
}

void MainWindow::showControls() {
    const MainControls& c = view_.controls;
    const std::pair<const char*, const ControlState*> boxes[] = {
        {"Texte1", &c.Texte1},           {"Texte2", &c.Texte2},
        {"Texte3", &c.Texte3},           {"Duree", &c.Duree},
        {"Tempstexte", &c.Tempstexte},   {"positiontexte", &c.positiontexte},
        {"EcouleTexte", &c.EcouleTexte}, {"commanderotor", &c.commanderotor}};
    for (const auto& [name, state] : boxes) {
        QLabel* label = textBoxes_.at(name);
        QString text = QString::fromStdString(state->text);
        text.replace("\r\n", "\n");
        label->setText(text);
        label->setGeometry(zoomedRect(state->place.left, state->place.top, state->place.width,
                                      state->place.height, zoom_));
        label->setStyleSheet(QString("color: %1; background-color: %2")
                                 .arg(Colour(state->foreColor), Colour(state->backColor)));
        label->setVisible(state->visible);
        label->raise();
    }
    const ControlState& e = c.Enter;
    enter_->setText(QString::fromStdString(e.text.empty() ? "ENTER" : e.text));
    enter_->setGeometry(
        zoomedRect(e.place.left, e.place.top, e.place.width, e.place.height, zoom_));
    enter_->setEnabled(e.enabled);
    enter_->setVisible(e.visible);
    if (e.visible) enter_->raise();
}

QAction* MainWindow::addItem(QMenu* menu, const std::string& name, const QString& caption,
                             bool checkable) {
    QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    action->setCheckable(checkable);
    items_[name] = action;
    // The check mark set by code elsewhere is the item's state too.
    connect(action, &QAction::toggled, this, [this, name](bool checked) {
        if (!syncingMenus_) program_.menus.setChecked(name, checked);
    });
    connect(action, &QAction::triggered, this, [this, name, action](bool) {
        // A click does not toggle the mark by itself: the command decides.
        if (action->isCheckable()) {
            syncingMenus_ = true;
            action->setChecked(!action->isChecked());
            syncingMenus_ = false;
            program_.menus.setChecked(name, action->isChecked());
        }
        runCommand(name);
    });
    return action;
}

void MainWindow::buildMenus() {
    QMenu* top = nullptr;
    QMenu* sub = nullptr;
    for (const Entry& e : menuTree) {
        QMenu* parent = e.level == 0 ? nullptr : e.level == 1 ? top : sub;
        const QString caption = QString::fromUtf8(e.caption);
        if (e.kind == Kind::Separator) {
            if (parent) parent->addSeparator();
            continue;
        }
        if (e.kind == Kind::Menu) {
            QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            menus_[e.name] = m;
            (e.level == 0 ? top : sub) = m;
            continue;
        }
        QAction* action = addItem(parent, e.name, caption, e.kind == Kind::Check);
        if (e.level == 0) top = nullptr;
        action->setEnabled(false); // until it has a command
    }
    // The commands of the screen's look, the tables and the display types.
    const auto command = [this](const char* name, std::function<void()> run) {
        setCommand(name, [this, run = std::move(run)] {
            program_.run.userSignal = 1;
            run();
        });
    };
    for (short type = TableDisplay; type <= VisibleHemisphere; ++type)
        command(displayTypeItems[type], [this, type] {
            ChooseDisplayType(program_, surfaces_, view_, devices_.dialogs, type);
        });
    command("précisnorm", [this] { ChooseNormalPrecision(program_, surfaces_, view_); });
    command("précisaméliorée", [this] { SetImprovedPrecision(program_, surfaces_, view_); });
    for (OrbitModel model : {OrbitModel::Kepler, OrbitModel::Sgp4})
        command(orbitModelItems[static_cast<std::size_t>(model)],
                [this, model] { ChooseOrbitModel(program_, surfaces_, view_, model); });
    command("renovcarte", [this] { RenewMapsOnly(program_, view_); });
    command("renovtabl", [this] { RenewTables(program_, surfaces_, view_); });
    command("plan", [this] { DrawBackground(program_, surfaces_, view_); });
    command("ecran", [this] { RenewScreen(program_, surfaces_, view_); });
    command("information", [this] { AddFootnote(program_, view_); });
    command("infoefface", [this] { EraseFootnotes(view_); });
    command("defecran",
            [this] { ShowScreenDefinition(program_, devices_.dialogs, windowStateCode()); });
    command("satcercle", [this] { ChooseSatelliteImage(program_, view_, 0); });
    command("satantenne", [this] { ChooseSatelliteImage(program_, view_, 1); });
    command("avectrace", [this] { ChooseTraces(program_, view_, true); });
    // Each click turns the names over; the run goes on.
    setCommand(satelliteNamesItem, [this] {
        ShowSatelliteNames(program_, surfaces_, view_, !program_.screen.satelliteNames);
    });
    command("sanstrace", [this] { ChooseTraces(program_, view_, false); });
    command("coulecran",
            [this] { ChangeScreenColours(program_, surfaces_, view_, devices_.dialogs); });
    // The Sun and Moon views.
    for (const char* item : {"traceligne", "zonegrise", "lignelune"})
        command(item, [this, item = std::string(item)] {
            EnterLineView(program_, surfaces_, view_, devices_.dialogs, globeWindowVisible(), item);
        });
    command("effaceligne", [this] { EraseLineView(program_, surfaces_, view_); });
    command("effacelune", [this] { EraseMoonView(program_, surfaces_, view_); });
    command("phaselune", [this] { EnterPhaseMode(program_, surfaces_, view_, devices_.dialogs); });
    for (const char* name : {"autostart", "manuelstart"})
        items_.at(name)->setEnabled(true);
    // Opening "&Go" ends the start reminder; "&Rénover" and "&Info(*)" end a wait.
    connect(menus_.at("start"), &QMenu::aboutToShow, this, [this] { program_.run.runPhase = 1; });
    for (const char* name : {"Renovation", "info"})
        connect(menus_.at(name), &QMenu::aboutToShow, this,
                [this] { program_.run.userSignal = 1; });
    // A menu given a command runs it as it opens ("Me&nu").
    for (const auto& [name, m] : menus_)
        connect(m, &QMenu::aboutToShow, this, [this, name = name] { runCommand(name); });
    // Show the states the program starts with.
    for (const auto& [name, action] : items_)
        showMenuState(name);
    for (const auto& [name, m] : menus_)
        showMenuState(name);
}

void MainWindow::setCommand(const std::string& name, std::function<void()> command) {
    const std::string key = Resolve(name);
    commands_[key] = std::move(command);
    // Menus take their command as they open (buildMenus); items are enabled by it.
    if (QAction* action = item(key)) action->setEnabled(program_.menus.enabled(key));
}

void MainWindow::runCommand(const std::string& name) {
    const auto it = commands_.find(name);
    if (it != commands_.end() && it->second) it->second();
}

void MainWindow::showMenuState(const std::string& name) {
    const MenuItemState state = program_.menus.state(name);
    syncingMenus_ = true;
    if (const auto it = items_.find(name); it != items_.end()) {
        QAction* action = it->second;
        if (action->isCheckable()) action->setChecked(state.checked);
        const bool wired = commands_.count(name) != 0 || WiredElsewhere(name);
        action->setEnabled(state.enabled && wired);
        action->setVisible(state.visible);
    } else if (const auto m = menus_.find(name); m != menus_.end()) {
        m->second->menuAction()->setVisible(state.visible);
        m->second->setEnabled(state.enabled);
    }
    syncingMenus_ = false;
}

QAction* MainWindow::item(const std::string& name) const {
    auto it = items_.find(Resolve(name));
    return it == items_.end() ? nullptr : it->second;
}

QMenu* MainWindow::menu(const std::string& name) const {
    auto it = menus_.find(Resolve(name));
    return it == menus_.end() ? nullptr : it->second;
}

AreaRect MainWindow::placeTwips() const {
    const QRect frame = frameGeometry();
    return {frame.left() * twipsPerPixel, frame.top() * twipsPerPixel,
            frame.width() * twipsPerPixel, frame.height() * twipsPerPixel};
}

short MainWindow::windowStateCode() const {
    // Shown maximised, the window's sizes are the maximised ones even before the window
    // manager has given them.
    return isMaximized() || awaitingMaximise_ ? 2 : 0;
}

void MainWindow::placeOnScreen(WindowSizeTwips size) {
    const QRect frame = frameGeometry();
    const AreaRect place = FitOnScreen(
        {frame.left(), frame.top(), size.width / twipsPerPixel, size.height / twipsPerPixel},
        screenArea());
    setWindowTwips(place.width * twipsPerPixel, place.height * twipsPerPixel);
    if (place.left == frame.left() && place.top == frame.top()) return;
    adjusting_ = true;
    move(place.left, place.top);
    adjusting_ = false;
}

void MainWindow::setWindowTwips(int widthTwips, int heightTwips) {
    // The window's outer size includes the frame and the menu bar around the drawing area.
    const QSize outer = frameGeometry().size();
    const QSize inner = size();
    const int w = widthTwips / twipsPerPixel - (outer.width() - inner.width());
    const int h = heightTwips / twipsPerPixel - (outer.height() - inner.height());
    // A pixel lost in the twips rounding is no reason to resize again.
    if (std::abs(w - inner.width()) <= 1 && std::abs(h - inner.height()) <= 1) return;
    adjusting_ = true;
    resize(w, h);
    adjusting_ = false;
}

void MainWindow::scaleScreen(bool rescale) {
    // The layout works on the drawing size divided by the zoom: the screen definition and
    // the drawing sizes of the screen file are those; the window sizes stay real twips.
    const ZoomedDrawing seen = ZoomDrawing(drawingArea_->width(), drawingArea_->height());
    WindowFacts facts;
    facts.drawingWidth = seen.width;
    facts.drawingHeight = seen.height;
    facts.windowState = windowStateCode();
    const AreaRect place = placeTwips();
    facts.widthTwips = place.width;
    facts.heightTwips = place.height;
    facts.resolutionChanged = seen.zoom != zoom_ || newPixelRatio_;
    if (newPixelRatio_) zoom_ = 0; // every area takes the screen's new pixels
    newPixelRatio_ = false;
    applyZoom(seen.zoom);
    fitFormToDrawingArea();
    const ScaleResult r = echelleecran(program_, surfaces_, view_, facts, rescale);
    if (r.restoreDrawingSize) {
        adjusting_ = true;
        showNormal();
        const QSize extra = size() - drawingArea_->size();
        resize(program_.screen.screenWidth + extra.width(),
               program_.screen.screenHeight + extra.height());
        adjusting_ = false;
        // A screen definition within the design size is shown unzoomed.
        applyZoom(ZoomDrawing(drawingArea_->width(), drawingArea_->height()).zoom);
        fitFormToDrawingArea();
    }
    if (r.moveToSavedPlace && !isMaximized()) {
        const auto& g = program_.screen.geometry;
        const AreaRect place = KeepOnScreen({g[1][0] / twipsPerPixel, g[2][0] / twipsPerPixel,
                                             frameGeometry().width(), frameGeometry().height()},
                                            screenArea());
        adjusting_ = true;
        move(place.left, place.top);
        adjusting_ = false;
    }
}

// The size rule of the normal state: the aspect kept, never smaller than the design size
// nor larger than the screen.
void MainWindow::applyNormalSizeRule() {
    // Until the window manager maximises a window shown maximised, its sizes are not the
    // user's: the rule waits.
    if (isMaximized() || isMinimized() || awaitingMaximise_) return;
    auto& g = program_.screen.geometry;
    const AreaRect place = placeTwips();
    WindowSizeTwips size{place.width, place.height};
    int drawingWidth = drawingArea_->width(), drawingHeight = drawingArea_->height();
    if (g[0][0] == 2 && g[3][0] > 0 && g[4][0] > 0) {
        // Back from a maximised start: the normal geometry saved at the last exit, with the
        // drawing area it gives.
        const QSize extra = frameGeometry().size() - drawingArea_->size();
        size = {g[3][0], g[4][0]};
        drawingWidth = g[3][0] / twipsPerPixel - extra.width();
        drawingHeight = g[4][0] / twipsPerPixel - extra.height();
    }
    g[0][0] = 0;
    // The size asked for is given at once or later by the window manager: decided once,
    // from the size the user gave.
    placeOnScreen(KeepWindowAspect(size, drawingWidth, drawingHeight, program_.screen.screenWidth,
                                   program_.screen.screenHeight, zoom_));
    fitFormToDrawingArea();
}

void MainWindow::drawingResized() {
    fitFormToDrawingArea();
    if (adjusting_ || !shownOnce_) return;
    ScreenSettings& screen = program_.screen;
    auto& g = screen.geometry;
    if (isMaximized()) awaitingMaximise_ = false;
    applyNormalSizeRule();
    RunState& run = program_.run;
    run.userSignal = 1;
    view_.orbitSeparatorOff = 1;
    if (minimised_) return;
    // A rescale the cycle has not taken up yet (4) is done again when the window has
    // changed size since: a resize arriving meanwhile, the window manager's answer to the
    // size asked above included, must not leave the layout at a size the window no longer
    // has.
    const ZoomedDrawing seen = ZoomDrawing(drawingArea_->width(), drawingArea_->height());
    const bool laidOut = seen.zoom == zoom_ && !newPixelRatio_ &&
                         seen.width == screen.screenWidth && seen.height == screen.screenHeight;
    if (run.runPhase == 6 || run.runPhase == 1 || (run.runPhase == 4 && !laidOut)) {
        view_.rescaleAsked = true;
        view_.mapsRenewed = 0;
        scaleScreen(true);
        surfaces_.form.clear();
        view_.newLayout = true;
        run.displayType = run.lastDisplayType;
        for (const char* overlay : {"zonegrise", "traceligne", "lignelune"})
            if (program_.menus.checked(overlay)) run.displayType = SunMoonOverlay;
        if (program_.menus.checked("listeacces")) run.displayType = TableDisplay;
        if (program_.menus.checked("phaselune")) run.displayType = Planisphere;
        ShowDisplayAreas(program_, surfaces_, view_);
        // The globe view opened over the table keeps the space display, whose strip lines
        // hold the followed satellite's trace; the table areas stay.
        if (form4_->isOpen() && run.displayType == TableDisplay) run.displayType = GlobeDisplay;
        run.runPhase = 4;
        view_.rescaleAsked = false;
    }
    if (!isMaximized() && !awaitingMaximise_) {
        const AreaRect place = placeTwips();
        const int left = (g[3][2] - 120 - place.width) / 2;
        const int top = (g[4][2] - place.height) / 6;
        if (left > 0 && top >= 0) {
            const AreaRect centred =
                KeepOnScreen({left / twipsPerPixel, top / twipsPerPixel,
                              place.width / twipsPerPixel, place.height / twipsPerPixel},
                             screenArea());
            adjusting_ = true;
            move(centred.left, centred.top);
            adjusting_ = false;
            g[1][0] = static_cast<short>(centred.left * twipsPerPixel);
        }
        if (form4_->isOpen()) form4_->followMainWindow();
    }
    if (run.displayType == TableDisplay) {
        view_.links.redrawTitlePicture();
        view_.titleCounter = 1;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == drawingArea_ && event->type() == QEvent::Resize) drawingResized();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) return;
    // On a screen of another pixel ratio every picture is drawn again at its pixels, as
    // after a resize.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
        newPixelRatio_ = true;
        drawingResized();
    });
    ScreenSettings& screen = program_.screen;
    // The state saved at the last exit: a maximised one gives the normal geometry back at
    // the first resize in the normal state.
    screen.geometry[0][0] = screen.windowState;
    if (screen.windowState == 0 && screen.geometry[3][0] > 0 && screen.geometry[4][0] > 0)
        setWindowTwips(screen.geometry[3][0], screen.geometry[4][0]);
    // The satellite image style read from the screen file leaves one of the two checked.
    program_.menus.setChecked(screen.satelliteImageStyle != 0 ? "satcercle" : "satantenne", false);
    program_.menus.setChecked(satelliteNamesItem, screen.satelliteNames);
    program_.menus.setChecked(
        orbitModelItems[static_cast<std::size_t>(program_.station.orbitModel)], true);
    shownOnce_ = true;
    QTimer::singleShot(0, this, [this] { scaleScreen(false); });
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (!shownOnce_ || isMaximized() || isMinimized() || awaitingMaximise_) return;
    // The normal-state place is remembered for the screen file.
    const AreaRect place = placeTwips();
    ScreenSettings& screen = program_.screen;
    screen.windowLeft = ClampedInteger<short>(place.left);
    screen.windowTop = ClampedInteger<short>(place.top);
    screen.geometry[1][0] = screen.windowLeft;
    screen.geometry[2][0] = screen.windowTop;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Maximised by the window manager (our own showMaximized changes the state before
    // the window is shown).
    if (isMaximized() && isVisible()) awaitingMaximise_ = false;
    // Un-maximised: the rules of a resize at once (the saved normal geometry after a
    // maximised start, a new layout); the size the window manager gives back may bring no
    // resize of its own.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMaximized) && isVisible()) drawingResized();
    // Coming back from the taskbar redraws nothing: the pictures are kept.
    if (isMinimized()) {
        minimised_ = true;
        program_.run.userSignal = 1;
    } else if (minimised_) {
        minimised_ = false;
        // Resized while minimised (the window manager may do so): laid out now; at the
        // same size the pictures are simply shown again.
        const ZoomedDrawing seen = ZoomDrawing(drawingArea_->width(), drawingArea_->height());
        if (seen.zoom != zoom_ || seen.width != program_.screen.screenWidth ||
            seen.height != program_.screen.screenHeight)
            drawingResized();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only the user's close box asks; any other close ends the program at once.
    if (event->spontaneous() && !RunExitSequence(program_, devices_.dialogs, devices_.fs, *this)) {
        event->ignore();
        return;
    }
    event->accept();
    devices_.pump.requestExit(0);
    QCoreApplication::quit();
}

} // namespace nuvek
