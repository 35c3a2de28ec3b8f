// The calculation cycle's tables on the main window's surfaces: the prediction lines, the
// orbit headers, the orbit list and its next acquisitions, the decay report and the
// real-time lines (through the views' table routines).
#pragma once

#include "core/program.h"
#include "driver/displays.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"

namespace nuvek {

// The tables of the main window, drawn on `surfaces` with the metrics of `view`.
class SurfaceTables final : public TableOutput {
public:
    SurfaceTables(Program& program, MainSurfaces& surfaces, MainView& view);

    int rowsAvailable() override;
    double scaleY() override;
    void drawTableHeadings() override;
    void printOrbitHeader(int row, const std::string& text) override;
    void printPredictionLine(const PredictionLine& line) override;
    void printOrbitListLine(const OrbitListLine& line) override;
    void printPassEnd(const OrbitListPassEnd& end) override;
    void showListedCount(int count) override;
    void printDecay(int row, const std::string& name, const std::string& refusal) override;
    void clearTableLines(int fromLine) override;
    void showNextAcquisitions(const std::vector<Acquisition>& sorted) override;
    void showGeostationaryNotice(bool inTable) override;
    void hideGeostationaryNotice() override;
    void printRealTimeLine(const RealTimeLine& line) override;
    void printDopplerCells(const RealTimeLine& line) override;
    void showNoSatelliteAccessible(bool shown) override;
    void sweepEnded() override;
    void renewTables() override;
    void clearEventTexts() override;
    bool takeOrbitSeparatorOff() override;
    void printPhaseRow(const PhaseCalendarLine& line) override;
    void printPhaseText(int row, const std::string& text) override;
    void drawPhasePicture(float elongationDeg) override;

private:
    double LineY(int row) const;

    Program& program_;
    MainSurfaces& surfaces_;
    MainView& view_;
};

// The pieces of an access-hours or pass-data line: time, then the columns of the table
// scaled by scaleX (21 name, 25 azimuth, 32 elevation, 37 range, 46 altitude, 56 event,
// 68 phase, 76 latitude, 81 longitude, 92 end).
std::vector<TextPiece> PredictionLinePieces(const PredictionLine& line, double scaleX);

} // namespace nuvek
