// The main window Form1: its picture areas placed by the screen layout, its text boxes and
// "ENTER" button, the menu tree with the program's item names, the resize rule and the
// close box. The drawing and the commands themselves live in views/ and driver/; the
// window shows the surfaces and the menu states, hands the user's commands to them, and
// is every display the driver and the views talk to (main_window_displays.cpp and the
// files of the other windows). Like the
// program's Form1 it owns its timers: the start screen's with Minuterie1 and Minuterie4,
// and the calculation driver.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/doc_window.h"
#include "app/exit_sequence.h"
#include "app/globe_window.h"
#include "app/locator_window.h"
#include "app/sky_plot_window.h"
#include "app/start_controller.h"
#include "app/station_rotor_commands.h"
#include "app/table_browser_window.h"
#include "core/program.h"
#include "docviewer/doc_viewer.h"
#include "driver/driver.h"
#include "driver/table_display.h"
#include "elements/list_choice.h"
#include "elements/list_commands.h"
#include "elements/list_window.h"
#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/process_launcher.h"
#include "platform/qt/qt_downloader.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"
#include "views/screen_commands.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace nuvek {

class CanvasWidget;
class ListChoiceWindow;
class ListWindow;
class TransponderWindow;
class NoticeWindow;
class StartScreen;

// What the window and its commands work through.
struct WindowDevices {
    EventPump& pump;
    Dialogs& dialogs;
    Clock& clock;
    Beep& beep;
    FileSystem& fs;
    ProcessLauncher& launcher;
    Printer& printer;
};

class MainWindow final : public QMainWindow,
                         public MapOutput,
                         public ColumnOutput,
                         public WindowControl,
                         public ListWindows,
                         public GlobeWindow,
                         public ViewLinks,
                         public StartLinks,
                         public ExitLinks,
                         public ListWindowView,
                         public ListWindowLinks,
                         public ListChoiceLinks,
                         public GlobeWindowLinks,
                         public DocWindowLinks,
                         public TableBrowserLinks,
                         public LocatorLinks {
public:
    MainWindow(Program& program, MainSurfaces& surfaces, WindowDevices devices);
    ~MainWindow() override;

    Driver& driver() { return driver_; }
    StartScreen& startScreen() { return *form2_; }
    StartController& startController() { return *startController_; }
    NoticeWindow& noticeWindow() { return *form6_; }
    ListWindow& listWindow() { return *form3_; }
    ListWindowCommands& listWindowCommands() { return *form3Commands_; }
    // The transponder dialog last opened, nullptr before the first opening.
    TransponderWindow* transponderWindow() { return transponders_.get(); }
    ListChoiceWindow& listChoiceWindow() { return *form5_; }
    ListChoice& listChoice() { return *form5Choice_; }
    const ListWindowSurfaces& listSurfaces() const { return listSurfaces_; }
    const ListChoiceSurfaces& listChoiceSurfaces() const { return choiceSurfaces_; }
    GlobeViewWindow& globeWindow() { return *form4_; }
    // The sky plot of the followed satellite's pass, to be fed its pass and live place.
    SkyPlotWindow& skyPlotWindow() { return *skyPlot_; }
    StationRotorCommands& stationRotor() { return *stationRotor_; }
    // The stored-table browser, once opened.
    TableBrowserWindow* tableBrowserWindow() { return memoire_.get(); }
    DocWindow* docWindow() { return doc_.get(); }
    LocatorWindow* locatorWindow() { return locaz_.get(); }
    // Loads the list window and the list-choice window once the list files are read.
    void loadListWindows();

    // Menu items and menus by their program name ("tempsreel", "tableau", "Renovation"...).
    QAction* item(const std::string& name) const;
    QMenu* menu(const std::string& name) const;
    // Gives a command of another part of the program to its menu item (or to the "Enter"
    // button) and enables it; items without one are shown disabled.
    void setCommand(const std::string& name, std::function<void()> command);

    // The display state shared with the calculation cycle.
    MainView& view() { return view_; }

    // echelleecran on the window as it is now; rescale: the user resized the window.
    void scaleScreen(bool rescale);
    // How many times larger than their pixels the picture areas and text boxes are shown.
    double zoom() const { return zoom_; }
    // The window's outer size and position, twips.
    AreaRect placeTwips() const;
    short windowStateCode() const; // 0 normal, 2 maximised
    // The screen's area available to windows, pixels.
    AreaRect screenArea() const;
    // What the window manager's frame adds around the window, pixels.
    FrameMargins frameMargins() const;

    // MapOutput
    void sweepStarted() override;
    void plotSatellite(int satellite, int colour, int width) override;
    void renewMaps() override; // also ViewLinks
    void applyTraces(bool withTraces) override;
    void setTraceWord(const std::string& word) override;
    void hideMapSurfaces() override;
    void drawMapBackground() override;
    void redrawElevationCircle() override;
    int pickedSatellite() override;
    void startSunMoonOverlay(const SunMoonOverlayStart& start) override;
    bool sunMoonOverlayDone() override;
    void showSunMoonRow(const SunMoonRow& row) override;
    void abandonSunMoonView(const std::string& message) override;

    // ColumnOutput
    void layoutRightColumn() override;
    void showSatelliteColumn() override;
    void refreshSatelliteColumn() override;
    void noteMissingSatellite(const std::string& name) override;
    void showSatelliteName(const std::string& name) override;
    void showSatelliteOnDisplay(int index) override;
    void clearSatelliteOnDisplay() override;
    void hideSatelliteBoxes() override;
    void showAzimuthElevation(double azimuthDeg, double elevationDeg) override;
    void showDuration(const std::string& text) override;
    void showElapsed(const std::string& text, bool visible) override;
    void showElapsedTime(int hours, int minutes, int seconds) override;
    void showSimulatedElapsed(const std::string& text) override;
    void showModeText(const std::string& text, bool positionBox) override;
    void hidePositionText() override;
    void showClockAndDate() override;
    void refreshUtcClock() override;
    void refreshDateBanner() override;
    void publishRotor(double azimuthDeg, double elevationDeg, double dopplerKHz) override;
    void showNextPass(const std::string& text) override;
    void tuneRadio(const std::optional<RadioTarget>& target) override;
    void showFollowedPass(const std::string& name, const std::optional<PassTrack>& pass,
                          const std::optional<SkyPoint>& now) override;
    void setRotorText(const std::string& text) override;
    void showEnterButton(bool visible) override;
    std::string enterCaption() override;

    // WindowControl (applyPalette is also the start's: colours the window's areas from
    // the palette in force)
    void firstStartPreparation() override;
    void stopAutomaticStartTimer() override;
    void applyPalette() override;
    void hideStartLabel() override;
    void applyDisplayType() override;
    void redrawScreen() override;
    void rotorLinkDialog() override;
    void setSoundCaption(const std::string& caption) override;
    bool rescaling() override;
    bool showTitlePicture() override;
    void drawTitleText() override;
    void storageStarted(const std::vector<std::string>& noticeLines) override;
    void storageStopped() override;

    // ListWindows
    void showListChoiceWindow() override;
    bool listChoiceCountdownRunning() override;
    void stopListChoiceCountdown() override;

    // GlobeWindow
    bool globeWindowVisible() override;
    void chooseGlobeSubView(int subView) override;
    void closeGlobeView() override;
    void refreshGlobeView() override;
    void showGlobeView(bool orbit) override;

    // ViewLinks
    void controlsChanged() override;
    void writeScreenFile() override;
    void writeStationFile() override;
    void drawDateBlock() override;
    void redrawTitlePicture() override;
    void restartTitleTimer() override;
    void drawListLegend() override;
    void resetRefinementCounters() override;
    void resetPassSearch(int line) override;
    void resetStoredLines() override;
    void clearLastStoredLine() override;
    void showNoticeWindow(const std::array<std::string, 4>& lines) override;
    void hideNoticeWindow() override;
    void drawMaps() override;
    void restartLocalMap(short displayType) override;
    void markMapStart() override;
    void traceFileStep(int satellite) override;
    void requestGlobeRedraw() override;
    void hideGlobeWindow() override;
    void updateInfoPanel(int satellite) override;
    void resetMoonPhases() override;
    void requestMoonPhaseRedraw() override;

    // StartLinks
    void showMainWindow() override; // also ListWindowView
    void closeStartScreen() override;
    void automaticStart() override;
    void utcClockTicked(const std::string& utcTime) override;

    // ExitLinks
    bool sunOverlayDrawn() override;
    void eraseSunOverlay() override;
    void resetTraceFile() override;
    WindowPlacement placement() override;

    // ListWindowView
    void drawLeftList(const ElementList& list, char letter) override;
    void drawListB() override;
    void setLeftLabel(const std::string& text) override;
    void uncheckListea() override;
    void unloadListChoice() override;

    // ListWindowLinks
    void listControlsChanged() override;
    void focusChoiceList() override;
    void focusSuite() override;
    void requestFullRedraw() override;
    void listWindowClosed() override;

    // ListChoiceLinks (showDuration is also ColumnOutput's)
    void hideListChoice() override;
    void listChoiceTextsChanged() override;
    void listAReloaded() override;
    void restartTraces() override;

    // DocWindowLinks, TableBrowserLinks
    void documentationClosed() override;
    void tableBrowserClosed() override;

    // LocatorLinks
    void locatorControlsChanged() override;
    std::pair<int, int> placeLocatorWindow(LocatorPlace place) override;
    void redrawMainWindow() override;
    void closeLocatorWindow() override;

    // GlobeWindowLinks
    void globeViewClosed() override;
    void globeCaptionChanged(const std::string& caption) override;
    MainWindowPlace mainWindowPlace() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MenuEntry;
    void buildAreas(QWidget* central);
    void buildMenus();
    QAction* addItem(QMenu* menu, const std::string& name, const QString& caption, bool checkable);
    void runCommand(const std::string& name);
    void showMenuState(const std::string& name);
    void showControls();
    void drawingResized();
    void applyZoom(double zoom);
    void fitFormToDrawingArea();
    void setWindowTwips(int widthTwips, int heightTwips);
    // The window at that outer size, shrunk and moved as need be to stand on the screen.
    void placeOnScreen(WindowSizeTwips size);
    void applyNormalSizeRule();
    void connectDriver();
    void buildListWindows();
    // The windows of text: the stored-table browser, the documentation, the locator.
    void buildTextWindows();
    void openTableBrowser();
    void openDocumentation(DocKind kind);
    void openLocatorTool();
    QRect placeOverMainWindow() const;
    // "&Listes": the list window over the main window.
    void openListWindow();
    // "&Transpondeurs..." of the list window: the transponder dialog over it.
    void openTransponders();
    void centreListChoice();
    // "Surface visible du &Globe" and "Visualiser l'&Orbite".
    void openGlobeView(bool orbit);
    // The coast-line file the maps are drawn from.
    std::filesystem::path coastFile() const;
    Displays displays() { return {tables_, *this, *this, *this, *this, *this}; }

    Program& program_;
    MainSurfaces& surfaces_;
    WindowDevices devices_;
    MainView view_;
    SurfaceTables tables_;
    FileTableSink tableSink_;
    Driver driver_;
    ListCommands listCommands_;
    std::unique_ptr<StartScreen> form2_;
    std::unique_ptr<StartController> startController_;
    NoticeWindow* form6_ = nullptr;
    ListWindowSurfaces listSurfaces_;
    ListChoiceSurfaces choiceSurfaces_;
    std::unique_ptr<ListWindowCommands> form3Commands_;
    QtDownloader downloader_;
    std::unique_ptr<ListChoice> form5Choice_;
    // Windows of their own, not children: the main window hides while the list window
    // shows.
    std::unique_ptr<ListWindow> form3_;
    std::unique_ptr<ListChoiceWindow> form5_;
    // "&Transpondeurs..." of the list window, made again at each opening; a child of the
    // list window, so declared after it.
    std::unique_ptr<TransponderWindow> transponders_;
    std::unique_ptr<GlobeViewWindow> form4_;
    std::unique_ptr<SkyPlotWindow> skyPlot_;
    // The satellite and pass the sky plot was last given.
    std::string plottedName_;
    std::optional<DateTimeFields> plottedAos_;
    CoastLines globeCoasts_;                      // read at the globe window's first opening
    std::unique_ptr<TableBrowserWindow> memoire_; // made at its first opening
    std::unique_ptr<DocWindow> doc_;
    std::unique_ptr<LocatorWindow> locaz_; // made at its first opening; keeps the table
    bool listWindowsLoaded_ = false;
    bool fullRedrawAsked_ = false;
    std::string captionBeforeStorage_;
    std::map<std::string, QAction*> items_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, std::function<void()>> commands_;
    std::vector<CanvasWidget*> canvasWidgets_;
    std::map<std::string, QLabel*> textBoxes_;
    QPushButton* enter_ = nullptr;
    QFont boxFont_;
    QFont enterFont_;
    QWidget* drawingArea_ = nullptr;
    double zoom_ = 1;
    bool newPixelRatio_ = false; // moved to a screen of another pixel ratio, not yet laid out
    bool adjusting_ = false;     // our own resize in progress
    bool shownOnce_ = false;
    bool minimised_ = false;
    bool awaitingMaximise_ = false; // shown maximised, not yet maximised by the window manager
    bool syncingMenus_ = false;
    std::unique_ptr<StationRotorCommands> stationRotor_;
};

} // namespace nuvek
