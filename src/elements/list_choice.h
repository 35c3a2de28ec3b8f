// The list-choice window Form5: which of the two stored lists becomes list A. Shown from
// the satellite menu with an 18-second countdown; a click on a list or its menu loads that
// list, the confirmation or the end of the countdown keeps the list in use.
#pragma once

#include <memory>
#include <string>

#include "elements/list_pictures.h"
#include "platform/event_pump.h"

namespace nuvek {

struct Program;

inline constexpr int listChoiceCountdownMs = 18000;

struct ListChoiceSurfaces {
    Canvas Image1{79, 204}; // stored list A
    Canvas Image2{79, 204}; // stored list B
};

struct ListChoiceTexts {
    std::string Texte1 = "Liste  A établie";
    std::string Texte2 = "Liste  B établie";
    std::string Texte3;
    bool alisteChecked = true;
    bool blisteChecked = false;
    bool enterVisible = true;
};

// What the choice does to the other windows.
class ListChoiceLinks {
public:
    virtual ~ListChoiceLinks() = default;
    virtual void hideListChoice() = 0;
    virtual void listChoiceTextsChanged() = 0;
    // List A was loaded again: drawn in the list window's left picture.
    virtual void listAReloaded() = 0;
    // The duration box of the main window.
    virtual void showDuration(const std::string& text) = 0;
    // The markers and traces start again from the next point.
    virtual void restartTraces() = 0;
};

class ListChoice {
public:
    ListChoice(Program& program, EventPump& pump, ListChoiceSurfaces& surfaces,
               const SatelliteColours& colours, ListChoiceLinks& links);

    const ListChoiceTexts& texts() const { return texts_; }
    bool loaded() const { return loaded_; }
    bool countdownRunning() const { return timer_->enabled(); }
    Timer& countdown() { return *timer_; }

    // Loading: the texts and pictures, then the stored list remembered in the station file
    // becomes list A. `atStartUp`: no calculation exists yet to be told of it.
    // `mainCharWidth`: the column step of stored list B's entries.
    void load(bool atStartUp, double mainCharWidth);
    // The window was zoomed: the pictures of a loaded choice are drawn again at their
    // canvases' new scale.
    void redrawPictures();
    // Unloaded: loaded again, with the stored lists as they are then, when next shown.
    void unload() { loaded_ = false; }
    // Shown from the satellite menu: the countdown starts.
    void startCountdown();
    void stopCountdown() { timer_->setEnabled(false); }

    // A click on a picture or a list menu entry: that stored list is loaded again.
    void ask(char letter);
    // "&Confirmation de la Liste en cours" and "Enter": the list in use is kept.
    void confirm();
    // ApplyListChoice: the common end of every way out of the window.
    void apply(bool atStartUp = false);

private:
    Program& program_;
    ListChoiceSurfaces& surfaces_;
    const SatelliteColours& colours_;
    ListChoiceLinks& links_;
    std::unique_ptr<Timer> timer_;
    ListChoiceTexts texts_;
    void drawPictures();

    std::string requestedLetter_;
    double mainCharWidth_ = 0;
    bool loaded_ = false;
};

} // namespace nuvek
