/*
 * Connects the calculation driver to the main window through the driver's hook objects, each
 * filled with lambdas that hold the window, program, surfaces, view or file system by reference.
 * ConnectDriverToWindow runs the steps in order: menu commands, a new cycle display from
 * MakeTableDisplay, start hooks, title timer hooks, storage hooks, then the UTC refresh. The order
 * matters: firstStartPreparation is wrapped only after ConnectStartHooks has set it, and
 * display.redrawScreen is set only after the whole display has been replaced.
 */
#include "app/window_hooks.h"

#include <QAction>

#include "driver/table_display.h"
#include "views/background.h"
#include "views/screen_commands.h"
#include "views/start_drawing.h"
#include "views/storage_notice.h"

namespace nuvek {

namespace {

void ConnectStartHooks(StartHooks& h, MainWindow& window, Program& program, MainSurfaces& s) {
    MainView& view = window.view();
    MainControls& c = view.controls;
    // Each change to a control's state is followed by the controlsChanged hook, so the window can
    // show it.
    const auto changed = [&view] { Call(view.hooks.controlsChanged); };
    // Rescales the screen with false, then prints the loading message at the top-left of the
    // cleared loading label.
    h.firstStartPreparation = [&, changed] {
        window.scaleScreen(false);
        s.etiquettecharge.clear();
        s.etiquettecharge.setCurrentPosition(0, 0);
        s.etiquettecharge.print(program.run.loadingMessage);
    };
    h.hideStartLabel = [&s] { s.etiquettecharge.hide(); };
    // The coast lines are not drawn yet: the series of maps is empty, and its end hides
    // the loading frame as a complete series does.
    h.drawMapBackground = [&s] { s.etiquettecharge.hide(); };
    h.hideMapSurfaces = [&s] {
        // Hides the four map areas Image1, Image6, Image7 and Image9.
        for (Canvas* area : {&s.Image1, &s.Image6, &s.Image7, &s.Image9})
            area->hide();
    };
    h.layoutRightColumn = [&s, &view] { PlaceAreas(s, view); };
    h.showClockAndDate = [&s, &c, changed] {
        s.Image3.show();
        c.Texte1.visible = true;
        changed();
    };
    h.applyDisplayType = [&program, &s, &view] {
        // Maps are allowed for every display type except TableDisplay. newLayout is set before
        // ApplyDisplayType runs.
        view.mapsAllowed = program.run.displayType != TableDisplay;
        view.newLayout = true;
        ApplyDisplayType(program, s, view);
    };
    h.redrawScreen = [&program, &s, &view] { RenewScreen(program, s, view); };
    h.hideSatelliteBoxes = [&s] {
        s.sattelec.hide();
        s.azimelev.hide();
    };
    h.setTraceWord = [&view](const std::string& word) { view.traceWord = word; };
    h.showDuration = [&c, changed](const std::string& text) {
        c.Duree.text = text;
        c.Duree.visible = true;
        changed();
    };
    h.showElapsed = [&s, &c, changed](const std::string& text, bool visible) {
        c.EcouleTexte.text = text;
        c.EcouleTexte.visible = visible;
        s.Ecouleimage.setVisible(visible);
        changed();
    };
    h.showModeText = [&c, changed](const std::string& text, bool positionBox) {
        // The flag chooses the position box or the time box. Either one is made visible with the
        // new text.
        ControlState& box = positionBox ? c.positiontexte : c.Tempstexte;
        box.text = text;
        box.visible = true;
        changed();
    };
    h.hidePositionText = [&c, changed] {
        c.positiontexte.visible = false;
        changed();
    };
    // An empty caption on the Enter control reads as "ENTER".
    h.enterCaption = [&c] { return c.Enter.text.empty() ? std::string("ENTER") : c.Enter.text; };
    h.setSoundCaption = [&window](const std::string& caption) {
        // When the window has no "basculson" item, nothing happens.
        if (QAction* item = window.item("basculson"))
            item->setText(QString::fromStdString(caption));
    };
}

// While a table is stored the caption says so and a notice stands over the display.
void ConnectStorage(TableStorage& storage, MainWindow& window, Program& program, MainSurfaces& s) {
    StorageHooks hooks;
    hooks.started = [&window, &program, &s](const std::vector<std::string>& lines) {
        const QString caption = window.windowTitle();
        // The title is kept in a dynamic property of the window. If stopped runs without started,
        // the property is invalid and the title is left alone.
        window.setProperty("captionBeforeStorage", caption);
        // Keeps at most the first 42 characters of the title before adding the storage mark.
        window.setWindowTitle(caption.left(42) + QString::fromUtf8("  --->  (stockage en cours)"));
        const bool mapDisplay = program.run.displayType >= Planisphere;
        // Map displays, meaning types from Planisphere on, have their maps renewed before the
        // notice is drawn over them.
        if (mapDisplay) Call(window.view().hooks.renewMaps);
        ShowStorageNotice(s.stockage, lines, mapDisplay, window.view().layout.scaleX,
                          window.view().layout.scaleY);
    };
    hooks.stopped = [&window, &s] {
        const QVariant caption = window.property("captionBeforeStorage");
        if (caption.isValid()) window.setWindowTitle(caption.toString());
        s.stockage.hide();
    };
    storage.setHooks(std::move(hooks));
}

} // namespace

void ConnectDriverToWindow(Driver& driver, MainWindow& window, Program& program,
                           MainSurfaces& surfaces, const FileSystem& fs) {
    for (const auto& [name, command] : driver.commands())
        window.setCommand(name, command);
    MainView& view = window.view();
    CycleDisplay& display = driver.display();
    // Assigning a new CycleDisplay replaces every callback set on it earlier. redrawScreen and
    // refreshUtcClock are therefore set only after this line.
    display = MakeTableDisplay(program, surfaces, view);
    display.redrawScreen = [&program, &surfaces, &view] { RenewScreen(program, surfaces, view); };
    ConnectStartHooks(driver.startHooks(), window, program, surfaces);
    TitleTimerHooks& title = driver.titleTimer().hooks();
    title.loadTitlePicture = [&program, &surfaces, &fs] {
        return surfaces.titreImage14.loadPicture(
            fs.resolve(program.paths.mapsDir + "\\nuvek919.bmp"));
    };
    title.drawTitleText = [&program, &surfaces] {
        DrawTitlePicture(surfaces.titreImage14, program.paths.dataVersion);
    };
    title.rescaling = [&view] { return view.rescaleAsked; };
    // The first start also starts the title picture's timer.
    StartHooks& start = driver.startHooks();
    // Captures by value the firstStartPreparation set by ConnectStartHooks and runs it before
    // starting the title timer. It is empty-checked, because an empty std::function would throw if
    // called.
    start.firstStartPreparation = [prepare = start.firstStartPreparation, &driver] {
        if (prepare) prepare();
        driver.titleTimer().start();
    };
    ConnectStorage(driver.storage(), window, program, surfaces);
    // A new UTC day or a clock set by hand: the date block follows at once; the clock box
    // follows at the clock timer's next second.
    const auto refreshDate = [&view] { Call(view.hooks.drawDateBlock); };
    start.refreshUtcClock = refreshDate;
    display.refreshUtcClock = refreshDate;
}

} // namespace nuvek
