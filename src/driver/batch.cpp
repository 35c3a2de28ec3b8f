/*
 * Runs the program without a window. ParseBatchArguments turns the command line into BatchOptions
 * and refuses combinations no run accepts; every run then calls ReadInstallation first, which
 * finds the configuration, maps drive letters, and reads the station and the chosen list into the
 * program. RunBatchJob drives the table modes through TableStorage and CalculationCycle on a fake
 * clock, RunPhaseBatch collects the phase calendar through a display that keeps its rows, and
 * RunMoonTable steps the engine over the Moon and Sun itself. Results go to the output stream or
 * the --out file, messages to the error stream.
 */
#include "driver/batch.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>

#include "core/calendar.h"
#include "core/checked_integer.h"
#include "core/observer.h"
#include "core/orbit.h"
#include "driver/calculation_cycle.h"
#include "driver/null_displays.h"
#include "driver/table_storage.h"
#include "files/config_file.h"
#include "files/list_file.h"
#include "files/published_records.h"
#include "files/station_file.h"
#include "platform/file_system.h"
#include "platform/headless/headless_event_pump.h"
#include "views/sun_moon.h"

namespace nuvek {

namespace {

// ReadInstallation accepts a directory only when exactly one file of this name is listed in it.
constexpr const char* kConfigFileName = "nuvek939rt601.cfg";
// Beyond the radio bands: a frequency higher would only print absurd shifts.
constexpr double kMaxFrequencyMHz = 1e6;

// A whole argument read as a finite number: "nan" and "inf" would pass every range test.
bool ParseNumberArgument(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be read: "12h" fails on its tail, while leading blanks are skipped by
    // strtod and pass.
    return !text.empty() && end && *end == '\0' && std::isfinite(value);
}

std::optional<LocalDateTime> ParseStart(const std::string& text) {
    LocalDateTime t;
    char tail = 0;
    // The %c catches any character after the minutes and makes the count 6: "2024-03-05 14:30"
    // reads, "2024-03-05 14:30Z" or a trailing blank does not.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &tail) != 5)
        return std::nullopt;
    // Seconds are not read; the date is checked by Clock and the time by hand, so "24:00" fails.
    if (!Clock::isValidDate(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59)
        return std::nullopt;
    return t;
}

std::string Lower(std::string text) {
    // The unsigned char cast keeps tolower's argument in range for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

Answer StreamDialogs::message(const std::string& text, const std::string& title, DialogButtons,
                              DialogIcon, int) {
    // Only CR LF pairs become blanks, so each message is one line on the stream; whatever buttons
    // are asked for, the answer is Ok, so a run takes every question as accepted.
    std::string flat = text;
    for (std::size_t at; (at = flat.find("\r\n")) != std::string::npos;)
        flat.replace(at, 2, " ");
    err_ << "nuvek919: " << title << ": " << flat << "\n";
    return Answer::Ok;
}

std::string BatchUsage() {
    return "usage: nuvek919 --batch --mode N [--satellite NOM] [--start \"AAAA-MM-JJ hh:mm\"]\n"
           "                [--hours H] [--precision simple|amelioree] [--listing 1|2]\n"
           "                [--model kepler|sgp4] [--list A|B] [--dir INSTALLATION]\n"
           "                [--root RACINE] [--out FICHIER]\n"
           "       nuvek919 --batch --phases [--start \"AAAA-MM-JJ hh:mm\"] [--dir ...] [--root "
           "...]\n"
           "                [--out FICHIER]\n"
           "  N: 1 heures d'accès, 2 données de passage, 4 à partir d'une date (--start\n"
           "     obligatoire, --listing 1 heures d'accès ou 2 données de passage),\n"
           "     5 liste des orbites accessibles (580 h pour un satellite, 24 h pour tous).\n"
           "  --start: instant U.T.C. du début (par défaut l'horloge de l'ordinateur).\n"
           "  --model: modèle d'orbite des satellites, képlérien ou SGP4/SDP4 (par défaut\n"
           "     celui de la station); un satellite sans éléments publiés reste képlérien.\n"
           "  --dir: installation (sans --dir ni --root, celle de l'opérateur); --root:\n"
           "     répertoire des lecteurs (C:\\...) de la configuration, par défaut celui qui\n"
           "     contient l'installation.\n"
           "   ou: nuvek919 --batch --picture IMAGE.png --display N [--satellite NOM]\n"
           "                [--start \"AAAA-MM-JJ hh:mm\"] [--hours H] [--model kepler|sgp4]\n"
           "                [--list A|B] [--dir ...]\n"
           "  N: 1 planisphère, 2 globe terrestre (espace 3D), 3 carte azimutale,\n"
           "     4 hémisphère visible; les satellites à l'instant du début, et avec --hours\n"
           "     leurs traces sur cette durée.\n"
           "   ou: nuvek919 --batch --picture IMAGE.png --display 1 --overlay ligne|zone|lune\n"
           "                [--start \"AAAA-MM-JJ hh:mm\"] [--dir ...]\n"
           "  le planisphère avec, à l'instant du début, la ligne médiane du Soleil (ligne),\n"
           "     sa zone grise (zone) ou la ligne médiane de la Lune (lune).\n"
           "  --phases: le calendrier des phases de la Lune et la prévision d'éclipses.\n"
           "   ou: nuvek919 --batch --moon --start \"AAAA-MM-JJ hh:mm\" --hours H [--step "
           "MINUTES]\n"
           "                [--sun] [--frequency MHZ] [--dir ...] [--out FICHIER]\n"
           "  la Lune (et avec --sun le Soleil) vue de la station toutes les MINUTES (10 par\n"
           "     défaut): azimut, élévation, distance, Doppler aller et de l'écho en Hz sur\n"
           "     MHZ (par défaut la fréquence des éléments de l'astre).\n"
           "   ou: nuvek919 --batch --update [--source ADRESSE|FICHIER]... [--dir ...]\n"
           "  met à jour la liste B depuis les adresses de sources91.dat (ou celles données,\n"
           "     http:// ou https://, et des fichiers de bulletins) et l'enregistre.\n";
}

// Reads the options in one pass, each checked on its own, then checks how they combine; the first
// problem sets error and gives no options.
std::optional<BatchOptions> ParseBatchArguments(const std::vector<std::string>& args,
                                                std::string& error) {
    BatchOptions options;
    bool modeGiven = false;
    bool stepGiven = false;
    // A repeated option replaces the earlier value, except --source, which collects each one;
    // "--batch" is skipped wherever it stands.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--batch") continue;
        // The switches without a value.
        if (bool* flag = name == "--phases"   ? &options.phases
                         : name == "--moon"   ? &options.moonTable
                         : name == "--sun"    ? &options.withSun
                         : name == "--update" ? &options.update
                                              : nullptr) {
            *flag = true;
            continue;
        }
        // The next argument is taken as the value whatever it is: "--out --phases" names a file
        // "--phases".
        if (i + 1 >= args.size()) {
            error = "option " + name + " sans valeur";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        double number = 0;
        if (name == "--mode") {
            // Read as a number, so "1.0" and "1e0" also select mode 1; 3 and fractions are
            // refused.
            if (!ParseNumberArgument(value, number) ||
                !(number == 1 || number == 2 || number == 4 || number == 5)) {
                error = "mode " + value + " impossible sans fenêtre (1, 2, 4 ou 5)";
                return std::nullopt;
            }
            options.mode = static_cast<short>(number);
            modeGiven = true;
        } else if (name == "--satellite") {
            options.satellite = HeldName(value);
        } else if (name == "--start") {
            options.startUtc = ParseStart(value);
            if (!options.startUtc) {
                error = "date de début " + value + " illisible (AAAA-MM-JJ hh:mm)";
                return std::nullopt;
            }
        } else if (name == "--hours") {
            // Fractional hours are allowed and stored as float, up to 32767.
            if (!ParseNumberArgument(value, number) || number <= 0 || number > 32767) {
                error = "durée " + value + " impossible (heures, au-dessus de 0)";
                return std::nullopt;
            }
            options.hours = static_cast<float>(number);
        } else if (name == "--precision") {
            const std::string p = Lower(value);
            if (p != "simple" && p != "amelioree" && p != "améliorée") {
                error = "précision " + value + " inconnue (simple ou amelioree)";
                return std::nullopt;
            }
            // Any accepted spelling other than "simple" asks for the improved precision.
            options.improvedPrecision = p != "simple";
        } else if (name == "--model") {
            const std::string m = Lower(value);
            if (m != "kepler" && m != "sgp4") {
                error = "modèle " + value + " inconnu (kepler ou sgp4)";
                return std::nullopt;
            }
            options.orbitModel = m == "sgp4" ? OrbitModel::Sgp4 : OrbitModel::Kepler;
        } else if (name == "--listing") {
            if (value != "1" && value != "2") {
                error = "choix " + value + " impossible (1 heures d'accès, 2 données de passage)";
                return std::nullopt;
            }
            options.listing = static_cast<short>(value[0] - '0');
        } else if (name == "--list") {
            // Lower-case a and b are raised; any other spelling is refused.
            const std::string l = value == "a" ? "A" : value == "b" ? "B" : value;
            if (l != "A" && l != "B") {
                error = "liste " + value + " inconnue (A ou B)";
                return std::nullopt;
            }
            options.list = l;
        } else if (name == "--dir") {
            options.dir = value;
        } else if (name == "--root") {
            options.root = value;
        } else if (name == "--out") {
            options.out = value;
        } else if (name == "--picture") {
            options.picture = value;
        } else if (name == "--display") {
            if (!ParseNumberArgument(value, number) || number < 1 || number > 4 ||
                number != std::floor(number)) {
                error = "affichage " + value +
                        " inconnu (1 planisphère, 2 globe, 3 carte azimutale, 4 hémisphère)";
                return std::nullopt;
            }
            options.display = static_cast<short>(number);
        } else if (name == "--overlay") {
            const std::string o = Lower(value);
            // Each word maps to an item name; the empty string marks an unknown word.
            options.overlayItem = o == "ligne"  ? "traceligne"
                                  : o == "zone" ? "zonegrise"
                                  : o == "lune" ? "lignelune"
                                                : "";
            if (options.overlayItem.empty()) {
                error = "tracé " + value + " inconnu (ligne, zone ou lune)";
                return std::nullopt;
            }
        } else if (name == "--source") {
            options.sources.push_back(value);
        } else if (name == "--frequency") {
            if (!ParseNumberArgument(value, number) || number <= 0 || number > kMaxFrequencyMHz) {
                error = "fréquence " + value + " impossible (MHz, au-dessus de 0, jusqu'à 1000000)";
                return std::nullopt;
            }
            options.frequencyMHz = number;
        } else if (name == "--step") {
            if (!ParseNumberArgument(value, number) || number < 1 || number > 1440 ||
                number != std::floor(number)) {
                error = "pas " + value + " impossible (minutes entières, de 1 à 1440)";
                return std::nullopt;
            }
            options.stepMinutes = static_cast<int>(number);
            // stepMinutes holds a value even without --step, so this flag alone tells whether it
            // was given.
            stepGiven = true;
        } else {
            error = "option inconnue: " + name;
            return std::nullopt;
        }
    }
    // The combination checks run in this order, the first failure setting error: update, sources,
    // moon table, the moon-only switches, overlay, phases, picture, then the table modes. --dir,
    // --root, --list and --model still go with --update.
    if (options.update) {
        if (modeGiven || !options.satellite.empty() || options.phases || options.moonTable ||
            !options.picture.empty() || options.display != 0 || options.startUtc || options.hours ||
            !options.out.empty()) {
            error = "--update se passe de --mode, --satellite, --start, --hours, --out, "
                    "--phases, --moon et --picture";
            return std::nullopt;
        }
        return options;
    }
    if (!options.sources.empty()) {
        error = "--source va avec --update";
        return std::nullopt;
    }
    if (options.moonTable) {
        if (modeGiven || !options.satellite.empty() || options.phases || !options.picture.empty() ||
            options.display != 0 || !options.overlayItem.empty()) {
            error = "--moon se passe de --mode, --satellite, --phases et --picture";
            return std::nullopt;
        }
        // options.hours is optional, so this tests that --hours was given; when both are missing
        // the message names --start.
        if (!options.startUtc || !options.hours) {
            error = std::string("--moon demande ") + (options.startUtc ? "--hours" : "--start");
            return std::nullopt;
        }
        return options;
    }
    // Reached only without --moon, where these switches have nothing to act on.
    if (options.withSun || options.frequencyMHz || stepGiven) {
        error = "--sun, --frequency et --step vont avec --moon";
        return std::nullopt;
    }
    if (!options.overlayItem.empty()) {
        if (options.picture.empty() || options.display != Planisphere) {
            error = "--overlay ne se trace que sur le planisphère (--picture IMAGE.png "
                    "--display 1)";
            return std::nullopt;
        }
        if (!options.satellite.empty() || options.hours) {
            error = "--overlay se passe de --satellite et --hours : la vue ne calcule que le "
                    "Soleil ou la Lune";
            return std::nullopt;
        }
    }
    if (options.phases) {
        if (modeGiven || !options.satellite.empty() || options.hours || !options.picture.empty() ||
            options.display != 0) {
            error = "--phases se passe de --mode, --satellite, --hours et --picture";
            return std::nullopt;
        }
        return options;
    }
    if (!options.picture.empty() || options.display != 0) {
        if (options.picture.empty() || options.display == 0) {
            error = "--picture et --display vont ensemble";
            return std::nullopt;
        }
        if (modeGiven) {
            error = "--mode ne va pas avec --picture";
            return std::nullopt;
        }
        return options;
    }
    if (!modeGiven) {
        error = "--mode manque";
        return std::nullopt;
    }
    // Mode 4 takes its start as the run's given date, which SetUpRun fills only from --start.
    if (options.mode == FromGivenDate && !options.startUtc) {
        error = "le mode 4 demande --start";
        return std::nullopt;
    }
    return options;
}

namespace {

// The finished table, kept for the batch mode's own output.
struct TextTableSink final : TableSink {
    std::string text;
    // The table's name is ignored and a later write replaces an earlier one, so text holds the
    // last table.
    bool write(const std::string&, const std::string& table) override {
        text = table;
        return true;
    }
};

} // namespace

// Drive letters of the configuration map to the directory above the installation, so
// "C:\NUVEK\DATA" is the installation's DATA whatever disk it lies on.
bool ReadInstallation(const BatchOptions& options, Program& program, FileSystem& fs,
                      std::ostream& err) {
    std::error_code ec;
    const std::filesystem::path dir =
        std::filesystem::absolute(
            options.dir.empty() ? std::filesystem::current_path() : options.dir, ec)
            .lexically_normal();
    // No match and several matches both end in the error below; the read is bounded by
    // kLargestConfigFile.
    const std::vector<FileInfo> found = fs.list(dir.string(), kConfigFileName);
    const std::optional<std::string> configText =
        found.size() == 1 ? fs.readText(found.front().path.string(), kLargestConfigFile)
                          : std::nullopt;
    const std::optional<ConfigContents> config =
        configText ? ParseConfigFile(*configText) : std::nullopt;
    if (!config) {
        err << "nuvek919: pas de fichier " << kConfigFileName << " lisible dans " << dir.string()
            << "\n";
        return false;
    }
    program.paths = config->paths;

    const std::string installation = InstallationDirOf(program.paths);
    // With --root, that directory is given to the file system as the drive root; otherwise only
    // the installation's own drive letter is mapped, and an installation path without a letter and
    // colon maps nothing.
    if (!options.root.empty()) {
        fs.setDriveRoot(std::filesystem::absolute(options.root, ec));
    } else if (installation.size() >= 2 && installation[1] == ':') {
        // A trailing separator leaves dir with an empty file name; its parent is then the same
        // directory without it.
        std::filesystem::path root = dir.has_filename() ? dir : dir.parent_path();
        std::string rest = installation.substr(2);
        std::vector<std::string> parts;
        // Splits the rest on either slash, dropping empty parts, so doubled or trailing separators
        // are harmless.
        for (std::size_t at = 0; at <= rest.size();) {
            const std::size_t next = rest.find_first_of("\\/", at);
            const std::string part = rest.substr(at, next == std::string::npos ? next : next - at);
            if (!part.empty()) parts.push_back(part);
            if (next == std::string::npos) break;
            at = next + 1;
        }
        // Climbs from dir one level for each part, last part first, comparing without case: with
        // installation "C:\NUVEK" and dir /home/op/nuvek, "nuvek" matches "NUVEK" and drive C maps
        // to /home/op. A name that differs means the configuration names another directory, and
        // the run stops.
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            if (Lower(root.filename().string()) != Lower(*it)) {
                err << "nuvek919: " << kConfigFileName << " désigne " << installation << ", pas "
                    << dir.string() << "\n";
                return false;
            }
            root = root.parent_path();
        }
        fs.setDriveRoot(installation[0], root);
    }
    fs.setCurrentDirectory(dir.string());

    const std::string stationPath = program.paths.dataDir + "\\station91.dat";
    const std::optional<std::string> station = fs.readText(stationPath);
    if (!station || !ParseStationFile(*station, program)) {
        err << "nuvek919: fichier " << stationPath << " illisible\n";
        return false;
    }
    // Command-line choices override the station file before the list file is picked.
    if (!options.list.empty()) program.station.listChoice = options.list;
    if (options.orbitModel) program.station.orbitModel = *options.orbitModel;
    // Any list choice other than "B" reads list A, and the choice is rewritten below to the letter
    // actually read.
    const char letter = program.station.listChoice == "B" ? 'B' : 'A';
    const std::string listPath = program.paths.dataDir + "\\satlist1" + letter + ".dat";
    const std::optional<std::string> list = fs.readText(listPath);
    if (!list) {
        err << "nuvek919: fichier " << listPath << " illisible\n";
        return false;
    }
    // Whichever letter was read, the entries go into listA, the list the table is built from; a
    // truncated file and each impossible entry are reported but the run goes on.
    const ListReadReport report = ParseListFile(*list, program.lists.listA);
    if (report.truncated)
        err << "nuvek919: " << listPath << " incomplet, satellites suivants ignorés\n";
    for (const std::string& name : RemoveImpossibleEntries(program.lists.listA))
        err << "nuvek919: " << listPath << " : éléments impossibles pour " << name
            << ", satellite ignoré\n";
    program.station.listChoice = std::string(1, letter);
    program.lists.publishedSets =
        PublishedSetsOfFile(fs.readText(PublishedRecordsPath(program.paths)));
    // The table is built last, from the list without its impossible entries.
    LoadSatelliteTable(program.table, program.lists.listA, program.lists.publishedSets);
    return true;
}

void ReadElementBank(Program& program, FileSystem& fs, std::ostream& err) {
    const std::string bankPath = program.paths.elementsDir + "\\satnom1.DAT";
    // A missing bank is only reported, and the year length keeps its value unless YearLengthOf
    // finds one in the bank.
    if (const std::optional<std::string> bank = fs.readText(bankPath))
        ParseListFile(*bank, program.lists.listB);
    else
        err << "nuvek919: " << bankPath << " illisible, Soleil et Lune par défaut\n";
    if (auto length = YearLengthOf(program.lists.listB)) program.lists.yearLength = *length;
}

bool SatelliteInList(const Program& program, const std::string& name, std::ostream& err) {
    // Table rows run from 1 to count; names compare exactly, case included, and a miss prints
    // every name in the table.
    for (int i = 1; i <= program.table.count; ++i)
        if (program.table.names[i] == name) return true;
    err << "nuvek919: " << name << " n'est pas dans la liste " << program.station.listChoice
        << " :";
    for (int i = 1; i <= program.table.count; ++i)
        err << " " << program.table.names[i];
    err << "\n";
    return false;
}

namespace {

// The run variables the mode dialog would have set.
bool SetUpRun(const BatchOptions& options, Program& program, std::ostream& err) {
    RunState& run = program.run;
    run.calcMode = options.mode;
    run.displayType = TableDisplay;
    run.lastDisplayType = TableDisplay;
    run.predictionRun = true;
    run.selectedSatellite = options.satellite;
    // 0 asks for pass data: mode 2, or mode 4 with --listing 2; every other case lists access
    // hours.
    run.accessHoursListing =
        options.mode == PassData || (options.mode == FromGivenDate && options.listing == 2) ? 0 : 1;
    run.improvedPrecision = options.improvedPrecision.value_or(false);
    // Mode 5 forces the improved precision and ignores --hours: 24 hours for all satellites, 580
    // for one.
    if (options.mode == AccessibleOrbits) {
        run.improvedPrecision = true;
        run.durationHours = options.satellite.empty() ? 24 : 580;
    } else {
        run.durationHours = options.hours.value_or(program.menu.durationHours);
    }
    // Without --hours the menu's duration is used, and a zero there stops the run here.
    if (run.durationHours <= 0) {
        err << "nuvek919: durée de calcul nulle, donnez --hours\n";
        return false;
    }
    if (options.startUtc && options.mode == FromGivenDate) {
        const LocalDateTime& s = *options.startUtc;
        run.givenDate = {double(s.year), double(s.month), double(s.day), double(s.hour),
                         double(s.minute)};
    }
    // A satellite that is not in the table makes RunBatchJob return kBatchBadArguments.
    return options.satellite.empty() || SatelliteInList(program, options.satellite, err);
}

bool SelectedIsGeostationary(const Program& program) {
    // The first row with the selected name decides; no matching row gives false.
    for (int i = 1; i <= program.table.count; ++i)
        if (program.table.names[i] == program.run.selectedSatellite)
            return IsGeostationary(program.table.elements[i].meanMotion);
    return false;
}

} // namespace

Millis BatchStartMillis(const BatchOptions& options, const Program& program) {
    // Mode 4 hands its start to SetUpRun's given date instead, so here, as without --start, the
    // clock begins at the computer's time.
    if (!options.startUtc || options.mode == FromGivenDate) return SystemClock().nowMillis();
    const double offsetHours = UtcOffsetHours(program.station.utcOffset);
    // The station's UTC offset is taken off: an offset of 2 hours subtracts 7200000 ms.
    return Clock::toMillis(*options.startUtc) - ClampedInteger<Millis>(offsetHours * 3600000);
}

namespace {

int WriteResult(const BatchOptions& options, FileSystem& fs, const std::string& text,
                std::ostream& out, std::ostream& err) {
    // Without --out the text goes to the stream, and the stream's state after the flush gives the
    // exit code.
    if (options.out.empty()) {
        out << text;
        out.flush();
        return out ? kBatchOk : kBatchFailed;
    }
    // A relative name is the caller's, not the installation's.
    std::error_code ec;
    // Resolved against the process's current directory, not through the file system's drive
    // mapping.
    const std::filesystem::path target = std::filesystem::absolute(options.out, ec);
    if (ec || !fs.writeText(target.string(), text)) {
        err << "nuvek919: impossible d'écrire " << options.out.string() << "\n";
        return kBatchFailed;
    }
    return kBatchOk;
}

// The month view's lines as the strip shows them; the closing forecast line ends the run.
class PhaseLines final : public NullDisplays {
public:
    explicit PhaseLines(RunState& run) : run_(run) {}
    std::map<int, std::string> rows;
    int closingRow = 0;
    // Rows are keyed by number, so the output comes out in row order and a row printed again keeps
    // only its last text.
    void printPhaseRow(const PhaseCalendarLine& line) override {
        rows[line.row] = PhaseRowText(line);
    }
    void printPhaseText(int row, const std::string& text) override {
        rows[row] = text;
        // Printing the closing row sets the restart request, which ends the sweep RunPhaseBatch
        // started.
        if (row == closingRow) run_.restartRequest = 1;
    }
    void abandonSunMoonView(const std::string& message) override { abandoned = message; }
    std::string abandoned;

private:
    RunState& run_;
};

} // namespace

// The bank is read before LoadPhaseBodies so the Sun and Moon can take its sets; the run then
// drives the phase search on a fake clock with the sound off.
int RunPhaseBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    Program program;
    FileSystem fs("/");
    if (!ReadInstallation(options, program, fs, err)) return kBatchFailed;
    ReadElementBank(program, fs, err);
    LoadPhaseBodies(program);

    RunState& run = program.run;
    run.calcMode = RealTime;
    run.displayType = Planisphere;
    run.predictionRun = false;
    run.soundOn = false;
    program.menus.setChecked("phaselune", true);

    FakeClock clock(BatchStartMillis(options, program));
    HeadlessEventPump pump(clock);
    pump.setYieldStep(0);
    SilentBeep beep;
    PhaseLines lines(run);
    CalculationCycle cycle(program, pump, beep, lines.displays());
    MoonPhases& phases = cycle.moonPhases();
    // Table row 2 holds the Moon, so the search restarts from its mean motion; closingRow must be
    // set before the sweep, which prints the row that ends it.
    phases.restart(1, program.table.elements[2].meanMotion);
    lines.closingRow = phases.rowCount();
    cycle.begin();
    cycle.sweep();
    // A view abandoned with a message fails the run, with nothing written.
    if (!lines.abandoned.empty()) {
        err << "nuvek919: " << lines.abandoned << "\n";
        return kBatchFailed;
    }
    std::string text;
    for (const auto& [row, line] : lines.rows)
        text += line + "\n";
    return WriteResult(options, fs, text, out, err);
}

namespace {

// A body at an instant as the real-time window computes it, and its Doppler shift from the
// range rate of the ranges one second either side: a difference between table rows minutes
// apart would blur the shift near the meridian, where it changes fastest.
struct EchoFigures {
    float azimuthDeg = 0;
    float elevationDeg = 0;
    double rangeKm = 0;
    double dopplerHz = 0; // one way
};

std::optional<EchoFigures> EchoFiguresAt(EngineRegisters& eng, const std::string& name,
                                         const SatelliteElements& elements,
                                         const DateTimeFields& utc, double frequencyMHz) {
    // The Sun and the Moon: the ephemeris, whatever the model of the satellites.
    PrepareBody(eng, name, elements, utc, std::nullopt);
    if (!ComputeStep(eng, 0)) return std::nullopt;
    // The figures are taken at the instant itself, before the two side steps overwrite the
    // registers.
    EchoFigures f{eng.bodyAzimuth, eng.bodyElevation, eng.bodyRange, 0};
    constexpr double kSecondDays = 1.0 / 86400;
    ComputeStep(eng, -kSecondDays);
    const double beforeKm = eng.bodyRange;
    ComputeStep(eng, kSecondDays);
    // The ranges one second before and one second after the instant feed the shift, which comes
    // back in kHz and is turned into Hz.
    f.dopplerHz = DopplerShiftKHz(frequencyMHz, beforeKm, eng.bodyRange, 2) * 1000;
    return f;
}

std::string PadLeft(const std::string& text, int width) {
    // Right-aligns by byte count, so a text with accented letters comes out narrower.
    return Blanks(width - static_cast<int>(text.size())) + text;
}

// The name is padded to six characters ("Lune" takes two blanks), then the figures are
// right-aligned in columns of 8, 11, 14, 13 and 10 under the header of RunMoonTable; "+0;-0" gives
// both shifts a sign either way.
std::string EchoLine(const DateTimeFields& utc, const std::string& name, const EchoFigures& f) {
    // The echo is heard after the way there and back: twice the one-way shift.
    return FormatDateTime(utc, "yyyy-mm-dd") + "  " + FormatDateTime(utc, "hh:nn") + "  " + name +
           Blanks(6 - static_cast<int>(name.size())) +
           PadLeft(FormatNumber(f.azimuthDeg, "0.00"), 8) +
           PadLeft(FormatNumber(f.elevationDeg, "0.00"), 11) +
           PadLeft(FormatNumber(f.rangeKm, "0"), 14) +
           PadLeft(FormatNumber(f.dopplerHz, "+0;-0"), 13) +
           PadLeft(FormatNumber(2 * f.dopplerHz, "+0;-0"), 10) + "\n";
}

} // namespace

int RunMoonTable(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    Program program;
    FileSystem fs("/");
    if (!ReadInstallation(options, program, fs, err)) return kBatchFailed;
    ReadElementBank(program, fs, err);
    // The Sun and the Moon of the month view: the bank's sets or the default ones.
    LoadPhaseBodies(program);
    SatelliteTable& table = program.table;
    // The month view's table holds the Sun first, the Moon second.
    std::vector<std::size_t> bodies = {2};
    if (options.withSun) bodies.push_back(1);
    const Station& station = program.station;
    // The station must be prepared in the engine before any body is computed.
    program.engine.station = PrepareStation(station);

    const CoordinateTextPair place = CoordinateTexts(station.longitude, station.latitude, 2);
    std::string text = "Station " + station.callSign + " " + station.locator + " - Long. " +
                       place.longitude + " - Lat. " + place.latitude +
                       " - Alt. : " + FormatNumber(station.antennaAltitude, "0") + " m";
    for (std::size_t i : bodies) {
        // Each body's elements are checked before any line is computed, so a bad set fails the run
        // with only the message.
        if (!ElementsInRange(table.elements[i])) {
            err << "nuvek919: " << UnusableBodyText(table.names[i]) << "\n";
            return kBatchFailed;
        }
        text += " - " + table.names[i] + " : " +
                FormatNumber(options.frequencyMHz.value_or(table.elements[i].beaconFrequency),
                             "0.000") +
                " MHz";
    }
    text += "\nDate UTC    Heure  Corps   Azimut  Elévation  Distance(km)  Doppler(Hz)  Echo(Hz)\n";

    // The start is read as UTC here, with no station offset taken off as in BatchStartMillis.
    const Millis startMillis = Clock::toMillis(*options.startUtc);
    // Truncated, with both ends included: 1 hour at 25-minute steps gives 2, so lines for 0, 25
    // and 50 minutes.
    const long steps = static_cast<long>(*options.hours * 60 / options.stepMinutes);
    for (long k = 0; k <= steps; ++k) {
        const DateTimeFields utc =
            Clock::fromMillis(startMillis + Millis{k} * options.stepMinutes * 60000).fields();
        for (std::size_t i : bodies) {
            const SatelliteElements& e = table.elements[i];
            const std::optional<EchoFigures> f =
                EchoFiguresAt(program.engine, table.names[i], e, utc,
                              options.frequencyMHz.value_or(e.beaconFrequency));
            // A body the engine cannot compute at any one instant stops the whole table, and
            // nothing is written.
            if (!f) {
                err << "nuvek919: " << UnusableBodyText(table.names[i]) << "\n";
                return kBatchFailed;
            }
            text += EchoLine(utc, table.names[i], *f);
        }
    }
    return WriteResult(options, fs, text, out, err);
}

int RunBatchJob(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    Program program;
    FileSystem fs("/");
    if (!ReadInstallation(options, program, fs, err)) return kBatchFailed;
    // A satellite missing from the list gives the argument error code rather than a plain failure.
    if (!SetUpRun(options, program, err)) return kBatchBadArguments;

    // Nothing waits, so the clock never moves from the start.
    FakeClock clock(BatchStartMillis(options, program));
    HeadlessEventPump pump(clock);
    pump.setYieldStep(0);

    StreamDialogs dialogs(err);
    SilentBeep beep;
    NullDisplays display;
    TextTableSink table;
    TableStorage storage(program, dialogs, display, table);
    // The table is told whether the selected satellite is geostationary; a false return fails the
    // run before any sweep.
    if (!storage.start(SelectedIsGeostationary(program))) return kBatchFailed;

    CalculationCycle cycle(program, pump, beep, display.displays());
    cycle.setStorage(&storage);
    cycle.begin();
    cycle.sweep();
    // A table still running when the sweep ends is stopped at the sweep's start instant before the
    // text is written out.
    if (storage.running()) storage.stop(cycle.sweepStartUtc());

    return WriteResult(options, fs, table.text, out, err);
}

bool IsBatchCommand(int argc, char** argv) {
    // Any argument equal to "--batch", at any position, selects the batch run.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--batch") == 0) return true;
    return false;
}

} // namespace nuvek
