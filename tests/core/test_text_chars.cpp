/*
 * Checks the text helpers. Upper-casing is Latin-1 aware, column and character slices stop at the
 * text's end, and lines are split without their CR/LF endings.
 */
#include "core/text_chars.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

TEST(TextCharsTest, UpperCaseCoversFrenchLetters) {
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"mémoire", "MÉMOIRE"},
        {"à l'ouest ç ù", "À L'OUEST Ç Ù"},
        {"ÿ", "ÿ"},                 // its capital lies outside Latin-1
        {"Ao-07 ÷ 2", "AO-07 ÷ 2"}, // the division sign is no letter
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperText(c.text), c.upper) << c.text;
}

TEST(TextCharsTest, ColumnsTakeWhatTheLineHolds) {
    // Columns are 1-based and inclusive, so 3 to 7 picks "24278".
    EXPECT_EQ(Columns("1 24278U", 3, 7), "24278");
    EXPECT_EQ(Columns("1 24278U", 7, 20), "8U"); // cut short by the line's end
    EXPECT_EQ(Columns("1 24278U", 9, 12), "");
    // A start after the end gives an empty string.
    EXPECT_EQ(Columns("1 24278U", 5, 4), "");
    // A start of 0 still yields the first character.
    EXPECT_EQ(Columns("1 24278U", 0, 1), "1");
}

TEST(TextCharsTest, LinesLoseTheirEnds) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(TextLines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(TextLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"})); // an empty line stays
    // Empty text has no lines, but a lone CR gives one empty line.
    EXPECT_EQ(TextLines(""), Lines{});
    EXPECT_EQ(TextLines("\r"), Lines{""});
}

TEST(TextCharsTest, SlicesCountCharactersNotBytes) {
    // Start and count are in characters, so each accented letter counts once although it takes two
    // bytes.
    EXPECT_EQ(CharSlice("    05h07m09", 7, 1), "h");
    EXPECT_EQ(CharSlice("éèà-xyz", 2, 3), "èà-");
    EXPECT_EQ(CharSlice("abc", 3, 10), "c");
    EXPECT_EQ(CharSlice("abc", 5, 2), "");
    EXPECT_EQ(TrimBlanks("  AO-07  "), "AO-07");
    EXPECT_EQ(TrimBlanks("   "), "");
}

} // namespace
} // namespace nuvek
