#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include "app/main_window.h"
#include "core/palette.h"
#include "files/station_file.h"
#include "platform/canvas_image.h"
#include "platform/headless/headless_event_pump.h"
#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "platform/qt/canvas_widget.h"
#include "station/station_files.h"
#include "support/test_paths.h"
#include "views/tables.h"

namespace nuvek {
namespace {

// Windows need a QApplication; it is made before any test asks for a plain GUI one.
class WidgetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "nuvek-app-test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: the platform's input devices go at exit before a static
        // application would, and its destructor would find them gone.
        new QApplication(argc, argv);
    }
};
[[maybe_unused]] const auto* const widgetsEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
        : fs(root.path()),
          window(program, surfaces, {pump, dialogs, clock, beep, fs, launcher, printer}) {
        std::filesystem::create_directories(root / "data");
        program.paths.dataDir = "C:\\DATA";
        program.screen.screenWidth = 638;
        program.screen.screenHeight = 440;
    }

    // A real-time planisphere run whose window the user resizes to a drawing area of
    // width x height.
    void showRunningResizedTo(int width, int height) {
        window.show();
        QApplication::processEvents();
        program.run.runPhase = 1;
        program.run.lastDisplayType = Planisphere;
        program.run.calcMode = RealTime;
        FillPalette(program.palette, 0);
        window.applyPalette();
        const QSize extra = window.size() - window.centralWidget()->size();
        window.resize(width + extra.width(), height + extra.height());
        QApplication::processEvents();
    }

    void trigger(const std::string& name) {
        QAction* action = window.item(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    test::TempDir root;
    FileSystem fs;
    Program program;
    MainSurfaces surfaces;
    ScriptedDialogs dialogs;
    FakeClock clock{LocalDateTime{2026, 12, 12, 21, 0, 0}};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingProcessLauncher launcher;
    RecordingPrinter printer;
    MainWindow window;
};

struct ItemCase {
    const char* name;
    const char* caption;
};

TEST_F(MainWindowTest, MenuItemsCarryTheirCaptions) {
    const ItemCase items[] = {
        {"autostart", "&Automatique"},
        {"manuelstart", "&Manuel"},
        {"tempsreel", "Calcul en temps &Réel"},
        {"listeacces", "&Liste des Orbites accessibles"},
        {"tableau", "&Tableau"},
        {"planisphere", "&Planisphère"},
        {"globe", "&Globe terrestre(espace 3D)"},
        {"azimutcarte", "Carte &Azimutale"},
        {"sphere", "&Hémisphère terrestre(visible)"},
        {"précisnorm", "Précision &Simple"},
        {"précisaméliorée", "Précision &Améliorée"},
        {"renovcarte", "&Carte(s) seule(s)"},
        {"renovtabl", "&Tableaux seuls"},
        {"plan", "&Arrière-plan seul"},
        {"ecran", "&Ecran en totalité"},
        {"information", "&Ajouter info"},
        {"infoefface", "&Effacer info"},
        {"defecran", "&Définition écran"},
        {"satcercle", "&Cercle"},
        {"satantenne", "Cercle + &Antennes"},
        {"avectrace", "&Avec"},
        {"sanstrace", "&Sans"},
        {"coulecran", "&Couleurs d'écran"},
        {"basculson", "&Son ON"},
        {"nomsatcartes", "&Noms des satellites sur les cartes"},
    };
    for (const ItemCase& c : items) {
        QAction* action = window.item(c.name);
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->text().toStdString(), c.caption);
    }
    // The storage items are states that other commands read.
    for (const char* name : {"stocktab", "nontable"})
        EXPECT_TRUE(window.item(name)->isCheckable()) << name;
    EXPECT_EQ(window.menu("Renovation")->title().toStdString(), "&Rénover");
    EXPECT_EQ(window.menu("info")->title().toStdString(), "&Info(*)");
    EXPECT_EQ(window.menu("go"), window.menu("start"));
    EXPECT_EQ(window.item("automatique"), window.item("autostart"));
    EXPECT_EQ(window.item("cercle"), window.item("satcercle"));
}

TEST_F(MainWindowTest, StartStatesOfTheMenus) {
    EXPECT_TRUE(window.item("précisnorm")->isChecked());
    EXPECT_FALSE(window.item("précisaméliorée")->isChecked());
    EXPECT_TRUE(window.item("basculson")->isChecked());
    // Nothing is stored yet.
    EXPECT_TRUE(window.item("nontable")->isChecked());
    EXPECT_FALSE(window.item("stocktab")->isChecked());
    // Of the outside programs only WINPACK is offered.
    EXPECT_TRUE(window.item("winpack")->isVisible());
    for (const char* name : {"tpk181", "amatcom"})
        EXPECT_FALSE(window.item(name)->isVisible()) << name;
    EXPECT_FALSE(window.item("amatcom")->isEnabled());
    // The working menus wait for the first start.
    EXPECT_FALSE(window.menu("Renovation")->menuAction()->isVisible());
    EXPECT_FALSE(window.menu("Menumodif")->menuAction()->isVisible());
    EXPECT_TRUE(window.menu("start")->menuAction()->isVisible());
    program.menus.setVisible("Renovation", true);
    EXPECT_TRUE(window.menu("Renovation")->menuAction()->isVisible());
    // The driver's commands and the windows' are there from the start.
    for (const char* name : {"stocktab", "lectab", "document1", "locazim"})
        EXPECT_TRUE(window.item(name)->isEnabled()) << name;
    // A menu given a command runs it as it opens.
    int opened = 0;
    window.setCommand("Menumodif", [&] { ++opened; });
    emit window.menu("Menumodif")->aboutToShow();
    EXPECT_EQ(opened, 1);
    // A check mark set on the item is the program's state too.
    window.item("cercle")->setChecked(false);
    EXPECT_FALSE(program.menus.checked("satcercle"));
}

TEST_F(MainWindowTest, TheNamesOnTheMapsFollowTheirMenuItemIntoTheScreenFile) {
    QAction* names = window.item("nomsatcartes");
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(window.menu("affiche")->actions().contains(names));
    EXPECT_TRUE(names->isCheckable());
    EXPECT_FALSE(names->isChecked());
    for (const bool on : {true, false}) {
        trigger("nomsatcartes");
        EXPECT_EQ(names->isChecked(), on);
        EXPECT_EQ(program.screen.satelliteNames, on);
        ASSERT_TRUE(WriteStationFiles(program, fs, 2));
        ScreenSettings read;
        ASSERT_TRUE(ParseScreenFile(test::readFile(root / "data" / "ecran91.dat"), read));
        EXPECT_EQ(read.satelliteNames, on);
    }
}

TEST_F(MainWindowTest, NamesReadFromTheScreenFileShowCheckedAtStart) {
    program.screen.satelliteNames = true;
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.item("nomsatcartes")->isChecked());
}

TEST_F(MainWindowTest, TheOrbitModelMenuSavesTheModelAndStartsTheCalculationOver) {
    EXPECT_EQ(window.menu("modele")->title().toStdString(), "Modèle d'&orbite");
    EXPECT_EQ(window.item("modelekepler")->text().toStdString(), "&Képlérien");
    EXPECT_EQ(window.item("modelesgp4")->text().toStdString(), "&SGP4/SDP4");
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.item("modelekepler")->isChecked());
    for (const auto& [item, model] : {std::pair{"modelesgp4", OrbitModel::Sgp4},
                                      std::pair{"modelekepler", OrbitModel::Kepler}}) {
        program.run.restartRequest = 0;
        trigger(item);
        EXPECT_EQ(program.station.orbitModel, model) << item;
        EXPECT_TRUE(window.item(item)->isChecked()) << item;
        EXPECT_EQ(window.item("modelesgp4")->isChecked(), model == OrbitModel::Sgp4);
        EXPECT_EQ(program.run.restartRequest, 1) << item;
        // Kept at once in the station file, as the last item of its third line.
        Program read;
        ASSERT_TRUE(ParseStationFile(test::readFile(root / "data" / "station91.dat"), read));
        EXPECT_EQ(read.station.orbitModel, model) << item;
    }
    // The model in force again: nothing to start over.
    program.run.restartRequest = 0;
    trigger("modelekepler");
    EXPECT_EQ(program.run.restartRequest, 0);
}

TEST_F(MainWindowTest, TheModelReadFromTheStationFileShowsCheckedAtStart) {
    program.station.orbitModel = OrbitModel::Sgp4;
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.item("modelesgp4")->isChecked());
    EXPECT_FALSE(window.item("modelekepler")->isChecked());
}

TEST_F(MainWindowTest, ARefusedDisplayTypeKeepsItsCheckMark) {
    program.menus.setChecked("listeacces", true);
    program.run.displayType = TableDisplay;
    program.menus.setChecked("tableau", true);
    dialogs.answer(Answer::Ok);
    trigger("planisphere");
    EXPECT_EQ(dialogs.last().title, "NUVEK919");
    EXPECT_FALSE(window.item("planisphere")->isChecked());
    EXPECT_TRUE(window.item("tableau")->isChecked());
    EXPECT_EQ(program.run.displayType, TableDisplay);
}

TEST_F(MainWindowTest, FootnoteBoxesFollowTheMenu) {
    program.run.displayType = TableDisplay;
    trigger("information");
    EXPECT_TRUE(window.view().controls.Texte2.visible);
    bool shown = false;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->text().startsWith("(*)= pour le Soleil\n")) shown = !label->isHidden();
    EXPECT_TRUE(shown);
    trigger("infoefface");
    EXPECT_FALSE(window.view().controls.Texte2.visible);
    EXPECT_EQ(program.run.userSignal, 1);
}

TEST_F(MainWindowTest, SavedColoursWriteTheStationFile) {
    FillPalette(program.palette, 0);
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    trigger("coulecran");
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[1].text, "On sauvegarde les couleurs?");
    ASSERT_TRUE(std::filesystem::exists(root / "data" / "station91.dat"));
    const std::string station = test::readFile(root / "data" / "station91.dat");
    // Line 2, item 5: the colour scheme now in force.
    const std::size_t line2 = station.find("\r\n") + 2;
    std::size_t item = line2;
    for (int k = 1; k < 5; ++k)
        item = station.find(',', item) + 1;
    EXPECT_EQ(station.substr(item, 2), "1,") << station;
}

TEST_F(MainWindowTest, TheTableWindowAsTheUserSeesIt) {
    window.resize(700, 520);
    window.show();
    QApplication::processEvents();
    program.run.runPhase = 1;
    program.run.calcMode = RealTime;
    program.lists.listA.origin = "NASA";
    program.lists.listB.referenceDay = "01-12-2026";
    program.station.callSign = "Q9ZZ";
    program.station.locator = "JN18EU";
    FillPalette(program.palette, 0);
    window.applyPalette();
    window.scaleScreen(false);
    program.menus.setVisible("Renovation", true);
    dialogs.answer(Answer::Ok);
    program.run.displayType = Planisphere;
    trigger("tableau");
    MainView& view = window.view();
    view.tablesRenewed = 0;
    RealTimeLine line;
    line.name = "Ao-10";
    line.azimuth = 123;
    line.elevation = 12;
    line.orbitNumber = 12345;
    line.range = 2345;
    line.altitude = 812;
    line.eventText = "Visible  ";
    line.beaconFrequency = 145.81;
    PrintRealTimeLine(program, surfaces, view, line);
    PrintDopplerCells(program, surfaces, view, line);
    QApplication::processEvents();
    EXPECT_TRUE(surfaces.Image1.visible());
    EXPECT_FALSE(surfaces.Image10.visible());
    EXPECT_TRUE(window.item("tableau")->isChecked());
    // Kept for a look at the whole window.
}

TEST_F(MainWindowTest, ResizingRescalesTheLayoutAndKeepsTheAspect) {
    showRunningResizedTo(766, 540);
    const AreaRect place = window.placeTwips();
    EXPECT_NEAR(double(place.width) / place.height, windowAspect, 0.01);
    EXPECT_EQ(program.run.runPhase, 4);
    EXPECT_EQ(program.run.displayType, Planisphere);
    // 766 wide is the design drawing zoomed 1.2 times; the height the aspect rule gave the
    // window is laid out too: the layout is the window's real drawing area unzoomed.
    const QSize drawing = window.centralWidget()->size();
    EXPECT_EQ(drawing.width(), 766);
    const ZoomedDrawing seen = ZoomDrawing(drawing.width(), drawing.height());
    EXPECT_EQ(window.zoom(), seen.zoom);
    EXPECT_NEAR(window.zoom(), 1.2, 0.01);
    EXPECT_EQ(program.screen.screenWidth, 638);
    EXPECT_EQ(program.screen.screenHeight, seen.height);
    EXPECT_FLOAT_EQ(window.view().layout.scaleX, 1.0f);
    EXPECT_TRUE(surfaces.Image6.visible());
    EXPECT_TRUE(surfaces.Image10.visible());
    EXPECT_FALSE(surfaces.Image1.visible());
    EXPECT_EQ(surfaces.Image6.width(), window.view().layout.Image6.width);
}

// The areas of the window itself (other windows it owns have their own).
std::vector<CanvasWidget*> CanvasWidgetsOf(const QWidget& window) {
    std::vector<CanvasWidget*> widgets;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (auto* c = dynamic_cast<CanvasWidget*>(w); c && c->window() == &window)
            widgets.push_back(c);
    return widgets;
}

TEST_F(MainWindowTest, ALargeWindowShowsItsAreasAndTextBoxesZoomed) {
    // As large as the test's screen (800 x 800) allows.
    showRunningResizedTo(780, 560);
    // Laid out again at the size the resize rule settled on.
    window.scaleScreen(true);
    const double zoom = window.zoom();
    const QSize drawing = window.centralWidget()->size();
    const ZoomedDrawing seen = ZoomDrawing(drawing.width(), drawing.height());
    EXPECT_EQ(zoom, std::min(drawing.width() / 638.0, drawing.height() / 440.0));
    ASSERT_GT(zoom, 1.2);
    // The screen definition is the drawing size divided by the zoom; the screen file
    // keeps the real window size in twips.
    EXPECT_EQ(program.screen.screenWidth, seen.width);
    EXPECT_EQ(program.screen.screenHeight, seen.height);
    EXPECT_EQ(program.screen.geometry[3][0], window.placeTwips().width);
    EXPECT_EQ(program.screen.geometry[4][0], window.placeTwips().height);
    EXPECT_EQ(program.screen.geometry[5][0], seen.width);
    EXPECT_EQ(program.screen.geometry[6][0], seen.height);
    // Every area is shown zoom times larger, at its zoomed place.
    const std::vector<CanvasWidget*> widgets = CanvasWidgetsOf(window);
    ASSERT_EQ(widgets.size(), 23u);
    for (const CanvasWidget* w : widgets) {
        const Canvas& c = const_cast<CanvasWidget*>(w)->canvas();
        EXPECT_EQ(w->geometry(), zoomedRect(c.left(), c.top(), c.width(), c.height(), zoom));
    }
    // The window's own surface covers the drawing area.
    EXPECT_GE(surfaces.form.width() * zoom, drawing.width());
    EXPECT_GE(surfaces.form.height() * zoom, drawing.height());
    // What the planisphere draws appears at zoomed pixels.
    CanvasWidget* map = nullptr;
    for (CanvasWidget* w : widgets)
        if (&w->canvas() == &surfaces.Image6) map = w;
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(surfaces.Image6.visible());
    surfaces.Image6.setDrawMode(DrawMode::Copy);
    surfaces.Image6.filledBox(40, 30, 79, 59, 0xFF0000);
    const QImage shown = map->grab().toImage();
    EXPECT_EQ(shown.size(), map->size());
    EXPECT_EQ(shown.pixel(static_cast<int>(60 * zoom), static_cast<int>(45 * zoom)) & 0xFFFFFF,
              0xFF0000u);
    EXPECT_NE(shown.pixel(static_cast<int>(100 * zoom), static_cast<int>(45 * zoom)) & 0xFFFFFF,
              0xFF0000u);
    // The text boxes and the "ENTER" button follow, their text too.
    const AreaRect& duree = window.view().controls.Duree.place;
    bool found = false;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 7 * zoom);
        if (label->geometry() == zoomedRect(duree.left, duree.top, duree.width, duree.height, zoom))
            found = true;
    }
    EXPECT_TRUE(found);
    const AreaRect& enter = window.view().controls.Enter.place;
    const QPushButton* button = nullptr;
    for (const QPushButton* b : window.findChildren<QPushButton*>())
        if (b->window() == &window) button = b;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(),
              zoomedRect(enter.left, enter.top, enter.width, enter.height, zoom));
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), QFont().pointSizeF() * zoom);

    // Too small: back to the design size, laid out at the size the window then has, which
    // is the design drawing area, zoomed no more than the few pixels it has beyond it.
    program.run.runPhase = 1;
    window.resize(500, 380);
    QApplication::processEvents();
    const QSize designDrawing = window.centralWidget()->size();
    EXPECT_EQ(window.zoom(), ZoomDrawing(designDrawing.width(), designDrawing.height()).zoom);
    EXPECT_LT(window.zoom(), 1.02);
    for (const CanvasWidget* w : CanvasWidgetsOf(window)) {
        const Canvas& c = const_cast<CanvasWidget*>(w)->canvas();
        EXPECT_EQ(w->geometry(),
                  zoomedRect(c.left(), c.top(), c.width(), c.height(), window.zoom()));
    }
    for (const QLabel* label : window.findChildren<QLabel*>())
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 7 * window.zoom());
}

TEST_F(MainWindowTest, AZoomedWindowShrinksByItsLowerEdge) {
    window.show();
    QApplication::processEvents();
    program.run.runPhase = 1;
    program.run.calcMode = RealTime;
    const QSize extra = window.size() - window.centralWidget()->size();
    window.resize(780 + extra.width(), 560 + extra.height());
    QApplication::processEvents();
    window.scaleScreen(true);
    QApplication::processEvents();
    ASSERT_GT(window.zoom(), 1.2);
    ASSERT_EQ(program.screen.screenWidth, 638); // the zoom follows the width
    // The width the layout in force was made for.
    const int width = static_cast<int>(std::lround(638 * window.zoom())) + extra.width();
    // Only the height is dragged: the width follows it, the height stays as dragged.
    program.run.runPhase = 1;
    window.resize(width, 580);
    QApplication::processEvents();
    EXPECT_NEAR(window.height(), 580, 2);
    const QRect frame = window.frameGeometry();
    EXPECT_NEAR(double(frame.width()) / frame.height(), windowAspect, 0.01);
}

TEST(CanvasWidget, AZoomedCanvasIsShownLargerAndClickedInItsOwnPixels) {
    Canvas canvas(100, 50);
    canvas.move(10, 20);
    canvas.setBackColor(0x0000FF);
    canvas.clear();
    canvas.filledBox(0, 0, 9, 9, 0xFFFF00);
    QWidget parent;
    CanvasWidget widget(canvas, &parent);
    std::vector<std::array<double, 3>> clicks;
    widget.onClick([&](int button, double x, double y) {
        clicks.push_back({double(button), x, y});
    });
    widget.setZoom(2.5);
    EXPECT_EQ(widget.geometry(), QRect(25, 50, 250, 125));
    // The canvas draws at the screen's pixels: what it draws next has sharp edges there.
    EXPECT_EQ(canvasImage(canvas).size(), QSize(250, 125));
    canvas.clear();
    canvas.filledBox(0, 0, 9, 9, 0xFFFF00);
    const QImage shown = widget.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(250, 125));
    EXPECT_EQ(shown.pixel(12, 12) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(shown.pixel(24, 24) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(shown.pixel(25, 24) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shown.pixel(40, 40) & 0xFFFFFF, 0x0000FFu);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 30), QPointF(50, 30), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (std::array<double, 3>{2, 20, 12}));
    // A canvas moved later takes its zoomed place.
    canvas.setGeometry(4, 4, 40, 20);
    EXPECT_EQ(widget.geometry(), QRect(10, 10, 100, 50));
}

TEST_F(MainWindowTest, BackFromAMaximisedStartTheNormalGeometryReturns) {
    program.screen.windowState = 2;
    program.screen.geometry[3][0] = 12000; // 800 x 600 pixels
    program.screen.geometry[4][0] = 9000;
    window.showMaximized();
    QApplication::processEvents();
    // Un-maximised, even with no resize.
    window.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(program.screen.geometry[0][0], 0);
    EXPECT_EQ(window.frameGeometry().width(), 800);
    // Then the aspect rule: 800 / 1.3285323.
    EXPECT_EQ(window.frameGeometry().height(), 602);
}

// Un-maximised after a maximised start, the window takes the normal geometry saved at the
// last exit, within the screen; while maximised, nothing of the maximised size is taken
// for the normal geometry.
TEST_F(MainWindowTest, UnMaximisedTheWindowStandsOnTheScreen) {
    struct Case {
        short widthTwips, heightTwips;
        QSize frame; // empty: shrunk to the screen
    };
    const Case cases[] = {
        {12000, 9000, {800, 602}}, // 800 x 600 pixels, then the aspect rule
        {30000, 22500, {}},        // saved on a larger screen
    };
    window.show();
    QApplication::processEvents();
    const AreaRect s = window.screenArea();
    const QRect screen(s.left, s.top, s.width, s.height);
    for (const Case& c : cases) {
        auto& g = program.screen.geometry;
        program.screen.windowState = 2;
        g[0][0] = 2;
        g[1][0] = 0;
        g[2][0] = 0;
        g[3][0] = c.widthTwips;
        g[4][0] = c.heightTwips;
        window.showMainWindow();
        QApplication::processEvents();
        ASSERT_TRUE(window.isMaximized());
        EXPECT_EQ(g[3][0], c.widthTwips);
        EXPECT_EQ(g[4][0], c.heightTwips);
        window.showNormal();
        QApplication::processEvents();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << c.widthTwips;
        if (!c.frame.isEmpty()) {
            EXPECT_EQ(frame.size(), c.frame);
        }
        EXPECT_NEAR(double(frame.width()) / frame.height(), windowAspect, 0.01);
    }
}

// However the window is dragged, and whatever size the resize rule then gives it, the
// layout is made for the size the window really has.
TEST_F(MainWindowTest, TheLayoutFollowsTheWindowThroughADrag) {
    showRunningResizedTo(1000, 760);
    const QSize extra = window.size() - window.centralWidget()->size();
    for (const QSize drag : {QSize(900, 690), QSize(700, 520), QSize(400, 300)}) {
        window.resize(drag + extra);
        QApplication::processEvents();
    }
    EXPECT_EQ(window.frameGeometry().width(), 9685 / 15);
    const QSize drawing = window.centralWidget()->size();
    const ZoomedDrawing seen = ZoomDrawing(drawing.width(), drawing.height());
    EXPECT_EQ(window.zoom(), seen.zoom);
    EXPECT_EQ(program.screen.screenWidth, seen.width);
    EXPECT_EQ(program.screen.screenHeight, seen.height);
    EXPECT_EQ(surfaces.Image2.left(), ComputeScreenLayout(seen.width, seen.height).Image2.left);
}

TEST_F(MainWindowTest, TooSmallAWindowReturnsToTheDesignSize) {
    window.show();
    QApplication::processEvents();
    window.resize(500, 380);
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().width(), 9685 / 15);
    EXPECT_EQ(window.frameGeometry().height(), 7290 / 15);
}

} // namespace
TEST_F(MainWindowTest, AWindowFarRightIsSavedWithoutWrapping) {
    window.setGeometry(2300, 40, 645, 486);
    const WindowPlacement p = window.placement();
    // 2300 px are 34500 twips: beyond the screen file's field, kept at its largest.
    EXPECT_EQ(p.left, 32767);
    EXPECT_GT(p.width, 0);
}

TEST_F(MainWindowTest, TheColumnBoxesShowWhatTheDriverSends) {
    window.showDuration("Durée:25h");
    EXPECT_EQ(window.view().controls.Duree.text, "Durée:25h");
    EXPECT_TRUE(window.view().controls.Duree.visible);
    window.showElapsed("Ecoulé:", true);
    EXPECT_TRUE(surfaces.Ecouleimage.visible());
    window.showModeText("Positions du", true);
    EXPECT_EQ(window.view().controls.positiontexte.text, "Positions du");
    window.hidePositionText();
    EXPECT_FALSE(window.view().controls.positiontexte.visible);
    window.setRotorText("Pas de Datas");
    EXPECT_EQ(window.view().controls.commanderotor.text, "Pas de Datas");
    EXPECT_EQ(window.enterCaption(), "ENTER");
    window.showEnterButton(true);
    EXPECT_TRUE(window.view().controls.Enter.visible);
}

// The mode box in the right-hand column: mode 4's six lines stand whole, the duration and
// elapsed-time boxes under them; back to another mode, the one-line box alone shows.
TEST_F(MainWindowTest, TheModeBoxHoldsItsLinesAboveTheDurationAndElapsedBoxes) {
    window.showDuration("Durée:24h");
    window.showElapsed("Ecoulé:", true);
    window.showModeText("Positions du\r\n31/12/99\r\n à 23:45\r\n  au \r\n01/01/00\r\n23:45", true);
    QApplication::processEvents();
    const MainControls& c = window.view().controls;
    const auto* box = window.findChild<QLabel*>("positiontexte");
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->height(), box->sizeHint().height());
    const ScreenLayout& l = window.view().layout;
    EXPECT_GE(c.Duree.place.top, c.positiontexte.place.top + c.positiontexte.place.height);
    EXPECT_GE(l.Ecouleimage.top, c.Duree.place.top + c.Duree.place.height);
    EXPECT_EQ(surfaces.Ecouleimage.top(), l.Ecouleimage.top);
    EXPECT_GE(l.Image13.top, l.Ecouleimage.top + l.Ecouleimage.height);
    EXPECT_GE(l.Image2.top, l.Image13.top + l.Image13.height);
    EXPECT_EQ(surfaces.Image2.top(), l.Image2.top);

    window.showModeText(" Temps Réel ", false);
    EXPECT_FALSE(c.positiontexte.visible);
    EXPECT_TRUE(c.Tempstexte.visible);
    EXPECT_EQ(
        c.Duree.place.top,
        ComputeScreenLayout(program.screen.screenWidth, program.screen.screenHeight).Duree.top);
}

// A new run's elapsed-time box starts blank: nothing of the real-time count stays beside
// the prediction's figure.
TEST_F(MainWindowTest, TheElapsedBoxOfANewRunStartsBlank) {
    window.showElapsed("", true);
    window.showSimulatedElapsed(" 2h05   ");
    const QImage fresh = canvasImage(surfaces.Ecouleimage).copy();
    window.showElapsedTime(12, 34, 56);
    window.showElapsed("", true);
    window.showSimulatedElapsed(" 2h05   ");
    EXPECT_EQ(canvasImage(surfaces.Ecouleimage), fresh);
}

// A new capture elevation shows in the legend beside the azimuthal map or the hemisphere;
// under the other display types the panel is hidden and left alone.
TEST_F(MainWindowTest, ANewCaptureElevationRedrawsTheLocalMapLegend) {
    for (const short type : {AzimuthalMap, VisibleHemisphere}) {
        SCOPED_TRACE(type);
        program.run.displayType = type;
        program.station.captureMinElevation = 5;
        window.redrawElevationCircle();
        const QImage before = canvasImage(surfaces.Image14).copy();
        program.station.captureMinElevation = 12.5;
        window.redrawElevationCircle();
        EXPECT_NE(canvasImage(surfaces.Image14), before);
    }
    program.run.displayType = Planisphere;
    const QImage shown = canvasImage(surfaces.Image14).copy();
    program.station.captureMinElevation = 20;
    window.redrawElevationCircle();
    EXPECT_EQ(canvasImage(surfaces.Image14), shown);
}

// The "&Soleil" and "&Lune" menus: their items, the view they bring during a real-time
// run, and the resize that keeps it.
TEST_F(MainWindowTest, TheSunAndMoonMenusEnterAndLeaveTheirViews) {
    const ItemCase items[] = {
        {"traceligne", "Tracer &Ligne Médiane"},   {"zonegrise", "Tracer &Zone Grise"},
        {"effaceligne", "&Effacer Ligne ou Zone"}, {"lignelune", "Tracer &Ligne Médiane"},
        {"effacelune", "&Effacer Phase ou Ligne"}, {"phaselune", "&Phases de la LUNE"},
    };
    for (const ItemCase& c : items)
        EXPECT_EQ(window.item(c.name)->text().toStdString(), c.caption) << c.name;
    EXPECT_EQ(window.menu("soleil")->title().toStdString(), "&Soleil");
    EXPECT_EQ(window.menu("lune")->title().toStdString(), "&Lune");
    // Nothing to erase yet.
    EXPECT_FALSE(window.item("effaceligne")->isEnabled());
    EXPECT_FALSE(window.item("effacelune")->isEnabled());

    showRunningResizedTo(638, 440);
    program.run.displayType = Planisphere;
    program.run.durationHours = 12;
    trigger("zonegrise");
    EXPECT_EQ(program.run.displayType, SunMoonOverlay);
    EXPECT_TRUE(window.item("zonegrise")->isChecked());
    EXPECT_FALSE(window.item("traceligne")->isChecked());
    EXPECT_TRUE(window.item("effaceligne")->isEnabled());
    EXPECT_TRUE(window.item("effacelune")->isEnabled());
    EXPECT_FALSE(window.item("phaselune")->isEnabled());
    EXPECT_FALSE(window.item("listeacces")->isEnabled());
    EXPECT_FALSE(window.menu("affiche")->isEnabled());
    EXPECT_TRUE(window.sunOverlayDrawn());

    // A resize brings the line view back, not the display type chosen last.
    const QSize extra = window.size() - window.centralWidget()->size();
    window.resize(700 + extra.width(), 483 + extra.height());
    QApplication::processEvents();
    EXPECT_EQ(program.run.displayType, SunMoonOverlay);

    trigger("effaceligne");
    EXPECT_EQ(program.run.displayType, Planisphere);
    EXPECT_EQ(program.run.calcMode, RealTime);
    EXPECT_FALSE(window.item("zonegrise")->isChecked());
    EXPECT_FALSE(window.item("effaceligne")->isEnabled());
    EXPECT_TRUE(window.item("phaselune")->isEnabled());
    EXPECT_TRUE(window.menu("affiche")->isEnabled());
    EXPECT_FALSE(window.sunOverlayDrawn());

    // The month view; a resize keeps the planisphere it shows.
    trigger("phaselune");
    EXPECT_TRUE(window.item("phaselune")->isChecked());
    EXPECT_FALSE(window.menu("soleil")->isEnabled());
    EXPECT_FALSE(window.item("lignelune")->isEnabled());
    EXPECT_EQ(program.table.count, 2);
    program.run.lastDisplayType = AzimuthalMap;
    window.resize(760 + extra.width(), 525 + extra.height());
    QApplication::processEvents();
    EXPECT_EQ(program.run.displayType, Planisphere);
    trigger("effacelune");
    EXPECT_FALSE(window.item("phaselune")->isChecked());
    EXPECT_TRUE(window.menu("soleil")->isEnabled());
    EXPECT_TRUE(window.item("lignelune")->isEnabled());
    EXPECT_FALSE(surfaces.Image15.visible());
}

} // namespace nuvek
