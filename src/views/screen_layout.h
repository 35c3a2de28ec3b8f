// The screen factors of the main window and the places of its picture areas. The window
// is designed for a drawing area of 638 x 440 pixels; every drawing multiplies its
// coordinates by scaleX = screenWidth / 638 and scaleY = screenHeight / 440.
#pragma once

#include <array>

namespace nuvek {

inline constexpr int designWidth = 638;
inline constexpr int designHeight = 440;
// The window's outer size at the design drawing area, in twips (1/15 pixel).
inline constexpr int designWindowWidthTwips = 9685;
inline constexpr int designWindowHeightTwips = 7290;
// Width over height of the window, kept on every resize.
inline constexpr double windowAspect = 1.3285323;

struct AreaRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const AreaRect&) const = default;
};

// Left edges in the list window (Form3) that follow the screen width, and the widths
// added to its list Choisir's for the label Etiquette4 and the shape Forme4.
struct ListWindowPlaces {
    double Forme3 = 0, Etiquette2 = 0, Image1 = 0, Forme4 = 0, Forme5 = 0, Image4 = 0, Choisir = 0,
           Etiquette3 = 0, Etiquette4 = 0;
    double Etiquette4ExtraWidth = 0;
    double Forme4ExtraWidth = 0;
};

// Everything that follows from the screen definition (echelleecran).
struct ScreenLayout {
    float scaleX = 0; // 0 until the first scaling
    float scaleY = 0;

    double mapUnitX = 0;
    double mapUnitY = 0;
    int planisphereCentreX = 0;
    int globeCentreX = 0;
    double mapCentreY = 0;
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
    double kx = 0, ky = 0; // pixel factors of the azimuthal map and the hemisphere
    int passRowHeight = 0, passRowGap = 0;
    int moonRows = 0;
    int azimuthCentreX = 0, azimuthCentreY = 0;
    int stripLines = 0; // 0 to 31

    // The real-time table's heading columns (text columns, used rounded) and cell x
    // positions (pixels), both already multiplied by scaleX.
    std::array<double, 14> realTimeHeadColumns{};
    std::array<double, 12> realTimeCellX{};

    // The picture areas, in pixels of the window's drawing area.
    AreaRect Image6, Image5, Image9, Image7, Image8, Image14, Image11, Image12;
    AreaRect Image1, Image10, Image4, titreImage14;
    // The right-hand column of small panels and the "ENTER" button.
    AreaRect Image3, Texte1, Tempstexte, positiontexte, Duree, Ecouleimage, nextPass, Image13, Image2,
        sattelec, azimelev, Enter;
    // Footnote boxes: Texte2 at the foot of the right-hand column, Texte3 inside Image10.
    AreaRect Texte2, Texte3;

    ListWindowPlaces listWindow;
};

ScreenLayout ComputeScreenLayout(int screenWidth, int screenHeight);

// The right-hand column under the date box Texte1 with a mode box (Tempstexte, or
// positiontexte in mode 4) modeBoxHeight pixels tall: the duration and elapsed-time boxes,
// Image13 and the satellite column each stand at their designed top, or just under the
// box above when it needs the room; the satellite column keeps its foot on the date block.
void StackRightColumn(ScreenLayout& layout, int modeBoxHeight);

// A heading column scaled to the screen width: RoundEven(column * scaleX).
int ScaledColumn(double column, float scaleX);

// A window larger than the design in both directions shows its drawing enlarged by a
// zoom, so that text keeps its size against the areas: the layout works on the drawing
// size divided by the zoom (one side then at its design length), and every area is shown
// zoom times larger.
struct ZoomedDrawing {
    double zoom = 1;
    int width = 0; // the drawing size the layout sees, pixels
    int height = 0;
    bool operator==(const ZoomedDrawing&) const = default;
};
ZoomedDrawing ZoomDrawing(int drawingWidth, int drawingHeight);

// The outer window size, in twips, that the resize rule gives (aspect kept, or back to
// the design size when the drawing area became smaller than 638 x 440). The drawing size
// is in window pixels; the side the user dragged is the one whose length, divided by the
// zoom of the layout in force, no longer matches the screen definition.
struct WindowSizeTwips {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSizeTwips&) const = default;
};
// A saved window place (pixels) moved inside the screen's available area, so that a place
// saved on a larger screen, or a damaged one, does not open the window out of sight. The
// size is kept; a window larger than the screen keeps its top left corner on it.
AreaRect KeepOnScreen(AreaRect window, AreaRect screen);
// A window's place (its frame, pixels) brought wholly onto the screen's available area:
// shrunk to it when larger, its width and height in the same ratio, then moved onto it.
AreaRect FitOnScreen(AreaRect window, AreaRect screen);
// What the window manager's frame adds around a window's inside, pixels.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FrameMargins&) const = default;
};
// The inside of a window brought onto the screen with its frame, as FitOnScreen.
AreaRect InsideOnScreen(AreaRect inside, FrameMargins frame, AreaRect screen);
// The largest zoom, at most `zoom`, at which an inside of width x height (at zoom 1) fits
// the screen with its frame.
double ZoomToFit(double zoom, int width, int height, FrameMargins frame, AreaRect screen);
// The top of the date block on the main window's surface, which the column above it
// must leave free.
double DateBlockTop(double scaleY);

WindowSizeTwips KeepWindowAspect(WindowSizeTwips window, int drawingWidth, int drawingHeight,
                                 int screenWidth, int screenHeight, double zoom = 1);

// Where the list window (Form3) and the globe window (Form4) go after the main window:
// mode 2 or 0 (Form3) and 2 (Form4) take its top-left corner, Form4 in mode 0 sits 64
// twips lower and 72 to the right; both always take its size.
AreaRect dimensionform3(int mode, AreaRect form3, AreaRect form1);
AreaRect dimensionform4(int mode, AreaRect form4, AreaRect form1);

} // namespace nuvek
