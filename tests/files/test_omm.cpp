/*
 * Tests ReadSets, which reads a stream of element sets and tells the format by content: two-line
 * sets, CSV, XML or JSON. For each set it gives the consumer the identity through wantSet and then
 * the full set through takeSet. Every format must give the same elements as the matching two-line
 * set. The tests also check the text fields kept as published, catalogue numbers, epoch texts, the
 * messages for damaged documents and CSV quoting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "files/bulletin.h"
#include "files/omm.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

// Accepts every set and records each identity asked and each set taken, so tests can count the
// calls and check what wantSet saw before the fields.
struct AllSets : BulletinConsumer {
    std::vector<SetIdentity> asked;
    std::vector<BulletinSet> sets;
    bool wantSet(const SetIdentity& identity, SetFormat) override {
        asked.push_back(identity);
        return true;
    }
    bool takeSet(const BulletinSet& set) override {
        sets.push_back(set);
        return true;
    }
};

struct Read {
    ReadResult result;
    std::vector<BulletinSet> sets;
    std::vector<SetIdentity> asked;
};

Read ReadTextSets(const std::string& text) {
    std::istringstream in(text);
    AllSets all;
    ReadResult result = ReadSets(in, all);
    return {result, all.sets, all.asked};
}

Read ReadFixture(const std::string& name) {
    // Binary mode passes CR LF bytes to the reader unchanged. EXPECT instead of ASSERT lets the
    // helper still return, and a missing file then reads as an empty stream.
    std::ifstream in(test::testData("omm/" + name), std::ios::binary);
    EXPECT_TRUE(in) << name;
    AllSets all;
    ReadResult result = ReadSets(in, all);
    return {result, all.sets, all.asked};
}

const std::string ao7TwoLines =
    "OSCAR 7 (AO-7)\r\n"
    "1 07530U 74089B   26228.29930727 -.00000049  00000+0 -13279-4 0  9992\r\n"
    "2 07530 101.9919 242.1742 0012360  18.4320 352.6587 12.53699110368054\r\n";

// Half a microsecond of a day: two epochs closer than this are the same to the microsecond.
constexpr double halfMicrosecondDays = 0.5e-6 / 86400;

// Names, catalogue number and columns 4 to 11 must match exactly. The epoch day may differ by half
// a microsecond because the other formats carry the epoch to the microsecond. The set must also
// pass its checksum.
void ExpectSameElements(const BulletinSet& set, const BulletinSet& reference,
                        const std::string& what) {
    SCOPED_TRACE(what);
    const SatelliteElements &e = set.elements, &r = reference.elements;
    EXPECT_EQ(set.name, reference.name);
    EXPECT_EQ(set.rawName, reference.rawName);
    EXPECT_EQ(set.catalogueNumber, reference.catalogueNumber);
    EXPECT_EQ(e.name, r.name);
    EXPECT_EQ(e.epochYear, r.epochYear);
    EXPECT_NEAR(e.epochDay, r.epochDay, halfMicrosecondDays);
    for (int k = 4; k <= 11; ++k)
        EXPECT_DOUBLE_EQ(e.column(k), r.column(k)) << "column " << k;
    EXPECT_TRUE(set.passesChecksum());
}

TEST(OmmSets, EveryFormatGivesTheElementsOfTheTwoLineSet) {
    const Read tle = ReadTextSets(ao7TwoLines);
    ASSERT_TRUE(tle.result.ok());
    ASSERT_EQ(tle.sets.size(), 1u);
    const BulletinSet& reference = tle.sets[0];
    EXPECT_EQ(reference.catalogueNumber, 7530);
    EXPECT_DOUBLE_EQ(reference.elements.decay, -0.00000049);

    // A CSV file named .txt and a bulletin named .json are told by their content.
    for (const char* file :
         {"AO7.csv", "AO7.xml", "AO7.json", "AO7_SHUFFLED.txt", "AO7_TLE.json"}) {
        const Read omm = ReadFixture(file);
        EXPECT_TRUE(omm.result.ok()) << file << ": " << omm.result.error;
        EXPECT_EQ(omm.result.setsFound, 1) << file;
        ASSERT_EQ(omm.sets.size(), 1u) << file;
        ExpectSameElements(omm.sets[0], reference, file);
        ASSERT_EQ(omm.asked.size(), 1u);
        // The name and the number are known before the fields.
        EXPECT_EQ(omm.asked[0].rawName, "OSCAR 7 (AO-7)");
        EXPECT_EQ(omm.asked[0].catalogueNumber, 7530);
        EXPECT_EQ(omm.sets[0].published[OmmField::ObjectId], "1974-089B") << file;
        EXPECT_EQ(omm.sets[0].published[OmmField::Epoch], "2026-08-16T07:11:00.148128") << file;
    }
}

TEST(OmmSets, ATwoLineSetKeepsItsPublishedRecord) {
    const Read tle = ReadTextSets(ao7TwoLines);
    ASSERT_EQ(tle.sets.size(), 1u);
    const PublishedElements& p = tle.sets[0].published;
    // Two-line fields are kept as text in OMM form. The implied exponents "-13279-4" and "00000+0"
    // become "-0.13279E-4" and "0.00000E+0". The element set number and the revolution number are
    // the digits before each line's checksum digit, 999 and 36805.
    const std::vector<std::pair<OmmField, std::string>> expected = {
        {OmmField::ObjectName, "OSCAR 7 (AO-7)"},
        {OmmField::ObjectId, "1974-089B"},
        {OmmField::Epoch, "2026-08-16T07:11:00.148128"},
        {OmmField::MeanMotion, "12.53699110"},
        {OmmField::Eccentricity, "0.0012360"},
        {OmmField::Inclination, "101.9919"},
        {OmmField::RaOfAscNode, "242.1742"},
        {OmmField::ArgOfPericenter, "18.4320"},
        {OmmField::MeanAnomaly, "352.6587"},
        {OmmField::EphemerisType, "0"},
        {OmmField::ClassificationType, "U"},
        {OmmField::NoradCatId, "7530"},
        {OmmField::ElementSetNo, "999"},
        {OmmField::RevAtEpoch, "36805"},
        {OmmField::Bstar, "-0.13279E-4"},
        {OmmField::MeanMotionDot, "-0.00000049"},
        {OmmField::MeanMotionDdot, "0.00000E+0"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(p[field], text) << ommFieldNames[static_cast<std::size_t>(field)];
    // Read back as an OMM record, it gives the same set.
    std::string error;
    // SetOfRecord reads the published record back, which must give the same set again.
    const auto again = SetOfRecord(p, error);
    ASSERT_TRUE(again) << error;
    ExpectSameElements(*again, tle.sets[0], "record of the two lines");
}

TEST(OmmSets, CatalogueNumbers) {
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"07530", 7530},         {"25544", 25544},        {"99999", 99999},
        {"A0000", 100000},       {"A0001", 100001},       {"H9999", 179999},
        {"J0000", 180000},       {"P0000", 230000},       {"Z9999", 339999},
        {"I0001", std::nullopt}, {"O0001", std::nullopt}, {"a0001", std::nullopt},
        {"1A001", std::nullopt}, {"", std::nullopt},      {"123456", std::nullopt},
    };
    for (const auto& [field, number] : cases)
        EXPECT_EQ(CatalogueNumber(field), number) << field;
}

TEST(OmmSets, TwoLineSetsWithoutNameLinesAreKnownByTheirCatalogueNumbers) {
    const std::string text =
        "1 A0001U 26001A   26228.29930727 -.00000049  00000+0 -13279-4 0  9992\n"
        "2 A0001 101.9919 242.1742 0012360  18.4320 352.6587 12.53699110368054\n"
        "1 07530U 74089B   26228.29930727 -.00000049  00000+0 -13279-4 0  9992\n"
        "2 07530 101.9919 242.1742 0012360  18.4320 352.6587 12.53699110368054\n";
    const Read read = ReadTextSets(text);
    ASSERT_EQ(read.sets.size(), 2u);
    // Without a name line, the name is the catalogue number in decimal, so "A0001" becomes
    // "100001" and "07530" becomes "7530".
    EXPECT_EQ(read.asked[0].rawName, "100001");
    EXPECT_EQ(read.asked[0].catalogueNumber, 100001);
    EXPECT_EQ(read.sets[0].elements.name, "100001");
    EXPECT_EQ(read.sets[0].published[OmmField::NoradCatId], "100001");
    EXPECT_EQ(read.sets[1].rawName, "7530");
    EXPECT_EQ(read.sets[1].catalogueNumber, 7530);
}

TEST(OmmSets, EpochTexts) {
    // The day of year counts from 1.0 at midnight of the first day. For example, 04:05:06.123456
    // adds 14706.123456 / 86400 to day 347. A trailing "Z" is accepted.
    const std::vector<std::tuple<std::string, int, double>> cases = {
        {"2026-01-01T00:00:00", 2026, 1.0},
        {"2026-12-13T04:05:06.123456", 2026, 347 + (4 * 3600 + 5 * 60 + 6.123456) / 86400},
        {"2024-12-31T12:00:00.000000Z", 2024, 366.5},
        {"2020-10-13T04:52:48.472320", 2020, 287.20333880},
    };
    for (const auto& [text, year, day] : cases) {
        const auto epoch = ReadOmmEpoch(text);
        ASSERT_TRUE(epoch) << text;
        EXPECT_EQ(epoch->year, year) << text;
        EXPECT_NEAR(epoch->day, day, halfMicrosecondDays) << text;
    }
    // Refused: month 13, a day the month lacks, no time part, hour 24, a bare decimal point,
    // letters after the fraction and a two-digit year.
    for (const char* bad :
         {"", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-01-01", "2026-01-01T24:00:00",
          "2026-01-01T00:00:00.", "2026-01-01T00:00:00.1x", "26-01-01T00:00:00"})
        EXPECT_FALSE(ReadOmmEpoch(bad)) << bad;
    // The text form always has six fraction digits. Negative, huge, infinite and NaN day values
    // give an empty text.
    EXPECT_EQ(OmmEpochText(2026, 228.29930727), "2026-08-16T07:11:00.148128");
    EXPECT_EQ(OmmEpochText(2024, 366.5), "2024-12-31T12:00:00.000000");
    EXPECT_EQ(OmmEpochText(2026, 1.0), "2026-01-01T00:00:00.000000");
    for (double damaged : {-1.0, 1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(OmmEpochText(2026, damaged), "") << damaged;
}

// Builds depth opening brackets followed by as many closing ones, so the nesting is complete but
// 10000 deep.
std::string Deep(char open, char close, int depth) {
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
}

std::string DeepXml(int depth) {
    std::string text = "<ndm>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</ndm>";
}

TEST(OmmSets, DamagedDocumentsGiveTheirMessageAndNoSet) {
    const std::string header = "OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,"
                               "RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY\n";
    const std::string row = "AO-7,2026-08-16T07:11:00.148128,12.5369911,.001236,101.9919,"
                            "242.1742,18.432,352.6587\n";
    const std::string unreadable = "Fichier d'éléments illisible : ";
    const std::string noSet = "Aucun jeu d'éléments dans le fichier";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"OBJECT_NAME,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
         "MEAN_ANOMALY\nAO-7,12.5,.001,101,242,18,352\n",
         unreadable + "colonne EPOCH absente"},
        {header + row + row.substr(0, row.size() - 1) + ",1\n",
         unreadable + "ligne 3 : champs en trop"},
        {header + row + row.substr(0, 40), unreadable + "ligne 3 incomplète"},
        {header + row + "\"AO-7,2026\n", unreadable + "ligne 3 mal formée"},
        {header + "AO-7,2026-08-16T07:11:00,douze,.001,101,242,18,352\n",
         unreadable + "valeur MEAN_MOTION incorrecte"},
        {header + "AO-7,16/08/2026,12.5,.001,101,242,18,352\n",
         unreadable + "valeur EPOCH incorrecte"},
        {"<ndm><omm><body><segment><data><meanElements><EPOCH>2026-08-16T07:11:00",
         unreadable + "XML mal formé"},
        {"<ndm><omm></ndm></omm>", unreadable + "XML mal formé"},
        {"<ndm><omm><body><segment><metadata><OBJECT_NAME>AO-7</OBJECT_NAME></metadata>"
         "</segment></body></omm></ndm>",
         unreadable + "valeur EPOCH absente"},
        {DeepXml(10000), unreadable + "imbrication trop profonde"},
        {Deep('[', ']', 10000), unreadable + "imbrication trop profonde"},
        {"[{\"OBJECT_NAME\": \"AO-7\",", unreadable + "JSON mal formé"},
        {"[{\"OBJECT_NAME\": \"AO-7\"} x]", unreadable + "JSON mal formé"},
        {"{\"OBJECT_NAME\": \"" + std::string(2000, 'A') + "\"}",
         unreadable + "valeur trop longue"},
        {"<!DOCTYPE html>\n<html><head><title>404</title></head><body><p>Not found<br>"
         "</body></html>\n",
         noSet},
        {"Error 503: service unavailable\n", noSet},
        {"", noSet},
        {"[]", noSet},
        {"{\"error\": \"no such group\"}", noSet},
    };
    for (const auto& [text, message] : cases) {
        const Read read = ReadTextSets(text);
        EXPECT_EQ(read.result.error, message) << text.substr(0, 200);
        EXPECT_TRUE(read.sets.empty()) << text.substr(0, 200);
        EXPECT_FALSE(read.result.ok());
    }
}

// The sample OMM files that the python3-sgp4 package installs, written by another program:
// Vanguard 1, whose two-line set the same package publishes.
TEST(OmmSets, ThePeerSampleFilesGiveVanguard1) {
    const std::filesystem::path directory = "/usr/lib/python3/dist-packages/sgp4";
    // The test is skipped, not failed, when the package's sample files are absent.
    if (!std::filesystem::exists(directory / "sample_omm.csv"))
        GTEST_SKIP() << "python3-sgp4 is not installed";
    const Read tle =
        ReadTextSets("VANGUARD 1\n"
                     "1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998\n"
                     "2 00005  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164218149\n");
    ASSERT_EQ(tle.sets.size(), 1u);
    for (const char* file : {"sample_omm.csv", "sample_omm.xml"}) {
        std::ifstream in(directory / file, std::ios::binary);
        AllSets all;
        const ReadResult result = ReadSets(in, all);
        EXPECT_TRUE(result.ok()) << file << ": " << result.error;
        ASSERT_EQ(all.sets.size(), 1u) << file;
        ExpectSameElements(all.sets[0], tle.sets[0], file);
        // The published text keeps the sample file's own form, "-.22483E-4", rather than the form
        // a two-line set would give.
        EXPECT_EQ(all.sets[0].published[OmmField::Bstar], "-.22483E-4");
    }
}

TEST(OmmSets, CsvRows) {
    // A quoted comma stays in its field and a doubled quote reads as one quote. The trailing comma
    // adds an empty fourth field, and an unclosed quote gives no row.
    EXPECT_EQ(SplitCsvRow("a,\"b,c\",\"d\"\"e\",")->size(), 4u);
    EXPECT_EQ((*SplitCsvRow("a,\"b,c\",\"d\"\"e\","))[2], "d\"e");
    EXPECT_FALSE(SplitCsvRow("a,\"b"));
    // CsvField quotes a value when needed, so that splitting it gives back the exact value, even
    // with commas, quotes or a leading blank.
    for (const char* value : {"plain", "RS-44 & BREEZE-KM R/B", "a,b", "say \"x\"", " edge"})
        EXPECT_EQ((*SplitCsvRow(CsvField(value)))[0], value);
}

} // namespace
} // namespace nuvek
