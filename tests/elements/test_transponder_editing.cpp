/*
 * Tests for the transponder list: loading transpon1.dat from the program's elements directory,
 * saving edited rows back, and the table helpers between them. LoadTransponders fills
 * program.lists.transponders and returns "" or a French message. SaveTransponders writes given
 * entries after the file's comment lines and returns false on failure. RowsOf turns entries into
 * text rows, AddRow and RaiseRow edit those rows in place, and CheckRows turns rows back into
 * Transponder entries or gives the first error.
 */
#include <gtest/gtest.h>

#include "elements/transponder_editing.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

using test::readFile;
using test::writeFile;

// Builds a table row as text; the defaults (uplink "0", mode "FM", not inverting) match the
// entries CheckRows is expected to produce.
TransponderRow Row(std::string satellite, std::string down, std::string up = "0",
                   std::string mode = "FM", bool inverting = false) {
    return {std::move(satellite), std::move(down), std::move(up), std::move(mode), inverting};
}

// Only the names matter here: they feed SatelliteChoices and the satellite AddRow picks when
// nothing is selected.
ElementList ListB(std::initializer_list<const char*> names) {
    ElementList list{"", "", {}, 30};
    for (const char* name : names) {
        SatelliteElements e;
        e.name = name;
        list.entries.push_back(e);
    }
    return list;
}

// A program whose elements directory is a scratch one.
class TransponderFileTest : public ::testing::Test {
protected:
    // Every test in this fixture reads and writes transpon1.dat inside the scratch directory,
    // never a real elements folder.
    TransponderFileTest() { program.paths.elementsDir = (dir / "ELEMENTS").string(); }
    std::filesystem::path file() const { return dir / "ELEMENTS" / "transpon1.dat"; }

    test::TempDir dir;
    FileSystem fs{"/"};
    Program program;
};

TEST_F(TransponderFileTest, AMissingFileMeansNoTransponders) {
    // A stale entry is put in first, so the test shows that a missing file empties the list rather
    // than leaving old entries.
    program.lists.transponders.entries = {{"Iss", 145.8, 0, "FM", false}};
    EXPECT_EQ(LoadTransponders(program, fs), "");
    EXPECT_TRUE(program.lists.transponders.entries.empty());
}

TEST_F(TransponderFileTest, AWindows1252FileIsReadAsWellAsUtf8) {
    struct Case {
        std::string bytes;
        const char* mode;
    };
    // The two cases write the same mode in two encodings, the second starting with a UTF-8 byte
    // order mark; both must give the same text.
    const Case cases[] = {
        {"\"ISS\",145.8,0,\"T\xE9l\xE9mesure\",0\r\n", "Télémesure"},       // Windows-1252
        {"\xEF\xBB\xBF\"ISS\",145.8,0,\"Télémesure\",0\r\n", "Télémesure"}, // UTF-8, marked
    };
    // Each pass overwrites the file and reloads; expecting one entry each time shows a load
    // replaces the list rather than appending.
    for (const Case& c : cases) {
        writeFile(file(), c.bytes);
        EXPECT_EQ(LoadTransponders(program, fs), "");
        ASSERT_EQ(program.lists.transponders.entries.size(), 1u);
        EXPECT_EQ(program.lists.transponders.entries[0].mode, c.mode);
    }
}

TEST_F(TransponderFileTest, RefusedLinesAreToldAndTheOthersKept) {
    // The second line has "145,8", which splits into one field too many, so only that line is
    // refused, with its line number, and the first is kept.
    writeFile(file(), "\"ISS\",145.8,0,\"SSTV\",0\r\n\"ISS\",145,8,0,\"SSTV\",0\r\n");
    EXPECT_EQ(LoadTransponders(program, fs),
              "transpon1.dat : ligne 2 refusée (format : \"NOM\",descente MHz,montée MHz,"
              "\"mode\",inversé 0/1).");
    EXPECT_EQ(program.lists.transponders.entries.size(), 1u);
}

TEST_F(TransponderFileTest, AnOversizedFileIsNotRead) {
    // One byte past transpondersMaxBytes is enough to skip the file entirely, so not even its
    // comment lines are read.
    writeFile(file(), std::string(transpondersMaxBytes + 1, '#'));
    EXPECT_EQ(LoadTransponders(program, fs),
              "transpon1.dat : fichier trop grand (plus de 256 Ko), ignoré.");
    EXPECT_TRUE(program.lists.transponders.comments.empty());
}

TEST_F(TransponderFileTest, SavingKeepsTheCommentsAndReloadsTheProgram) {
    writeFile(file(), "# Mes transpondeurs\r\n\"ISS\",145.8,0,\"SSTV\",0\r\n# fin\r\n");
    LoadTransponders(program, fs);
    // The saved names come out upper-cased ("So-50" becomes "SO-50"), inverting is written 0 or 1,
    // and comment lines stay ahead of all entries.
    ASSERT_TRUE(SaveTransponders(
        program, fs,
        {{"So-50", 436.795, 145.85, "FM 67 Hz", false}, {"Ao-7", 145.95, 432.15, "SSB/CW", true}}));
    EXPECT_EQ(readFile(file()), "# Mes transpondeurs\r\n# fin\r\n"
                                "\"SO-50\",436.795,145.85,\"FM 67 Hz\",0\r\n"
                                "\"AO-7\",145.95,432.15,\"SSB/CW\",1\r\n");
    ASSERT_EQ(program.lists.transponders.entries.size(), 2u);
    EXPECT_EQ(program.lists.transponders.entries[1].satellite, "Ao-7");
    EXPECT_TRUE(program.lists.transponders.entries[1].inverting);
}

TEST_F(TransponderFileTest, AFailedSaveLeavesTheProgramAsItWas) {
    // The parent folder does not exist, so the write must fail; the old entry has to survive.
    program.paths.elementsDir = (dir / "missing" / "ELEMENTS").string();
    program.lists.transponders.entries = {{"Iss", 145.8, 0, "SSTV", false}};
    EXPECT_FALSE(SaveTransponders(program, fs, {}));
    EXPECT_EQ(program.lists.transponders.entries.size(), 1u);
}

TEST(TransponderRows, TheTableShowsTheFileAndOffersListBsNames) {
    TransponderList list;
    list.entries = {{"Ao-7", 145.95, 432.15, "SSB/CW", true}, {"Gone", 437.1, 0, "CW", false}};
    // Frequencies are shown in shortest form: 145.95 stays "145.95" and a 0 uplink shows "0".
    const std::vector<TransponderRow> rows = RowsOf(list);
    EXPECT_EQ(rows, (std::vector<TransponderRow>{Row("Ao-7", "145.95", "432.15", "SSB/CW", true),
                                                 Row("Gone", "437.1", "0", "CW")}));
    // List B's names come first in their own order, then row satellites not among them ("Gone");
    // "Ao-7" appears once.
    EXPECT_EQ(SatelliteChoices(ListB({"Soleil", "Ao-7", "Iss"}), rows),
              (std::vector<std::string>{"Soleil", "Ao-7", "Iss", "Gone"}));
}

TEST(TransponderRows, AddedRowsFollowTheSelectedOne) {
    std::vector<TransponderRow> rows = {Row("Ao-7", "145.95"), Row("Iss", "145.8")};
    // With row 0 selected the new row goes to index 1 and copies its satellite, with empty
    // downlink, uplink "0" and empty mode. With no selection it goes at the end (index 3) and
    // takes Fo-29 from list B. With empty rows and list B the satellite is blank.
    EXPECT_EQ(AddRow(rows, 0, ListB({"Fo-29"})), 1u);
    EXPECT_EQ(rows[1], Row("Ao-7", "", "0", ""));
    EXPECT_EQ(AddRow(rows, std::nullopt, ListB({"Fo-29"})), 3u);
    EXPECT_EQ(rows[3], Row("Fo-29", "", "0", ""));
    std::vector<TransponderRow> none;
    EXPECT_EQ(AddRow(none, std::nullopt, ListB({})), 0u);
    EXPECT_EQ(none[0], Row("", "", "0", ""));
}

TEST(TransponderRows, RaisingPutsARowBeforeItsSatellitesPreviousOne) {
    struct Case {
        std::size_t index;
        std::optional<std::size_t> raisedTo;
        const char* order; // the downlinks after, one letter each
    };
    // Ao-7 a, Iss b, Ao-7 c, Ao-7 d.
    const Case cases[] = {
        {2, 0, "cabd"},            // past the other satellite's row
        {3, 2, "abdc"},            //
        {0, std::nullopt, "abcd"}, // already its satellite's first
        {1, std::nullopt, "abcd"}, // Iss has one row
        {9, std::nullopt, "abcd"},
    };
    for (const Case& c : cases) {
        // Rebuilt on every pass because RaiseRow reorders the vector in place.
        std::vector<TransponderRow> rows = {Row("Ao-7", "a"), Row("Iss", "b"), Row("Ao-7", "c"),
                                            Row("Ao-7", "d")};
        EXPECT_EQ(RaiseRow(rows, c.index), c.raisedTo) << c.index;
        std::string order;
        for (const TransponderRow& row : rows)
            order += row.downlink;
        EXPECT_EQ(order, c.order) << c.index;
    }
}

TEST(TransponderRows, SavingIsRefusedAtTheFirstWrongRow) {
    struct Case {
        TransponderRow row;
        const char* error; // "" when the row is good
        Transponder taken{};
    };
    // The checked row is always second, hence "Ligne 2". Commas count as decimal points, spaces
    // are trimmed, an empty uplink becomes 0, the downlink must lie in 0.1 to 300000 MHz and the
    // uplink is 0 or in that range.
    const Case cases[] = {
        {Row("Iss", "437.8", "145.99"), "", {"Iss", 437.8, 145.99, "FM", false}},
        {Row("Iss", "437,8", "145,99"), "", {"Iss", 437.8, 145.99, "FM", false}}, // French way
        {Row("Iss", " 145.8 ", ""), "", {"Iss", 145.8, 0, "FM", false}},          // no uplink
        {Row("", "145.8"), "Ligne 2 : aucun satellite choisi."},
        {Row("Iss", ""), "Ligne 2 : descente «  » invalide (de 0,1 à 300000 MHz)."},
        {Row("Iss", "abc"), "Ligne 2 : descente « abc » invalide (de 0,1 à 300000 MHz)."},
        {Row("Iss", "0"), "Ligne 2 : descente « 0 » invalide (de 0,1 à 300000 MHz)."},
        {Row("Iss", "400000"), "Ligne 2 : descente « 400000 » invalide (de 0,1 à 300000 MHz)."},
        {Row("Iss", "145.8", "1.2.3"),
         "Ligne 2 : montée « 1.2.3 » invalide (0, ou de 0,1 à 300000 MHz)."},
        {Row("Iss", "145.8", "-145"),
         "Ligne 2 : montée « -145 » invalide (0, ou de 0,1 à 300000 MHz)."},
    };
    for (const Case& c : cases) {
        // The first row's mode " SSB " is expected back trimmed to "SSB".
        const RowsCheck check = CheckRows({Row("Ao-7", "145.95", "432.15", " SSB ", true), c.row});
        EXPECT_EQ(check.error, c.error) << c.row.downlink;
        // When a row is refused no entries are given at all, not just those before it.
        if (std::string(c.error).empty())
            EXPECT_EQ(check.entries,
                      (std::vector<Transponder>{{"Ao-7", 145.95, 432.15, "SSB", true}, c.taken}))
                << c.row.downlink;
        else
            EXPECT_FALSE(check.entries) << c.row.downlink;
    }
}

} // namespace
} // namespace nuvek
