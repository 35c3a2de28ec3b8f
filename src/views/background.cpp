/*
 * Sets up and paints the main window's fixed parts. It covers the starting colours, fonts and
 * visibility of its canvases, and the background frame drawn in palette colours once the areas are
 * placed. It also draws the station band, whose font shrinks until its first item fits, and
 * recolours the areas and text boxes from the palette. The satellite colour table starts from the
 * sixteen standard colours, and some entries are replaced when the colour-depth test reports more
 * than 256 colours. `ApplyPaletteColours` later overrides colours that `InitialiseMainSurfaces`
 * set on some of the same surfaces.
 */
#include "views/background.h"

#include "core/calendar.h"
#include "core/format.h"
#include "views/screen_commands.h"
#include "views/tables.h"
#include "views/text_length.h"

namespace nuvek {

Color StandardColour(int n) {
    // `n & 15` keeps the index inside the 16-entry table: 17 gives colour 1 and -1 gives 15.
    return standardColours[static_cast<std::size_t>(n & 15)];
}

Color GreyInk(Color mapGround) {
    // The ground is compared exactly; any ground other than colour 8 gets colour 8 as ink.
    return mapGround == StandardColour(8) ? StandardColour(7) : StandardColour(8);
}

namespace {

// Shared by the station band and the space display's legends; the band's loop never shrinks below
// `bandFontSmallest`.
const FontSpec bandFont{"small fonts", 7, false};
constexpr double bandFontSmallest = 5;

// The areas that the background command puts back in their places.
void PlaceBackgroundAreas(MainSurfaces& s, MainView& view) {
    // Each surface goes to its rectangle in the view's layout; the phase picture and the controls
    // use their own placement calls.
    const ScreenLayout& l = view.layout;
    Place(s.Image2, l.Image2);
    Place(s.Image13, l.Image13);
    Place(s.Image3, l.Image3);
    Place(s.azimelev, l.azimelev);
    Place(s.sattelec, l.sattelec);
    Place(s.Ecouleimage, l.Ecouleimage);
    Place(s.nextPass, l.nextPass);
    Place(s.Image10, l.Image10);
    PlacePhasePicture(s, view);
    Place(s.titreImage14, l.titreImage14);
    Place(s.Image1, l.Image1);
    PlaceControls(view);
}

} // namespace

void InitialiseMainSurfaces(MainSurfaces& s, MainView& view) {
    s.form.setBackColor(StandardColour(14));
    s.Image1.setBackColor(0x808080);
    s.Image10.setBackColor(0x808080);
    s.Image8.setBackColor(0x008080);
    s.Image13.setBackColor(0x008080);
    s.Image13.setForeColor(StandardColour(14));
    for (Canvas* map : {&s.Image5, &s.Image6, &s.Image7, &s.Image8, &s.Image9})
        map->setBackColor(StandardColour(10));
    s.Image6.setDrawMode(DrawMode::Invert);
    s.Image4.setBackColor(StandardColour(11));
    s.Image4.setForeColor(StandardColour(12));
    // The band's four items stand at fixed cells of the window's font; its own smaller
    // font keeps the first, longest item clear of the locator.
    s.Image4.setFont(bandFont);
    // The small boxes of the right-hand column write in the small font.
    for (Canvas* box : {&s.Image3, &s.Image13, &s.sattelec, &s.azimelev, &s.Ecouleimage,
                        &s.nextPass, &s.Image2})
        box->setFont({"small fonts", 7, true});
    // The space display's legends.
    for (Canvas* globe : {&s.Image7, &s.Image9})
        globe->setFont(bandFont);
    // Clearing comes after the colours and fonts are set, so each canvas is wiped to its new back
    // colour.
    for (Canvas* c : {&s.form, &s.Image1, &s.Image10, &s.Image8, &s.Image13, &s.Image5, &s.Image6,
                      &s.Image7, &s.Image9, &s.Image4})
        c->clear();
    // Image11, Image12, Image14 and Image15 are hidden here without being cleared.
    for (Canvas* map : {&s.Image5, &s.Image6, &s.Image7, &s.Image8, &s.Image9, &s.Image11,
                        &s.Image12, &s.Image14, &s.Image15})
        map->hide();
    SetFootnoteTexts(view);
    SetUpTableMetrics(s, view);
}

void DrawBackground(Program& program, MainSurfaces& surfaces, MainView& view) {
    PlaceBackgroundAreas(surfaces, view);
    // Most coordinates are design positions multiplied by the scale; the y values 25, 439 and 397
    // and the x 575 are used unscaled.
    const double sx = view.layout.scaleX, sy = view.layout.scaleY;
    const Color frame = program.palette.slot[7];
    Canvas& form = surfaces.form;
    const double right = form.width() - 1;

    // The outer frame is 4 pixels wide and filled solid with palette slot 0. The fill style then
    // goes back to transparent so that later boxes draw only outlines.
    form.setDrawWidth(4);
    form.setFillColor(program.palette.slot[0]);
    form.setFillStyle(FillStyle::Solid);
    form.box(0, 0, right, form.height() - 1, frame);
    form.setFillStyle(FillStyle::Transparent);
    form.line(548 * sx, 25, 548 * sx, 438 * sy, frame);
    form.line(2 + 548 * sx, 25, 634 * sx, 25, frame);
    form.line(575, 2, 575, 25, frame);
    form.line(548 * sx, 439, right, 439, frame);
    form.line(6, 27, 546 * sx, 27, frame);
    form.line(4, 292 * sy, 546 * sx, 292 * sy, frame);
    surfaces.Image13.box(0, 0, 79, 21, StandardColour(12));
    surfaces.Image1.setDrawWidth(4);
    // `TableFootRuleY` gives the rule's y, so other code can find the rule at the same height.
    surfaces.Image1.line(2, TableFootRuleY(sy), 545 * sx, TableFootRuleY(sy), frame);
    surfaces.Image1.setDrawWidth(1);
    // The separator under the right-hand column is 3 pixels wide, and the width returns to 1 for
    // later drawing.
    form.setDrawWidth(3);
    form.line(2 + 548 * sx, 397, right, 397, frame);
    form.setDrawWidth(1);
    // The date block comes last, on top of the finished frame.
    view.links.drawDateBlock();
}

double TableFootRuleY(float scaleY) {
    // With scaleY 1.5 the rule lies at y 451.5.
    return 301 * scaleY;
}

void DrawStationBand(const Program& program, MainSurfaces& surfaces, const MainView& view) {
    const Station& st = program.station;
    Canvas& band = surfaces.Image4;
    band.clear();
    band.box(1, 1, 565, 17, StandardColour(12));
    band.setForeColor(StandardColour(12));
    const CoordinateTextPair texts = CoordinateTexts(st.longitude, st.latitude, 1);
    // The blanks pad the call sign so that the two coordinate texts together take 33 characters:
    // lengths 10 and 11 give 12 blanks. Longer texts give a negative count, which is clamped to 0.
    const int blanks =
        33 - static_cast<int>(TextLength(texts.latitude) + TextLength(texts.longitude));
    const double y = 0.2 * view.charHeight;
    const std::string first = " =Station *" + st.callSign + "*" +
                              std::string(std::max(blanks, 0), ' ') + "- Long." + texts.longitude +
                              " - Lat." + texts.latitude;
    // The installed small font is wider than the one the fixed cells were laid out with:
    // it is narrowed until the first item ends a blank short of the locator's cell.
    const double locatorX = 34.5 * view.charWidth;
    FontSpec font = bandFont;
    band.setFont(font);
    // Each pass lowers the size by 0.25 point, measuring the item plus one blank. The loop stops
    // at size 5 even if the item is still too wide.
    while (font.size > bandFontSmallest && band.textWidth(first) + band.textWidth(" ") > locatorX) {
        font.size -= 0.25;
        band.setFont(font);
    }
    band.setCurrentPosition(0, y);
    band.print(first);
    band.setCurrentPosition(locatorX, y);
    band.print("- Loc. : " + st.locator);
    // The altitude format has one '#' per digit of the truncated absolute altitude: 123.7 m gives
    // "123", so the format is "###".
    const std::string altitude = std::to_string(std::abs(static_cast<int>(st.antennaAltitude)));
    band.setCurrentPosition(44.6 * view.charWidth, y);
    band.print("- Alt. : " + FormatNumber(st.antennaAltitude, std::string(altitude.size(), '#')) +
               "m");
    band.setCurrentPosition(52.3 * view.charWidth, y);
    band.print("- Elév.min. : " + NumberText(st.captureMinElevation) + "dg =");
}

void ApplyPaletteColours(const Program& program, MainSurfaces& s, MainView& view) {
    const auto& slot = program.palette.slot;
    s.form.setBackColor(slot[0]);
    s.Image8.setBackColor(slot[3]);
    // These boxes are cleared so that the new back colour shows at once; Image8 and the form only
    // get the colour.
    for (Canvas* box : {&s.Image3, &s.sattelec, &s.azimelev, &s.Ecouleimage, &s.nextPass}) {
        box->setBackColor(slot[6]);
        box->clear();
    }
    s.sattelec.setForeColor(slot[4]);
    s.azimelev.setForeColor(slot[4]);
    s.nextPass.setForeColor(slot[5]);
    MainControls& c = view.controls;
    c.Texte2.backColor = slot[0];
    for (ControlState* box : {&c.Texte1, &c.Tempstexte, &c.EcouleTexte, &c.positiontexte, &c.Duree})
        box->backColor = slot[6];
    c.positiontexte.foreColor = slot[4];
    for (ControlState* box : {&c.EcouleTexte, &c.Tempstexte, &c.Duree})
        box->foreColor = slot[5];
    // The window is told once, after every control state has been changed.
    view.links.controlsChanged();
}

void FillSatelliteColours(MainView& view, int colourDepth) {
    for (int n = 0; n < 16; ++n)
        view.satelliteColours[static_cast<std::size_t>(n)] = StandardColour(n);
    view.colourDepth = colourDepth;
    // For 256 colours or fewer, only entry 1 is replaced; the other entries keep their standard
    // colours.
    if (colourDepth <= 256) {
        view.satelliteColours[1] = 0xFFFF00;
        return;
    }
    view.satelliteColours[1] = 0x6464FF; // (100,100,255)
    view.satelliteColours[2] = 0x32C896; // (50,200,150)
    view.satelliteColours[4] = 0xB49600; // (180,150,0)
    view.satelliteColours[5] = 0xB400FF; // (180,0,255)
    view.satelliteColours[6] = 0xA5D264; // (165,210,100)
    view.satelliteColours[9] = 0x00BEFF; // (0,190,255)
}

int ColourDepthOf(Color readBack) {
    // Only the low 24 bits are compared, so any bits above them do not matter; every other
    // read-back counts as 256.
    return (readBack & 0xFFFFFF) == 0xFF7800 ? 1250 : 256;
}

} // namespace nuvek
