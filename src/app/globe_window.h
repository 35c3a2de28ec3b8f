// Form4: the globe window that follows one satellite in real time, either as the Earth seen
// from it with the region it covers or as its orbit in space, with the information panel
// Image3 on its left and the control bar (agrandir, efface, retour, Commande2,
// Orbiteglobe, the list Liste1 of the enlarged window, the small pictures Image1 and
// Image2). The drawings are views/globe_view's; this class holds the window's state, its
// timers Minuterie3 (countdown to the next image) and Timer1 (the orbit view's full image
// clock), and decides when an image is due.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include <string>

#include "core/program.h"
#include "files/coast_lines.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "views/globe_view.h"
#include "views/main_view.h"
#include "views/projection.h"

class QListWidget;
class QPushButton;
class QTimer;

namespace nuvek {

class CanvasWidget;

// The main window's place and what surrounds it, pixels.
struct MainWindowPlace {
    AreaRect frame;       // the main window with its frame
    FrameMargins margins; // what its frame adds around its inside, the globe window's too
    AreaRect screen;      // the screen's area available to windows
};

// What the globe window asks of the main window.
class GlobeWindowLinks {
public:
    virtual ~GlobeWindowLinks() = default;
    // The window was closed by its own buttons or by a followed satellite that is gone:
    // the display type chosen before comes back.
    virtual void globeViewClosed() = 0;
    // The "Enter" button of the main window shows the caption of Orbiteglobe.
    virtual void globeCaptionChanged(const std::string& caption) = 0;
    // Where the main window stands, for the window's placement.
    virtual MainWindowPlace mainWindowPlace() = 0;
};

struct GlobeWindowDevices {
    Dialogs& dialogs;
    Clock& clock;
    const FileSystem& fs;
};

class GlobeViewWindow final : public QWidget {
public:
    // A window of its own: it stays where the user put it when the main window changes.
    GlobeViewWindow(Program& program, MainView& view, GlobeWindowDevices devices,
                    GlobeWindowLinks& links);
    ~GlobeViewWindow() override;

    // Opens the view on satellite index i (1..count): the globe, or the orbit in space.
    void open(int satellite, bool orbit, const CoastLines& coasts, double globeRadius,
              double scaleX, double scaleY, double zoom);
    // Hidden, timers stopped; the caller restores the main window's state.
    void closeView();
    bool isOpen() const { return isVisible(); }
    int followed() const { return followed_; }
    bool orbitView() const { return orbitView_; }
    bool enlarged() const { return enlarged_; }

    // The cycle computed satellite i: the followed one updates the panel and, when an
    // image is due, draws it; with the window enlarged every satellite's list entry follows
    // its visibility.
    void satelliteComputed(int satellite);
    // The next computation of the followed satellite draws a whole image.
    void requestRedraw();
    // Another view (the Enter button or Orbiteglobe).
    void switchView(bool orbit);
    // The main window moved or changed size: back beside it, a whole image next.
    void followMainWindow();
    // Whether the countdown to the next image runs.
    bool countdownRunning() const;

    // The surfaces, for the tests.
    Canvas& picture() { return picture_; }
    Canvas& panel() { return Image3_; }
    Canvas& clockPicture() { return Image1_; }
    Canvas& namePicture() { return Image2_; }
    QPushButton* agrandir() const { return agrandir_; }
    QPushButton* efface() const { return efface_; }
    QPushButton* retour() const { return retour_; }
    QPushButton* commande2() const { return Commande2_; }
    QPushButton* orbiteglobe() const { return Orbiteglobe_; }
    QListWidget* liste1() const { return Liste1_; }
    const RefreshTiming& timing() const { return timing_; }
    int imagesDrawn() const { return imagesDrawn_; }

    void enlarge();
    void reduceOrClose(); // efface
    void eraseAndClose(); // retour
    void toggleTrace();   // Commande2
    void chooseFromList();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutControls();
    // Sized for the view (normal or enlarged) at the largest zoom, up to the main window's,
    // at which it fits the screen, and placed after the main window, wholly on the screen.
    void placeNormal();
    void fillList();
    std::string listEntry(int satellite) const;
    void showFollowedView();
    void drawImage();
    void countdownTick();
    void closeWithMessage(const std::string& text);
    PanelInput panelInput() const;
    GlobeViewGeometry geometry() const;
    void placePicture();
    void showClock();

    Program& program_;
    MainView& view_;
    Dialogs& dialogs_;
    Clock& clock_;
    const FileSystem& fs_;
    GlobeWindowLinks& links_;
    Canvas surface_; // the window's own surface
    Canvas picture_; // over the frame of the view drawn, which it clips
    Canvas Image3_, Image1_, Image2_;
    std::vector<CanvasWidget*> canvasWidgets_;
    QPushButton *agrandir_, *efface_, *retour_, *Commande2_, *Orbiteglobe_;
    QListWidget* Liste1_;
    QTimer* Minuterie3_;
    QTimer* Timer1_;

    const CoastLines* coasts_ = nullptr;
    double globeRadius_ = 0;
    double sx_ = 1, sy_ = 1;
    double mainZoom_ = 1; // the main window's
    double zoom_ = 1;     // the window's own: the main window's, or less to fit the screen
    int followed_ = 0;
    std::string followedName_;
    bool orbitView_ = false;
    bool enlarged_ = false;
    bool withTrace_ = false;
    bool minimised_ = false;
    bool redrawPending_ = true;
    bool stationVisible_ = false;
    int ticks_ = 1;
    std::int64_t nextImageMs_ = 0;
    RefreshTiming timing_;
    PanelState panelState_;
    std::optional<OrbitMovingParts> moving_;
    std::optional<EngineRegisters> engine_; // the followed satellite's last step
    bool aboveDip_ = false;
    int imagesDrawn_ = 0;
};

} // namespace nuvek
