// The "&Mémoire" menu's storage of prediction tables: starting it (with its refusals),
// the file being filled, and stopping it, which writes the file in the table directory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "files/table_file.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace nuvek {

// What the main window shows around storage; empty hooks are skipped.
struct StorageHooks {
    // Storage started: the notice lines ("    Calculs  et  Stockage", "de ..."); the window
    // caption gets "  --->  (stockage en cours)" and the menus are set by the window.
    std::function<void(const std::vector<std::string>& noticeLines)> started;
    // Storage stopped: the caption comes back, the notice goes, and the "&Soleil" and
    // "&Lune" menus are enabled again (the menu states of the other items are set here).
    std::function<void()> stopped;
};

class TableStorage {
public:
    TableStorage(Program& program, Dialogs& dialogs, const FileSystem& fs)
        : program_(program), dialogs_(dialogs), fs_(fs) {}

    void setHooks(StorageHooks hooks) { hooks_ = std::move(hooks); }
    // Where the finished table goes: by default the file at path() through the file
    // system; the batch mode sends it to its own output instead.
    using Writer = std::function<bool(const std::string& path, const std::string& text)>;
    void setWriter(Writer writer) { writer_ = std::move(writer); }

    // StartStorage. `selectedIsGeostationary`: the calculation found the chosen satellite
    // geostationary. False when refused or already running.
    bool start(bool selectedIsGeostationary = false);
    // StopStorage: the ".ACC" trailer, then the file is written whole. `calculationUtc` is
    // the UTC instant of the calculation, for the trailer. False when the file could not
    // be written (the user was told).
    bool stop(const DateTimeFields& calculationUtc);

    // OpenTableBrowser's refusal while a table is being written: true when refused.
    bool refuseBrowserWhileStoring();

    bool running() const { return file_.has_value(); }
    TableFile* file() { return file_ ? &*file_ : nullptr; }
    // An acquisition line of the orbit list; counted for the trailer.
    void writeAcquisition(std::string line);
    // Where the file goes: the table directory and the safe file name.
    std::string path() const { return path_; }

private:
    Program& program_;
    Dialogs& dialogs_;
    const FileSystem& fs_;
    StorageHooks hooks_;
    Writer writer_;
    std::optional<TableFile> file_;
    std::string path_;
    int acquisitions_ = 0;
};

// The precision text of the table headers.
std::string PrecisionText(const RunState& run);
// "ddd=dd-mm-yy" of an instant, its first letter upper case: the main window's date.
std::string MainWindowDateText(const DateTimeFields& utc);

} // namespace nuvek
