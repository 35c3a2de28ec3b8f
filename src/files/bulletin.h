// Element bulletins: the NASA two-line set, the AMSAT verbose set and the one-line "#" set,
// possibly mixed in one file, and the OMM documents (CSV, XML, JSON) that element servers
// publish. Bulletins come from the radio and the internet, so every byte sequence must be
// read without crashing or reading outside the text.
#pragma once

#include <array>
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
    // `alreadyRead`: text taken from the stream before, read first.
    explicit BulletinStream(std::istream& in, std::string alreadyRead = {})
        : in_(in), pending_(std::move(alreadyRead)) {}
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

enum SetFormat : int { AmsatVerbose = 1, OneLineSet = 2, TwoLineSet = 3, OmmSet = 4 };

// Catalogue number of the five-character field of a two-line set: digits, or the Alpha-5
// form whose first character is a letter standing for 10 to 33 (I and O left out, so
// "A0001" is 100001 and "Z9999" 339999). Nothing for any other text.
std::optional<std::int64_t> CatalogueNumber(std::string_view field);

// The fields of an OMM record, in the order of the CSV files that element servers publish.
enum class OmmField : std::size_t {
    ObjectName,
    ObjectId,
    Epoch,
    MeanMotion,
    Eccentricity,
    Inclination,
    RaOfAscNode,
    ArgOfPericenter,
    MeanAnomaly,
    EphemerisType,
    ClassificationType,
    NoradCatId,
    ElementSetNo,
    RevAtEpoch,
    Bstar,
    MeanMotionDot,
    MeanMotionDdot,
};
inline constexpr std::size_t ommFieldCount = 17;
inline constexpr std::array<std::string_view, ommFieldCount> ommFieldNames = {
    "OBJECT_NAME",     "OBJECT_ID",           "EPOCH",
    "MEAN_MOTION",     "ECCENTRICITY",        "INCLINATION",
    "RA_OF_ASC_NODE",  "ARG_OF_PERICENTER",   "MEAN_ANOMALY",
    "EPHEMERIS_TYPE",  "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
    "ELEMENT_SET_NO",  "REV_AT_EPOCH",        "BSTAR",
    "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",
};

// A set exactly as published, each value the text of its OMM field ("" when not given).
// List B keeps only rounded numbers; this record keeps what the server said, B* and the
// second derivative included, so that nothing is lost between two updates.
struct PublishedElements {
    std::array<std::string, ommFieldCount> values;

    std::string& operator[](OmmField f) { return values[static_cast<std::size_t>(f)]; }
    const std::string& operator[](OmmField f) const { return values[static_cast<std::size_t>(f)]; }
    bool operator==(const PublishedElements&) const = default;
};

// Who a set is, as far as the file tells before its fields: what list B is searched with.
struct SetIdentity {
    NormalisedName name;
    std::string rawName;              // as published, blanks at both ends removed
    std::int64_t catalogueNumber = 0; // 0 when the format gives none before the fields
};

// One complete set read from a bulletin, with its checksum figures.
struct BulletinSet {
    NormalisedName name;
    std::string rawName;
    std::int64_t catalogueNumber = 0; // 0 when unknown
    // Two-line and OMM sets; empty for the AMSAT and one-line sets.
    PublishedElements published;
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

    // The checksum test. One-line and OMM sets carry no checksum and always pass; an AMSAT
    // set without a "Checksum" line is compared with 0 and so fails unless its sum is 0.
    bool passesChecksum() const;
    SetIdentity identity() const { return {name, rawName, catalogueNumber}; }
};

// What the automatic update does with the sets of a file, one at a time.
class BulletinConsumer {
public:
    virtual ~BulletinConsumer() = default;
    // A set starts: answer whether it is wanted, before its fields are read. The lines of
    // an unwanted set are read as if between sets.
    virtual bool wantSet(const SetIdentity& identity, SetFormat format) = 0;
    // A wanted set is complete. Answering false stops the reading of the file.
    virtual bool takeSet(const BulletinSet& set) = 0;
};

// How the reading of a file went.
struct ReadResult {
    int setsFound = 0; // wanted or not
    // For the user, in French; "" when the file was read. A file with an error delivered no
    // set, except a bulletin that held none.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads every set of an open file and hands each wanted, complete set to the consumer.
// The format is told by the content, whatever the file's name: "<" starts an OMM XML
// document, "[" or "{" an OMM JSON one, a first line naming OBJECT_NAME among commas an OMM
// CSV one; anything else is a bulletin. A bulletin has no limit on the number of sets: each
// goes to the consumer as soon as it is complete (list B's own limit of 30 satellites is
// the consumer's business), and a set cut short by the end of the file is not delivered.
// An OMM document is read whole first, so that a damaged one delivers nothing.
ReadResult ReadSets(std::istream& in, BulletinConsumer& consumer);

} // namespace nuvek
