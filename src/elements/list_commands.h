// Reading and saving the satellite lists: the list files read at start-up and by the
// returns to the initial lists, the writers of list B and of the stored lists with their
// reference dialogs, the save of a newly composed list A, and the returns themselves.
#pragma once

#include <string>

#include "core/program.h"
#include "files/list_file.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace nuvek {

inline constexpr const char* listBFileName = "satnom1.DAT";

// elementsDir + "\satnom1.DAT".
std::string ListBPath(const ProgramPaths& paths);
// The letter of the stored list that list A is saved into: "B" chooses satlist1B.dat,
// anything else (never chosen, or a damaged station file) satlist1A.dat, so that the
// name built from the station file never leaves the data directory.
char ChosenListLetter(const Station& station);
// dataDir + "\satlist1A.dat" or "\satlist1B.dat".
std::string StoredListPath(const ProgramPaths& paths, char letter);
// The file name the user is told about: "satnom1.DAT", "satlist1A.dat" or "satlist1B.dat".
std::string StoredListFileName(char letter);

// The result of reading one list file: converts to true when the file could be read and
// every entry in it was complete. Entries beyond the list's capacity are dropped and
// counted in report.droppedEntries, for the caller to tell the user.
struct ListFileRead {
    bool opened = false;
    ListReadReport report;
    // Entries left out because their elements cannot describe an orbit, for the caller
    // to tell the user (RemoveImpossibleEntries).
    std::vector<std::string> refusedNames;
    explicit operator bool() const { return opened && !report.truncated; }
};

// Reads a list file into `list` (left unchanged when the file cannot be read). Reading
// into list B also sets the year length from its "Soleil" entry; reading into list A
// makes the satellites in use its entries, each "Invisible".
ListFileRead ReadListFile(Program& program, const FileSystem& fs, const std::string& path,
                          ElementList& list);
// The message telling that a list file held more entries than the list keeps.
std::string ListOverflowText(const std::string& fileName, const ElementList& list);
// The message telling that an entry of a list file was left out because its elements
// cannot describe an orbit.
std::string RefusedElementsText(const std::string& fileName, const std::string& satellite);
// Makes the satellites in use the entries of list A, each "Invisible" until computed.
void FillSatelliteTable(Program& program);

// Writes list B to `path` (one-line header) after giving the Moon its orbit number, then
// marks the file as overwritten and, when a last-update file is recorded, rewrites the
// station file so that the name is kept. False when a file could not be written.
bool WriteListB(Program& program, const FileSystem& fs, const std::string& path);
// Rewrites each stored list whose changed flag is set with list B's elements for its
// entries (an entry no longer in list B is left out of the file), copies those elements
// back into the stored list and, for the chosen one, into list A. Marks the files as
// overwritten, clears the changed flags of the lists written and marks the list choice
// stale. False when a file could not be written.
bool WriteStoredLists(Program& program, const FileSystem& fs);

// What the windows do around these commands.
class ListWindowView {
public:
    virtual ~ListWindowView() = default;
    // Draws a list in the left list picture under the label of `letter` ('A' or 'C').
    virtual void drawLeftList(const ElementList& list, char letter) = 0;
    // Draws list B in the right list picture.
    virtual void drawListB() = 0;
    // Sets the label above the left list picture.
    virtual void setLeftLabel(const std::string& text) = 0;
    // Removes the check mark of the list window's menu `listea`.
    virtual void uncheckListea() = 0;
    // Unloads the list-choice window so that it is rebuilt when next shown.
    virtual void unloadListChoice() = 0;
    // Shows the main window again at the end of the save of a new list A.
    virtual void showMainWindow() = 0;
};

// The label above a list picture: "   Liste A établie" CR LF "   le = " + day.
std::string ListLabelText(char letter, const std::string& referenceDay);

// The list commands of the list window and the save offered when a calculation starts.
// One object lives as long as the list window: it keeps the title of the window's last
// decision question.
class ListCommands {
public:
    ListCommands(Program& program, const FileSystem& fs, Dialogs& dialogs, const Clock& clock,
                 ListWindowView& window);

    // The reference dialog for list B, then its writer.
    void saveListB();
    // The reference dialog for the flagged stored lists, then their writer.
    void saveStoredLists();
    // Offers to save a freshly composed list A into the chosen stored list (everything
    // after the drawing of list A in the main window).
    void saveNewListA();

    // Returns to the lists as they were read at start-up, unless their file was rewritten
    // since. `moonPhaseShown`: the Moon-phase display is on, which forbids the return to
    // list A.
    void retourlistea(bool moonPhaseShown);
    void retourlisteb();
    void retourlistec();

private:
    std::string askReferenceDay(const std::string& prompt, const std::string& day,
                                bool exactLength);
    void writeFailed(const std::string& path);
    bool rereadList(const std::string& path, const std::string& fileName, ElementList& list);

    Program& program_;
    const FileSystem& fs_;
    Dialogs& dialogs_;
    const Clock& clock_;
    ListWindowView& window_;
    std::string decisionTitle_;
};

} // namespace nuvek
