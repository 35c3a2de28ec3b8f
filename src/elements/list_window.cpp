/*
 * Carries out the commands of the satellite list window: choosing list A from list B, consulting
 * and editing list B entries, moving entries, and adding or removing satellites. It also runs
 * automatic and Internet updates, deletes bulletin files and shows what a bulletin file contains.
 * Each handler changes the window's control state in `controls_` and calls `changed()`, and draws
 * the list pictures on `surfaces_`. Questions are asked modally: `showChoiceList` offers the
 * items, then `waitForChoice` pumps events until `choose`, `stop`, `hideChoiceList`,
 * `abandonChoice` or `fin` sets `choiceState_`. An edit or removal in list B is carried into the
 * stored lists A and B, the working list A and list C, setting their changed flags. `opened`
 * records the current drive and directory that `fin` restores.
 */
#include "elements/list_window.h"

#include <algorithm>
#include <sstream>

#include "core/epoch_date.h"
#include "core/format.h"
#include "core/orbit.h"
#include "core/sunmoon.h"
#include "elements/automatic_update.h"
#include "elements/bulletin_collection.h"
#include "files/bulletin_contents.h"
#include "files/element_sources.h"
#include "views/background.h"

namespace nuvek {

namespace {

// Instruction lines that `load` joins, with a blank line between each pair, into the text shown
// above the entry field.
constexpr const char* instructionLines[] = {
    "       Liste A = Satellites sélectionnés (15 max)",
    "       Liste B = Satellites en mémoire (30 max)",
    "    Quels Satellites de la liste B voulez-vous?",
    "   (exemple: 1,2,3,4,5,6,7,8,9,10,11,12, . . . etc )",
    "     15 Satellites au maximun  suivi de <Enter>",
    "  et/ou clickez sur <FIN> pour retour aux calculs ",
};

// The held form of a name: first character kept, the rest lower case.
std::string FirstKept(const std::string& name) {
    // Works on a copy, so the caller's name is left as it was; an empty or one-character name
    // comes back unchanged.
    std::string held = name;
    for (std::size_t i = 1; i < held.size(); ++i)
        held[i] = AsciiLower(held[i]);
    return held;
}

// A typed satellite name made safe for the list files and the pictures: the quotes and
// commas that separate the files' items, path and control characters are dropped, and
// the name keeps to the width of the list pictures.
std::string TypedSatelliteName(const std::string& typed) {
    // Byte count, not character count, which is why the cut below steps back over UTF-8
    // continuation bytes.
    constexpr std::size_t longest = 12;
    std::string name;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        // Control bytes below 0x20 and the separators are skipped one by one; bytes of 0x80 and
        // above pass, so multi-byte UTF-8 characters survive.
        if (u < 0x20 || c == '"' || c == ',' || c == '\\' || c == '/' || c == ':') continue;
        name += c;
    }
    // Leading blanks are removed after filtering, so a name like ", Sat" loses both the comma and
    // the blank that followed it.
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    // Whole UTF-8 characters only.
    if (name.size() > longest) {
        std::size_t cut = longest;
        // Steps back while the byte at `cut` is a continuation byte (10xxxxxx), so the cut falls
        // at the start of a character. For example, if byte 12 continues a two-byte character that
        // starts at byte 11, the name keeps 11 bytes.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return HeldName(name);
}

// The numbers of the entry field, each rounded; an empty item reads 0.
std::vector<int> FieldNumbers(const std::string& text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        // When no comma is left, `comma - start` wraps to a huge count, and `substr` then simply
        // takes the rest of the text.
        const std::size_t comma = text.find(',', start);
        const double value = ReadNumber(text.substr(start, comma - start));
        // Each value is rounded by `RoundEven` and held within -1 to 1000, so "2,5" gives {2, 5}
        // and "1,,3" gives {1, 0, 3}. Callers skip the numbers outside list B.
        numbers.push_back(static_cast<int>(std::clamp(RoundEven(value), -1.0, 1000.0)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return numbers;
}

// The number shown by the element texts of the dialogs: plain for 2 to 11, "###0.000" for
// the frequency.
std::string ElementText(int k, double value) {
    // Index 12 is the frequency, which keeps three decimals; every other element uses the plain
    // `NumberText` form.
    return k == 12 ? FormatNumber(value, "###0.000") : NumberText(value);
}

// Any letter other than 'B' selects stored list A.
ElementList& StoredList(ListState& lists, char letter) {
    return letter == 'B' ? lists.storedListB : lists.storedListA;
}

// Returns the flag by reference, so callers can set or clear it in place; any letter other than
// 'B' selects list A's flag.
bool& ChangedFlag(ListState& lists, char letter) {
    return letter == 'B' ? lists.storedListBChanged : lists.storedListAChanged;
}

// Moves entry `from` to place `to` (both from 1): the entries between shift by one place
// towards `from`. Positions 13 and 14 stay with their places.
void MoveEntry(ElementList& list, int from, int to) {
    auto& e = list.entries;
    // Out-of-range or equal positions leave the list untouched. This matters when list A is moved
    // together with a longer stored list.
    if (from < 1 || to < 1 || from > list.count() || to > list.count() || from == to) return;
    // The two columns are saved by index before the rotation and written back after it, so only
    // the other fields travel with the moved satellite.
    std::vector<double> kept13, kept14;
    for (const auto& entry : e) {
        kept13.push_back(entry.reserved13);
        kept14.push_back(entry.sizeFactor);
    }
    const auto f = e.begin() + (from - 1);
    const auto t = e.begin() + (to - 1);
    // Moving forward: with entries a,b,c,d,e, moving 2 to 4 rotates b..d and gives a,c,d,b,e.
    if (from < to)
        std::rotate(f, f + 1, t + 1);
    else
        std::rotate(t, f, f + 1);
    for (std::size_t i = 0; i < e.size(); ++i) {
        e[i].reserved13 = kept13[i];
        e[i].sizeFactor = kept14[i];
    }
}

// Removes every entry with exactly that name. The result tells the caller whether a changed flag
// or a table refill is needed.
bool RemoveName(ElementList& list, const std::string& name) {
    const auto before = list.entries.size();
    std::erase_if(list.entries, [&](const SatelliteElements& e) { return e.name == name; });
    return list.entries.size() != before;
}

// Builds a rule line from `times` copies of a piece; zero or a negative count gives an empty
// string.
std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Lays `count` entries from `first` out as two columns, and the caller must keep `first + count`
// within the vector. No separator follows the last entry.
std::string TwoPerLine(const std::vector<std::string>& entries, std::size_t first,
                       std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& entry = entries[first + i];
        text += entry;
        if (i + 1 == count) break;
        if (i % 2 == 0) {
            // The padding shrinks by 1.75 blanks per character, as a rough column alignment: a
            // 20-character entry gets round(50 - 35) = 15 blanks, and entries of 29 characters or
            // more get none.
            const double blanks = RoundEven(50 - 1.75 * static_cast<double>(entry.size()));
            text += std::string(static_cast<std::size_t>(std::max(blanks, 0.0)), ' ');
        } else {
            // After the right-hand column the line ends, so entries run left, right, new line.
            text += crlf;
        }
    }
    return text;
}

} // namespace

ListWindowCommands::ListWindowCommands(Program& program, FileSystem& fs, Dialogs& dialogs,
                                       const Clock& clock, EventPump& pump, Beep& beep,
                                       ListCommands& saving, ListWindowSurfaces& surfaces,
                                       const SatelliteColours& colours, ListWindowView& view,
                                       ListWindowLinks& links)
    : program_(program), fs_(fs), dialogs_(dialogs), clock_(clock), pump_(pump), beep_(beep),
      saving_(saving), surfaces_(surfaces), colours_(colours), view_(view), links_(links) {}

// Prepares the window on first load and then does the same work as `opened`.
void ListWindowCommands::load() {
    std::string text;
    for (const char* line : instructionLines) {
        // Two line breaks go before every line but the first, leaving a blank line between
        // instructions.
        if (!text.empty()) text += std::string(crlf) + crlf;
        text += line;
    }
    controls_.instructions = text;
    surfaces_.updatePicture.hide();
    surfaces_.Image3.hide();
    // This text is the default answer `listeb` offers; accepting it unchanged closes that dialog
    // without acting.
    listBAnswer_ = "Pas de décision";
    program_.lists.pendingListASave = 0;
    const Station& station = program_.station;
    // The packet program path is kept only when a packet program name is set for the station;
    // `jourauto` passes it to the automatic update.
    packetConnection_ = PacketProgramName(station).empty() ? "" : station.packetProgramPath;
    opened();
}

// Runs each time the window opens.
void ListWindowCommands::opened() {
    // `listBulletinFiles` moves the current drive and directory to the traces folder, and `fin`
    // uses these saved values to put them back.
    savedDrive_ = fs_.currentDrive();
    savedDirectory_ = fs_.currentDirectory();
    redrawBothLists();
    // The return-to-list-C button is offered only when list C has entries.
    controls_.retourlistecVisible = program_.lists.listC.count() > 0;
    changed();
}

void ListWindowCommands::drawLeftPicture(const ElementList& list, ListPicture kind) {
    // The list and its kind are kept so that `redrawPictures` can repaint the left picture later
    // without being told what it showed.
    leftList_ = list;
    leftPicture_ = kind;
    DrawListPicture(surfaces_.Image4, list, kind, colours_);
}

void ListWindowCommands::drawLeftList(const ElementList& list, char letter) {
    // The test is by address: only the program's own working list A is drawn as the working list.
    // Any other list, even one with equal contents, is drawn as a stored list.
    const bool working = &list == &program_.lists.listA;
    drawLeftPicture(list, working ? ListPicture::WorkingListA : ListPicture::StoredList);
    controls_.leftLabel = ListLabelText(letter, list.referenceDay);
    changed();
}

void ListWindowCommands::drawListB() {
    const ElementList& listB = program_.lists.listB;
    DrawListPicture(surfaces_.Image1, listB, ListPicture::ListB, colours_);
    controls_.rightLabel = ListLabelText('B', listB.referenceDay);
    changed();
}

void ListWindowCommands::setLeftLabel(const std::string& text) {
    controls_.leftLabel = text;
    changed();
}

// Repaints the whole window content, for example after the surfaces were cleared.
void ListWindowCommands::redrawPictures() {
    DrawListPicture(surfaces_.Image1, program_.lists.listB, ListPicture::ListB, colours_);
    // Until a left list has been drawn there is nothing to repaint on `Image4`.
    if (leftList_) DrawListPicture(surfaces_.Image4, *leftList_, leftPicture_, colours_);
    if (surfaces_.Image3.visible()) drawPreview();
    // The frames stand around the instructions and the entry while they are offered.
    if (controls_.entryVisible) drawEntryForm();
}

void ListWindowCommands::redrawBothLists() {
    drawListB();
    drawLeftList(program_.lists.listA, 'A');
}

void ListWindowCommands::showBothPictures() {
    surfaces_.Image4.show();
    surfaces_.Image1.show();
    surfaces_.updatePicture.hide();
}

// The items are taken by value and sorted case-insensitively on their ASCII upper-case form; the
// sort is stable, so names differing only in case keep their given order.
void ListWindowCommands::showChoiceList(std::vector<std::string> items, const std::string& label) {
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return AsciiUpper(a) < AsciiUpper(b);
    });
    controls_.choiceItems = std::move(items);
    controls_.choiceLabel = label;
    // The first item starts selected, or none when the list is empty, so `choose` on an empty list
    // yields an empty `chosenItem_`.
    controls_.choiceSelected = controls_.choiceItems.empty() ? -1 : 0;
    const int count = static_cast<int>(controls_.choiceItems.size());
    // Only long lists enlarge the list box; otherwise the heights stay as last set, which
    // `hideChoiceList` resets to 184 and 235.
    if (count > 12) {
        const int shown = std::min(count, 22);
        // At most 22 rows are sized for: 20 items give a list height of round(13.35 * 20) = 267
        // and a frame height of 319, and 30 items are sized as 22, giving 294 and 346.
        controls_.choiceListHeight = static_cast<int>(RoundEven(13.35 * shown));
        controls_.choiceFrameHeight = controls_.choiceListHeight + 52;
        controls_.lastUpdateLabelTop = 80;
        controls_.lastUpdateFrameTop = 73;
    }
    controls_.choiceVisible = true;
    changed();
    links_.focusChoiceList();
}

void ListWindowCommands::hideChoiceList() {
    controls_.choiceItems.clear();
    controls_.choiceSelected = -1;
    controls_.choiceVisible = false;
    controls_.choiceLabel.clear();
    controls_.lastUpdateVisible = false;
    // Setting state 2 ends any `waitForChoice` loop in progress, which then returns 2 and makes
    // its caller give up.
    choiceState_ = 2;
    controls_.choiceFrameHeight = 235;
    controls_.choiceListHeight = 184;
    changed();
}

// Offers list B's names in list order; `showChoiceList` then sorts them.
void ListWindowCommands::listBNames(const std::string& label) {
    std::vector<std::string> names;
    for (const auto& entry : program_.lists.listB.entries)
        names.push_back(entry.name);
    showChoiceList(std::move(names), label);
}

void ListWindowCommands::listBulletinFiles(const std::string& label) {
    const std::string& dir = program_.paths.tracesDir;
    // A directory starting with a drive letter such as "C:" also switches the current drive, so
    // that later paths built from the current drive and directory point into this folder.
    if (dir.size() >= 2 && dir[1] == ':') fs_.setCurrentDrive(dir.substr(0, 2));
    fs_.setCurrentDirectory(dir);
    std::vector<std::string> names;
    // `.LOG` files are listed before `.TXT` files, each name in upper case; `showChoiceList` then
    // merges and sorts them.
    for (const char* pattern : {"*.LOG", "*.TXT"})
        for (const FileInfo& file : fs_.list(dir, pattern))
            names.push_back(AsciiUpper(file.name));
    fileText_.clear();
    for (const std::string& name : names) {
        if (!fileText_.empty()) fileText_ += crlf;
        fileText_ += name;
    }
    // With no files, the text holds only a notice; `names` stays empty, so the choice list shows
    // nothing.
    if (names.empty()) fileText_ = std::string(crlf) + crlf + "Pas de fichiers !!!";
    std::string& lastUpdate = program_.station.lastUpdateFile;
    // The remembered last update file is forgotten when its name no longer appears in the
    // upper-case file list. The test is a substring search, so a name contained in a longer listed
    // name still counts as present.
    if (names.empty() || AsciiUpper(fileText_).find(AsciiUpper(lastUpdate)) == std::string::npos)
        lastUpdate.clear();
    showChoiceList(std::move(names), label);
}

void ListWindowCommands::selectChoice(int index) {
    // Out-of-range indices are ignored, leaving the selection as it was.
    if (index >= 0 && index < static_cast<int>(controls_.choiceItems.size()))
        controls_.choiceSelected = index;
}

void ListWindowCommands::choose() {
    const int selected = controls_.choiceSelected;
    // An empty string stands for no selection; callers treat it like a refused choice.
    chosenItem_ = selected >= 0 && selected < static_cast<int>(controls_.choiceItems.size())
                      ? controls_.choiceItems[static_cast<std::size_t>(selected)]
                      : std::string();
    // State 1 is the only value that callers of `waitForChoice` read as a real choice.
    choiceState_ = 1;
}

void ListWindowCommands::stop() {
    // State 3 ends the wait without a choice.
    choiceState_ = 3;
}

int ListWindowCommands::waitForChoice() {
    // Resets to 0 before waiting, so a state left from an earlier choice cannot end this wait at
    // once.
    choiceState_ = 0;
    while (choiceState_ == 0)
        pump_.waitFor(60000, [this] { return choiceState_ != 0; });
    return choiceState_;
}

void ListWindowCommands::abandonChoice() {
    choiceState_ = 2;
}

// Choosing the orbit command abandons any pending choice.
void ListWindowCommands::donorbite() {
    abandonChoice();
}

// Leaves every edit mode: the pending choice is abandoned, and the entry controls, preview and
// choice list are hidden.
void ListWindowCommands::modiflistes() {
    abandonChoice();
    controls_.instructionsVisible = false;
    controls_.entryVisible = false;
    controls_.enterVisible = false;
    surfaces_.Image3.hide();
    surfaces_.form.clear();
    hideChoiceList();
}

void ListWindowCommands::retourliste() {
    showBothPictures();
    hideChoiceList();
}

void ListWindowCommands::retourlistea() {
    // Whether the moon phase menu item is ticked is passed on to the list A return.
    saving_.retourlistea(program_.menus.checked("phaselune"));
}

void ListWindowCommands::retourlisteb() {
    saving_.retourlisteb();
}

void ListWindowCommands::retourlistec() {
    saving_.retourlistec();
}

// --- Consult and modify.

bool ListWindowCommands::askElement(int k, std::vector<std::string>& confirmed,
                                    SatelliteElements& entry, const std::string& title,
                                    std::string& text) {
    // The default shown in the dialog may be replaced, for the Moon, by a computed orbit number,
    // while `text` is updated only once an answer is kept.
    std::string defaultText = text;
    for (;;) {
        std::string prompt;
        for (const std::string& line : confirmed)
            prompt += line + crlf;
        prompt += elementLabel(k) + defaultText;
        if (k == 12) prompt += " Mhz";
        const std::string answer = dialogs_.input(prompt, title, defaultText);
        // An empty answer, from clearing the field or cancelling, asks the same question again, so
        // the function only returns once a value is kept, and it always returns true.
        if (answer.empty()) continue;
        const double value = ReadNumber(answer);
        // Only element 11, the orbit number, of the satellite named "Lune" gets this check.
        if (k == 11 && entry.name == "Lune" && value < 1000) {
            // An orbit number below 1000 is taken for a mistake: the computed one is
            // offered instead.
            defaultText = NumberText(
                Trunc((entry.epochYear + entry.epochDay / 365.25) * entry.meanMotion / 0.0027379));
            continue;
        }
        entry.column(k) = value;
        // For the satellite named "Soleil", `orbitNumber` is set back to `epochYear` whenever the
        // entered value left them different.
        if (k == 11 && entry.name == "Soleil" && entry.orbitNumber != entry.epochYear)
            entry.orbitNumber = entry.epochYear;
        // The answer becomes the caller's text for this element, and the next dialog lists it as
        // confirmed.
        text = answer;
        confirmed.push_back(elementLabel(k) + answer);
        return true;
    }
}

void ListWindowCommands::consulte() {
    links_.requestFullRedraw();
    ListState& lists = program_.lists;
    // With a scale of 1 the rounded height is 380, below 389, so the list box is 380 high and its
    // frame 429.
    const double scale = 1;
    if (Int(0.5 + 380 * scale) < 389)
        controls_.choiceListHeight = static_cast<int>(RoundEven(380 * scale));
    else
        controls_.choiceListHeight = static_cast<int>(RoundEven(13.35 * lists.listB.count()));
    controls_.choiceFrameHeight = controls_.choiceListHeight + 49;
    showBothPictures();
    listBNames(std::string("Satellite de la Liste B") + crlf + "Votre Choix");

    bool modified = false;
    for (;;) {
        // Anything but a real choice (stop, abandon or closing the window) redraws both lists,
        // clears both stored-list changed flags and returns without offering to save.
        if (waitForChoice() != 1) {
            redrawBothLists();
            lists.storedListAChanged = lists.storedListBChanged = false;
            hideChoiceList();
            return;
        }
        // The chosen text is brought to the held form of list B names before the lookup; if no
        // entry matches, the wait starts again.
        const std::string name = FirstKept(chosenItem_);
        auto it = std::find_if(lists.listB.entries.begin(), lists.listB.entries.end(),
                               [&](const SatelliteElements& e) { return e.name == name; });
        if (it == lists.listB.entries.end()) continue;
        SatelliteElements& entry = *it;
        // Indices 0 and 1 are unused, so the texts can be indexed by element number 2 to 12.
        std::vector<std::string> texts(13);
        for (int k = 2; k <= 12; ++k)
            texts[static_cast<std::size_t>(k)] = ElementText(k, entry.column(k));
        // The epoch's day of year and year are turned into a calendar date, weekday and time for
        // the heading of the message.
        const EpochDate date = DayOfYearToDate(entry.epochDay, 0, entry.epochYear);
        std::string text =
            std::string("Coordonnées du satellite") + crlf + std::string(10, ' ') + entry.name +
            crlf + "du " + weekdayNames[static_cast<std::size_t>(date.weekdayIndex)] +
            FormatNumber(date.day, " 00/") + FormatNumber(date.month, "00/") +
            FormatNumber(date.year, "0000") + crlf + FormatNumber(date.hours, "      à 00h") +
            FormatNumber(date.minutes, "00m") + FormatNumber(date.seconds, "00s") + crlf + crlf;
        for (int k = 2; k <= 12; ++k) {
            text += elementLabel(k) + texts[static_cast<std::size_t>(k)];
            if (k < 12) text += crlf;
        }
        // The unit follows the last element, the frequency, since element 12 ends the text without
        // a line break.
        text += " Mhz";
        // The Sun and the Moon are placed by the ephemeris; their sets still give the
        // traced line's shape, the revolutions and the Doppler frequency.
        if (entry.name == kSunName || entry.name == kMoonName)
            text += std::string(crlf) + crlf + kEphemerisNote;
        // Any answer other than No, not only Yes, starts the modification.
        if (dialogs_.message(text, "Voulez-vous modifier?", DialogButtons::YesNo,
                             DialogIcon::Question, 2) != Answer::No) {
            // The answers go into a copy: nothing changes before all of them are given.
            SatelliteElements edited = entry;
            std::vector<std::string> confirmed;
            for (int k = 2; k <= 12; ++k)
                askElement(k, confirmed, edited, entry.name, texts[static_cast<std::size_t>(k)]);
            // Each element dialog keeps asking until a value is given, so by this point all eleven
            // elements of the copy are set.
            entry = edited;
            // Each modified satellite goes to list A and the stored lists at once, so that
            // consulting another one afterwards cannot leave it behind.
            copyToStoredLists(entry);
            modified = true;
        }
        // Only an explicit Yes to "another satellite" goes back to the choice list, which is still
        // shown.
        if (dialogs_.message("Autre Satellite", "Votre choix?", DialogButtons::YesNo,
                             DialogIcon::Question, 2) != Answer::Yes)
            break;
    }
    // The save question comes only when at least one satellite was modified; any answer but No
    // saves list B, and the stored lists too when one of them was changed.
    if (modified && dialogs_.message("Voulez-vous sauvegarder?", " ", DialogButtons::YesNo,
                                     DialogIcon::None, 2) != Answer::No) {
        saving_.saveListB();
        if (lists.storedListAChanged || lists.storedListBChanged) saving_.saveStoredLists();
    }
    redrawBothLists();
    // The changed flags are cleared whether or not the user saved, so a later save does not act on
    // them again.
    lists.storedListAChanged = lists.storedListBChanged = false;
    hideChoiceList();
}

void ListWindowCommands::copyToStoredLists(const SatelliteElements& entry) {
    ListState& lists = program_.lists;
    const char chosen = ChosenListLetter(program_.station);
    bool listAChanged = false;
    // Both stored lists are searched; every entry with the same name is replaced and its list
    // flagged as changed.
    for (char letter : {'A', 'B'}) {
        for (auto& stored : StoredList(lists, letter).entries) {
            if (stored.name != entry.name) continue;
            stored = entry;
            ChangedFlag(lists, letter) = true;
            // Only the stored list that list A was chosen from (the station's chosen letter) is
            // carried into the working list A as well.
            if (letter != chosen) continue;
            for (auto& working : lists.listA.entries)
                if (working.name == entry.name) {
                    working = entry;
                    listAChanged = true;
                }
        }
    }
    // The satellite table is rebuilt only when the working list A actually changed.
    if (listAChanged) FillSatelliteTable(program_);
}

// --- Compose list A.

void ListWindowCommands::listea() {
    // Shows the instructions and the entry field. `listeaChecked` is what allows clicks on list B
    // to add numbers to the field.
    controls_.instructionsVisible = true;
    controls_.entryVisible = true;
    controls_.enterVisible = true;
    controls_.enterDefault = true;
    controls_.suiteVisible = false;
    controls_.stopVisible = false;
    controls_.listeaChecked = true;
    surfaces_.updatePicture.hide();
    surfaces_.Image4.show();
    drawEntryForm();
    controls_.entryEnabled = true;
    changed();
}

// The frames of the instructions and of the entry field, with what to do between them.
void ListWindowCommands::drawEntryForm() {
    Canvas& form = surfaces_.form;
    // The fore colour is set again after `clear()`, before printing, so the text colour does not
    // depend on what the box drawing leaves set.
    form.setForeColor(StandardColour(14));
    form.clear();
    form.box(173, 53, 471, 232, StandardColour(10));
    form.setForeColor(StandardColour(14));
    form.setCurrentPosition(140, 240);
    form.print("Cliquez sur la zone Blanche ou Tapez 'Tab', puis votre Réponse");
    form.setCurrentX(175);
    form.print("Ou cliquez sur les Satellites désirés dans la liste 'B'.");
    form.box(173, 273, 471, 311, StandardColour(10));
}

void ListWindowCommands::drawPreview() {
    const std::string& text = controls_.entryText;
    // An empty field previews no satellites; otherwise every number is passed as `FieldNumbers`
    // gave it, including out-of-range ones.
    DrawNewSatellitesPreview(surfaces_.Image3, program_.lists.listB,
                             text.empty() ? std::vector<int>{} : FieldNumbers(text), colours_);
    surfaces_.Image3.show();
}

void ListWindowCommands::entryChanged(const std::string& text) {
    controls_.entryText = text;
    drawPreview();
}

void ListWindowCommands::entryFocusChanged() {
    // Leaving or entering the field empties it and hides the preview, so typing starts from a
    // blank field.
    controls_.entryText.clear();
    surfaces_.Image3.hide();
    changed();
}

void ListWindowCommands::clickListB(double y) {
    // Clicks add numbers only while list A is being composed.
    if (!controls_.listeaChecked) return;
    // The click's height is mapped to a list B position; a click outside the entries is ignored.
    // With "3" in the field, clicking entry 7 makes it "3,7".
    const int n = ListBEntryAt(surfaces_.Image1, y);
    if (n < 1 || n > program_.lists.listB.count()) return;
    std::string& field = controls_.entryText;
    field += (field.empty() ? "" : ",") + std::to_string(n);
    drawPreview();
    changed();
}

void ListWindowCommands::enter() {
    // An empty field does nothing at all, not even the stored-list copy below.
    if (controls_.entryText.empty()) return;
    links_.requestFullRedraw();
    ListState& lists = program_.lists;
    std::vector<SatelliteElements> chosen;
    for (int n : FieldNumbers(controls_.entryText)) {
        // Numbers outside 1 to the size of list B are skipped. Repeats are kept, so "2,2" would
        // put entry 2 into list A twice.
        if (n < 1 || n > lists.listB.count()) continue;
        chosen.push_back(lists.listB.entries[static_cast<std::size_t>(n - 1)]);
    }
    // List A is replaced only when at least one valid number was given and the count fits its
    // capacity; otherwise the user hears a beep and list A stays as it was.
    if (!chosen.empty() && chosen.size() <= lists.listA.capacity) {
        lists.listA.entries = std::move(chosen);
        // The number of satellites just placed is recorded as a pending save.
        lists.pendingListASave = lists.listA.count();
        lists.listChoiceStale = 1;
        view_.unloadListChoice();
        FillSatelliteTable(program_);
    } else {
        beep_.beep();
    }
    // The stored list of the station's chosen letter takes list A's entries, day and origin in
    // every case, including after a beep, when list A is unchanged.
    ElementList& stored = StoredList(lists, ChosenListLetter(program_.station));
    stored.entries = lists.listA.entries;
    stored.referenceDay = lists.listA.referenceDay;
    stored.origin = lists.listA.origin;
    // List A gets today's date only after the copy, so the stored list keeps the day list A had
    // before.
    lists.listA.referenceDay = FormatDateTime(clock_.now().fields(), "dd-mm-yyyy");

    controls_.entryText.clear();
    controls_.listeaChecked = false;
    surfaces_.Image3.hide();
    drawLeftList(lists.listA, 'A');
    controls_.instructionsVisible = false;
    controls_.entryVisible = false;
    controls_.enterVisible = false;
    changed();
}

// --- Edit list B.

void ListWindowCommands::listeb() {
    // The answer dialog loops until a valid choice, and accepting "Pas de décision" or leaving the
    // field empty closes it.
    const std::string prompt = joinLines({"Dans la liste B:", "", "1-Ajouter un Satellite",
                                          "    dont vous connaissez", "    les paramètres.", "",
                                          "2-Supprimer un Satellite", "", "Réponse (1 ou 2) ?"});
    bool changedB = false;
    for (;;) {
        std::string answer = dialogs_.input(prompt, "Votre choix", listBAnswer_);
        if (answer.empty()) answer = "Pas de décision";
        listBAnswer_ = answer;
        if (answer == "Pas de décision") break;
        const double choice = ReadNumber(answer);
        // Answers outside 1 to 3 ask again. 3 is accepted but only ends the loop.
        if (choice < 1 || choice > 3) continue;
        if (choice == 1) {
            // Refused beyond 30 satellites: the first question again.
            if (!addToListB()) continue;
            changedB = true;
        } else if (choice == 2) {
            changedB = removeFromListB() || changedB;
        }
        break;
    }
    // Removal can change list A, and addition marks the list changed, so the left picture is
    // redrawn.
    if (changedB) drawLeftList(program_.lists.listA, 'A');
}

bool ListWindowCommands::addToListB() {
    ElementList& listB = program_.lists.listB;
    std::string name;
    for (;;) {
        // An empty answer asks again, so only a typed name or the default "AUCUN" leaves this
        // loop.
        name = AsciiUpper(dialogs_.input("Satellite:", "Entrez votre choix", "AUCUN"));
        if (!name.empty()) break;
    }
    if (name == "AUCUN") return true;
    // The capacity check comes after the name is asked, so a full list is reported only once the
    // user has typed a name.
    if (listB.count() >= static_cast<int>(listB.capacity)) {
        dialogs_.message("Vous dépassez les 30 Satellites!!", "", DialogButtons::Ok,
                         DialogIcon::Exclamation);
        return false;
    }
    SatelliteElements entry;
    // The upper-case name is cleaned by `TypedSatelliteName` before it becomes the entry's name,
    // which is also the title of the element dialogs.
    entry.name = TypedSatelliteName(name);
    // A satellite's marker and prediction steps are scaled by this factor.
    entry.sizeFactor = 1;
    std::vector<std::string> confirmed;
    for (int k = 2; k <= 12; ++k) {
        // Each element's last answer is kept across calls and offered as the default for the next
        // new satellite.
        std::string& previous = newSatelliteDefaults_[static_cast<std::size_t>(k)];
        std::string answer;
        for (;;) {
            std::string prompt;
            for (const std::string& line : confirmed)
                prompt += line + crlf;
            prompt += elementLabel(k) + previous;
            if (k == 12) prompt += "en Mhz";
            // An empty answer asks again, so every one of elements 2 to 12 is given before the
            // entry is added.
            answer = dialogs_.input(prompt, entry.name, previous);
            if (!answer.empty()) break;
        }
        previous = answer;
        entry.column(k) = ReadNumber(answer);
        confirmed.push_back(elementLabel(k) + answer);
    }
    // The new satellite is appended at the end of list B; the stored lists and list A are not
    // touched.
    listB.entries.push_back(entry);
    drawListB();
    if (dialogs_.message("Voulez-vous sauvegarder?", " ", DialogButtons::YesNo, DialogIcon::None,
                         2) == Answer::Yes)
        saving_.saveListB();
    return true;
}

bool ListWindowCommands::removeFromListB() {
    ListState& lists = program_.lists;
    bool removed = false;
    for (;;) {
        const std::string answer =
            AsciiUpper(dialogs_.input(joinLines({"Quel numéro de Satellite", "",
                                                 "de la liste B voulez-vous?", "", "supprimer?"}),
                                      "Décision à prendre", "AUCUN"));
        if (answer.empty() || answer == "AUCUN") break;
        // The typed number is rounded; values outside list B ask again, while an empty answer or
        // "AUCUN" ends the removals.
        const double n = RoundEven(ReadNumber(answer));
        if (n < 1 || n > lists.listB.count()) continue;
        // The name is taken before the erase, since it is needed to remove the same satellite from
        // the other lists.
        const std::string name = lists.listB.entries[static_cast<std::size_t>(n - 1)].name;
        lists.listB.entries.erase(lists.listB.entries.begin() + static_cast<std::ptrdiff_t>(n - 1));
        removed = true;
        drawListB();
        removeFromStoredLists(name);
        if (dialogs_.message("Une autre modification?", "Votre choix:", DialogButtons::YesNo,
                             DialogIcon::None, 2) != Answer::Yes)
            break;
    }
    // Without any removal there is nothing to save or show.
    if (!removed) return false;
    if (dialogs_.message(joinLines({"Voulez-vous sauvegarder?", "", "", "Si oui vous perdez",
                                    "la liste B initiale"}),
                         "Liste B", DialogButtons::YesNo, DialogIcon::None, 2) == Answer::Yes)
        saving_.saveListB();
    // The stored-list questions come only when a removed name was found in stored list A or B.
    if (!lists.storedListAChanged && !lists.storedListBChanged) return true;
    const char chosen = ChosenListLetter(program_.station);
    // List C becomes the stored list other than the chosen one, as it stands after the removals.
    lists.listC = StoredList(lists, chosen == 'A' ? 'B' : 'A');
    for (char letter : {'A', 'B'}) {
        if (!ChangedFlag(lists, letter)) continue;
        const ElementList& stored = StoredList(lists, letter);
        // Each changed stored list is shown on the left before its save question, so the user sees
        // what would be written.
        drawLeftPicture(stored, ListPicture::StoredList);
        setLeftLabel(ListLabelText(letter, stored.referenceDay));
        if (dialogs_.message(joinLines({"Voulez-vous sauvegarder?", "", "", "Si oui vous perdez",
                                        "la liste initiale"}),
                             std::string("Liste ") + (letter == chosen ? "A" : "C"),
                             DialogButtons::YesNo, DialogIcon::None, 2) == Answer::No)
            ChangedFlag(lists, letter) = false;
    }
    drawLeftList(lists.listA, 'A');
    // `saveStoredLists` is called after the questions whatever the answers, once the flags hold
    // the user's decisions.
    saving_.saveStoredLists();
    return true;
}

void ListWindowCommands::removeFromStoredLists(const std::string& name) {
    ListState& lists = program_.lists;
    const char chosen = ChosenListLetter(program_.station);
    for (char letter : {'A', 'B'}) {
        // Lists without the name are skipped, and their changed flags stay as they were.
        if (!RemoveName(StoredList(lists, letter), name)) continue;
        ChangedFlag(lists, letter) = true;
        // The working list A loses the name only through the stored list it was chosen from, and
        // the table is rebuilt only when list A held it.
        if (letter == chosen && RemoveName(lists.listA, name)) FillSatelliteTable(program_);
    }
    // List C is marked stale when it held the name.
    if (RemoveName(lists.listC, name)) lists.listChoiceStale = 1;
}

// --- Reorganise.

void ListWindowCommands::reorganise(char letter) {
    ListState& lists = program_.lists;
    const char chosen = ChosenListLetter(program_.station);
    // List A moves together with the stored list it was taken from.
    ElementList& list = letter == 'A' ? StoredList(lists, chosen) : lists.listB;
    const std::string title = std::string("Liste ") + letter;
    bool moved = false;
    for (;;) {
        const std::string first = dialogs_.input(
            joinLines({"Quel est le numéro", "du Satellite que vous", "voulez déplacer ?"}), title,
            "Aucun");
        const double n = RoundEven(ReadNumber(first));
        // "AUCUN", any case, or a number rounding to 0 leaves at once, without the save question
        // below.
        if (AsciiUpper(first) == "AUCUN" || n == 0) return;
        if (n < 1 || n > list.count()) continue;
        const std::string second =
            dialogs_.input(joinLines({"Quel est la place", "que vous voulez lui", "donner ?"}),
                           title + " Satellite numéro " + NumberText(n), "Aucun");
        if (AsciiUpper(second) == "AUCUN") return;
        const double m = RoundEven(ReadNumber(second));
        // The target place is checked against the same list; a target equal to the source is
        // refused with a message and the questions start over.
        if (m < 1 || m > list.count()) continue;
        if (m == n) {
            dialogs_.message("Déplacement nul", "Erreur");
            continue;
        }
        const int from = static_cast<int>(n), to = static_cast<int>(m);
        MoveEntry(list, from, to);
        moved = true;
        if (letter == 'A') {
            MoveEntry(lists.listA, from, to);
            // The stored list of the chosen letter is flagged so that `saveStoredLists` has it
            // marked as changed.
            ChangedFlag(lists, chosen) = true;
            FillSatelliteTable(program_);
            lists.listChoiceStale = 1;
            drawLeftList(lists.listA, 'A');
        } else {
            drawListB();
        }
        if (dialogs_.message(joinLines({"Le satellite No=" + std::to_string(from),
                                        "a pris la place", "du satellite No=" + std::to_string(to),
                                        "", "Voulez vous déplacer", "un autre Satellite ?"}),
                             "Votre réponse ?", DialogButtons::YesNo, DialogIcon::None,
                             2) != Answer::Yes)
            break;
    }
    // Only when at least one move was made and the loop ended through the "another?" question is
    // the save offered.
    if (!moved) return;
    if (dialogs_.message(joinLines({"Voulez-vous sauvegarder", "les modifications ?",
                                    std::string("de la liste ") + letter + " ?"}),
                         "Votre réponse ?", DialogButtons::YesNo, DialogIcon::None,
                         2) != Answer::Yes)
        return;
    if (letter == 'A')
        saving_.saveStoredLists();
    else
        saving_.saveListB();
}

// --- Automatic update.

void ListWindowCommands::jourauto() {
    // Hands the automatic update the same collaborators this window uses, along with the packet
    // connection set up in `load`.
    AutomaticUpdate(*this, {program_, fs_, dialogs_, saving_, surfaces_, colours_, links_})
        .run(packetConnection_);
}

// --- Update by Internet.

namespace {

constexpr const char* internetTitle = "Mise à jour par Internet";

// What is wrong with a downloaded file: "" when it holds readable sets.
std::string ElementsProblem(const std::string& bytes, const std::string& source) {
    // A consumer that declines every set: the read only checks the file and counts its sets,
    // keeping none.
    struct NoSetWanted final : BulletinConsumer {
        bool wantSet(const SetIdentity&, SetFormat) override { return false; }
        bool takeSet(const BulletinSet&) override { return true; }
    } none;
    // A page that looks like HTML counts as holding no elements.
    if (LooksLikeHtml(bytes)) return NoElementsMessage(source);
    std::istringstream in(bytes);
    const ReadResult read = ReadSets(in, none);
    // A read error is reported with the source appended, for example "<error> : <source>".
    if (!read.ok()) return read.error + " : " + source;
    return read.setsFound > 0 ? std::string() : NoElementsMessage(source);
}

} // namespace

ElementSources ReadSourcesFile(const Program& program, FileSystem& fs) {
    // The addresses are kept beside the other settings; a missing file is written with the
    // usual sources, so that the user finds it to edit.
    const std::string path = program.paths.dataDir + "\\" + elementSourcesFileName;
    // An empty optional means the file could not be read; a written default makes the next read
    // find it.
    std::optional<std::string> text = fs.readText(path);
    if (!text) {
        text = DefaultElementSourcesText();
        fs.writeText(path, *text);
    }
    return ParseElementSources(*text);
}

void ListWindowCommands::jourinternet() {
    // Without a downloader, the command does nothing.
    if (!downloader_) return;
    const ElementSources sources = ReadSourcesFile(program_, fs_);
    // Each refused address gets its own warning; the remaining addresses are still used.
    for (const std::string& refused : sources.refused)
        dialogs_.message(SchemeRefusedMessage(refused), internetTitle, DialogButtons::Ok,
                         DialogIcon::Exclamation);
    if (sources.urls.empty()) {
        dialogs_.message(std::string("Aucune adresse dans ") + elementSourcesFileName,
                         internetTitle, DialogButtons::Ok, DialogIcon::Exclamation);
        return;
    }
    const Answer stop = dialogs_.message("Avec arrêt à chaque Satellite trouvé?", internetTitle,
                                         DialogButtons::YesNoCancel, DialogIcon::Question, 2);
    if (stop == Answer::Cancel) return;
    // `false` for local files: any source that is not a web address is refused in `fetch`.
    updateFromSources(sources.urls, stop == Answer::Yes, false);
}

void ListWindowCommands::downloadProgress(const DownloadProgress& progress) {
    controls_.downloadReceivedBytes = progress.receivedBytes;
    // An unknown total is shown as -1.
    controls_.downloadTotalBytes = progress.totalBytes.value_or(-1);
    changed();
}

void ListWindowCommands::cancelDownload() {
    if (downloader_) downloader_->cancel();
}

bool ListWindowCommands::updateFromSources(const std::vector<std::string>& sources,
                                           bool stopAtEachSatellite, bool localFiles) {
    // An empty optional means a fetch failed or was cancelled; the lists are then not touched and
    // the result is false.
    const auto paths = fetchSources(sources, localFiles);
    if (!paths) return false;
    AutomaticUpdate(*this, {program_, fs_, dialogs_, saving_, surfaces_, colours_, links_})
        .runOnFiles(*paths, stopAtEachSatellite);
    return true;
}

// Every source is fetched before any is read, so that a failure leaves the lists alone.
std::optional<std::vector<std::string>>
ListWindowCommands::fetchSources(const std::vector<std::string>& sources, bool localFiles) {
    // One time stamp is taken for the whole run, so every file of the run gets a name from the
    // same time and its source number.
    const DateTimeFields now = clock_.now().fields();
    const int count = static_cast<int>(sources.size());
    std::vector<std::string> paths;
    std::optional<std::string> failure;
    // The loop stops at the first failure, so later sources are not fetched.
    for (int n = 1; n <= count && !failure; ++n) {
        const std::string& source = sources[static_cast<std::size_t>(n - 1)];
        std::string error;
        const std::optional<std::string> bytes = fetch(source, n, count, localFiles, error);
        // Each good source is written to the traces folder before the next one is fetched.
        const std::string path = program_.paths.tracesDir + "\\" + DownloadFileName(now, n);
        if (!bytes)
            failure = error;
        else if (!fs_.writeText(path, *bytes))
            failure = "Ecriture impossible : " + path;
        else
            paths.push_back(path);
    }
    // The progress display is hidden whether the run succeeded or not.
    controls_.downloadVisible = false;
    changed();
    if (!failure) return paths;
    // Files already written for this run are removed, so a failed run leaves no partial set
    // behind.
    for (const std::string& path : paths)
        fs_.remove(path);
    // A cancel needs no message.
    if (!failure->empty())
        dialogs_.message(*failure, internetTitle, DialogButtons::Ok, DialogIcon::Exclamation);
    return std::nullopt;
}

std::optional<std::string> ListWindowCommands::fetch(const std::string& source, int number,
                                                     int count, bool localFiles,
                                                     std::string& error) {
    std::string bytes;
    // Anything that is not a web address is read as a file only when local files are allowed;
    // otherwise it is refused by scheme.
    if (!IsWebAddress(source)) {
        // A regular file within the download bound: a FIFO or a device named as a source
        // would hold or fill the program.
        std::optional<std::string> file = localFiles ? fs_.readBytes(source) : std::nullopt;
        if (!file) {
            error = localFiles ? "Fichier introuvable : " + source : SchemeRefusedMessage(source);
            return std::nullopt;
        }
        bytes = std::move(*file);
    } else if (downloader_) {
        // The label counts sources from 1, for example "Téléchargement 2/3 : <source>".
        controls_.downloadVisible = true;
        controls_.downloadLabel = "Téléchargement " + std::to_string(number) + "/" +
                                  std::to_string(count) + " : " + source;
        controls_.downloadReceivedBytes = 0;
        controls_.downloadTotalBytes = -1;
        changed();
        // The window itself is passed as the listener while the download runs.
        downloader_->start(source, *this);
        // Events keep being pumped while the download runs, so the progress display updates and
        // `cancelDownload` can be clicked.
        while (!downloader_->finished())
            pump_.waitFor(60000, [this] { return downloader_->finished(); });
        const DownloadResult& result = downloader_->result();
        if (!result.ok) {
            error = result.error;
            return std::nullopt;
        }
        // A failed or cancelled download returns its error before this point; a cancel leaves an
        // empty error, which `fetchSources` shows no message for.
        bytes = result.bytes;
    } else {
        error = UnreachableMessage(source);
        return std::nullopt;
    }
    // Downloaded and local bytes alike must hold readable element sets; an empty problem text
    // means they do.
    error = ElementsProblem(bytes, source);
    if (!error.empty()) return std::nullopt;
    return bytes;
}

// --- Purge and contents of the bulletin files.

void ListWindowCommands::reference() {
    // Repeats `purgeOnce` until it returns false.
    while (purgeOnce()) {
    }
}

// One file offered for deletion; true to offer another.
bool ListWindowCommands::purgeOnce() {
    listBulletinFiles(std::string("Epuration") + crlf + "Choisir un Fichier");
    // Any outcome other than a real choice closes the list and ends the purge.
    if (waitForChoice() != 1) {
        hideChoiceList();
        return false;
    }
    const std::string name = chosenItem_;
    if (name.empty() || name == "AUCUN") return false;
    std::string directory = fs_.currentDirectory();
    // A backslash is added when missing, so the path is drive + directory + "\" + name.
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    const std::string path = fs_.currentDrive() + directory + name;
    const auto info = fs_.info(path);
    if (!info) {
        dialogs_.message("Fichier introuvable", path, DialogButtons::Ok, DialogIcon::Exclamation);
        return true;
    }
    const Answer answer = dialogs_.message(
        joinLines({"Attention la suppression du fichier :",
                   path + " du " + FormatDateTime(info->modified.fields(), "dd/mm/yy"),
                   "sera définitive ?"}),
        "Confirmer", DialogButtons::YesNoCancel, DialogIcon::None, 2);
    // Cancel ends the purge; No skips the deletion and still offers another file.
    if (answer == Answer::Cancel) return false;
    std::string question = "Nouveau fichier?";
    if (answer == Answer::Yes) {
        // When the deletion fails, the user is told and another file is offered at once, without
        // the follow-up question.
        if (!fs_.remove(path)) {
            dialogs_.message("Permission refusée", path, DialogButtons::Ok,
                             DialogIcon::Exclamation);
            return true;
        }
        hideChoiceList();
        // The list is built again so that the deleted file no longer appears.
        listBulletinFiles(std::string("Epuration") + crlf + "Choisir un Fichier");
    } else {
        question = std::string("Epuration non effectuée") + crlf + question;
    }
    // Only Yes offers another file.
    return dialogs_.message(question, "Epuration", DialogButtons::YesNo, DialogIcon::Question, 2) ==
           Answer::Yes;
}

void ListWindowCommands::contenu() {
    // Repeats `contentsOnce` until it returns false.
    while (contentsOnce()) {
    }
}

bool ListWindowCommands::contentsOnce() {
    listBulletinFiles(std::string("Contenu des Fichiers") + crlf + "en Choisir un");
    const int state = waitForChoice();
    const std::string name = chosenItem_;
    // A refused choice, an empty name or "AUCUN" closes the list and ends the loop.
    if (state != 1 || name.empty() || name == "AUCUN") {
        hideChoiceList();
        return false;
    }
    std::string directory = fs_.currentDirectory();
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    const std::string path = fs_.currentDrive() + directory + name;
    Canvas& form = surfaces_.form;
    // The form's font is saved and put back on every path below, after the temporary 12-point
    // messages.
    const FontSpec font = form.font();
    form.setFontSize(12);
    form.setForeColor(StandardColour(14));
    form.setCurrentPosition(46, form.height() - 90);
    form.print("Je cherche !");
    form.setCurrentPosition(13, form.height() - 50);
    form.print(name + "dans ");
    const auto info = fs_.info(path);
    // A file that has no info is treated as not found, without trying to read it.
    const std::optional<std::string> bytes = info ? fs_.readBytes(path) : std::nullopt;
    if (!bytes) {
        form.setFont(font);
        dialogs_.message("Fichier introuvable", path, DialogButtons::Ok, DialogIcon::Exclamation);
        return true;
    }
    std::istringstream in(*bytes);
    const BulletinContents contents = ReadBulletinContents(in);
    std::vector<std::string> entries;
    for (const ContentsEntry& e : contents.entries) {
        const EpochDate date = DayOfYearToDate(e.day, 0, e.year);
        // Names are cut to 14 characters except in the one-line format.
        const std::string shown =
            e.format == ContentsEntry::OneLine ? e.name : e.name.substr(0, 14);
        // The date is shown as day/month/two-digit year; 2023 gives "23" through `abs(year) %
        // 100`. The AMSAT format uses the "0" pattern for the month instead of "0#".
        entries.push_back(shown + " le " + FormatNumber(date.day, "0#") + "/" +
                          FormatNumber(date.month, e.format == ContentsEntry::Amsat ? "0" : "0#") +
                          "/" + FormatNumber(std::abs(date.year) % 100, "0#"));
    }
    if (!entries.empty()) {
        form.setCurrentPosition(220, 306);
        form.print("Patience ! Je classe !");
        form.setCurrentPosition(240, 346);
        form.print(std::to_string(entries.size()) + " satellites !");
        // The sort compares whole strings byte by byte, so it is case-sensitive and ties on name
        // are broken by the date text.
        std::stable_sort(entries.begin(), entries.end());
    }
    form.setFont(font);
    form.clear();

    const std::string title = "Contenu du fichier -> " + name + " <-";
    const std::string question = std::string(crlf) + "Voulez-vous un autre fichier?";
    if (entries.empty()) {
        return dialogs_.message(std::string(crlf) + "Le fichier " + name + crlf +
                                    "ne contient aucun satellite connu!!" + question,
                                title, DialogButtons::YesNo, DialogIcon::None, 2) == Answer::Yes;
    }
    const std::string header = Repeated("«", 28) + Repeated("»", 28) + crlf + "Ce fichier du " +
                               FormatDateTime(info->modified.fields(), "dd/mm/yyyy") +
                               ", de format " + contents.formatText + ",contient " + crlf +
                               NumberText(static_cast<double>(entries.size())) + " satellites , ";
    const std::size_t total = entries.size();
    // Up to 30 entries fit in one message, followed by the question.
    if (total <= 30) {
        return dialogs_.message(header + " à savoir " + crlf + TwoPerLine(entries, 0, total) +
                                    question,
                                title, DialogButtons::YesNo, DialogIcon::None, 2) == Answer::Yes;
    }
    // Larger files are shown in groups of 30: 65 entries give groups of 30, 30 and 5.
    for (std::size_t first = 0; first < total; first += 30) {
        const std::size_t count = std::min<std::size_t>(30, total - first);
        const bool lastGroup = first + count == total;
        // Only the last group states its own count; the earlier groups say 30.
        const std::string text =
            header + " dont " + "les" +
            (lastGroup ? NumberText(static_cast<double>(count)) : std::string(" 30")) +
            " noms suivants:" + crlf + TwoPerLine(entries, first, count);
        if (lastGroup)
            return dialogs_.message(text + question, title, DialogButtons::YesNo, DialogIcon::None,
                                    2) == Answer::Yes;
        // Retry shows the next group; any other answer stops and goes to the final question with
        // the header alone.
        if (dialogs_.message(text, title, DialogButtons::RetryCancel) != Answer::Retry) break;
    }
    return dialogs_.message(header + question, title, DialogButtons::YesNo, DialogIcon::None, 2) ==
           Answer::Yes;
}

// --- Back to the calculation.

void ListWindowCommands::fin() {
    // The drive and directory recorded by `opened` are put back, undoing the moves made by
    // `listBulletinFiles`.
    if (!savedDrive_.empty()) fs_.setCurrentDrive(savedDrive_);
    if (!savedDirectory_.empty()) fs_.setCurrentDirectory(savedDirectory_);
    hideChoiceList();
    controls_.entryText.clear();
    controls_.listeaChecked = false;
    showBothPictures();
    surfaces_.Image3.hide();
    controls_.entryEnabled = false;
    controls_.entryVisible = false;
    controls_.instructionsVisible = false;
    controls_.enterVisible = false;
    controls_.suiteVisible = false;
    controls_.stopVisible = false;
    // Setting state 2 releases any choice wait still in progress, as its caller then sees an
    // abandoned choice.
    choiceState_ = 2;
    changed();
    // The links are told last, after every control has been reset.
    links_.listWindowClosed();
}

} // namespace nuvek
