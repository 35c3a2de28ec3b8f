/*
 * Carries out the main window's screen commands. It places the canvases and controls from
 * view.layout, rescales the layout to the window, and chooses the display type and shows its
 * canvases. It also handles the menu choices for the satellite image, traces, colours and the
 * double click. Most paths end in RenewScreen, which renews the maps, the tables and the
 * background. Map drawing, file writing and control updates go through view.links. The flags
 * modeBoxHeight, newLayout, scaled and coloursChanged in the view carry state from one command to
 * the next.
 */
#include "views/screen_commands.h"

#include <cmath>

#include "core/format.h"
#include "core/observer.h"
#include "core/palette.h"
#include "views/background.h"
#include "views/column_boxes.h"
#include "views/local_map_legend.h"
#include "views/space_display.h"
#include "views/tables.h"

namespace nuvek {

void Place(Canvas& canvas, const AreaRect& r) {
    // The area's left, top, width and height become the canvas's geometry unchanged.
    canvas.setGeometry(r.left, r.top, r.width, r.height);
}

// Every control's place is copied from the layout first, and controlsChanged is called once at the
// end so that the link sees all places together.
void PlaceControls(MainView& view) {
    const ScreenLayout& l = view.layout;
    MainControls& c = view.controls;
    c.Texte1.place = l.Texte1;
    c.Texte2.place = l.Texte2;
    c.Texte3.place = l.Texte3;
    c.Tempstexte.place = l.Tempstexte;
    c.positiontexte.place = l.positiontexte;
    c.Duree.place = l.Duree;
    // The label over the left of the elapsed-time box, the figure printed beside it.
    c.EcouleTexte.place = {0, 0, ElapsedLabelWidth(), l.Ecouleimage.height};
    c.Enter.place = l.Enter;
    view.links.controlsChanged();
}

void FitModeBox(MainSurfaces& s, MainView& view, int lines) {
    // A box of more than one line takes the height its lines need.
    Canvas probe;
    probe.setFont(columnBoxFont);
    // Example: 3 lines with a text height of 13.4 give ceil(40.2) + 4 = 45 pixels. A single line
    // leaves modeBoxHeight at 0, and the column is then stacked with the Tempstexte height.
    const int height = static_cast<int>(std::ceil(lines * probe.textHeight())) + 4;
    view.modeBoxHeight = lines > 1 ? height : 0;
    ScreenLayout& l = view.layout;
    // Image2's top is kept to learn whether restacking moved it; the list legend is drawn again
    // only in that case.
    const int top = l.Image2.top;
    StackRightColumn(l, view.modeBoxHeight > 0 ? view.modeBoxHeight : l.Tempstexte.height);
    Place(s.Ecouleimage, l.Ecouleimage);
    Place(s.nextPass, l.nextPass);
    Place(s.Image13, l.Image13);
    Place(s.Image2, l.Image2);
    PlaceControls(view);
    if (l.Image2.top != top) view.links.drawListLegend();
}

namespace {

// The menu items of the five display types. CheckDisplayTypeItem checks displayTypeItems[type]
// among them.
const std::initializer_list<std::string_view> displayItems = {"tableau", "planisphere", "globe",
                                                              "azimutcarte", "sphere"};

} // namespace

void CheckDisplayTypeItem(Program& program, short type) {
    // A type outside TableDisplay..VisibleHemisphere leaves none of the five checked.
    if (type >= TableDisplay && type <= VisibleHemisphere)
        program.menus.checkOnly(displayTypeItems[type], displayItems);
    else
        for (std::string_view item : displayItems)
            program.menus.setChecked(item, false);
}

void InitialiseMainMenus(Program& program) {
    MenuStates& m = program.menus;
    m.setChecked("précisnorm", true);
    m.setChecked("vitnormale", true);
    m.setChecked("basculson", true);
    // Both image styles start checked; the screen file's style unchecks one of them.
    m.setChecked("satcercle", true);
    m.setChecked("satantenne", true);
    m.setChecked("avectrace", true);
    // Nothing is stored until "&Stockage des Tableaux".
    m.setChecked("nontable", true);
    // TPK and the RTTY/CW/AMTOR program are kept out of the menu.
    m.setVisible("tpk181", false);
    m.setVisible("amatcom", false);
    m.setEnabled("amatcom", false);
    // Nothing to erase before a Sun or Moon view is drawn.
    m.setEnabled("effaceligne", false);
    m.setEnabled("effacelune", false);
    // The working menus appear with the first start; until then "&Go" stands alone.
    for (const char* menu :
         {"Menumodif", "memoire", "qthstation", "options", "Renovation", "listing", "soleil",
          "lune", "veille", "info", "notices", "horloge", "programmes"})
        m.setVisible(menu, false);
}

ScaleResult echelleecran(Program& program, MainSurfaces& surfaces, MainView& view,
                         const WindowFacts& window, bool rescaleAsked) {
    ScaleResult result;
    ScreenSettings& screen = program.screen;
    bool taken = false;
    // Only a drawing area that differs from the stored screen size, or a resolution change, can
    // make the layout take a new size.
    if (window.drawingWidth != screen.screenWidth || window.drawingHeight != screen.screenHeight ||
        window.resolutionChanged) {
        // Mode 6 takes the window's size. It is chosen when the stored size is above the design
        // size, a rescale is asked, or the resolution changed; otherwise the mode is 7 and the
        // stored size stays.
        result.redrawMode = screen.screenWidth > designWidth || rescaleAsked ||
                                    screen.screenHeight > designHeight || window.resolutionChanged
                                ? 6
                                : 7;
        if (result.redrawMode == 6) {
            // Mode 9 is mode 6 for a view that has not yet been scaled.
            if (!view.scaled) result.redrawMode = 9;
            screen.screenWidth = static_cast<short>(window.drawingWidth);
            screen.screenHeight = static_cast<short>(window.drawingHeight);
            auto& g = screen.geometry;
            // The window's twips and drawing pixels go to rows 3 to 6: column 2 for window state
            // 2, column 0 otherwise.
            const std::size_t s = window.windowState == 2 ? 2 : 0;
            g[3][s] = static_cast<short>(window.widthTwips);
            g[4][s] = static_cast<short>(window.heightTwips);
            g[5][s] = static_cast<short>(window.drawingWidth);
            g[6][s] = static_cast<short>(window.drawingHeight);
            view.layout = ComputeScreenLayout(screen.screenWidth, screen.screenHeight);
            taken = true;
        }
    }
    // With mode 7 or no change, the layout comes from the stored size. A drawing area wider than
    // that sets runPhase to 4 and asks the caller to restore the drawing size.
    if (!taken) {
        view.layout = ComputeScreenLayout(screen.screenWidth, screen.screenHeight);
        if (window.drawingWidth > screen.screenWidth) {
            program.run.runPhase = 4;
            result.restoreDrawingSize = true;
        }
    }
    // Restacked after the fresh layout; without this, a mode box fitted by FitModeBox would lose
    // its height.
    if (view.modeBoxHeight > 0) StackRightColumn(view.layout, view.modeBoxHeight);
    view.scaled = true;
    result.moveToSavedPlace = window.windowState == 0;
    PlaceAreas(surfaces, view);
    // Both vectors get stripLines + 1 entries. resize keeps the existing entries and fills only
    // new ones: owners with 0, last values with -10.
    view.stripOwner.resize(static_cast<std::size_t>(view.layout.stripLines) + 1, 0);
    view.stripLastValue.resize(static_cast<std::size_t>(view.layout.stripLines) + 1, -10);
    if (result.redrawMode == 6 || result.redrawMode == 9) {
        view.mapsRenewed = 0;
        // The maps are drawn even when the table is shown: the orbit-list mode forces it.
        // The headings the series ends with set that mode's 24 hours; the run keeps its own.
        const short keptMode = program.run.calcMode;
        const float keptDuration = program.run.durationHours;
        program.run.calcMode = AccessibleOrbits;
        // Maps drawn before the first scaling are drawn again at the screen's pixels.
        if (result.redrawMode == 6 || (window.resolutionChanged && view.mapsDrawn > 0))
            view.links.drawMaps();
        program.run.calcMode = keptMode;
        program.run.durationHours = keptDuration;
        // The screen file is written only in window state 0, the same state that asks to move to
        // the saved place.
        if (window.windowState == 0) view.links.writeScreenFile();
    }
    return result;
}

// Every area is placed from view.layout, so the layout must be computed first, as echelleecran
// does before calling here.
void PlaceAreas(MainSurfaces& s, MainView& view) {
    const ScreenLayout& l = view.layout;
    Place(s.Image6, l.Image6);
    Place(s.Image5, l.Image5);
    Place(s.Image9, l.Image9);
    Place(s.Image7, l.Image7);
    Place(s.Image8, l.Image8);
    Place(s.Image14, l.Image14);
    Place(s.Image11, l.Image11);
    Place(s.Image12, l.Image12);
    Place(s.Image1, l.Image1);
    Place(s.Image10, l.Image10);
    PlacePhasePicture(s, view);
    Place(s.Image4, l.Image4);
    Place(s.titreImage14, l.titreImage14);
    Place(s.Image2, l.Image2);
    Place(s.Image13, l.Image13);
    Place(s.Image3, l.Image3);
    Place(s.sattelec, l.sattelec);
    Place(s.azimelev, l.azimelev);
    Place(s.Ecouleimage, l.Ecouleimage);
    Place(s.nextPass, l.nextPass);
    PlaceControls(view);
}

void ShowDisplayAreas(Program& program, MainSurfaces& s, MainView& view) {
    view.controls.Texte2.visible = false;
    view.controls.Texte3.visible = false;
    view.links.controlsChanged();
    short& type = program.run.displayType;
    // Without maps allowed, the type falls back to the table. The reference writes this back into
    // the run.
    if (!view.mapsAllowed) type = TableDisplay;
    // Types up to TableDisplay clear the table Image1; map types clear the strip Image10.
    if (type <= TableDisplay)
        s.Image1.clear();
    else
        s.Image10.clear();
    s.titreImage14.setVisible(type == TableDisplay &&
                              (program.run.runPhase == 1 || view.rescaleAsked));
    if (type == Planisphere) s.Image6.clear();
    // With the layout unchanged, only the table headings are redrawn, and the function returns
    // before any canvas is shown or hidden and before RenewScreen.
    if (!view.newLayout) {
        // The table surface just cleared keeps its headings, and its lines print again
        // whole: the map series may have laid the areas out a moment before.
        for (TableLineMemory& line : view.lines)
            line = TableLineMemory{};
        DrawTableHeadings(program, s, view);
        return;
    }
    // Image5 is hidden and Image4 shown for every type. The azimuthal and hemisphere cases hide
    // Image4 again.
    s.Image5.hide();
    s.Image4.show();
    switch (type) {
    case TableDisplay:
        for (Canvas* c :
             {&s.Image10, &s.Image7, &s.Image9, &s.Image11, &s.Image6, &s.Image12, &s.Image14})
            c->hide();
        s.Image1.show();
        break;
    case Planisphere:
    case SunMoonOverlay:
        s.Image6.show();
        for (Canvas* c : {&s.Image14, &s.Image11, &s.Image12, &s.Image7, &s.Image9})
            c->hide();
        // What is drawn now is the map: later drawing is cleared back to it.
        s.Image6.keepAsBackground();
        s.Image6.setRedrawCopy(false);
        s.Image10.show();
        s.Image1.hide();
        break;
    case GlobeDisplay:
        s.Image9.show();
        s.Image7.show();
        for (Canvas* c : {&s.Image11, &s.Image14, &s.Image12, &s.Image1, &s.Image6})
            c->hide();
        s.Image10.show();
        for (Canvas* c : {&s.Image7, &s.Image5, &s.Image9})
            c->setRedrawCopy(false);
        view.links.requestGlobeRedraw();
        break;
    case AzimuthalMap:
        s.Image10.show();
        for (Canvas* c : {&s.Image4, &s.Image9, &s.Image7})
            c->hide();
        s.Image11.setRedrawCopy(false);
        s.Image11.show();
        DrawLocalMapLegend(program, s, view);
        s.Image14.show();
        for (Canvas* c : {&s.Image1, &s.Image6, &s.Image5, &s.Image12})
            c->hide();
        break;
    case VisibleHemisphere:
        s.Image10.show();
        // The azimuthal map shares the hemisphere's place: hidden too, or it would cover it.
        for (Canvas* c : {&s.Image4, &s.Image7, &s.Image9, &s.Image11})
            c->hide();
        s.Image12.setRedrawCopy(false);
        s.Image12.show();
        DrawLocalMapLegend(program, s, view);
        s.Image14.show();
        for (Canvas* c : {&s.Image1, &s.Image6, &s.Image5})
            c->hide();
        break;
    default:
        break;
    }
    // newLayout is cleared before RenewScreen, so the next call with the same layout takes the
    // short path above.
    view.newLayout = false;
    RenewScreen(program, s, view);
    // When phaselune is unchecked, tablesRenewed and mapsRenewed are set to 1 after the renewal;
    // when it is checked they stay as RenewScreen left them.
    if (!program.menus.checked("phaselune")) {
        view.tablesRenewed = 1;
        view.mapsRenewed = 1;
    }
}

void ApplyDisplayType(Program& program, MainSurfaces& surfaces, MainView& view) {
    CheckDisplayTypeItem(program, program.run.displayType);
    // The engine's station is prepared from program.station before the maps are drawn.
    // markMapStart comes last, after the areas and any space display are set up.
    program.engine.station = PrepareStation(program.station);
    view.links.drawMaps();
    ShowDisplayAreas(program, surfaces, view);
    // The space display chosen during a run: its Earth and legends as a run starts them.
    if (program.run.displayType == GlobeDisplay) PrepareSpaceDisplay(program, surfaces, view);
    view.links.markMapStart();
}

std::string DisplayRefusalText() {
    return joinLines({"Mode d'affichage non autorisé", "dans ce Mode de Calcul ou si",
                      "vous utilisez un Seul Satellite", "d'une Liste.",
                      "Passez en Calcul Temps Réel", "ou prenez une Liste complète."});
}

bool ChooseDisplayType(Program& program, MainSurfaces& surfaces, MainView& view, Dialogs& dialogs,
                       short type) {
    // With listeacces checked only the table is accepted. The refusal shows its message, returns
    // false and changes nothing.
    if (type != TableDisplay && program.menus.checked("listeacces")) {
        dialogs.message(DisplayRefusalText(), "NUVEK919");
        return false;
    }
    const short previous = program.run.displayType;
    // The type and the per-type steps below are applied even when the type equals the previous
    // one. Only ApplyDisplayType and restartLocalMap are skipped then.
    program.run.displayType = type;
    program.run.lastDisplayType = type;
    view.mapsAllowed = type != TableDisplay;
    view.newLayout = true;
    CheckDisplayTypeItem(program, type);
    switch (type) {
    case TableDisplay:
        view.tableFirstLine = 5;
        surfaces.Image1.dropBackground();
        surfaces.titreImage14.show();
        break;
    case GlobeDisplay:
        // With a selected satellite the maps are renewed before the globe redraw is asked.
        if (!program.run.selectedSatellite.empty()) view.links.renewMaps();
        view.links.requestGlobeRedraw();
        break;
    case AzimuthalMap:
        surfaces.Image4.hide();
        view.azimuthRedrawSwitch = 2;
        break;
    default:
        break;
    }
    if (type == previous) return true;
    ApplyDisplayType(program, surfaces, view);
    // The local maps restart only after ApplyDisplayType has shown their canvases.
    if (type == AzimuthalMap || type == VisibleHemisphere) view.links.restartLocalMap(type);
    return true;
}

void RenewMapsOnly(Program& program, MainView& view) {
    // In the accessible-orbits mode the maps are left as they are.
    if (program.run.calcMode == AccessibleOrbits) return;
    view.links.renewMaps();
}

void RenewScreen(Program& program, MainSurfaces& surfaces, MainView& view) {
    RenewMapsOnly(program, view);
    RenewTables(program, surfaces, view);
    // headingsDrawn is set between the tables and the background, in that order.
    view.headingsDrawn = 1;
    DrawBackground(program, surfaces, view);
    view.links.requestMoonPhaseRedraw();
}

std::string ScreenDefinitionText(const Program& program, short windowState) {
    const auto& g = program.screen.geometry;
    const std::size_t s = windowState == 2 ? 2 : 0;
    // The first line always reads column 2. The second reads the column that echelleecran fills
    // for this window state: for window state 0 it shows g[5][0] x g[6][0].
    return "Définition de l'écran    =  " + NumberText(static_cast<double>(g[5][2])) + " x" +
           NumberText(static_cast<double>(g[6][2])) + crlf + crlf +
           "Dimensions de l'image = " + NumberText(static_cast<double>(g[5][s])) + " x" +
           NumberText(static_cast<double>(g[6][s]));
}

void ShowScreenDefinition(const Program& program, Dialogs& dialogs, short windowState) {
    dialogs.message(ScreenDefinitionText(program, windowState), "NUVEK919");
}

void ChooseSatelliteImage(Program& program, MainView& view, short style) {
    program.screen.satelliteImageStyle = style;
    // The maps are renewed with the new style before the menu check moves. Style 0 checks
    // satcercle, and any other style checks satantenne.
    view.links.renewMaps();
    program.menus.checkOnly(style == 0 ? "satcercle" : "satantenne", {"satcercle", "satantenne"});
}

void ChooseTraces(Program& program, MainView& view, bool withTraces) {
    program.menus.checkOnly(withTraces ? "avectrace" : "sanstrace", {"avectrace", "sanstrace"});
    // traceWord keeps the chosen option's word. The maps are renewed only in real time.
    view.traceWord = withTraces ? "Avec" : "Sans";
    if (program.run.calcMode == RealTime) view.links.renewMaps();
}

void ChangeScreenColours(Program& program, MainSurfaces& surfaces, MainView& view,
                         Dialogs& dialogs) {
    bool switched = false;
    // The question is asked only when the applied scheme is the station's. A Yes toggles the
    // scheme between 0 and 1.
    if (program.palette.appliedScheme == program.station.colourScheme &&
        dialogs.message("Changer les couleurs", "NUVEK919", DialogButtons::YesNo,
                        DialogIcon::Question, 2) == Answer::Yes) {
        switched = true;
        program.station.colourScheme = program.station.colourScheme == 0 ? 1 : 0;
        view.coloursChanged = true;
        FillPalette(program.palette, program.station.colourScheme);
        ApplyPaletteColours(program, surfaces, view);
        // The map backgrounds take the new colours: drawn as for the planisphere.
        const short kept = program.run.displayType;
        program.run.displayType = Planisphere;
        view.links.drawMaps();
        program.run.displayType = kept;
        ShowDisplayAreas(program, surfaces, view);
    }
    // coloursChanged is set by a switch and never cleared here. The palette is refilled from the
    // station's scheme only until the first switch; after that, later calls skip this refill.
    if (!view.coloursChanged) {
        FillPalette(program.palette, program.station.colourScheme);
        ApplyPaletteColours(program, surfaces, view);
    }
    RenewScreen(program, surfaces, view);
    // The save question follows only a switch, but the kept answer is read on every call: once Yes
    // is given, every later call writes the station file.
    if (switched)
        view.saveColoursAnswer =
            static_cast<short>(dialogs.message("On sauvegarde les couleurs?", "NUVEK919",
                                               DialogButtons::YesNo, DialogIcon::Question, 2));
    if (view.saveColoursAnswer == static_cast<short>(Answer::Yes)) view.links.writeStationFile();
}

void DoubleClickMain(Program& program, MainSurfaces& surfaces, MainView& view) {
    MenuStates& m = program.menus;
    // Leaving the orbit or globe view: the last display type comes back, both items are unchecked,
    // and the Enter button is relabelled and hidden.
    if (m.checked("visuorbite") || m.checked("visuglobe")) {
        program.run.displayType = program.run.lastDisplayType;
        m.setChecked("visuorbite", false);
        m.setChecked("visuglobe", false);
        view.controls.Enter.text = "ENTER";
        view.controls.Enter.visible = false;
        view.links.controlsChanged();
        view.links.hideGlobeWindow();
        CheckDisplayTypeItem(program, program.run.displayType);
        if (program.run.displayType == TableDisplay) {
            surfaces.Image1.show();
            surfaces.titreImage14.show();
            surfaces.Image10.hide();
        }
    }
    const short type = program.run.displayType;
    // The tables are redrawn only when a satellite was picked and the type lies from Planisphere
    // to SunMoonOverlay.
    if (view.pickedSatellite != 0 && type >= Planisphere && type <= SunMoonOverlay)
        RenewTables(program, surfaces, view);
    // Nothing stays picked or followed, and pickState returns to 7. The globe window is hidden and
    // a globe redraw is asked on every double click.
    view.pickedSatellite = 0;
    view.followState = 0;
    view.pickState = 7;
    view.links.hideGlobeWindow();
    view.links.requestGlobeRedraw();
}

} // namespace nuvek
