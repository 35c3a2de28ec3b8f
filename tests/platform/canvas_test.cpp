/*
 * Checks Canvas, a drawing area addressed in logical pixels that renders into a device image
 * enlarged by its scale. Each test draws through Canvas calls, then reads back either logical
 * pixels with pixel() or device pixels with canvasImage(), often comparing with a snapshot taken
 * earlier. Tests that depend on scale run once per value of the CanvasAtScale parameter. The
 * fixture's SetUp runs before every test, parameterised ones included, and prepares the GUI
 * application that image and font work rely on.
 */
#include "platform/canvas.h"
#include "platform/canvas_image.h"

#include "support/golden.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace nuvek {
namespace {

// Colours are 0xRRGGBB integers, so expected results of the inverting and merging modes are
// written as XOR and OR of these constants.
constexpr Color white = 0xFFFFFF, black = 0x000000, red = 0xFF0000, blue = 0x0000FF,
                yellow = 0xFFFF00;

struct CanvasTest : ::testing::Test {
    void SetUp() override { test::ensureGuiApplication(); }

    // A busy picture: a coloured frame, lines and text, as a map background would be.
    static void drawScene(Canvas& c) {
        // The scene is shared by the inversion and background tests, so changing it changes what
        // both compare against.
        c.setBackColor(0x000080);
        c.clear();
        c.filledBox(10, 10, 70, 40, 0x00A000);
        c.line(0, 0, 119, 79, yellow);
        c.setCurrentPosition(5, 50);
        c.setForeColor(white);
        c.print("Sud 45");
    }

    // Device pixels of the canvas that differ from the picture b.
    static int countDifferent(const Canvas& a, const QImage& b) {
        // The count is in device pixels, so at scale 2 one logical pixel can add up to four.
        const QImage image = canvasImage(a);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) ++n;
        return n;
    }
};

// The scales of screens in use: the design size, common desktop zooms, a maximised
// 1920x1080 window (2.37) and a high-resolution screen.
class CanvasAtScale : public CanvasTest, public ::testing::WithParamInterface<double> {};
// Device sizes are rounded: at 2.37 a 120-wide canvas gets lround(284.4) = 284 device columns.
INSTANTIATE_TEST_SUITE_P(Scales, CanvasAtScale, ::testing::Values(1.0, 1.5, 2.0, 2.37, 3.0));

// The markers, traces and moving parts of the views erase themselves by drawing again in
// the inverting mode: over a smooth map, at any scale, every device pixel comes back.
TEST_P(CanvasAtScale, InvertingTwiceRestoresEveryDevicePixel) {
    Canvas c(120, 80);
    c.setScale(GetParam());
    drawScene(c);
    c.circle(90, 25, 14, 0xC0C0C0); // a smooth curve under the overlay
    // copy() detaches the snapshot from the canvas image, which later drawing would otherwise
    // change under it.
    const QImage before = canvasImage(c).copy();
    // At scale 1.5 the 120 by 80 canvas must give a 180 by 120 device image.
    ASSERT_EQ(before.size(),
              QSize(int(std::lround(120 * GetParam())), int(std::lround(80 * GetParam()))));

    // Cancellation needs both runs to draw the same pixels, so every changed width and line style
    // is set back to 1 and Solid, and the text position is set before printing.
    const auto overlay = [](Canvas& c) {
        c.line(3, 70, 110, 5, 0x55AA33);
        c.line(3.4, 60.7, 100.2, 12.9, 0x3355AA); // fractional ends, as projections give
        c.setDrawWidth(3);
        c.line(0, 40, 119, 42, red);
        c.setDrawWidth(1);
        c.box(20, 20, 60, 60, blue);
        c.filledBox(80, 10, 100, 30, 0x123456);
        c.setFillStyle(FillStyle::Solid);
        c.setFillColor(yellow);
        c.circle(60, 40, 15, red);
        c.setFillStyle(FillStyle::Transparent);
        c.circle(30, 30, 20, 0x00FFFF, 0.5);
        c.arc(90, 60, 12, 0.3, 2.5, white);
        c.setLineStyle(LineStyle::Dotted);
        c.line(0, 75, 119, 75, white);
        c.setLineStyle(LineStyle::Solid);
        c.setDrawWidth(4);
        c.point(100, 70, 0x808080);
        c.setDrawWidth(1);
        c.lines({{5, 5, 40, 70}, {40, 70, 90, 3}}, 0xFF00FF);
        c.ring(70, 60, 2, 3, 0x00FF00);
        // The two rings overlap, so their shared pixels are inverted twice on each pass and must
        // still come back after the second.
        c.ring(72, 61, 2, 3, 0x00FF00); // a marker's move overlaps its old place
        c.setCurrentPosition(40, 5);
        c.print("AO-10 ►");
    };

    c.setDrawMode(DrawMode::Invert);
    overlay(c);
    // Without this check an overlay that drew nothing would pass the restore test trivially.
    EXPECT_GT(countDifferent(c, before), 500);
    overlay(c);
    EXPECT_TRUE(canvasImage(c) == before);
}

// A marker's ring inverts each of its pixels once: no hole where its circles meet.
TEST_P(CanvasAtScale, ARingInvertsItsBandOnce) {
    Canvas c(20, 20);
    c.setScale(GetParam());
    c.setBackColor(white);
    c.clear();
    c.setDrawMode(DrawMode::Invert);
    // Points at distance 2 and 3 from the centre must be inverted exactly once, giving white XOR
    // green. A second inversion where circles meet would leave white again, the hole the test
    // rules out.
    c.ring(10, 10, 2, 3, 0x00FF00);
    for (auto [x, y] : {std::pair{12, 10}, {13, 10}, {10, 7}, {10, 8}, {8, 10}, {7, 10}})
        EXPECT_EQ(c.pixel(x, y), white ^ 0x00FF00) << x << "," << y;
    // The centre, distance 1 and distance 5 lie outside the band and must stay white.
    for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {15, 10}, {10, 5}})
        EXPECT_EQ(c.pixel(x, y), white) << x << "," << y;
}

// Boxes and points cover their corners inclusively, and whatever the scale, the layout's
// places mean the same logical pixels.
TEST_P(CanvasAtScale, ShapesCoverTheSameLogicalPixels) {
    const double scale = GetParam();
    Canvas c(40, 30);
    c.setScale(scale);
    c.setBackColor(white);
    c.clear();
    // Both corners and the edges between them are drawn, and the interior (5,6) is left alone. The
    // current position ends at the second corner (8,9).
    c.box(2, 3, 8, 9, black);
    for (auto [x, y] : {std::pair{2, 3}, {8, 3}, {2, 9}, {8, 9}, {5, 3}, {2, 6}})
        EXPECT_EQ(c.pixel(x, y), black) << x << "," << y;
    EXPECT_EQ(c.pixel(5, 6), white);
    EXPECT_EQ(c.pixel(10, 10), white);
    EXPECT_DOUBLE_EQ(c.currentX(), 8);
    EXPECT_DOUBLE_EQ(c.currentY(), 9);
    // The corners are given high before low. The box must still cover 12 through 15 on both axes,
    // with 11 and 16 untouched.
    c.filledBox(15, 15, 12, 12, red); // corners in any order
    EXPECT_EQ(c.pixel(12, 12), red);
    EXPECT_EQ(c.pixel(15, 15), red);
    EXPECT_EQ(c.pixel(16, 16), white);
    EXPECT_EQ(c.pixel(11, 11), white);
    c.setDrawWidth(3);
    // A width-3 point covers x 29 to 31, centred on 30.
    c.point(30, 5, blue);
    for (int x : {29, 30, 31})
        EXPECT_EQ(c.pixel(x, 5), blue) << x;
    EXPECT_EQ(c.pixel(32, 5), white);
    EXPECT_EQ(c.pixel(-1, 0), white); // outside reads as the back colour
    EXPECT_EQ(c.pixel(28, 5), white);
    // A filled box's device pixels are whole: none is blended with the ground.
    const QImage image = canvasImage(c);
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(12 * scale); x < int(16 * scale); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFFu;
            ASSERT_TRUE(p == red || p == white || p == black) << x << "," << y;
        }
}

// Text is measured as drawn: a heading laid out at one scale fits at any other, and above
// scale 1 it is smooth in the copying mode only.
TEST_P(CanvasAtScale, TextIsMeasuredAsDrawnAndSmoothAboveOne) {
    const double scale = GetParam();
    Canvas design(200, 30), c(200, 30);
    c.setScale(scale);
    const std::string heading = "Invisible Loc.:JN18EU Km(*)";
    for (Canvas* k : {&design, &c}) {
        // Both canvases get the same font and white ground. Only c has its scale set.
        k->setFont({"small fonts", 7, false});
        k->setBackColor(white);
        k->clear();
    }
    // Measurements are in logical pixels. Width may differ by 12% and height by 25% between
    // scales, which keeps layouts made at the design size usable.
    EXPECT_NEAR(c.textWidth(heading), design.textWidth(heading), 0.12 * design.textWidth(heading));
    EXPECT_NEAR(c.textHeight(), design.textHeight(), 0.25 * design.textHeight());

    c.setCurrentPosition(2, 2);
    c.print(heading, false);
    // Printing with false stays on the line and advances currentX by exactly the measured width.
    EXPECT_NEAR(c.currentX(), 2 + c.textWidth(heading), 1e-9);
    // Counts distinct RGB colours in the device image: two means ground and ink only, more means
    // smoothed edges.
    const auto shades = [&] {
        std::set<QRgb> seen;
        const QImage image = canvasImage(c);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y) & 0xFFFFFFu);
        return seen.size();
    };
    // Nothing is drawn right of the measured width.
    const QImage image = canvasImage(c);
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(std::ceil((3 + c.textWidth(heading)) * scale)); x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, white) << x << "," << y;
    if (scale == 1)
        EXPECT_EQ(shades(), 2u);
    else
        EXPECT_GT(shades(), 4u);
    c.clear();
    // In the inverting mode, white ink over white ground yields black. The text must then show two
    // shades at every scale, so it is drawn unsmoothed.
    c.setDrawMode(DrawMode::Invert);
    c.setForeColor(0xFFFFFF);
    c.print(heading, false);
    EXPECT_EQ(shades(), 2u);
}

// A new scale keeps what is shown, resampled, until the owner draws again; the background
// picture follows.
TEST_P(CanvasAtScale, ANewScaleKeepsTheDrawingAndItsBackground) {
    Canvas c(40, 20);
    c.setBackColor(white);
    c.clear();
    c.filledBox(0, 0, 19, 19, red);
    // The background snapshot holds only the red half. The blue half is drawn afterwards and so is
    // not part of it.
    c.keepAsBackground();
    c.filledBox(20, 0, 39, 19, blue);
    // The scale changes after drawing: logical width stays 40, while the device image is rescaled
    // and keeps the shown drawing.
    c.setScale(GetParam());
    EXPECT_EQ(c.width(), 40);
    EXPECT_EQ(canvasImage(c).width(), int(std::lround(40 * GetParam())));
    EXPECT_EQ(c.pixel(5, 10), red);
    EXPECT_EQ(c.pixel(35, 10), blue);
    // Clearing brings back the background, red on the left, and the back colour, white, where blue
    // was.
    c.clear();
    EXPECT_EQ(c.pixel(5, 10), red);
    EXPECT_EQ(c.pixel(35, 10), white);
    // Resizing keeps the background's area. The added columns show the back colour.
    c.resize(60, 20);
    EXPECT_EQ(canvasImage(c).width(), int(std::lround(60 * GetParam())));
    EXPECT_EQ(c.pixel(5, 10), red);
    EXPECT_EQ(c.pixel(50, 10), white);
}

TEST_F(CanvasTest, ManyLinesDrawAsLineByLine) {
    const std::vector<CanvasLine> lines{
        {0, 0, 119, 79}, {119, 79, 3, 60}, {3, 60, 3, 60}, {50, -20, 200, 30}, {10, 5, 90, 5}};
    // Each style is checked so dotted patterns must also agree pixel for pixel between the two
    // ways of drawing.
    for (LineStyle style : {LineStyle::Solid, LineStyle::Dotted}) {
        Canvas one(120, 80), many(120, 80);
        for (Canvas* c : {&one, &many}) {
            c->setBackColor(black);
            c->clear();
            c->setLineStyle(style);
            c->setDrawWidth(2);
        }
        for (const CanvasLine& l : lines)
            one.line(l.x1, l.y1, l.x2, l.y2, yellow);
        many.lines(lines, yellow);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(many.pixel(x, y), one.pixel(x, y)) << x << "," << y;
        // After lines() the current position is the end of the last line, (90,5).
        EXPECT_EQ(many.currentX(), 90);
        EXPECT_EQ(many.currentY(), 5);
    }
}

TEST_F(CanvasTest, InvertedShapeChangesEachPixelOnce) {
    Canvas c(60, 60);
    c.setBackColor(white);
    c.clear();
    c.setDrawMode(DrawMode::Invert);
    c.setFillStyle(FillStyle::Solid);
    c.setFillColor(blue);
    // The filling is inverted once with blue and the outline once with red. Overlap would give
    // white XOR red XOR blue, or white if the same colour were applied twice.
    c.circle(30, 30, 20, red);
    EXPECT_EQ(c.pixel(30, 30), white ^ blue); // the filling
    EXPECT_EQ(c.pixel(50, 30), white ^ red);  // the outline, not cancelled by the filling
    EXPECT_EQ(c.pixel(2, 2), white);
}

TEST_F(CanvasTest, MergeOrsTheColours) {
    Canvas c(10, 10);
    c.setBackColor(red);
    c.clear();
    c.setDrawMode(DrawMode::Merge);
    c.filledBox(0, 0, 9, 9, blue);
    // Merge ORs the new colour into the old: 0xFF0000 | 0x0000FF = 0xFF00FF.
    EXPECT_EQ(c.pixel(5, 5), red | blue);
    c.setDrawMode(DrawMode::Copy);
    c.filledBox(0, 0, 9, 9, blue);
    EXPECT_EQ(c.pixel(5, 5), blue);
}

TEST_F(CanvasTest, CircleAspectChoosesTheLongerRadius) {
    Canvas c(100, 100);
    c.setBackColor(white);
    c.clear();
    // With aspect 0.5 the given radius 40 is horizontal and the vertical radius is 20. So (90,50)
    // is on the curve, (50,30) is on it, and (50,10) is not.
    c.circle(50, 50, 40, black, 0.5); // 40 across, 20 up
    EXPECT_EQ(c.pixel(90, 50), black);
    EXPECT_EQ(c.pixel(50, 30), black);
    EXPECT_EQ(c.pixel(50, 10), white);
    c.clear();
    // With aspect 2 the given radius becomes vertical: (50,10) and (70,50) are on the curve,
    // (90,50) is not.
    c.circle(50, 50, 40, black, 2.0); // 20 across, 40 up
    EXPECT_EQ(c.pixel(50, 10), black);
    EXPECT_EQ(c.pixel(70, 50), black);
    EXPECT_EQ(c.pixel(90, 50), white);
}

TEST_F(CanvasTest, TabsCountInTheAverageCharacterWidthNotInTheWidthOfA) {
    Canvas c(300, 40);
    for (const FontSpec& font :
         {FontSpec{"small fonts", 7, false}, FontSpec{"MS Sans Serif", 8.25, false}}) {
        c.setFont(font);
        // The two widths must differ by more than 0.25 for the check below to tell which one tabs
        // use.
        ASSERT_LT(c.columnWidth(), c.charWidth() - 0.25) << font.name; // a proportional font
        c.setCurrentPosition(0, 0);
        // Column 11 starts at 10 column widths, so columns are counted from 1.
        c.print({{11, "X"}}, false);
        EXPECT_DOUBLE_EQ(c.currentX(), 10 * c.columnWidth() + c.textWidth("X")) << font.name;
    }
}

TEST_F(CanvasTest, PrintMovesDownALineAndTabsToTextColumns) {
    Canvas c(300, 100);
    c.setBackColor(white);
    c.clear();
    c.setFont({"Courier New", 10, false});
    const double line = c.textHeight("A");
    const double column = c.columnWidth();
    ASSERT_GT(line, 5);
    ASSERT_GT(column, 3);
    // A CR LF pair separates two lines, doubling the height.
    EXPECT_DOUBLE_EQ(c.textHeight("A\r\nB"), 2 * line);

    c.setCurrentPosition(17, 4);
    // Printing without false ends the line: x returns to 0, not to the starting 17, and y advances
    // one line.
    c.print("Az");
    EXPECT_DOUBLE_EQ(c.currentX(), 0);
    EXPECT_DOUBLE_EQ(c.currentY(), 4 + line);

    c.print("El", false);
    EXPECT_DOUBLE_EQ(c.currentX(), c.textWidth("El"));
    EXPECT_DOUBLE_EQ(c.currentY(), 4 + line);

    // Column 10 lies right of the text so far: same line. Column 2 lies left: next line.
    c.print({{10, "X"}, {2, "Y"}});
    EXPECT_DOUBLE_EQ(c.currentY(), 4 + 3 * line);
    // Reports whether any logical pixel in the given span, one text line high from y0, differs
    // from the white ground.
    const auto inked = [&](double x0, double x1, double y0) {
        for (int y = int(y0); y < int(y0 + line); ++y)
            for (int x = int(x0); x < int(x1); ++x)
                if (c.pixel(x, y) != white) return true;
        return false;
    };
    const double secondLine = 4 + line;
    EXPECT_TRUE(inked(9 * column, 10 * column, secondLine));
    // The gap between "El" and column 10 must be empty, so the tab moves without drawing.
    EXPECT_FALSE(inked(c.textWidth("El") + 1, 9 * column - 1, secondLine));
    EXPECT_TRUE(inked(column, 2 * column, secondLine + line));
    // Y begins in column 2, so column 1 of its line stays blank.
    EXPECT_FALSE(inked(0, column - 1, secondLine + line));
}

TEST_F(CanvasTest, FontsMapToInstalledFaces) {
    Canvas c(10, 10);
    c.setFont({"Small Fonts", 6.75, true});
    const double small = c.textHeight();
    c.setFontName("small fonts");
    c.setFontBold(false);
    // font() gives back the name as last set, not a normalised face name.
    EXPECT_EQ(c.font(), (FontSpec{"small fonts", 6.75, false}));
    EXPECT_DOUBLE_EQ(c.textHeight(), small); // the name is case-insensitive
    c.setFont({"MS Sans Serif", 8.25, false});
    EXPECT_GT(c.textHeight(), small);
    c.setFontSize(12);
    EXPECT_GT(c.textWidth("NUVEK919"), 60);
    c.setFont({"Courier New", 10, false});
    EXPECT_DOUBLE_EQ(c.textWidth("iii"), c.textWidth("WWW")); // fixed pitch
    c.setFont({"Times New Roman", 10, false});
    EXPECT_LT(c.textWidth("iii"), c.textWidth("WWW"));
    // A multi-line text measures as its widest line.
    EXPECT_DOUBLE_EQ(c.textWidth("ab\r\nabcd"), c.textWidth("abcd"));
}

TEST_F(CanvasTest, ClearReturnsToTheBackgroundPicture) {
    Canvas c(120, 80);
    drawScene(c);
    c.keepAsBackground();
    EXPECT_TRUE(c.hasBackground());
    const QImage map = canvasImage(c).copy();

    c.filledBox(0, 0, 119, 79, red);
    c.setCurrentPosition(30, 30);
    // Clearing returns to the background picture and also resets the current position to (0,0).
    c.clear();
    EXPECT_EQ(countDifferent(c, map), 0);
    EXPECT_DOUBLE_EQ(c.currentX(), 0);
    EXPECT_DOUBLE_EQ(c.currentY(), 0);

    // Another canvas takes this picture as its background and shows it.
    Canvas other(120, 80);
    // The picture shows on the other canvas at once, without a clear, and stays its clear target.
    other.setBackground(c);
    EXPECT_EQ(countDifferent(other, map), 0);
    other.filledBox(0, 0, 5, 5, red);
    other.clear();
    EXPECT_EQ(countDifferent(other, map), 0);

    c.dropBackground();
    EXPECT_FALSE(c.hasBackground());
    EXPECT_EQ(countDifferent(c, map), 0); // dropping keeps what is shown
    c.clear();
    // Once dropped, clearing falls back to the back colour 0x000080 set by drawScene.
    EXPECT_EQ(c.pixel(60, 40), 0x000080u);
}

TEST_F(CanvasTest, LoadPictureFilesAsBackground) {
    test::TempDir dir;
    // The 8 by 6 picture goes into a 10 by 10 canvas unscaled at the top left. So (9,9), outside
    // it, keeps the white ground.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(QColor(0x12, 0x34, 0x56));
    picture.setPixel(1, 2, qRgb(255, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "nuvek919.bmp").string()), "BMP"));
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "start.png").string()), "PNG"));

    for (const char* name : {"nuvek919.bmp", "start.png"}) {
        Canvas c(10, 10);
        c.setBackColor(white);
        c.clear();
        ASSERT_TRUE(c.loadPicture(dir / name)) << name;
        EXPECT_EQ(c.width(), 10); // the area keeps its size
        EXPECT_EQ(c.pixel(0, 0), 0x123456u);
        EXPECT_EQ(c.pixel(1, 2), red);
        EXPECT_EQ(c.pixel(9, 9), white);
        c.filledBox(0, 0, 9, 9, black);
        // A loaded picture becomes the background, so clearing brings its red pixel back.
        c.clear();
        EXPECT_EQ(c.pixel(1, 2), red) << name;
    }

    Canvas c(10, 10);
    c.filledBox(0, 0, 9, 9, blue);
    // A file with a bitmap-like start but no picture data must fail to load like a missing file.
    // Neither failure sets a background or changes the drawing.
    test::writeFile(dir / "broken.bmp", "BM not a picture");
    EXPECT_FALSE(c.loadPicture(dir / "broken.bmp"));
    EXPECT_FALSE(c.loadPicture(dir / "absent.bmp"));
    EXPECT_FALSE(c.hasBackground());
    EXPECT_EQ(c.pixel(5, 5), blue);
}

TEST_F(CanvasTest, PlacementVisibilityAndResizeKeepTheDrawing) {
    Canvas c(20, 20);
    int changes = 0;
    // The listener counts notifications. The test asks only for at least six across clearing,
    // drawing and the placement and visibility calls, not an exact count.
    c.setChangeListener([&] { ++changes; });
    c.setBackColor(white);
    c.clear();
    c.filledBox(0, 0, 4, 4, red);
    // Width grows and height shrinks. The drawing keeps its logical place and the new area shows
    // the back colour.
    c.setGeometry(7, 9, 40, 10);
    EXPECT_EQ(c.left(), 7);
    EXPECT_EQ(c.top(), 9);
    EXPECT_EQ(c.width(), 40);
    EXPECT_EQ(c.height(), 10);
    EXPECT_EQ(c.pixel(4, 4), red);
    EXPECT_EQ(c.pixel(30, 5), white);
    c.move(1, 2);
    EXPECT_EQ(c.left(), 1);
    c.hide();
    EXPECT_FALSE(c.visible());
    c.show();
    EXPECT_TRUE(c.visible());
    EXPECT_GE(changes, 6);
    c.setRedrawCopy(true);
    EXPECT_TRUE(c.redrawCopy());
}

TEST_F(CanvasTest, GoldenPicture) {
    Canvas c(160, 100);
    c.setBackColor(0x000000);
    c.clear();
    c.setDrawWidth(2);
    c.box(1, 1, 158, 98, 0xFF0000);
    c.setDrawWidth(1);
    c.setLineStyle(LineStyle::Dotted);
    c.line(10, 50, 150, 50, 0x808080);
    c.setLineStyle(LineStyle::Solid);
    c.setFillStyle(FillStyle::Solid);
    c.setFillColor(0xFFFF00);
    c.circle(40, 50, 12, 0xFFFF00);
    c.setFillStyle(FillStyle::Transparent);
    c.circle(110, 50, 30, 0x00FFFF, 0.4);
    c.arc(110, 50, 20, 0, std::numbers::pi / 2, 0x00FF00);
    c.setFont({"Small Fonts", 7, false});
    c.setForeColor(0xFFFFFF);
    c.setCurrentPosition(5, 5);
    c.print({{2, "Azi."}, {9, "Elev."}});
    c.setDrawMode(DrawMode::Invert);
    // Inverting with white flips every colour bit in this box, covering part of the ellipse.
    c.filledBox(100, 70, 140, 90, 0xFFFFFF);
    // Compares the canvas with the stored picture named canvas_shapes, so any change to the calls
    // above changes the expected result.
    EXPECT_TRUE(test::matchesGolden(c, "canvas_shapes", {20, 0}));
}

} // namespace
} // namespace nuvek
