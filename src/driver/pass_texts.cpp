/*
 * Builds the French display texts of the pass predictions from the values it is given: fixed-width
 * orbit headers whose blank and dash counts scale with the screen, duration and direction strings,
 * the next-acquisitions summary and the geostationary notice. Only TrackDirection keeps state
 * across calls, and it keeps it in the caller's PassCrossing and count. The caller feeds it the
 * pass point by point, and DirectionText then reads the crossings it recorded.
 */
#include "driver/pass_texts.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/observer.h"
#include "files/list_file.h"
#include "files/table_file.h"
#include "views/markers.h"

namespace nuvek {

namespace {

// A negative product clamps to zero columns. With scaleX 1.5 a count of 6 gives 9 characters.
std::size_t Scaled(double count, double scaleX) {
    return static_cast<std::size_t>(std::max(0.0, RoundEven(count * scaleX)));
}

} // namespace

std::string OrbitHeaderScreenText(double scaleX, std::string_view weekdayName, int day, int month,
                                  int year, double orbitNumber) {
    // The same scaled dash run is used three times, while the "------" after the weekday stays six
    // characters at every scale.
    const std::string dashes(Scaled(6, scaleX), '-');
    return std::string(Scaled(7, scaleX), ' ') + dashes + " " +
           LeftAligned(weekdayName, Scaled(11, scaleX)) + "------" + "  " +
           FormatNumber(day, "00") + "/" + FormatNumber(month, "00") + "/" +
           FormatNumber(year, "0000") + " " + dashes +
           " ORBITE :" + LeftAligned(NumberText(orbitNumber), Scaled(8, scaleX)) + " " + dashes;
}

std::string PassDurationText(double seconds) {
    // Example: -3600 s becomes 82800 s, which splits into 23 hours, 0 minutes and 0 seconds.
    if (seconds < 0) seconds += 86400;
    const auto whole = static_cast<long>(RoundEven(seconds));
    return HoursMinutesSeconds(static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
                               static_cast<int>(whole % 60));
}

std::string DecayMessage(std::string_view name) {
    return VanishedMessage(name);
}

void TrackDirection(PassCrossing& c, int& count, double satelliteLatitude,
                    double satelliteLongitude, double stationLatitude, double stationLongitude) {
    const double dLat = satelliteLatitude - stationLatitude;
    const double dLon = satelliteLongitude - stationLongitude;
    // The crossing tests run from the second point on. The reset at count 2 overwrites whatever
    // they set then, so only points from count 3 on can record a crossing. Each field is written
    // once, when its sentinel is still there and the difference has reached zero or changed sign
    // from the pass start.
    if (count > 1) {
        if (c.atStationLatitude == 200 && dLat * c.latitudeSign <= 0) c.atStationLatitude = dLon;
        if (c.atStationLongitude == 100 && dLon * c.longitudeSign <= 0) c.atStationLongitude = dLat;
    }
    // The second point fixes the starting side of the station in each axis. A zero difference
    // counts as positive.
    if (count == 2) {
        c.atStationLongitude = 100;
        c.atStationLatitude = 200;
        c.latitudeSign = stationLatitude > satelliteLatitude ? -1 : 1;
        c.longitudeSign = stationLongitude > satelliteLongitude ? -1 : 1;
    }
    // The count stops at 4, so later points only run the crossing tests.
    if (count >= 1 && count <= 3) ++count;
}

std::string DirectionText(double startLatitude, double endLatitude, const PassCrossing& c) {
    // Index 2 is the blank between the arrows. It becomes 'o' or 'e', giving for example "S>o>N".
    std::string text = startLatitude < endLatitude ? "S> >N" : "N> >S";
    bool west = false;
    const double lat = c.atStationLatitude, lon = c.atStationLongitude;
    // The sentinels 200 and 100 mean that the parallel or the meridian was not crossed. Each
    // combination of crossings and starting signs picks the side. When no branch matches, the text
    // says East.
    if (lat == 200) {
        if (lon == 100) {
            west = c.longitudeSign > 0;
        } else if (lon < 100) {
            west = (c.latitudeSign > 0 && c.longitudeSign > 0) ||
                   (c.latitudeSign < 0 && c.longitudeSign <= 0);
        }
    } else if (lat < 200) {
        if (lon == 100) {
            west = c.longitudeSign >= 0;
        } else if (lon < 100) {
            west = lat >= 0;
        }
    }
    text[2] = west ? 'o' : 'e';
    return text;
}

void SortAcquisitions(std::vector<Acquisition>& entries) {
    // Stamps are fixed-width digit strings, so string order is time order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Acquisition& a, const Acquisition& b) { return a.stamp < b.stamp; });
}

int AcquisitionsShown(int entries, int rowsAvailable, double scaleY) {
    // Example with scaleY 1: part is 4. Ten entries with 20 rows give 10+15+4 = 29, which is more
    // than 22, so max(0, 20-13-4) = 3 entries are shown.
    const int part = static_cast<int>(Int(4 * scaleY));
    if (entries + 15 + part > rowsAvailable + 2) return std::max(0, rowsAvailable - 13 - part);
    return entries;
}

std::string NextAcquisitionsTitle(int shown) {
    return "  LES " + NumberText(double(shown)) + "  PROCHAINES ACQUISITIONS SONT:";
}

std::vector<TextPiece> NextAcquisitionPieces(const Acquisition& entry) {
    const std::string& s = entry.stamp;
    std::string when;
    // A stamp shorter than 14 characters leaves the date piece empty. Otherwise the substrings
    // pick day, month, hour, minute and second out of the yyyymmddhhmmss layout.
    if (s.size() >= 14) {
        when = "le " + s.substr(6, 2) + "/" + s.substr(4, 2) + " à " + s.substr(8, 2) + "h" +
               s.substr(10, 2) + "m" + s.substr(12, 2);
    }
    return {{0, entry.name}, {13, when}, {32, "durée " + entry.durationText}, {47, " "}};
}

std::array<std::string, 4> GeostationaryNotice(const ElementList& listA) {
    const GeostationaryNames names = GatherGeostationaryNames(listA);
    std::string second = names.second;
    // Drops the last character of the second names line.
    if (!second.empty()) second.pop_back();
    // Counts every entry of list A by its mean motion, so the plural text appears as soon as two
    // entries qualify.
    const auto count = std::count_if(listA.entries.begin(), listA.entries.end(),
                                     [](const auto& e) { return IsGeostationary(e.meanMotion); });
    if (count > 1)
        return {names.first, second, "Ces satellites sont stationnaires,donc",
                "toujours aux mêmes points."};
    return {names.first, second, "Ce satellite est stationnaire,donc", "toujours au même point."};
}

} // namespace nuvek
