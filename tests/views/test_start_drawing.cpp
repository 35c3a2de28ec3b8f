#include <gtest/gtest.h>

#include "core/records.h"
#include "support/golden.h"
#include "views/start_drawing.h"

namespace nuvek {
namespace {

using test::ensureGuiApplication;
using test::matchesGolden;

// Text is drawn with the installed fonts: allow a few pixels of hinting difference.
constexpr test::GoldenTolerance textTolerance{40, 8};

TEST(StartDrawing, TitlePictureOnItsDottedFrame) {
    ensureGuiApplication();
    Canvas title(211, 99);
    DrawTitlePicture(title, "01/10/1999");
    EXPECT_EQ(title.pixel(100, 80), standardColours[8]); // grey ground below the text
    EXPECT_TRUE(matchesGolden(title, "views/title_picture", textTolerance));
}

TEST(StartDrawing, StartLabelTakesItsPlaceAndShows) {
    ensureGuiApplication();
    Canvas label(10, 10);
    label.setBackColor(standardColours[15]);
    label.hide();
    DrawStartLabel(label, 15);
    EXPECT_EQ(label.left(), 170);
    EXPECT_EQ(label.top(), 86);
    EXPECT_EQ(label.width(), 213);
    EXPECT_EQ(label.height(), 139);
    EXPECT_TRUE(label.visible());
    EXPECT_EQ(label.font().size, 12); // left at 12 for what the label shows next
    EXPECT_TRUE(matchesGolden(label, "views/start_label", textTolerance));
}

TEST(StartDrawing, ReminderBoxBlinksItsText) {
    ensureGuiApplication();
    Canvas form(638, 440);
    form.setBackColor(standardColours[14]);
    form.clear();
    DrawLocatorReminder(form, false);
    EXPECT_EQ(form.pixel(170, 300), standardColours[9]);  // border
    EXPECT_EQ(form.pixel(250, 300), standardColours[10]); // filling, where text goes
    DrawLocatorReminder(form, true);
    EXPECT_TRUE(matchesGolden(form, "views/locator_reminder", textTolerance));
}

} // namespace
} // namespace nuvek
