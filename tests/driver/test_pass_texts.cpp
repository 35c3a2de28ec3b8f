/*
 * Tests the text builders for pass listings: the orbit header scaled to the screen, pass durations
 * and decay texts, direction letters from where a pass crossed the station's parallel and
 * meridian, how tracking records those crossings point by point, the sorted and laid-out next
 * acquisitions, how many of them fit, and the geostationary notice. Each builder is called
 * directly on chosen values, with no cycle running.
 */
#include <gtest/gtest.h>

#include "driver/pass_texts.h"
#include "views/tables.h"

namespace nuvek {
namespace {

TEST(PassTextsTest, OrbitHeaderOnScreenFollowsTheScale) {
    EXPECT_EQ(OrbitHeaderScreenText(1, "Jeudi", 20, 8, 2026, 1234),
              "       ------ Jeudi      ------  20/08/2026 ------ ORBITE : 1234    ------");
    // A wider screen gets more blanks and dashes: 7 x 1.5 = 10.5 rounds to 10 (halves to
    // even), 6 x 1.5 = 9, 11 x 1.5 = 16.5 -> 16, 8 x 1.5 = 12.
    EXPECT_EQ(OrbitHeaderScreenText(1.5, "Lundi", 1, 2, 2027, 7),
              std::string(10, ' ') + "--------- Lundi" + std::string(11, ' ') +
                  "------  01/02/2027 --------- ORBITE : 7" + std::string(11, ' ') + "---------");
}

TEST(PassTextsTest, DurationsAndDecay) {
    // 754 s = 12 min 34 s.
    EXPECT_EQ(PassDurationText(754), "00h12m34");
    // A pass across UTC midnight: 23:55:00 to 00:05:00.
    EXPECT_EQ(PassDurationText(300 - 86100), "00h10m00");
    // 10859 s = 3 h + 59 s, so the minutes read 00.
    EXPECT_EQ(PassDurationText(3 * 3600 + 59), "03h00m59");
    // An empty reason gives the decay text; any other reason takes its place. Both end with 22
    // blanks.
    EXPECT_EQ(DecayTableText(""),
              "------->> s'est volatilisé dans l'atmosphère!! (altitude < 10km)" +
                  std::string(22, ' '));
    EXPECT_EQ(DecayTableText("éléments refusés par SGP4 (orbite impossible)"),
              "------->> éléments refusés par SGP4 (orbite impossible)" + std::string(22, ' '));
    EXPECT_EQ(DecayMessage("Ao-10"), "Impossible,Ao-10 s'est volatilisé!!");
}

TEST(PassTextsTest, DirectionFromTheCrossings) {
    struct Case {
        double startLat, endLat;
        PassCrossing crossing;
        const char* expected;
    };
    const Case cases[] = {
        // Crossed neither line: West when the pass began West of the station.
        {10, 60, {200, 100, 1, 1}, "S>o>N"},
        {60, 10, {200, 100, 1, -1}, "N>e>S"},
        // Crossed the meridian only.
        {10, 60, {200, 5, 1, 1}, "S>o>N"},
        {10, 60, {200, 5, -1, -1}, "S>o>N"},
        {10, 60, {200, 5, 1, -1}, "S>e>N"},
        {10, 60, {200, 5, -1, 1}, "S>e>N"},
        // Crossed the parallel only.
        {10, 60, {3, 100, 1, 0}, "S>o>N"},
        {10, 60, {3, 100, 1, -1}, "S>e>N"},
        // Crossed both: the side where it crossed the parallel.
        {60, 10, {4, -2, 1, 1}, "N>o>S"},
        {60, 10, {-4, -2, 1, 1}, "N>e>S"},
        {60, 10, {-4, 120, 1, 1}, "N>e>S"},
        {60, 10, {250, 100, 1, 1}, "N>e>S"},
    };
    // A failure prints the two crossing fields so the case can be found.
    for (const Case& c : cases)
        EXPECT_EQ(DirectionText(c.startLat, c.endLat, c.crossing), c.expected)
            << c.crossing.atStationLatitude << " " << c.crossing.atStationLongitude;
}

TEST(PassTextsTest, TrackingSetsTheSignsOnItsSecondPointThenWatchesTheCrossings) {
    // Leftover values show that the second point, not the first, resets them.
    PassCrossing c{7, 8, 1, 1}; // left over from a previous pass
    int count = 1;
    // Acquisition point: only counted.
    TrackDirection(c, count, 30, 20, 48.8, -2.3);
    EXPECT_EQ(count, 2);
    // Second point: memories reset, signs taken (station North and East of the satellite).
    TrackDirection(c, count, 31, 19, 48.8, -2.3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(c.atStationLatitude, 200);
    EXPECT_EQ(c.atStationLongitude, 100);
    EXPECT_EQ(c.latitudeSign, -1);
    EXPECT_EQ(c.longitudeSign, 1);
    // Crosses the station's parallel at 10° West of it.
    TrackDirection(c, count, 50, 7.7, 48.8, -2.3);
    EXPECT_EQ(count, 4);
    EXPECT_DOUBLE_EQ(c.atStationLatitude, 10);
    EXPECT_EQ(c.atStationLongitude, 100);
    // Then its meridian.
    TrackDirection(c, count, 60, -3, 48.8, -2.3);
    EXPECT_EQ(count, 4);
    EXPECT_NEAR(c.atStationLongitude, 11.2, 1e-9);
    EXPECT_EQ(DirectionText(30, 60, c), "S>o>N");
}

TEST(PassTextsTest, NextAcquisitionsByDateTiesInTableOrder) {
    // Stamps read as year, month, day, hours, minutes, seconds. Ao-7 and Fo-29 share 10:15:00 and
    // must keep their input order.
    std::vector<Acquisition> entries{{"Ao-7", "20260820101500", "00h10m00"},
                                     {"Iss", "20260820080000", "00h05m00"},
                                     {"Fo-29", "20260820101500", "00h11m00"},
                                     {"So-50", "20260819235959", "00h12m00"}};
    SortAcquisitions(entries);
    std::vector<std::string> names;
    for (const Acquisition& a : entries)
        names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"So-50", "Iss", "Ao-7", "Fo-29"}));

    EXPECT_EQ(NextAcquisitionsTitle(4), "  LES  4  PROCHAINES ACQUISITIONS SONT:");
    // After sorting, entries[1] is Iss.
    const std::vector<TextPiece> pieces = NextAcquisitionPieces(entries[1]);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].text, "Iss");
    EXPECT_EQ(pieces[1].column, 13);
    EXPECT_EQ(pieces[1].text, "le 20/08 à 08h00m00");
    EXPECT_EQ(pieces[2].column, 32);
    EXPECT_EQ(pieces[2].text, "durée 00h05m00");
    EXPECT_EQ(pieces[3].column, 47);
}

TEST(PassTextsTest, TheSummaryIsCutToTheTable) {
    struct Case {
        int entries, rows;
        double scaleY;
        int shown;
    };
    // With 22 rows at scale 1 at most 5 entries are shown, and with 33 rows at scale 1.5 at most
    // 14. Fewer entries show them all, and 0 shows none.
    const Case cases[] = {{5, 22, 1, 5},     {6, 22, 1, 5},     {10, 22, 1, 5},
                          {20, 33, 1.5, 14}, {10, 33, 1.5, 10}, {0, 22, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AcquisitionsShown(c.entries, c.rows, c.scaleY), c.shown)
            << c.entries << " " << c.rows;
}

TEST(PassTextsTest, GeostationaryNoticeNamesAndTail) {
    // Only the name and mean motion are set. The sets at 1.0027 are named and Iss at 15.5 is left
    // out.
    auto satellite = [](const char* name, double meanMotion) {
        SatelliteElements e;
        e.name = name;
        e.meanMotion = meanMotion;
        return e;
    };
    ElementList list;
    list.entries = {satellite("Iss", 15.5), satellite("Qo-100", 1.0027)};
    EXPECT_EQ(GeostationaryNotice(list),
              (std::array<std::string, 4>{"Qo-100", "", "Ce satellite est stationnaire,donc",
                                          "toujours au même point."}));
    // Past 40 characters the names go on a second line, which loses its final "/".
    list.entries = {satellite("Goes-18", 1.0027),    satellite("Meteosat-12", 1.0027),
                    satellite("Qo-100", 1.0027),     satellite("Himawari-9", 1.0027),
                    satellite("Elektro-L3", 1.0027), satellite("Iss", 15.5),
                    satellite("Insat-3d", 1.0027)};
    // With several stationary satellites the notice uses the plural wording.
    EXPECT_EQ(GeostationaryNotice(list),
              (std::array<std::string, 4>{"Goes-18/Meteosat-12/Qo-100/Himawari-9/Elektro-L3",
                                          "Insat-3d", "Ces satellites sont stationnaires,donc",
                                          "toujours aux mêmes points."}));
}

} // namespace
} // namespace nuvek
