// What the display routines of the main window reach outside the drawing: the maps, the
// title timer, the calculation's table memories, the other windows and the files. The
// main window implements every member; the view tests use NullViewLinks.
#pragma once

#include <array>
#include <string>

namespace nuvek {

class ViewLinks {
public:
    virtual ~ViewLinks() = default;
    // The window shows MainControls again.
    virtual void controlsChanged() = 0;
    virtual void writeScreenFile() = 0;  // ecran91.dat only
    virtual void writeStationFile() = 0; // station91.dat only
    // Week, day of the year and season note beside the clock.
    virtual void drawDateBlock() = 0;
    virtual void redrawTitlePicture() = 0;
    virtual void restartTitleTimer() = 0; // the 15-second timer of the title picture
    // The column of the satellites in use (Image2).
    virtual void drawListLegend() = 0;

    // The calculation's memories of the table lines, forgotten when the tables are drawn
    // anew: the improved precision's refinement counters, the orbit-list pass search of a
    // line, the stored lines and the last stored line.
    virtual void resetRefinementCounters() = 0;
    virtual void resetPassSearch(int line) = 0;
    virtual void resetStoredLines() = 0;
    virtual void clearLastStoredLine() = 0;

    // The notice window of the stationary satellites (modes 1 to 4): its four lines.
    virtual void showNoticeWindow(const std::array<std::string, 4>& lines) = 0;
    virtual void hideNoticeWindow() = 0;

    // The maps.
    virtual void drawMaps() = 0;  // the map backgrounds drawn again
    virtual void renewMaps() = 0; // the traces cleared
    // The azimuthal map or the hemisphere starts its traces again and is redrawn whole.
    virtual void restartLocalMap(short displayType) = 0;
    virtual void markMapStart() = 0;               // the cycle starts the maps' traces afresh
    virtual void traceFileStep(int satellite) = 0; // the real-time line's trace file step

    // The globe window and the satellite information panel.
    virtual void requestGlobeRedraw() = 0;
    virtual void hideGlobeWindow() = 0;
    virtual void updateInfoPanel(int satellite) = 0; // the picked satellite, globe shown

    // The Moon-phase month view.
    virtual void resetMoonPhases() = 0;
    virtual void requestMoonPhaseRedraw() = 0;
};

} // namespace nuvek
