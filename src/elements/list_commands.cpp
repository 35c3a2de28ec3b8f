/*
 * Reads and writes the satellite list files and runs the French dialogs around them. The free
 * functions build the file paths and parse a file into a list, dropping impossible entries. They
 * also write list B, or the changed stored lists with list B's numbers copied into their entries.
 * ListCommands asks for the reference day and origin, calls those writers, and reports each file
 * that could not be written. All state is shared through program.lists: each write sets an
 * overwritten flag that later blocks the matching return to the initial list, pendingListASave
 * drives saveNewListA, and listChoiceStale makes saveNewListA unload the list-choice window. The
 * returns reread a file into a scratch list and replace the live list only when the whole file was
 * read.
 */
#include "elements/list_commands.h"

#include "station/station_files.h"

#include "core/format.h"

#include <algorithm>

namespace nuvek {

namespace {

constexpr const char* referenceTitle = "Entrez vos données.";
constexpr const char* sorryTitle = "Désolé!!";
constexpr const char* decisionTitle = "Votre décision";
constexpr const char* originPad = "Origine              :";

// Characters, not bytes: the day and origin may carry accented letters.
std::size_t characterCount(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each multi-byte letter
    // counts once: "Désolé" is 8 bytes but 6 characters.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A typed day or origin as the list files can keep it: the quotes that delimit the file's
// items and the line ends are dropped, and the text is cut to `longest` characters.
std::string FileItemText(const std::string& typed, std::size_t longest) {
    // An answer made only of quotes or line ends, or an empty one, gives an empty text, which
    // callers take as a cancel.
    std::string text;
    std::size_t characters = 0;
    for (char c : typed) {
        if (c == '"' || c == '\r' || c == '\n') continue;
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Only a lead byte advances the count, so the continuation bytes of the last kept letter
        // are still appended and a letter is never cut in half. With longest 10, "12-03-2024x"
        // becomes "12-03-2024".
        if (starts && ++characters > longest) break;
        text += c;
    }
    return text;
}

// Ten characters is the length of the "dd-mm-yyyy" day written by saveNewListA.
constexpr std::size_t dayLength = 10;
constexpr std::size_t originLength = 60;

// Returns the first entry whose name matches exactly, or nullptr. The pointer goes into
// list.entries and is only good while that vector is not changed.
const SatelliteElements* findByName(const ElementList& list, const std::string& name) {
    auto it = std::find_if(list.entries.begin(), list.entries.end(),
                           [&name](const SatelliteElements& e) { return e.name == name; });
    return it == list.entries.end() ? nullptr : &*it;
}

// The thirteen numbers of `from` into `to`, which keeps its name.
void copyNumbers(const SatelliteElements& from, SatelliteElements& to) {
    // Copies every column from firstColumn to lastColumn, both included; the name is not one of
    // them.
    for (int k = SatelliteElements::firstColumn; k <= SatelliteElements::lastColumn; ++k)
        to.column(k) = from.column(k);
}

} // namespace

std::string ListBPath(const ProgramPaths& paths) {
    return paths.elementsDir + "\\" + listBFileName;
}

// Only the exact text "B" selects B; "b" or " B" select A.
char ChosenListLetter(const Station& station) {
    return station.listChoice == "B" ? 'B' : 'A';
}

std::string StoredListFileName(char letter) {
    // Any letter other than 'B' gives the A file, so a bad letter cannot form another name.
    return std::string("satlist1") + (letter == 'B' ? 'B' : 'A') + ".dat";
}

std::string StoredListPath(const ProgramPaths& paths, char letter) {
    return paths.dataDir + "\\" + StoredListFileName(letter);
}

ListFileRead ReadListFile(Program& program, const FileSystem& fs, const std::string& path,
                          ElementList& list) {
    ListFileRead result;
    const auto text = fs.readText(path);
    // On an unreadable file, the result stays opened false and `list` is not touched.
    if (!text) return result;
    result.opened = true;
    result.report = ParseListFile(*text, list);
    // Impossible entries are removed before the year length and the satellite table are taken, so
    // neither sees a refused entry.
    result.refusedNames = RemoveImpossibleEntries(list);
    ListState& lists = program.lists;
    // Compares addresses, so only the very ListState objects trigger these steps; a copy of list B
    // does not. If YearLengthOf yields nothing, the year length is kept.
    if (&list == &lists.listB) {
        if (auto length = YearLengthOf(list)) lists.yearLength = *length;
    }
    if (&list == &lists.listA) FillSatelliteTable(program);
    return result;
}

std::string ListOverflowText(const std::string& fileName, const ElementList& list) {
    const std::string capacity = std::to_string(list.capacity);
    return joinLines(
        {"Votre fichier " + fileName + " contient plus de " + capacity + " Satellites!!",
         "Seuls les " + capacity + " premiers sont gardés."});
}

std::string RefusedElementsText(const std::string& fileName, const std::string& satellite) {
    return joinLines({"Votre fichier " + fileName + " contient des éléments impossibles pour " +
                          satellite + "!!",
                      "Ce satellite est ignoré."});
}

void FillSatelliteTable(Program& program) {
    LoadSatelliteTable(program.table, program.lists.listA, program.lists.publishedSets);
}

bool WriteListB(Program& program, const FileSystem& fs, const std::string& path) {
    ListState& lists = program.lists;
    // The Moon's orbit number is recomputed, for an entry named LUNE in any letter case, from the
    // current year length before the text is built, so the file carries it.
    for (auto& entry : lists.listB.entries)
        if (UpperName(entry.name) == "LUNE")
            entry.orbitNumber = MoonOrbitNumber(entry, lists.yearLength);
    if (!fs.writeText(path, ListFileText(lists.listB, ListHeaderLayout::OneLine))) return false;
    // The flag is set only after a successful write; it makes retourlisteb refuse to go back to
    // the start-up list B.
    lists.listBOverwritten = static_cast<short>(Answer::Yes);
    // The station file is rewritten only when a last-update file is recorded, and the result then
    // comes from that write.
    if (program.station.lastUpdateFile.empty()) return true;
    // The station file keeps the name of the bulletin file these elements came from.
    return WriteStationFiles(program, fs, 1);
}

bool WriteStoredLists(Program& program, const FileSystem& fs) {
    ListState& lists = program.lists;
    // References, so the loop updates the ListState flags and lists themselves rather than copies.
    struct Stored {
        char letter;
        ElementList& list;
        bool& changed;
        short& overwritten;
    };
    Stored stored[] = {
        {'A', lists.storedListA, lists.storedListAChanged, lists.storedListAOverwritten},
        {'B', lists.storedListB, lists.storedListBChanged, lists.storedListBOverwritten},
    };
    const char chosen = ChosenListLetter(program.station);
    bool ok = true;
    for (Stored& s : stored) {
        if (!s.changed) continue;
        // The file gets the list's references and capacity but only the entries that list B still
        // has; entries missing from list B stay in memory.
        ElementList file{s.list.referenceDay, s.list.origin, {}, s.list.capacity};
        for (auto& entry : s.list.entries) {
            const SatelliteElements* master = findByName(lists.listB, entry.name);
            if (!master) continue;
            // The stored entry takes list B's numbers in memory even if the file write below
            // fails.
            copyNumbers(*master, entry);
            file.entries.push_back(entry);
            // Only the stored list that list A was saved into passes its numbers on to every list
            // A entry with the same name.
            if (s.letter != chosen) continue;
            for (auto& working : lists.listA.entries)
                if (working.name == entry.name) copyNumbers(*master, working);
        }
        if (!fs.writeText(StoredListPath(program.paths, s.letter),
                          ListFileText(file, ListHeaderLayout::OneLine))) {
            // A failed write leaves that list's changed flag set, and saveStoredLists relies on
            // this to name the failed file.
            ok = false;
            continue;
        }
        s.overwritten = static_cast<short>(Answer::Yes);
        s.changed = false;
        lists.listChoiceStale = 1;
    }
    return ok;
}

std::string ListLabelText(char letter, const std::string& referenceDay) {
    return joinLines({std::string("   Liste ") + letter + " établie", "   le = " + referenceDay});
}

// Only references are kept, so every object passed in must outlive this one.
ListCommands::ListCommands(Program& program, const FileSystem& fs, Dialogs& dialogs,
                           const Clock& clock, ListWindowView& window)
    : program_(program), fs_(fs), dialogs_(dialogs), clock_(clock), window_(window) {}

// Asks for a reference day until the answer has 10 characters (at least 10 when not
// `exactLength`). The prompt ends with the day shown on its own line.
std::string ListCommands::askReferenceDay(const std::string& prompt, const std::string& day,
                                          bool exactLength) {
    // No way out except a valid answer: a cancel gives no characters and the question comes back.
    // With exactLength false, a longer answer is cut to ten characters.
    for (;;) {
        const std::string answer = dialogs_.input(prompt + crlf + day, referenceTitle, day);
        const std::size_t length = characterCount(answer);
        if (exactLength ? length == dayLength : length >= dayLength)
            return FileItemText(answer, dayLength);
    }
}

void ListCommands::writeFailed(const std::string& path) {
    dialogs_.message(joinLines({"Impossible d'écrire le fichier", path}), sorryTitle,
                     DialogButtons::Ok, DialogIcon::Critical);
}

void ListCommands::saveListB() {
    ElementList& listB = program_.lists.listB;
    const Answer change = dialogs_.message(
        joinLines({"Pour la Liste B",
                   "Les Références sont:", "Jour de référence:" + listB.referenceDay,
                   originPad + listB.origin, "", "Nous les modifions ?"}),
        " ", DialogButtons::YesNo, DialogIcon::None, 2);
    // Only on Yes. The day may be typed longer and is then cut.
    if (change == Answer::Yes) {
        listB.referenceDay = askReferenceDay("Jour de référence:", listB.referenceDay, false);
        // Cancel keeps the origin as it was.
        std::string origin =
            FileItemText(dialogs_.input("Origine  :" + listB.origin, referenceTitle, listB.origin),
                         originLength);
        // An empty origin leaves the old one in place.
        if (!origin.empty()) listB.origin = std::move(origin);
    }
    // List B is written whether or not its references were changed.
    const std::string path = ListBPath(program_.paths);
    if (!WriteListB(program_, fs_, path)) writeFailed(path);
}

void ListCommands::saveStoredLists() {
    ListState& lists = program_.lists;
    const char chosen = ChosenListLetter(program_.station);
    // `changed` is a copy taken on entry, while WriteStoredLists reads the live flags. The chosen
    // stored list is headed as list A and the other as list C.
    struct Flagged {
        ElementList& list;
        bool changed;
        bool chosen;
        std::string heading;
    };
    Flagged stored[] = {
        {lists.storedListA, lists.storedListAChanged, chosen == 'A',
         chosen == 'A' ? "Pour la Liste A" : "Pour la Liste C"},
        {lists.storedListB, lists.storedListBChanged, chosen == 'B',
         chosen == 'B' ? "Pour la Liste A" : "Pour la liste C"},
    };
    // When no stored list is flagged, there is no dialog and nothing is written.
    if (!stored[0].changed && !stored[1].changed) return;

    // An unflagged list gives an empty block, so the text may start with blank lines.
    auto block = [](const Flagged& f) {
        if (!f.changed) return std::string();
        return joinLines({f.heading, "Les références sont:",
                          "Jour de référence:" + f.list.referenceDay, originPad + f.list.origin});
    };
    const std::string text =
        block(stored[0]) + crlf + crlf + block(stored[1]) + crlf + crlf + "Nous les modifions ?";
    const std::string title = stored[0].changed ? stored[0].list.referenceDay : "";
    // On No, the flagged lists are still written below with their old references.
    if (dialogs_.message(text, title, DialogButtons::YesNo, DialogIcon::None, 2) == Answer::Yes) {
        for (Flagged& f : stored) {
            if (!f.changed) continue;
            const std::string prompt =
                joinLines({f.heading, "Les références sont:", "Jour de référence:"});
            std::string day = f.list.referenceDay;
            std::string origin = f.list.origin;
            // Both questions come back until the origin has at least three characters; the day
            // must be exactly ten.
            do {
                day = askReferenceDay(prompt, day, true);
                origin =
                    FileItemText(dialogs_.input("Origine:", referenceTitle, origin), originLength);
            } while (characterCount(origin) < 3);
            f.list.referenceDay = day;
            f.list.origin = origin;
            // The chosen stored list also passes its references to list A, so that list A keeps
            // the same references as the file it was saved to.
            if (f.chosen) {
                lists.listA.referenceDay = day;
                lists.listA.origin = origin;
            }
        }
    }
    // After a write, only the lists whose write failed keep their changed flag, so one message is
    // shown for each failed path.
    if (!WriteStoredLists(program_, fs_)) {
        for (char letter : {'A', 'B'})
            if (letter == 'A' ? lists.storedListAChanged : lists.storedListBChanged)
                writeFailed(StoredListPath(program_.paths, letter));
    }
}

void ListCommands::saveNewListA() {
    ListState& lists = program_.lists;
    ElementList& listA = lists.listA;
    // pendingListASave holds the number of entries to save. At zero or below, the dialogs are
    // skipped, but the main window is still shown and the stale choice is handled.
    if (lists.pendingListASave > 0) {
        const Answer save = dialogs_.message(
            joinLines({"Voulez-vous sauvegarder cette", "nouvelle liste deSatellites ? ",
                       "Si Oui, vous perdez l'originale."}),
            "", DialogButtons::YesNo, DialogIcon::Question, 2);
        const LocalDateTime today = clock_.utc(ReadNumber(program_.station.utcOffset));
        // Today's day replaces list A's reference day even when the user then declines to save.
        listA.referenceDay = FormatDateTime(today.fields(), "dd-mm-yyyy");
        if (save == Answer::Yes) {
            const Answer change = dialogs_.message(
                joinLines({"Les Références sont:", "Jour de référence:" + listA.referenceDay,
                           originPad + listA.origin, "", "Nous les modifions ?"}),
                " ", DialogButtons::YesNo, DialogIcon::None, 2);
            if (change == Answer::Yes) {
                // Cancel keeps what was there.
                std::string day = FileItemText(
                    dialogs_.input(std::string("Jour de référence:") + crlf + listA.referenceDay,
                                   referenceTitle, listA.referenceDay),
                    dayLength);
                // An empty answer, such as a cancel, keeps the date just set.
                if (!day.empty()) listA.referenceDay = std::move(day);
                std::string origin = FileItemText(
                    dialogs_.input("Origine  :" + listA.origin, referenceTitle, listA.origin),
                    originLength);
                if (!origin.empty()) listA.origin = std::move(origin);
                // The label is redrawn only when the references were offered for change.
                window_.setLeftLabel(ListLabelText('A', listA.referenceDay));
            }

            const char letter = ChosenListLetter(program_.station);
            // The count is capped by the entries that exist: with 12 pending and 9 entries, 9 are
            // saved.
            const auto count = std::min<std::size_t>(
                static_cast<std::size_t>(lists.pendingListASave), listA.entries.size());
            ElementList saved{
                listA.referenceDay,
                listA.origin,
                {listA.entries.begin(), listA.entries.begin() + static_cast<std::ptrdiff_t>(count)},
                listA.capacity};
            const std::string path = StoredListPath(program_.paths, letter);
            // A two-line header here, whereas WriteListB and WriteStoredLists write a one-line
            // header. The in-memory stored list is replaced only after the file is written.
            if (fs_.writeText(path, ListFileText(saved, ListHeaderLayout::TwoLines))) {
                (letter == 'A' ? lists.storedListA : lists.storedListB) = std::move(saved);
                (letter == 'A' ? lists.storedListAOverwritten : lists.storedListBOverwritten) =
                    static_cast<short>(Answer::Yes);
                // The overwritten flag set above also makes retourlistea refuse from now on.
                lists.listChoiceStale = 1;
            } else {
                writeFailed(path);
            }
        }
    }
    // Reset on every path, so the offer is made once per composed list.
    lists.pendingListASave = 0;
    window_.showMainWindow();
    // The list-choice window is unloaded once here, so that it is rebuilt from the new lists.
    if (lists.listChoiceStale) {
        window_.unloadListChoice();
        lists.listChoiceStale = 0;
    }
}

// Reads a list file again for a return command. A file that cannot be read, or that
// ends inside an entry, is reported and leaves the list as it was.
bool ListCommands::rereadList(const std::string& path, const std::string& fileName,
                              ElementList& list) {
    // The scratch list gets the same capacity, so the same entries are dropped past it, and `list`
    // is untouched until the end.
    ElementList read{"", "", {}, list.capacity};
    const auto text = fs_.readText(path);
    if (!text) {
        dialogs_.message("Votre fichier " + fileName + " est introuvable!!", sorryTitle,
                         DialogButtons::Ok, DialogIcon::Exclamation);
        return false;
    }
    const ListReadReport report = ParseListFile(*text, read);
    // Entries refused at start-up are left out again, without a second message.
    RemoveImpossibleEntries(read);
    // An incomplete file changes nothing; an overflow, in contrast, is reported and the list is
    // still accepted.
    if (report.truncated) {
        dialogs_.message(joinLines({"Votre fichier " + fileName + " est incomplet.",
                                    "La liste n'est pas modifiée."}),
                         sorryTitle, DialogButtons::Ok, DialogIcon::Exclamation);
        return false;
    }
    if (report.droppedEntries > 0)
        dialogs_.message(ListOverflowText(fileName, read), sorryTitle, DialogButtons::Ok,
                         DialogIcon::Exclamation);
    list = std::move(read);
    return true;
}

void ListCommands::retourlistea(bool moonPhaseShown) {
    if (moonPhaseShown) {
        dialogs_.message("Impossible en mode Phaselunaire", sorryTitle, DialogButtons::Ok,
                         DialogIcon::Exclamation);
        return;
    }
    // retourlisteb reuses whatever title the last call of retourlistea or retourlistec stored
    // here.
    decisionTitle_ = decisionTitle;
    if (dialogs_.message("Retour à la Liste A d'origine?", decisionTitle_, DialogButtons::YesNo,
                         DialogIcon::Question) != Answer::Yes)
        return;
    ListState& lists = program_.lists;
    const char letter = ChosenListLetter(program_.station);
    const short overwritten =
        letter == 'A' ? lists.storedListAOverwritten : lists.storedListBOverwritten;
    // Once the file was rewritten, it no longer holds the start-up list, so the return is refused.
    if (overwritten == static_cast<short>(Answer::Yes)) {
        dialogs_.message("Impossible la liste A est effacée", sorryTitle);
        return;
    }
    ElementList& stored = letter == 'A' ? lists.storedListA : lists.storedListB;
    if (!rereadList(StoredListPath(program_.paths, letter), StoredListFileName(letter), stored))
        return;
    // List A takes the references and entries but keeps its own capacity.
    lists.listA.referenceDay = stored.referenceDay;
    lists.listA.origin = stored.origin;
    lists.listA.entries = stored.entries;
    // A list composed since is gone: there is nothing left to offer for saving.
    lists.pendingListASave = 0;
    // The satellite table is rebuilt from the new list A entries before the redraw.
    FillSatelliteTable(program_);
    window_.drawLeftList(lists.listA, 'A');
    window_.uncheckListea();
    lists.listChoiceStale = 1;
}

void ListCommands::retourlisteb() {
    if (dialogs_.message("Retour à la LISTE B d'origine?", decisionTitle_, DialogButtons::YesNo,
                         DialogIcon::Question) != Answer::Yes)
        return;
    ListState& lists = program_.lists;
    if (lists.listBOverwritten == static_cast<short>(Answer::Yes)) {
        dialogs_.message("Impossible Liste B initiale effacée", sorryTitle);
        return;
    }
    if (!rereadList(ListBPath(program_.paths), listBFileName, lists.listB)) return;
    // The year length comes from the reread list, and is kept when YearLengthOf finds none.
    if (auto length = YearLengthOf(lists.listB)) lists.yearLength = *length;
    window_.drawListB();
    lists.listChoiceStale = 1;
}

void ListCommands::retourlistec() {
    ListState& lists = program_.lists;
    // An empty list C gives no dialog and no redraw.
    if (lists.listC.entries.empty()) return;
    // List C is drawn while the question is asked; list A is drawn back at the end on every path.
    window_.drawLeftList(lists.listC, 'C');
    decisionTitle_ = decisionTitle;
    if (dialogs_.message("Retour à la Liste C d'origine?", decisionTitle_, DialogButtons::YesNo,
                         DialogIcon::Question) == Answer::Yes) {
        // List C is the stored list that list A is not saved into.
        const char letter = ChosenListLetter(program_.station) == 'A' ? 'B' : 'A';
        const short overwritten =
            letter == 'A' ? lists.storedListAOverwritten : lists.storedListBOverwritten;
        if (overwritten == static_cast<short>(Answer::Yes))
            dialogs_.message("Impossible la liste C est effacée", sorryTitle);
        else
            rereadList(StoredListPath(program_.paths, letter), StoredListFileName(letter),
                       lists.listC);
    }
    window_.drawLeftList(lists.listA, 'A');
}

} // namespace nuvek
