/*
 * Updates list B from the command line, with no window shown. It reads the installation, list B,
 * the transponders and the stored lists, then runs the list window's own commands with objects
 * that draw nothing and answer by themselves. It downloads through Qt and finally compares list B
 * before and after. UpdateDialogs answers the questions, HiddenListWindow takes the drawing calls,
 * and UpdatePump runs Qt's event loop while pressing the list window's "SUITE" so that a refused
 * set never stalls the run. The pump must know the commands (answerFor) before the update starts.
 */
#include "app/batch_update.h"

#include "app/batch_application.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "core/epoch_date.h"
#include "elements/list_window.h"
#include "elements/transponder_editing.h"
#include "platform/qt/qt_downloader.h"
#include "platform/qt/qt_event_pump.h"
#include "views/background.h"

namespace nuvek {

namespace {

// Nobody answers: the update is saved as when the user says yes, every other question
// (the references of the lists) keeps what is there, and the messages go to `err`.
class UpdateDialogs final : public Dialogs {
public:
    // Messages that need no yes/no answer, and every notice, are passed to a StreamDialogs that
    // writes them to `err`.
    explicit UpdateDialogs(std::ostream& err) : said_(err) {}
    Answer message(const std::string& text, const std::string& title, DialogButtons buttons,
                   DialogIcon icon, int defaultButton) override {
        // A yes/no question is answered Yes only when its text contains the save question; any
        // other gets No, so the stored references stay as they are. These questions are never
        // written to `err`.
        if (buttons == DialogButtons::YesNo || buttons == DialogButtons::YesNoCancel)
            return text.find("On sauvegarde (O/N)?") != std::string::npos ? Answer::Yes
                                                                          : Answer::No;
        return said_.message(text, title, buttons, icon, defaultButton);
    }
    // Any request for typed input gets an empty string.
    std::string input(const std::string&, const std::string&, const std::string&,
                      std::optional<DialogPosition>) override {
        return {};
    }
    void notice(const std::string& text, const std::string& title, DialogIcon icon) override {
        said_.notice(text, title, icon);
    }

private:
    StreamDialogs said_;
};

// The pictures of the list window have no one to be shown to.
struct HiddenListWindow final : ListWindowView, ListWindowLinks {
    void drawLeftList(const ElementList&, char) override {}
    void drawListB() override {}
    void setLeftLabel(const std::string&) override {}
    void uncheckListea() override {}
    void unloadListChoice() override {}
    void showMainWindow() override {}
    void listControlsChanged() override {}
    void focusChoiceList() override {}
    void focusSuite() override {}
    void requestFullRedraw() override {}
    void listWindowClosed() override {}
};

// Qt's event loop for the downloads; a set refused (bad checksum, impossible elements)
// waits for "SUITE", which is pressed at once.
class UpdatePump final : public EventPump {
public:
    explicit UpdatePump(const Clock& clock) : inner_(clock) {}
    void answerFor(ListWindowCommands& commands) { commands_ = &commands; }
    void yield() override { inner_.yield(); }
    // Before each wait, a visible "SUITE" control is chosen at once, so a refused set moves on
    // instead of waiting for a press. Until answerFor has been called, nothing is pressed.
    bool waitUntil(Millis deadline, const std::function<bool()>& condition) override {
        if (commands_ && commands_->controls().suiteVisible) commands_->choose();
        return inner_.waitUntil(deadline, condition);
    }
    std::unique_ptr<Timer> createTimer() override { return inner_.createTimer(); }
    const Clock& clock() const override { return inner_.clock(); }

private:
    QtEventPump inner_;
    ListWindowCommands* commands_ = nullptr;
};

// Formats the epoch as "YYYY-MM-DD hh:mm:ss" after DayOfYearToDate has turned the day of year and
// year into a calendar date. Two epochs that give the same text count as equal, even if their
// fractions of a second differ.
std::string EpochText(const SatelliteElements& e) {
    const EpochDate d = DayOfYearToDate(e.epochDay, 0, e.epochYear);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day,
                  d.hours, d.minutes, d.seconds);
    return text;
}

} // namespace

// Returns kBatchFailed when the installation or list B cannot be read, when no source address is
// found, or when the update fails. Otherwise it returns kBatchOk, even when nothing changed.
int RunUpdateJob(const BatchOptions& options, int argc, char** argv, std::ostream& out,
                 std::ostream& err) {
    // The list window's pictures need fonts, not a screen.
    const auto app = BatchApplication(argc, argv);

    Program program;
    FileSystem fs("/");
    if (!ReadInstallation(options, program, fs, err)) return kBatchFailed;
    UpdateDialogs dialogs(err);
    ListState& lists = program.lists;
    // List B is required because it is the list that is updated and compared. The stored lists
    // below are read without checking the result.
    if (!ReadListFile(program, fs, ListBPath(program.paths), lists.listB)) {
        err << "nuvek919: liste B illisible : " << ListBPath(program.paths) << "\n";
        return kBatchFailed;
    }
    // Refused transponder data is reported, but the job goes on.
    if (const std::string refused = LoadTransponders(program, fs); !refused.empty())
        err << "nuvek919: " << refused << "\n";
    for (const char letter : {'A', 'B'})
        ReadListFile(program, fs, StoredListPath(program.paths, letter),
                     letter == 'A' ? lists.storedListA : lists.storedListB);
    lists.listA = lists.storedListA;
    lists.listC = lists.storedListB;

    // Addresses given on the command line take precedence. The sources file is read only when
    // there are none, and each address it refuses is reported.
    std::vector<std::string> sources = options.sources;
    if (sources.empty()) {
        const ElementSources file = ReadSourcesFile(program, fs);
        for (const std::string& refused : file.refused)
            err << "nuvek919: " << SchemeRefusedMessage(refused) << "\n";
        sources = file.urls;
    }
    if (sources.empty()) {
        err << "nuvek919: aucune adresse dans " << elementSourcesFileName << "\n";
        return kBatchFailed;
    }

    SystemClock clock;
    UpdatePump pump(clock);
    SilentBeep beep;
    HiddenListWindow window;
    ListWindowSurfaces surfaces;
    SatelliteColours colours;
    // The satellites are given the standard colours, one by one in the same order.
    for (std::size_t n = 0; n < colours.size(); ++n)
        colours[n] = standardColours[n];
    ListCommands saving(program, fs, dialogs, clock, window);
    ListWindowCommands commands(program, fs, dialogs, clock, pump, beep, saving, surfaces, colours,
                                window, window);
    // This must come before updateFromSources so that the pump can press "SUITE" during the
    // downloads.
    pump.answerFor(commands);
    QtDownloader downloader;
    commands.useDownloader(downloader);

    // This copy, taken before the update, is what the epochs are compared against.
    const ElementList before = lists.listB;
    if (!commands.updateFromSources(sources, false, true)) return kBatchFailed;
    int updated = 0;
    // Satellites are matched by name, and one that is new to list B is skipped. For example, if
    // three names are matched and one has a new epoch, one line "name  old -> new" is printed.
    for (const SatelliteElements& e : lists.listB.entries) {
        const auto old = std::find_if(before.entries.begin(), before.entries.end(),
                                      [&](const SatelliteElements& b) { return b.name == e.name; });
        if (old == before.entries.end()) continue;
        // The same epoch to the second, as published in another form, is no news.
        if (EpochText(*old) == EpochText(e)) continue;
        out << e.name << "  " << EpochText(*old) << " -> " << EpochText(e) << "\n";
        ++updated;
    }
    // The exit code is kBatchOk whether or not any epoch changed.
    if (updated == 0) out << "Aucun satellite mis à jour\n";
    return kBatchOk;
}

} // namespace nuvek
