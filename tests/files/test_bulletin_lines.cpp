#include <gtest/gtest.h>

#include <sstream>

#include "files/bulletin.h"
#include "support/test_paths.h"

using namespace nuvek;

namespace {

std::vector<std::string> LinesOf(const std::string& bytes) {
    std::istringstream in(bytes);
    BulletinStream stream(in);
    std::vector<std::string> lines;
    while (auto line = stream.NextLine())
        lines.push_back(*line);
    return lines;
}

} // namespace

TEST(BulletinLines, CutsAtEveryLineEndAndTrimsBlanks) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::string longLine(250, '7');
    const std::vector<Case> cases = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"  a b  \r\n\tc \n", {"a b", "\tc"}},
        // Empty lines are kept whatever their line end: an empty line ends an AMSAT set.
        {"a\n\nb\r\n\r\nc\r\n\nd\n", {"a", "", "b", "", "c", "", "d"}},
        // An LF-only line before CR LF lines is a line of its own, not glued to the next.
        {"a\nb\r\nc", {"a", "b", "c"}},
        // Text after the last line end is the last line; a trailing CR is no part of it.
        {"a\r\nlast", {"a", "last"}},
        {"a\r\nlast\r", {"a", "last"}},
        {"a\r\n   ", {"a", ""}},
        // A CR alone does not end a line.
        {"a\rb\n", {"a\rb"}},
        {longLine + "\r\n" + longLine, {longLine, longLine}},
        {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(c.bytes), c.lines) << "bytes: " << c.bytes;
}

TEST(BulletinLines, MixedFileGivesEachLineOnce) {
    // The damaged bulletin mixes CR LF and LF-only lines: 66 lines, its 27th empty, the
    // last five LF-only ones separate.
    const auto lines = LinesOf(test::readFile(test::repoData("bulletins/BAD.TXT")));
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[25], "2 40931   6.0006 322.6653 0012733 338.8432 273.6875 14.79294310    03");
    EXPECT_EQ(lines[26], "");
    EXPECT_EQ(lines[27], "EYESAT A (AO-27)");
    EXPECT_EQ(lines[61], "NOAA-15");
    EXPECT_EQ(lines[65].substr(0, 8), "1 27607U");
}

TEST(BulletinLines, LargeFileStreamsThroughEveryLine) {
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    const auto lines = LinesOf(bytes);
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines[12345], "line 12345");
    EXPECT_EQ(lines.back(), "line 19999");
}

TEST(BulletinChecksum, CountsDigitsAndMinusSigns) {
    struct Case {
        std::string_view line;
        LastCharacter last;
        std::int64_t sum;
    };
    const Case cases[] = {
        {"", LastCharacter::Counted, 0},
        {"", LastCharacter::Left, 0},
        {"abc +.", LastCharacter::Counted, 0},
        {"1-2-3", LastCharacter::Counted, 8},
        {"1-2-3", LastCharacter::Left, 5},
        {"9", LastCharacter::Left, 0},
        // The published AO-7 line 1 sums to 172 before its checksum digit 2.
        {"1 07530U 74089B   26228.29930727 -.00000049  00000+0 -13279-4 0  9992",
         LastCharacter::Left, 172},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChecksumAdd(0, c.line, c.last), c.sum) << c.line;
    EXPECT_EQ(ChecksumAdd(300, "Checksum: 10"), 301);
}

TEST(BulletinYear, WidensTwoDigitYears) {
    const std::pair<double, double> cases[] = {{0, 2000},  {5, 2005},  {79, 2079},  {80, 1980},
                                               {98, 1998}, {99, 1999}, {100, 2000}, {2026, 2026}};
    for (auto [year, widened] : cases)
        EXPECT_EQ(WidenYear(year), widened) << year;
}

TEST(BulletinNames, NormalisesToEightCharactersAndKey) {
    struct Case {
        std::string_view raw, name, key;
    };
    const Case cases[] = {
        {"NOAA 15", "NOAA-15", "Noaa-15"},
        {"NOAA-15", "NOAA-15", "Noaa-15"},
        {"noaa 15", "NOAA-15", "Noaa-15"},
        {"AO 10", "AO-10", "Ao-10"},
        {"  AO-10  ", "AO-10", "Ao-10"},
        {"PHASE 3B (AO-10)", "PHASE-3B", "Phase-3b"},
        {"FENGYUN 1C", "FENGY-1C", "Fengy-1c"},
        {"METEOSAT 7", "METEOS-7", "Meteos-7"},
        {"HUBBLE SPACE TELESCOPE", "HUBBL-PE", "Hubbl-pe"},
        {"METEOR 3-5", "MET-3/5", "Met-3/5"},
        {"METEOR-M 2", "MET-M 2", "Met-m 2"},
        {"METEOR", "MET-", "Met-"},
        {"PAS 4", "PANAMS-4", "Panams-4"},
        {"HOT BIRD 2", "HOTBIR-2", "Hotbir-2"},
        {"HOT", "HOT", "Hot"},
        // Long names without a blank are cut at their first "-", or kept to eight
        // characters when they hold none.
        {"METEOSAT-12 (MTG-I1)", "METEO-12", "Meteo-12"},
        {"CUBEBUG-2", "CUBEBU-2", "Cubebu-2"},
        {"FOX-1CLIFF", "FOX-1-FF", "Fox-1-ff"},
        {"ABCDEFGH-", "ABCDEFG-", "Abcdefg-"},
        {"GREENCUBE", "GREENCUB", "Greencub"},
        // Names that escape the shortening keep at most nine characters in their key.
        {"METEOR PRIRODA 1", "MET-PRIRODA 1", "Met-priro"},
        {"", "", ""},
        {"(AO-7)", "", ""},
    };
    for (const Case& c : cases) {
        const NormalisedName n = NormaliseName(c.raw);
        EXPECT_EQ(n.name, c.name) << c.raw;
        EXPECT_EQ(n.key, c.key) << c.raw;
    }
}
