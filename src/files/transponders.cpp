/*
 * Reads, checks and writes the transponder file, and picks the transponder the radio follows.
 * ParseTransponders splits the text into lines, keeps "#" lines as comments and checks the five
 * fields of each other line, recording the numbers of refused lines. TransponderReadText turns
 * those numbers into a single message. TranspondersText writes the list back: comments first, then
 * quoted upper-case names and frequencies in shortest round-trip form. FollowedTransponder matches
 * names in upper case, first in the transponder list and then through list B's beacon.
 */
#include "files/transponders.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/text_chars.h"
#include "files/list_file.h"
#include "files/omm.h"

namespace nuvek {

namespace {

constexpr std::size_t fieldCount = 5;
// Past this many, the refused lines are counted rather than listed: the message must fit
// in a message box.
constexpr std::size_t listedLinesMost = 10;

// Embedded quotes are doubled and CR and LF are dropped, so ab"c is written as "ab""c" and stays
// on one line.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The downlink must lie in the radio range. The uplink may be 0 for none but is otherwise checked
// the same way. The inverting flag must be exactly "0" or "1" after trimming.
std::optional<Transponder> TransponderOfFields(const std::vector<std::string>& fields) {
    if (fields.size() != fieldCount) return std::nullopt;
    Transponder t;
    t.satellite = HeldName(TrimBlanks(fields[0]));
    const auto down = ReadMHz(fields[1]);
    const auto up = ReadMHz(fields[2]);
    const std::string_view inverting = TrimBlanks(fields[4]);
    if (t.satellite.empty() || !down || !FrequencyInRange(*down) || !up ||
        (*up != 0 && !FrequencyInRange(*up)) || (inverting != "0" && inverting != "1"))
        return std::nullopt;
    t.downlinkMHz = *down;
    t.uplinkMHz = *up;
    t.mode = std::string(TrimBlanks(fields[3]));
    t.inverting = inverting == "1";
    return t;
}

} // namespace

std::string TranspondersPath(const ProgramPaths& paths) {
    return paths.elementsDir + "\\" + std::string(transpondersFileName);
}

// A NaN fails both comparisons and is refused.
bool FrequencyInRange(double mhz) {
    return mhz >= 0.1 && mhz <= 300'000;
}

// The whole trimmed text must be consumed, so "145.9 MHz" is refused. Reading does not depend on
// the locale.
std::optional<double> ReadMHz(std::string_view text) {
    text = TrimBlanks(text);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", which are no frequencies.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Shortest round-trip text: 145.95 gives "145.95" and 0 gives "0".
std::string MHzText(double mhz) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, mhz);
    return std::string(text, result.ptr);
}

TransponderRead ParseTransponders(std::string_view text) {
    TransponderRead read;
    // The size is checked before anything else, so a file over 256 KiB yields no entries, no
    // comments and no refused lines.
    if (text.size() > transpondersMaxBytes) {
        read.tooLarge = true;
        return read;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    // Every line is counted, blank and comment lines included, so refused numbers match the file's
    // line numbers.
    for (std::string_view line : TextLines(text)) {
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (TrimBlanks(line).empty()) continue;
        // Only a "#" in the first column marks a comment; "  #x" is parsed as a transponder line
        // and refused.
        if (line.starts_with('#')) {
            read.list.comments.emplace_back(line);
            continue;
        }
        // A control character has no place in a name or a mode; kept, it would not read back
        // as written (a carriage return ends a line).
        const bool control = std::any_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\t';
        });
        const auto fields = control ? std::nullopt : SplitCsvRow(line);
        const auto transponder = fields ? TransponderOfFields(*fields) : std::nullopt;
        if (transponder)
            read.list.entries.push_back(*transponder);
        else
            read.refusedLines.push_back(number);
    }
    return read;
}

std::string TransponderReadText(const TransponderRead& read) {
    const std::string file(transpondersFileName);
    // The limit is shown in kilobytes: 256 * 1024 / 1024 gives 256.
    if (read.tooLarge)
        return file + " : fichier trop grand (plus de " +
               std::to_string(transpondersMaxBytes / 1024) + " Ko), ignoré.";
    const std::vector<int>& lines = read.refusedLines;
    if (lines.empty()) return "";
    std::string numbers;
    // At most ten numbers are listed. With 13 refused lines the first ten are followed by " et 3
    // autres".
    for (std::size_t i = 0; i < lines.size() && i < listedLinesMost; ++i)
        numbers += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (lines.size() > listedLinesMost)
        numbers += " et " + std::to_string(lines.size() - listedLinesMost) + " autres";
    const bool one = lines.size() == 1;
    return file + (one ? " : ligne " : " : lignes ") + numbers + (one ? " refusée" : " refusées") +
           " (format : \"NOM\",descente MHz,montée MHz,\"mode\",inversé 0/1).";
}

// Comments are written first and entries follow in list order, which gathers all comments at the
// head.
std::string TranspondersText(const TransponderList& list) {
    std::string text;
    for (const std::string& comment : list.comments)
        text += comment + "\r\n";
    for (const Transponder& t : list.entries)
        text += Quoted(UpperName(t.satellite)) + "," + MHzText(t.downlinkMHz) + "," +
                MHzText(t.uplinkMHz) + "," + Quoted(t.mode) + "," + (t.inverting ? "1" : "0") +
                "\r\n";
    return text;
}

// The first list entry whose upper-cased name matches wins. List B is consulted only when no entry
// matches, and its beacon is used only when it lies in range, so a beacon of 0 gives nothing.
std::optional<Transponder> FollowedTransponder(const TransponderList& list,
                                               const ElementList& listB,
                                               std::string_view satellite) {
    const std::string name = UpperName(satellite);
    const auto first =
        std::find_if(list.entries.begin(), list.entries.end(),
                     [&](const Transponder& t) { return UpperName(t.satellite) == name; });
    if (first != list.entries.end()) return *first;
    const auto entry =
        std::find_if(listB.entries.begin(), listB.entries.end(),
                     [&](const SatelliteElements& e) { return UpperName(e.name) == name; });
    if (entry == listB.entries.end() || !FrequencyInRange(entry->beaconFrequency))
        return std::nullopt;
    Transponder beacon;
    beacon.satellite = entry->name;
    beacon.downlinkMHz = entry->beaconFrequency;
    beacon.mode = "Balise";
    return beacon;
}

} // namespace nuvek
