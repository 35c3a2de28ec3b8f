#include <gtest/gtest.h>

#include <algorithm>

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

TEST(StartDrawing, StartLabelFrameClosesInsideTheLabelAroundItsLines) {
    ensureGuiApplication();
    Canvas label(10, 10);
    label.setBackColor(standardColours[15]);
    DrawStartLabel(label, 15);
    const Color red = standardColours[12], white = standardColours[15];
    // Down the middle: the frame's top edge, the lines, then its bottom edge above the
    // label's last row.
    const int middle = label.width() / 2;
    int edges = 0, lastEdge = -1;
    for (int y = 0; y < label.height(); ++y)
        if (label.pixel(middle, y) == red && label.pixel(middle, y - 1) != red) {
            ++edges;
            lastEdge = y;
        }
    EXPECT_EQ(edges, 2);
    EXPECT_LT(lastEdge, label.height() - 2);
    // No ink of the lines outside the frame.
    int right = 0, bottom = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            if (label.pixel(x, y) == red) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    for (int y = 0; y < label.height(); ++y) {
        for (int x = 0; x < label.width(); ++x) {
            if (x > right || y > bottom) {
                EXPECT_EQ(label.pixel(x, y), white) << x << "," << y;
            }
        }
    }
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
