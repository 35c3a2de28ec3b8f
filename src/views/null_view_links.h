// View links that lead nowhere: the view tests draw without the rest of the program.
#pragma once

#include "views/view_links.h"

namespace nuvek {

// Each link overridden here has an empty body and ignores its arguments, such as the pass index or
// the four notice lines. Code under test can call these links in any order and as often as it
// likes, and nothing is drawn, written, hidden or reset through them.
class NullViewLinks : public ViewLinks {
public:
    void controlsChanged() override {}
    void writeScreenFile() override {}
    void writeStationFile() override {}
    void drawDateBlock() override {}
    void redrawTitlePicture() override {}
    void restartTitleTimer() override {}
    void drawListLegend() override {}
    void resetRefinementCounters() override {}
    void resetPassSearch(int) override {}
    void resetStoredLines() override {}
    void clearLastStoredLine() override {}
    void showNoticeWindow(const std::array<std::string, 4>&) override {}
    void hideNoticeWindow() override {}
    void drawMaps() override {}
    void renewMaps() override {}
    void restartLocalMap(short) override {}
    void markMapStart() override {}
    void traceFileStep(int) override {}
    void requestGlobeRedraw() override {}
    void hideGlobeWindow() override {}
    void updateInfoPanel(int) override {}
    void resetMoonPhases() override {}
    void requestMoonPhaseRedraw() override {}
};

} // namespace nuvek
