// The state of the main window's display that the drawing routines share: the screen
// layout, the text metrics of the tables, the table line memories, the controls that are
// not picture areas (text boxes, the "ENTER" button), and the links through which the
// display reaches the parts of the program drawn elsewhere (maps, title picture, list
// legend...). One MainView lives beside the Program for the whole run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "views/screen_layout.h"
#include "views/sun_moon_state.h"
#include "views/trace_state.h"
#include "views/view_links.h"

namespace nuvek {

// A text box or button of the main window: what the window shows of it.
struct ControlState {
    AreaRect place;
    bool visible = false;
    bool enabled = true;
    std::string text; // lines joined by CR LF
    Color foreColor = 0x000000;
    Color backColor = 0xFFFFFF;
};

struct MainControls {
    ControlState Texte1, Texte2, Texte3;
    ControlState Duree, Tempstexte, positiontexte, EcouleTexte;
    ControlState Enter; // the "ENTER" button (caption also "Globe" or "Orbite")
    ControlState commanderotor;
};

// What a real-time table line last printed, so that only the cells that changed are
// printed again. The numbers are -100 when the cell is to be printed anew.
struct TableLineMemory {
    std::string doppler, name, event, decay;
    enum Number {
        Colour,
        Azimuth,
        Elevation,
        Orbit,
        Distance,
        Altitude,
        Latitude,
        Longitude,
        Phase,
        FrequencyMark,
        NumberCount
    };
    std::array<double, NumberCount> numbers{-100, -100, -100, -100, -100,
                                            -100, -100, -100, -100, -100};
    bool blinkShown = false; // the "§" mark near the minimum elevation is on the line
    bool keplerian = false;  // the name carries the Keplerian model's "(K)"
};

struct MainView {
    explicit MainView(ViewLinks& viewLinks) : links(viewLinks) {}

    ScreenLayout layout;
    bool scaled = false;   // echelleecran ran once: the layout follows the screen definition
    int modeBoxHeight = 0; // of the mode box shown when it needs more than one line, pixels

    // The character cell of the main window's font ("A"), and the table line geometry.
    double charWidth = 0;
    double charHeight = 0;
    double tableLinePitch = 0; // 0.89 x charHeight
    double stripLinePitch = 0; // 0.97 x the height of "A" in the strip's own font
    double tableFirstLine = 5;
    double stripFirstLine = 2;
    double phaseHeadingX = 0; // where the month view's heading "Phase du jour" begins
    short headingsDrawn = 0;  // 1 once the strip headings are drawn
    short tablesRenewed = 0;  // set by RenewTables, cleared by the cycle after a sweep
    std::array<TableLineMemory, 17> lines{};
    // Per strip line: the owner mark and the last value shown (0..stripLines).
    std::vector<short> stripOwner;
    std::vector<double> stripLastValue;

    // Layout requests of the display type commands.
    bool mapsAllowed = true;
    bool newLayout = false;
    bool rescaleAsked = false;
    short mapsRenewed = 0;
    // The map series: maps drawn so far (5 when all are), and the map drawn next (1 to 5).
    short mapsDrawn = 0;
    short nextMap = 1;
    short titleCounter = 0;
    short globeRedrawCounter = 0;
    short azimuthRedrawSwitch = 0; // 2 after "Carte &Azimutale" was chosen
    // Set by a resize: the cycle leaves out the orbit separator line once.
    short orbitSeparatorOff = 0;

    // The colour table of the satellites: standard colours, some made lighter on a
    // display with more than 256 colours.
    std::array<Color, 16> satelliteColours{};
    int colourDepth = 1250; // 1250: more than 256 colours; 256 otherwise
    bool coloursChanged = false;
    short saveColoursAnswer = 0; // last answer to "On sauvegarde les couleurs?"

    // The satellite picked by a click on a map and how it is followed.
    short pickedSatellite = 0;
    short followState = 0;
    short pickState = 0;
    std::array<double, 3> markerPreviousPosition{-1, -1, -1};
    SatelliteTraces traces;
    SpaceScene space;
    TraceFileState traceFile;

    // A remembered satellite not found in the list in use, noted under the satellite column.
    std::string missingSatellite;

    // The trace word of the map legends: "Avec" or "Sans".
    std::string traceWord = "Avec";

    // The Sun/Moon line view and the Moon-phase month view.
    SunMoonViewState sunMoon;

    MainControls controls;
    ViewLinks& links;
};

} // namespace nuvek
