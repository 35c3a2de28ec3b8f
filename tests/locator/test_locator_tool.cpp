/*
 * Drives the QTH-locator tool the way its window would, through the change handler of each text
 * box and the menu actions. It checks the texts printed on the screen, the places and visibility
 * of the five text boxes and two buttons, the dialogs and beeps raised, and the distance table
 * built. The fixture opens the tool on a station whose stored longitude is west-positive. It types
 * text one prefix at a time, because each keystroke reaches the tool as the whole box text so far.
 * Recording classes take the window links, dialogs and beeper, so calls can be counted. Canvases
 * are compared pixel for pixel with golden images, and with each other after a change of scale.
 */
#include "locator/locator_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/format.h"
#include "platform/canvas_image.h"
#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/golden.h"

namespace nuvek {
namespace {

// Counts control changes and redraws and records each placement asked for. It answers the tool's
// own place with one fixed pair and any other place with another.
class RecordingLocatorLinks final : public LocatorLinks {
public:
    void locatorControlsChanged() override { ++changes; }
    std::pair<int, int> placeLocatorWindow(LocatorPlace place) override {
        places.push_back(place);
        return place == LocatorPlace::Own ? std::pair{456, 280} : std::pair{640, 460};
    }
    void redrawMainWindow() override { ++redraws; }
    void closeLocatorWindow() override { closed = true; }

    int changes = 0;
    int redraws = 0;
    bool closed = false;
    std::vector<LocatorPlace> places;
};

using Typing = void (LocatorTool::*)(const std::string&);

class LocatorToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The locator is stored with dashes and the longitude west-positive. basePoint gives it
        // back east-positive, as the first test checks.
        station.locator = "JN-18-DU";
        station.longitude = -2.291667F; // West positive
        station.latitude = 48.854167F;
        tool.open(station);
    }
    // Types a text key by key, as the box hands it over.
    void type(Typing box, const std::string& text) {
        // Each prefix is handed over, not only the full text, so a test sees what the tool does
        // the moment enough characters have arrived, such as converting at the sixth.
        for (std::size_t n = 1; n <= text.size(); ++n)
            (tool.*box)(text.substr(0, n));
    }
    bool shows(const std::string& text) const {
        const auto& texts = tool.screen().texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const PrintedText& t) { return t.text == text; });
    }
    // The first text printed that begins with `start`.
    PrintedText printed(const std::string& start) const {
        // rfind(start, 0) == 0 checks for a prefix. With no match, the result has place -1,-1 and
        // empty text, which later tests use to check that something is not printed.
        for (const PrintedText& t : tool.screen().texts())
            if (t.text.rfind(start, 0) == 0) return t;
        return {-1, -1, ""};
    }
    const LocatorControls& controls() const { return tool.controls(); }
    // A table row added with a choice: the locator typed in Texte2, then the choice.
    void addRow(const std::string& locator, const std::string& choice) {
        type(&LocatorTool::texte2Changed, locator);
        tool.texte5Changed(choice);
    }
    void startTable() {
        // Opens the table screen and answers N to choosing a new base, so the station stays the
        // base and Texte2 waits for a locator.
        tool.tablqt();
        tool.texte1Changed("n");
    }

    // Fonts need the application before the screen measures them.
    struct Gui {
        // Being the first member, gui is built before every other member, so the application
        // exists before the canvas and the tool are made.
        Gui() { test::ensureGuiApplication(); }
    } gui;
    Station station;
    Canvas canvas{456, 280};
    ScriptedDialogs dialogs;
    RecordingBeep beep;
    RecordingLocatorLinks links;
    // tool is declared after everything it is given, so those are built before it and destroyed
    // after it.
    LocatorTool tool{dialogs, beep, canvas, links};
};

void ExpectBoxAt(const LocatorBox& box, double x, double y) {
    EXPECT_TRUE(box.visible);
    EXPECT_DOUBLE_EQ(box.x, x);
    EXPECT_DOUBLE_EQ(box.y, y);
}

TEST_F(LocatorToolTest, OpensOnTheInfosWithTheStationAsBase) {
    // The first placement asked for is the tool's own. The infos screen shows with every text box
    // hidden and the station's locator already in Texte2.
    EXPECT_EQ(links.places.front(), LocatorPlace::Own);
    EXPECT_EQ(tool.baseLocator(), "JN-18-DU");
    EXPECT_NEAR(tool.basePoint().longitudeEastDeg, 2.291667, 1e-6);
    EXPECT_NEAR(tool.basePoint().latitudeDeg, 48.854167, 1e-6);
    EXPECT_EQ(controls().Texte2.text, "JN-18-DU");
    for (const LocatorBox* box : {&controls().Texte1, &controls().Texte2, &controls().Texte3,
                                  &controls().Texte4, &controls().Texte5})
        EXPECT_FALSE(box->visible);
    EXPECT_TRUE(shows("* Q T H - L O C A T O R *"));
    EXPECT_TRUE(shows("entre deux QTH_Locator.L'un est celui de la Station,"));
    EXPECT_EQ(tool.screen().texts().size(), 17U);
    EXPECT_DOUBLE_EQ(printed("Menu Proposé :").x, 2);
    EXPECT_DOUBLE_EQ(printed("Menu Proposé :").y, 4);
    EXPECT_DOUBLE_EQ(printed("Numèro/Qth-Locator").x, 14);
    EXPECT_GE(links.redraws, 1);
    // Compares the whole canvas with a stored reference image, so any change of layout or font
    // fails here.
    EXPECT_TRUE(test::matchesGolden(canvas, "locator/infos"));
}

struct CoordinatesCase {
    const char* typed;
    const char* locator;
    const char* longitude;
    const char* latitude;
};

TEST_F(LocatorToolTest, ALocatorTypedShowsItsCoordinates) {
    // The printed longitude is west-positive, so AA00AA, the grid's south-west corner, reads
    // 179.958 Ouest and RR99XX reads -179.958 Est. Each value is the centre of its sub-square.
    const CoordinatesCase cases[] = {
        {"jn18du", "JN18DU", "Long. = -2.292   Est", "Lat.   = 48.854   Nord"},
        {"AA00AA", "AA00AA", "Long. = 179.958   Ouest", "Lat.   = -89.979   Sud"},
        {"RR99XX", "RR99XX", "Long. = -179.958   Est", "Lat.   = 89.979   Nord"},
    };
    for (const CoordinatesCase& c : cases) {
        tool.nouvcoord();
        // Box places are in character cells, and multiplying by the screen's cw() gives pixels, as
        // later checks do.
        ExpectBoxAt(controls().Texte2, 32.2, 12.5);
        EXPECT_EQ(controls().focus, LocatorFocus::Texte2);
        EXPECT_TRUE(shows("Tabulez le QTH-Locator ! ="));
        type(&LocatorTool::texte2Changed, c.typed);
        // At the sixth character the locator is converted at once: its coordinates print, Texte2
        // hides and Texte1 asks whether to enter another.
        EXPECT_TRUE(shows(std::string("du QRAlocator = ") + c.locator + " ==>")) << c.typed;
        EXPECT_TRUE(shows(c.longitude)) << c.typed;
        EXPECT_TRUE(shows(c.latitude)) << c.typed;
        EXPECT_FALSE(controls().Texte2.visible);
        ExpectBoxAt(controls().Texte1, 35.5, 14.8);
        EXPECT_TRUE(shows("Voulez-vous un nouveau QTH(O/N)? ="));
    }
    // The box grows with the text.
    tool.nouvcoord();
    tool.texte2Changed("JN1");
    EXPECT_DOUBLE_EQ(controls().Texte2.width, 0.7 * 7);
    // A seventh character pasted: the six first are converted.
    tool.texte2Changed("jn18du7");
    EXPECT_TRUE(shows("du QRAlocator = JN18DU ==>"));
}

TEST_F(LocatorToolTest, TheYesNoAnswerAfterCoordinates) {
    tool.nouvcoord();
    type(&LocatorTool::texte2Changed, "JN18DU");
    // An answer other than O or N beeps and clears Texte1, which stays open for another try.
    tool.texte1Changed("?");
    EXPECT_EQ(beep.count, 1);
    EXPECT_TRUE(controls().Texte1.visible);
    EXPECT_EQ(controls().Texte1.text, "");
    // O reopens Texte2 for a new locator, and N clears the screen and hides Texte1.
    tool.texte1Changed("o");
    EXPECT_TRUE(controls().Texte2.visible); // a new locator
    EXPECT_FALSE(controls().Texte1.visible);
    type(&LocatorTool::texte2Changed, "IO91WM");
    tool.texte1Changed("n");
    EXPECT_TRUE(tool.screen().texts().empty());
    EXPECT_FALSE(controls().Texte1.visible);
}

TEST_F(LocatorToolTest, AnImpossibleLocatorIsRefusedWithTheMessage) {
    tool.nouvcoord();
    // The answer is queued before typing, because the dialog comes up while the sixth character is
    // handled.
    dialogs.answer(Answer::Ok);
    // S is beyond the field letters A to R, so the second letter makes the locator impossible.
    // Texte2 is then emptied and the prompt shown again.
    type(&LocatorTool::texte2Changed, "js18du");
    EXPECT_EQ(dialogs.last().title, "QRAlocator");
    EXPECT_EQ(dialogs.last().text,
              "       JS18DU  !!!\r\n-L'erreur est Humaine\n-Heureusement je suis là . . . !\n"
              "-à votre Sevice.\n-Allez recommencez et faites Attention ! ! ");
    EXPECT_EQ(controls().Texte2.text, "");
    EXPECT_TRUE(controls().Texte2.visible);
    EXPECT_TRUE(shows("Tabulez le QTH-Locator ! ="));
}

TEST_F(LocatorToolTest, XGoesBackToAnEmptyScreen) {
    tool.nouvcoord();
    tool.texte2Changed("x");
    EXPECT_TRUE(tool.screen().texts().empty());
    EXPECT_FALSE(controls().Texte2.visible);
    // Leaving puts the window back in its own place.
    EXPECT_EQ(links.places.back(), LocatorPlace::Own);
}

struct PairCase {
    const char* unit;
    const char* pair;
    const char* locator;
    const char* longitude;
    const char* latitude;
};

TEST_F(LocatorToolTest, CoordinatesTypedGiveTheirLocator) {
    // The unit letter is taken in either case and echoed in upper case. 180 degrees west with
    // latitude 0 gives AJ-00-AA. In grades, 100 gr west is 90 degrees west and -10.5 gr is -9.45
    // degrees, which gives EI-50-AN.
    const PairCase cases[] = {
        {"d", "-2.292,48.854", "Nouveau QTH-Locator :JN-18-DU", "[Longitude = -2.292 dg. Est]",
         "[Latitude    = 48.854 dg. Nord]"},
        {"D", "180.000,0.000", "Nouveau QTH-Locator :AJ-00-AA", "[Longitude = 180.000 dg. Ouest]",
         "[Latitude    = 0.000 dg. Nord]"},
        {"g", "100.000,-10.500", "Nouveau QTH-Locator :EI-50-AN", "[Longitude = 100.000 gr. Ouest]",
         "[Latitude    = -10.500 gr. Sud]"},
    };
    for (const PairCase& c : cases) {
        tool.recqth();
        ExpectBoxAt(controls().Texte3, 40.4, 3.6);
        EXPECT_EQ(controls().Texte3.text, "?");
        // Texte3 starts with "?". A text that is neither D nor G clears it, and the box stays
        // open.
        tool.texte3Changed("?x");
        EXPECT_EQ(controls().Texte3.text, "");
        EXPECT_TRUE(controls().Texte3.visible);
        tool.texte3Changed(c.unit);
        EXPECT_FALSE(controls().Texte3.visible);
        EXPECT_TRUE(
            shows("Coordonnées en Degrés ou en Grades (D ou G) ? =  " + AsciiUpper(c.unit)));
        EXPECT_TRUE(shows("sans oublier la virgule de séparation ="));
        // Beside the prompt's last line, which ends with "=".
        const PrintedText prompt = printed("sans oublier la virgule de séparation =");
        // Texte4 stands just above the prompt's last line and to the right of its end. cw() turns
        // cells into pixels for the comparison.
        ExpectBoxAt(controls().Texte4, 30, prompt.y - 0.2);
        EXPECT_GT(controls().Texte4.x * tool.screen().cw(),
                  canvas.textWidth(prompt.text) + prompt.x * tool.screen().cw());
        type(&LocatorTool::texte4Changed, c.pair);
        EXPECT_TRUE(shows(c.locator)) << c.pair;
        EXPECT_TRUE(shows(c.longitude)) << c.pair;
        EXPECT_TRUE(shows(c.latitude)) << c.pair;
        EXPECT_FALSE(controls().Texte4.visible);
        ExpectBoxAt(controls().Texte5, 37, 14.8);
        EXPECT_EQ(controls().Texte5.text, "?");
    }
    // "O": the pair again; "N": an empty screen.
    tool.texte5Changed("?o");
    EXPECT_EQ(controls().Texte5.text, "");
    tool.texte5Changed("o");
    EXPECT_TRUE(controls().Texte4.visible);
    EXPECT_EQ(controls().Texte4.text, "");
    EXPECT_TRUE(shows("Tabulez Longitude et Latitude (LO,LA) avec"));
    type(&LocatorTool::texte4Changed, "1.047,46.478");
    tool.texte5Changed("n");
    EXPECT_TRUE(tool.screen().texts().empty());
    EXPECT_FALSE(controls().Texte5.visible);
}

TEST_F(LocatorToolTest, ALongitudeWithoutItsThreeDecimalsIsWiped) {
    tool.recqth();
    tool.texte3Changed("D");
    // Each form reaches its comma without three decimals before it, so the tool beeps once and
    // clears the box.
    for (const char* typed : {"-2.29,", "12,", ".5,"}) {
        beep.count = 0;
        type(&LocatorTool::texte4Changed, typed);
        EXPECT_EQ(beep.count, 1) << typed;
        EXPECT_EQ(controls().Texte4.text, "") << typed;
    }
    // The latitude is read once it has three digits.
    type(&LocatorTool::texte4Changed, "-2.292,48.85");
    EXPECT_TRUE(controls().Texte4.visible);
    tool.texte4Changed("-2.292,48.854");
    EXPECT_FALSE(controls().Texte4.visible);
}

TEST_F(LocatorToolTest, APairBeyondTheLimitsIsRefused) {
    // 201 is beyond both limits, 180 degrees and 200 grades, so each unit refuses it with its own
    // limits in the message.
    const std::pair<const char*, const char*> cases[] = {
        {"D", "de LO <= 180dg et de LA <= 90dg !!!"},
        {"G", "de LO <= 200gr et de LA <= 100gr !!!"},
    };
    for (const auto& [unit, limits] : cases) {
        tool.recqth();
        tool.texte3Changed(unit);
        dialogs.answer(Answer::Ok);
        type(&LocatorTool::texte4Changed, "201.000,0.000");
        EXPECT_EQ(dialogs.last().text,
                  std::string("Faites attention les valeurs absolues\r\n") + limits);
        EXPECT_TRUE(controls().Texte4.visible);
        EXPECT_EQ(controls().Texte4.text, "");
        EXPECT_FALSE(shows("Voulez-vous un nouveau QTH(O/N)? ="));
    }
}

TEST_F(LocatorToolTest, ThreeLocatorsAcceptedMakeThreeRows) {
    tool.tablqt();
    EXPECT_TRUE(shows("Le Tableau sera créé à partir de"));
    EXPECT_TRUE(shows("votre QTH en Mémoire qui est : JN-18-DU"));
    ExpectBoxAt(controls().Texte1, 22.2, 8.7);
    tool.texte1Changed("N");
    // Answering N puts the window over the main window and opens Texte2 with its prompt.
    EXPECT_EQ(links.places.back(), LocatorPlace::OverMainWindow);
    ExpectBoxAt(controls().Texte2, 58, 20);
    EXPECT_TRUE(shows("ou Tabuler le Locator:"));

    const char* locators[] = {"IO91WM", "JN19AA", "JO20AA"};
    const char* choices[] = {"1", "1", "3"};
    double total = 0;
    // The expected total adds each distance rounded half up, as the row's totalKm must. kmPerQso
    // is that total divided by the number of rows so far.
    for (int n = 0; n < 3; ++n) {
        type(&LocatorTool::texte2Changed, locators[n]);
        const DistanceBearing d =
            DistanceAzimuth(tool.basePoint(), *LocatorToCoordinates(locators[n]));
        // The distance line is checked against DistanceAzimuth, computed here from basePoint and
        // the typed locator and shown with two decimals.
        EXPECT_TRUE(shows("-JN-18-DU-->" + std::string(locators[n]) + ".....<-  " +
                          FormatNumber(d.distanceKm, "####0.00") + "  ->Km"));
        ExpectBoxAt(controls().Texte5, 47.4, 19);
        // Only the listed choices act, so 4 leaves Texte5 open.
        tool.texte5Changed("4"); // not a choice
        EXPECT_TRUE(controls().Texte5.visible);
        tool.texte5Changed(choices[n]);
        total += std::floor(d.distanceKm + 0.5);
        const DistanceRow& row = tool.table().rows.back();
        EXPECT_EQ(row.qth, locators[n]);
        EXPECT_DOUBLE_EQ(row.totalKm, total);
        EXPECT_DOUBLE_EQ(row.kmPerQso, total / (n + 1));
        EXPECT_DOUBLE_EQ(row.azimuthDeg, d.azimuthDeg);
    }
    ASSERT_EQ(tool.table().rows.size(), 3U);
    EXPECT_DOUBLE_EQ(printed("Azimut(dg)").y, 3);
    // The header is at y 3 and the third row at 7, so rows start at 5 and step one line at a time.
    EXPECT_DOUBLE_EQ(printed("| JO20AA").y, 7);
    EXPECT_DOUBLE_EQ(printed("| JO20AA").x, 4.8);
    // Each column leaves room for the widest text of the one before.
    const auto columns = TableColumns(tool.screen(), tool.table());
    const char* widest[] = {"| IO91WM", "| 342.46", "| Total", "| Km/Qso"};
    for (int c = 1; c < 5; ++c)
        EXPECT_GT((columns[c] - columns[c - 1]) * tool.screen().cw(),
                  canvas.textWidth(widest[c - 1]))
            << c;
    EXPECT_TRUE(shows("Faire (Enter) pour retour au Menu"));
    EXPECT_TRUE(controls().Commande1.visible);
    EXPECT_EQ(controls().focus, LocatorFocus::Commande1);
    const PrintedText invitation = printed("Faire (Enter)");
    // The button stands to the right of the invitation's end, in pixels.
    EXPECT_GE(controls().Commande1.x * tool.screen().cw(),
              (invitation.x * tool.screen().cw() + canvas.textWidth(invitation.text)));
    EXPECT_FALSE(controls().Texte2.visible);
    EXPECT_TRUE(test::matchesGolden(canvas, "locator/distance_table"));

    // Commande1 goes back to the menu: the button hides, the screen clears and the window returns
    // to its own place.
    tool.commande1();
    EXPECT_FALSE(controls().Commande1.visible);
    EXPECT_TRUE(tool.screen().texts().empty());
    EXPECT_EQ(links.places.back(), LocatorPlace::Own);
    // The table stays in memory.
    tool.lectabl();
    EXPECT_EQ(tool.table().rows.size(), 3U);
    EXPECT_TRUE(shows("| JN19AA"));
    EXPECT_TRUE(controls().Commande1.visible);
}

TEST_F(LocatorToolTest, TheTwentySixthRowStopsThePage) {
    // Twenty-five rows fill a page. Choice 2 on a full page adds nothing, and the twenty-sixth row
    // halts the page behind the Commande2 button.
    startTable();
    for (int n = 0; n < 25; ++n)
        addRow("JN19AA", "1");
    EXPECT_FALSE(controls().Commande2.visible);
    EXPECT_TRUE(controls().Texte2.visible);
    // Choice 2 on a full page leaves the table as it is.
    addRow("JN19AB", "2");
    EXPECT_EQ(tool.table().rows.size(), 25U);
    addRow("JN19AC", "1");
    EXPECT_TRUE(shows("Frapper {Enter} pour continuer "));
    EXPECT_TRUE(controls().Commande2.visible);
    EXPECT_FALSE(controls().Texte2.visible);
    EXPECT_EQ(printed("| JN19AC").text, ""); // not on this page
    tool.commande2();
    // Going on moves pageOffset by one page of 25. The twenty-sixth row becomes the first row of
    // the new page, at y 5, and keeps its number 26.
    EXPECT_EQ(tool.table().pageOffset, 25);
    EXPECT_FALSE(controls().Commande2.visible);
    EXPECT_DOUBLE_EQ(printed("| JN19AC").y, 5);
    EXPECT_DOUBLE_EQ(printed("26").x, 0.75);
    EXPECT_DOUBLE_EQ(printed("26").y, 5);
    EXPECT_TRUE(controls().Texte2.visible);
}

TEST_F(LocatorToolTest, ANewBaseDueEastOnTheEquatorGivesTwoHundredSeventy) {
    // O asks for a new base, typed in Texte2, and N then starts the table from it. IJ00AA is one
    // field west of JJ00AA on the equator, so its bearing from the base is 270.
    tool.tablqt();
    tool.texte1Changed("O");
    type(&LocatorTool::texte2Changed, "JJ00AA");
    EXPECT_EQ(tool.baseLocator(), "JJ00AA");
    tool.texte1Changed("N");
    EXPECT_TRUE(shows("Tableau avec le QTH-Locator de base --> ** JJ00AA **"));
    addRow("IJ00AA", "3");
    EXPECT_TRUE(shows("| 270.0"));
    EXPECT_NEAR(tool.table().rows.at(0).azimuthDeg, 270, 0.01);
}

// The azimuth column on both sides of the 180° meridian and of Greenwich, each way; the
// figures are the atan2 bearings between the squares' centres.
TEST_F(LocatorToolTest, TheAzimuthColumnAcrossTheDateLineAndGreenwich) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"RE78JQ", "AE16SB", "| 115.1"}, // Wellington to the Chatham Islands
        {"AE16SB", "RE78JQ", "| 289.2"},
        {"JN18DU", "IO91WM", "| 330.8"}, // Paris to London
        {"IO91WM", "JN18DU", "| 148.9"},
    };
    for (const auto& [base, locator, azimuth] : cases) {
        tool.tablqt();
        tool.texte1Changed("O");
        type(&LocatorTool::texte2Changed, base);
        tool.texte1Changed("N");
        addRow(locator, "3");
        EXPECT_TRUE(shows(azimuth)) << base << " " << locator;
    }
}

TEST_F(LocatorToolTest, XEndsTheTableScreen) {
    startTable();
    tool.texte2Changed("x");
    // Leaving the table screen at once leaves screensShown at 0 and the window in its own place.
    EXPECT_EQ(tool.table().screensShown, 0);
    EXPECT_FALSE(controls().Texte2.visible);
    EXPECT_EQ(links.places.back(), LocatorPlace::Own);
}

TEST_F(LocatorToolTest, FinClosesTheWindowAndAsksForARedraw) {
    const int redraws = links.redraws;
    tool.lectabl();
    tool.finqth();
    EXPECT_TRUE(links.closed);
    EXPECT_GT(links.redraws, redraws);
    // finqth closes the window, asks the main window to redraw and resets the page choice to 0.
    EXPECT_EQ(tool.table().pageChoice, 0);
}

TEST_F(LocatorToolTest, AnyTextInTheBoxesIsHarmless) {
    // Very long, accented, punctuation-only and control-character texts go through every box in
    // turn. Two Ok answers are queued each round for any dialogs a refusal raises. The test passes
    // as long as no call crashes.
    const std::string garbage[] = {
        std::string(10000, 'Z'),         "ééééééé", ",,,,", ".,.,.,", "1.000,----", "-.---,-.---",
        std::string("\0\1\2\3\4\5\6", 7)};
    for (const std::string& text : garbage) {
        dialogs.answer(Answer::Ok);
        dialogs.answer(Answer::Ok);
        tool.nouvcoord();
        tool.texte2Changed(text);
        tool.texte1Changed(text);
        tool.recqth();
        tool.texte3Changed("D");
        tool.texte4Changed(text);
        tool.texte5Changed(text);
        startTable();
        tool.texte2Changed(text);
        tool.texte5Changed(text);
    }
    SUCCEED();
}

// A locator window's tool over its own canvas, drawn at `scale` from the start.
struct ScaledTool {
    // The scale is set before open, so even the first drawing is made at that scale.
    explicit ScaledTool(double scale) {
        canvas.setScale(scale);
        tool.open(station);
    }
    void type(Typing box, const std::string& text) {
        for (std::size_t n = 1; n <= text.size(); ++n)
            (tool.*box)(text.substr(0, n));
    }

    struct Gui {
        Gui() { test::ensureGuiApplication(); }
    } gui;
    // The same station as the fixture, built by a lambda called at once so that the member
    // initialiser can set several fields.
    Station station = [] {
        Station s;
        s.locator = "JN-18-DU";
        s.longitude = -2.291667F;
        s.latitude = 48.854167F;
        return s;
    }();
    Canvas canvas{456, 280};
    ScriptedDialogs dialogs;
    RecordingBeep beep;
    RecordingLocatorLinks links;
    LocatorTool tool{dialogs, beep, canvas, links};
};

struct ScreenCase {
    const char* name;
    std::function<void(ScaledTool&)> show;
};

// Each case takes the tool from the infos screen it opens on to one other screen, using only the
// calls a user's input would make.
const ScreenCase screenCases[] = {
    {"infos", [](ScaledTool&) {}},
    {"system diagram", [](ScaledTool& t) { t.tool.nouvdef(); }},
    {"coordinates and question",
     [](ScaledTool& t) {
         t.tool.nouvcoord();
         t.type(&LocatorTool::texte2Changed, "IO91WM");
     }},
    {"pair prompt",
     [](ScaledTool& t) {
         t.tool.recqth();
         t.tool.texte3Changed("G");
     }},
    {"locator found",
     [](ScaledTool& t) {
         t.tool.recqth();
         t.tool.texte3Changed("D");
         t.type(&LocatorTool::texte4Changed, "-2.292,48.854");
     }},
    {"distance",
     [](ScaledTool& t) {
         t.tool.tablqt();
         t.tool.texte1Changed("N");
         t.type(&LocatorTool::texte2Changed, "IO91WM");
         t.tool.texte5Changed("1");
         t.type(&LocatorTool::texte2Changed, "JN19AA");
     }},
    {"table and its end",
     [](ScaledTool& t) {
         t.tool.tablqt();
         t.tool.texte1Changed("N");
         for (const char* locator : {"IO91WM", "JN19AA", "JO20AA"}) {
             t.type(&LocatorTool::texte2Changed, locator);
             t.tool.texte5Changed(std::string(locator) == "JO20AA" ? "3" : "1");
         }
     }},
    {"page stop",
     [](ScaledTool& t) {
         t.tool.tablqt();
         t.tool.texte1Changed("N");
         for (int n = 0; n < 26; ++n) {
             t.type(&LocatorTool::texte2Changed, "JN19AA");
             t.tool.texte5Changed("1");
         }
     }},
};

// The boxes and buttons shown stand at the same places.
void ExpectSamePlaces(const LocatorControls& a, const LocatorControls& b, const char* name) {
    // The five boxes are copied into an array to be compared by index. A hidden box is compared
    // only for visibility, as are hidden buttons.
    const auto boxes = [](const LocatorControls& c) {
        return std::array{c.Texte1, c.Texte2, c.Texte3, c.Texte4, c.Texte5};
    };
    const auto first = boxes(a), second = boxes(b);
    for (int n = 0; n < 5; ++n) {
        const LocatorBox &p = first[n], &q = second[n];
        ASSERT_EQ(p.visible, q.visible) << name << n;
        if (!p.visible) continue;
        EXPECT_DOUBLE_EQ(p.x, q.x) << name << n;
        EXPECT_DOUBLE_EQ(p.y, q.y) << name << n;
        EXPECT_DOUBLE_EQ(p.width, q.width) << name << n;
    }
    for (const auto& [p, q] : {std::pair{a.Commande1, b.Commande1}, {a.Commande2, b.Commande2}}) {
        ASSERT_EQ(p.visible, q.visible) << name;
        if (!p.visible) continue;
        EXPECT_DOUBLE_EQ(p.x, q.x) << name;
        EXPECT_DOUBLE_EQ(p.y, q.y) << name;
    }
}

// A window zoomed after a screen was drawn shows that screen as drawn afresh at the new
// scale: the font's own text at that size, laid out by what it measures there, the boxes
// and buttons following it; not the old picture stretched.
TEST(LocatorRedraw, AScreenDrawnAgainAtScaleTwoIsAFreshDrawingThere) {
    for (const ScreenCase& c : screenCases) {
        // The zoomed tool draws at scale 1 and is then redrawn at scale 2. It must match a tool
        // that drew at scale 2 from the start: an image twice the canvas size, the same cell size
        // and the same control places.
        ScaledTool zoomed(1);
        c.show(zoomed);
        const int changes = zoomed.links.changes;
        zoomed.canvas.setScale(2);
        zoomed.tool.redraw();
        EXPECT_GT(zoomed.links.changes, changes) << c.name; // the controls are placed again
        ScaledTool fresh(2);
        c.show(fresh);
        ASSERT_EQ(canvasImage(zoomed.canvas).size(),
                  QSize(2 * fresh.canvas.width(), 2 * fresh.canvas.height()))
            << c.name;
        EXPECT_TRUE(canvasImage(zoomed.canvas) == canvasImage(fresh.canvas)) << c.name;
        EXPECT_DOUBLE_EQ(zoomed.tool.screen().cw(), fresh.tool.screen().cw()) << c.name;
        EXPECT_DOUBLE_EQ(zoomed.tool.screen().ch(), fresh.tool.screen().ch()) << c.name;
        ExpectSamePlaces(zoomed.tool.controls(), fresh.tool.controls(), c.name);
        // Back at scale 1, the screen is the one first drawn.
        ScaledTool plain(1);
        c.show(plain);
        // Returning to scale 1 must give the same pixels and control places as a tool that never
        // left scale 1.
        zoomed.canvas.setScale(1);
        zoomed.tool.redraw();
        EXPECT_TRUE(canvasImage(zoomed.canvas) == canvasImage(plain.canvas)) << c.name;
        ExpectSamePlaces(zoomed.tool.controls(), plain.tool.controls(), c.name);
    }
}

TEST(LocatorRedraw, InfosAtScaleTwo) {
    ScaledTool t(2);
    EXPECT_TRUE(test::matchesGolden(t.canvas, "locator/infos_scale2"));
}

struct RowCase {
    double distanceKm;
    double totalKm;
};

TEST(DistanceTable, RowsAddTheirRoundedDistances) {
    DistanceTable table;
    // Each distance adds its value rounded half up: 1234.5 gives 1235, 0.4 adds 0 for 1235, 99.5
    // adds 100 for 1335, and 1234.49 adds 1234 for 2569.
    const RowCase cases[] = {{1234.5, 1235}, {0.4, 1235}, {99.5, 1335}, {1234.49, 2569}};
    for (const RowCase& c : cases) {
        table.pending = {c.distanceKm, 0};
        AddRow(table);
        EXPECT_DOUBLE_EQ(table.rows.back().totalKm, c.totalKm);
        EXPECT_DOUBLE_EQ(table.rows.back().kmPerQso,
                         c.totalKm / static_cast<double>(table.rows.size()));
    }
}

TEST(DistanceTable, ACancelledRowBlanksTheRestOfThePage) {
    // Rows present before CancelRow, then lines to blank. 3 rows leave 21. 26 rows, one of them on
    // the second page, leave 23. An empty table, or a page of 24 or 25 rows, leaves none.
    const std::pair<int, int> cases[] = {{3, 21}, {24, 0}, {25, 0}, {26, 23}, {0, 0}};
    for (const auto& [rows, blank] : cases) {
        DistanceTable table;
        table.rows.resize(static_cast<std::size_t>(rows));
        CancelRow(table);
        EXPECT_EQ(table.blankLines, blank) << rows;
    }
}

} // namespace
} // namespace nuvek
