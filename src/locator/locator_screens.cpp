/*
 * Draws the locator window's fixed screens: the menu, the ruler diagram of the six locator
 * characters, the prompts for locator entry, coordinate search and table start, and the results
 * printed under them. Each Draw function prints on the TextScreen at fixed places in cw and ch,
 * setting colour and size through style before the text it affects. DrawInfos, DrawSystemDiagram
 * and DrawTableStart clear the screen first; the others draw over what is already there. The
 * rulers come from a static table that DrawRuler turns into three text lines each. The two text
 * functions build dialog messages instead of drawing.
 */
#include "locator/locator_screens.h"

#include <vector>

#include "core/format.h"

namespace nuvek {

namespace {

// One menu line: its colour for style, its x in cw and its text.
struct InfoLine {
    int colour;
    double x;
    const char* text;
};

// A scale mark under a ruler: centred on the border between two cells, with words before
// or after it at the ends.
struct ScaleMark {
    // The index of the cell border the mark sits on: 0 at the left end, the ruler's cell count at
    // the right end.
    int border;
    const char* number;
    const char* before = "";
    const char* after = "";
};

// One ruler: `cells` copies of `cell` side by side, labelled upward from `first`, with scale marks
// underneath.
struct Ruler {
    int colour;
    int cells;
    const char* cell; // "| = " or "|=="
    char first;       // the label of the first cell
    const char* what; // after the ruler: " <-Longitude", or nothing
    const char* character;
    std::vector<ScaleMark> scale;
};

void DrawRuler(TextScreen& screen, const Ruler& ruler, double top) {
    Canvas& canvas = screen.canvas();
    // All rulers start at 9 cw. Cell and bar widths are measured on the canvas so that labels and
    // marks line up with the bars drawn.
    const double left = 9 * screen.cw();
    const double cellWidth = canvas.textWidth(ruler.cell);
    const double bar = canvas.textWidth("|");
    const double lineHeight = canvas.textHeight();
    screen.style(ruler.colour, 8);

    std::string cells;
    for (int k = 0; k < ruler.cells; ++k)
        cells += ruler.cell;
    canvas.setCurrentPosition(left, top);
    // First line: the cells, a closing bar and the ruler's name.
    screen.print(cells + "|" + ruler.what);

    for (int k = 0; k < ruler.cells; ++k) {
        // Labels count up from `first`: 18 cells from 'A' end at 'R', 10 from '0' end at '9', and
        // 24 from 'A' end at 'X'.
        const std::string label(1, static_cast<char>(ruler.first + k));
        // Each label is centred over its cell, from its opening bar to the far side of the next
        // bar, one line below the bars.
        canvas.setCurrentPosition(left + k * cellWidth +
                                      (cellWidth + bar - canvas.textWidth(label)) / 2,
                                  top + lineHeight);
        screen.print(label, false);
    }
    // The character text follows right after the last cell, on the label line.
    canvas.setCurrentPosition(left + ruler.cells * cellWidth, top + lineHeight);
    screen.print(ruler.character);

    for (const ScaleMark& mark : ruler.scale) {
        // The mark's number is centred on the middle of the border bar. Its `before` text is
        // placed to the left so that the centring holds, and `after` follows the number.
        const double border = left + mark.border * cellWidth + bar / 2;
        canvas.setCurrentPosition(border - canvas.textWidth(mark.before) -
                                      canvas.textWidth(mark.number) / 2,
                                  top + 2 * lineHeight);
        screen.print(std::string(mark.before) + mark.number + mark.after);
    }
}

const char* UnitText(const std::string& unit) {
    // Any unit but "G", the empty one too, is shown as degrees.
    return unit == "G" ? "gr." : "dg.";
}

} // namespace

void DrawInfos(TextScreen& screen) {
    static const InfoLine lines[] = {
        {14, 2, "Menu Proposé :"},
        {10, 4, "[S]-Système QTH-Locator:"},
        {2, 9, "1-Définiton du Système de QTH-Locator"},
        {2, 9, "2-Calcul des Coordonnées d'un QTH-Locator"},
        {2, 9, "3-Calcul d'un QTH-Locator à partir des Coordonnées"},
        {10, 4, "[T]-Tableau Distance/Azimut:"},
        {2, 9, "1-Création d'un Tableau des Distances et Azimuts"},
        {2, 11, "entre deux QTH_Locator.L'un est celui de la Station,"},
        {2, 11, "ou un autre au choix,le deuxième est à la demande."},
        {2, 11, "Sont tabulés:"},
        {2, 14, "Numèro/Qth-Locator/Distance/Total des Km/Azimut."},
        {2, 9, "2-Lecture du Tableau de QTH en Mémoire"},
        {10, 4, "[I]-Infos:"},
        {2, 9, "Ces informations sur le menu."},
        {10, 4, "[F]-Fin:"},
        {2, 9, "Retour aux Calculs."},
    };
    screen.clear();
    screen.style(10, 12);
    screen.at(10, 1);
    screen.print("* Q T H - L O C A T O R *");
    screen.at(2, 4);
    // The indent marks each entry's level: headings at 4 cw, items at 9 cw, continuation lines at
    // 11 cw and 14 cw.
    for (const InfoLine& line : lines) {
        screen.style(line.colour, 8);
        screen.atX(line.x);
        screen.print(line.text);
    }
}

void DrawSystemDiagram(TextScreen& screen) {
    // Six rulers, one per locator character. The longitude marks run from +180 at border 0 to -180
    // at border 18, 20 degrees per cell, with West on the left.
    static const std::vector<Ruler> rulers = {
        {7,
         18,
         "| = ",
         'A',
         " <-Longitude",
         "  <-1er Caractère",
         {{0, "+180", "Ouest   "},
          {3, "120"},
          {6, "60"},
          {9, "0"},
          {12, "-60"},
          {15, "-120"},
          {18, "-180", "", "   Est  Degrés"}}},
        {7,
         18,
         "| = ",
         'A',
         " <-Latitude",
         "  <-2ème Caractère",
         {{0, "-90", "Sud    "}, {9, "0"}, {18, "+90", "", "   Nord  Degrés"}}},
        {7,
         10,
         "| = ",
         '0',
         "",
         "   <-3ème Caractère",
         {{0, "0"}, {5, "10"}, {10, "20", "", "  Degrés"}}},
        {2,
         10,
         "| = ",
         '0',
         "",
         "   <-4ème Caractère",
         {{0, "0"}, {5, "5"}, {10, "10", "", "  Degrés"}}},
        {7,
         24,
         "|==",
         'A',
         "",
         "   <-5ème Caractère",
         {{0, "0"}, {6, "30"}, {12, "60"}, {18, "90"}, {24, "120", "", " Minutes"}}},
        {2,
         24,
         "|==",
         'A',
         "",
         "   <-6ème Caractère",
         {{0, "0"}, {6, "15"}, {12, "30"}, {18, "45"}, {24, "60", "", "  Minutes"}}},
    };
    screen.clear();
    screen.style(14, 12);
    screen.at(14, 1);
    screen.print("-Nouveau système de QTH-Locator-");
    screen.style(7, 8);
    const double lineHeight = screen.canvas().textHeight();
    // Rulers start 4 ch down and are 4 text lines apart: three lines of ruler and one blank line.
    double top = 4 * screen.ch();
    for (const Ruler& ruler : rulers) {
        DrawRuler(screen, ruler, top);
        top += 4 * lineHeight;
    }
}

void DrawLocatorEntry(TextScreen& screen) {
    screen.style(10, 12);
    screen.at(6, 1);
    screen.print("-Nouveau standard de QRA-Locator");
    screen.atX(10.5);
    screen.print("-Calcul des coordonnées-");
    screen.style(6, 10);
    screen.atX(9);
    screen.print("-Tappez 'X' pour revenir au Menu");
    screen.print("");
    screen.style(2, 8);
    // The tool places the locator box at 32.2, 12.5, after this prompt's "=".
    screen.at(11.5, 12.6);
    screen.print("Tabulez le QTH-Locator ! =");
}

void DrawLocatorCoordinates(TextScreen& screen, const std::string& locator, GeoPoint point) {
    screen.style(2, 8);
    screen.at(10, 7);
    screen.print("-Longitude et Latitude en Degrés décimaux");
    screen.at(10.8, 9);
    screen.print("du QRAlocator = " + locator + " ==>");
    // The program counts longitudes positive to the West.
    screen.at(33, 8.5);
    // Zero longitude is labelled "Est" and zero latitude "Nord".
    screen.print("Long. = " + FormatNumber(-point.longitudeEastDeg, "###0.000") + "   " +
                 (point.longitudeEastDeg < 0 ? "Ouest" : "Est"));
    screen.atX(33);
    screen.print("Lat.   = " + FormatNumber(point.latitudeDeg, "##0.000") + "   " +
                 (point.latitudeDeg < 0 ? "Sud" : "Nord"));
    screen.atX(33);
    screen.print("-------------------------------");
}

void DrawNewQthQuestion(TextScreen& screen) {
    screen.style(2, 8);
    // Callers place the answer box at y 14.8, beside this text.
    screen.at(10, 15);
    screen.print("Voulez-vous un nouveau QTH(O/N)? =");
}

void DrawSearchPrompt(TextScreen& screen, const std::string& unit) {
    screen.style(10, 12);
    screen.at(4, 2);
    screen.print("Longitude/Latitude = quel QTH-Locator?");
    screen.style(2, 8);
    screen.at(4, 4);
    // An empty unit appends nothing; once a unit is chosen, " D" or " G" follows the "=".
    screen.print("Coordonnées en Degrés ou en Grades (D ou G) ? = " +
                 (unit.empty() ? std::string() : " " + unit));
}

double DrawPairPrompt(TextScreen& screen) {
    static const char* const lines[] = {
        "Tabulez Longitude et Latitude (LO,LA) avec", "3 décimales (Ex = -1.047,46.478), les ",
        "valeurs négatives vers l'Est & le Nord,les", "valeurs positives vers l'Ouest & le Sud ",
        "sans oublier la virgule de séparation =",
    };
    screen.style(2, 8);
    Canvas& canvas = screen.canvas();
    // The first line falls two text lines below the unit question, which sits at 4 ch.
    canvas.setCurrentY(4 * screen.ch() + 2 * canvas.textHeight());
    double last = 0;
    for (const char* line : lines) {
        screen.atX(1);
        // y is read before each print, so `last` ends as the y of the final line, the one that
        // ends with "=".
        last = screen.y();
        screen.print(line);
    }
    return last;
}

void DrawFoundLocator(TextScreen& screen, const std::string& locator, double loWest, double la,
                      const std::string& unit) {
    screen.style(2, 8);
    screen.at(1, 10);
    screen.print("Nouveau QTH-Locator :" + locator);
    screen.at(25, 10);
    // A positive loWest is West; zero reads "Est", and zero latitude reads "Nord".
    screen.print("[Longitude = " + FormatNumber(loWest, "##0.000 ") + UnitText(unit) +
                 (loWest > 0 ? " Ouest]" : " Est]"));
    screen.atX(25);
    screen.print("[Latitude    = " + FormatNumber(la, "#0.000 ") + UnitText(unit) +
                 (la < 0 ? " Sud]" : " Nord]"));
}

void DrawTableStart(TextScreen& screen, const std::string& baseLocator) {
    screen.clear();
    screen.style(2, 8);
    screen.at(8, 2);
    screen.print("Le Tableau sera créé à partir de");
    screen.at(8, 4);
    screen.print("votre QTH en Mémoire qui est : " + baseLocator);
    screen.at(17, 5);
    screen.print("----------");
    screen.at(8, 7);
    screen.print("Voulez-vous le Modifier (O/N)");
    // The tool's answer box for this question sits at 22.2, 8.7.
    screen.at(10, 9);
    screen.print("Votre choix ? =");
}

std::string InvalidLocatorText(const std::string& locator) {
    // The first line ends with "\r\n", the others with "\n".
    return "       " + locator +
           "  !!!\r\n-L'erreur est Humaine\n-Heureusement je suis là . . . "
           "!\n-à votre Sevice.\n-Allez recommencez et faites Attention ! ! ";
}

std::string PairLimitsText(const std::string& unit) {
    // "G" gives the limits in grades; any other unit gives them in degrees.
    return std::string("Faites attention les valeurs absolues\r\n") +
           (unit == "G" ? "de LO <= 200gr et de LA <= 100gr !!!"
                        : "de LO <= 180dg et de LA <= 90dg !!!");
}

} // namespace nuvek
