// The batch mode: a prediction (modes 1, 2, 4 or 5) run without any window on the
// configuration of an installation, through the same calculation cycle and table storage
// as the windowed program, writing the table in its ".IMP" or ".ACC" layout to a file or
// to standard output. For scripts and comparisons:
//
//   nuvek919 --batch --mode N [--satellite NAME] [--start "YYYY-MM-DD hh:mm"] [--hours H]
//            [--precision simple|amelioree] [--listing 1|2] [--list A|B]
//            [--dir INSTALLATION] [--root DRIVE-ROOT] [--out FILE]
//
// or draws a map display with the satellites of the list, for web pages and scripts:
//
//   nuvek919 --batch --picture FILE.png --display N [--satellite NAME] [--start ...]
//            [--hours H] [--list A|B] [--dir INSTALLATION] [--root DRIVE-ROOT]
//
// or, on the planisphere, the Sun/Moon line view of the "&Soleil" and "&Lune" menus at the
// start instant (the Sun's median line, its grey zone, or the Moon's median line):
//
//   nuvek919 --batch --picture FILE.png --display 1 --overlay ligne|zone|lune [--start ...]
//            [--dir ...] [--root ...]
//
// and the Moon-phase month view's calendar from a UTC instant (the clock by default):
//
//   nuvek919 --batch --phases [--start "YYYY-MM-DD hh:mm"] [--dir ...] [--root ...] [--out ...]
//
// and a moonbounce table: the Moon (and with --sun the Sun) from the station step by step,
// azimuth, elevation, range and the Doppler shift one way and on the station's own echo:
//
//   nuvek919 --batch --moon --start "YYYY-MM-DD hh:mm" --hours H [--step MINUTES] [--sun]
//            [--frequency MHZ] [--dir ...] [--root ...] [--out ...]
//
// and the update by Internet of list B, as the list window's command answered "save": the
// sources file's addresses, or the given addresses and bulletin files, fetched, kept in the
// bulletin directory and read; each satellite updated is printed with its old and new
// epoch:
//
//   nuvek919 --batch --update [--source URL|FILE]... [--dir ...] [--root ...]
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace nuvek {

struct BatchOptions {
    short mode = 0;
    bool phases = false;                   // the Moon-phase calendar instead of a prediction
    std::string satellite;                 // "" = all satellites of the list
    std::optional<LocalDateTime> startUtc; // none: the computer's clock now
    std::optional<float> hours;            // none: the remembered duration
    std::optional<bool> improvedPrecision; // none: simple, improved in mode 5
    std::optional<OrbitModel> orbitModel;  // none: the one the station file keeps
    short listing = 1;                     // mode 4: 1 access hours, 2 pass data
    std::string list;                      // "A" or "B"; "" = the station's choice
    std::filesystem::path dir;             // installation; "" = current directory
    // Where drive letters of the configuration lead; "" = the directory above the
    // installation that makes "C:\NUVEK" the installation.
    std::filesystem::path root;
    std::filesystem::path out; // "" = standard output
    // A map picture instead of a table: the file it goes to and the display type (1 to 4).
    std::filesystem::path picture;
    short display = 0;
    // The Sun/Moon line view drawn on the planisphere picture, by its menu item:
    // "traceligne", "zonegrise" or "lignelune"; "" none.
    std::string overlayItem;
    // The moonbounce table instead of a prediction.
    bool moonTable = false;
    bool withSun = false;
    std::optional<double> frequencyMHz; // none: each body's beacon frequency
    int stepMinutes = 10;
    // The update of list B instead of a prediction; no sources: those of the sources file.
    bool update = false;
    std::vector<std::string> sources;
};

// Message boxes become lines on the error stream: nobody is there to answer them.
class StreamDialogs final : public Dialogs {
public:
    explicit StreamDialogs(std::ostream& err) : err_(err) {}
    Answer message(const std::string& text, const std::string& title, DialogButtons, DialogIcon,
                   int) override;
    std::string input(const std::string&, const std::string&, const std::string&,
                      std::optional<DialogPosition>) override {
        return {};
    }
    void notice(const std::string& text, const std::string& title, DialogIcon icon) override {
        message(text, title, DialogButtons::Ok, icon, 1);
    }

private:
    std::ostream& err_;
};

// The beep of the notices has no one to warn in a batch run.
class SilentBeep final : public Beep {
public:
    void beep() override {}
};

// Reads the arguments after "--batch". On a bad argument returns nothing and sets `error`.
std::optional<BatchOptions> ParseBatchArguments(const std::vector<std::string>& args,
                                                std::string& error);
std::string BatchUsage();

// Exit codes of the batch mode.
inline constexpr int kBatchOk = 0;
inline constexpr int kBatchFailed = 1; // the installation or the output could not be used
inline constexpr int kBatchBadArguments = 2;

// The configuration, the station file and the chosen stored list of the installation,
// read without asking anything. False (with the reason on `err`) when one is unusable.
bool ReadInstallation(const BatchOptions& options, Program& program, FileSystem& fs,
                      std::ostream& err);
// The element bank's sets (list B), where the Sun/Moon views take their bodies from; a
// bank that cannot be read leaves them to their default sets, said on `err`.
void ReadElementBank(Program& program, FileSystem& fs, std::ostream& err);
// The chosen satellite is one of the list; false (with the list on `err`) otherwise.
bool SatelliteInList(const Program& program, const std::string& name, std::ostream& err);

// The program clock of a batch run: the computer's clock, or the given UTC instant seen
// from the station's time zone (mode 4 keeps its date in the run instead).
Millis BatchStartMillis(const BatchOptions& options, const Program& program);

// Runs one prediction; the table goes to options.out or to `out`, messages to `err`.
int RunBatchJob(const BatchOptions& options, std::ostream& out, std::ostream& err);
// Runs the Moon-phase month view until its calendar closes; its rows, the Moon's age and
// the eclipse forecast go to options.out or to `out`, one line each.
int RunPhaseBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);
// Writes the moonbounce table to options.out or to `out`.
int RunMoonTable(const BatchOptions& options, std::ostream& out, std::ostream& err);

// "--batch" may stand anywhere, so that the run command's own "--root" can come first.
bool IsBatchCommand(int argc, char** argv);

} // namespace nuvek
