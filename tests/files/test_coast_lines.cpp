/*
 * Checks that ParseCoastLines turns text holding a point count followed by latitude and longitude
 * pairs into polylines, ending at a 99999 line, and keeps what it has read when the text is
 * damaged. Commas, blanks and line ends all separate numbers. Each case gives the point count of
 * every polyline expected, so damage shows as shorter or missing polylines rather than as an
 * error.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "files/coast_lines.h"

namespace nuvek {
namespace {

// The name also becomes the test's suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P.
struct CoastCase {
    const char* name;
    const char* text;
    std::vector<std::size_t> sizes; // points of each polyline read
};

class DamagedCoastFile : public ::testing::TestWithParam<CoastCase> {};

TEST_P(DamagedCoastFile, ReadsWhatItCan) {
    const CoastCase& c = GetParam();
    const CoastLines lines = ParseCoastLines(c.text);
    std::vector<std::size_t> sizes;
    for (const CoastPolyline& polyline : lines)
        sizes.push_back(polyline.size());
    EXPECT_EQ(sizes, c.sizes);
}

// A count of zero or less, or one past the data, reads pairs until the text runs out: in
// NegativeCountReadsToTheEnd the 99999 line's first two numbers make a fourth point and its last 0
// is dropped as half a pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCoastFile,
    ::testing::Values(
        CoastCase{"Whole", "3,10,20\n11,21\n12,22\n2,-1.5,+2\n3,4\n99999,0,0\n7,7,7\n", {3, 2}},
        CoastCase{"NoEndMark", "2,1,2\r\n3,4\r\n", {2}},
        CoastCase{"BlankSeparated", "2 1 2\n 3  4\n99999 0 0", {2}}, CoastCase{"Empty", "", {}},
        CoastCase{"OnlySeparators", ",\n\n , ", {}},
        CoastCase{"TruncatedInAPair", "3,10,20\n11,21\n12", {2}},
        CoastCase{"TruncatedInAHead", "3,10,20\n11,21\n12,22\n2,1", {3}},
        CoastCase{"NotANumber", "3,10,20\nabc,21\n12,22\n2,1,2\n3,4", {1}},
        CoastCase{"NumberWithJunk", "3,10,20\n11x,21\n", {1}},
        CoastCase{"InfiniteOrNan", "3,nan,20\n11,21\n", {}},
        CoastCase{"NegativeCountReadsToTheEnd", "-5,1,2\n3,4\n5,6\n99999,0,0", {4}},
        CoastCase{"ZeroCountReadsToTheEnd", "0,1,2\n3,4\n", {2}},
        CoastCase{"CountBeyondTheData", "10,1,2\n3,4\n", {2}},
        CoastCase{"HugeCount", "1e300,1,2\n3,4\n5,6", {3}},
        CoastCase{"CountOfOne", "1,1,2\n2,3,4\n5,6\n", {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// An unreadable path yields an empty list rather than an error.
TEST(CoastFile, MissingFileGivesNoPolyline) {
    EXPECT_TRUE(ReadCoastFile("/nonexistent/cartgra0").empty());
}

// Each point keeps the order of the file, latitude first, with no change of sign or unit.
TEST(CoastFile, ReadsPointsInDegreesNorthAndEastPositive) {
    std::istringstream in("3,-16.1685,180.0000\n-16.3022,179.8488\n-16.3699,179.7948\n99999,0,0");
    const CoastLines lines = ReadCoastLines(in);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][0], (CoastPoint{-16.1685, 180.0}));
    EXPECT_EQ(lines[0][2], (CoastPoint{-16.3699, 179.7948}));
}

} // namespace
} // namespace nuvek
