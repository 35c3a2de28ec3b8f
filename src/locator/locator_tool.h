// The window "locaz": a calculator of QTH-locators (locator to coordinates, coordinates to
// locator, the system explained) and the distance/azimuth table of a contest. The window
// is a text screen with small answer boxes that appear next to the questions; every
// answer is read while it is typed. The Qt window shows the screen and the controls'
// states and hands the typing and the menus over to this class.
#pragma once

#include <string>

#include "core/locator_math.h"
#include "core/records.h"
#include "locator/distance_table.h"
#include "locator/text_screen.h"
#include "platform/beep.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"

namespace nuvek {

inline constexpr const char* kLocatorCaption = "****     Locator/Azimut/Distance     ****";

// An answer box: its place in cw and ch and its width in cw (0: the standard width), so
// that a screen laid out again at another scale takes its boxes along.
struct LocatorBox {
    std::string text;
    bool visible = false;
    double x = 0, y = 0;
    double width = 0;
};
// The standard width of an answer box, cw.
inline constexpr double kStandardBoxWidth = 0.7 * 5;
struct LocatorButton {
    bool visible = false;
    double x = 0, y = 0;
};
enum class LocatorFocus { None, Texte1, Texte2, Texte3, Texte4, Texte5, Commande1, Commande2 };

struct LocatorControls {
    LocatorBox Texte1; // yes/no answers
    LocatorBox Texte2; // a locator
    LocatorBox Texte3; // "D" or "G"
    LocatorBox Texte4; // longitude and latitude
    LocatorBox Texte5; // yes/no, or a choice 1 to 3 in the table
    LocatorButton Commande1;
    LocatorButton Commande2;
    LocatorFocus focus = LocatorFocus::None;
};

// The window's places: its own small size beside the main window's left edge, or the
// main window's place and size (the table and the system diagram).
enum class LocatorPlace { Own = 0, OverMainWindow = 2 };

// What the window asks of the windows around it.
class LocatorLinks {
public:
    virtual ~LocatorLinks() = default;
    // The boxes' and buttons' states changed: show them.
    virtual void locatorControlsChanged() = 0;
    // dimensions: the window takes that place; returns the size of its text screen, pixels.
    virtual std::pair<int, int> placeLocatorWindow(LocatorPlace place) = 0;
    // The main window draws its maps and tables again at the calculation's next step.
    virtual void redrawMainWindow() = 0;
    virtual void closeLocatorWindow() = 0;
};

class LocatorTool {
public:
    LocatorTool(Dialogs& dialogs, Beep& beep, Canvas& canvas, LocatorLinks& links);

    const LocatorControls& controls() const { return controls_; }
    const DistanceTable& table() const { return table_; }
    const std::string& baseLocator() const { return baseLocator_; }
    GeoPoint basePoint() const { return base_; }
    const TextScreen& screen() const { return screen_; }

    // The window opens: the station's locator and position are the base.
    void open(const Station& station);
    // The window was zoomed: the screen is drawn again at the canvas's new scale, and the
    // boxes and buttons that follow its texts are placed again.
    void redraw();

    // Menus.
    void nouvdef();   // "&Définition du Système"
    void nouvcoord(); // "&Coordonnées d'un Locator"
    void recqth();    // "&Recherche du QTH-Locator"
    void tablqt();    // "&Création d'un tableau"
    void lectabl();   // "&Lecture du tableau en mémoire"
    void inf();       // "&Infos"
    void finqth();    // "&Fin", and the close box

    // The answer boxes as the user types, and the "Enter" buttons.
    void texte1Changed(const std::string& text);
    void texte2Changed(const std::string& text);
    void texte3Changed(const std::string& text);
    void texte4Changed(const std::string& text);
    void texte5Changed(const std::string& text);
    void commande1();
    void commande2();

private:
    void changed() { links_.locatorControlsChanged(); }
    void dimensions(LocatorPlace place);
    void resetScreen();
    void locatorEntry();
    // "Voulez-vous un nouveau QTH(O/N)? =" with its answer box.
    void askNewQth(LocatorBox& box, double x, std::string text, LocatorFocus focus);
    void searchScreen(bool withPair);
    void showDistance(const std::string& locator);
    void tableChoice(int choice);
    void showTable();
    TablePageEnd drawTablePage(TextScreen& screen, DistanceTable& page,
                               const std::string& baseLocator);
    void showBox(LocatorBox& box, double x, double y, std::string text, LocatorFocus focus);

    Dialogs& dialogs_;
    Beep& beep_;
    LocatorLinks& links_;
    TextScreen screen_;
    LocatorControls controls_;
    DistanceTable table_;

    std::string baseLocator_;
    GeoPoint base_;
    double unitFactor_ = 1; // 1 for degrees, 0.9 for grades
    bool tableMode_ = false;
    bool coordinatesScreen_ = false;
    std::string answer_; // "O", "N" or ""
    std::string unitAnswer_;
};

} // namespace nuvek
