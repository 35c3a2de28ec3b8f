/*
 * Tests of the table views: the background and station band, the headings for each calculation
 * mode and display type, real-time lines printed cell by cell, clearing of left-over lines, the
 * footnotes and table renewal. Each test builds its own ViewFixture, sets program.run's calcMode
 * and displayType, and calls the view functions on its surfaces. The result is then compared with
 * a golden image, or with a second fixture drawn another way through Difference's bounding box.
 * The flags in f.view (headingsDrawn, tablesRenewed) decide whether a line is printed at all, so
 * most printing tests set headingsDrawn to 1 first.
 */
#include <gtest/gtest.h>

#include "platform/canvas_image.h"
#include "view_fixture.h"

namespace nuvek {
namespace {

using test::matchesGolden;
using test::ViewFixture;

// The form and the station band are each checked against their golden image, then at a few pixels
// whose colours do not depend on font rendering.
TEST(MainBackground, FrameAndStationBand) {
    ViewFixture f;
    DrawBackground(f.program, f.surfaces, f.view);
    DrawStationBand(f.program, f.surfaces, f.view);
    EXPECT_TRUE(matchesGolden(f.surfaces.form, "views/background_form"));
    EXPECT_TRUE(matchesGolden(f.surfaces.Image4, "views/station_band"));
    // The frame is drawn in slot 7 over the slot 0 fill.
    EXPECT_EQ(f.surfaces.form.pixel(548, 200), f.program.palette.slot[7]);
    EXPECT_EQ(f.surfaces.form.pixel(300, 150), f.program.palette.slot[0]);
    // The band's first column is expected in colour 12; its ground, further right, in colour 11,
    // the same colour the locator gap is checked against below.
    EXPECT_EQ(f.surfaces.Image4.pixel(1, 10), StandardColour(12));
    EXPECT_EQ(f.surfaces.Image4.pixel(300, 19), StandardColour(11));
}

// Both a plain call sign and one with a suffix are tried, since the longer text is the one that
// could run into the gap before the locator.
TEST(MainBackground, StationBandKeepsTheLatitudeClearOfTheLocator) {
    for (const char* callSign : {"Q9ZZ", "Q9ZZ/MM"}) {
        ViewFixture f;
        f.program.station.callSign = callSign;
        DrawStationBand(f.program, f.surfaces, f.view);
        const Canvas& band = f.surfaces.Image4;
        // The pixels just left of "- Loc." show the band's ground on every text row.
        const int locatorX = static_cast<int>(34.5 * f.view.charWidth);
        for (int y = 3; y < 17; ++y)
            for (int x = locatorX - 2; x < locatorX; ++x)
                EXPECT_EQ(band.pixel(x, y), StandardColour(11))
                    << callSign << " at " << x << "," << y;
    }
}

// One heading picture to check: the golden name, the mode and display type to draw it in, and
// whether the headings land on the strip (Image10) or on the table (Image1).
struct HeadingCase {
    const char* name;
    short calcMode;
    short displayType;
    bool strip;
};

TEST(TableHeadings, EachKindOnTheTableAndOnTheStrip) {
    const HeadingCase cases[] = {
        {"views/headings_realtime_table", RealTime, TableDisplay, false},
        {"views/headings_realtime_strip", RealTime, Planisphere, true},
        {"views/headings_positions_table", AccessHours, TableDisplay, false},
        {"views/headings_positions_strip", PassData, Planisphere, true},
        {"views/headings_orbitlist_table", AccessibleOrbits, TableDisplay, false},
    };
    for (const HeadingCase& c : cases) {
        ViewFixture f;
        f.program.run.calcMode = c.calcMode;
        f.program.run.displayType = c.displayType;
        DrawTableHeadings(f.program, f.surfaces, f.view);
        EXPECT_TRUE(matchesGolden(c.strip ? f.surfaces.Image10 : f.surfaces.Image1, c.name))
            << c.name;
    }
}

// Headings drawn for the strip must set headingsDrawn, the flag PrintRealTimeLine reads before
// printing a line.
TEST(TableHeadings, StripHeadingsAreMarkedDrawn) {
    ViewFixture f;
    f.program.run.calcMode = AccessHours;
    f.program.run.displayType = Planisphere;
    DrawTableHeadings(f.program, f.surfaces, f.view);
    EXPECT_EQ(f.view.headingsDrawn, 1);
}

// In the orbit list on the table display, the headings cut a 580-hour duration down to 24.
TEST(TableHeadings, OrbitListForAllSatellitesRunsOverADay) {
    ViewFixture f;
    f.program.run.calcMode = AccessibleOrbits;
    f.program.run.displayType = TableDisplay;
    f.program.run.durationHours = 580;
    DrawTableHeadings(f.program, f.surfaces, f.view);
    EXPECT_FLOAT_EQ(f.program.run.durationHours, 24);
}

// The label follows the two precision menu items; ChooseNormalPrecision is called in
// AccessibleOrbits and the label must stay "Améliorée" there, then it takes effect back in
// RealTime.
TEST(TableHeadings, PrecisionLabelFollowsTheMenu) {
    ViewFixture f;
    EXPECT_EQ(PrecisionLabel(f.program), "Précis. Normale");
    SetImprovedPrecision(f.program, f.surfaces, f.view);
    EXPECT_EQ(PrecisionLabel(f.program), "Précis. Améliorée");
    EXPECT_TRUE(f.program.menus.checked("précisaméliorée"));
    EXPECT_FALSE(f.program.menus.checked("précisnorm"));
    f.program.run.calcMode = AccessibleOrbits;
    ChooseNormalPrecision(f.program, f.surfaces, f.view); // refused in the orbit list
    EXPECT_EQ(PrecisionLabel(f.program), "Précis. Améliorée");
    f.program.run.calcMode = RealTime;
    ChooseNormalPrecision(f.program, f.surfaces, f.view);
    EXPECT_EQ(PrecisionLabel(f.program), "Précis. Normale");
}

RealTimeLine SampleLine() {
    RealTimeLine v;
    v.line = 1;
    v.satellite = 1;
    v.name = "Ao-10";
    v.eventColour = 10;
    v.azimuth = 123.4;
    v.elevation = 12.2;
    v.orbitNumber = 12345;
    v.range = 2345.6;
    v.altitude = 812.3;
    v.latitude = 45.4;
    v.longitude = 350.2;
    v.phase = 101;
    v.eventText = "Visible  ";
    v.doppler = -1.234;
    v.beaconFrequency = 145.81;
    return v;
}

// The pixels of two pictures that differ, as a bounding box.
struct Changed {
    // The box starts inverted, with left and top very large and right and bottom at -1, so the
    // first differing pixel sets all four edges; any() only needs right, which leaves -1 on the
    // first difference.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};
// Walks a's size only, so b must be at least as large; pixels are compared as QImage values.
Changed Difference(const QImage& a, const QImage& b) {
    Changed c;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
    return c;
}

// RenewTables resets the line memories; tablesRenewed is then cleared and headingsDrawn set, so
// the next print is taken as a normal update and draws no headings.
TEST(RealTimeLines, OnlyTheChangedCellIsPrintedAgain) {
    ViewFixture f;
    f.program.run.calcMode = RealTime;
    f.program.run.displayType = TableDisplay;
    RenewTables(f.program, f.surfaces, f.view);
    f.view.tablesRenewed = 0; // the cycle clears it after its sweep
    f.view.headingsDrawn = 1;
    RealTimeLine v = SampleLine();
    PrintRealTimeLine(f.program, f.surfaces, f.view, v);
    PrintDopplerCells(f.program, f.surfaces, f.view, v);
    EXPECT_TRUE(matchesGolden(f.surfaces.Image1, "views/realtime_line_first"));
    // copy() keeps a snapshot of the pixels at this point, to set against the canvas after the
    // second print.
    const QImage before = canvasImage(f.surfaces.Image1).copy();

    // Only the elevation changes, so the difference must fall between realTimeCellX[2] and
    // realTimeCellX[3].
    v.elevation = 13.4;
    PrintRealTimeLine(f.program, f.surfaces, f.view, v);
    PrintDopplerCells(f.program, f.surfaces, f.view, v);
    EXPECT_TRUE(matchesGolden(f.surfaces.Image1, "views/realtime_line_elevation"));
    const Changed c = Difference(before, canvasImage(f.surfaces.Image1));
    ASSERT_TRUE(c.any());
    // Only the elevation cell, from its x to the next cell's.
    EXPECT_GE(c.left, static_cast<int>(f.view.layout.realTimeCellX[2]));
    EXPECT_LT(c.right, static_cast<int>(f.view.layout.realTimeCellX[3]));

    // Nothing changed: nothing printed.
    const QImage same = canvasImage(f.surfaces.Image1).copy();
    // The same values a third time: the line memory matches every cell and no pixel may change.
    PrintRealTimeLine(f.program, f.surfaces, f.view, v);
    PrintDopplerCells(f.program, f.surfaces, f.view, v);
    EXPECT_FALSE(Difference(same, canvasImage(f.surfaces.Image1)).any());
}

// Two gates are checked: while tablesRenewed is 1 nothing is printed; with headingsDrawn 0 the
// call only marks the headings drawn and leaves Image1 as it was.
TEST(RealTimeLines, NothingWhileTheTablesAreRenewedOrBeforeTheHeadings) {
    ViewFixture f;
    f.program.run.displayType = TableDisplay;
    const QImage blank = canvasImage(f.surfaces.Image1).copy();
    f.view.tablesRenewed = 1;
    f.view.headingsDrawn = 1;
    PrintRealTimeLine(f.program, f.surfaces, f.view, SampleLine());
    EXPECT_FALSE(Difference(blank, canvasImage(f.surfaces.Image1)).any());
    f.view.tablesRenewed = 0;
    f.view.headingsDrawn = 0;
    PrintRealTimeLine(f.program, f.surfaces, f.view, SampleLine());
    EXPECT_EQ(f.view.headingsDrawn, 1);
    EXPECT_FALSE(Difference(blank, canvasImage(f.surfaces.Image1)).any());
}

// An altitude of 8 km makes the line a decayed satellite: "Volatilisé" goes into both the line
// memory and the table's event text, and the stored colour becomes 9.
TEST(RealTimeLines, ADecayedSatelliteGetsItsLineAndEventText) {
    ViewFixture f;
    f.program.run.displayType = Planisphere;
    f.view.headingsDrawn = 1;
    RealTimeLine v = SampleLine();
    v.altitude = 8;
    PrintRealTimeLine(f.program, f.surfaces, f.view, v);
    EXPECT_EQ(f.view.lines[1].decay, "Volatilisé");
    EXPECT_EQ(f.program.table.eventText[1], "Volatilisé");
    EXPECT_EQ(f.view.lines[1].numbers[TableLineMemory::Colour], 9);
}

// With displayMinElevation 0, an elevation of -3 prints nothing; at 3 the Doppler is stored as
// "-1.234" and the frequency mark as 1.
TEST(RealTimeLines, DopplerBelowTheDisplayMinimumIsNotPrinted) {
    ViewFixture f;
    f.program.run.displayType = TableDisplay;
    f.program.run.displayMinElevation = 0;
    RealTimeLine v = SampleLine();
    v.elevation = -3;
    const QImage blank = canvasImage(f.surfaces.Image1).copy();
    PrintDopplerCells(f.program, f.surfaces, f.view, v);
    EXPECT_FALSE(Difference(blank, canvasImage(f.surfaces.Image1)).any());
    v.elevation = 3;
    PrintDopplerCells(f.program, f.surfaces, f.view, v);
    EXPECT_EQ(f.view.lines[1].doppler, "-1.234");
    EXPECT_EQ(f.view.lines[1].numbers[TableLineMemory::FrequencyMark], 1);
}

// One fixture draws only the second mode's headings, the other draws the first mode's headings and
// then the second's; any pixel left from the first set makes the two strips differ. Both orders
// are tried.
TEST(TableHeadings, ANewModeLeavesNothingOfTheOtherTablesHeadingsOnTheStrip) {
    for (const auto& [before, after] :
         {std::pair{RealTime, AccessHours}, {AccessHours, RealTime}}) {
        ViewFixture fresh, changed;
        for (ViewFixture* f : {&fresh, &changed})
            f->program.run.displayType = Planisphere;
        changed.program.run.calcMode = before;
        DrawTableHeadings(changed.program, changed.surfaces, changed.view);
        for (ViewFixture* f : {&fresh, &changed}) {
            f->program.run.calcMode = after;
            DrawTableHeadings(f->program, f->surfaces, f->view);
        }
        EXPECT_FALSE(
            Difference(canvasImage(fresh.surfaces.Image10), canvasImage(changed.surfaces.Image10))
                .any())
            << before << " then " << after;
    }
}

// Columns 1 and 3 are printed in one call, starting at the origin, with a name wide enough to
// reach the next column.
TEST(TableLines, AWideTextPushesTheNextColumnAlongTheSameLine) {
    ViewFixture f;
    Canvas& c = f.surfaces.Image10;
    const QImage blank = canvasImage(c).copy();
    c.setForeColor(StandardColour(14));
    c.setCurrentPosition(0, 0);
    PrintOver(c, {{1, "Ao-85888"}, {3, "35"}}, false);
    const int lineHeight = static_cast<int>(c.textHeight());
    const QImage after = canvasImage(c);
    // Nothing below the first line: the azimuth did not go down to a line of its own.
    EXPECT_FALSE(Difference(blank.copy(0, lineHeight + 1, blank.width(), lineHeight),
                            after.copy(0, lineHeight + 1, after.width(), lineHeight))
                     .any());
    // The print position must end beyond the name's own width, on the same line.
    EXPECT_GT(c.currentX(), c.textWidth("Ao-85888"));
}

TEST(TableLines, ClearingBlanksTheStripLines) {
    ViewFixture f;
    f.program.run.calcMode = RealTime;
    f.program.run.displayType = Planisphere;
    f.view.headingsDrawn = 1;
    const QImage blank = canvasImage(f.surfaces.Image10).copy();
    for (const int line : {1, 4}) {
        RealTimeLine v = SampleLine();
        v.line = line;
        PrintRealTimeLine(f.program, f.surfaces, f.view, v);
    }
    EXPECT_TRUE(Difference(blank, canvasImage(f.surfaces.Image10)).any());
    ClearTableLines(f.program, f.surfaces, f.view, 0);
    EXPECT_FALSE(Difference(blank, canvasImage(f.surfaces.Image10)).any());
}

// A satellite leaving the real-time table (and a shorter table after a longer one)
// leaves its line blank, on the table area and on the strip alike; the lines above stay.
TEST(TableLines, ClearingBlanksTheFirstLeftOverLineAndKeepsTheOthers) {
    for (const short displayType : {TableDisplay, Planisphere}) {
        ViewFixture f, kept;
        for (ViewFixture* g : {&f, &kept}) {
            g->program.run.calcMode = RealTime;
            g->program.run.displayType = displayType;
            g->view.headingsDrawn = 1;
        }
        for (const int line : {1, 2, 3, 4}) {
            RealTimeLine v = SampleLine();
            v.line = line;
            v.name = "Sat-" + std::to_string(line);
            PrintRealTimeLine(f.program, f.surfaces, f.view, v);
            if (line < 3) PrintRealTimeLine(kept.program, kept.surfaces, kept.view, v);
        }
        ClearTableLines(f.program, f.surfaces, f.view, 3);
        // TableLineSurface gives the canvas the lines are printed on for the current display type,
        // Image1 or the strip.
        const Canvas& table = TableLineSurface(f.program, f.surfaces);
        EXPECT_FALSE(Difference(canvasImage(TableLineSurface(kept.program, kept.surfaces)),
                                canvasImage(table))
                         .any())
            << "display type " << displayType;
    }
}

// Another satellite taking a line over leaves nothing of the one before it, up to the
// frequency in the last column, on a large window as on the design size.
TEST(TableLines, ASatelliteTakingALineOverLeavesNothingOfTheOneBefore) {
    // The earlier line has a longer name and a five-digit frequency; the later one is shorter in
    // both, so any cell that only overprints would leave visible ink. fresh prints the later line
    // alone.
    for (const short displayType : {TableDisplay, Planisphere})
        for (const auto& [width, height] : {std::pair{638, 440}, std::pair{1900, 1000}}) {
            ViewFixture f(width, height), fresh(width, height);
            for (ViewFixture* g : {&f, &fresh}) {
                g->program.run.calcMode = RealTime;
                g->program.run.displayType = displayType;
                g->view.headingsDrawn = 1;
            }
            RealTimeLine before = SampleLine();
            before.name = "Qo-100";
            before.eventText = "Visible  ";
            before.beaconFrequency = 10489.75;
            PrintRealTimeLine(f.program, f.surfaces, f.view, before);
            PrintDopplerCells(f.program, f.surfaces, f.view, before);
            RealTimeLine after = SampleLine();
            after.name = "Noaa-20";
            after.eventColour = 9;
            after.eventText = "Invisible";
            after.beaconFrequency = 7812.0;
            for (ViewFixture* g : {&f, &fresh}) {
                PrintRealTimeLine(g->program, g->surfaces, g->view, after);
                PrintDopplerCells(g->program, g->surfaces, g->view, after);
            }
            const Changed left =
                Difference(canvasImage(TableLineSurface(fresh.program, fresh.surfaces)),
                           canvasImage(TableLineSurface(f.program, f.surfaces)));
            EXPECT_FALSE(left.any())
                << "display type " << displayType << ", " << width << "x" << height
                << ": left over from x " << left.left << " to " << left.right;
        }
}

// The notice for a stationary satellite is drawn on Image1, but the print position and fore colour
// set beforehand must come back unchanged.
TEST(TableLines, StationaryNoticeKeepsThePrintPosition) {
    ViewFixture f;
    f.program.run.selectedSatellite = "Goes-13";
    f.surfaces.Image1.setCurrentPosition(33, 44);
    f.surfaces.Image1.setForeColor(StandardColour(9));
    titrelistecls(f.program, f.surfaces, f.view);
    EXPECT_DOUBLE_EQ(f.surfaces.Image1.currentX(), 33);
    EXPECT_DOUBLE_EQ(f.surfaces.Image1.currentY(), 44);
    EXPECT_EQ(f.surfaces.Image1.foreColor(), StandardColour(9));
    EXPECT_TRUE(matchesGolden(f.surfaces.Image1, "views/stationary_notice"));
}

// The fixture starts with both footnote texts: Texte2 in three lines for the table, Texte3 in one
// line for the other displays. AddFootnote shows only the one for the display type; EraseFootnotes
// hides both.
TEST(Footnotes, TableShowsTheWindowFootnoteAndMapsTheStripOne) {
    ViewFixture f;
    EXPECT_EQ(f.view.controls.Texte2.text,
              "(*)= pour le Soleil\r\n       multiplier les km\r\n       par 1000.");
    EXPECT_EQ(f.view.controls.Texte3.text, "(*)= pour le Soleil multiplier les km par 1000.");
    f.program.run.displayType = TableDisplay;
    AddFootnote(f.program, f.view);
    EXPECT_TRUE(f.view.controls.Texte2.visible);
    EXPECT_FALSE(f.view.controls.Texte3.visible);
    f.program.run.displayType = GlobeDisplay;
    AddFootnote(f.program, f.view);
    EXPECT_FALSE(f.view.controls.Texte2.visible);
    EXPECT_TRUE(f.view.controls.Texte3.visible);
    EraseFootnotes(f.view);
    EXPECT_FALSE(f.view.controls.Texte2.visible);
    EXPECT_FALSE(f.view.controls.Texte3.visible);
}

} // namespace
} // namespace nuvek

namespace nuvek {
namespace {

// In the orbit list on the table display, clearing drops the kept background and repaints, so the
// box drawn beforehand is gone.
TEST(TableLines, OrbitListStartsOnAFreshTable) {
    test::ViewFixture f;
    f.program.run.calcMode = AccessibleOrbits;
    f.program.run.displayType = TableDisplay;
    f.surfaces.Image1.filledBox(10, 10, 100, 100, StandardColour(12));
    f.surfaces.Image1.keepAsBackground();
    ClearTableLines(f.program, f.surfaces, f.view, 3);
    EXPECT_FALSE(f.surfaces.Image1.hasBackground());
    EXPECT_NE(f.surfaces.Image1.pixel(50, 50), StandardColour(12));
}

TEST(TableLines, NothingIsClearedWhileTheMoonPhasesAreShown) {
    test::ViewFixture f;
    f.program.run.calcMode = AccessibleOrbits;
    f.program.menus.setChecked("phaselune", true);
    f.surfaces.Image1.filledBox(10, 10, 100, 100, StandardColour(12));
    ClearTableLines(f.program, f.surfaces, f.view, 0);
    EXPECT_EQ(f.surfaces.Image1.pixel(50, 50), StandardColour(12));
}

// The first RenewTables resets eventText, the line names and numbers (Azimuth to -100), sets
// tablesRenewed and titleCounter to 1, and sizes passLines to 17 and stripOwner to 21.
TEST(RenewTablesCommand, MemoriesAreResetOnceUntilTheNextSweep) {
    test::ViewFixture f;
    f.program.run.calcMode = AccessibleOrbits;
    f.program.run.displayType = TableDisplay;
    f.program.table.eventText[2] = "Apparition ";
    f.view.lines[2].name = "Ao-10";
    f.view.lines[2].numbers.fill(7);
    // References into f.links, so each read after a RenewTables call sees the current counters.
    const std::vector<int>& passLines = f.links.passLines;
    const int& headings = f.links.legends;
    const int& stored = f.links.storedLines;
    const int& lastStored = f.links.lastStoredLines;
    const int& titles = f.links.titles;
    RenewTables(f.program, f.surfaces, f.view);
    EXPECT_EQ(passLines.size(), 17u);
    EXPECT_TRUE(f.program.table.eventText[2].empty());
    EXPECT_TRUE(f.view.lines[2].name.empty());
    EXPECT_EQ(f.view.lines[2].numbers[TableLineMemory::Azimuth], -100);
    EXPECT_EQ(f.view.tablesRenewed, 1);
    EXPECT_EQ(f.view.titleCounter, 1);
    EXPECT_EQ(f.view.stripOwner.size(), 21u);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(lastStored, 1);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(headings, 1);
    // Renewed again before the cycle's sweep: only the headings come back.
    f.view.lines[2].numbers.fill(7);
    // tablesRenewed is still 1, so this call leaves the line numbers at 7 and storedLines at 1;
    // only lastStoredLines goes up, from 1 to 2.
    RenewTables(f.program, f.surfaces, f.view);
    EXPECT_EQ(f.view.lines[2].numbers[TableLineMemory::Azimuth], 7);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(lastStored, 2);
}

// With "phaselune" checked, the table of 3 is cut to 2: "Soleil" and "Lune", taken from listB's
// entries with their elements, here a mean motion of 3.
TEST(RenewTablesCommand, MoonPhasesComputeTheSunAndTheMoonOnly) {
    test::ViewFixture f;
    f.program.menus.setChecked("phaselune", true);
    for (const char* name : {"Ao-10", "Soleil", "Iss", "Lune"}) {
        SatelliteElements e;
        e.name = name;
        e.meanMotion = 3;
        f.program.lists.listB.entries.push_back(e);
    }
    f.program.table.count = 3;
    RenewTables(f.program, f.surfaces, f.view);
    EXPECT_EQ(f.program.table.count, 2);
    EXPECT_EQ(f.program.table.names[1], "Soleil");
    EXPECT_EQ(f.program.table.names[2], "Lune");
    EXPECT_DOUBLE_EQ(f.program.table.elements[2].meanMotion, 3);
}

} // namespace
} // namespace nuvek
