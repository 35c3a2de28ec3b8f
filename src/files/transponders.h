// The transponder file "transpon1.dat", beside list B: what the radio tunes to follow each
// satellite. One line per transponder, several lines for a satellite allowed, in the list
// files' style:
//   "AO-7",145.95,432.15,"SSB/CW",1
// the name in quotes (upper case in the file), the downlink and the uplink in MHz (0 for no
// uplink: a beacon, a telemetry downlink), the mode text in quotes and 1 for an inverting
// transponder, 0 otherwise. Numbers are written with a point whatever the locale. Lines
// starting with "#" are comments; a rewrite keeps them, gathered at the head of the file.
// The first line of a satellite is the transponder the radio follows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace nuvek {

inline constexpr std::string_view transpondersFileName = "transpon1.dat";
// A file of a few hundred satellites takes a few tens of kilobytes: a bigger one is not a
// transponder file, and is not read.
inline constexpr std::size_t transpondersMaxBytes = 256 * 1024;

// elementsDir + "\transpon1.dat".
std::string TranspondersPath(const ProgramPaths& paths);

// Whether a frequency can be a radio's: 0.1 MHz to 300 GHz (false for NaN).
bool FrequencyInRange(double mhz);
// A number written with a point, blanks aside, nothing else in the text; never the locale's.
std::optional<double> ReadMHz(std::string_view text);
// A frequency as the file writes it: the shortest text that reads back the same number.
std::string MHzText(double mhz);

struct TransponderRead {
    TransponderList list;
    std::vector<int> refusedLines; // numbered from 1
    bool tooLarge = false;         // over transpondersMaxBytes: nothing read
};

// The transponders of the file's text (UTF-8). A line with the wrong number of fields, a
// number that is not one or out of range, an inverting flag other than 0 or 1, or no name
// is refused alone; the other lines are kept. A satellite absent from list B is kept too:
// list B may get it back.
TransponderRead ParseTransponders(std::string_view text);

// What the user is told of a read: "" when every line was taken, otherwise one message
// for the whole file.
std::string TransponderReadText(const TransponderRead& read);

// The file's text: the comments, then one line per transponder, CR LF line ends.
std::string TranspondersText(const TransponderList& list);

// The transponder the radio follows for a satellite of list B: its first line in the
// list; without one, its list-B beacon frequency as a downlink with no uplink. Nothing
// when neither gives a frequency (a beacon of 0 means nothing to tune).
std::optional<Transponder> FollowedTransponder(const TransponderList& list,
                                               const ElementList& listB,
                                               std::string_view satellite);

} // namespace nuvek
