/*
 * Checks the notice window owned by a main window placed at (100, 80): its fixed title, its place
 * at a fixed offset from that window, text painted in two colours, and an OK button that hides it
 * and sets the program's user signal to 1.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/notice_window.h"
#include "views/background.h"

namespace nuvek {
namespace {

TEST(NoticeWindow, ShowsTheFourLinesAndItsOkEndsTheWait) {
    Program program;
    QWidget main;
    main.setGeometry(100, 80, 640, 480);
    NoticeWindow notice(program, &main);
    EXPECT_EQ(notice.windowTitle(), QString::fromUtf8("Mode: Heures d'Accès"));
    notice.showNotice({"Qo-100/Goes-18", "", "Ces satellites sont stationnaires,donc",
                       "toujours aux mêmes points."},
                      1.5, 1.0);
    EXPECT_TRUE(notice.isVisible());
    // The notice sits 210 to the right of and 366 below the main window's top-left corner, so the
    // expected point is (310, 446).
    EXPECT_EQ(notice.pos(), QPoint(100 + 210, 80 + 366));
    int black = 0, red = 0;
    const Canvas& c = notice.picture();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            black += c.pixel(x, y) == StandardColour(0) ? 1 : 0;
            red += c.pixel(x, y) == StandardColour(12) ? 1 : 0;
        }
    EXPECT_GT(black, 30); // the names
    EXPECT_GT(red, 60);   // the two lines of explanation

    // Cleared first, so the 1 read after the click can only have come from the OK button.
    program.run.userSignal = 0;
    notice.okButton()->click();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(program.run.userSignal, 1);
}

} // namespace
} // namespace nuvek
