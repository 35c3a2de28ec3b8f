/*
 * Checks reading and writing of the transponder file, whose lines hold a quoted name, downlink
 * MHz, uplink MHz, a quoted mode and a 0/1 inverting flag. ParseTransponders keeps comment lines,
 * takes each good line and records the 1-based number of each refused line. TransponderReadText
 * turns those numbers, or a file that is too large, into a single French message. The tests also
 * cover ReadMHz and MHzText, a write-then-read round trip, and FollowedTransponder. That function
 * picks a satellite's first transponder line, or else builds one from the satellite's beacon
 * frequency in list B.
 */
#include <gtest/gtest.h>

#include <limits>

#include "files/transponders.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

// Field order is satellite, downlink, uplink, mode, inverting.
Transponder Line(std::string satellite, double down, double up, std::string mode, bool inverting) {
    return {std::move(satellite), down, up, std::move(mode), inverting};
}

TEST(Transponders, TheFixtureKeepsItsGoodLinesAndNamesTheRefusedOnes) {
    const TransponderRead read =
        ParseTransponders(test::readFile(test::testData("transponders/transpon1.dat")));
    // Co-55 and Sat-x have an uplink of 0, which is how a line with no uplink is kept.
    const std::vector<Transponder> expected = {
        Line("Ao-7", 145.95, 432.15, "SSB/CW", true),
        Line("Ao-7", 29.45, 145.9, "SSB/CW", false),
        Line("So-50", 436.795, 145.85, "FM 67 Hz", false),
        Line("Co-55", 436.838, 0, "CW", false),
        // Not in any list B: kept, list B may get it back.
        Line("Sat-x", 437.1, 0, "BPSK 1200", false),
    };
    EXPECT_EQ(read.list.entries, expected);
    EXPECT_EQ(read.list.comments,
              (std::vector<std::string>{"# Transpondeurs de la station", "# balises"}));
    // The refused lines are given by their 1-based numbers in the file.
    EXPECT_EQ(read.refusedLines, (std::vector<int>{4, 7, 10}));
    EXPECT_EQ(TransponderReadText(read),
              "transpon1.dat : lignes 4, 7, 10 refusées (format : \"NOM\",descente MHz,"
              "montée MHz,\"mode\",inversé 0/1).");
}

TEST(Transponders, EachLineIsTakenOrRefusedOnItsOwn) {
    struct Case {
        const char* line;
        bool taken;
    };
    // Between them, the cases set these rules. A downlink must be between 0.1 and 300000 MHz. An
    // uplink is 0 or within that range. The flag is exactly 0 or 1. Infinity, NaN and overflowing
    // numbers are refused. Commas inside quotes are part of the field. A control character in a
    // field refuses the line, except a tab, which counts as a blank.
    const Case cases[] = {
        {"\"ISS\",437.8,145.99,\"FM\",0", true},
        {"\"ISS\" , 437.8 , 145.99 , \"FM\" , 1 ", true}, // blanks around the fields
        {"ISS,437.8,145.99,FM,0", true},                  // quotes are optional
        {"\"ISS\",0.1,300000,\"\",0", true},              // the range's ends, no mode
        {"\"A, B\",437.8,0,\"FM, 67 Hz\",0", true},       // commas in quotes
        {"\"ISS\",437.8,145.99,\"FM\"", false},           // four fields
        {"\"ISS\",437.8,145.99,\"FM\",0,0", false},       // six fields
        {"\"ISS\",437,8,145.99,\"FM\",0", false},         // a decimal comma
        {"\"ISS\",437.8x,145.99,\"FM\",0", false},
        {"\"ISS\",,145.99,\"FM\",0", false},
        {"\"ISS\",0,145.99,\"FM\",0", false},      // no downlink
        {"\"ISS\",-437.8,145.99,\"FM\",0", false}, // negative
        {"\"ISS\",437.8,-1,\"FM\",0", false},
        {"\"ISS\",0.09,145.99,\"FM\",0", false}, // under 0.1 MHz
        {"\"ISS\",300000.1,0,\"FM\",0", false},  // over 300 GHz
        {"\"ISS\",437.8,0.05,\"FM\",0", false},  // an uplink is 0 or in range
        {"\"ISS\",inf,0,\"FM\",0", false},
        {"\"ISS\",nan,0,\"FM\",0", false},
        {"\"ISS\",1e400,0,\"FM\",0", false},
        {"\"ISS\",437.8,0,\"FM\",2", false}, // inverting is 0 or 1
        {"\"ISS\",437.8,0,\"FM\",oui", false},
        {"\"\",437.8,0,\"FM\",0", false},  // no name
        {"\"ISS,437.8,0,\"FM\",0", false}, // an open quote
        {"\"IS\rS\",437.8,0,\"FM\",0", false}, // a control character: not a name
        {"\"ISS\",437.8,0,\"F\x01M\",0", false},
        {"\"ISS\",437.8,0,\"FM\t67 Hz\",0", true}, // a tab is a blank
    };
    for (const Case& c : cases) {
        const TransponderRead read = ParseTransponders(c.line);
        EXPECT_EQ(read.list.entries.size(), c.taken ? 1u : 0u) << c.line;
        EXPECT_EQ(read.refusedLines, c.taken ? std::vector<int>{} : std::vector<int>{1}) << c.line;
    }
}

TEST(Transponders, OneRefusedLineIsSaidInTheSingularAndManyAreCounted) {
    EXPECT_EQ(TransponderReadText(ParseTransponders("\"ISS\",1,2,\"FM\",0\nbad\n")),
              "transpon1.dat : ligne 2 refusée (format : \"NOM\",descente MHz,montée MHz,"
              "\"mode\",inversé 0/1).");
    // Thirteen bad lines: the message lists the first ten numbers and counts the other three.
    std::string many;
    for (int i = 0; i < 13; ++i)
        many += "bad\n";
    EXPECT_EQ(TransponderReadText(ParseTransponders(many)),
              "transpon1.dat : lignes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 et 3 autres refusées "
              "(format : \"NOM\",descente MHz,montée MHz,\"mode\",inversé 0/1).");
    // A file with no refused line gives an empty text.
    EXPECT_EQ(TransponderReadText(ParseTransponders("\"ISS\",1,2,\"FM\",0\n")), "");
}

TEST(Transponders, AFileOverTheLimitIsNotRead) {
    const std::string line = "\"ISS\",437.8,145.99,\"FM\",0\r\n";
    std::string text;
    // Whole lines are added until the text is larger than transpondersMaxBytes. Every line is
    // valid, so the empty entries show that a file over the limit is not parsed at all.
    while (text.size() <= transpondersMaxBytes)
        text += line;
    const TransponderRead read = ParseTransponders(text);
    EXPECT_TRUE(read.tooLarge);
    EXPECT_TRUE(read.list.entries.empty());
    EXPECT_EQ(TransponderReadText(read),
              "transpon1.dat : fichier trop grand (plus de 256 Ko), ignoré.");
}

TEST(Transponders, WrittenThenReadGiveTheSameList) {
    TransponderList list;
    list.comments = {"# en tête", "# Été"};
    list.entries = {Line("Qo-100", 10489.675, 2400.175, "SSB", false),
                    Line("Ao-7", 145.95, 432.15, "SSB/CW", true),
                    Line("Iss", 145.8, 0, "SSTV \"PD120\", FM", false)};
    // Writing upper-cases the names, doubles the quotes inside a mode, writes the flag as 0 or 1
    // and ends each line, comments included, with CRLF.
    const std::string text = TranspondersText(list);
    EXPECT_EQ(text, "# en tête\r\n# Été\r\n"
                    "\"QO-100\",10489.675,2400.175,\"SSB\",0\r\n"
                    "\"AO-7\",145.95,432.15,\"SSB/CW\",1\r\n"
                    "\"ISS\",145.8,0,\"SSTV \"\"PD120\"\", FM\",0\r\n");
    const TransponderRead read = ParseTransponders(text);
    EXPECT_TRUE(read.refusedLines.empty());
    EXPECT_EQ(read.list.entries, list.entries);
    EXPECT_EQ(read.list.comments, list.comments);
}

TEST(Transponders, FrequenciesNeverFollowTheLocale) {
    struct Case {
        const char* text;
        std::optional<double> mhz;
    };
    // Exponent form and blanks around the number are taken. A decimal comma, an empty text and a
    // leading plus sign are refused.
    const Case cases[] = {{"145.8", 145.8},   {" 10489.675 ", 10489.675},
                          {"1e3", 1000.0},    {"145,8", std::nullopt},
                          {"", std::nullopt}, {"+145.8", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadMHz(c.text), c.mhz) << c.text;
    // Frequencies are written with no trailing zeros, and zero as plain 0.
    EXPECT_EQ(MHzText(435.795), "435.795");
    EXPECT_EQ(MHzText(0), "0");
}

TEST(Transponders, TheFollowedTransponderIsTheSatellitesFirstLineElseItsBeacon) {
    TransponderList list;
    list.entries = {Line("Ao-7", 145.95, 432.15, "SSB/CW", true),
                    Line("Ao-7", 29.45, 145.9, "SSB/CW", false)};
    ElementList listB;
    // In list B, Co-55 has a beacon but no transponder line, Soleil has a beacon of 0 and Odd has
    // a NaN beacon.
    for (auto [name, beacon] : {std::pair{"Ao-7", 145.97},
                                {"Co-55", 436.8375},
                                {"Soleil", 0.0},
                                {"Odd", std::numeric_limits<double>::quiet_NaN()}}) {
        SatelliteElements e;
        e.name = name;
        e.beaconFrequency = beacon;
        listB.entries.push_back(e);
    }
    struct Case {
        const char* satellite;
        std::optional<Transponder> followed;
    };
    // Ao-7 has two transponder lines, and the first one in the list is the one followed. Co-55's
    // beacon becomes a line with uplink 0, mode "Balise" and no inversion.
    const Case cases[] = {
        {"Ao-7", list.entries[0]},
        {"AO-7", list.entries[0]}, // names compare in upper case
        {"Co-55", Line("Co-55", 436.8375, 0, "Balise", false)},
        {"Soleil", std::nullopt}, // a beacon of 0: nothing to tune
        {"Odd", std::nullopt},
        {"Absent", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FollowedTransponder(list, listB, c.satellite), c.followed) << c.satellite;
}

} // namespace
} // namespace nuvek
