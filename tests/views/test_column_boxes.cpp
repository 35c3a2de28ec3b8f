#include <gtest/gtest.h>

#include "platform/canvas_image.h"
#include "view_fixture.h"
#include "views/column_boxes.h"

namespace nuvek {
namespace {

using test::ViewFixture;

// The azimuth and elevation of a followed satellite: the figures stand after the "=" of
// their labels, and a shorter figure leaves nothing of the longer one before it.
TEST(AzimuthElevationBox, FiguresFollowTheirLabelsAndWipeLongerOnes) {
    ViewFixture f, fresh;
    ShowAzimuthElevationLabels(f.surfaces);
    const QImage labels = canvasImage(f.surfaces.azimelev).copy();
    ShowAzimuthElevation(f.surfaces, 141.06, -12.25);
    const Canvas& box = f.surfaces.azimelev;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            if (labels.pixel(x, y) != canvasImage(box).pixel(x, y)) {
                ASSERT_EQ(labels.pixel(x, y) & 0xFFFFFFu, box.backColor())
                    << "a figure covers its label at " << x << "," << y;
            }
        }

    ShowAzimuthElevation(f.surfaces, 41.06, 6.5);
    ShowAzimuthElevationLabels(fresh.surfaces);
    ShowAzimuthElevation(fresh.surfaces, 41.06, 6.5);
    EXPECT_TRUE(canvasImage(fresh.surfaces.azimelev) == canvasImage(box));
}

} // namespace
} // namespace nuvek

namespace nuvek {
namespace {

// The elapsed time of a prediction is printed on the box beside its label "Ecoulé:", which
// stands over the box's left part only.
TEST(ElapsedBox, TheFigureStandsRightOfItsLabel) {
    test::ViewFixture f;
    f.view.controls.EcouleTexte.text = "Ecoulé:";
    PlaceControls(f.view);
    ShowSimulatedElapsed(f.surfaces, "23h59   ");
    const Canvas& box = f.surfaces.Ecouleimage;
    int leftmost = box.width();
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (box.pixel(x, y) != box.backColor()) leftmost = std::min(leftmost, x);
    ASSERT_LT(leftmost, box.width());
    EXPECT_LE(f.view.controls.EcouleTexte.place.width, leftmost);
}

} // namespace
} // namespace nuvek

namespace nuvek {
namespace {

// The countdown with no satellite followed names the next one to rise; a long name must
// not push the line past the box's edge, where it would be cut.
TEST(NextPassBox, LongNamesStayWholeInTheBox) {
    for (const char* text : {"Iss : AOS dans 1 min 38 s", "Noaa-20 : AOS dans 54 min 58 s",
                             "Met-m2/4 : AOS dans 2 h 05 min 09 s", "LOS dans 3 min 02 s"}) {
        test::ViewFixture f;
        ShowNextPass(f.surfaces, text);
        const Canvas& box = f.surfaces.nextPass;
        int rightmost = -1;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                if (box.pixel(x, y) != box.backColor()) rightmost = std::max(rightmost, x);
        EXPECT_GE(rightmost, box.width() / 3) << text;
        EXPECT_LT(rightmost, box.width() - 1) << text;
    }
}

} // namespace
} // namespace nuvek
