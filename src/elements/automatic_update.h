// "&Mise à jour automatique" of the list window: new bulletins are first collected from the
// packet program's mailbox, then the user chooses a bulletin file and every set in it whose
// name is held in list B replaces that satellite's elements (new satellites on request),
// each shown before and after on the window. Nothing is written before the final save
// question but the bulletin copies of the collection.
#pragma once

#include <string>
#include <vector>

#include "elements/list_window.h"
#include "files/bulletin.h"
#include "files/published_records.h"

namespace nuvek {

// The frequency a satellite added by the update gets when none is given, MHz.
inline constexpr double defaultBeaconFrequencyMHz = 145.812;

class AutomaticUpdate final : private BulletinConsumer {
public:
    struct Services {
        Program& program;
        FileSystem& fs;
        Dialogs& dialogs;
        ListCommands& saving;
        ListWindowSurfaces& surfaces;
        const SatelliteColours& colours;
        ListWindowLinks& links;
    };
    AutomaticUpdate(ListWindowCommands& window, Services services);

    // The command. `packetConnection`: the packet program's directory for this run, "" when
    // none is used (the message saying so is then shown once) and "continuer" afterwards.
    void run(std::string& packetConnection);
    // The update from the bulletins just fetched: no file choice, the checksum tested, one
    // save question at the end.
    void runOnFiles(const std::vector<std::string>& paths, bool stopAtEachSatellite);

private:
    bool wantSet(const SetIdentity& identity, SetFormat format) override;
    bool takeSet(const BulletinSet& set) override;

    void showLastUpdate();
    void prepareWindow();
    void updateFile(const std::string& path);
    // Reads the file's sets into list B; false when it could not be read (said to the user).
    bool readFile(const std::string& path);
    // The set is not taken: the window says why and waits for "SUITE".
    void refuse(const BulletinSet& set, const std::string& reason);
    void storeSet(const BulletinSet& set);
    // Shows "SUITE" and "STOP"; with a stop at each satellite, waits for one of them.
    // False when the reading is to end.
    bool goOn(bool wait);
    void saveQuestion();
    void restoreWindow();

    ListWindowCommands& window_;
    Services s_;
    std::string fileName_;
    bool withChecksum_ = false;
    bool stopAtEachSatellite_ = false;
    // The set being read: its place in list B (from 1), 0 for a satellite to be added.
    int index_ = 0;
    bool stopped_ = false;
    bool windowPrepared_ = false;
    // The published records of list B's satellites, read at the first set of the file.
    std::vector<PublishedRecord> published_;
    bool publishedRead_ = false;
};

} // namespace nuvek
