// The list window Form3: its pictures and controls as state, and its commands (consult
// and modify, the automatic update, compose list A, edit list B, reorganise, purge and
// contents of the bulletin files, the return to the calculation). The Qt window shows the
// state and hands the user's actions to the commands; the tests drive the same commands
// headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "elements/list_commands.h"
#include "elements/list_pictures.h"
#include "files/element_sources.h"
#include "platform/beep.h"
#include "platform/canvas.h"
#include "platform/downloader.h"
#include "platform/event_pump.h"

namespace nuvek {

// The window is laid out for the main window's design drawing area of 638 x 440 pixels.
inline constexpr int listWindowWidth = 638;
inline constexpr int listWindowHeight = 440;

struct ListWindowSurfaces {
    Canvas form{listWindowWidth, listWindowHeight}; // the window's own surface
    Canvas Image4{88, 227};                         // left picture: list A or a stored list
    Canvas Image1{88, 383};                         // right picture: list B
    Canvas Image3{455, 56};                         // preview of the new satellites
    Canvas updatePicture{88, 383};                  // the automatic update's picture
};

// A control's place in the window, pixels.
struct ListControlPlace {
    int left = 0, top = 0, width = 0, height = 0;
};

// The states of the window's toolkit controls.
struct ListWindowControls {
    std::string leftLabel;  // above the left picture
    std::string rightLabel; // Etiquette2, above list B
    // The choice list Choisir (sorted) with its frame Forme4 and its label Etiquette3.
    std::vector<std::string> choiceItems;
    int choiceSelected = -1;
    bool choiceVisible = false;
    std::string choiceLabel;
    int choiceListHeight = 184;
    int choiceFrameHeight = 235;
    // Etiquette4 "Dernière mise à jour" and its frame Forme5, placed with a long list.
    int lastUpdateLabelTop = 0;
    int lastUpdateFrameTop = 0;
    // The automatic update's label of the last update, in the frame Forme5.
    std::string lastUpdateText;
    bool lastUpdateVisible = false;
    // The text "Liste utilisée pour les calculs" and its frame, hidden during the update.
    bool usedListTextVisible = true;
    // The instruction text area, the entry field and the buttons.
    std::string instructions;
    bool instructionsVisible = false;
    bool entryVisible = false;
    bool entryEnabled = false;
    std::string entryText;
    bool enterVisible = false;
    bool enterDefault = false;
    bool suiteVisible = false;
    bool stopVisible = false;
    // The update by Internet: the address being fetched, the bytes come and the bytes
    // announced (-1 when unknown), with the button "Annuler".
    bool downloadVisible = false;
    std::string downloadLabel;
    std::int64_t downloadReceivedBytes = 0;
    std::int64_t downloadTotalBytes = -1;
    // Menu states.
    bool listeaChecked = false;
    bool retourlistecVisible = false;
};

// The addresses of the update by Internet, from the data directory's sources file, which
// is written with the usual sources when it is missing.
ElementSources ReadSourcesFile(const Program& program, FileSystem& fs);

// What the commands ask of the windows around them.
class ListWindowLinks {
public:
    virtual ~ListWindowLinks() = default;
    // The controls' states changed: show them.
    virtual void listControlsChanged() = 0;
    // The choice list takes the keyboard focus.
    virtual void focusChoiceList() = 0;
    // The button "SUITE" takes the keyboard focus.
    virtual void focusSuite() = 0;
    // The main window is drawn again in full at the calculation's next point.
    virtual void requestFullRedraw() = 0;
    // "&FIN(retour au calcul)": the list window hides, the main window and the
    // calculation take over again.
    virtual void listWindowClosed() = 0;
};

class ListWindowCommands final : private DownloadWatcher {
public:
    ListWindowCommands(Program& program, FileSystem& fs, Dialogs& dialogs, const Clock& clock,
                       EventPump& pump, Beep& beep, ListCommands& saving,
                       ListWindowSurfaces& surfaces, const SatelliteColours& colours,
                       ListWindowView& view, ListWindowLinks& links);

    ListWindowControls& controls() { return controls_; }
    const ListWindowControls& controls() const { return controls_; }
    // 0 waiting for a choice, 1 chosen, 2 abandoned, 3 "STOP".
    int choiceState() const { return choiceState_; }

    // Loading the window: instructions, labels, both lists.
    void load();
    // The window opens over the main window: the lists as they are now, the directory
    // to come back to.
    void opened();

    // The pictures.
    void drawLeftList(const ElementList& list, char letter);
    void drawListB();
    void setLeftLabel(const std::string& text);
    // The window was zoomed: the list pictures, the preview and the frames of the entry
    // are drawn again at their canvases' new scale.
    void redrawPictures();

    // The choice list.
    void showChoiceList(std::vector<std::string> items, const std::string& label);
    void hideChoiceList();
    void listBNames(const std::string& label);
    // The bulletin files of the traces directory; the window's file text.
    void listBulletinFiles(const std::string& label);
    const std::string& fileText() const { return fileText_; }
    // The user's actions on the choice list: a double click or the Enter key on the
    // selected line, "SUITE", "STOP".
    void selectChoice(int index);
    void choose();
    void stop();
    // Waits, letting events run, until the choice is made or abandoned.
    int waitForChoice();
    // The text of the line chosen last.
    const std::string& chosenItem() const { return chosenItem_; }
    // The controls' states were changed from outside: show them.
    void showControls() { changed(); }
    // The elements of a list-B entry go to the stored lists holding the same name, and to
    // list A when it is taken from one of them.
    void copyToStoredLists(const SatelliteElements& entry);

    // Menu commands.
    void donorbite();   // parent "&Données Orbitales"
    void modiflistes(); // parent "&Modifier les listes"
    void retourliste(); // parent "&Retour aux listes initiales"
    void retourlistea();
    void retourlisteb();
    void retourlistec();
    void consulte();
    void jourauto();
    void jourinternet();
    void reference();
    void contenu();
    void listea();
    void listeb();
    void reorganise(char letter);
    void fin();

    // The update by Internet fetches through this downloader; without one the command
    // does nothing.
    void useDownloader(Downloader& downloader) { downloader_ = &downloader; }
    // The button "Annuler" of a download.
    void cancelDownload();
    // The update by Internet from these sources, without the question of the stops: every
    // source is fetched and kept in the bulletin directory, then each is read as by the
    // automatic update. Any failure is said once and leaves the lists as they were; false
    // then. `localFiles`: a source that is not a web address is a file to read.
    bool updateFromSources(const std::vector<std::string>& sources, bool stopAtEachSatellite,
                           bool localFiles);

    // The entry field and list B's picture while list A is composed.
    void entryChanged(const std::string& text);
    void entryFocusChanged();
    void clickListB(double y);
    void enter();

private:
    // The progress bar of the update by Internet.
    void downloadProgress(const DownloadProgress& progress) override;
    void changed() { links_.listControlsChanged(); }
    void abandonChoice();
    void showBothPictures();
    void redrawBothLists();
    void drawPreview();
    void drawLeftPicture(const ElementList& list, ListPicture kind);
    void drawEntryForm();
    void removeFromStoredLists(const std::string& name);
    bool askElement(int k, std::vector<std::string>& confirmed, SatelliteElements& entry,
                    const std::string& title, std::string& text);
    bool addToListB();
    bool removeFromListB();
    bool purgeOnce();
    std::optional<std::vector<std::string>> fetchSources(const std::vector<std::string>& sources,
                                                         bool localFiles);
    std::optional<std::string> fetch(const std::string& source, int number, int count,
                                     bool localFiles, std::string& error);
    bool contentsOnce();

    Program& program_;
    FileSystem& fs_;
    Dialogs& dialogs_;
    const Clock& clock_;
    EventPump& pump_;
    Beep& beep_;
    ListCommands& saving_;
    ListWindowSurfaces& surfaces_;
    const SatelliteColours& colours_;
    ListWindowView& view_;
    ListWindowLinks& links_;
    ListWindowControls controls_;
    // What the left picture shows, as drawn.
    std::optional<ElementList> leftList_;
    ListPicture leftPicture_ = ListPicture::WorkingListA;

    int choiceState_ = 2;
    std::string chosenItem_;
    std::string fileText_;
    std::string listBAnswer_ = "Pas de décision";
    std::vector<std::string> newSatelliteDefaults_ = std::vector<std::string>(13);
    // The packet program's directory for the automatic update: "" when none is used,
    // "continuer" once the update has said so.
    std::string packetConnection_;
    Downloader* downloader_ = nullptr;
    std::string savedDrive_;
    std::string savedDirectory_;
};

} // namespace nuvek
