/*
 * Checks the published-record file as a round trip: records made by Record are written by
 * PublishedRecordsText and read back by ParsePublishedRecords, which must give equal records.
 * Damaged data lines are placed between a good header and a good line, to show that each bad line
 * is dropped alone and that a file with no header gives nothing. CatalogueNumberOf and FindInListB
 * are then checked on looking up records by list name and on matching a satellite's identity to an
 * index in list B.
 */
#include <gtest/gtest.h>

#include "files/published_records.h"

namespace nuvek {
namespace {

// Every field first gets the first three characters of its field name plus "1", so the columns all
// differ and any swap of columns on the round trip shows up. The name and catalogue number are
// then set, along with a B* written in exponent form and an empty object id.
PublishedRecord Record(const std::string& listName, const std::string& objectName,
                       const std::string& catalogue) {
    PublishedRecord r;
    r.listName = listName;
    for (std::size_t k = 0; k < ommFieldCount; ++k)
        r.published.values[k] = std::string(ommFieldNames[k]).substr(0, 3) + "1";
    r.published[OmmField::ObjectName] = objectName;
    r.published[OmmField::NoradCatId] = catalogue;
    r.published[OmmField::Bstar] = "-0.13279E-4";
    r.published[OmmField::ObjectId] = "";
    return r;
}

TEST(PublishedRecords, WrittenThenReadGiveTheSameRecords) {
    // The names hold an ampersand, an apostrophe, commas and doubled-up quotes, so the round trip
    // tests how the writer and the parser treat separators and quotes inside a field. The last
    // catalogue number has six digits.
    const std::vector<PublishedRecord> records = {
        Record("Ao-7", "OSCAR 7 (AO-7)", "7530"),
        Record("Rs-44", "RS-44 & BREEZE-KM R/B", "44909"),
        Record("Qo-100", "ES'HAIL 2", "43700"),
        Record("Big", "A \"QUOTED\", NAME", "339999"),
    };
    const std::string text = PublishedRecordsText(records);
    // The header line is comma-separated and starts with the list-name column, then the field
    // columns.
    EXPECT_TRUE(text.starts_with("LISTE_NOM,OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,"));
    EXPECT_EQ(ParsePublishedRecords(text), records);
    EXPECT_EQ(CatalogueNumberOf(records, "Big"), 339999);
    EXPECT_EQ(CatalogueNumberOf(records, "Qo-100"), 43700);
    // A list name found in no record gives 0, not an error.
    EXPECT_EQ(CatalogueNumberOf(records, "Nowhere"), 0);
}

TEST(PublishedRecords, DamagedLinesAreLeftOutOneByOne) {
    const std::vector<PublishedRecord> records = {Record("Ao-7", "OSCAR 7 (AO-7)", "7530"),
                                                  Record("Qo-100", "ES'HAIL 2", "43700")};
    const std::string text = PublishedRecordsText(records);
    // Lines end with CRLF, and the +2 steps past both characters. Each slice therefore keeps its
    // own line ending, so the header and the two lines can be joined again in any order.
    const auto firstEnd = text.find("\r\n") + 2;
    const auto secondEnd = text.find("\r\n", firstEnd) + 2;
    const std::string header = text.substr(0, firstEnd),
                      ao7 = text.substr(firstEnd, secondEnd - firstEnd),
                      qo100 = text.substr(secondEnd);
    // In the "field too many" case the CRLF is cut off before ",x" is added, so the extra field
    // stays on the same line.
    const std::vector<std::string> damaged = {
        ao7.substr(0, 30) + "\r\n",               // cut short
        "\"Ao-7,unterminated\r\n",                // open quote
        "," + ao7.substr(ao7.find(',') + 1),      // no list name
        ao7.substr(0, ao7.size() - 2) + ",x\r\n", // a field too many
        std::string(10000, 'x') + "\r\n",         // far too long
    };
    // Each damaged form takes the place of the first data line. The Qo-100 line after it must
    // still be read, so one bad line never takes its neighbours with it.
    for (const std::string& bad : damaged) {
        const auto read = ParsePublishedRecords(header + bad + qo100);
        ASSERT_EQ(read.size(), 1u) << bad.substr(0, 60);
        EXPECT_EQ(read[0], records[1]);
    }
    // A file without its header gives nothing.
    EXPECT_TRUE(ParsePublishedRecords(ao7 + qo100).empty());
    // A later line of the same satellite replaces the earlier.
    EXPECT_EQ(ParsePublishedRecords(header + ao7 + qo100 + ao7).size(), 2u);
}

TEST(PublishedRecords, PublishedSetsFoundInListB) {
    ElementList listB;
    for (const char* name :
         {"Soleil", "Ao-7", "Ao-10", "Uo-11", "Iss", "Rs-44", "Qo-100", "Noaa-20"})
        listB.entries.push_back(SatelliteElements{.name = name});
    const std::vector<PublishedRecord> records = {Record("Rs-44", "RS-44 & BREEZE-KM R/B", "44909"),
                                                  Record("Qo-100", "ES'HAIL 2", "43700")};
    // SetIdentity is built from the normalised name, the raw name and the catalogue number, in
    // that order.
    const auto identity = [](const std::string& raw, std::int64_t number) {
        return SetIdentity{NormaliseName(raw), raw, number};
    };
    // Each case gives a raw name, a catalogue number (0 for none) and the expected index in listB,
    // or nullopt for no match. ES'HAIL 2 finds Qo-100 at 6 only with the records' number 43700,
    // and with 0 it finds nothing. "UNCLOSED (AO-7" still finds Ao-7 without its closing
    // parenthesis.
    const std::vector<std::tuple<std::string, std::int64_t, std::optional<std::size_t>>> cases = {
        {"ISS (ZARYA)", 25544, 4},      // its key
        {"NOAA 20 (JPSS-1)", 43013, 7}, // its key, before the parentheses
        {"OSCAR 7 (AO-7)", 7530, 1},    // the name in parentheses
        {"PHASE 3B (AO-10)", 14129, 2},
        {"UOSAT 2 (UO-11)", 0, 3},
        {"ES'HAIL 2", 43700, 6}, // the catalogue number of the records
        {"RS-44 & BREEZE-KM R/B", 44909, 5},
        {"ES'HAIL 2", 0, std::nullopt}, // a number unknown to the file
        {"FUNCUBE-1 (AO-73)", 39444, std::nullopt},
        {"WHO ()", 1, std::nullopt},
        {"UNCLOSED (AO-7", 0, 1},
    };
    for (const auto& [raw, number, at] : cases)
        EXPECT_EQ(FindInListB(listB, records, identity(raw, number)), at) << raw;
}

} // namespace
} // namespace nuvek
