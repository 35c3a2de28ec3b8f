/*
 * Tests ReadBulletinContents, which scans bulletin text for each satellite's name and epoch,
 * recognising several formats, and names the formats met in formatText.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "files/bulletin_contents.h"

namespace nuvek {
namespace {

BulletinContents Read(const std::string& text) {
    std::istringstream in(text);
    return ReadBulletinContents(in);
}

TEST(BulletinContents, EachFormatGivesItsNameAndEpoch) {
    const BulletinContents contents =
        Read("Satellite: AO-40\r\n"
             "Catalog number: 26609\r\n"
             "Epoch time:      05060.50000000\r\n"
             "Satellite: FO-29\r\n"
             "Epoch-Year: 2004\r\n"
             "Epoch-Day: 123.25\r\n"
             "NOAA 15\r\n"
             "1 25338U 98030A   06001.00000000  .00000100  00000-0  10000-3 0  1234\r\n"
             "#UO-11    98130.50000000\r\n");
    ASSERT_EQ(contents.entries.size(), 4u);
    EXPECT_EQ(contents.entries[0].name, "AO-40");
    EXPECT_EQ(contents.entries[0].format, ContentsEntry::Amsat);
    EXPECT_EQ(contents.entries[0].year, 5);
    EXPECT_DOUBLE_EQ(contents.entries[0].day, 60);
    EXPECT_EQ(contents.entries[1].name, "FO-29");
    EXPECT_EQ(contents.entries[1].year, 2004);
    EXPECT_DOUBLE_EQ(contents.entries[1].day, 123.25);
    EXPECT_EQ(contents.entries[2].name, "NOAA 15");
    EXPECT_EQ(contents.entries[2].year, 6);
    EXPECT_EQ(contents.entries[2].day, 1);
    EXPECT_EQ(contents.entries[3].name, "UO-11");
    EXPECT_EQ(contents.entries[3].year, 98);
    EXPECT_EQ(contents.entries[3].day, 130);
    EXPECT_EQ(contents.formatText, "AMSAT et 2line et UOSAT");
}

TEST(BulletinContents, TheLineAfterDecode2IsSkipped) {
    // "1 not a set" follows the decode line, so it is skipped rather than read as a set; only AO-7
    // is found, and empty input gives no entries.
    const BulletinContents contents =
        Read("decode 2 lines\n1 not a set\nAO-7\n1 07530U 74089B   26100.00000000\n");
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].name, "AO-7");
    EXPECT_TRUE(Read("").entries.empty());
}

} // namespace
} // namespace nuvek
