/*
 * Places the main window's areas for a given screen definition and keeps its windows on the
 * screen. ComputeScreenLayout divides the drawing size by the 638 x 440 design to get scaleX and
 * scaleY, and multiplies design coordinates by them. It then calls StackRightColumn, which can be
 * called again later when the mode box changes height. The remaining functions fit a window onto
 * the screen with or without its frame, choose a zoom for large drawings, hold the window's aspect
 * during a resize, and place the list and globe windows after the main one. Every pixel value is
 * rounded through RoundEven.
 */
#include "views/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"

namespace nuvek {

namespace {

// Radians per degree, used to turn the maps' angular spans into pixel lengths.
constexpr double degree = 0.017453292519943278;

int Round(double v) {
    return static_cast<int>(RoundEven(v));
}

// Positions and sizes of the design that follow the screen factors.
AreaRect Scaled(double left, double top, double width, double height) {
    return {Round(left), Round(top), Round(width), Round(height)};
}

} // namespace

int ScaledColumn(double column, float scaleX) {
    return Round(column * scaleX);
}

// For example, a 957 x 660 drawing gives scaleX = scaleY = 1.5, and 638 x 440 gives 1 for both.
ScreenLayout ComputeScreenLayout(int screenWidth, int screenHeight) {
    ScreenLayout l;
    l.scaleX = static_cast<float>(screenWidth) / static_cast<float>(designWidth);
    l.scaleY = static_cast<float>(screenHeight) / static_cast<float>(designHeight);
    const double sx = l.scaleX, sy = l.scaleY;

    l.mapUnitX = 0.364 * screenWidth;
    l.mapUnitY = 0.756 * screenHeight;
    l.planisphereCentreX = Round(1.122 * l.mapUnitX);
    l.globeCentreX = Round(0.558 * l.mapUnitX);
    l.mapCentreY = 0.38 * l.mapUnitY;
    // At the design width, mapUnitX = 232.232 and globeCentreX = 130, so halfFrameX is about
    // 125.97 and the frame runs from x 4 to x 256.
    const double halfFrameX = 13.0 / 60.0 * (degree * 143.44 * l.mapUnitX);
    const double halfFrameY = 5.0 / 17.0 * (degree * 71.8 * l.mapUnitY);
    l.frameLeft = Round(l.globeCentreX - halfFrameX);
    l.frameRight = Round(l.globeCentreX + halfFrameX);
    l.frameTop = Round(l.mapCentreY - halfFrameY);
    l.frameBottom = Round(l.mapCentreY + halfFrameY);
    l.kx = 0.657 * sx;
    l.ky = 0.95 * l.kx;
    l.passRowHeight = Round(22 * sy);
    l.passRowGap = Round(18 * sy);
    // Grows by 12 rows for each whole unit of scaleY above 1: 8 rows at 1, and 14 at 1.5.
    l.moonRows = Round(8 + 12 * (sy - 1));
    l.azimuthCentreX = Round(166 * sx);
    l.azimuthCentreY = Round(140 * sy);
    // A screen height of 0 or below (a damaged screen file) gives no lines, never fewer.
    l.stripLines = std::clamp(Round(20 * sy), 0, 31);

    // Kept unrounded as doubles, so that callers round each column only once, after scaling.
    static constexpr std::array<double, 14> headColumns = {0,  14, 19, 24,   32, 41, 50,
                                                           55, 61, 68, 74.6, 76, 84, 84.8};
    static constexpr std::array<double, 12> cellX = {68,  78,  108, 137, 186, 240,
                                                     294, 327, 360, 397, 445, 492};
    for (std::size_t k = 0; k < headColumns.size(); ++k)
        l.realTimeHeadColumns[k] = headColumns[k] * sx;
    for (std::size_t k = 0; k < cellX.size(); ++k)
        l.realTimeCellX[k] = cellX[k] * sx;

    // The map areas.
    const double mapTop = 31 * sy - 20 * (sy - 1);
    // mapTop grows slower than scaleY: it is 31 at 1 and 36.5 before rounding at 1.5.
    l.Image6 = Scaled(14 * sx, mapTop, 521 * sx, 257 * sy);
    l.Image8 = l.Image6; // hidden work picture of the same size
    l.Image9 = Scaled(14 * sx, mapTop, 261 * sx, 257 * sy);
    l.Image5 = l.Image9; // hidden work picture of the globe
    // Image7 starts at the already rounded left of Image9 plus the unrounded half width, so the
    // two globe halves lie side by side.
    l.Image7 = Scaled(l.Image9.left + 261 * sx, mapTop, 261 * sx, 257 * sy);
    // Image14 keeps a fixed width of 207 pixels at every scale; Image11 takes what remains of 543
    // * scaleX, so its left edge must be known before Image14.left is set. At scale 1 Image11 is
    // 336 wide and Image14 starts at 340.
    l.Image14.width = 207;
    l.Image14.top = 4;
    l.Image14.height = Round(285 * sy + 10 * (sy - 1));
    l.Image11 = {4, l.Image14.top, Round(543 * sx - l.Image14.width), l.Image14.height};
    l.Image14.left = l.Image11.left + l.Image11.width;
    l.Image12 = l.Image11;

    // The tables: the large area of the display type "Tableau" and the strip under a map.
    l.Image1 = Scaled(3, 29, 548 * sx - 6, 303 * sy);
    l.Image10 = Scaled(4, 293.4 * sy, 2 + 540 * sx, 4 + 140 * sy);
    // Not scaled: the title strip keeps its design place and size.
    l.Image4 = {4, 3, 569, 21};
    // Only the position follows the screen; the 211 x 99 size stays fixed.
    l.titreImage14 = Scaled(170 * sx, 338 * sy, 211, 99);

    // The right-hand column.
    const int column = Round(551 * sx + 35 * (sx - 1));
    // Every box in the column is 83 pixels wide with a fixed height; only its top follows scaleY.
    const auto panel = [&](double top, int height) {
        return AreaRect{column, Round(top * sy), 83, height};
    };
    l.Image3 = panel(30, 19);
    l.Texte1 = panel(51, 17);
    l.Tempstexte = panel(70, 17);
    // Needs Tempstexte already set, because the stack reads its left edge and top.
    StackRightColumn(l, l.Tempstexte.height);
    // The boxes of a followed satellite stand over the column's foot, one on the other, down
    // to the date block, which tops scaled with the height would reach.
    const int dateBlockTop = static_cast<int>(DateBlockTop(sy));
    // Stacked upwards from the date block: azimelev first, then sattelec above it. Reversing the
    // two lines would place sattelec from an unset top.
    l.azimelev = {column, dateBlockTop - 30, 83, 30};
    l.sattelec = {column, l.azimelev.top - 25, 83, 25};
    l.Enter = {Round(575 * sx - 30 * (sx - 1)), Round(255 * sy), 57, 25};
    l.Texte2 = {column, Round(398 * sy), 83, 40};
    l.Texte3 = {4, Round(132 * sy), l.Image10.width - 8, 12};

    ListWindowPlaces& w = l.listWindow;
    w.Forme3 = 504 * sx;
    w.Etiquette2 = 508 * sx;
    w.Image1 = 516 * sx;
    w.Forme4 = 224 * sx;
    w.Forme5 = 224 * sx + 15 * (sx - 1);
    w.Image4 = 30 * sx;
    w.Choisir = 237 * sx;
    w.Etiquette3 = 229 * sx;
    w.Etiquette4 = 235 * sx;
    w.Etiquette4ExtraWidth = 25 * (sx - 1);
    w.Forme4ExtraWidth = 25 * sx;
    return l;
}

// Each box takes its designed top times scaleY, or the pixel two below the previous box if that is
// lower. At scale 1 with a 17-pixel mode box, the tops fall exactly at 89, 108, 131 and 158, and
// Image2 is 190 tall. A 34-pixel box pushes them to 106, 125, 148 and 175, and Image2 shrinks to
// 173.
void StackRightColumn(ScreenLayout& l, int modeBoxHeight) {
    const double sy = l.scaleY;
    const int column = l.Tempstexte.left;
    int below = l.Tempstexte.top + modeBoxHeight + 2; // the first free pixel under a box
    const auto next = [&](double designTop, int height) {
        const AreaRect box{column, std::max(Round(designTop * sy), below), 83, height};
        below = box.top + height + 2;
        return box;
    };
    // Shares Tempstexte's place; only the height given here differs.
    l.positiontexte = {column, l.Tempstexte.top, 83, modeBoxHeight};
    l.Duree = next(89, 17);
    l.Ecouleimage = next(108, 21);
    // The elapsed time is not shown in real time, where the countdown takes its place.
    l.nextPass = l.Ecouleimage;
    l.Image13 = next(131, 25);
    // The satellite column reaches down to the date block, room for fifteen names; the
    // boxes of a followed satellite stand over its foot when they are shown.
    l.Image2 = next(158, 0);
    l.Image2.height = Round(DateBlockTop(sy)) - l.Image2.top;
}

// A fixed 348 up to a scaleY of 1.12; above that it grows from 440, so a scaleY of 1.5 gives 465.
double DateBlockTop(double scaleY) {
    return scaleY > 1.12 ? 440 + 50.0 * (scaleY - 1) : 348;
}

// right and bottom are the last positions at which the window still fits. When the window is
// larger, they fall back to the screen's own left and top. A window at left 1200 and 800 wide on a
// 1024-wide screen moves to left 224.
AreaRect KeepOnScreen(AreaRect window, AreaRect screen) {
    const int right = screen.left + std::max(0, screen.width - window.width);
    const int bottom = screen.top + std::max(0, screen.height - window.height);
    window.left = std::clamp(window.left, screen.left, right);
    window.top = std::clamp(window.top, screen.top, bottom);
    return window;
}

// One shrink factor serves both sides, so the ratio is kept: a 2000 x 1000 window on a 1000 x 800
// screen becomes 1000 x 500. The std::min calls stop rounding from passing the screen size.
AreaRect FitOnScreen(AreaRect window, AreaRect screen) {
    if (window.width > screen.width || window.height > screen.height) {
        const double shrink = std::min(static_cast<double>(screen.width) / window.width,
                                       static_cast<double>(screen.height) / window.height);
        window.width = std::min(screen.width, Round(window.width * shrink));
        window.height = std::min(screen.height, Round(window.height * shrink));
    }
    return KeepOnScreen(window, screen);
}

// The margins are added to give the frame, the frame is fitted, and the margins are taken off
// again.
AreaRect InsideOnScreen(AreaRect inside, FrameMargins m, AreaRect screen) {
    const AreaRect frame =
        FitOnScreen({inside.left - m.left, inside.top - m.top, inside.width + m.left + m.right,
                     inside.height + m.top + m.bottom},
                    screen);
    return {frame.left + m.left, frame.top + m.top, frame.width - m.left - m.right,
            frame.height - m.top - m.bottom};
}

// A screen 1000 wide with 8-pixel side margins lets a 638-wide inside grow to about 1.542 across.
double ZoomToFit(double zoom, int width, int height, FrameMargins m, AreaRect screen) {
    const double across = static_cast<double>(screen.width - m.left - m.right) / width;
    const double down = static_cast<double>(screen.height - m.top - m.bottom) / height;
    return std::min({zoom, across, down});
}

// The zoom is never below 1 and follows the tighter direction. A 1276 x 1100 drawing gets zoom 2,
// and the layout sees 638 x 550.
ZoomedDrawing ZoomDrawing(int drawingWidth, int drawingHeight) {
    const double zoom = std::max(1.0, std::min(static_cast<double>(drawingWidth) / designWidth,
                                               static_cast<double>(drawingHeight) / designHeight));
    return {zoom, Round(drawingWidth / zoom), Round(drawingHeight / zoom)};
}

WindowSizeTwips KeepWindowAspect(WindowSizeTwips window, int drawingWidth, int drawingHeight,
                                 int screenWidth, int screenHeight, double zoom) {
    if (drawingWidth < designWidth || drawingHeight < designHeight)
        return {designWindowWidthTwips, designWindowHeightTwips};
    // Window sizes are whole twips: a computed size is rounded when it is set.
    double width = window.width, height = window.height;
    // A side whose zoomed length still equals the screen definition was not dragged, so it is
    // recomputed from the other side.
    if (Round(drawingWidth / zoom) == screenWidth) width = RoundEven(height * windowAspect);
    if (Round(drawingHeight / zoom) == screenHeight) height = RoundEven(width / windowAspect);
    // The side that is long for the aspect raises the other: 13000 x 9000 twips has its height
    // raised to about 9785.
    if (width > Int(height * windowAspect)) height = Int(width / windowAspect);
    if (height > Int(width / windowAspect)) width = Int(height * windowAspect);
    return {static_cast<int>(width), static_cast<int>(height)};
}

AreaRect dimensionform3(int mode, AreaRect form3, AreaRect form1) {
    // In any other mode, Form3 keeps its own position and only takes the size.
    if (mode == 2 || mode == 0) {
        form3.top = form1.top;
        form3.left = form1.left;
    }
    form3.width = form1.width;
    form3.height = form1.height;
    return form3;
}

AreaRect dimensionform4(int mode, AreaRect form4, AreaRect form1) {
    if (mode == 2) {
        form4.top = form1.top;
        form4.left = form1.left;
    } else if (mode == 0) {
        form4.top = form1.top + 64;
        form4.left = form1.left + 72;
    }
    form4.width = form1.width;
    form4.height = form1.height;
    return form4;
}

} // namespace nuvek
