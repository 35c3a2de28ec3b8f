// The texts of the pass predictions: orbit headers, pass durations and directions, the
// decay report, the next-acquisitions summary and the geostationary notice. Pure
// functions: the calculation cycle decides when, the views decide where.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records.h"
#include "platform/text.h"

namespace nuvek {

// The orbit header of the table on screen. Counts of blanks and dashes follow the
// screen factor scaleX, rounded to whole characters.
std::string OrbitHeaderScreenText(double scaleX, std::string_view weekdayName, int day, int month,
                                  int year, double orbitNumber);

// A pass duration "00h00m00"; a negative one (a pass across UTC midnight) gets a day added.
std::string PassDurationText(double seconds);
inline constexpr const char* kGeostationaryDurationText = "24h/24h ";

// The message box of a click on a decayed satellite.
std::string DecayMessage(std::string_view name);

// Where a pass crosses the station's parallel and meridian, which tells its direction.
struct PassCrossing {
    double atStationLatitude = 200;  // 200 until crossed, then longitude difference
    double atStationLongitude = 100; // 100 until crossed, then latitude difference
    double latitudeSign = 1;         // -1 when the station lies North of the pass start
    double longitudeSign = 1;        // -1 when the station lies West of the pass start
};
// One point of a pass above (capture elevation - 2): `count` is the tracking count
// (1 on the acquisition line, up to 4), longitudes West positive in [-180, 180].
void TrackDirection(PassCrossing& crossing, int& count, double satelliteLatitude,
                    double satelliteLongitude, double stationLatitude, double stationLongitude);
// "S>o>N", "N>e>S"...: northbound when the pass ends North of its start, West ("o") or
// East ("e") of the station by the crossings.
std::string DirectionText(double startLatitude, double endLatitude, const PassCrossing& crossing);
inline constexpr const char* kUnknownDirectionText = "_???_";

// One entry of the next-acquisitions summary.
struct Acquisition {
    std::string name;
    std::string stamp;        // yyyymmddhhmmss of the acquisition
    std::string durationText; // "00h00m00"
};
// Ascending by stamp; ties keep their table order.
void SortAcquisitions(std::vector<Acquisition>& entries);
// How many entries fit on a table of `rowsAvailable` lines.
int AcquisitionsShown(int entries, int rowsAvailable, double scaleY);
std::string NextAcquisitionsTitle(int shown);
// The entry as pieces at text columns: name, "le dd/mm à hhhmmmss", "durée ...", " ".
std::vector<TextPiece> NextAcquisitionPieces(const Acquisition& entry);

// The notice of the geostationary satellites of list A: two lines of names (the second
// without its final "/") and two lines saying that they stand still.
std::array<std::string, 4> GeostationaryNotice(const ElementList& listA);

} // namespace nuvek
