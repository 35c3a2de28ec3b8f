/*
 * Checks the text of the date block and of the date box for a table of UTC instants and offset
 * strings, then draws the block on a form-sized canvas at two scales. The text cases compare
 * DateBlockLines and DateBoxText against exact strings, padding blanks included. The drawing case
 * clears the form, calls DrawDateBlock, and counts black pixels inside and outside the block's
 * expected rectangle.
 */
#include <gtest/gtest.h>

#include "support/golden.h"
#include "views/background.h"
#include "views/date_block.h"

namespace nuvek {
namespace {

// One text case: a UTC instant, the offset string exactly as DateBlockLines receives it, the four
// expected block lines, and the expected date box text.
struct BlockCase {
    DateTimeFields utc;
    std::string offset;
    std::array<std::string, 4> lines;
    std::string dateBox;
};

TEST(DateBlock, WeekDayOfYearAndTimeOfYearNote) {
    const BlockCase cases[] = {
        {{2026, 1, 1, 10, 0, 0},
         "-1",
         {" 1ère sem.", "  1er jour", "de l'Année.", "Heure d'hiver."},
         "Jeu.=01-01-26"},
        {{2026, 1, 4, 10, 0, 0},
         "-1",
         {" 2ème sem.", " 4ème jour", "de l'Année.", "Heure d'hiver."},
         "Dim.=04-01-26"},
        {{2026, 4, 9, 10, 0, 0},
         "-2",
         {"15ème sem.", " 99ème jour", "de l'Année.", " Heure d'été.  "},
         "Jeu.=09-04-26"},
        {{2026, 8, 16, 10, 0, 0},
         "-2",
         {"34ème sem.", "228ème jour", "de l'Année.", " Heure d'été.  "},
         "Dim.=16-08-26"},
        // Offsets other than exactly -1 and -2 print no note.
        {{2026, 12, 12, 10, 0, 0},
         "+1",
         {"50ème sem.", "346ème jour", "de l'Année.", ""},
         "Sam.=12-12-26"},
        {{2026, 12, 12, 10, 0, 0},
         "0",
         {"50ème sem.", "346ème jour", "de l'Année.", ""},
         "Sam.=12-12-26"},
        {{2026, 12, 12, 10, 0, 0},
         "-2.0",
         {"50ème sem.", "346ème jour", "de l'Année.", ""},
         "Sam.=12-12-26"},
    };
    // Each failure is tagged with month and day, because several cases share the same date with
    // different offsets.
    for (const BlockCase& c : cases) {
        EXPECT_EQ(DateBlockLines(c.utc, c.offset), c.lines) << c.utc.month << "-" << c.utc.day;
        EXPECT_EQ(DateBoxText(c.utc), c.dateBox);
    }
}

TEST(DateBlock, DrawnInBlackAtTheScaledPlace) {
    test::ensureGuiApplication();
    for (float scale : {1.0F, 1.5F}) {
        // The height gets 80 extra pixels so the block still fits at scale 1.5. There it starts at
        // row 440 + 50 × 0.5 = 465 on a 957 × 740 form.
        Canvas form(static_cast<int>(638 * scale), static_cast<int>(440 * scale + 80));
        form.setBackColor(StandardColour(7));
        form.clear();
        const std::string box = DrawDateBlock(form, {2026, 8, 16, 10, 0, 0}, "-2", scale, scale);
        EXPECT_EQ(box, "Dim.=16-08-26");
        EXPECT_EQ(form.font().name, "MS Sans Serif");
        // Black ink only inside the block: from its first line down four lines, right of x.
        const int top = scale > 1.12F ? static_cast<int>(440 + 50 * (scale - 1)) : 348;
        // At scale 1 this gives 558; at scale 1.5 it gives 837 + 15 = 852.
        const int left = static_cast<int>(558 * scale + 30 * (scale - 1));
        // Four lines of the form's current font below the top, plus one row.
        const int bottom = top + static_cast<int>(4 * form.textHeight()) + 1;
        int inside = 0, outside = 0;
        for (int y = 0; y < form.height(); ++y)
            for (int x = 0; x < form.width(); ++x)
                if (form.pixel(x, y) == StandardColour(0))
                    ++(y >= top && y < bottom && x >= left ? inside : outside);
        // More than 100 black pixels shows the text was really drawn, not merely kept out of the
        // forbidden area.
        EXPECT_GT(inside, 100) << scale;
        EXPECT_EQ(outside, 0) << scale;
    }
}

} // namespace
} // namespace nuvek
