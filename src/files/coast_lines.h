// The coast-line file cartgra0: polylines of points in degrees, north and east positive.
// Each polyline starts with a head (point count including the head's own point, latitude,
// longitude), followed by count - 1 latitude/longitude pairs; a head whose count is 99999
// ends the file. Numbers are separated by commas, blanks or line breaks.
#pragma once

#include <filesystem>
#include <istream>
#include <string_view>
#include <vector>

namespace nuvek {

struct CoastPoint {
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    bool operator==(const CoastPoint&) const = default;
};

using CoastPolyline = std::vector<CoastPoint>;
using CoastLines = std::vector<CoastPolyline>;

// Damaged data gives what could be read: reading stops at the first item that is not a
// finite number, a half pair is dropped, and a head whose count is below 1 or beyond the
// points that follow takes every point up to the end of the data.
CoastLines ParseCoastLines(std::string_view text);
CoastLines ReadCoastLines(std::istream& in);
// A file that cannot be opened gives no polyline.
CoastLines ReadCoastFile(const std::filesystem::path& file);

} // namespace nuvek
