/*
 * Browses, deletes and prints the tables stored as .imp and .ACC files in the storage directory.
 * loadTable indexes a chosen file into a TableIndex and sets up the scroll range and menus.
 * drawPage draws one page from the scroll value, and the day, satellite and text searches move
 * that value. browserState_ is 0 with no table, 1 while one is shown and 2 during a file choice.
 * PrintTableLines lays a table's lines out on printer pages.
 */
#include "storage/table_browser.h"

#include <algorithm>

#include "core/calendar.h"
#include "core/format.h"
#include "core/text_chars.h"

namespace nuvek {

namespace {

const char* const captionNoTable = "Q9ZZ      ----->    Mémoire des Tableaux    <-----    Q9ZZ";
// A page line is drawn up to this many characters: the window shows far fewer, and a
// damaged file's huge lines cost nothing more.
constexpr std::size_t drawnChars = 300;

// Compares upper-cased copies, so under stable_sort two names that differ only in case keep their
// listing order, with .imp files before .ACC ones.
bool CaseInsensitiveLess(const std::string& a, const std::string& b) {
    return UpperText(a) < UpperText(b);
}

// The instant `hours` after a local date and time.
DateTimeFields AddHours(const DateTimeFields& t, double hours) {
    // The hours go into the day fraction: 6 hours adds 0.25, and FieldsOfInstant turns the day
    // number and that fraction back into fields.
    const Instant i = InstantOf(t);
    return FieldsOfInstant(i.dayNumber, i.dayFraction + hours / 24.0);
}

std::string DateText(const DateTimeFields& t) {
    return FormatDateTime(t, "- dddddd") + " à " + FormatDateTime(t, "hh") + "h" +
           FormatDateTime(t, "nn") + " u.t.c.";
}

} // namespace

TableBrowser::TableBrowser(Program& program, Dialogs& dialogs, const FileSystem& fs,
                           Printer& printer, Canvas& page, TableBrowserView& view)
    : program_(program), dialogs_(dialogs), fs_(fs), printer_(printer), page_(page), view_(view) {}

// Returns to the no-table state after a failed load. Unlike closeBrowser, it also clears the page,
// restores the caption and resets the search, but it sends no closing signal.
void TableBrowser::reset() {
    currentTable_ = "AUCUN";
    index_ = TableIndex();
    browserState_ = 0;
    scroll_ = BrowserScrollBar();
    search_ = TextSearch();
    menus_.setVisible("joursat", true);
    menus_.setVisible("satchoix", false);
    menus_.setVisible("continu", false);
    for (const char* item : {"info", "recherche", "texte", "joursat"})
        menus_.setEnabled(item, false);
    setMenus({"fichier", "imptab", "supprime"}, true);
    page_.setBackColor(standardColours.at(15));
    page_.clear();
    view_.setCaption(captionNoTable);
    view_.scrollBarChanged(false);
}

void TableBrowser::setMenus(std::initializer_list<const char*> items, bool enabled) {
    for (const char* item : items)
        menus_.setEnabled(item, enabled);
}

std::string TableBrowser::tablePath(const std::string& name) const {
    return program_.paths.storageDir + "\\" + FileSystem::safeBaseName(name);
}

std::vector<std::string> TableBrowser::tableChoices() const {
    std::vector<std::string> lines;
    for (const char* pattern : {"*.imp", "*.ACC"})
        for (const FileInfo& f : fs_.list(program_.paths.storageDir, pattern)) {
            const std::string stamp = FormatDateTime(f.modified.fields(), "dd/mm/yy hh:nn:ss");
            // Each line reads "NAME (dd/mm/yy)": only the first 8 characters of the "dd/mm/yy
            // hh:nn:ss" stamp, the day, are kept.
            lines.push_back(f.name + " (" + stamp.substr(0, 8) + ")");
        }
    std::stable_sort(lines.begin(), lines.end(), CaseInsensitiveLess);
    return lines;
}

// There are three outcomes: nothing on "Annuler"; an empty name when the storage directory holds
// no table, in which case no list is shown; otherwise the chosen line without its date suffix.
std::optional<std::string> TableBrowser::chooseTableFile(const std::string& label) {
    const int before = browserState_;
    const std::vector<std::string> choices = tableChoices();
    if (choices.empty()) return std::string(); // no table at all: an empty choice
    // State 2 makes drawPage and search return at once during the choice; the earlier state is put
    // back whatever the answer.
    browserState_ = 2;
    std::optional<std::string> chosen = view_.choose(label, choices);
    browserState_ = before;
    if (!chosen) {
        // "Annuler": the page is cleared, printing and deleting are offered again.
        page_.clear();
        setMenus({"imptab", "supprime"}, true);
        return std::nullopt;
    }
    // The cut is at the first " (" in the line, which removes the " (dd/mm/yy)" that tableChoices
    // added.
    const std::size_t cut = chosen->find(" (");
    return cut == std::string::npos ? *chosen : chosen->substr(0, cut);
}

void TableBrowser::setPageFont() {
    if (index_.kind() == TableKind::Acc)
        page_.setFont({"Courier New", 8, false});
    else
        page_.setFont({"Courier", 10, false});
    // Recomputed on each draw from the current font: a page 600 high with text 12 high gives 50 -
    // 7 = 43 lines, and never fewer than 1.
    linesPerPage_ =
        std::max(1, static_cast<int>(RoundEven(page_.height() / page_.textHeight() - 7)));
}

void TableBrowser::loadTable() {
    // Printing and deleting are off during the choice; chooseTableFile turns them back on when the
    // choice is cancelled, and the next line does when a name comes back.
    setMenus({"imptab", "supprime"}, false);
    const std::optional<std::string> name = chooseTableFile("Choisissez un Fichier");
    if (!name) return;
    setMenus({"imptab", "supprime"}, true);
    if (name->empty()) {
        dialogs_.message(joinLines({"Aucun tableau disponible", "créez un tableau S.V.P."}), "");
        closeBrowser();
        return;
    }
    const std::optional<std::string> text = fs_.readText(tablePath(*name));
    if (!text) {
        dialogs_.message(joinLines({"Fichiers Intouvables", "Pas de stockage!"}),
                         program_.paths.storageDir + "\\*.IMP", DialogButtons::Ok,
                         DialogIcon::Question);
        reset();
        return;
    }
    view_.setCaption("Q9ZZ  ---->     TABLEAU en Mémoire : " + *name + "      <----  Q9ZZ");
    currentTable_ = *name;
    index_ = TableIndex(*text, TableKindOfName(*name));
    browserState_ = 1;
    const std::string& line3 = index_.header(3);
    const std::size_t equal = line3.find('=');
    durationText_ = equal == std::string::npos ? "" : line3.substr(equal + 1);
    durationChecked_ = false;
    search_.lastPageShown = false;
    setPageFont();
    const int count = index_.lineCount();
    menus_.setVisible("satchoix", index_.satellites().size() > 1);
    scroll_.maximum = std::max(1, count - count % linesPerPage_);
    // One line less than a page, so a page step puts the previous page's last line at the top.
    scroll_.largeStep = std::max(1, linesPerPage_ - 1);
    scroll_.minimum = 1;
    scroll_.value = 1;
    menus_.setVisible("continu", false);
    // The scroll bar and the "joursat" and "texte" menus are offered only when the table fills at
    // least one page.
    const bool longer = count >= linesPerPage_;
    scroll_.visible = longer;
    menus_.setEnabled("joursat", longer);
    menus_.setEnabled("texte", longer);
    // Since "satchoix" shows for more than one satellite, exactly one of the two menus is visible.
    menus_.setVisible("joursat", index_.satellites().size() < 2);
    setMenus({"info", "recherche"}, true);
    view_.scrollBarChanged(longer);
    drawPage();
}

void TableBrowser::scrollTo(int value) {
    // Any value is held inside the scroll range: with a maximum of 129, 500 becomes 129.
    scroll_.value = std::clamp(value, scroll_.minimum, scroll_.maximum);
    drawPage();
}

void TableBrowser::drawPage() {
    if (browserState_ != 1) return;
    setPageFont();
    page_.clear();
    page_.setForeColor(standardColours.at(0));
    page_.setCurrentPosition(0, 0);
    page_.print("            Origine des Données : " + program_.lists.listA.origin +
                "     Date : " + program_.lists.listB.referenceDay);
    if (index_.kind() == TableKind::Imp) {
        page_.print("      U.T.C.  Satellite   Az.   El.  Dist.  Altit.  Position  Phase");
        // An ".IMP" file's fourth line is its first orbit separator, far wider than the
        // 21 columns before the units: the units then stand in their own columns alone.
        const std::string head4 = CharCount(index_.header(4)) > 21 ? "" : index_.header(4);
        // The blanks pad the fourth header to 21 characters; the count is never negative, because
        // a longer header is dropped above.
        page_.print("     " + head4 + Blanks(21 - static_cast<int>(CharCount(head4))) +
                    "Deg   Deg  Km(*)  Km(*)             <256>");
        // The page number is rounded from the first line shown: a start of 44 at 43 per page gives
        // 1 + 1.02, so page 2; a start of 1 gives page 1.
        const int pageNumber =
            static_cast<int>(RoundEven(1 + double(scroll_.value) / linesPerPage_));
        const int pages = 1 + index_.lineCount() / linesPerPage_;
        page_.print("page " + std::to_string(pageNumber) + "/" + std::to_string(pages));
    }
    int last = 0;
    // Draws up to one page from the scroll value and stops at the table's last line; last stays 0
    // when no line is drawn.
    for (int n = scroll_.value; n < scroll_.value + linesPerPage_ && n <= index_.lineCount(); ++n) {
        page_.print(CharSlice(index_.line(n), 1, drawnChars));
        last = n;
    }
    // A short orbit list ends with its duration on the first page: the information box
    // takes the duration from there.
    if (!durationChecked_ && last > 0) {
        durationChecked_ = true;
        const std::string_view text = index_.line(last);
        const std::size_t at = text.find("Durée");
        if (at != std::string_view::npos) {
            // The character after "Durée" and the last character are dropped: a line ending
            // "Durée: 48h" leaves " 48", which showInformation reads as 48 hours.
            std::string_view rest = text.substr(at + std::string_view("Durée").size());
            rest = CharSlice(rest, 2, std::string_view::npos);
            if (!rest.empty()) rest.remove_suffix(CharSlice(rest, CharCount(rest), 1).size());
            durationText_ = std::string(rest);
        }
    }
}

void TableBrowser::goToDay() {
    setMenus({"fichier", "imptab", "supprime"}, false);
    std::vector<std::string> days;
    for (const TableDay& d : index_.days())
        days.push_back(d.day);
    const std::optional<std::string> chosen = view_.choose("Quel jour voulez-vous?", days);
    setMenus({"fichier", "imptab", "supprime"}, true);
    if (!chosen) {
        drawPage();
        return;
    }
    scroll_.value = 1;
    drawPage();
    menus_.setVisible("continu", true);
    const int line = index_.find(UpperText(*chosen), 1);
    if (line > 0) scroll_.value = std::min(line, scroll_.maximum);
    view_.scrollBarChanged(false);
    drawPage();
}

// Asks until a listed satellite, an empty answer or "AUCUN" is chosen; a cancel moves the page one
// line down instead.
void TableBrowser::goToSatellite() {
    menus_.setChecked("satchoix", true);
    std::vector<std::string> names;
    for (const TableSatelliteRun& run : index_.satellites())
        names.push_back(UpperText(run.name));
    for (;;) {
        const std::optional<std::string> chosen = view_.choose("Choisissez un Satellite", names);
        if (!chosen) {
            scroll_.value = std::min(scroll_.value + 1, scroll_.maximum);
            break;
        }
        if (*chosen == lastSatellite_) drawPage();
        if (chosen->empty() || *chosen == "AUCUN") break;
        lastSatellite_ = *chosen;
        // Names are compared without spaces or case, so "ab 1" matches "AB1".
        const auto stripped = [](std::string s) {
            s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
            return UpperText(s);
        };
        const auto run = std::find_if(
            index_.satellites().begin(), index_.satellites().end(),
            [&](const TableSatelliteRun& r) { return stripped(r.name) == stripped(*chosen); });
        if (run == index_.satellites().end()) {
            dialogs_.message("Vous avez fait une erreur!!", "ATTENTION!!", DialogButtons::Ok,
                             DialogIcon::Information);
            continue;
        }
        // Jumps to the run's first line, capped at the maximum; when the page already starts
        // there, it moves one line further.
        const int line = std::min(run->line, scroll_.maximum);
        scroll_.value = line == scroll_.value ? std::min(line + 1, scroll_.maximum) : line;
        break;
    }
    menus_.setChecked("satchoix", false);
    view_.scrollBarChanged(false);
    drawPage();
}

void TableBrowser::searchText() {
    search(true);
}

void TableBrowser::searchNext() {
    search(false);
}

// withInput separates a new search (searchText) from a continued one (searchNext). SearchPageText
// keeps its state in search_ and returns the new start, and the "continu" menu then follows
// search_.continueShown.
void TableBrowser::search(bool withInput) {
    if (browserState_ != 1) return;
    scroll_.value =
        SearchPageText(dialogs_, search_, withInput, scroll_.value, scroll_.maximum,
                       [this](std::string_view text, int from) { return index_.find(text, from); });
    menus_.setVisible("continu", search_.continueShown);
    view_.scrollBarChanged(false);
    drawPage();
}

void TableBrowser::showInformation() {
    if (browserState_ != 1) return;
    const std::string path = program_.paths.storageDir + "\\" + currentTable_;
    const std::vector<TableSatelliteRun>& runs = index_.satellites();
    std::string text = "Le fichier " + path + crlf + "contient" +
                       NumberText(static_cast<double>(runs.size())) + " satellite" +
                       (runs.size() > 1 ? "s" : "") + "." + crlf + "à savoir:" + crlf;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string name = UpperText(runs[i].name);
        // Longer names get fewer blanks: an 8-character name gets round(20 - 13.2) = 7 blanks,
        // with four names to a line.
        text += name + Blanks(static_cast<int>(RoundEven(20 - 1.65 * CharCount(name))));
        if ((i + 1) % 4 == 0) text += crlf;
    }
    const std::optional<FileInfo> info = fs_.info(tablePath(currentTable_));
    // The creation time is the file's modification time shifted by the station's UTC offset in
    // hours; without file information, default fields and a size of 0 are shown.
    const DateTimeFields created = AddHours(info ? info->modified.fields() : DateTimeFields{},
                                            UtcOffsetHours(program_.station.utcOffset));
    // The end date adds the duration text read as hours: " 48" gives a date two days after the
    // creation time.
    text += std::string(crlf) + "Il a été créé le :" + crlf + DateText(created) + crlf +
            "pour un calcul sur" + durationText_ + ",soit jusqu'au :" + crlf +
            DateText(AddHours(created, ReadNumber(durationText_))) + crlf + "pour la Station " +
            index_.header(1) + " en " + index_.header(2) + "." + crlf +
            "Sa taille est de :" + NumberText(static_cast<double>(info ? info->length : 0)) +
            " octets.";
    dialogs_.message(text, "Informations");
}

void TableBrowser::deleteTables() {
    setMenus({"imptab", "fichier", "recherche", "info"}, false);
    const std::string title = program_.paths.storageDir;
    for (;;) {
        // Deletes one chosen file per round until a cancel, an empty table list or a No to either
        // question; a failed delete is reported, and the loop still asks "Un autre fichier?".
        const std::optional<std::string> name = chooseTableFile("Choisir un Fichier");
        if (!name) break;
        if (name->empty()) {
            dialogs_.message(joinLines({"Aucun tableau disponible", "créez un tableau S.V.P."}),
                             "");
            break;
        }
        const Answer sure =
            dialogs_.message(joinLines({"Vous êtes sur de vouloir", "supprimer: " + *name + "?",
                                        "Si oui vous perdrez le Tableau!"}),
                             title, DialogButtons::YesNo, DialogIcon::Information, 2);
        if (sure != Answer::Yes) break;
        if (!fs_.remove(tablePath(*name)))
            dialogs_.message(joinLines({"Impossible de supprimer", tablePath(*name)}), title,
                             DialogButtons::Ok, DialogIcon::Exclamation);
        if (dialogs_.message("Un autre fichier?", title, DialogButtons::YesNo, DialogIcon::Question,
                             2) != Answer::Yes)
            break;
    }
    setMenus({"imptab", "fichier", "supprime"}, true);
    // Searching and information come back only while a table is shown, and that table is then
    // redrawn.
    setMenus({"recherche", "info"}, browserState_ == 1);
    if (browserState_ == 1) drawPage();
}

void TableBrowser::printTable() {
    if (program_.run.storageOn) {
        dialogs_.message(joinLines({"Stockage en cours", "Impossible de lancer l'imprimante",
                                    "Arrêtez le stockage d'abord!!"}),
                         "Impression");
        return;
    }
    printer_.setFont({"Courier NEW", 10, false});
    const std::optional<std::string> name = chooseTableFile("Choisissez un Fichier");
    if (!name || name->empty()) return;
    if (dialogs_.message(joinLines({"Vous avez choisi", " le Fichier:", *name}),
                         program_.paths.storageDir, DialogButtons::OkCancel,
                         DialogIcon::Question) != Answer::Ok)
        return;
    double size = 0;
    int lines = 0;
    // A line count read as 0 asks for the size again, and an empty size answer ends the printout.
    // Sizes outside 8 to 12, and line counts from 1 to 5 or below 0, are asked again; a size such
    // as 9.5 is accepted.
    while (lines == 0) {
        do {
            const std::string answer =
                dialogs_.input(joinLines({"Quelle taille de", "caractères (8/10/12)?", "",
                                          "(Valeur par défaut= 10)"}),
                               "Question", "10");
            // Cancel ends the printout rather than asking for ever.
            if (answer.empty()) return;
            size = ReadNumber(answer);
        } while (size < 8 || size > 12);
        // A page needs its title, the heads and a line: fewer lines are asked again.
        do {
            lines = static_cast<int>(RoundEven(
                ReadNumber(dialogs_.input("Combien de lignes par page?", "Question", "58"))));
        } while (lines != 0 && lines < 6);
    }
    const std::optional<std::string> text = fs_.readText(tablePath(*name));
    if (!text) {
        dialogs_.message(joinLines({"Fichiers Intouvables", "Pas de stockage!"}),
                         program_.paths.storageDir + "\\*.IMP", DialogButtons::Ok,
                         DialogIcon::Question);
        return;
    }
    view_.showPrintNotice(true);
    // "SATLISTA.ACC" and "SATLISTA.IMP" may both be printed: the PDF keeps the kind.
    const std::string pdfName = *name + ".pdf";
    printer_.setFallbackFile(fs_.resolve(tablePath(pdfName)).string());
    PrintTableLines(printer_, TableIndex(*text, TableKindOfName(*name)), *name, lines, size);
    const PrintedDocument printed = printer_.endDocument();
    view_.showPrintNotice(false);
    ReportPrintedDocument(dialogs_, printed, fs_.resolve(tablePath(pdfName)).string());
    drawPage();
}

void PrintTableLines(Printer& printer, const TableIndex& table, const std::string& fileName,
                     int linesPerPageAnswer, double fontSize) {
    printer.setFontSize(fontSize);
    const int L = linesPerPageAnswer - 1;
    const bool imp = table.kind() == TableKind::Imp;
    // Keeps the name up to and including its first dot: "SATLISTA.IMP" gives "SATLISTA.". Without
    // a dot, find gives npos, npos + 1 is 0, and the name part is empty.
    const std::string title = "Heures d'accès de " + fileName.substr(0, fileName.find('.') + 1);
    const std::string headsLine1 = "Azi. Elev.  Dist.  Alti.";
    const std::string headsLine2 = "Deg. Deg.    Km     Km";
    printer.print("");
    printer.print({{28, "Début d'impression"}});
    int n = 1;
    for (int fileLine = 1; fileLine <= table.fileLineCount(); ++fileLine, ++n) {
        const std::string line(table.fileLine(fileLine));
        if (n % L == 1) {
            if (n > 1) {
                printer.newPage();
                printer.print("");
                printer.print("");
            }
            // Each page's title stands on the table's call-sign line, the first page's too.
            printer.print({{1, std::string(table.fileLine(1))},
                           {21, title},
                           {62, "Page=" + std::to_string(printer.pageNumber())}});
            if (n == 1) continue;
            if (imp) {
                printer.print(std::string(table.fileLine(2)));
                printer.print({{1, std::string(table.fileLine(3))}, {27, headsLine1}});
                printer.print({{1, std::string(table.fileLine(4))}, {27, headsLine2}});
                // The four extra lines count toward the page, so with the loop's own step n moves
                // by 5 for the five lines printed.
                n += 4;
            }
            printer.print(line);
        } else if (n == 3 && imp) {
            printer.print({{1, line}, {27, "Azi. Elév.  Dist.  Alti."}});
            ++fileLine;
            printer.print({{1, std::string(table.fileLine(fileLine))}, {27, headsLine2}});
        } else {
            printer.print(line);
        }
    }
    // The closing lines are printed only when n % L is below L - 3: with L at 57, n % 57 must be
    // under 54.
    if (n % L < L - 3) {
        printer.print("");
        printer.print({{21, "Fin d'impression"}});
        printer.print({{23, "**********"}});
    }
}

void TableBrowser::closeBrowser() {
    index_ = TableIndex();
    currentTable_ = "AUCUN";
    browserState_ = 0;
    scroll_.visible = false;
    setMenus({"imptab", "supprime"}, true);
    view_.scrollBarChanged(false);
    program_.run.userSignal = 1;
    view_.browserClosed();
}

} // namespace nuvek
