/*
 * Checks the comma-separated item reading and writing shared by the program's text files, then the
 * configuration file, station file and screen file built on it. Most file tests parse a text,
 * check fields, then write it back and compare with the input byte for byte, so a reader and its
 * writer must change together. Older station and screen files lack their last items, and the cases
 * pin down how they still read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "files/config_file.h"
#include "files/station_file.h"
#include "files/text_items.h"

using namespace nuvek;

TEST(TextItems, SplitsQuotedAndUnquotedItemsAcrossLines) {
    const std::vector<std::string> expected = {"a, with comma", "12.5", "", "last", "", "x"};
    // Blanks around unquoted items are trimmed, a comma before a line end yields an empty item,
    // and an empty line yields one empty item of its own.
    EXPECT_EQ(SplitItems("\"a, with comma\", 12.5 ,\r\n\"last\"\r\n\r\nx"), expected);
    // The final line end after a trailing comma adds no further item.
    EXPECT_EQ(SplitItems("1,2,\n"), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_TRUE(SplitItems("").empty());
    // An unterminated quote keeps the rest of its line as the item.
    EXPECT_EQ(SplitItems("\"open, end\n2"), (std::vector<std::string>{"open, end", "2"}));
}

TEST(TextItems, RecordWriterUsesThePointAndQuotesStrings) {
    RecordWriter out;
    out.number(48.5f).text("N, note").number(-0.25).number(12).endLine().text("").endLine();
    // Numbers lose a leading zero (-.25), text is always quoted even when empty, and endLine
    // writes CR LF with no comma before it.
    EXPECT_EQ(out.str(), "48.5,\"N, note\",-.25,12\r\n\"\"\r\n");
}

namespace {
const char* const goodConfig = "# NUVEK919 configuration, with a comma\r\n"
                               "c:\\nuvek\\elements\r\n"
                               "C:\\NUVEK\\DATA\r\n"
                               "C:\\NUVEK\\CARTES\r\n"
                               "C:\\NUVEK\\TRACES\r\n"
                               "C:\\NUVEK\\TABLES\r\n"
                               "C:\\NUVEK\\RESERVE\r\n"
                               "C:\\AMATCOM\r\n"
                               "2451453\r\n"
                               "anything after is ignored\r\n";
}

TEST(ConfigFile, ReadsEightItemsSkippingCommentPiecesOnly) {
    // The comma in the comment makes " with a comma" a piece of its own, which does not
    // begin with "#" and so is taken as the first directory.
    auto config = ParseConfigFile(goodConfig);
    ASSERT_TRUE(config);
    // Values come back trimmed and upper-cased; the comment piece shifts every later item by one,
    // so the lowercase elements line lands in dataDir.
    EXPECT_EQ(config->paths.elementsDir, "WITH A COMMA");
    EXPECT_EQ(config->paths.dataDir, "C:\\NUVEK\\ELEMENTS");
    EXPECT_EQ(config->paths.modemProgramDir, "C:\\NUVEK\\RESERVE");
    EXPECT_DOUBLE_EQ(config->versionDayNumber, 0); // "C:\AMATCOM" reads as no number
}

TEST(ConfigFile, EmptyLineIsAnEmptyValueAndMissingItemsFail) {
    // "#c" is skipped, then the empty third line counts as dataDir, leaving exactly eight items.
    auto config = ParseConfigFile("#c\nC:\\A\\E\n\nC:\\A\\M\nC:\\A\\T\nC:\\A\\S\nC:\\A\\R\n"
                                  "C:\\X\n2451453\n");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->paths.elementsDir, "C:\\A\\E");
    EXPECT_EQ(config->paths.dataDir, "");
    EXPECT_EQ(config->paths.mapsDir, "C:\\A\\M");
    EXPECT_DOUBLE_EQ(config->versionDayNumber, 2451453);
    // Three items are too few, and an empty text has none, so both fail.
    EXPECT_FALSE(ParseConfigFile("C:\\A\nC:\\B\n2451453\n"));
    EXPECT_FALSE(ParseConfigFile(""));
}

// The installation directory is what precedes the last backslash of mapsDir; a maps directory
// directly under the drive root gives an empty string, not "C:".
TEST(ConfigFile, InstallationDirIsTheParentOfTheMapsDirectory) {
    ProgramPaths paths;
    paths.mapsDir = "C:\\NUVEK\\CARTES";
    EXPECT_EQ(InstallationDirOf(paths), "C:\\NUVEK");
    paths.mapsDir = "C:\\CARTES";
    EXPECT_EQ(InstallationDirOf(paths), "");
}

TEST(ConfigFile, RepairRewritesTheFirstFiveItemsWithABackslashCommentsIncluded) {
    const std::string text = "# old place D:\\OLD\\PLACE\r\n"
                             "D:\\OLD\\ELEMENTS\r\nD:\\OLD\\DATA\r\nD:\\OLD\\CARTES\r\n"
                             "D:\\OLD\\TRACES\r\nD:\\OLD\\TABLES\r\nD:\\OLD\\RESERVE\r\n"
                             "2451453\r\n";
    // Each of the first five items, the comment line among them, keeps its last backslash
    // component under the new directory: "D:\OLD\ELEMENTS" becomes "C:\NEW\ELEMENTS" and "# old
    // place D:\OLD\PLACE" becomes "C:\NEW\PLACE"; items from TABLES on stay as written.
    EXPECT_EQ(RepairedConfigText(text, "C:\\NEW"),
              "C:\\NEW\\PLACE\r\n"
              "C:\\NEW\\ELEMENTS\r\nC:\\NEW\\DATA\r\nC:\\NEW\\CARTES\r\nC:\\NEW\\TRACES\r\n"
              "D:\\OLD\\TABLES\r\nD:\\OLD\\RESERVE\r\n2451453\r\n");
}

namespace {
// Three records: the station's position, notes and offsets; the run's texts and menu choices; then
// a number, the system directory, the orbit model and the radio flag.
const char* const stationText =
    "48.85,\"48°51' N\",-2.35,\"2°21' E\",35,\"Q9ZZ\",\"JN18EU\",5,\"-1\",\"\"\r\n"
    "\"continuer\",\"rien\",\"\",\"tempo\",0,\"Ao-10\",1,24,3,1,\"A\"\r\n"
    "0,0,1.5,\"/usr\",1,1\r\n";
}

TEST(StationFile, ReadsEveryFieldAndWritesTheSameText) {
    Program program;
    ASSERT_TRUE(ParseStationFile(stationText, program));
    EXPECT_FLOAT_EQ(program.station.latitude, 48.85f);
    EXPECT_EQ(program.station.longitudeNote, "2°21' E");
    EXPECT_EQ(program.station.antennaAltitude, 35);
    EXPECT_EQ(program.station.utcOffset, "-1");
    EXPECT_EQ(program.station.startDelay, "tempo");
    EXPECT_EQ(program.menu.satellite, "Ao-10");
    EXPECT_EQ(program.menu.mode, 1);
    EXPECT_EQ(program.menu.durationHours, 24);
    EXPECT_EQ(program.menu.displayType, 3);
    EXPECT_EQ(program.run.lastDisplayType, 1);
    EXPECT_EQ(program.station.listChoice, "A");
    EXPECT_FLOAT_EQ(program.station.reservedNumber, 1.5f);
    EXPECT_EQ(program.station.systemDir, "/usr");
    EXPECT_EQ(program.station.orbitModel, OrbitModel::Sgp4);
    EXPECT_EQ(program.station.radioConnected, 1);
    // The last display type is written from the menu memory, which only the exit sets.
    program.menu.lastDisplayType = 1;
    // The written text must equal the parsed text exactly, quoting and number forms included.
    EXPECT_EQ(StationFileText(program), stationText);
}

TEST(StationFile, OrbitModelAndRadioLinkAreTheLastItemsAndOlderFilesReadAsKeplerianAndOff) {
    // Cuts the final ",1,1\r\n", so each case supplies the orbit model and radio items after
    // "/usr".
    const std::string before = std::string(stationText).substr(0, std::strlen(stationText) - 6);
    struct Case {
        std::string lastItems;
        bool read;
        OrbitModel model;
        short radio;
    };
    // A missing item reads as Kepler and radio off; only 0 and 1 are accepted, and any other value
    // makes the whole read fail.
    const Case cases[] = {
        {"\r\n", true, OrbitModel::Kepler, 0}, // a file written before either choice
        {",0\r\n", true, OrbitModel::Kepler, 0},    {",1\r\n", true, OrbitModel::Sgp4, 0},
        {",2\r\n", false, OrbitModel::Kepler, 0},   {",x\r\n", false, OrbitModel::Kepler, 0},
        {",1,1\r\n", true, OrbitModel::Sgp4, 1},    {",0,0\r\n", true, OrbitModel::Kepler, 0},
        {",0,2\r\n", false, OrbitModel::Kepler, 0},
    };
    for (const Case& c : cases) {
        Program program;
        EXPECT_EQ(ParseStationFile(before + c.lastItems, program), c.read) << c.lastItems;
        if (c.read) {
            EXPECT_EQ(program.station.orbitModel, c.model) << c.lastItems;
            EXPECT_EQ(program.station.radioConnected, c.radio) << c.lastItems;
        }
    }
}

TEST(StationFile, RewriteDuringTheRunKeepsTheMenuReadAtStart) {
    Program program;
    ASSERT_TRUE(ParseStationFile(stationText, program));
    // With copyTaken set, the writer takes satellite and duration from the copies, so clearing the
    // live menu during the run does not reach the file.
    program.menu.copyTaken = true;
    program.menu.satelliteCopy = "Ao-10";
    program.menu.durationHoursCopy = 24;
    program.menu.satellite = "";
    program.menu.durationHours = 0;
    const std::string written = StationFileText(program);
    EXPECT_NE(written.find(",\"Ao-10\",1,24,3,"), std::string::npos) << written;
}

TEST(StationFile, StringsWithCommasSurviveAndMissingItemsFail) {
    Program program;
    ASSERT_TRUE(ParseStationFile(stationText, program));
    program.station.bbsName = "F6XYZ, Paris";
    Program again;
    // The comma survives because strings are written quoted; a file of three items fails to read.
    ASSERT_TRUE(ParseStationFile(StationFileText(program), again));
    EXPECT_EQ(again.station.bbsName, "F6XYZ, Paris");
    EXPECT_EQ(again.station.systemDir, "/usr");
    EXPECT_FALSE(ParseStationFile("48.85,\"N\",-2.35\r\n", again));
}

namespace {
// The fourteen lines that came before the names on the maps.
std::string ScreenLinesBeforeNames() {
    // The first two records hold screen and window values; the twelve numbers fill geometry so
    // that 4 lands in [4][0], 10 in [1][2] and 60 in [6][2].
    std::string text = "640,480,0\r\n120,150,9685,7290,2,1\r\n";
    for (int v : {1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60})
        text += std::to_string(v) + "\r\n";
    return text;
}
} // namespace

TEST(ScreenFile, RoundTripsFifteenLines) {
    for (const bool names : {false, true}) {
        // The fifteenth line holds the names flag as 0 or 1, and writing reproduces the whole
        // text.
        const std::string text = ScreenLinesBeforeNames() + (names ? "1" : "0") + "\r\n";
        ScreenSettings screen;
        ASSERT_TRUE(ParseScreenFile(text, screen));
        EXPECT_EQ(screen.screenWidth, 640);
        EXPECT_EQ(screen.windowWidth, 9685);
        EXPECT_EQ(screen.windowState, 2);
        EXPECT_EQ(screen.satelliteImageStyle, 1);
        EXPECT_EQ(screen.geometry[4][0], 4);
        EXPECT_EQ(screen.geometry[1][2], 10);
        EXPECT_EQ(screen.geometry[6][2], 60);
        EXPECT_EQ(screen.satelliteNames, names);
        EXPECT_EQ(ScreenFileText(screen), text);
    }
    ScreenSettings screen;
    EXPECT_FALSE(ParseScreenFile("640,480,0\r\n", screen));
}

TEST(ScreenFile, TheNamesOnTheMapsComeLastSoThatFilesOfEitherAgeRead) {
    struct Case {
        const char* what;
        std::string text;
        bool read;
        bool names;
    };
    const std::string before = ScreenLinesBeforeNames();
    // A missing or empty fifteenth line reads as names off; any value other than 0 or 1 fails the
    // read.
    const Case cases[] = {
        {"a file from before the names", before, true, false},
        {"one with an empty line after", before + "\r\n", true, false},
        {"names on", before + "1\r\n", true, true},
        {"names off", before + "0\r\n", true, false},
        {"damaged: names 7", before + "7\r\n", false, false},
        {"damaged: names not a number", before + "oui\r\n", false, false},
    };
    for (const Case& c : cases) {
        ScreenSettings screen;
        screen.satelliteNames = true; // a failed read changes nothing
        EXPECT_EQ(ParseScreenFile(c.text, screen), c.read) << c.what;
        EXPECT_EQ(screen.satelliteNames, c.read ? c.names : true) << c.what;
    }
    // What a reader from before reads is what it wrote: the new line follows its fourteen.
    ScreenSettings screen;
    ASSERT_TRUE(ParseScreenFile(before, screen));
    screen.satelliteNames = true;
    // The names line is written after the fourteen older ones, so the prefix an older reader sees
    // is unchanged.
    EXPECT_EQ(ScreenFileText(screen).substr(0, before.size()), before);
}

namespace nuvek {
namespace {

// A single whose seven-digit text reads back as a neighbouring single (a station set
// from its locator, -2.291667) is written with the digits it needs.
TEST(StationFile, SinglesReadBackExactly) {
    // Each value is written, read back by ItemReader and narrowed to float, and must equal the
    // original exactly, whatever digits that takes.
    for (float value : {-2.2916667f, 48.854168f, 48.85f, 1.5f, -179.99998f, 3.0e-7f}) {
        RecordWriter out;
        out.number(value);
        ItemReader in(out.str());
        EXPECT_EQ(static_cast<float>(in.number()), value) << out.str();
    }
    RecordWriter plain;
    plain.number(48.85f);
    // A value that already reads back exactly gets no extra digits.
    EXPECT_EQ(plain.str(), "48.85");
}

} // namespace
} // namespace nuvek
