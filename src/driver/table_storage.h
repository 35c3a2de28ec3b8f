// The "&Mémoire" menu's storage of prediction tables: starting it (with its refusals),
// the file being filled, and stopping it, which writes the file in the table directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "driver/displays.h"
#include "files/table_file.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace nuvek {

// Where a finished table goes: the table directory in the program, the batch mode's own
// output otherwise.
class TableSink {
public:
    virtual ~TableSink() = default;
    // False when the table could not be written.
    virtual bool write(const std::string& path, const std::string& text) = 0;
};

// The table directory through the file system.
class FileTableSink final : public TableSink {
public:
    explicit FileTableSink(const FileSystem& fs) : fs_(fs) {}
    bool write(const std::string& path, const std::string& text) override {
        return fs_.writeText(path, text);
    }

private:
    const FileSystem& fs_;
};

class TableStorage {
public:
    // `window` shows the storage notice and caption; the finished table goes to `sink`.
    TableStorage(Program& program, Dialogs& dialogs, WindowControl& window, TableSink& sink)
        : program_(program), dialogs_(dialogs), window_(window), sink_(sink) {}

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
    WindowControl& window_;
    TableSink& sink_;
    std::optional<TableFile> file_;
    std::string path_;
    int acquisitions_ = 0;
};

// The precision text of the table headers.
std::string PrecisionText(const RunState& run);
// "ddd=dd-mm-yy" of an instant, its first letter upper case: the main window's date.
std::string MainWindowDateText(const DateTimeFields& utc);

} // namespace nuvek
