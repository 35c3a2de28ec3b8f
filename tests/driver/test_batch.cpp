/*
 * Tests of the windowless batch mode. ParseBatchArguments is called directly to check what it
 * refuses, with the exact message, and which options it fills. RunBatch and RunBatchOn run whole
 * jobs on the default installation, or on a DamagedInstallation copy, and the tests check the exit
 * code, stderr and the text produced. The moonbounce table tests read each row back with EchoRows.
 * They then compare it with the engine's figures at that instant and with the ranges of
 * neighbouring rows, so the table's layout and its numbers are held separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

#include "core/observer.h"
#include "core/orbit.h"
#include "driver/batch.h"
#include "driver/driver_fixture.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// Each case pairs arguments that ParseBatchArguments must refuse with the whole message it must
// leave in `error`; the comparison is of the full string, so any rewording of a message fails
// here.
TEST(BatchTest, BadArgumentsAreNamed) {
    // Shared by the three cases that ask for an overlay outside the planisphere, or with a
    // window-mode run.
    const std::string kOverlayOnMap =
        "--overlay ne se trace que sur le planisphère (--picture IMAGE.png --display 1)";
    // Tail of every frequency refusal, after the echoed value: zero, negative, a comma decimal,
    // 2e6 (above 1000000) and "nan" all end this way.
    const std::string kFrequencyRange = "impossible (MHz, au-dessus de 0, jusqu'à 1000000)";
    // Tail of every step refusal: 0, the fraction 2.5 and 1441 (one above a day of minutes) are
    // all refused with it.
    const std::string kStepRange = "impossible (minutes entières, de 1 à 1440)";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--batch"}, "--mode manque"},
        {{"--batch", "--mode", "3"}, "mode 3 impossible sans fenêtre (1, 2, 4 ou 5)"},
        {{"--batch", "--mode", "x"}, "mode x impossible sans fenêtre (1, 2, 4 ou 5)"},
        {{"--batch", "--mode", "4"}, "le mode 4 demande --start"},
        {{"--batch", "--mode", "1", "--start", "2026-02-30 10:00"},
         "date de début 2026-02-30 10:00 illisible (AAAA-MM-JJ hh:mm)"},
        {{"--batch", "--mode", "1", "--hours", "0"}, "durée 0 impossible (heures, au-dessus de 0)"},
        {{"--batch", "--mode", "1", "--precision", "fine"},
         "précision fine inconnue (simple ou amelioree)"},
        {{"--batch", "--mode", "1", "--list", "C"}, "liste C inconnue (A ou B)"},
        {{"--batch", "--mode", "1", "--frobnicate", "1"}, "option inconnue: --frobnicate"},
        {{"--batch", "--mode"}, "option --mode sans valeur"},
        {{"--batch", "--picture", "x.png"}, "--picture et --display vont ensemble"},
        {{"--batch", "--display", "2"}, "--picture et --display vont ensemble"},
        {{"--batch", "--picture", "x.png", "--display", "5"},
         "affichage 5 inconnu (1 planisphère, 2 globe, 3 carte azimutale, 4 hémisphère)"},
        {{"--batch", "--picture", "x.png", "--display", "1.5"},
         "affichage 1.5 inconnu (1 planisphère, 2 globe, 3 carte azimutale, 4 hémisphère)"},
        {{"--batch", "--mode", "1", "--picture", "x.png", "--display", "1"},
         "--mode ne va pas avec --picture"},
        // The Sun/Moon line view on the planisphere only.
        {{"--batch", "--picture", "x.png", "--display", "2", "--overlay", "ligne"}, kOverlayOnMap},
        {{"--batch", "--picture", "x.png", "--display", "4", "--overlay", "lune"}, kOverlayOnMap},
        {{"--batch", "--mode", "1", "--overlay", "zone"}, kOverlayOnMap},
        {{"--batch", "--picture", "x.png", "--display", "1", "--overlay", "nuit"},
         "tracé nuit inconnu (ligne, zone ou lune)"},
        {{"--batch", "--picture", "x.png", "--display", "1", "--overlay", "zone", "--hours", "3"},
         "--overlay se passe de --satellite et --hours : la vue ne calcule que le Soleil ou la "
         "Lune"},
        // The moonbounce table.
        {{"--batch", "--moon", "--hours", "6"}, "--moon demande --start"},
        {{"--batch", "--moon", "--start", "2026-08-20 06:00"}, "--moon demande --hours"},
        {{"--batch", "--moon", "--start", "2026-08-20 06:00", "--hours", "6", "--mode", "1"},
         "--moon se passe de --mode, --satellite, --phases et --picture"},
        {{"--batch", "--moon", "--phases"},
         "--moon se passe de --mode, --satellite, --phases et --picture"},
        {{"--batch", "--moon", "--frequency", "0"}, "fréquence 0 " + kFrequencyRange},
        {{"--batch", "--moon", "--frequency", "-144"}, "fréquence -144 " + kFrequencyRange},
        {{"--batch", "--moon", "--frequency", "1296,5"}, "fréquence 1296,5 " + kFrequencyRange},
        {{"--batch", "--moon", "--frequency", "2e6"}, "fréquence 2e6 " + kFrequencyRange},
        {{"--batch", "--moon", "--frequency", "nan"}, "fréquence nan " + kFrequencyRange},
        {{"--batch", "--moon", "--step", "0"}, "pas 0 " + kStepRange},
        {{"--batch", "--moon", "--step", "2.5"}, "pas 2.5 " + kStepRange},
        {{"--batch", "--moon", "--step", "1441"}, "pas 1441 " + kStepRange},
        {{"--batch", "--mode", "1", "--sun"}, "--sun, --frequency et --step vont avec --moon"},
        {{"--batch", "--mode", "1", "--frequency", "432"},
         "--sun, --frequency et --step vont avec --moon"},
    };
    // `error` is declared afresh in each pass, so a message left by an earlier case can never
    // satisfy a later one.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseBatchArguments(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

// The expected values show the parser normalising what it is given: "met-m2/3" comes back as
// "Met-m2/3", list "b" as "B", and "amelioree" sets improvedPrecision.
TEST(BatchTest, ArgumentsSetTheRun) {
    std::string error;
    const auto options =
        ParseBatchArguments({"--batch", "--mode", "4", "--satellite", "met-m2/3", "--start",
                             "2026-08-21 18:30", "--hours", "6", "--precision", "amelioree",
                             "--listing", "2", "--list", "b", "--out", "x.IMP"},
                            error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->mode, 4);
    EXPECT_EQ(options->satellite, "Met-m2/3");
    EXPECT_EQ(*options->startUtc, (LocalDateTime{2026, 8, 21, 18, 30, 0, 0}));
    // hours is compared against a float, 6.0F.
    EXPECT_EQ(*options->hours, 6.0F);
    EXPECT_TRUE(*options->improvedPrecision);
    EXPECT_EQ(options->listing, 2);
    EXPECT_EQ(options->list, "B");
    EXPECT_EQ(options->out, "x.IMP");
}

// With --step absent the step defaults to 10 minutes, and without --frequency frequencyMHz stays
// empty; without --sun withSun is false.
TEST(BatchTest, TheArgumentsOfTheMoonTableAndOfTheOverlay) {
    std::string error;
    const auto moon =
        ParseBatchArguments({"--batch", "--moon", "--sun", "--start", "2026-08-20 18:30", "--hours",
                             "12", "--step", "5", "--frequency", "1296.05"},
                            error);
    ASSERT_TRUE(moon) << error;
    EXPECT_TRUE(moon->moonTable);
    EXPECT_TRUE(moon->withSun);
    EXPECT_EQ(*moon->frequencyMHz, 1296.05);
    EXPECT_EQ(moon->stepMinutes, 5);
    const auto plain = ParseBatchArguments(
        {"--batch", "--moon", "--start", "2026-08-20 18:30", "--hours", "1"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->withSun);
    EXPECT_FALSE(plain->frequencyMHz);
    EXPECT_EQ(plain->stepMinutes, 10);

    struct Case {
        const char* word;
        const char* item; // of the window's menus
    };
    // The overlay word is matched without regard to case ("Zone" is accepted) and turned into the
    // name of a window menu item.
    for (const Case& c :
         {Case{"ligne", "traceligne"}, Case{"Zone", "zonegrise"}, Case{"lune", "lignelune"}}) {
        const auto options = ParseBatchArguments(
            {"--batch", "--picture", "x.png", "--display", "1", "--overlay", c.word}, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->overlayItem, c.item);
    }
}

// IsBatchCommand must find "--batch" past a leading "--root" and its value, and answer false when
// "--batch" is absent.
TEST(BatchTest, TheRunCommandsRootMayComeFirst) {
    const char* argv[] = {"nuvek919", "--root", "/home/x/.nuvek919", "--batch", "--mode", "5"};
    EXPECT_TRUE(IsBatchCommand(6, const_cast<char**>(argv)));
    const char* windowed[] = {"nuvek919", "--root", "/"};
    EXPECT_FALSE(IsBatchCommand(3, const_cast<char**>(windowed)));

    // An explicit root gives the same table as the one found from the installation.
    const std::string start = "2026-08-20 06:00";
    // The same mode-5 run twice, once letting the program find its installation and once naming it
    // with --root; the outputs must be byte-identical.
    const BatchOutput found = RunBatch({"--mode", "5", "--start", start});
    const BatchOutput given =
        RunBatch({"--mode", "5", "--start", start, "--root", repoData("default").string()});
    ASSERT_EQ(given.code, kBatchOk) << given.err;
    EXPECT_EQ(given.out, found.out);
}

// Two runs of the same 24-hour orbit list must give identical text, so nothing in the list may
// depend on the real time of the run.
TEST(BatchTest, OrbitListOfTheDefaultInstallationIsRepeatable) {
    const BatchOutput first =
        RunBatch({"--mode", "5", "--hours", "24", "--start", "2026-08-20 06:00"});
    ASSERT_EQ(first.code, kBatchOk) << first.err;
    // rfind with position 0 can only match at the start, so this checks a prefix; lines of the
    // orbit list end in CRLF.
    EXPECT_EQ(
        first.out.rfind(
            " Q9ZZ\r\n JN18EU\r\n Durée = 24 heures Précis. Améliorée  Modèle Képlérien\r\n", 0),
        0u);
    EXPECT_NE(first.out.find(" Pour le Soleil,Multiplier l'Altitude par 1000.\r\n"),
              std::string::npos);
    EXPECT_NE(first.out.find(" Iss      Apparition 20/08/26 "), std::string::npos);
    // A body already up at the start is listed "Visible!!", two blanks after it.
    EXPECT_NE(first.out.find(" Soleil   Visible!!  20/08/26 06h00m00 "), std::string::npos);
    EXPECT_NE(first.out.find(" Qo-100   Visible!!  20/08/26 06h00m00 24h/24h "), std::string::npos);
    EXPECT_NE(first.out.find(" Liste établie pour la station Q9ZZ en JN18EU le Jeu.=20-08-26 à "
                             "06:00:00 UTC.\r\n Premières acquisitions dans les 24 heures.\r\n"),
              std::string::npos);
    const BatchOutput second =
        RunBatch({"--mode", "5", "--hours", "24", "--start", "2026-08-20 06:00"});
    EXPECT_EQ(second.out, first.out);
}

// With --out the listing goes to the file and stdout stays empty; with no --precision the header
// shows "Précis. Normale".
TEST(BatchTest, AccessHoursOfOneSatelliteToAFile) {
    TempDir dir;
    const BatchOutput result =
        RunBatch({"--mode", "1", "--satellite", "ISS", "--hours", "12", "--start",
                  "2026-08-20 06:00", "--out", (dir / "iss.IMP").string()});
    ASSERT_EQ(result.code, kBatchOk) << result.err;
    EXPECT_TRUE(result.out.empty());
    const std::string text = readFile(dir / "iss.IMP");
    EXPECT_EQ(text.rfind(" Q9ZZ\r\n JN18EU\r\n Durée = 12 heures Précis. Normale  Modèle "
                         "Képlérien\r\n       ---- ",
                         0),
              0u);
    EXPECT_NE(text.find("       Iss"), std::string::npos);
    EXPECT_NE(text.find("  Apparition "), std::string::npos);
    EXPECT_NE(text.find("  Disparition "), std::string::npos);
    // ISS is not up at 06:00, so its line must start with an acquisition, not with "Visible".
    EXPECT_EQ(text.find("  Visible   "), std::string::npos);
}

// Three failures with their codes: an unknown satellite is a bad argument (kBatchBadArguments),
// while a geostationary satellite in mode 2 and an unreadable installation directory are
// kBatchFailed.
TEST(BatchTest, FailuresAreReportedWithTheirExitCodes) {
    const BatchOutput unknown = RunBatch({"--mode", "1", "--satellite", "Sputnik"});
    EXPECT_EQ(unknown.code, kBatchBadArguments);
    EXPECT_EQ(unknown.err.rfind("nuvek919: Sputnik n'est pas dans la liste A : Soleil Lune Iss", 0),
              0u);

    const BatchOutput geostationary =
        RunBatch({"--mode", "2", "--satellite", "QO-100", "--start", "2026-08-20 06:00"});
    EXPECT_EQ(geostationary.code, kBatchFailed);
    EXPECT_EQ(geostationary.err, "nuvek919: NUVEK919: Inutile dans ce cas de figure!!\n");

    std::string error;
    // Parsed without a leading "--batch" and still accepted; RunBatchJob is then called directly,
    // writing into string streams instead of the process's streams.
    auto options = ParseBatchArguments({"--mode", "1", "--dir", "/nonexistent/nuvek"}, error);
    ASSERT_TRUE(options);
    std::ostringstream out, err;
    EXPECT_EQ(RunBatchJob(*options, out, err), kBatchFailed);
    EXPECT_EQ(err.str(),
              "nuvek919: pas de fichier nuvek939rt601.cfg lisible dans /nonexistent/nuvek\n");
}

// Each value is refused both as --hours and as --mode; "1e999" overflows to infinity when read, so
// it must be refused like "inf".
TEST(BatchDamage, NumbersThatAreNotFiniteAreRefused) {
    for (const char* value : {"nan", "-nan", "nan(1)", "NAN", "inf", "-inf", "1e999", "infinity"}) {
        std::string error;
        EXPECT_FALSE(ParseBatchArguments({"--batch", "--mode", "1", "--hours", value}, error))
            << value;
        EXPECT_EQ(error, "durée " + std::string(value) + " impossible (heures, au-dessus de 0)");
        EXPECT_FALSE(ParseBatchArguments({"--batch", "--mode", value}, error)) << value;
    }
}

// A row of the moonbounce table, read back.
struct EchoRow {
    // The whole row is kept for failure messages and for the layout checks.
    std::string text;
    DateTimeFields utc;
    std::string body;
    double azimuthDeg = 0, elevationDeg = 0;
    long rangeKm = 0, dopplerHz = 0, echoHz = 0;
};

// Row figures must end under the last letter of their column's name, which the column count in the
// first table test checks.
const std::string kEchoHeader =
    "Date UTC    Heure  Corps   Azimut  Elévation  Distance(km)  Doppler(Hz)  Echo(Hz)";

// getline splits on '\n' and drops only that character.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The rows after the station line and the header.
std::vector<EchoRow> EchoRows(const std::string& out) {
    const std::vector<std::string> lines = TextLines(out);
    std::vector<EchoRow> rows;
    // Starts at 2 to skip the station line and the header. A row that does not yield all 11 fields
    // is reported but still kept, so the row counts in the tests still see it.
    for (std::size_t k = 2; k < lines.size(); ++k) {
        EchoRow r;
        r.text = lines[k];
        // %15s writes at most 15 characters plus the terminator into these 16 bytes.
        char body[16] = {};
        if (std::sscanf(r.text.c_str(), "%d-%d-%d %d:%d %15s %lf %lf %ld %ld %ld", &r.utc.year,
                        &r.utc.month, &r.utc.day, &r.utc.hour, &r.utc.minute, body, &r.azimuthDeg,
                        &r.elevationDeg, &r.rangeKm, &r.dopplerHz, &r.echoHz) != 11)
            ADD_FAILURE() << "unreadable row: " << r.text;
        r.body = body;
        rows.push_back(r);
    }
    return rows;
}

// Characters, not bytes: the header's "é" takes one column.
std::size_t Columns(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// 24 hours at the default 10-minute step includes both ends: 24*6+1 = 145 instants, each giving a
// Moon row then a Sun row, 290 rows in all.
TEST(MoonTable, TheMoonAndTheSunEveryTenMinutesOfADay) {
    const BatchOutput r =
        RunBatch({"--moon", "--sun", "--start", "2026-08-20 00:00", "--hours", "24"});
    ASSERT_EQ(r.code, kBatchOk) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = TextLines(r.out);
    ASSERT_GE(lines.size(), 2U);
    // The frequencies are the beacon frequencies of the element bank's sets.
    EXPECT_EQ(lines[0], "Station Q9ZZ JN18EU - Long. Est : 02°21'08'' - Lat. Nord : "
                        "48°51'24'' - Alt. : 35 m - Lune : 145.000 MHz - Soleil : 145.110 MHz");
    EXPECT_EQ(lines[1], kEchoHeader);
    const std::vector<EchoRow> rows = EchoRows(r.out);
    // Both ends of the 24 hours, each instant the Moon first.
    ASSERT_EQ(rows.size(), 2U * (24 * 6 + 1));
    const std::regex layout(R"(\d{4}-\d\d-\d\d  \d\d:\d\d  (Lune  |Soleil) +\d{1,3}\.\d\d +)"
                            R"(-?\d{1,2}\.\d\d +\d+ +[+-]\d+ +[+-]\d+)");
    const Millis start = Clock::toMillis({2026, 8, 20, 0, 0, 0, 0});
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const EchoRow& row = rows[k];
        // Row k belongs to instant k/2, so rows 0 and 1 are at 00:00 and rows 288 and 289 at
        // 24:00, 600000 ms apart per instant.
        const DateTimeFields at = Clock::fromMillis(start + Millis(k / 2) * 600000).fields();
        EXPECT_EQ(row.text.substr(0, 17), FormatDateTime(at, "yyyy-mm-dd  hh:nn")) << k;
        EXPECT_EQ(row.body, k % 2 == 0 ? "Lune" : "Soleil") << k;
        EXPECT_TRUE(std::regex_match(row.text, layout)) << row.text;
        // Each figure ends under the end of its column's name.
        EXPECT_EQ(Columns(row.text), Columns(kEchoHeader)) << row.text;
        EXPECT_GE(row.azimuthDeg, 0);
        EXPECT_LT(row.azimuthDeg, 360);
        EXPECT_LE(std::fabs(row.elevationDeg), 90);
        // The own echo comes back with twice the shift of the way there.
        EXPECT_LE(std::labs(row.echoHz - 2 * row.dopplerHz), 1) << row.text;
    }
}

// The rows of a day and two hours on 10 GHz: every moonrise and moonset is in it.
std::vector<EchoRow> EchoDayAt10GHz() {
    const BatchOutput r = RunBatch({"--moon", "--sun", "--start", "2026-08-20 00:00", "--hours",
                                    "26", "--frequency", "10368.1"});
    EXPECT_EQ(r.code, kBatchOk) << r.err;
    EXPECT_NE(r.out.find(" - Lune : 10368.100 MHz - Soleil : 10368.100 MHz\n"), std::string::npos);
    return EchoRows(r.out);
}

// Sampled rows include both first rows and the last pair (312, 313). Angles must match the engine
// within the half-hundredth that two printed decimals allow, and the range must match the engine's
// range rounded to whole km.
TEST(MoonTable, TheFiguresAreTheEnginesAtTheirInstants) {
    const std::vector<EchoRow> rows = EchoDayAt10GHz();
    ASSERT_EQ(rows.size(), 2U * (26 * 6 + 1));
    const Program program = DefaultProgram('A');
    EngineRegisters eng;
    eng.station = PrepareStation(program.station);
    // Each sampled row is recomputed on its own: PrepareBody uses the row's body name, the list-B
    // elements of that body and the row's own date.
    for (std::size_t k : {0, 1, 77, 150, 201, 312, 313}) {
        const EchoRow& row = rows[k];
        PrepareBody(eng, row.body, ListBSatellite(row.body), row.utc, std::nullopt);
        // The step argument is in days, so 1.0/86400 is one second.
        ASSERT_TRUE(ComputeStep(eng, 0));
        EXPECT_NEAR(row.azimuthDeg, eng.bodyAzimuth, 0.005 + 1e-6) << row.text;
        EXPECT_NEAR(row.elevationDeg, eng.bodyElevation, 0.005 + 1e-6) << row.text;
        EXPECT_EQ(row.rangeKm, std::lround(eng.bodyRange)) << row.text;
        // The range rate over the two seconds around the instant; approaching raises the
        // frequency heard.
        ComputeStep(eng, 1.0 / 86400);
        const double afterKm = eng.bodyRange;
        ComputeStep(eng, -1.0 / 86400);
        // The range from one second after the instant minus the range from one second before, over
        // the two seconds between them, gives km/s.
        const double rangeRateKmS = (afterKm - eng.bodyRange) / 2;
        // Doppler is -f*rate/c. For example an approach at 0.3 km/s (rate -0.3) at 10368.1 MHz
        // gives about +10375 Hz.
        EXPECT_NEAR(row.dopplerHz, -10368.1e6 * rangeRateKmS / kSpeedOfLightKmS, 1) << row.text;
    }
}

// Keeps the rows of one body in table order, so neighbours stay 10 minutes apart.
std::vector<EchoRow> RowsOf(const std::vector<EchoRow>& rows, const std::string& body) {
    std::vector<EchoRow> own;
    for (const EchoRow& row : rows)
        if (row.body == body) own.push_back(row);
    return own;
}

// Each row's Doppler must agree with the central difference of the neighbouring rows' ranges,
// taken 20 minutes (1200 s) apart.
TEST(MoonTable, TheDopplerIsPositiveWhileTheRangeShrinks) {
    const std::vector<EchoRow> rows = EchoDayAt10GHz();
    for (const char* body : {"Lune", "Soleil"}) {
        const std::vector<EchoRow> own = RowsOf(rows, body);
        for (std::size_t k = 1; k + 1 < own.size(); ++k) {
            // The shift that the rows' ranges ten minutes either side give, whole km apart.
            const double rangeRateKmS = double(own[k + 1].rangeKm - own[k - 1].rangeKm) / 1200;
            const double expectedHz = -10368.1e6 * rangeRateKmS / kSpeedOfLightKmS;
            EXPECT_NEAR(own[k].dopplerHz, expectedHz, 0.01 * std::fabs(expectedHz) + 30)
                << own[k].text;
        }
    }
    // The station turns towards the rising Moon at about 0.3 km/s, more than the Moon's own
    // 0.07 km/s at most along its orbit. (Not so for the Sun: the Earth's 0.5 km/s along
    // its orbit can outweigh the turn.)
    const std::vector<EchoRow> moon = RowsOf(rows, "Lune");
    int rises = 0, sets = 0;
    for (std::size_t k = 0; k + 1 < moon.size(); ++k) {
        const double now = moon[k].elevationDeg, next = moon[k + 1].elevationDeg;
        // The row just before the elevation turns non-negative is the one checked; it must already
        // show more than +1000 Hz.
        if (now < 0 && next >= 0) {
            ++rises;
            EXPECT_GT(moon[k].dopplerHz, 1000) << "rising: " << moon[k].text;
        }
        if (now >= 0 && next < 0) {
            ++sets;
            EXPECT_LT(moon[k].dopplerHz, -1000) << "setting: " << moon[k].text;
        }
    }
    // Over these 26 hours the Moon must rise exactly once and set exactly once.
    EXPECT_EQ(rises, 1);
    EXPECT_EQ(sets, 1);
}

// A copy of the default installation whose files the test damages.
struct DamagedInstallation {
    // Declared before `dir`, so it is constructed first; `dir` is built from it.
    TempDir root;
    std::filesystem::path dir = root / "nuvek";
    DamagedInstallation() {
        // The whole default installation is copied recursively, so each instance damages its own
        // files and never the repository's.
        std::filesystem::copy(repoData("default/nuvek"), dir,
                              std::filesystem::copy_options::recursive);
    }
    // Only the first occurrence of `from` is replaced. When it is not found, the ASSERT leaves
    // only this function, and the file is left as it was.
    void replaceInFile(const std::string& relative, const std::string& from,
                       const std::string& to) {
        std::string text = readFile(dir / relative);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        writeFile(dir / relative, text.replace(at, from.size(), to));
    }
    BatchOutput run(std::vector<std::string> args) const {
        // Runs the job on the copy, not on the default installation.
        return RunBatchOn(dir, std::move(args));
    }
};

// The ISS entry of stored list A, position by position.
const char* const issEntry = "\"ISS\"\r\n2026\r\n228.18012382\r\n51.6332\r\n3.1747\r\n"
                             ".0007602\r\n51.3505\r\n308.8163\r\n15.49457398\r\n4.999E-05\r\n"
                             "58105\r\n";

// Each case replaces the ISS entry of list A with one bad value. The run must still succeed and
// name ISS on stderr, and the listing must leave ISS out while still listing the Sun.
TEST(BatchDamage, ImpossibleElementSetsAreRefusedByNameAndTheOthersComputed) {
    struct Case {
        const char* what;
        const char* entry;
    };
    const Case cases[] = {
        {"mean motion 0", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n51.35\r\n"
                          "308.8\r\n0\r\n4.999E-05\r\n58105\r\n"},
        {"mean motion 1e9", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n51.35\r\n"
                            "308.8\r\n1e9\r\n4.999E-05\r\n58105\r\n"},
        {"eccentricity 1", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n1\r\n51.35\r\n"
                           "308.8\r\n15.49\r\n4.999E-05\r\n58105\r\n"},
        {"negative eccentricity", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n-.5\r\n"
                                  "51.35\r\n308.8\r\n15.49\r\n4.999E-05\r\n58105\r\n"},
        {"inclination 500", "\"ISS\"\r\n2026\r\n228.18\r\n500\r\n3.17\r\n.00076\r\n51.35\r\n"
                            "308.8\r\n15.49\r\n4.999E-05\r\n58105\r\n"},
        {"year 1e300", "\"ISS\"\r\n1e300\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n51.35\r\n"
                       "308.8\r\n15.49\r\n4.999E-05\r\n58105\r\n"},
        {"orbit number 1e300", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n"
                               "51.35\r\n308.8\r\n15.49\r\n4.999E-05\r\n1e300\r\n"},
        {"infinite decay", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n51.35\r\n"
                           "308.8\r\n15.49\r\n1e999\r\n58105\r\n"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so one damaged entry never meets another.
        DamagedInstallation install;
        install.replaceInFile("data/satlist1A.dat", issEntry, c.entry);
        const BatchOutput result = install.run({"--mode", "5", "--start", "2026-08-20 06:00"});
        EXPECT_EQ(result.code, kBatchOk) << c.what << result.err;
        EXPECT_NE(result.err.find(": éléments impossibles pour Iss, satellite ignoré"),
                  std::string::npos)
            << c.what << result.err;
        EXPECT_EQ(result.out.find(" Iss "), std::string::npos) << c.what;
        EXPECT_NE(result.out.find(" Soleil   Visible!!  20/08/26 06h00m00 "), std::string::npos)
            << c.what;
    }
}

// Six seeds each fill the list file with 4096 characters drawn from number-like characters,
// quotes, commas and line ends, after a plausible first line.
TEST(BatchDamage, RandomListFilesNeverReachUndefinedBehaviour) {
    const std::string alphabet = "0123456789.-+eEdD,\"\r\nAZ ";
    for (unsigned seed = 1; seed <= 6; ++seed) {
        DamagedInstallation install;
        std::string text = "\"16-08-2026\",\"x\"\r\n";
        unsigned state = seed;
        for (int k = 0; k < 4096; ++k) {
            // A linear congruential step; the character is picked from the higher bits of the
            // state, shifted down by 16.
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        writeFile(install.dir / "data/satlist1A.dat", text);
        const BatchOutput result =
            install.run({"--mode", "1", "--hours", "2", "--start", "2026-08-20 06:00"});
        // Any outcome but a finished job or a reported failure (a crash, a bad-arguments code)
        // fails the seed.
        EXPECT_TRUE(result.code == kBatchOk || result.code == kBatchFailed) << seed;
    }
}

TEST(BatchDamage, HugeUtcOffsetMakesTheStationFileUnreadable) {
    DamagedInstallation install;
    // The UTC offset field of the station file is replaced with 1e300; the run must fail, naming
    // station91.dat.
    install.replaceInFile("data/station91.dat", ",5,\"0\",", ",5,\"1e300\",");
    const BatchOutput result = install.run({"--mode", "5", "--start", "2026-08-20 06:00"});
    EXPECT_EQ(result.code, kBatchFailed);
    EXPECT_NE(result.err.find("station91.dat illisible"), std::string::npos) << result.err;
}

// --out names a symbolic link; after the run the link must still be a link and the file it points
// to must hold the listing.
TEST(BatchDamage, OutputIntoALinkKeepsTheLink) {
    DamagedInstallation install;
    writeFile(install.root / "real.IMP", "old");
    const std::filesystem::path link = install.root / "link.IMP";
    std::filesystem::create_symlink(install.root / "real.IMP", link);
    const BatchOutput result =
        install.run({"--mode", "5", "--start", "2026-08-20 06:00", "--out", link.string()});
    ASSERT_EQ(result.code, kBatchOk) << result.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(readFile(install.root / "real.IMP").find(" Soleil   Visible!!"), std::string::npos);
}

// Without the element bank the table still runs on default sets and says so on stderr. Without
// --sun only the Moon is listed: one hour at 10 minutes is 7 rows.
TEST(MoonTable, TheDefaultSetsStandInForAMissingBankAndADamagedSetIsSaid) {
    DamagedInstallation missing;
    std::filesystem::remove(missing.dir / "elements/satnom1.DAT");
    const BatchOutput defaults = missing.run({"--moon", "--start", "2026-08-20 00:00", "--hours",
                                              "1", "--out", (missing.root / "eme.txt").string()});
    ASSERT_EQ(defaults.code, kBatchOk) << defaults.err;
    EXPECT_NE(defaults.err.find("satnom1.DAT illisible, Soleil et Lune par défaut"),
              std::string::npos)
        << defaults.err;
    // The phase mode's Moon, on its own beacon frequency.
    const std::string text = readFile(missing.root / "eme.txt");
    EXPECT_NE(text.find(" - Lune : 145.110 MHz\n"), std::string::npos) << text;
    EXPECT_EQ(EchoRows(text).size(), 7U);

    DamagedInstallation damaged;
    // A field of the Moon's set in the bank is replaced with 0; the table must then refuse with
    // exit kBatchFailed, one line on stderr and nothing on stdout.
    damaged.replaceInFile("elements/satnom1.DAT", "277.0233\r\n77.2823\r\n.036600996",
                          "277.0233\r\n77.2823\r\n0");
    const BatchOutput refused =
        damaged.run({"--moon", "--start", "2026-08-20 00:00", "--hours", "1"});
    EXPECT_EQ(refused.code, kBatchFailed);
    EXPECT_EQ(refused.err, "nuvek919: Les éléments de Lune sont inutilisables.\n");
    EXPECT_EQ(refused.out, "");
}

} // namespace
} // namespace nuvek::test
