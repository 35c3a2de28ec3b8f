#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "files/bulletin.h"
#include "support/test_paths.h"

using namespace nuvek;

namespace {

// Takes the sets the predicate wants and remembers every start it was asked about.
class Collector : public BulletinConsumer {
public:
    std::function<bool(const NormalisedName&)> wanted = [](const NormalisedName&) { return true; };
    std::size_t stopAfter = SIZE_MAX;
    std::vector<std::string> asked;
    std::vector<BulletinSet> sets;

    bool wantSet(const SetIdentity& identity, SetFormat) override {
        asked.push_back(identity.name.key);
        return wanted(identity.name);
    }
    bool takeSet(const BulletinSet& set) override {
        sets.push_back(set);
        return sets.size() < stopAfter;
    }
};

std::vector<BulletinSet> ReadText(const std::string& text, Collector collector = {}) {
    std::istringstream in(text);
    ReadSets(in, collector);
    return collector.sets;
}

std::vector<BulletinSet> ReadBulletin(const std::string& file, Collector collector = {}) {
    std::ifstream in(test::repoData("bulletins/" + file), std::ios::binary);
    EXPECT_TRUE(in) << file;
    ReadSets(in, collector);
    return collector.sets;
}

std::vector<std::string> KeysOf(const std::vector<BulletinSet>& sets) {
    std::vector<std::string> keys;
    for (const BulletinSet& s : sets)
        keys.push_back(s.name.key);
    return keys;
}

struct ExpectedSet {
    const char* file;
    std::size_t index;
    const char* name;
    const char* key;
    SetFormat format;
    double year, day, inclination, raan, eccentricity, argPerigee, meanAnomaly, meanMotion, decay,
        orbitNumber;
    bool checksumShown;
    std::int64_t sum1, given1, sum2, given2;
};

void ExpectSet(const BulletinSet& s, const ExpectedSet& x) {
    SCOPED_TRACE(std::string(x.file) + " set " + std::to_string(x.index) + " " + x.name);
    EXPECT_EQ(s.name.name, x.name);
    EXPECT_EQ(s.name.key, x.key);
    EXPECT_EQ(s.elements.name, x.key);
    EXPECT_EQ(s.setFormat, x.format);
    const SatelliteElements& e = s.elements;
    EXPECT_DOUBLE_EQ(e.epochYear, x.year);
    EXPECT_DOUBLE_EQ(e.epochDay, x.day);
    EXPECT_DOUBLE_EQ(e.inclination, x.inclination);
    EXPECT_DOUBLE_EQ(e.raan, x.raan);
    EXPECT_DOUBLE_EQ(e.eccentricity, x.eccentricity);
    EXPECT_DOUBLE_EQ(e.argPerigee, x.argPerigee);
    EXPECT_DOUBLE_EQ(e.meanAnomaly, x.meanAnomaly);
    EXPECT_DOUBLE_EQ(e.meanMotion, x.meanMotion);
    EXPECT_DOUBLE_EQ(e.decay, x.decay);
    EXPECT_DOUBLE_EQ(e.orbitNumber, x.orbitNumber);
    EXPECT_EQ(e.beaconFrequency, 0);
    EXPECT_EQ(e.sizeFactor, 0);
    EXPECT_EQ(s.checksumShown, x.checksumShown);
    EXPECT_EQ(s.sum1, x.sum1);
    EXPECT_EQ(s.given1, x.given1);
    EXPECT_EQ(s.sum2, x.sum2);
    EXPECT_EQ(s.given2, x.given2);
}

constexpr SetFormat A = AmsatVerbose, U = OneLineSet, T = TwoLineSet;

// The AO-10 set as published, for the state machine cases below.
const std::string ao10Line1 =
    "1 14129U 83058B   26226.63344012  .00000024  00000+0  00000+0 0  9996";
const std::string ao10Line2 =
    "2 14129  25.9611 209.9715 5991608 131.7128 297.8450  2.05869892296693";

} // namespace

TEST(BulletinSets, RealBulletinsGiveEverySetWithItsFields) {
    // OSCAR 7 checks the inclination's hundreds digit in column 9 of line 2.
    const ExpectedSet expected[] = {
        {"AMATEUR.TXT",
         0,
         "OSCAR-7",
         "Oscar-7",
         T,
         2026,
         228.29930727,
         101.9919,
         242.1742,
         0.0012360,
         18.4320,
         352.6587,
         12.53699110,
         -0.00000049,
         36805,
         true,
         2,
         2,
         4,
         4},
        {"AMATEUR.TXT", 1,        "PHASE-3B", "Phase-3b", T,        2026,       226.63344012,
         25.9611,       209.9715, 0.5991608,  131.7128,   297.8450, 2.05869892, 0.00000024,
         29669,         true,     6,          6,          3,        3},
        {"AMATEUR.TXT", 21,       "ES'HAI-2", "Es'hai-2", T,        2026,       228.21251860,
         0.0151,        101.3489, 0.0002570,  77.9933,    247.5434, 1.00274022, 0.00000134,
         2827,          true,     3,          3,          7,        7},
        {"AMATEUR.TXT",
         27,
         "ASRTU-1",
         "Asrtu-1",
         T,
         2026,
         228.29218249,
         97.2905,
         96.4267,
         0.0015462,
         92.7309,
         267.5705,
         15.36446848,
         0.00005584,
         14315,
         true,
         3,
         3,
         4,
         4},
        {"WEATHER.TXT",
         2,
         "MET-M 2",
         "Met-m 2",
         T,
         2026,
         228.25836315,
         98.5175,
         201.8869,
         0.0004867,
         213.4562,
         146.6309,
         14.21478031,
         0.00000484,
         62785,
         true,
         4,
         4,
         6,
         6},
        {"WEATHER.TXT", 12,      "METEO-12", "Meteo-12", T,        2026,       228.20731858,
         0.7614,        24.7036, 0.0003754,  84.8932,    289.2304, 1.00273846, -0.00000018,
         1358,          true,    7,          7,          4,        4},
        {"AMSAT.LOG", 0,         "AO-07", "Ao-07",  A,           2026,      228.29930727, 101.9919,
         242.1742,    0.0012360, 18.4320, 352.6587, 12.53699110, -4.90e-07, 36805,        true,
         310,         310,       0,       0},
        {"AMSAT.LOG", 5,         "SO-50",  "So-50",  A,           2026,     227.56091163, 64.5528,
         305.2686,    0.0073468, 251.5795, 107.7314, 14.83157750, 4.53e-06, 27326,        true,
         332,         332,       0,        0},
        {"UOSAT.LOG", 0,      "AO-07",  "Ao-07",  U,     2026,  228.299307, 101.99, 242.17, 0.00124,
         18.43,       352.66, 12.53699, -4.9e-07, 36805, false, 0,          0,      0,      0},
        {"UOSAT.LOG", 3,     "FO-29",  "Fo-29",  U,     2026,  228.122334, 98.52, 68.78, 0.03489,
         301.01,      55.72, 13.53277, -5.2e-07, 48127, false, 0,          0,     0,     0},
        {"AMATEUR-2009.TXT",
         0,
         "OSCAR-3",
         "Oscar-3",
         T,
         2009,
         143.23305976,
         70.0689,
         225.3419,
         0.0019527,
         207.5544,
         152.4522,
         14.04707174,
         0.00000029,
         25630,
         true,
         3,
         3,
         6,
         6},
        {"AMATEUR-2009.TXT",
         61,
         "KKS-1",
         "Kks-1",
         T,
         2009,
         143.77097716,
         98.0378,
         253.7210,
         0.0011242,
         44.4230,
         315.7872,
         14.70682792,
         0.00000063,
         1771,
         true,
         0,
         0,
         7,
         7},
    };
    for (const ExpectedSet& x : expected) {
        const auto sets = ReadBulletin(x.file);
        ASSERT_GT(sets.size(), x.index) << x.file;
        ExpectSet(sets[x.index], x);
    }
}

TEST(BulletinSets, CountsAndChecksumsOfWholeFiles) {
    // AMATEUR-2009.TXT holds 62 sets: far more than list B's 30, all handed over in turn.
    const std::pair<const char*, std::size_t> files[] = {
        {"AMATEUR.TXT", 28}, {"WEATHER.TXT", 13},      {"AMSAT.LOG", 6},
        {"UOSAT.LOG", 6},    {"AMATEUR-2009.TXT", 62},
    };
    for (auto [file, count] : files) {
        const auto sets = ReadBulletin(file);
        EXPECT_EQ(sets.size(), count) << file;
        for (const BulletinSet& s : sets)
            EXPECT_TRUE(s.passesChecksum()) << file << " " << s.name.name;
    }
    const auto amsat = ReadBulletin("AMSAT.LOG");
    const std::vector<std::int64_t> amsatSums = {310, 337, 311, 343, 284, 332};
    for (std::size_t i = 0; i < amsat.size(); ++i)
        EXPECT_EQ(amsat[i].sum1, amsatSums[i]) << amsat[i].name.name;

    const auto many = ReadBulletin("AMATEUR-2009.TXT");
    ASSERT_EQ(many.size(), 62u);
    EXPECT_EQ(many[30].name.key, "Pan-sat");
    EXPECT_EQ(many[31].name.key, "Iss");
}

TEST(BulletinSets, DamagedBulletin) {
    Collector all;
    std::ifstream in(test::repoData("bulletins/BAD.TXT"), std::ios::binary);
    ReadSets(in, all);
    const auto& sets = all.sets;
    // The "Decode 2" key header and its "1 AAAA" line start nothing; SAUDISAT 1C's line 1
    // ends the file without its line 2 and is lost.
    const std::vector<std::string> starts = {
        "Noaa-15",  "Fengy-1c", "Met-3/5", "Hubbl-pe", "Ao-10",   "Io-86",
        "Eyesat-a", "Iss",      "Uo-11",   "Fo-29",    "Noaa-15", "Saudi-1c",
    };
    EXPECT_EQ(all.asked, starts);
    ASSERT_EQ(sets.size(), 11u);
    EXPECT_EQ(KeysOf(sets), std::vector<std::string>(starts.begin(), starts.end() - 1));
    const std::vector<std::string> names = {"NOAA-15", "FENGY-1C", "MET-3/5",  "HUBBL-PE",
                                            "AO-10",   "IO-86",    "EYESAT-A", "ISS",
                                            "UO-11",   "FO-29",    "NOAA-15"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(sets[i].name.name, names[i]);
    const std::vector<bool> passes = {true,  true,  true,  true, true, true,
                                      false, false, false, true, true};
    for (std::size_t i = 0; i < passes.size(); ++i)
        EXPECT_EQ(sets[i].passesChecksum(), passes[i]) << names[i];

    // One digit changed in EYESAT A's line 2: 5 computed, 4 written.
    const BulletinSet& eyesat = sets[6];
    EXPECT_EQ(eyesat.sum1 + eyesat.sum2, 13);
    EXPECT_EQ(eyesat.given1 + eyesat.given2, 12);
    EXPECT_DOUBLE_EQ(eyesat.elements.raan, 296.5126);

    // ISS's line 2 stops after column 40: the missing fields read 0, its last character
    // is taken as the checksum.
    const SatelliteElements& iss = sets[7].elements;
    EXPECT_DOUBLE_EQ(iss.argPerigee, 51.35);
    EXPECT_EQ(iss.meanAnomaly, 0);
    EXPECT_EQ(iss.meanMotion, 0);
    EXPECT_EQ(iss.orbitNumber, 0);
    EXPECT_EQ(sets[7].given2, 5);

    // An AMSAT set without "Checksum" line is compared with 0.
    EXPECT_FALSE(sets[8].checksumShown);
    EXPECT_EQ(sets[8].sum1, 311);
    EXPECT_EQ(sets[8].given1, 0);
    EXPECT_DOUBLE_EQ(sets[8].elements.orbitNumber, 26606);
    // The packet prompt inside FO-29's set is neither summed nor an end of the set.
    EXPECT_TRUE(sets[9].checksumShown);
    EXPECT_EQ(sets[9].sum1, 343);
    EXPECT_DOUBLE_EQ(sets[9].elements.eccentricity, 0.0348918);

    // IO-86 has a blank revolution number; the two NOAA 15 sets share their key.
    EXPECT_EQ(sets[5].elements.orbitNumber, 0);
    EXPECT_DOUBLE_EQ(sets[0].elements.epochYear, 2018);
    EXPECT_DOUBLE_EQ(sets[10].elements.epochYear, 2009);
    EXPECT_DOUBLE_EQ(sets[10].elements.epochDay, 143.26285489);
}

TEST(BulletinSets, ConsumerChoosesSetsBeforeTheirFieldsAreRead) {
    Collector noaaOnly;
    noaaOnly.wanted = [](const NormalisedName& n) { return n.key == "Noaa-15"; };
    const auto noaa = ReadBulletin("BAD.TXT", noaaOnly);
    EXPECT_EQ(KeysOf(noaa), (std::vector<std::string>{"Noaa-15", "Noaa-15"}));

    // Unwanted sets of every layout leave nothing behind: their lines are read as between
    // sets and start nothing.
    Collector none;
    none.wanted = [](const NormalisedName&) { return false; };
    for (const char* file : {"AMATEUR.TXT", "AMSAT.LOG", "UOSAT.LOG"})
        EXPECT_TRUE(ReadBulletin(file, none).empty()) << file;

    Collector firstTwo;
    firstTwo.stopAfter = 2;
    std::istringstream in(test::readFile(test::repoData("bulletins/AMATEUR.TXT")));
    ReadSets(in, firstTwo);
    EXPECT_EQ(KeysOf(firstTwo.sets), (std::vector<std::string>{"Oscar-7", "Phase-3b"}));
    EXPECT_EQ(firstTwo.asked.size(), 2u);
}

TEST(BulletinSets, TwoLineSetsAndTheirYears) {
    struct Case {
        std::string text;
        std::vector<std::string> keys;
        double year;
    };
    std::string line1Of98 = ao10Line1, line1Of05 = ao10Line1;
    line1Of98.replace(18, 2, "98");
    line1Of05.replace(18, 2, "05");
    const std::vector<Case> cases = {
        {"AO-10\r\n" + line1Of98 + "\r\n" + ao10Line2 + "\r\n", {"Ao-10"}, 1998},
        {"AO-10\n" + line1Of05 + "\n" + ao10Line2, {"Ao-10"}, 2005},
        // Blank and prompt lines between line 1 and line 2 are passed over.
        {"AO 10\n" + ao10Line1 + "\n\n<Ret> pour la suite\nnoise\n" + ao10Line2, {"Ao-10"}, 2026},
        // A line 1 whose line 2 is lost gives way to the next set, which keeps its own
        // elements.
        {"AO-10\n" + ao10Line1 + "\nAO-7\n" + ao10Line1 + "\n" + ao10Line2, {"Ao-7"}, 2026},
        // The key header of AMSAT two-line bulletins starts nothing.
        {"Decode 2-line elsets with the following key:\n1 AAAAAU 00  0  0 BBBBB.BBBBBBBB\n"
         "2 AAAAA EEE.EEEE FFF.FFFF\n",
         {},
         0},
    };
    for (const Case& c : cases) {
        const auto sets = ReadText(c.text);
        EXPECT_EQ(KeysOf(sets), c.keys) << c.text;
        if (!sets.empty()) {
            EXPECT_DOUBLE_EQ(sets[0].elements.epochYear, c.year) << c.text;
            EXPECT_DOUBLE_EQ(sets[0].elements.inclination, 25.9611) << c.text;
        }
    }
}

TEST(BulletinSets, AmsatSetEndsAtTheFirstLineWithoutAKnownKey) {
    // Ended by an empty line right after its name: every field 0.
    auto sets = ReadText("Satellite: AO-10\r\n\r\nInclination: 25 deg\r\n");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].name.key, "Ao-10");
    EXPECT_EQ(sets[0].setFormat, AmsatVerbose);
    EXPECT_FALSE(sets[0].checksumShown);
    EXPECT_EQ(sets[0].sum1, 2);
    for (int k = 2; k <= 11; ++k)
        EXPECT_EQ(sets[0].elements.column(k), 0) << k;

    // A "Satellite:" line right after the last element line ends the set and is used up;
    // the second set's lines are then read as between sets.
    sets = ReadText("Satellite: AO-10\nInclination: 25.9611 deg\nSatellite: UO-11\n"
                    "Inclination: 97.8 deg\nChecksum: 43\n\n");
    EXPECT_EQ(KeysOf(sets), std::vector<std::string>{"Ao-10"});
    // The line that ends a set is no part of its sum.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].sum1, 26);

    // With LF-only line ends the empty line between two sets still separates them.
    sets = ReadText("Satellite: AO-10\nEpoch rev: 1\n\nSatellite: UO-11\nEpoch rev: 2\n\n");
    EXPECT_EQ(KeysOf(sets), (std::vector<std::string>{"Ao-10", "Uo-11"}));

    // A file holding the AMSAT and the two-line set of one satellite gives both.
    sets = ReadText("Satellite: AO-10\nInclination: 25.9611 deg\nChecksum: 26\n\nAO 10\n" +
                    ao10Line1 + "\n" + ao10Line2 + "\n");
    EXPECT_EQ(KeysOf(sets), (std::vector<std::string>{"Ao-10", "Ao-10"}));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].setFormat, AmsatVerbose);
    EXPECT_TRUE(sets[0].passesChecksum());
    EXPECT_EQ(sets[1].setFormat, TwoLineSet);
}

TEST(BulletinSets, AmsatKeysAndTheirSum) {
    // Every summed line below adds the digits' values and one per "-"; the prompt, drag
    // and NDTO2 lines are not summed.
    const std::string text = "Satellite: RS-12 (Radio)\n" // 4
                             "Catalog number: 11\n"       // 2
                             "Epoch-Year: 1998\n"         // 28
                             "Epoch-Day: 123.5\n"         // 12
                             "<Ret> 99\n"
                             "RAAN      : 10.5 deg\n"    // 6
                             "Excentricity: 0.25\n"      // 7
                             "Arg. Perigee: 20 DEG 9\n"  // 11
                             "MA       : 30\n"           // 3
                             "MM       : 12.5 rev/day\n" // 8
                             "Drag      : 9\n"
                             "NDTO2: 9\n"
                             "Rev. Nr. : 4567890\n"             // 39
                             "Inclination: 82.9 deg\n"          // 19
                             "Decay rate: -1.5e-06 rev/day^2\n" // 16
                             "Checksum: 155\n";
    const auto sets = ReadText(text);
    ASSERT_EQ(sets.size(), 1u);
    const BulletinSet& s = sets[0];
    EXPECT_EQ(s.name.name, "RS-12");
    EXPECT_EQ(s.sum1, 155);
    EXPECT_EQ(s.given1, 155);
    EXPECT_TRUE(s.passesChecksum());
    const SatelliteElements& e = s.elements;
    EXPECT_DOUBLE_EQ(e.epochYear, 1998);
    EXPECT_DOUBLE_EQ(e.epochDay, 123.5);
    EXPECT_DOUBLE_EQ(e.raan, 10.5);
    EXPECT_DOUBLE_EQ(e.eccentricity, 0.25);
    EXPECT_DOUBLE_EQ(e.argPerigee, 20);
    EXPECT_DOUBLE_EQ(e.meanAnomaly, 30);
    EXPECT_DOUBLE_EQ(e.meanMotion, 12.5);
    EXPECT_DOUBLE_EQ(e.orbitNumber, 456789); // six characters of the value
    EXPECT_DOUBLE_EQ(e.inclination, 82.9);
    EXPECT_DOUBLE_EQ(e.decay, -1.5e-06);
}

TEST(BulletinSets, OneLineSets) {
    auto sets = ReadText("#AO-07    26228.299307101.99 242.17 .00124  18.43 352.66 "
                         "12.53699-4.9E-07 36805\n#ao 10\n#\n");
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_DOUBLE_EQ(sets[0].elements.inclination, 101.99);
    EXPECT_DOUBLE_EQ(sets[0].elements.meanMotion, 12.53699);
    EXPECT_DOUBLE_EQ(sets[0].elements.decay, -4.9e-07);
    // A short line reads its missing columns as 0; its last characters are the name.
    EXPECT_EQ(sets[1].name.key, "Ao-10");
    EXPECT_EQ(sets[1].elements.epochDay, 0);
    EXPECT_EQ(sets[1].elements.orbitNumber, 0);
    EXPECT_EQ(sets[2].name.key, "");
    EXPECT_TRUE(sets[2].passesChecksum());
}
