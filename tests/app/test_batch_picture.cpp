#include <gtest/gtest.h>

#include <QImage>

#include <sstream>

#include "app/batch_picture.h"
#include "platform/canvas_image.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// The picture of the default installation drawn by the batch mode, read back.
struct Picture {
    int code = 0;
    std::string err;
    Canvas canvas;
};

Picture Draw(std::vector<std::string> args,
             const std::filesystem::path& installation = repoData("default/nuvek")) {
    ensureGuiApplication();
    TempDir dir;
    const std::filesystem::path file = dir.path() / "carte.png";
    args.insert(args.begin(), {"--batch", "--picture", file.string()});
    args.insert(args.end(), {"--dir", installation.string()});
    std::string error;
    const std::optional<BatchOptions> options = ParseBatchArguments(args, error);
    EXPECT_TRUE(options) << error;
    Picture picture;
    if (!options) return picture;
    std::ostringstream err;
    char name[] = "nuvek919";
    char* argv[] = {name, nullptr};
    picture.code = RunPictureJob(*options, 1, argv, err);
    picture.err = err.str();
    if (picture.code != kBatchOk) return picture;
    const QImage image(QString::fromStdString(file.string()));
    picture.canvas.resize(image.width(), image.height());
    EXPECT_TRUE(picture.canvas.loadPicture(file));
    return picture;
}

const GoldenTolerance kFontTolerance{400, 8};

TEST(BatchPicture, TheSpaceDisplayOfTheListWithItsTracesOverThreeHours) {
    const Picture p = Draw({"--display", "2", "--start", "2026-12-13 12:00", "--hours", "3"});
    ASSERT_EQ(p.code, kBatchOk) << p.err;
    EXPECT_TRUE(matchesGolden(p.canvas, "batch/space_display_list_3h", kFontTolerance));
}

TEST(BatchPicture, TheMoonAloneStandsAroundASmallEarth) {
    const Picture p = Draw(
        {"--display", "2", "--satellite", "Lune", "--start", "2026-12-13 00:00", "--hours", "48"});
    ASSERT_EQ(p.code, kBatchOk) << p.err;
    EXPECT_TRUE(matchesGolden(p.canvas, "batch/space_display_moon_48h", kFontTolerance));
}

TEST(BatchPicture, ThePlanisphereWithTheMarkersAtTheStart) {
    const Picture p = Draw({"--display", "1", "--start", "2026-12-13 12:00"});
    ASSERT_EQ(p.code, kBatchOk) << p.err;
    EXPECT_TRUE(matchesGolden(p.canvas, "batch/planisphere_markers", kFontTolerance));
}

// The Sun/Moon line view of the window at the start instant: the traced line, the shading
// between it and the map's edge on the body's side, the body's marker where it stands
// overhead, its name and "Nuit" (the Moon's "Nuit Lunaire") across the map.
TEST(BatchPicture, TheSunAndMoonLinesOfTheWindowAtTheStart) {
    struct Case {
        const char* overlay;
        const char* golden;
    };
    for (const Case& c : {Case{"ligne", "batch/planisphere_sun_median_line"},
                          Case{"zone", "batch/planisphere_sun_grey_zone"},
                          Case{"lune", "batch/planisphere_moon_median_line"}}) {
        const Picture p =
            Draw({"--display", "1", "--overlay", c.overlay, "--start", "2026-12-13 12:00"});
        ASSERT_EQ(p.code, kBatchOk) << c.overlay << p.err;
        EXPECT_EQ(p.err, "") << c.overlay;
        // As the window's own pictures of the view: a word lost from the map fails.
        EXPECT_TRUE(matchesGolden(p.canvas, c.golden, {4, 8})) << c.overlay;
    }
}

// A copy of the default installation with some of its files changed.
struct EditedInstallation {
    TempDir root;
    std::filesystem::path dir = root.path() / "nuvek";
    EditedInstallation() {
        std::filesystem::copy(repoData("default/nuvek"), dir,
                              std::filesystem::copy_options::recursive);
    }
    void replace(const std::string& relative, const std::string& from, const std::string& to) {
        std::string text = readFile(dir / relative);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        writeFile(dir / relative, text.replace(at, from.size(), to));
    }
};

// As in the window, a body that the list lacks is the element bank's: a Sun moved on by a
// month in the bank stands where the same Sun in the list would.
TEST(BatchPicture, TheBodyMissingFromTheListComesFromTheElementBank) {
    const std::string sunSet = "\"SOLEIL\"\r\n1995\r\n80.092361111\r\n23.44\r\n0\r\n.01672\r\n"
                               "282.87\r\n75.28\r\n.00273790925\r\n0\r\n1995\r\n145.11\r\n0\r\n"
                               "1\r\n";
    // The ephemeris places the Sun; its set still shapes the traced line through its
    // eccentricity, which the terminator pseudo-orbit keeps.
    std::string movedSet = sunSet;
    movedSet.replace(movedSet.find(".01672"), 6, ".2");
    EditedInstallation inList, inBank;
    inList.replace("data/satlist1A.dat", sunSet, movedSet);
    inBank.replace("data/satlist1A.dat", sunSet, "");
    inBank.replace("elements/satnom1.DAT", sunSet, movedSet);

    const std::vector<std::string> args = {"--display", "1",       "--overlay",
                                           "ligne",     "--start", "2026-12-13 12:00"};
    const Picture fromList = Draw(args, inList.dir);
    ASSERT_EQ(fromList.code, kBatchOk) << fromList.err;
    const Picture fromBank = Draw(args, inBank.dir);
    ASSERT_EQ(fromBank.code, kBatchOk) << fromBank.err;
    const Picture usual = Draw(args);
    ASSERT_EQ(usual.code, kBatchOk) << usual.err;
    EXPECT_TRUE(canvasImage(fromBank.canvas) == canvasImage(fromList.canvas));
    EXPECT_FALSE(canvasImage(fromBank.canvas) == canvasImage(usual.canvas));
}

TEST(BatchPicture, TheSunAndMoonLinesAreDrawnOnThePlanisphereOnly) {
    for (const char* display : {"2", "3", "4"}) {
        std::string error;
        EXPECT_FALSE(ParseBatchArguments(
            {"--batch", "--picture", "x.png", "--display", display, "--overlay", "ligne"}, error))
            << display;
        EXPECT_EQ(error,
                  "--overlay ne se trace que sur le planisphère (--picture IMAGE.png --display 1)");
    }
}

TEST(BatchPicture, FailuresAreSaidAndNoPictureIsClaimed) {
    const Picture unknown = Draw({"--display", "1", "--satellite", "Nemo"});
    EXPECT_EQ(unknown.code, kBatchBadArguments);
    EXPECT_NE(unknown.err.find("nuvek919: Nemo n'est pas dans la liste A :"), std::string::npos);

    std::string error;
    auto options =
        ParseBatchArguments({"--batch", "--picture", "/nonexistent/dir/x.png", "--display", "3",
                             "--dir", repoData("default/nuvek").string()},
                            error);
    ASSERT_TRUE(options) << error;
    std::ostringstream err;
    char name[] = "nuvek919";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunPictureJob(*options, 1, argv, err), kBatchFailed);
    EXPECT_EQ(err.str(), "nuvek919: impossible d'écrire /nonexistent/dir/x.png\n");
}

} // namespace
} // namespace nuvek::test
