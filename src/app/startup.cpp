/*
 * Runs the start-up checks and loads. Each step takes the services by value and reports problems
 * in French dialogs. FindAndCheckConfiguration finds the configuration file, checks its version
 * and installation directory, repairs it once if needed, and then fills program.paths and
 * configFileName, which the later steps read. The other steps remove stale temporary files, load
 * the start picture, station files, lists and transponders, settle the packet program and the
 * system directory. The loaders return false after naming the missing file.
 */
#include "app/startup.h"

#include "core/calendar.h"
#include "core/format.h"
#include "elements/bulletin_collection.h"
#include "elements/list_commands.h"
#include "elements/transponder_editing.h"
#include "files/config_file.h"
#include "files/published_records.h"
#include "station/station_files.h"

namespace nuvek {

namespace {

// A first failure offers one more try with a question icon; a second one is final, with a critical
// icon and a request to check the file's path.
void showFailure(Dialogs& dialogs, const std::string& fileName, bool firstFailure) {
    std::string text = joinLines({"!!! ERREUR Détectée !!!", "", "Fichier de configuration ",
                                  fileName, "introuvable ou détérioré!"});
    text += crlf;
    text +=
        firstFailure ? "Vous avez droit à un essai." : "Vérifiez le chemin de " + fileName + ".";
    dialogs.message(text, programTitle, DialogButtons::Ok,
                    firstFailure ? DialogIcon::Question : DialogIcon::Critical);
}

// An input box asked again while its answer is empty.
std::string askUntilGiven(Dialogs& dialogs, const std::string& prompt, const std::string& title,
                          const std::string& defaultText) {
    std::string answer;
    // Only a non-empty answer ends the loop.
    while (answer.empty())
        answer = dialogs.input(prompt, title, defaultText);
    return answer;
}

// The drive, directory and file-name prompts after a first failure; returns the name to
// search next.
std::string askWhereToSearch(StartupServices s, const std::string& fileName) {
    std::string drive = s.fs.currentDrive();
    // The first character of the current drive (C from C:) is offered as the default answer.
    std::string driveLetter = drive.substr(0, 1);
    for (;;) {
        std::string answer =
            askUntilGiven(s.dialogs,
                          joinLines({"Actuellement je cherche", fileName, "dans le disque " + drive,
                                     "", "Précisez le disque ou je dois chercher"}),
                          "Disque et chemin erronés ?", driveLetter);
        // The question comes back until the file system accepts the drive.
        if (s.fs.setCurrentDrive(answer)) break;
    }
    for (;;) {
        std::string dir = s.fs.currentDirectory();
        std::string answer =
            s.dialogs.input(joinLines({"Actuellement je cherche", "dans le répertoire:", dir, "",
                                       "Précisez le chemin"}),
                            "Chemin", dir);
        // An empty or refused directory asks for the path again, and an empty file name below also
        // returns to the path question.
        if (answer.empty() || !s.fs.setCurrentDirectory(answer)) continue;
        std::string name = s.dialogs.input("Quel fichier de configuration?", fileName, fileName);
        if (!name.empty()) return name;
    }
}

// The current directory with its drive, in upper case: the form the configuration's
// directory items take.
std::string currentDirectoryUpper(const FileSystem& fs) {
    std::string dir = fs.currentDirectory();
    // A directory given from the root without its drive, such as \NUVEK, becomes C:\NUVEK on drive
    // C.
    if (!dir.empty() && (dir.front() == '\\')) dir = fs.currentDrive() + dir;
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    return AsciiUpper(dir);
}

std::string versionDateText(double dayNumber) {
    DateRegisters r;
    // A day number with no fraction is taken at midnight, and only the date fields are used,
    // written dd/mm/yyyy: the form compared with requiredDataVersion.
    r.dayNumber = dayNumber;
    r.dayFraction = 0;
    double hour = 0, minute = 0, second = 0;
    DayNumberToDate(r, hour, minute, second);
    return FormatNumber(r.calcDay, "00") + "/" + FormatNumber(r.calcMonth, "00") + "/" +
           FormatNumber(r.calcYear, "0000");
}

// misejourcfg: points the configuration found into the current directory.
void repairConfiguration(StartupServices s, const FileInfo& file) {
    std::string path = file.path.string();
    auto text = s.fs.readText(path, kLargestConfigFile);
    // An unreadable file is left as it is; the caller's next pass reads the file again and shows
    // whether the rewrite took.
    if (text) s.fs.writeText(path, RepairedConfigText(*text, currentDirectoryUpper(s.fs)));
}

} // namespace

bool FindAndCheckConfiguration(StartupServices s) {
    std::string fileName = defaultConfigFileName;
    int failures = 0;
    bool repaired = false;
    for (;;) {
        // Exactly one match is required: none or several count as a failure, the same as an
        // unreadable or unparsable file.
        std::vector<FileInfo> matches = s.fs.list(s.fs.currentDirectory(), fileName);
        std::optional<ConfigContents> config;
        if (matches.size() == 1) {
            auto text = s.fs.readText(matches.front().path.string(), kLargestConfigFile);
            if (text) config = ParseConfigFile(*text);
        }
        if (!config) {
            ++failures;
            showFailure(s.dialogs, fileName, failures == 1);
            if (failures > 1) return false;
            // After the first failure, fileName becomes the name the user typed, searched in the
            // drive and directory they chose.
            fileName = askWhereToSearch(s, fileName);
            continue;
        }

        std::string version = versionDateText(config->versionDayNumber);
        // A configuration from another data version ends the start with two messages; nothing is
        // stored in the program.
        if (version != requiredDataVersion) {
            s.dialogs.message(
                joinLines({"Deux fichiers ne sont pas de la même version.",
                           "L'un est du " + version + " et l'autre du " + requiredDataVersion}),
                programTitle);
            s.dialogs.message(
                joinLines({"Désolé!! Recherchez un nouvel", "exemplaire du programme."}),
                programTitle);
            return false;
        }
        config->paths.dataVersion = version;

        // The configuration must name the current directory as its installation; if it does not,
        // the matched file is rewritten once and the search starts over from the default name, and
        // a mismatch after that repair is fatal, so the repair never loops.
        if (InstallationDirOf(config->paths) != currentDirectoryUpper(s.fs)) {
            if (repaired) {
                s.dialogs.message(
                    joinLines({"Erreur fatale sur " + fileName, "Vérifiez votre installation."}),
                    "Infosystème.", DialogButtons::Ok, DialogIcon::Critical);
                return false;
            }
            s.dialogs.message(joinLines({"Vous n'avez pas mis à jour le fichier " + fileName,
                                         "Je lance sa mise à jour"}),
                              "Information Système", DialogButtons::Ok, DialogIcon::Critical);
            repairConfiguration(s, matches.front());
            s.dialogs.message("Mise à jour " + fileName + " effectuée.", "Infosystème.",
                              DialogButtons::Ok, DialogIcon::Critical);
            repaired = true;
            fileName = defaultConfigFileName;
            continue;
        }
        // Only a configuration that passed every check reaches the program; configFileName keeps
        // the name found, which later messages ask the user to check.
        s.program.paths = config->paths;
        s.program.configFileName = fileName;
        return true;
    }
}

void RemoveStaleTemporaries(StartupServices s) {
    const ProgramPaths& p = s.program.paths;
    // The current directory and four configured ones are cleaned; an empty entry is skipped.
    for (const std::string& dir :
         {s.fs.currentDirectory(), p.elementsDir, p.dataDir, p.tracesDir, p.storageDir})
        if (!dir.empty()) s.fs.removeStaleTemporaries(dir);
}

namespace {
void showMissingFile(StartupServices s, const std::string& name) {
    s.dialogs.message(joinLines({"Votre fichier " + name + " est introuvable!!",
                                 "Vérifiez " + s.program.configFileName}),
                      programTitle);
}
} // namespace

bool LoadStartPicture(StartupServices s, Canvas& picture) {
    if (picture.loadPicture(s.fs.resolve(s.program.paths.mapsDir + "\\nuvek919.bmp"))) return true;
    showMissingFile(s, "NUVEK919.BMP");
    return false;
}

bool LoadStationFiles(StartupServices s) {
    if (ReadStationFiles(s.program, s.fs)) return true;
    showMissingFile(s, stationFileName);
    return false;
}

void SettlePacketProgram(StartupServices s) {
    Station& station = s.program.station;
    // The station file is never written when running from a floppy drive.
    const bool writable = AsciiUpper(s.fs.currentDrive()).substr(0, 1) > "B";
    if (station.packetProgramPath.empty()) {
        std::string answer = s.dialogs.input(
            joinLines({"Je n'ai pas trouvé", "de PACKET dans", "le disque dur.",
                       "Si vous l'utilisez,", "Quel est son chemin?", "Ex.: [D:\\WINPACK]",
                       "Sinon clickez sur :", "[OK] ou [Annuler]."}),
            "PACKET", "");
        // An empty answer is stored as "continuer", so once it is written the question is not
        // asked again at the next start.
        station.packetProgramPath = answer.empty() ? "continuer" : answer;
        if (writable) WriteStationFiles(s.program, s.fs, 1);
    }
    std::string name = PacketProgramName(station);
    // The outside programs are launched from the packet program's installation.
    s.program.menus.setVisible("programmes", name == "WINPACK");
    // A bulletin folder is filled in only when none is set or it reads "rien", and only for the
    // two program names that have a default folder.
    if (!name.empty() && (station.bulletinFolder.empty() || station.bulletinFolder == "rien")) {
        std::string folder = name == "WINPACK" ? "BULLS" : name == "TPK" ? "LISTES" : "";
        if (!folder.empty()) {
            station.bulletinFolder = folder;
            WriteStationFiles(s.program, s.fs, 1);
        }
    }
}

bool LoadListFiles(StartupServices s) {
    ListState& lists = s.program.lists;
    const ProgramPaths& paths = s.program.paths;
    struct Source {
        std::string path;
        ElementList& list;
        const char* shownName;
    };
    // The three files are read in this order; the first missing one stops the load with false, and
    // the lists after it stay unread.
    const Source sources[] = {
        {ListBPath(paths), lists.listB, "SATNOM.DAT"},
        {StoredListPath(paths, 'A'), lists.storedListA, "SATLISTA.LOG"},
        {StoredListPath(paths, 'B'), lists.storedListB, "SATLISTB.LOG"},
    };
    for (const Source& source : sources) {
        ListFileRead read = ReadListFile(s.program, s.fs, source.path, source.list);
        if (!read) {
            showMissingFile(s, source.shownName);
            return false;
        }
        // Each refused name gets its own dialog, and a list that dropped entries gets one overflow
        // dialog.
        for (const std::string& name : read.refusedNames)
            s.dialogs.message(RefusedElementsText(source.shownName, name), programTitle,
                              DialogButtons::Ok, DialogIcon::Exclamation);
        if (read.report.droppedEntries > 0)
            s.dialogs.message(ListOverflowText(source.shownName, source.list), programTitle,
                              DialogButtons::Ok, DialogIcon::Exclamation);
    }
    // The transponders of list B's satellites, for the radio; a missing file means none.
    if (const std::string refused = LoadTransponders(s.program, s.fs); !refused.empty())
        s.dialogs.message(refused, programTitle, DialogButtons::Ok, DialogIcon::Exclamation);
    // List A is the stored list chosen at the last start, list C the other one.
    const bool chosenB = ChosenListLetter(s.program.station) == 'B';
    // The stored letter picks the pairing: letter B puts stored list B in list A and stored list A
    // in list C, and any other letter does the reverse.
    lists.listA = chosenB ? lists.storedListB : lists.storedListA;
    lists.listC = chosenB ? lists.storedListA : lists.storedListB;
    lists.publishedSets = PublishedSetsOfFile(s.fs.readText(PublishedRecordsPath(paths)));
    // The satellite table is filled only after all the lists above are in place.
    FillSatelliteTable(s.program);
    return true;
}

void CheckSystemDirectory(StartupServices s) {
    Station& station = s.program.station;
    if (s.fs.directoryExists(station.systemDir)) return;
    const std::string drive = s.fs.currentDrive();
    const std::string directory = s.fs.currentDirectory();
    // The box returns until the typed directory exists; the drive named in it is the typed path's
    // X: prefix, or else the current drive.
    while (!s.fs.directoryExists(station.systemDir)) {
        std::string systemDrive = station.systemDir.size() >= 2 && station.systemDir[1] == ':'
                                      ? station.systemDir.substr(0, 2)
                                      : drive;
        station.systemDir =
            s.dialogs.input(joinLines({"Je ne trouve pas WINDOWS dans le disque " + systemDrive,
                                       "Entrez son chemin complet", "Ex: F:\\WIN\\WINDOWS"}),
                            "NUVEK919", station.systemDir);
    }
    // The accepted directory is saved, then the current drive and directory are set back to what
    // they were on entry.
    WriteStationFiles(s.program, s.fs, 1);
    s.fs.setCurrentDrive(drive);
    s.fs.setCurrentDirectory(directory);
}

std::string MainWindowCaption(const std::string& dataVersion) {
    return "Q9ZZ  ----> ***   NUVEK919   ***  <---- Q9ZZ   (ver. du " + dataVersion + ")";
}

} // namespace nuvek
