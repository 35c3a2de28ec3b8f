/*
 * Compares a Canvas's picture, read through canvasImage, with either a fresh redraw of itself or a
 * stored PNG. drawnAfresh redraws into a new canvas of the same size and scale and demands
 * identical pixels. matchesGolden either writes the golden picture when NUVEK_UPDATE_GOLDEN is
 * "1", or counts the pixels whose largest red, green or blue difference exceeds the tolerance,
 * saving the actual picture for inspection on every failure. ensureGuiApplication sets up a single
 * QGuiApplication per process.
 */
#include "support/golden.h"

#include "platform/canvas_image.h"
#include "support/test_paths.h"

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace nuvek::test {

namespace {
// Turns a filesystem path into the QString that QImage's load and save take.
QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}
} // namespace

::testing::AssertionResult drawnAfresh(const Canvas& shown,
                                       const std::function<void(Canvas&)>& draw) {
    // The fresh canvas copies width, height and scale, so any difference comes from how `shown`
    // was drawn, not from its geometry.
    Canvas fresh(shown.width(), shown.height());
    fresh.setScale(shown.scale());
    draw(fresh);
    const QImage& a = canvasImage(shown);
    const QImage& b = canvasImage(fresh);
    // A size mismatch is reported on its own, before the pixel loop, which reads both images at
    // the same coordinates.
    if (a.size() != b.size())
        return ::testing::AssertionFailure()
               << "the picture is " << a.width() << " x " << a.height() << ", a fresh drawing "
               << b.width() << " x " << b.height();
    // Counts every pixel whose whole value differs, with no tolerance at all, unlike
    // matchesGolden.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ from a fresh drawing at scale " << shown.scale();
}

void ensureGuiApplication() {
    // Any existing application, even a plain QCoreApplication, ends the call without creating
    // another.
    if (QCoreApplication::instance()) return;
    // The platform is set only when the environment names none, so a run can still choose a real
    // display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // argc and argv are static because the application keeps referring to them for its whole life;
    // the application is static so it lives until the program ends.
    static int argc = 1;
    static char name[] = "nuvek-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

::testing::AssertionResult matchesGolden(const Canvas& canvas, const std::string& name,
                                         GoldenTolerance tolerance) {
    // Converting to RGB32 gives both sides one format, so the comparison ignores alpha and the
    // canvas's own format.
    const QImage actual = canvasImage(canvas).convertToFormat(QImage::Format_RGB32);
    const std::filesystem::path golden = testData("golden/" + name + ".png");
    const char* update = std::getenv("NUVEK_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing; any other value compares as usual.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        if (!actual.save(qpath(golden), "PNG"))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "wrote " << golden;
    }

    // Called only on failure paths: it saves the actual picture under golden-actual in the current
    // directory and returns that path for the message.
    const auto keepActual = [&] {
        const std::filesystem::path out =
            std::filesystem::current_path() / "golden-actual" / (name + ".png");
        std::filesystem::create_directories(out.parent_path());
        actual.save(qpath(out), "PNG");
        return out;
    };

    QImage expected;
    if (!expected.load(qpath(golden)))
        return ::testing::AssertionFailure()
               << "no golden picture " << golden << "; actual written to " << keepActual()
               << " (NUVEK_UPDATE_GOLDEN=1 creates it)";
    // The same conversion as for `actual`, so a PNG stored with a palette or alpha compares by
    // colour alone.
    expected = expected.convertToFormat(QImage::Format_RGB32);
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " instead of "
               << expected.width() << "x" << expected.height() << "; actual written to "
               << keepActual();

    int different = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            // The largest of the three channel differences: a pixel off by 3 in red and 1 in blue
            // has delta 3, and counts only when channelTolerance is below 3.
            const int delta =
                std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                          std::abs(qBlue(a) - qBlue(e))});
            if (delta > tolerance.channelTolerance) {
                // Remembers the first pixel beyond tolerance in row-major order, for the failure
                // message.
                if (different++ == 0) firstX = x, firstY = y;
            }
        }
    // Up to maxDifferentPixels such pixels still pass; with the default tolerance of zero, a
    // single differing pixel fails.
    if (different > tolerance.maxDifferentPixels)
        return ::testing::AssertionFailure()
               << different << " pixels differ from " << golden << " (first at " << firstX << ","
               << firstY << "); actual written to " << keepActual();
    return ::testing::AssertionSuccess();
}

} // namespace nuvek::test
