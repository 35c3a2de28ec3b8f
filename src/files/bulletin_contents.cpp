/*
 * Lists each set of a bulletin by name, format and epoch in one pass over the lines that
 * BulletinStream cuts. A "Satellite:" line opens an AMSAT set that stays open until an epoch-day
 * or epoch-time line adds its entry. Outside such a set, a "#" line is a one-line set and a "1 "
 * line the first line of a two-line set, named by the line before it. Each format met is added
 * once to the format text.
 */
#include "files/bulletin_contents.h"

#include "core/format.h"
#include "core/text_chars.h"
#include "files/bulletin.h"

namespace nuvek {

namespace {

std::string Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

bool StartsWith(std::string_view line, std::string_view key) {
    return line.substr(0, key.size()) == key;
}

// Prefixes of page-break and catalogue lines that may appear inside an AMSAT set without closing
// it.
bool SkippedInAmsat(std::string_view line) {
    for (const char* key : {"<Ret>", "Retur", "Suite", "Catal", "Eleme"})
        if (StartsWith(line, key)) return true;
    return false;
}

std::string ValueOf(std::string_view line) {
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string() : Trimmed(line.substr(colon + 1));
}

// The search is on the whole joined text, so meeting "2line" twice still gives it once.
void AddFormat(BulletinContents& contents, std::string_view word) {
    if (contents.formatText.find(word) != std::string::npos) return;
    if (!contents.formatText.empty()) contents.formatText += " et ";
    contents.formatText += word;
}

} // namespace

BulletinContents ReadBulletinContents(std::istream& in) {
    BulletinContents contents;
    BulletinStream stream(in);
    std::string previous;
    bool inAmsat = false;
    bool skipNext = false;
    ContentsEntry amsat;
    while (auto next = stream.NextLine()) {
        const std::string line = *next;
        // A line after "DECODE 2" is skipped, but it still becomes `previous`, so a two-line set
        // right after it takes it as its name.
        if (skipNext) {
            skipNext = false;
            previous = line;
            continue;
        }
        if (StartsWith(line, "Satellite:")) {
            inAmsat = true;
            // A new "Satellite:" line drops an open set that never reached an epoch line; that set
            // gives no entry.
            amsat = {};
            amsat.format = ContentsEntry::Amsat;
            amsat.name = ValueOf(line);
            AddFormat(contents, "AMSAT");
        } else if (inAmsat) {
            if (SkippedInAmsat(line)) {
                // nothing: a page break or a catalogue line inside the set
            } else if (StartsWith(line, "Epoch-Yea")) {
                amsat.year = ReadNumber(ValueOf(line));
            } else if (StartsWith(line, "Epoch-Day") || StartsWith(line, "Epoch-day")) {
                amsat.day = ReadNumber(ValueOf(line));
                contents.entries.push_back(amsat);
                inAmsat = false;
            } else if (StartsWith(line, "Epoch tim") || StartsWith(line, "Epock tim")) {
                // YYDDD.ddd: the five digits before the point.
                const std::string value = ValueOf(line);
                // "24123.456" keeps "24123"; a longer whole part keeps its last five digits, and
                // the fraction is dropped, so the day is whole.
                const std::string whole = value.substr(0, value.find('.'));
                const std::string digits =
                    whole.size() > 5 ? whole.substr(whole.size() - 5) : whole;
                const double yyddd = ReadNumber(digits);
                amsat.year = Int(yyddd / 1000);
                amsat.day = yyddd - 1000 * amsat.year;
                contents.entries.push_back(amsat);
                inAmsat = false;
            }
        } else if (!line.empty() && line[0] == '#') {
            ContentsEntry entry;
            entry.format = ContentsEntry::OneLine;
            entry.name = Trimmed(Columns(line, 2, 9));
            entry.year = ReadNumber(Columns(line, 11, 12));
            entry.day = ReadNumber(Columns(line, 13, 15));
            contents.entries.push_back(entry);
            AddFormat(contents, "UOSAT");
        } else if (StartsWith(line, "1 ")) {
            ContentsEntry entry;
            entry.format = ContentsEntry::TwoLine;
            // `previous` is empty when the "1 " line is the file's first line, which gives an
            // empty name.
            entry.name = Trimmed(previous);
            entry.year = ReadNumber(Columns(line, 19, 20));
            entry.day = ReadNumber(Columns(line, 21, 24));
            contents.entries.push_back(entry);
            AddFormat(contents, "2line");
        } else if (AsciiUpper(line.substr(0, 8)) == "DECODE 2") {
            skipNext = true;
        }
        previous = line;
    }
    return contents;
}

} // namespace nuvek
