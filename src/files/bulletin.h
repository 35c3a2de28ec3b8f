// Element bulletins: the NASA two-line set, the AMSAT verbose set and the one-line "#" set,
// possibly mixed in one file. Bulletins come from the radio and the internet, so every
// byte sequence must be read without crashing or reading outside the text.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"

namespace nuvek {

// Cuts an open bulletin into lines. A line ends at the first LF, a CR just before it being
// part of the end mark, so files with CR LF ends, LF ends or a mix of both give the same
// lines; every line is trimmed of blanks at both ends. Text after the last line end is the
// last line.
class BulletinStream {
public:
    explicit BulletinStream(std::istream& in) : in_(in) {}
    // The next line, or nothing at the end of the file.
    std::optional<std::string> NextLine();

private:
    bool readPiece();

    std::istream& in_;
    std::string pending_;
    std::size_t start_ = 0;   // where the pending text begins in pending_
    std::size_t scanned_ = 0; // no LF before this position
};

// A bulletin name made comparable with the names of list B: `name` is the short upper-case
// form ("NOAA-15", "FENGY-1C"), `key` the held form that list B is searched with ("Noaa-15").
struct NormalisedName {
    std::string name;
    std::string key;
    bool operator==(const NormalisedName&) const = default;
};

// Normalises a raw bulletin name (any case): text before the first "(", METEOR, PAS and HOT
// BIRD abbreviations, the blank turned into "-" and long names shortened to eight
// characters around the blank, then the key of at most nine characters. A long name
// without a blank is shortened around its first "-" (METEOSAT-12 gives METEO-12), and one
// with neither keeps its first eight characters (GREENCUBE gives GREENCUB).
NormalisedName NormaliseName(std::string_view rawName);

// Adds the checksum value of a line to a running sum: 1 per "-", a digit's value per
// digit, 0 for anything else. Two-line sets leave out the line's last character, which is
// the checksum written in the file.
enum class LastCharacter { Counted, Left };
std::int64_t ChecksumAdd(std::int64_t sum, std::string_view line,
                         LastCharacter last = LastCharacter::Counted);

// Four-digit year of a two-digit epoch year: 80 to 100 are 1980 to 2000, below 80 are 2000
// to 2079. A value above 100 is taken as a year already written in full.
double WidenYear(double year);

enum SetFormat : int { AmsatVerbose = 1, OneLineSet = 2, TwoLineSet = 3 };

// One complete set read from a bulletin, with its checksum figures.
struct BulletinSet {
    NormalisedName name;
    // Positions 2 to 11 as read; `elements.name` is the key, the form list B holds. The
    // bulletin carries no beacon frequency, reserved value or size factor: they stay 0.
    SatelliteElements elements;
    SetFormat setFormat = TwoLineSet;
    // A two-line set always shows its checksums; an AMSAT set once its "Checksum" line
    // was read.
    bool checksumShown = false;
    // Two-line: each line's sum modulo 10 and the last character of each line. AMSAT: the
    // whole set's sum in sum1 and the "Checksum" value in given1 (both 0 in the second).
    std::int64_t sum1 = 0, sum2 = 0;
    std::int64_t given1 = 0, given2 = 0;

    // The checksum test. A one-line set carries no checksum and always passes; an AMSAT
    // set without a "Checksum" line is compared with 0 and so fails unless its sum is 0.
    bool passesChecksum() const;
};

// What the automatic update does with the sets of a file, one at a time.
class BulletinConsumer {
public:
    virtual ~BulletinConsumer() = default;
    // A set starts: answer whether it is wanted, before its fields are read. The lines of
    // an unwanted set are read as if between sets.
    virtual bool wantSet(const NormalisedName& name, SetFormat format) = 0;
    // A wanted set is complete. Answering false stops the reading of the file.
    virtual bool takeSet(const BulletinSet& set) = 0;
};

// Reads every set of an open bulletin and hands each wanted, complete set to the consumer.
// There is no limit on the number of sets in one file: each goes to the consumer as soon as
// it is complete (list B's own limit of 30 satellites is the consumer's business). A set
// cut short by the end of the file is not delivered.
void ReadSets(std::istream& in, BulletinConsumer& consumer);

} // namespace nuvek
