/*
 * Builds the lines of the stored tables, ".IMP" and ".ACC": the file name, the header, the body
 * lines for positions and acquisitions, the orbit separators, the decay lines and the trailer.
 * Each fixed-width column is padded by counting UTF-8 characters, not bytes. TableFile keeps the
 * composed lines in memory, and text() joins them with CR LF. satellitePrepared must come before
 * separators and position lines are accepted; a position line is stored only once the gate has
 * reached 2.
 */
#include "files/table_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/format.h"

namespace nuvek {

const char* TableExtension(TableKind kind) {
    return kind == TableKind::Acc ? ".ACC" : ".IMP";
}

// "Met-3/5" gives "MET-3-5.ACC". An empty satellite with list choice "B" gives "SATLISTB.IMP" or
// "SATLISTB.ACC".
std::string TableFileName(std::string_view selectedSatellite, std::string_view listChoice,
                          TableKind kind) {
    std::string base;
    if (selectedSatellite.empty()) {
        base = "SATLIST" + std::string(listChoice);
    } else {
        // Upper case as the lists write names, so the file reads "MET-3-5.ACC" whatever
        // the spelling held in memory.
        for (char c : selectedSatellite)
            base += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Only the first slash is replaced: "A/B/C" becomes "A-B/C".
        if (std::size_t slash = base.find('/'); slash != std::string::npos) base[slash] = '-';
    }
    return base + TableExtension(kind);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "Durée" is 6 bytes but 5
// characters.
std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// A text as wide as `width` or wider is returned whole, never cut. RightAligned("42", 7) puts five
// blanks before "42".
std::string RightAligned(std::string_view text, std::size_t width) {
    const std::size_t length = CharCount(text);
    return std::string(length < width ? width - length : 0, ' ') + std::string(text);
}

std::string LeftAligned(std::string_view text, std::size_t width) {
    const std::size_t length = CharCount(text);
    return std::string(text) + std::string(length < width ? width - length : 0, ' ');
}

// Both kinds get three lines. ".ACC" then adds the Sun note when asked, followed by the two column
// heading lines.
std::vector<std::string> TableHeaderLines(const TableHeader& header, TableKind kind) {
    std::vector<std::string> lines{
        " " + header.callSign,
        " " + header.locator,
        " Durée =" + NumberText(header.durationHours) + " heures " + header.precisionText +
            "  Modèle " + header.modelName,
    };
    if (kind == TableKind::Acc) {
        if (header.sunNote) lines.push_back(" Pour le Soleil,Multiplier l'Altitude par 1000.");
        // Padding to 30 characters makes "Heure" start at the same column whichever precision text
        // is used. "Précis. Améliorée" is 17 characters in 20 bytes, so it gets 13 blanks.
        lines.push_back(" " + LeftAligned(header.precisionText, 30) +
                        "Heure    Durée    Az  EL  EL   Sens  Altit.");
        lines.push_back(
            " Satellite   Etat       le     U.T.C.  Visibil.  Dg  Dg  Max  Pass.  km     Orb.");
    }
    return lines;
}

std::string HoursMinutesSeconds(int hour, int minute, int second) {
    return FormatNumber(hour, "00") + "h" + FormatNumber(minute, "00") + "m" +
           FormatNumber(second, "00");
}

// The columns are right-aligned to widths 10, 7, 5, 8, 7, 13 and 4 after the eight-character time.
std::string ImpBodyLine(const ImpLine& line) {
    // Whole kilometres of range go through the program's real-to-integer conversion.
    const double range = RoundEven(line.rangeKm);
    return "    " + HoursMinutesSeconds(line.hour, line.minute, line.second) +
           RightAligned(line.name, 10) + RightAligned(NumberText(Int(line.azimuthDeg + 0.5)), 7) +
           RightAligned(NumberText(Int(line.elevationDeg + 0.5)), 5) +
           RightAligned(NumberText(range), 8) + RightAligned(NumberText(Int(line.altitudeKm)), 7) +
           RightAligned(line.eventText, 13) + RightAligned(NumberText(double(line.phase256)), 4);
}

namespace {

// Each pattern yields four characters: 5 gives "  5 ", 45 gives " 45 " and 270 gives "270 ".
std::string AzimuthText(double azimuth) {
    return FormatNumber(azimuth, azimuth < 10 ? "  0\\ " : azimuth < 100 ? " 00\\ " : "000\\ ");
}

std::string ElevationText(double elevation) {
    // Negative values of -0.1 or less take the minus sign in place of the leading blank.
    // Non-negative ones up to 9.99999 keep a leading blank, as in " 5.2 ", and larger ones fill
    // it, as in "45.0 ".
    if (elevation < -0.09999) return FormatNumber(elevation, "0.0\\ ");
    return FormatNumber(elevation, elevation <= 9.99999 ? " 0.0\\ " : "00.0\\ ");
}

} // namespace

std::string AccBodyLine(const AccLine& line) {
    std::string text = " " + LeftAligned(line.name, 9) + line.state;
    // "Visible!!" is 9 characters; two blanks bring it to the 11 of the other states, such as
    // "Apparition ".
    if (line.state == "Visible!!") text += "  ";
    const std::string& d = line.aosDate;
    // A yyyymmdd date is reordered to dd/mm/yy. A date shorter than 8 characters leaves the date
    // out.
    if (d.size() >= 8) text += d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(2, 2);
    text += " ";
    // The hhmmss text read as a number is laid out by digit positions: "093015" reads 93015 and
    // gives "09h30m15 ".
    text += FormatNumber(std::atof(line.aosTime.c_str()), "00h00m00 ");
    text += line.durationText + " ";
    text += AzimuthText(line.azimuthDeg);
    text += ElevationText(line.elevationDeg);
    // A duration with '/' at index 3, such as "24h/24h " for a geostationary satellite, has no
    // maximum elevation column.
    if (!(line.durationText.size() >= 4 && line.durationText[3] == '/'))
        text += ElevationText(line.maxElevationDeg);
    text += line.directionText;
    const std::string altitude = FormatNumber(line.altitudeKm, "\\ #####0");
    const std::size_t shown = NumberText(Int(line.altitudeKm)).size();
    text += altitude + std::string(shown < 8 ? 8 - shown : 0, ' ');
    text += NumberFileText(line.orbitNumber);
    return text;
}

// The weekday is padded to 11 characters and the orbit number to 8, so separators of different
// days line up.
std::string OrbitSeparatorLine(std::string_view weekdayName, int day, int month, int year,
                               double orbitNumber) {
    const std::string orbit = NumberText(orbitNumber);
    return "       ---- " + LeftAligned(weekdayName, 11) + "----" + FormatNumber(day, " 00/") +
           FormatNumber(month, "00/") + FormatNumber(year, "0000") +
           " ------ ORBITE :" + LeftAligned(orbit, 8) + " ---- ";
}

// With an empty refusal the standard decay message is used; otherwise the refusal text takes its
// place.
std::string DecayFileLine(std::string_view name, std::string_view refusal) {
    return "      " + std::string(name) + "  ----->>  " +
           (refusal.empty() ? "s'est volatilisé dans l'atmosphère !!!" : std::string(refusal));
}

// The trailer starts with a line holding a single blank, then the station line, then either the
// acquisition count and duration for one satellite or the 24-hour note.
std::vector<std::string> AccTrailerLines(const AccTrailer& t) {
    std::vector<std::string> lines{
        " ",
        " Liste établie pour la station " + t.callSign + " en " + t.locator + " le " + t.dateText +
            " à " + t.timeText + " UTC.",
    };
    if (t.oneSatellite) {
        lines.push_back(" " + NumberText(double(t.acquisitions)) + " prochaines acquisitions." +
                        "(Durée: " + FormatNumber(t.durationHours, "##0") + " heures)");
    } else {
        lines.push_back(" Premières acquisitions dans les 24 heures.");
    }
    return lines;
}

// No gating applies: header, decay, orbit list and trailer lines always go in.
void TableFile::writeLine(std::string line) {
    lines_.push_back(std::move(line));
}

// Both writers open the gate for the satellite's next lines, whether they wrote or not;
// before the first satellite was prepared the gate stays shut, so a table never begins
// with lines computed before storage started.
void TableFile::writeOrbitSeparator(const std::string& line) {
    // At 0 no satellite has been prepared yet, and the separator is dropped.
    if (linesWritten_ == 0) return;
    // A separator identical to the last one written is skipped, until forgetLastSeparator clears
    // the memory.
    if (line != lastOrbitLine_) {
        lines_.push_back(line);
        lastOrbitLine_ = line;
    }
    linesWritten_ = 2;
}

void TableFile::writePositionLine(std::string line) {
    if (linesWritten_ == 0) return;
    // At 1, with the satellite prepared but no separator yet, the line is not stored, but the gate
    // still moves to 2 for the following lines.
    if (linesWritten_ > 1) lines_.push_back(std::move(line));
    linesWritten_ = 2;
}

// Every line, the last included, ends with CR LF. An empty table gives "".
std::string TableFile::text() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + "\r\n";
    return text;
}

} // namespace nuvek
