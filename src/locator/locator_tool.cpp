/*
 * Drives the locator window: menu commands draw a first screen, and the handlers for the five
 * boxes react to what is typed by moving focus and drawing the next screen. Three flows share the
 * controls. In locator to coordinates, Texte2 takes the locator and Texte1 asks for another. In
 * coordinates to locator, Texte3 takes the unit, Texte4 the pair and Texte5 whether to go on. In
 * the table, Texte1 settles the base, Texte2 takes each locator, and Texte5 takes the choice 1, 2
 * or 3 before showTable redraws the page. tableMode_, coordinatesScreen_ and answer_ tell the
 * shared handlers which flow they serve; resetScreen clears them but keeps the table's rows, which
 * lectabl shows again.
 */
#include "locator/locator_tool.h"

#include <algorithm>

#include "core/format.h"
#include "locator/locator_screens.h"

namespace nuvek {

namespace {

// A position counted from 1 as the program's text searches count it; 0 when absent.
std::size_t Position(const std::string& text, char c) {
    // Example: "-1.047,46" searched for ',' gives 7.
    const std::size_t at = text.find(c);
    return at == std::string::npos ? 0 : at + 1;
}

// The latitude after the comma is complete once it has more than two digits besides its
// sign and its point, counted from the point when there is one.
bool LatitudeComplete(const std::string& text) {
    const std::size_t minus = Position(text, '-');
    const std::size_t point = Position(text, '.');
    // Example: "46.478" gives 6 - 3 = 3, complete; "-46.47" gives 6 - 1 - 4 + 1 = 2, not yet.
    // Without a point, every character but the sign counts.
    const double digits = static_cast<double>(text.size()) - static_cast<double>(minus) -
                          static_cast<double>(point) + (minus > 0 && point > 0 ? 1 : 0);
    return digits > 2;
}

// A box that grows with what is typed, in cw.
double TypedWidth(const std::string& text) {
    // An empty box is 2.8 cw wide; a six-character locator gives 7 cw.
    return 0.7 * static_cast<double>(text.size() + 4);
}

// An "Enter" button at x 32, or just after its invitation when that is longer.
double ButtonPlace(const TextScreen& screen) {
    // The button goes 0.5 cw past the x where the invitation's print left the screen.
    return std::max(32.0, screen.x() + 0.5);
}

} // namespace

LocatorTool::LocatorTool(Dialogs& dialogs, Beep& beep, Canvas& canvas, LocatorLinks& links)
    : dialogs_(dialogs), beep_(beep), links_(links), screen_(canvas) {}

void LocatorTool::dimensions(LocatorPlace place) {
    // The links place the window and return its size, and the canvas is fitted to that size.
    const auto [width, height] = links_.placeLocatorWindow(place);
    screen_.canvas().resize(width, height);
}

void LocatorTool::showBox(LocatorBox& box, double x, double y, std::string text,
                          LocatorFocus focus) {
    box.x = x;
    box.y = y;
    box.text = std::move(text);
    box.visible = true;
    controls_.focus = focus;
}

void LocatorTool::open(const Station& station) {
    dimensions(LocatorPlace::Own);
    // The station's locator is the table's first base and the entry box's starting text. Its
    // longitude is negated into base_, which counts east as positive.
    baseLocator_ = station.locator;
    table_.pendingQth = station.locator;
    controls_.Texte2.text = station.locator;
    base_ = {-station.longitude, station.latitude};
    inf();
}

void LocatorTool::resetScreen() {
    // Everything the flows show is hidden and their answers are forgotten; the table's rows, total
    // and screensShown are kept.
    for (LocatorBox* box : {&controls_.Texte1, &controls_.Texte2, &controls_.Texte3,
                            &controls_.Texte4, &controls_.Texte5})
        box->visible = false;
    controls_.Commande1.visible = false;
    controls_.Commande2.visible = false;
    controls_.focus = LocatorFocus::None;
    answer_.clear();
    unitAnswer_.clear();
    coordinatesScreen_ = false;
    tableMode_ = false;
    // The window returns to its own place; nouvdef and showTable move it over the main window
    // after this call.
    dimensions(LocatorPlace::Own);
    table_.pageChoice = 0;
    links_.redrawMainWindow();
    changed();
}

void LocatorTool::redraw() {
    screen_.redraw();
    changed();
}

void LocatorTool::inf() {
    resetScreen();
    screen_.draw(DrawInfos);
}

void LocatorTool::nouvdef() {
    resetScreen();
    // The diagram needs the larger placement, set after resetScreen has restored the window's own
    // place.
    dimensions(LocatorPlace::OverMainWindow);
    screen_.draw(DrawSystemDiagram);
}

void LocatorTool::nouvcoord() {
    locatorEntry();
}

void LocatorTool::locatorEntry() {
    // In table mode the screen is not reset, which keeps the tableMode_ and answer_ that
    // texte2Changed needs to tell a base from a table row.
    if (!tableMode_) {
        resetScreen();
        coordinatesScreen_ = true;
    }
    screen_.clear();
    screen_.draw(DrawLocatorEntry);
    // The box sits just after the entry prompt's "=".
    showBox(controls_.Texte2, 32.2, 12.5, "", LocatorFocus::Texte2);
    controls_.Texte2.width = TypedWidth("");
    changed();
}

void LocatorTool::askNewQth(LocatorBox& box, double x, std::string text, LocatorFocus focus) {
    screen_.draw(DrawNewQthQuestion);
    // y 14.8 puts the box on the line of the question, which is drawn at 15.
    showBox(box, x, 14.8, std::move(text), focus);
}

void LocatorTool::texte2Changed(const std::string& text) {
    LocatorBox& box = controls_.Texte2;
    box.text = text;
    box.width = TypedWidth(text);
    const std::string typed = AsciiUpper(text);
    // "X" ends the flow, and screensShown restarts from 0.
    if (typed == "X") {
        table_.screensShown = 0;
        screen_.clear();
        resetScreen();
        return;
    }
    // pendingQth follows the first six characters as they are typed; only those six are read, and
    // anything typed after them is ignored.
    table_.pendingQth = typed.substr(0, 6);
    if (typed.size() < 6) {
        changed();
        return;
    }
    const std::string locator = typed.substr(0, 6);
    // Once the base is settled ("N"), each locator is a table row, and its distance screen is
    // shown instead of its coordinates.
    if (tableMode_ && answer_ == "N") {
        box.visible = false;
        showDistance(locator);
        return;
    }
    const std::optional<GeoPoint> point = LocatorToCoordinates(locator);
    if (!point) {
        dialogs_.message(InvalidLocatorText(locator), "QRAlocator", DialogButtons::Ok);
        locatorEntry();
        return;
    }
    screen_.draw(
        [locator, point = *point](TextScreen& s) { DrawLocatorCoordinates(s, locator, point); });
    if (tableMode_) {
        // In table mode a valid locator becomes the base point, and its text becomes the base
        // locator too when the answer was "O".
        base_ = *point;
        if (answer_ == "O") baseLocator_ = locator;
    }
    box.visible = false;
    askNewQth(controls_.Texte1, 35.5, "", LocatorFocus::Texte1);
    changed();
}

void LocatorTool::texte1Changed(const std::string& text) {
    LocatorBox& box = controls_.Texte1;
    const std::string typed = AsciiUpper(text);
    // An empty answer only clears the box, with no redraw.
    if (typed.empty()) {
        box.text.clear();
        return;
    }
    box.visible = false;
    if (typed == "N") {
        answer_ = "N";
        // "N" ends the coordinates flow. In the table it means the base is settled, so the table
        // starts empty from its first page.
        if (coordinatesScreen_) {
            coordinatesScreen_ = false;
            screen_.clear();
            controls_.focus = LocatorFocus::None;
            changed();
        } else if (tableMode_) {
            table_.rows.clear();
            table_.pageOffset = 0;
            showTable();
        }
    } else if (typed == "O") {
        answer_ = "O";
        locatorEntry();
    } else {
        // Any other answer reopens the box in place and beeps.
        showBox(box, box.x, box.y, "", LocatorFocus::Texte1);
        beep_.beep();
        changed();
    }
}

void LocatorTool::recqth() {
    resetScreen();
    screen_.clear();
    screen_.draw([](TextScreen& s) { DrawSearchPrompt(s, ""); });
    // The unit box opens with "?" at 40.4, 3.6, after the unit question.
    showBox(controls_.Texte3, 40.4, 3.6, "?", LocatorFocus::Texte3);
    changed();
}

// The unit question answered, then the pair prompt with an empty box.
void LocatorTool::searchScreen(bool withPair) {
    screen_.clear();
    screen_.draw([unit = unitAnswer_](TextScreen& s) { DrawSearchPrompt(s, unit); });
    if (!withPair) return;
    // The box follows the prompt's closing "=", clear of its longer middle lines, wherever
    // the lines fall at the scale drawn.
    screen_.draw([this](TextScreen& s) { controls_.Texte4.y = DrawPairPrompt(s) - 0.2; });
    // This has to follow the draw, whose callback has just set Texte4.y.
    showBox(controls_.Texte4, 30, controls_.Texte4.y, "", LocatorFocus::Texte4);
    controls_.Texte4.width = TypedWidth("");
}

void LocatorTool::texte3Changed(const std::string& text) {
    LocatorBox& box = controls_.Texte3;
    const std::string typed = AsciiUpper(text);
    // Anything but D or G, in either case, is wiped and waited for again.
    if (typed != "D" && typed != "G") {
        box.text.clear();
        changed();
        return;
    }
    box.text = typed;
    box.visible = false;
    unitAnswer_ = typed;
    // The factor is 1 for degrees and 0.9 for grades, one grade being 0.9 degree.
    unitFactor_ = typed == "D" ? 1 : 0.9;
    searchScreen(true);
    changed();
}

void LocatorTool::texte4Changed(const std::string& text) {
    LocatorBox& box = controls_.Texte4;
    box.text = text;
    box.width = TypedWidth(text);
    const std::size_t comma = Position(text, ',');
    // Nothing is checked until the comma is typed.
    if (comma == 0) {
        changed();
        return;
    }
    // The longitude needs its three decimals before the comma.
    const std::string longitude = text.substr(0, comma - 1);
    const std::size_t point = Position(longitude, '.');
    // No point, or fewer than three characters between the point and the comma, beeps and wipes
    // the box. "-1.047," has comma 7 and point 3, and 7 - 3 = 4 is accepted; "-1.04," gives 3 and
    // is refused.
    if (point == 0 || comma - point < 4) {
        beep_.beep();
        box.text.clear();
        box.width = TypedWidth("");
        changed();
        return;
    }
    // The latitude is the text after the comma; the pair is read once the latitude holds three
    // digits.
    const std::string latitude = text.substr(comma);
    if (!LatitudeComplete(latitude)) {
        changed();
        return;
    }
    const double loWest = ReadNumber(longitude);
    const double la = ReadNumber(latitude);
    const std::optional<std::string> locator = CoordinatesToLocator(loWest, la, unitFactor_);
    // A pair beyond the unit's limits shows the message and empties the pair box for a new try.
    if (!locator) {
        dialogs_.message(PairLimitsText(unitAnswer_), "NUVEK919", DialogButtons::Ok);
        controls_.Texte3.text.clear(); // set to "0", which the unit box wipes as no unit
        box.text.clear();
        box.width = TypedWidth("");
        changed();
        return;
    }
    box.visible = false;
    // The search screen is redrawn without the pair prompt, and the locator found is drawn under
    // it.
    searchScreen(false);
    screen_.draw([locator = *locator, loWest, la, unit = unitAnswer_](TextScreen& s) {
        DrawFoundLocator(s, locator, loWest, la, unit);
    });
    // Texte5 opens with "?", waiting for O or N.
    askNewQth(controls_.Texte5, 37, "?", LocatorFocus::Texte5);
    changed();
}

void LocatorTool::texte5Changed(const std::string& text) {
    LocatorBox& box = controls_.Texte5;
    const std::string typed = AsciiUpper(text);
    // In the table, Texte5 answers the distance screen's choices, and only 1, 2 or 3 is taken.
    if (tableMode_) {
        const bool choice = typed == "1" || typed == "2" || typed == "3";
        if (!choice) {
            box.text.clear();
            changed();
            return;
        }
        box.visible = false;
        tableChoice(typed[0] - '0');
        return;
    }
    // "O" asks for another pair in the same unit; "N" leaves a blank screen.
    if (typed == "O") {
        box.visible = false;
        searchScreen(true);
    } else if (typed == "N") {
        box.visible = false;
        controls_.focus = LocatorFocus::None;
        screen_.clear();
    } else {
        box.text.clear();
    }
    changed();
}

void LocatorTool::tablqt() {
    resetScreen();
    // A new table's total restarts here; its rows are cleared when texte1Changed settles the base.
    table_.pageChoice = 0;
    table_.totalKm = 0;
    tableMode_ = true;
    screen_.draw([base = baseLocator_](TextScreen& s) { DrawTableStart(s, base); });
    // Texte1 follows "Votre choix ? =" and takes O to change the base or N to keep it.
    showBox(controls_.Texte1, 22.2, 8.7, "", LocatorFocus::Texte1);
    changed();
}

void LocatorTool::showDistance(const std::string& locator) {
    const std::optional<GeoPoint> point = LocatorToCoordinates(locator);
    if (!point) {
        dialogs_.message(InvalidLocatorText(locator), "QRAlocator", DialogButtons::Ok);
        locatorEntry();
        return;
    }
    // The distance and azimuth wait in pending until the choice adds or drops them.
    table_.pending = DistanceAzimuth(base_, *point);
    // Before any table screen has been shown, nothing is drawn and no choice box opens.
    if (table_.screensShown == 0) {
        changed();
        return;
    }
    screen_.draw([base = baseLocator_, locator, point = *point, result = table_.pending](
                     TextScreen& s) { DrawDistanceScreen(s, base, locator, point, result); });
    // The choice box sits at 47.4, 19, beside the third choice.
    showBox(controls_.Texte5, 47.4, 19, "", LocatorFocus::Texte5);
    changed();
}

void LocatorTool::tableChoice(int choice) {
    // Choices 1 and 3 both add the row; 3 also makes the page end with the return to the menu.
    if (choice == 2)
        CancelRow(table_);
    else
        AddRow(table_);
    table_.pageChoice = choice;
    showTable();
}

// The page of the table with what its foot asks for. The "Enter" buttons follow the
// foot's invitation, wherever it ends at the scale drawn.
TablePageEnd LocatorTool::drawTablePage(TextScreen& screen, DistanceTable& page,
                                        const std::string& baseLocator) {
    const TablePageEnd end = DrawDistanceTable(screen, page, baseLocator);
    if (end == TablePageEnd::PageStop) {
        // The next-page button goes after the "Frapper {Enter}" invitation; commande2 then shows
        // the next page.
        controls_.Commande2.x = ButtonPlace(screen);
    } else if (page.pageChoice == 3) {
        // Choice 3, also set by lectabl, ends the table with a button back to the menu.
        screen.at(10, 32);
        screen.print("Faire (Enter) pour retour au Menu", false);
        controls_.Commande1.x = ButtonPlace(screen);
    } else {
        // Otherwise the foot invites the next locator, which is typed in the box that showTable
        // places at 58, 20.
        screen.style(6, 8);
        screen.at(54, 15);
        screen.print("Tapper 'X' pour retour");
        screen.at(62, 16);
        screen.print("au Menu");
        screen.at(54, 17);
        screen.print("ou Tabuler le Locator:");
    }
    return end;
}

void LocatorTool::showTable() {
    dimensions(LocatorPlace::OverMainWindow);
    // Drawn from the table as it stands now; the lines a cancelled row leaves are wiped once.
    const TablePageEnd end =
        screen_.draw([this, page = table_, base = baseLocator_](TextScreen& s) mutable {
            return drawTablePage(s, page, base);
        });
    table_.blankLines = 0;
    if (end == TablePageEnd::PageStop) {
        controls_.Texte2.visible = false;
        controls_.Commande2.visible = true;
        controls_.Commande2.y = 32;
        controls_.focus = LocatorFocus::Commande2;
        changed();
        return;
    }
    if (table_.pageChoice == 3) {
        controls_.Commande1.visible = true;
        controls_.Commande1.y = 32;
        controls_.focus = LocatorFocus::Commande1;
        changed();
        return;
    }
    // Otherwise the next locator is typed at 58, 20, under the foot's invitation, and this screen
    // counts in screensShown.
    showBox(controls_.Texte2, 58, 20, "", LocatorFocus::Texte2);
    controls_.Texte2.width = TypedWidth("");
    ++table_.screensShown;
    changed();
}

void LocatorTool::commande2() {
    controls_.Commande2.visible = false;
    // The next page starts 25 rows further on; pageChoice is kept, so the new page's foot is
    // chosen the same way.
    table_.pageOffset += kTableRowsPerPage;
    showTable();
}

void LocatorTool::commande1() {
    screen_.clear();
    controls_.Commande1.visible = false;
    resetScreen();
}

void LocatorTool::lectabl() {
    resetScreen();
    tableMode_ = true;
    // The rows in memory are shown from the first page, and choice 3 gives the return-to-menu
    // button at the end.
    table_.pageOffset = 0;
    table_.pageChoice = 3;
    showTable();
}

void LocatorTool::finqth() {
    // Closing the window forgets any page choice; the main window is redrawn after the locator
    // window closes.
    table_.pageChoice = 0;
    links_.closeLocatorWindow();
    links_.redrawMainWindow();
}

} // namespace nuvek
