/*
 * Tests the list file. It has a header with a reference day and an origin on one or two lines,
 * then, for each entry, a quoted name and thirteen numbers, items split by commas or line breaks.
 * ParseListFile replaces the contents of an ElementList up to its capacity and returns a
 * ListReadReport of dropped or unfinished entries. ListFileText writes the list back in a chosen
 * header layout. The tests also cover name forms, the Sun and Moon helpers and loading the
 * satellite table.
 */
#include <gtest/gtest.h>

#include "files/list_file.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

using test::readFile;
using test::testData;

// Splits on CR LF. A last line without CR LF fails the test and is left out.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

// Sets column k to first + k, so each value is predictable. For entry("Lune", 0.5), column 2 holds
// 2.5 and column 14 holds 14.5.
SatelliteElements entry(std::string name, double first) {
    SatelliteElements e;
    e.name = std::move(name);
    for (int k = SatelliteElements::firstColumn; k <= SatelliteElements::lastColumn; ++k)
        e.column(k) = first + k;
    return e;
}

// Thirteen numbers in the given text form, one per line.
std::string numberLines(const std::string& number) {
    std::string text;
    for (int k = 0; k < 13; ++k)
        text += number + "\r\n";
    return text;
}

// The held form capitalises only the first character of the whole name and lowers the rest, so
// "nOAA 19" becomes "Noaa 19". Empty names and names starting with a digit are unchanged.
// UpperName then raises every letter.
TEST(ListNames, HeldAndUpperForms) {
    struct Case {
        const char* file;
        const char* held;
        const char* upper;
    };
    const Case cases[] = {
        {"AO-10", "Ao-10", "AO-10"},
        {"ao-10", "Ao-10", "AO-10"},
        {"SOLEIL", "Soleil", "SOLEIL"},
        {"soleil", "Soleil", "SOLEIL"},
        {"LuNe", "Lune", "LUNE"},
        {"nOAA 19", "Noaa 19", "NOAA 19"},
        {"", "", ""},
        {"7", "7", "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeldName(c.file), c.held);
        EXPECT_EQ(UpperName(HeldName(c.file)), c.upper);
    }
}

// The fixture is parsed and then written again in the one-line header layout, which must give its
// exact bytes. This ties the writer's number formatting to the file's.
TEST(ListFileRead, DefaultListBFixtureRoundTrips) {
    const std::string bytes = readFile(testData("lists/satnom1.DAT"));
    ElementList listB{"", "", {}, 30};
    const ListReadReport report = ParseListFile(bytes, listB);
    ASSERT_TRUE(report.clean());
    EXPECT_EQ(listB.referenceDay, "14-08-2026");
    EXPECT_EQ(listB.origin, "AMSAT AMATEUR.TXT");
    std::vector<std::string> names;
    for (const auto& e : listB.entries)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ao-7", "Ao-10", "Uo-11", "Lo-19", "Ao-27", "Io-26",
                                               "Soleil", "Lune"}));
    // The second entry's thirteen values, read through exponent forms such as 2.4e-7.
    const SatelliteElements& ao10 = listB.entries[1];
    EXPECT_EQ(ao10.epochYear, 2026);
    EXPECT_DOUBLE_EQ(ao10.epochDay, 226.63344012);
    EXPECT_DOUBLE_EQ(ao10.inclination, 25.9611);
    EXPECT_DOUBLE_EQ(ao10.raan, 209.9715);
    EXPECT_DOUBLE_EQ(ao10.eccentricity, 0.5991608);
    EXPECT_DOUBLE_EQ(ao10.argPerigee, 131.7128);
    EXPECT_DOUBLE_EQ(ao10.meanAnomaly, 297.845);
    EXPECT_DOUBLE_EQ(ao10.meanMotion, 2.05869892);
    EXPECT_DOUBLE_EQ(ao10.decay, 2.4e-7);
    EXPECT_EQ(ao10.orbitNumber, 29669);
    EXPECT_DOUBLE_EQ(ao10.beaconFrequency, 145.81);
    EXPECT_EQ(ao10.reserved13, 0);
    EXPECT_EQ(ao10.sizeFactor, 1);
    EXPECT_DOUBLE_EQ(listB.entries[0].decay, -4.9e-7);

    EXPECT_EQ(ListFileText(listB, ListHeaderLayout::OneLine), bytes);
}

TEST(ListFileRead, TwoLineHeaderReadsAsOneLineHeader) {
    // The file uses the two-line header. It must read back, be rewritten identically in that
    // layout, and give the same header and every column after a pass through the one-line layout.
    const std::string twoLines = readFile(testData("lists/satlist1A.dat"));
    ElementList stored;
    ASSERT_TRUE(ParseListFile(twoLines, stored).clean());
    EXPECT_EQ(stored.referenceDay, "16-08-2026");
    EXPECT_EQ(stored.origin, "AMSAT AMATEUR.TXT");
    ASSERT_EQ(stored.count(), 3);
    EXPECT_EQ(stored.entries[2].name, "Soleil");
    EXPECT_EQ(ListFileText(stored, ListHeaderLayout::TwoLines), twoLines);

    ElementList again;
    ASSERT_TRUE(ParseListFile(ListFileText(stored, ListHeaderLayout::OneLine), again).clean());
    EXPECT_EQ(again.referenceDay, stored.referenceDay);
    EXPECT_EQ(again.origin, stored.origin);
    ASSERT_EQ(again.count(), stored.count());
    for (int i = 0; i < again.count(); ++i) {
        EXPECT_EQ(again.entries[i].name, stored.entries[i].name);
        for (int k = SatelliteElements::firstColumn; k <= SatelliteElements::lastColumn; ++k)
            EXPECT_EQ(again.entries[i].column(k), stored.entries[i].column(k));
    }
}

TEST(ListFileRead, ItemsRunAcrossLineBreaksInAnyNumberForm) {
    // One entry on a single line with leading zeros and blanks, one with a lower-case
    // name and unquoted, the header split over two lines, blank lines at the end.
    const std::string text = "\"01-02-2003\"\r\n\"Manuel\"\r\n"
                             "\"ao-10\",1999,0.5, 25.5 ,.25,1.2E-04,1D2,-0.5,2,0,100,145.8,0,1\r\n"
                             "soleil\n" +
                             numberLines("1") + "\r\n\r\n";
    ElementList list;
    ASSERT_TRUE(ParseListFile(text, list).clean());
    EXPECT_EQ(list.referenceDay, "01-02-2003");
    EXPECT_EQ(list.origin, "Manuel");
    ASSERT_EQ(list.count(), 2);
    const SatelliteElements& ao10 = list.entries[0];
    EXPECT_EQ(ao10.name, "Ao-10");
    // Column k is compared with expected[k - 2] because the numeric columns start at 2.
    const double expected[] = {1999, 0.5, 25.5, 0.25, 1.2e-4, 100, -0.5, 2, 0, 100, 145.8, 0, 1};
    for (int k = SatelliteElements::firstColumn; k <= SatelliteElements::lastColumn; ++k)
        EXPECT_DOUBLE_EQ(ao10.column(k), expected[k - 2]) << "position " << k;
    EXPECT_EQ(list.entries[1].name, "Soleil");

    const std::vector<std::string> written = lines(ListFileText(list, ListHeaderLayout::OneLine));
    // One header line plus two entries of one name line and 13 numbers gives 1 + 2 × 14 = 29.
    ASSERT_EQ(written.size(), 29u);
    EXPECT_EQ(written[0], "\"01-02-2003\",\"Manuel\"");
    EXPECT_EQ(written[1], "\"AO-10\"");
    // The writer drops the leading zero of 0.5 and writes exponents with a sign and two digits, so
    // ".5", "1.2E-04" and "-.5". Names are written in upper case.
    EXPECT_EQ(written[3], ".5");
    EXPECT_EQ(written[5], ".25");
    EXPECT_EQ(written[6], "1.2E-04");
    EXPECT_EQ(written[8], "-.5");
    EXPECT_EQ(written[15], "\"SOLEIL\"");
}

TEST(ListFileRead, ReadingReplacesThePreviousContents) {
    // Reading replaces the header and the entries, but the capacity of 15 stays.
    ElementList list{"old", "old origin", {entry("Old", 1)}, 15};
    ASSERT_TRUE(ParseListFile("\"d\",\"o\"\r\n", list).clean());
    EXPECT_EQ(list.referenceDay, "d");
    EXPECT_EQ(list.origin, "o");
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.capacity, 15u);
}

// With capacity 2, the third entry is dropped and counted. This is not truncation, yet the report
// is no longer clean.
TEST(ListFileRead, MoreEntriesThanCapacityKeepsTheFirstOnes) {
    ElementList full{"d", "o", {entry("Aa", 0), entry("Bb", 10), entry("Cc", 20)}, 15};
    const std::string text = ListFileText(full, ListHeaderLayout::OneLine);
    ElementList small{"", "", {}, 2};
    const ListReadReport report = ParseListFile(text, small);
    EXPECT_FALSE(report.clean());
    EXPECT_FALSE(report.truncated);
    EXPECT_EQ(report.droppedEntries, 1);
    ASSERT_EQ(small.count(), 2);
    EXPECT_EQ(small.entries[1].name, "Bb");
    // The last column of entry("Bb", 10) is 10 + 14 = 24, so sizeFactor is read from column 14.
    EXPECT_EQ(small.entries[1].sizeFactor, 24);
}

TEST(ListFileRead, IncompleteTextIsReported) {
    struct Case {
        std::string text;
        int keptEntries;
        const char* truncatedName;
    };
    const std::string header = "\"d\",\"o\"\r\n";
    const std::string complete = "\"AO-7\"\r\n" + numberLines("1");
    std::string twelve = "\"UO-11\"\r\n" + numberLines("2");
    twelve.erase(twelve.size() - 3); // the thirteenth number and its line end
    // The truncated name is the held name of the unfinished entry. When the header itself is
    // incomplete, it is empty and no entry is kept.
    const Case cases[] = {
        {"", 0, ""},
        {"\"d\"\r\n", 0, ""},
        {header + complete + twelve, 1, "Uo-11"},
        {header + complete + "\"FO-29\"\r\n", 1, "Fo-29"},
    };
    for (const auto& c : cases) {
        ElementList list;
        const ListReadReport report = ParseListFile(c.text, list);
        EXPECT_TRUE(report.truncated) << c.text;
        EXPECT_EQ(report.truncatedName, c.truncatedName);
        EXPECT_EQ(list.count(), c.keptEntries);
    }
}

TEST(ListFileWrite, TwoSatellitesMakeTwentyNineLines) {
    SatelliteElements sat = entry("Ao-10", 0);
    // The epoch day is written with 15 significant digits, so "123.456789012346". 0.0001 is
    // written as "1E-04" and the large orbit number as "1.23456789012346E+17".
    sat.epochDay = 123.45678901234567;
    sat.eccentricity = 0.0001;
    sat.decay = -0.00012;
    sat.orbitNumber = 123456789012345678.0;
    ElementList list{"12-12-2026", "Bulletin AMSAT", {sat, entry("Lune", 0.5)}, 30};
    const std::string text = ListFileText(list, ListHeaderLayout::OneLine);
    const std::vector<std::string> one = lines(text);
    ASSERT_EQ(one.size(), 29u);
    EXPECT_EQ(one[0], "\"12-12-2026\",\"Bulletin AMSAT\"");
    EXPECT_EQ(one[1], "\"AO-10\"");
    EXPECT_EQ(one[2], "2");
    EXPECT_EQ(one[3], "123.456789012346");
    EXPECT_EQ(one[6], "1E-04");
    EXPECT_EQ(one[10], "-1.2E-04");
    EXPECT_EQ(one[11], "1.23456789012346E+17");
    EXPECT_EQ(one[15], "\"LUNE\"");
    EXPECT_EQ(one[16], "2.5");
    EXPECT_EQ(one[28], "14.5");

    // The two-line layout only splits the header, so it adds one line and every later line is the
    // same.
    const std::vector<std::string> two = lines(ListFileText(list, ListHeaderLayout::TwoLines));
    ASSERT_EQ(two.size(), 30u);
    EXPECT_EQ(two[0], "\"12-12-2026\"");
    EXPECT_EQ(two[1], "\"Bulletin AMSAT\"");
    EXPECT_EQ(std::vector<std::string>(two.begin() + 2, two.end()),
              std::vector<std::string>(one.begin() + 1, one.end()));
}

TEST(ListFileSunAndMoon, YearLengthAndMoonOrbitNumber) {
    ElementList listB{"", "", {}, 30};
    ASSERT_TRUE(ParseListFile(readFile(testData("lists/satnom1.DAT")), listB).clean());
    // YearLengthOf derives a year length from the "Soleil" entry. It gives no value when that
    // entry is missing or its mean motion is zero.
    const auto yearLength = YearLengthOf(listB);
    ASSERT_TRUE(yearLength.has_value());
    EXPECT_NEAR(*yearLength, 365.2422, 1e-4);
    // The fixture's Moon carries the number the rule gives.
    const SatelliteElements& moon = listB.entries.back();
    EXPECT_EQ(MoonOrbitNumber(moon, *yearLength), 26666);
    EXPECT_EQ(moon.orbitNumber, 26666);
    // Without a year length only the days of the epoch year count.
    EXPECT_EQ(MoonOrbitNumber(moon, 0), 10);

    // The last two entries of this fixture are "Soleil" and "Lune".
    listB.entries.pop_back();
    listB.entries.pop_back(); // no "Soleil" left
    EXPECT_FALSE(YearLengthOf(listB).has_value());
    ElementList stoppedSun{"", "", {entry("Soleil", 0)}, 30};
    stoppedSun.entries[0].meanMotion = 0;
    EXPECT_FALSE(YearLengthOf(stoppedSun).has_value());
}

TEST(ListFileSatelliteTable, LoadsListAAsInvisible) {
    // The table is indexed from 1. Loading sets count to the list size, clears names beyond it and
    // marks every loaded satellite "Invisible". Fo-29's column 2 is 2 + 100 = 102.
    SatelliteTable table;
    table.count = 3;
    table.names[3] = "Stale";
    table.visibilityText[1] = "Visible  ";
    ElementList listA{"d", "o", {entry("Ao-10", 0), entry("Fo-29", 100)}, 15};
    LoadSatelliteTable(table, listA, {});
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(table.names[1], "Ao-10");
    EXPECT_EQ(table.names[2], "Fo-29");
    EXPECT_EQ(table.elements[2].epochYear, 102);
    EXPECT_EQ(table.visibilityText[1], "Invisible");
    EXPECT_EQ(table.visibilityText[2], "Invisible");
    EXPECT_EQ(table.names[3], "");
}

} // namespace
} // namespace nuvek
