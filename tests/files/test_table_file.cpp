/*
 * Checks the text layout of the two table-file kinds, IMP and ACC: file names, alignment counted
 * in characters, header lines, body lines, orbit separators, decay lines and the ACC trailer. Most
 * tests compare whole lines exactly, because the columns are fixed-width and one character too
 * many shifts every later column. The last test drives a TableFile object. It drops orbit
 * separators and position lines until satellitePrepared has been called, and its text joins the
 * lines with CRLF.
 */
#include "files/table_file.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

TEST(TableFileTest, FileNamesFollowTheChoice) {
    struct Case {
        const char* satellite;
        const char* list;
        TableKind kind;
        const char* expected;
    };
    // An empty satellite name gives the list file, SATLIST plus the list letter. Otherwise the
    // satellite name is upper-cased, and in both cases the kind becomes the extension.
    const Case cases[] = {
        {"", "B", TableKind::Imp, "SATLISTB.IMP"},
        {"", "A", TableKind::Acc, "SATLISTA.ACC"},
        {"Met-3/5", "A", TableKind::Acc, "MET-3-5.ACC"},
        // Only the first "/" becomes "-"; the caller makes the rest safe.
        {"A/b/c", "A", TableKind::Imp, "A-B/C.IMP"},
        {"Ao-10", "B", TableKind::Imp, "AO-10.IMP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableFileName(c.satellite, c.list, c.kind), c.expected) << c.satellite;
}

TEST(TableFileTest, AlignmentCountsCharactersNotBytes) {
    // The text has 17 characters but more bytes, since each é takes more than one byte in UTF-8.
    // Padding that counted bytes would leave accented lines short.
    EXPECT_EQ(CharCount("Précis. Améliorée"), 17u);
    EXPECT_EQ(RightAligned("Ao-10", 10), "     Ao-10");
    // A text longer than the width comes back whole, not cut.
    EXPECT_EQ(RightAligned("Very-long-name", 10), "Very-long-name");
    EXPECT_EQ(LeftAligned("é", 3), "é  ");
}

TEST(TableFileTest, HeadersOfBothKinds) {
    // The last field turns on the sun note, which adds one line to the ACC header: 6 lines with
    // it, 5 without, as the second half shows. The IMP header is 3 lines either way.
    TableHeader header{"Q9ZZ", "JN18EU", 24, kPrecisionNormalText, "Képlérien", true};
    const std::vector<std::string> imp = TableHeaderLines(header, TableKind::Imp);
    ASSERT_EQ(imp.size(), 3u);
    EXPECT_EQ(imp[0], " Q9ZZ");
    EXPECT_EQ(imp[1], " JN18EU");
    EXPECT_EQ(imp[2], " Durée = 24 heures Précis. Normale  Modèle Képlérien");

    const std::vector<std::string> acc = TableHeaderLines(header, TableKind::Acc);
    ASSERT_EQ(acc.size(), 6u);
    EXPECT_EQ(acc[3], " Pour le Soleil,Multiplier l'Altitude par 1000.");
    EXPECT_EQ(acc[4], " Précis. Normale               Heure    Durée    Az  EL  EL   Sens  Altit.");
    EXPECT_EQ(acc[5],
              " Satellite   Etat       le     U.T.C.  Visibil.  Dg  Dg  Max  Pass.  km     Orb.");

    // The duration grows to three digits and the precision text changes, so the header lines
    // change length with the values.
    header.sunNote = false;
    header.precisionText = kPrecisionImprovedText;
    header.durationHours = 580;
    header.modelName = "SGP4/SDP4";
    const std::vector<std::string> one = TableHeaderLines(header, TableKind::Acc);
    ASSERT_EQ(one.size(), 5u);
    EXPECT_EQ(one[2], " Durée = 580 heures Précis. Améliorée  Modèle SGP4/SDP4");
    EXPECT_EQ(one[3], " Précis. Améliorée             Heure    Durée    Az  EL  EL   Sens  Altit.");
}

TEST(TableFileTest, ImpBodyLinesRightAlignTheirColumns) {
    struct Case {
        ImpLine line;
        const char* expected;
    };
    // Numbers are rounded to whole values before right-alignment: -0.6 gives -1 and 1234.6 gives
    // 1235. The next column shows 812.9 as 812 and 415.2 as 415.
    const Case cases[] = {
        // An azimuth of 99.7 degrees rounds to 100, right-aligned in seven columns.
        {{5, 7, 9, "Ao-10", 99.7, 12.4, 1234.6, 812.9, "Apparition ", 45},
         "    05h07m09     Ao-10    100   12    1235    812  Apparition   45"},
        {{23, 59, 0, "Iss", 4.2, -0.6, 2345.5, 415.2, "Disparition", 255},
         "    23h59m00       Iss      4   -1    2346    415  Disparition 255"},
        {{0, 0, 1, "Soleil", 359.6, 45.5, 149600, 149593, "Visible!!", 0},
         "    00h00m01    Soleil    360   46  149600 149593    Visible!!   0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImpBodyLine(c.line), c.expected);
}

TEST(TableFileTest, AccBodyLinesUseTheThresholdPatterns) {
    // The date comes in as eight digits, year first, and prints as day/month/two-digit year. The
    // time comes as six digits and prints as hours h minutes m seconds. Azimuth 7.46 shows as 7,
    // elevation 0.04 as 0.0, maximum elevation 45.55 as 45.6 and altitude 812.4 as 812.
    AccLine line{"Ao-10", "Apparition ", "20261212", "051234", "00h12m34", 7.46,
                 0.04,    45.55,         "S>o>N",    812.4,    12345};
    EXPECT_EQ(AccBodyLine(line),
              " Ao-10    Apparition 12/12/26 05h12m34 00h12m34   7  0.0 45.6 S>o>N 812    12345");

    line.state = "Visible!!";
    line.azimuthDeg = 99.7;
    line.elevationDeg = -1.25;
    line.maxElevationDeg = 9.99999;
    line.altitudeKm = 35786.6;
    // A twelve-character name fills its column, so the state follows it with no blank between
    // them.
    line.name = "Noaa-20-long";
    // The pattern is chosen on the value before rounding: 99.7 takes " 00\ " and shows as
    // " 100 ", 9.99999 takes " 0.0\ " and shows as " 10.0 ".
    EXPECT_EQ(AccBodyLine(line),
              " Noaa-20-longVisible!!  12/12/26 05h12m34 00h12m34  100 -1.3  10.0 "
              "S>o>N 35787  12345");

    // Geostationary: no maximum elevation column.
    AccLine geo{"Qo-100", "Visible!!", "20261212",           "000000", "24h/24h ", 150.2,
                25.1,     0,           std::string(10, ' '), 35780,    0};
    // With a maximum elevation of 0 and a blank direction, those columns come out as spaces. The
    // duration column prints the text it is given.
    EXPECT_EQ(AccBodyLine(geo),
              " Qo-100   Visible!!  12/12/26 00h00m00 24h/24h  150 25.1            35780  0");
}

TEST(TableFileTest, SeparatorDecayAndTrailer) {
    // Day names are padded to a fixed width and the orbit number is left-aligned in a fixed field,
    // so the dashes after them keep their columns. Day and month get a leading zero.
    EXPECT_EQ(OrbitSeparatorLine("Samedi", 12, 12, 2026, 12345),
              "       ---- Samedi     ---- 12/12/2026 ------ ORBITE : 12345   ---- ");
    EXPECT_EQ(OrbitSeparatorLine("Mercredi", 1, 2, 2027, 7),
              "       ---- Mercredi   ---- 01/02/2027 ------ ORBITE : 7       ---- ");
    // An empty reason gives the standard decay text. Any other text takes its place after the
    // arrow.
    EXPECT_EQ(DecayFileLine("Ao-10", ""),
              "      Ao-10  ----->>  s'est volatilisé dans l'atmosphère !!!");
    EXPECT_EQ(DecayFileLine("Ao-10", "éléments refusés par SGP4 (mouvement moyen nul ou négatif)"),
              "      Ao-10  ----->>  éléments refusés par SGP4 (mouvement moyen nul ou négatif)");

    // With oneSatellite false, the third line gives the duration in hours. With it true, the line
    // gives the acquisition count followed by the duration in parentheses.
    AccTrailer all{"Q9ZZ", "JN18EU", "Sam=12-12-26", "10:20:30", false, 0, 24};
    const std::vector<std::string> a = AccTrailerLines(all);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], " ");
    EXPECT_EQ(a[1],
              " Liste établie pour la station Q9ZZ en JN18EU le Sam=12-12-26 à 10:20:30 UTC.");
    EXPECT_EQ(a[2], " Premières acquisitions dans les 24 heures.");

    AccTrailer one = all;
    one.oneSatellite = true;
    one.acquisitions = 42;
    one.durationHours = 580;
    EXPECT_EQ(AccTrailerLines(one)[2], "  42 prochaines acquisitions.(Durée: 580 heures)");
}

TEST(TableFileTest, PositionLinesWaitForTheSatellitesFirstSeparator) {
    // writeLine passes at any time, but writeOrbitSeparator and writePositionLine are dropped
    // until satellitePrepared. After that, a separator equal to the previous separator is skipped,
    // so only a change of separator adds a line.
    TableFile file(TableKind::Imp);
    file.writeLine(" Q9ZZ");
    // Nothing is written before the calculation prepared a satellite.
    file.writeOrbitSeparator("sep 1");
    file.writePositionLine("early");
    EXPECT_EQ(file.lines(), (std::vector<std::string>{" Q9ZZ"}));

    file.satellitePrepared();
    file.writeOrbitSeparator("sep 1");
    file.writePositionLine("line a");
    file.writeOrbitSeparator("sep 1"); // the same separator is not repeated
    file.writePositionLine("line b");
    file.writeOrbitSeparator("sep 2");
    EXPECT_EQ(file.lines(),
              (std::vector<std::string>{" Q9ZZ", "sep 1", "line a", "line b", "sep 2"}));
    // text() ends every line with CRLF, the last line included.
    EXPECT_EQ(file.text(), " Q9ZZ\r\nsep 1\r\nline a\r\nline b\r\nsep 2\r\n");
}

} // namespace
} // namespace nuvek
