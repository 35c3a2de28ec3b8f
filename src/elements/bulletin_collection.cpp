/*
 * Collects element bulletins from a packet program's mailbox into the bulletin directory
 * (tracesDir). CollectBulletins reads the mailbox's message list, first rewriting TPK's list into
 * one record per line through TpkRecords and a temporary file. It keeps the lines IsBulletinLine
 * accepts and finds each message with MessagePath. DeriveBulletinNames then names it from
 * ScanContent's findings, the subject's tags and CompleteFromMessage. Bulletins whose names were
 * present when the collection began are skipped; weekly files are appended to and other bulletins
 * copied, and the current drive and directory are put back at the end.
 */
#include "elements/bulletin_collection.h"

#include <algorithm>

#include "core/calendar.h"
#include "core/format.h"
#include "core/text_chars.h"
#include "files/text_items.h"

namespace nuvek {

namespace {

// Each entry is six characters, blank-padded, because it is compared whole with columns 18 to 23
// of a list line.
constexpr std::string_view bulletinAddressees[] = {"KEPS  ", "KEP   ", "KEPLER",
                                                   "SAT   ", "AMSAT ", "SAREX "};
// A message far beyond any bulletin is refused rather than read into memory.
constexpr std::size_t longestMessage = 64u << 20;

// `first` counts from 1, like Columns: From("abc", 2) is "bc", and a start past the end gives an
// empty view.
std::string_view From(std::string_view s, std::size_t first) {
    return first > s.size() ? std::string_view{} : s.substr(first - 1);
}

// The value of a "KEY: value" line, trimmed; empty without a ":".
std::string_view ValueAfterColon(std::string_view line) {
    const auto colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view{}
                                           : TrimBlanks(line.substr(colon + 1));
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The list holds upper-case names, so the name is upper-cased and must match an entry exactly.
bool ListedIn(const std::vector<std::string>& names, std::string_view name) {
    const std::string upper = AsciiUpper(name);
    return std::find(names.begin(), names.end(), upper) != names.end();
}

// "XXX-": the first three characters of a satellite's name opening the name of its bulletin.
std::string SatellitePrefix(std::string_view satellite) {
    // For example, "FUJI-OSCAR" gives "FUJ-".
    return std::string(Columns(TrimBlanks(satellite), 1, 3)) + "-";
}

// What the content of a message names.
struct ContentNames {
    std::string name;
    std::string weeklyFile;
    // True only for a BID ending in ".N"; DeriveBulletinNames then skips the subject tags.
    bool fromBid = false; // named by its BID: the subject is not looked at
};

// Lines are upper-cased and read in order, so a later match overwrites an earlier name; a BID
// naming a set or a weekly part, or the second line of a two-line set, ends the scan at once.
ContentNames ScanContent(const std::vector<std::string>& items, int fileDayOfYear) {
    ContentNames found;
    std::string prefix;
    bool orbPrefix = false;
    std::string orbDay;
    for (const std::string& item : items) {
        const std::string line = AsciiUpper(item);
        if (line.empty() || Contains(line, "2LINE")) continue;
        // Trace for "BID: $ORBS-215.N": the point is at index 14, so the day is "215", and the
        // part 'N' names "ORB2L215.LOG".
        if (line.starts_with("BID:")) {
            // "$ORBS-215.N": the day before the point, the part of the weekly set after it.
            const auto dot = line.find('.', 6);
            if (dot != std::string::npos && dot + 1 < line.size()) {
                const std::string day =
                    line.substr(dot < 3 ? 0 : dot - 3, std::min<std::size_t>(dot, 3));
                const char part = line[dot + 1];
                if (part == 'N') {
                    found.name = "ORB2L" + day + ".LOG";
                    found.fromBid = true;
                    return found;
                }
                // Parts O, D, M and W belong to the weekly file, e.g. "AMSAT215.LOG"; the name is
                // cleared so the content names no copy.
                if (std::string_view("ODMW").find(part) != std::string_view::npos) {
                    found.weeklyFile = "AMSAT" + day + ".LOG";
                    found.name.clear();
                    return found;
                }
            }
        }
        // The seven columns start where the line's length, less the position of "ARLK" and 7,
        // says, never before column 1. A 30-character line with "ARLK" at column 11 gives columns
        // 12 to 18.
        if (const auto at = line.find("ARLK"); at != std::string::npos) {
            const long start = static_cast<long>(line.size()) - static_cast<long>(at + 1) - 7;
            const auto first = static_cast<std::size_t>(std::max(start, 1L));
            found.name = std::string(Columns(line, first, first + 6)) + ".LOG";
        }
        // A "SATELLITE:" line opens the named-prefix path and ends the two-line one.
        if (line.starts_with("SATELLITE:")) {
            prefix = SatellitePrefix(ValueAfterColon(line));
            orbPrefix = false;
        }
        // The day is not padded: day 5 gives "AM-UK5.LOG".
        if (Contains(line, "AMSAT-UK"))
            found.name = "AM-UK" + std::to_string(fileDayOfYear) + ".LOG";
        // The key header of AMSAT's two-line bulletins ("1 AAAAAU ...") is no set, as for
        // the bulletin reader: its columns would name every such bulletin alike.
        const bool keyHeader = Columns(line, 3, 6) == "AAAA";
        if (line.starts_with("1 ") && !keyHeader && found.name.empty() && prefix.empty()) {
            orbDay = Columns(line, 21, 23);
            prefix = "ORB" + orbDay;
            orbPrefix = true;
        } else if (line.starts_with("2 ") && orbPrefix) {
            found.name = "ORB2L" + orbDay + ".LOG";
            return found;
        }
        // Epoch lines count only after a prefix. "EPOCH TIME: 98215.123" gives "215", and
        // "EPOCH-DAY: 5" gives "005".
        if (prefix.empty()) continue;
        // The day of the epoch completes the name: YYDDD.ddd gives DDD, a day of the year
        // its whole part on three digits.
        if (line.starts_with("EPOCH TIME"))
            found.name = prefix + std::string(Columns(ValueAfterColon(line), 3, 5)) + ".LOG";
        else if (line.starts_with("EPOCH-DAY"))
            found.name =
                prefix + FormatNumber(Int(ReadNumber(ValueAfterColon(line))), "000") + ".LOG";
    }
    return found;
}

// A subject name that needs the message itself: cut down to its first characters, then
// completed with the epoch day of the first element line.
std::string CompleteFromMessage(std::string name, const std::vector<std::string>& items) {
    // Only the first line starting with '1' recuts the name. The stem loses its last three
    // characters when shorter than 9, else keeps its first four: "MIR-215.LOG" becomes "MIR-" plus
    // that line's columns 21 to 23. Both tests are case-sensitive here, unlike ScanContent.
    bool firstElementLine = true;
    for (const std::string& item : items) {
        if (firstElementLine && item.starts_with('1')) {
            std::string cut = name.substr(0, name.find('.'));
            cut = cut.size() < 9 ? cut.substr(0, cut.size() < 3 ? 0 : cut.size() - 3)
                                 : cut.substr(0, 4);
            name = cut + std::string(Columns(item, 21, 23)) + ".LOG";
            firstElementLine = false;
        } else if (item.substr(0, 10) == "SATELLITE:") {
            name = SatellitePrefix(From(item, 11));
        } else if (item.substr(0, 10) == "Epoch time" && name.ends_with('-')) {
            name += std::string(Columns(TrimBlanks(From(item, 13)), 3, 5)) + ".LOG";
        }
    }
    // Names of 13 characters or more are dropped, which limits the stem and extension to 8 + 4.
    return !name.empty() && name.size() < 13 ? name : std::string();
}

std::string Joined(const std::string& directory, std::string_view name) {
    std::string path = directory;
    // A backslash is added only between a non-empty directory and the name; an empty directory
    // gives the name alone.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path + std::string(name);
}

// A derived name as it may touch the bulletin directory: a safe base name ending in ".LOG".
std::string SafeBulletinName(const std::string& name) {
    const std::string safe = FileSystem::safeBaseName(name);
    // The result is empty unless at least one character stands before a ".LOG" ending of any case;
    // callers treat empty as nothing to write.
    return AsciiUpper(safe).ends_with(".LOG") && safe.size() > 4 ? safe : std::string();
}

} // namespace

std::string PacketMailbox::directory() const {
    return Joined(programPath, bulletinFolder);
}

PacketMailbox MailboxOf(const Station& station) {
    return {PacketProgramName(station), station.packetProgramPath, station.bulletinFolder,
            station.bbsName};
}

bool IsBulletinLine(std::string_view line) {
    const std::string_view addressee = Columns(line, 18, 23);
    const bool toBulletins = std::find(std::begin(bulletinAddressees), std::end(bulletinAddressees),
                                       addressee) != std::end(bulletinAddressees);
    // Column 1 must be Y, N or R. The emptiness test guards line[0], because an empty line could
    // otherwise reach it.
    return toBulletins && !line.empty() &&
           std::string_view("YNR").find(line[0]) != std::string_view::npos;
}

std::string MessageNumber(std::string_view line) {
    return FileSystem::safeBaseName(TrimBlanks(Columns(line, 2, 8)));
}

// An empty number gives an empty path, which CollectBulletins skips. WINPACK's "12345" lies at
// directory\5\12345.txt; TPK's "1234567" lies at directory\bbsName\234567.
std::string MessagePath(const PacketMailbox& mailbox, std::string_view line) {
    const std::string number = MessageNumber(line);
    if (number.empty()) return {};
    if (mailbox.isTpk())
        return Joined(Joined(mailbox.directory(), FileSystem::safeBaseName(mailbox.bbsName)),
                      number.substr(number.size() - std::min<std::size_t>(number.size(), 6)));
    return Joined(Joined(mailbox.directory(), number.substr(number.size() - 1)), number + ".txt");
}

// With at signs at columns 24 and 104, the record length is 80 and records start at columns 1 and
// 81. Without a first at sign at or after column 22, or a second at least 36 further, the whole
// line is one record.
std::vector<std::string> TpkRecords(std::string_view line) {
    // Position (from 1) of the first at sign at or after `from`, 0 when none.
    const auto at = [line](std::size_t from) -> std::size_t {
        if (from < 1) from = 1;
        if (from > line.size()) return 0;
        const auto found = line.find('@', from - 1);
        return found == std::string_view::npos ? 0 : found + 1;
    };
    std::vector<std::string> records;
    const std::size_t p = at(22);
    const std::size_t q = p == 0 ? 0 : at(p + 36);
    const std::size_t length = q == 0 ? line.size() : q - p;
    long start = 1;
    while (start >= 1 && static_cast<std::size_t>(start) <= line.size()) {
        records.emplace_back(Columns(line, static_cast<std::size_t>(start),
                                     static_cast<std::size_t>(start) + length - 1));
        // Each record's at sign is 23 columns past its start, so searching from 20 columns past
        // the record's end finds the next one. A start that does not grow (no at sign gives a
        // negative one) ends the loop.
        const long next = static_cast<long>(at(static_cast<std::size_t>(start) + length + 20)) - 23;
        if (next <= start) break;
        start = next;
    }
    return records;
}

BulletinNames DeriveBulletinNames(const std::vector<std::string>& items, std::string_view listLine,
                                  int fileDayOfYear, const std::vector<std::string>& existing) {
    const ContentNames content = ScanContent(items, fileDayOfYear);
    BulletinNames names;
    // The weekly name comes from the content alone and is returned even when the copy is refused
    // below.
    names.weeklyFile = SafeBulletinName(content.weeklyFile);
    const std::string_view subject = From(listLine, 46);
    const std::string upperSubject = AsciiUpper(subject);
    std::string name = content.name;
    // Subject tags are tested in order MIR, NOAA, STS; the first found wins.
    if (!content.fromBid) {
        const char* tag = Contains(upperSubject, "MIR")    ? "MIR-"
                          : Contains(upperSubject, "NOAA") ? "NOA-"
                          : Contains(upperSubject, "STS")  ? "STS-"
                                                           : nullptr;
        if (tag) {
            // The subject's name ("Mir keps =215") wins over the content's.
            const auto equals = listLine.find('=', 45);
            const std::string_view after = equals == std::string_view::npos
                                               ? std::string_view{}
                                               : TrimBlanks(listLine.substr(equals + 1));
            name = std::string(tag) + std::string(after) + ".LOG";
            // A name already present returns with an empty target, so the message is not copied
            // but its weekly part is still appended.
            if (name.size() < 13 && ListedIn(existing, name)) return names;
            // A name too long, or whose ".LOG" does not start within the first 8 characters, is
            // rebuilt from the message.
            if (name.size() >= 13 || name.find(".LOG") >= 8)
                name = CompleteFromMessage(name, items);
        }
    }
    // The last seven characters of "ORB2L215.LOG" are "215.LOG", so a subject with "MAT" gives
    // "AMAT215.LOG" and one with "METEO" gives "METEO215.LOG".
    if (name.starts_with("ORB2L") && name.size() >= 7) {
        const std::string tail = name.substr(name.size() - 7);
        if (Contains(upperSubject, "MAT"))
            name = "AMAT" + tail;
        else if (Contains(upperSubject, "METEO"))
            name = "METEO" + tail;
    }
    names.target = SafeBulletinName(name);
    return names;
}

CollectionReport CollectBulletins(Program& program, FileSystem& fs, Dialogs& dialogs,
                                  const PacketMailbox& mailbox) {
    CollectionReport report;
    const std::string savedDrive = fs.currentDrive();
    const std::string savedDirectory = fs.currentDirectory();
    const std::string bulletinDir = program.paths.tracesDir;

    // The existing names are taken once: names written during this run are not added, so every
    // part of one weekly file is appended in the same run.
    std::vector<std::string> existing;
    for (const char* pattern : {"*.LOG", "*.TXT"})
        for (const FileInfo& file : fs.list(bulletinDir, pattern))
            existing.push_back(AsciiUpper(file.name));

    const std::string mailboxDir = mailbox.directory();
    const std::string listName =
        mailbox.isTpk() ? mailbox.bbsName + ".lst" : std::string("MESSLIST.TXT");
    std::optional<std::string> listText;
    // The list is read only when the mailbox directory can be made current; otherwise the message
    // below is shown.
    if (fs.setCurrentDirectory(mailboxDir))
        listText = fs.readText(Joined(mailboxDir, FileSystem::safeBaseName(listName)));
    std::string temporaryList;
    if (listText && mailbox.isTpk()) {
        // TPK keeps several messages to a line: one quoted record per line makes it a
        // message list like WINPACK's.
        RecordWriter records;
        for (const std::string_view line : TextLines(*listText))
            for (const std::string& record : TpkRecords(line))
                records.text(record).endLine();
        // Put in place of whatever bears the name, never written through a link or a FIFO.
        temporaryList = Joined(mailboxDir, "tpktemp");
        fs.replaceText(temporaryList, records.str());
        // The list is then read from the records in memory, not from the temporary file.
        listText = records.str();
    }
    if (!listText) {
        dialogs.message(
            joinLines({"Je ne trouve pas le fichier " + listName,
                       "Je cherche " + mailbox.programName + " dans: " + mailboxDir,
                       "C'est peut-être une erreur.", "Vérifiez les informations de votre QTH!!"}),
            "");
    } else {
        report.listFound = true;
        ItemCursor lines(*listText);
        while (!lines.atEnd()) {
            const std::string line = lines.next();
            if (!IsBulletinLine(line)) continue;
            const std::string message = MessagePath(mailbox, line);
            const auto info = message.empty() ? std::nullopt : fs.info(message);
            const auto text = info ? fs.readText(message, longestMessage) : std::nullopt;
            if (!text) {
                dialogs.message(joinLines({"Le fichier [ " + std::string(Columns(line, 1, 37)) +
                                               "] est en cause.",
                                           "Vérifiez son contenu ou éliminez le de la liste "
                                           "PACKET."}),
                                "");
                // A message that cannot be found is skipped; one found but unreadable, or longer
                // than longestMessage, hides the "programmes" menu and ends the scan.
                if (!info) continue; // vanished: the next message
                program.menus.setVisible("programmes", false);
                break;
            }
            const std::vector<std::string> items = SplitItems(*text);
            const BulletinNames names =
                DeriveBulletinNames(items, line, DayOfYear(info->modified.fields()), existing);
            if (!names.weeklyFile.empty() && !ListedIn(existing, names.weeklyFile)) {
                std::string lines;
                for (const std::string& item : items)
                    lines += item + "\r\n";
                // The report names each weekly file once, however many parts were appended to it.
                if (fs.appendText(Joined(bulletinDir, names.weeklyFile), lines) &&
                    std::find(report.weeklyFiles.begin(), report.weeklyFiles.end(),
                              names.weeklyFile) == report.weeklyFiles.end())
                    report.weeklyFiles.push_back(names.weeklyFile);
            }
            if (names.target.empty() || ListedIn(existing, names.target)) continue;
            if (fs.copy(message, Joined(bulletinDir, names.target)))
                report.copies.push_back({message, names.target});
        }
    }
    if (!temporaryList.empty()) fs.remove(temporaryList);
    // The drive is restored before the directory, so the directory is set on the saved drive.
    fs.setCurrentDrive(savedDrive);
    fs.setCurrentDirectory(savedDirectory);
    return report;
}

} // namespace nuvek
