/*
 * Updates list B from bulletin files of element sets. run lets the user choose a file in the list
 * window, after first collecting packet bulletins when a connection is named. It then asks about
 * checksums and about stopping at each satellite, reads the file and offers to save. runOnFiles
 * does the same for several paths, with checksums on and a single save question. ReadSets calls
 * back wantSet to find or admit each satellite and takeSet to check and store it, and storeSet
 * shows the old and new values on the form before writing the entry into list B. index_, stopped_
 * and the published records, read once, are shared by these callbacks, and restoreWindow ends
 * every path.
 */
#include "elements/automatic_update.h"

#include <algorithm>

#include "core/epoch_date.h"
#include "core/format.h"
#include "elements/bulletin_collection.h"
#include "views/background.h"

namespace nuvek {

namespace {

constexpr const char* updateTitle = "Mise à jour Automatique";
constexpr int valueColumn = 44;  // ":" and the old value
constexpr int newColumn = 66;    // the new value
constexpr double fieldTop = 95;  // first field line
constexpr double fieldStep = 15; // between field lines
// The ten field lines end at 95 + 15 × 9 = 230, so the frequency and checksum lines follow at 245
// and 260.
constexpr double frequencyTop = 245;
constexpr double checksumTop = 260;
constexpr double fieldLeft = 173;

// fieldLabels[k - 2] names element column k, for k from 2 to 11.
constexpr const char* fieldLabels[] = {
    "Année",        "Epoque",      "Inclinaison", "Asc. Droite", "Excentricité",
    "Arg. Périgée", "Anom.Moyen.", "Mouv.Moyen",  "Décalage",    "Nø d'Orbite",
};

// Prints at a text column of the window's font on the current line; a column already
// passed prints where the line stands.
void PrintAtColumn(Canvas& form, int column, const std::string& text) {
    // Column 1 is x 0: with a 7-pixel column width, column 44 lands at x 301.
    const double x = (column - 1) * form.columnWidth();
    form.setCurrentX(std::max(x, form.currentX()));
    form.print(text, false);
}

void PrintAt(Canvas& form, double x, double y, const std::string& text) {
    form.setCurrentPosition(x, y);
    form.print(text, false);
}

} // namespace

AutomaticUpdate::AutomaticUpdate(ListWindowCommands& window, Services services)
    : window_(window), s_(services) {}

void AutomaticUpdate::run(std::string& packetConnection) {
    const Station& station = s_.program.station;
    // The connection text is changed for the caller: an empty one gets the message and becomes
    // "continuer", so later calls skip both the message and the collection. Any other name but
    // "continuer" collects bulletins first.
    if (packetConnection.empty()) {
        s_.dialogs.message("Pas de connexion PACKET->" + PacketProgramName(station) + "\n" +
                               "donc pas de mise à jour automatique" + "\n" +
                               " de la liste des fichiers de données.",
                           "");
        packetConnection = "continuer";
    } else if (packetConnection != "continuer") {
        CollectBulletins(s_.program, s_.fs, s_.dialogs, MailboxOf(station));
    }

    window_.listBulletinFiles(std::string("Mise à jour Automatique") + crlf +
                              "Choisir un fichier.");
    showLastUpdate();
    const int state = window_.waitForChoice();
    fileName_ = window_.chosenItem();
    window_.hideChoiceList();
    // Only state 1 with a real file name goes on; every other outcome restores the window and ends
    // here.
    if (state != 1 || fileName_.empty() || fileName_ == "AUCUN") {
        restoreWindow();
        return;
    }
    const Answer checksum = s_.dialogs.message("Avec Checksum?", updateTitle,
                                               DialogButtons::YesNoCancel, DialogIcon::Question);
    // Cancel at either question abandons before any reading.
    if (checksum == Answer::Cancel) {
        restoreWindow();
        return;
    }
    withChecksum_ = checksum == Answer::Yes;
    const Answer stop = s_.dialogs.message("Avec arrêt à chaque Satellite trouvé?", updateTitle,
                                           DialogButtons::YesNoCancel, DialogIcon::Question, 2);
    if (stop == Answer::Cancel) {
        restoreWindow();
        return;
    }
    stopAtEachSatellite_ = stop == Answer::Yes;

    // The file lies in the bulletin directory, where the list of files was made.
    updateFile(s_.program.paths.tracesDir + "\\" + FileSystem::safeBaseName(fileName_));
    restoreWindow();
}

void AutomaticUpdate::runOnFiles(const std::vector<std::string>& paths, bool stopAtEachSatellite) {
    // Checksums are always checked when reading files this way.
    withChecksum_ = true;
    stopAtEachSatellite_ = stopAtEachSatellite;
    bool read = false;
    // One save question for all the files: a download of several groups is one update.
    for (const std::string& path : paths) {
        // Once a set has stopped the reading, the remaining files are skipped.
        if (stopped_) break;
        const std::size_t slash = path.find_last_of("\\/");
        fileName_ = slash == std::string::npos ? path : path.substr(slash + 1);
        // readFile is called before the ||, so every file is read even after one has succeeded.
        read = readFile(path) || read;
    }
    if (read) saveQuestion();
    restoreWindow();
}

void AutomaticUpdate::showLastUpdate() {
    const std::string& last = s_.program.station.lastUpdateFile;
    // With no recorded last update, the box stays hidden.
    if (last.empty()) return;
    const auto info = s_.fs.info(s_.program.paths.tracesDir + "\\" + last);
    // The short date form with its two-digit year, then the time: the first nine
    // characters are the date and a blank.
    const std::string date =
        info ? FormatDateTime(info->modified.fields(), "dd/mm/yy hh:nn:ss").substr(0, 9) : "";
    ListWindowControls& c = window_.controls();
    c.lastUpdateText =
        std::string("Dernière  mise  à  jour selon") + crlf + last + crlf + "du " + date;
    c.lastUpdateVisible = true;
    window_.showControls();
}

void AutomaticUpdate::prepareWindow() {
    ListWindowControls& c = window_.controls();
    c.usedListTextVisible = false;
    c.instructionsVisible = false;
    c.entryVisible = false;
    c.enterVisible = false;
    ListWindowSurfaces& surfaces = s_.surfaces;
    surfaces.Image4.hide();
    // The update picture is drawn from an empty list, so it starts without entries.
    DrawListPicture(surfaces.updatePicture, ElementList{}, ListPicture::Update, s_.colours);
    surfaces.updatePicture.show();
    window_.setLeftLabel(std::string(" Liste B en cours") + crlf + "   de mise à jour");
    window_.drawListB();
    Canvas& form = surfaces.form;
    form.clear();
    form.setForeColor(StandardColour(9));
    PrintAt(form, 203, 33, "MISE  à  JOUR à patrir de " + fileName_);
    window_.showControls();
}

void AutomaticUpdate::updateFile(const std::string& path) {
    if (readFile(path)) saveQuestion();
}

bool AutomaticUpdate::readFile(const std::string& path) {
    // A regular file within the bound: the bulletin directory is filled from outside.
    const std::optional<std::string> bytes = s_.fs.readBytes(path);
    if (!bytes) {
        s_.dialogs.message("Fichier introuvable", path, DialogButtons::Ok, DialogIcon::Exclamation);
        return false;
    }
    // Several files read as one update share the window: the updated list grows.
    if (!windowPrepared_) prepareWindow();
    windowPrepared_ = true;
    std::istringstream in(*bytes);
    // ReadSets calls back wantSet and takeSet on this object for each set in the file.
    const ReadResult read = ReadSets(in, *this);
    ListWindowControls& c = window_.controls();
    // SUITE and STOP are hidden once the file has been read or has failed.
    c.suiteVisible = false;
    c.stopVisible = false;
    window_.showControls();
    // An unreadable file delivered no set: nothing changed, nothing to save.
    if (!read.ok()) {
        s_.dialogs.message(read.error, fileName_, DialogButtons::Ok, DialogIcon::Exclamation);
        return false;
    }
    return true;
}

bool AutomaticUpdate::wantSet(const SetIdentity& identity, SetFormat) {
    // The published records are read at the first wanted set only, and later sets reuse them.
    if (!publishedRead_) {
        // A missing or damaged records file only loses the search by catalogue number.
        published_ = ParsePublishedRecords(
            s_.fs.readText(PublishedRecordsPath(s_.program.paths)).value_or(""));
        publishedRead_ = true;
    }
    if (const auto at = FindInListB(s_.program.lists.listB, published_, identity)) {
        // FindInListB gives a zero-based position, which index_ keeps one-based so that 0 can mark
        // a new satellite.
        index_ = static_cast<int>(*at) + 1;
        return true;
    }
    // Without stops, an unknown satellite is skipped silently. With stops, the user decides, and
    // index_ 0 tells storeSet to add it.
    if (!stopAtEachSatellite_) return false;
    index_ = 0;
    return s_.dialogs.message("On ajoute (O/N)?", "Nouveau Satellite :" + identity.name.name,
                              DialogButtons::YesNo, DialogIcon::None, 2) == Answer::Yes;
}

bool AutomaticUpdate::takeSet(const BulletinSet& set) {
    if (withChecksum_ && !set.passesChecksum()) {
        // The message compares the two computed sums with the two given ones: 3 + 5 against 3 + 4
        // reads "8<>7".
        refuse(set, "Checksum incorrect :" + std::to_string(set.sum1 + set.sum2) + "<>" +
                        std::to_string(set.given1 + set.given2));
        // The return value tells ReadSets whether to carry on.
        return !stopped_;
    }
    storeSet(set);
    return !stopped_;
}

void AutomaticUpdate::refuse(const BulletinSet& set, const std::string& reason) {
    Canvas& form = s_.surfaces.form;
    form.clear();
    form.setForeColor(StandardColour(14));
    PrintAt(form, 173, 173, "Satellite " + set.name.name + " non pris en compte");
    PrintAt(form, 173, 186, reason);
    // The set is skipped once the user has seen why.
    if (!goOn(true)) stopped_ = true;
}

void AutomaticUpdate::storeSet(const BulletinSet& set) {
    ElementList& listB = s_.program.lists.listB;
    const bool added = index_ == 0;
    SatelliteElements entry;
    if (!added) {
        entry = listB.entries[static_cast<std::size_t>(index_ - 1)];
    } else if (listB.count() >= static_cast<int>(listB.capacity)) {
        s_.dialogs.message("Impossible, déjà 30 Satellites en liste", "Mise à jour");
        return;
    }
    // The old values are kept for the display; a new satellite shows a default entry.
    const SatelliteElements before = entry;
    // A satellite of list B keeps its name, which the published one may not give.
    if (added) entry.name = set.elements.name.empty() ? "Néant" : set.elements.name;
    // Only columns 2 to 11 come from the bulletin, and the name and frequency stay as they were.
    for (int k = 2; k <= 11; ++k)
        entry.column(k) = set.elements.column(k);
    // Every stored set resets these two fields to 0 and 1.
    entry.reserved13 = 0;
    entry.sizeFactor = 1;
    // The check comes before push_back, so a refused new set never adds an entry.
    if (!ElementsInRange(entry)) {
        // A damaged set never reaches list B: its numbers cannot describe an orbit.
        refuse(set, "Eléments impossibles");
        return;
    }
    if (added) {
        listB.entries.push_back(SatelliteElements{});
        // After push_back, index_ is the one-based position of the new last entry.
        index_ = listB.count();
    }

    Canvas& form = s_.surfaces.form;
    form.clear();
    form.setForeColor(StandardColour(9));
    PrintAt(form, 203, 33, "MISE  à  JOUR à patrir de " + fileName_);
    PrintAt(form, 227, 60, "Avant");
    PrintAtColumn(form, 67, "Après");
    form.setForeColor(StandardColour(14));
    PrintAt(form, 212, 78, "Satellite: " + before.name);
    PrintAtColumn(form, 64, "Satellite:" + entry.name);
    form.setForeColor(StandardColour(15));
    for (int k = 2; k <= 11; ++k) {
        PrintAt(form, fieldLeft, fieldTop + fieldStep * (k - 2), fieldLabels[k - 2]);
        PrintAtColumn(form, valueColumn, ":" + NumberText(before.column(k)));
        PrintAtColumn(form, newColumn, NumberText(entry.column(k)));
    }
    PrintAt(form, fieldLeft, frequencyTop, "Fréq.Doppler");
    PrintAtColumn(form, valueColumn, ":" + NumberText(before.beaconFrequency));

    // Only a new satellite is asked for its frequency, and a known one keeps its own.
    if (added) {
        const std::string answer = s_.dialogs.input(
            joinLines({"La fréquence actuelle",
                       "est:" + NumberText(entry.beaconFrequency) + " Mhz.", "Quelle fréquence",
                       "voulez-vous?", "", "Choisissez OK si elle est",
                       "conforme, sinon entrez la bonne valeur.", "", "En choisissant Annuler",
                       "145.812 Mhz sera utilsée."}),
            "Doppler", FormatNumber(entry.beaconFrequency, "###0.000"), DialogPosition{5100, 3800});
        entry.beaconFrequency = ReadNumber(answer);
    }
    // A typed frequency that no receiver could use is taken as none given.
    if (entry.beaconFrequency == 0 || !ElementsInRange(entry))
        entry.beaconFrequency = defaultBeaconFrequencyMHz;
    // Moves to the frequency line so the new value prints beside the old one.
    form.setCurrentY(frequencyTop);
    PrintAtColumn(form, newColumn, NumberText(entry.beaconFrequency));
    double lastLine = frequencyTop;
    if (withChecksum_ && set.checksumShown) {
        PrintAt(form, fieldLeft, checksumTop, "Checksum");
        PrintAtColumn(form, valueColumn, ":");
        PrintAtColumn(form, newColumn,
                      std::to_string(set.sum1 + set.sum2) + "=" +
                          std::to_string(set.given1 + set.given2));
        lastLine = checksumTop;
    }

    // The entry reaches list B only after the range checks and the frequency question.
    listB.entries[static_cast<std::size_t>(index_ - 1)] = entry;
    // A record is kept only when the set carries published elements that differ from the default
    // value.
    if (set.published != PublishedElements{}) {
        KeepRecord(published_, {entry.name, set.published});
        s_.program.lists.publishedSets = PublishedSetsOf(published_);
    }
    window_.copyToStoredLists(entry);
    if (added) window_.drawListB();

    // Int drops the fraction of the epoch day, and the date prints three text heights below the
    // last line.
    const EpochDate date = DayOfYearToDate(Int(entry.epochDay), 0, entry.epochYear);
    PrintAt(form, 380, lastLine + 3 * form.textHeight(),
            "Soit le = " + FormatNumber(date.day, "0#") + "/" + FormatNumber(date.month, "0#") +
                "/" + FormatNumber(date.year, "00##"));
    DrawUpdatedEntry(s_.surfaces.updatePicture, entry.name, index_, s_.colours);
    // The user is asked to continue only when stopping at each satellite; otherwise goOn returns
    // at once.
    if (!goOn(stopAtEachSatellite_)) stopped_ = true;
}

bool AutomaticUpdate::goOn(bool wait) {
    ListWindowControls& c = window_.controls();
    c.enterVisible = false;
    c.suiteVisible = true;
    c.stopVisible = true;
    window_.showControls();
    s_.links.focusSuite();
    // Anything but "SUITE" (STOP, or another command abandoning the wait) ends the reading.
    return !wait || window_.waitForChoice() == 1;
}

void AutomaticUpdate::saveQuestion() {
    const Answer answer = s_.dialogs.message(
        joinLines({"Mise à jour faite,mais non sauvegardée.", "",
                   "Nom du fichier -> " + s_.program.paths.elementsDir + "\\satnom1.dat", "",
                   "On sauvegarde (O/N)?"}),
        "Votre choix", DialogButtons::YesNo, DialogIcon::None, 2);
    // Anything but Yes leaves list B changed in memory, unsaved, with lastUpdateFile unchanged.
    if (answer != Answer::Yes) return;
    ListState& lists = s_.program.lists;
    s_.program.station.lastUpdateFile = fileName_;
    s_.saving.saveListB();
    // The records of the satellites list B holds go beside it.
    std::vector<PublishedRecord> kept;
    for (const PublishedRecord& r : published_)
        if (std::any_of(lists.listB.entries.begin(), lists.listB.entries.end(),
                        [&](const SatelliteElements& e) { return e.name == r.listName; }))
            kept.push_back(r);
    const std::string recordsPath = PublishedRecordsPath(s_.program.paths);
    // With no kept record, nothing is written and the records file stays as it was.
    if (!kept.empty() && !s_.fs.writeText(recordsPath, PublishedRecordsText(kept)))
        s_.dialogs.message(joinLines({"Impossible d'écrire le fichier", recordsPath}), updateTitle,
                           DialogButtons::Ok, DialogIcon::Critical);
    // The stored lists are saved only when one of their change flags is set.
    if (lists.storedListAChanged || lists.storedListBChanged) s_.saving.saveStoredLists();
}

void AutomaticUpdate::restoreWindow() {
    // Back on drive C:; on C: already, the directory stays where it is.
    if (AsciiUpper(s_.fs.currentDrive()) != "C:") s_.fs.setCurrentDrive("c");
    ListWindowSurfaces& surfaces = s_.surfaces;
    surfaces.form.clear();
    surfaces.updatePicture.hide();
    surfaces.Image4.show();
    surfaces.Image1.show();
    window_.drawListB();
    window_.drawLeftList(s_.program.lists.listA, 'A');
    window_.hideChoiceList();
    ListWindowControls& c = window_.controls();
    c.lastUpdateVisible = false;
    c.suiteVisible = false;
    c.stopVisible = false;
    c.enterDefault = true;
    c.usedListTextVisible = true;
    ListState& lists = s_.program.lists;
    // The change flags are cleared on every exit from an update, after saveQuestion has used them.
    lists.storedListAChanged = lists.storedListBChanged = false;
    window_.showControls();
}

} // namespace nuvek
