// The sky plot window: the followed satellite's next pass drawn by views/sky_plot on a
// picture that fills the window, whatever size the user gives it, with the satellite's
// live place moving over it. It opens and closes with its menu item, whose check mark
// says whether it is shown.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "core/pass_search.h"
#include "core/program.h"
#include "platform/canvas.h"
#include "views/sky_plot.h"

namespace nuvek {

class CanvasWidget;

// The menu item "&Ciel du passage".
inline constexpr const char* skyPlotItem = "cielpassage";

class SkyPlotWindow final : public QWidget {
public:
    // The menu states and the marker style are the program's.
    explicit SkyPlotWindow(Program& program);
    ~SkyPlotWindow() override;

    // Shown (raised when it already is), its menu item checked.
    void open();
    // Hidden, its menu item unchecked: the menu item's second click.
    void closeWindow();

    // The followed satellite and its pass (none: it does not rise within 24 hours); drawn
    // at once when the window is shown, else at its opening.
    void showPass(const std::string& satelliteName, const std::optional<PassTrack>& pass);
    // The live place (none: unknown); only the marker moves.
    void showPosition(const std::optional<SkyPoint>& now);
    // The followed satellite is no longer followed: the window closes and forgets it.
    void satelliteLeft();

    // The picture, for the tests.
    const Canvas& picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void drawWhole();
    void drawPosition();
    void followPixelRatio();

    Program& program_;
    Canvas picture_;
    CanvasWidget* widget_;
    SkyPlotPass shown_;
    std::optional<SkyPoint> now_;
    bool screenWatched_ = false;
};

} // namespace nuvek
