#include "driver/table_display.h"

#include <algorithm>

#include "core/orbit.h"
#include "driver/pass_texts.h"
#include "files/table_file.h"
#include "views/background.h"
#include "views/notice_lines.h"
#include "views/screen_commands.h"
#include "views/tables.h"

namespace nuvek {

namespace {

int Column(double column, double scaleX) {
    return static_cast<int>(RoundEven(column * scaleX));
}

std::string Whole(double value) {
    return NumberText(Int(value + 0.5));
}

// A name and its mark: "(*)" for the Sun, whose distances are in thousands of km.
std::string MarkedName(const std::string& name, bool isSun) {
    return name + (isSun ? "(*)" : "     ");
}

double ScaleX(const MainView& view) {
    return view.layout.scaleX > 0 ? view.layout.scaleX : 1;
}

double ScaleY(const MainView& view) {
    return view.layout.scaleY > 0 ? view.layout.scaleY : 1;
}

// Prints pieces starting x character widths from the left of line `row`.
void PrintAt(Canvas& c, double x, double y, int colour, const std::vector<TextPiece>& pieces) {
    c.setForeColor(StandardColour(colour));
    c.setCurrentPosition(x, y);
    PrintOver(c, pieces, false);
}

// Blanks the table lines from `from` on. A blanked line shows nothing any more, so its
// memory is forgotten and the next real-time line there is printed whole.
void ClearLines(Program& program, MainSurfaces& surfaces, MainView& view, int from) {
    if (program.menus.checked("phaselune")) return; // the Moon phases keep their lines
    ClearTableLines(program, surfaces, view, from);
    for (std::size_t n = static_cast<std::size_t>(std::max(from, 0)); n < view.lines.size(); ++n)
        view.lines[n] = TableLineMemory{};
}

} // namespace

std::vector<TextPiece> PredictionLinePieces(const PredictionLine& l, double sx) {
    const double longitude = l.longitudeDeg;
    const std::string name = MarkedName(l.name, l.isSun);
    return {
        {0, HoursMinutesSeconds(l.utc.hour, l.utc.minute, l.utc.second)},
        {Column(21, sx) - static_cast<int>(CharCount(l.name) / 2), name},
        {Column(25, sx), Whole(l.azimuthDeg)},
        {Column(32, sx), Whole(l.elevationDeg)},
        {Column(37, sx), FormatNumber(l.rangeKm, "#####0")},
        {Column(46, sx), FormatNumber(l.altitudeKm, "#####0")},
        {Column(56, sx), l.eventText},
        {Column(68, sx), NumberText(double(l.phase256))},
        {Column(76, sx), Whole(l.latitudeDeg)},
        {Column(81, sx), Whole(longitude)},
        {Column(92, sx), ""},
    };
}

CycleDisplay MakeTableDisplay(Program& program, MainSurfaces& surfaces, MainView& view) {
    CycleDisplay d;
    Program* p = &program;
    MainSurfaces* s = &surfaces;
    MainView* v = &view;
    auto lineY = [p, v](int row) { return TableLineY(*p, *v, row); };

    d.rowsAvailable = [p, v] { return RowsAvailable(*p, *v); };
    d.drawTableHeadings = [p, s, v] { DrawTableHeadings(*p, *s, *v); };
    d.clearTableLines = [p, s, v](int from) { ClearLines(*p, *s, *v, from); };
    d.printOrbitHeader = [p, s, v, lineY](int row, const std::string& text) {
        Canvas& c = TableLineSurface(*p, *s);
        PrintAt(c, 2 * ScaleX(*v) * v->charWidth, lineY(row), 10, {{0, text}, {92, ""}});
    };
    d.printPredictionLine = [p, s, v, lineY](const PredictionLine& l) {
        Canvas& c = TableLineSurface(*p, *s);
        PrintAt(c, 2.2 * ScaleX(*v) * v->charWidth, lineY(l.row), l.colour,
                PredictionLinePieces(l, ScaleX(*v)));
    };
    d.printDecay = [p, s, lineY](int row, const std::string& name) {
        Canvas& c = TableLineSurface(*p, *s);
        PrintAt(c, 5, lineY(row), 9, {{5, name}, {14, DecayTableText()}});
    };
    d.printOrbitListLine = [p, s, v, lineY](const OrbitListLine& l) {
        Canvas& c = s->Image1;
        const double cw = v->charWidth, y = lineY(l.row);
        const std::string event = l.eventText + (l.eventText == "Visible!!" ? "     " : "");
        PrintAt(c, 0.5 * cw, y, l.colour, {{0, MarkedName(l.name, l.isSun)}});
        PrintAt(c, 7.5 * cw, y, l.colour,
                {{0, event}, {23, FormatDateTime(l.utc, "dd/mm/yy")}, {34, ""}});
        if (l.geostationary) {
            PrintAt(c, 28.5 * cw, y, l.colour, {{0, "24h/24h"}});
            // A stationary satellite chosen alone gets its notice as the list's title.
            if (!p->run.selectedSatellite.empty()) titrelistecls(*p, *s, *v);
        } else {
            PrintAt(c, 21.1 * cw, y, l.colour,
                    {{0, HoursMinutesSeconds(l.utc.hour, l.utc.minute, l.utc.second) + "  "},
                     {43, ""}});
        }
        PrintAt(c, 35 * cw, y, l.colour,
                {{0, LeftAligned(FormatNumber(l.azimuthDeg, "##0"), 5)}, {59, ""}});
        PrintAt(c, 38.5 * cw, y, l.colour, {{0, FormatNumber(l.elevationDeg, "#0.0  ")}, {64, ""}});
        PrintAt(c, 50.6 * cw, y, l.colour, {{0, FormatNumber(l.altitudeKm, "#####0  ")}, {84, ""}});
        PrintAt(c, 55.6 * cw, y, l.colour, {{0, FormatNumber(l.orbitNumber, "####0 ")}});
    };
    d.printPassEnd = [s, v, lineY](const OrbitListPassEnd& e) {
        Canvas& c = s->Image1;
        const double cw = v->charWidth, y = lineY(e.row);
        PrintAt(c, 45.6 * cw, y, 15, {{0, e.directionText + " "}});
        PrintAt(c, 28.1 * cw, y, 15, {{0, e.durationText}, {54, ""}});
        PrintAt(c, 42 * cw, y, 15, {{0, FormatNumber(e.maxElevationDeg, "#0.0   ")}, {69, ""}});
    };
    d.showListedCount = [s, v](int count) {
        const std::string text = NumberFileText(double(count));
        Canvas& c = s->Image1;
        const Color previous = c.foreColor();
        PrintAt(c, 92 - 4.0 * CharCount(text) + 45 * ScaleX(*v), 274 * ScaleY(*v), 14, {{0, text}});
        c.setForeColor(previous);
    };
    d.showNextAcquisitions = [s, v](const std::vector<Acquisition>& sorted) {
        Canvas& c = s->Image1;
        const int part = static_cast<int>(Int(4 * ScaleY(*v)));
        const int rows = static_cast<int>(RoundEven(22 * ScaleY(*v)));
        const int shown = AcquisitionsShown(static_cast<int>(sorted.size()), rows, ScaleY(*v));
        const double top = v->tableLinePitch * (15 + part);
        PrintAt(c, 10, top, 14, {{0, NextAcquisitionsTitle(shown)}});
        for (int k = 1; k <= shown; ++k)
            PrintAt(c, 10, top + k * v->tableLinePitch, 14,
                    NextAcquisitionPieces(sorted[static_cast<std::size_t>(k - 1)]));
    };
    d.showGeostationaryNotice = [p, s, v](bool inTable) {
        const std::array<std::string, 4> lines = GeostationaryNotice(p->lists.listA);
        if (inTable) {
            PrintNoticeLines(s->Image1, lines, 10, {230, 250, 270, 280}, StandardColour(10),
                             StandardColour(14));
        } else {
            Call(v->hooks.showNoticeWindow, lines);
        }
    };
    d.hideGeostationaryNotice = [v] {
        Call(v->hooks.hideNoticeWindow);
        Call(v->hooks.drawMaps);
    };
    d.showEnterButton = [v](bool visible) {
        v->controls.Enter.visible = visible;
        v->controls.Enter.enabled = true;
        Call(v->hooks.controlsChanged);
    };
    d.showElapsed = [s](const std::string& text) {
        Canvas& c = s->Ecouleimage;
        c.setCurrentPosition(4.73 * c.charWidth(), 0.15 * c.textHeight());
        PrintOver(c, {{0, text}}, false);
    };
    d.showDuration = [v](const std::string& text) {
        v->controls.Duree.text = text;
        v->controls.Duree.visible = true;
        Call(v->hooks.controlsChanged);
    };
    d.showElapsedTime = [s](int hours, int minutes, int seconds) {
        Canvas& c = s->Ecouleimage;
        const double cw = c.charWidth();
        const std::pair<double, std::string> fields[] = {{0.75, FormatNumber(hours, "00") + "h"},
                                                         {3.25, FormatNumber(minutes, "00") + "m"},
                                                         {5.85, FormatNumber(seconds, "00") + "s"}};
        for (const auto& [x, text] : fields) {
            c.setCurrentPosition(x * cw, 0);
            PrintOver(c, {{0, text}}, false);
        }
    };
    d.showSatelliteName = [s](const std::string& name) {
        Canvas& c = s->Image13;
        const int blanks = static_cast<int>(RoundEven(15 - 1.65 * CharCount(name)));
        c.setCurrentPosition(1.25 * c.charWidth(), 0.3 * c.textHeight());
        PrintOver(c, {{0, name + std::string(blanks > 0 ? blanks : 0, ' ')}}, false);
    };
    d.showAzimuthElevation = [s](double azimuth, double elevation) {
        Canvas& c = s->azimelev;
        c.setCurrentPosition(3.15 * c.charWidth(), 0.3 * c.textHeight());
        PrintOver(c, {{0, FormatNumber(azimuth, "##0.00") + " dg."}}, false);
        c.setCurrentPosition(3.35 * c.charWidth(), 1.4 * c.textHeight());
        PrintOver(c, {{0, FormatNumber(elevation, "#0.00") + " dg."}}, false);
    };
    d.setRotorText = [v](const std::string& text) {
        if (v->controls.commanderotor.text == text) return;
        v->controls.commanderotor.text = text;
        Call(v->hooks.controlsChanged);
    };
    d.printRealTimeLine = [p, s, v](const RealTimeLine& l) { PrintRealTimeLine(*p, *s, *v, l); };
    d.printDopplerCells = [p, s, v](const RealTimeLine& l) { PrintDopplerCells(*p, *s, *v, l); };
    d.showNoSatelliteAccessible = [p, s, v](bool shown) {
        if (!shown) {
            ClearLines(*p, *s, *v, 1);
            return;
        }
        PrintAt(s->Image10, 20, 40, 10, {{0, "Pas de Satellites accessibles pour le moment !!"}});
    };
    d.renewMaps = [v] { Call(v->hooks.renewMaps); };
    d.refreshDateBanner = [v] { Call(v->hooks.drawDateBlock); };
    d.takeOrbitSeparatorOff = [v] {
        const bool off = v->orbitSeparatorOff != 0;
        v->orbitSeparatorOff = 0;
        return off;
    };
    d.renewTables = [p, s, v] { RenewTables(*p, *s, *v); };
    d.applyTraces = [p, v](bool with) { ChooseTraces(*p, *v, with); };
    d.sweepEnded = [v] { v->tablesRenewed = 0; };
    d.scaleY = [v] { return ScaleY(*v); };
    return d;
}

} // namespace nuvek
