#include <gtest/gtest.h>

#include "view_fixture.h"
#include "views/date_block.h"

namespace nuvek {
namespace {

using test::matchesGolden;
using test::ViewFixture;

TEST(DateBlock, WeekDayOfTheYearAndWinterTime) {
    ViewFixture f;
    f.program.station.utcOffset = "-1";
    f.surfaces.form.clear();
    DrawDateBlock(f.program, f.surfaces, f.view, {2026, 12, 12, 21, 0, 0});
    EXPECT_EQ(f.view.controls.Texte1.text, "Sam.=12-12-26");
    EXPECT_TRUE(matchesGolden(f.surfaces.form, "views/date_block"));
    EXPECT_EQ(f.surfaces.form.font().name, "MS Sans Serif");
}

TEST(DateBlock, TheUtcDateIsShown) {
    ViewFixture f;
    f.program.station.utcOffset = "-2";
    DrawDateBlock(f.program, f.surfaces, f.view, {2027, 1, 1, 1, 30, 0});
    EXPECT_EQ(f.view.controls.Texte1.text, "Jeu.=31-12-26");
}

} // namespace
} // namespace nuvek
