// The stored prediction tables: "*.IMP" (access hours and pass data, one line per listed
// position) and "*.ACC" (the accessible orbits, one line per acquisition), written in the
// table directory while storage runs and read back by the stored-table browser.
//
// Lines are plain text joined by CR LF, numbers written as the program writes them
// without a pattern (a leading blank when not negative) unless a pattern is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvek {

enum class TableKind { Imp, Acc };

inline constexpr const char* kPrecisionNormalText = "Précis. Normale";
inline constexpr const char* kPrecisionImprovedText = "Précis. Améliorée";

// ".IMP" or ".ACC".
const char* TableExtension(TableKind kind);

// The file name: the chosen satellite's held name with its first "/" made "-"
// ("Met-3/5" gives "Met-3-5.ACC"), or "SATLIST" + the list letter for all satellites.
// The caller still passes it through FileSystem::safeBaseName before it touches a disk.
std::string TableFileName(std::string_view selectedSatellite, std::string_view listChoice,
                          TableKind kind);

// Number of characters of a UTF-8 text (the layouts count characters, and our accented
// texts take two bytes per accented letter).
std::size_t CharCount(std::string_view text);
// `text` preceded by blanks up to `width` characters (nothing added when it is wider).
std::string RightAligned(std::string_view text, std::size_t width);
// `text` followed by blanks up to `width` characters.
std::string LeftAligned(std::string_view text, std::size_t width);

struct TableHeader {
    std::string callSign;
    std::string locator;
    float durationHours = 0;
    std::string precisionText;
    std::string modelName; // the orbit model the table was computed with
    // All satellites, or the Sun alone: the Sun's altitude is in thousands of km.
    bool sunNote = false;
};
std::vector<std::string> TableHeaderLines(const TableHeader& header, TableKind kind);

// One listed position of an access-hours or pass-data table.
struct ImpLine {
    int hour = 0, minute = 0, second = 0; // UTC
    std::string name;
    double azimuthDeg = 0;
    double elevationDeg = 0;
    double rangeKm = 0;
    double altitudeKm = 0;
    std::string eventText; // "Apparition ", "Visible  ", ...
    int phase256 = 0;
};
std::string ImpBodyLine(const ImpLine& line);

// One acquisition of the orbit list.
struct AccLine {
    std::string name;
    std::string state;        // "Visible!!", or an 11-character state ("Apparition ")
    std::string aosDate;      // yyyymmdd
    std::string aosTime;      // hhmmss
    std::string durationText; // "00h00m00", or "24h/24h " for a geostationary satellite
    double azimuthDeg = 0;
    double elevationDeg = 0;
    double maxElevationDeg = 0;
    std::string directionText; // "S>o>N", "_???_", ten blanks for a geostationary one
    double altitudeKm = 0;
    double orbitNumber = 0;
};
std::string AccBodyLine(const AccLine& line);

// "00h00m00" of a whole number of seconds of day or of duration.
std::string HoursMinutesSeconds(int hour, int minute, int second);

// The line that opens a new orbit (or a new day) in the file.
std::string OrbitSeparatorLine(std::string_view weekdayName, int day, int month, int year,
                               double orbitNumber);
// A satellite that fell below 10 km.
std::string DecayFileLine(std::string_view name, std::string_view refusal);

struct AccTrailer {
    std::string callSign;
    std::string locator;
    std::string dateText; // the main window's date, "Sam=12-12-26"
    std::string timeText; // UTC time of the calculation, "hh:nn:ss"
    bool oneSatellite = false;
    int acquisitions = 0;
    float durationHours = 0;
};
std::vector<std::string> AccTrailerLines(const AccTrailer& trailer);

// The table file while storage runs: its lines in memory, the gating of the orbit
// separators and position lines, and the text to write when storage stops.
class TableFile {
public:
    explicit TableFile(TableKind kind) : kind_(kind) {}

    TableKind kind() const { return kind_; }
    // Any line as it is (header, decay, orbit list line, trailer).
    void writeLine(std::string line);
    // The calculation prepared a satellite: its position lines wait for its first
    // orbit separator.
    void satellitePrepared() { linesWritten_ = 1; }
    // Writes the separator unless storage has not seen a satellite yet or the same
    // separator was the last one written.
    void writeOrbitSeparator(const std::string& line);
    // The tables were drawn anew: the next separator is written even when it repeats.
    void forgetLastSeparator() { lastOrbitLine_.clear(); }
    // An ".IMP" position line, once the satellite's first separator went out.
    void writePositionLine(std::string line);

    const std::vector<std::string>& lines() const { return lines_; }
    // The whole file, CR LF after every line.
    std::string text() const;

private:
    TableKind kind_;
    std::vector<std::string> lines_;
    int linesWritten_ = 0;
    std::string lastOrbitLine_;
};

} // namespace nuvek
