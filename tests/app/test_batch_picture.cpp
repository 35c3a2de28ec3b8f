#include <gtest/gtest.h>

#include <QImage>

#include <sstream>

#include "app/batch_picture.h"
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

Picture Draw(std::vector<std::string> args) {
    ensureGuiApplication();
    TempDir dir;
    const std::filesystem::path file = dir.path() / "carte.png";
    args.insert(args.begin(), {"--batch", "--picture", file.string()});
    args.insert(args.end(), {"--dir", repoData("default/nuvek").string()});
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
