/*
 * Runs the storage of prediction tables. start checks the refusals, names the file from the
 * satellite, list choice and mode, writes the header lines into an in-memory TableFile, then sets
 * the menus and shows the window's notice. While storage runs, writeAcquisition appends lines and
 * counts them. stop adds the ".ACC" trailer to access tables, hands the whole text to the sink and
 * restores the menus. A held file_ is the running state, so writeAcquisition drops lines before
 * start, and stop then reports success without doing anything.
 */
#include "driver/table_storage.h"

#include <cctype>

#include "core/orbit.h"
#include "driver/displays.h"

namespace nuvek {

std::string PrecisionText(const RunState& run) {
    return run.improvedPrecision ? kPrecisionImprovedText : kPrecisionNormalText;
}

std::string MainWindowDateText(const DateTimeFields& utc) {
    std::string text = FormatDateTime(utc, "ddd=dd-mm-yy");
    // Only the first character is upper-cased, and an empty format result is returned unchanged.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

bool TableStorage::start(bool selectedIsGeostationary) {
    RunState& run = program_.run;
    // The geostationary refusal comes before every other check.
    if (selectedIsGeostationary) {
        dialogs_.message("Inutile dans ce cas de figure!!", "NUVEK919");
        return false;
    }
    // The real-time mode and any display type beyond VisibleHemisphere are refused, since their
    // calculations cannot be stored.
    if (run.calcMode == RealTime || run.displayType > VisibleHemisphere) {
        dialogs_.message(joinLines({"Impossible,les Calculs ", "se font en temps réel",
                                    "modifiez le mode de calcul."}),
                         "Stockage", DialogButtons::Ok, DialogIcon::Question);
        return false;
    }
    // A second start while running returns false without a message and leaves the open file alone.
    if (running()) return false;

    // Access tables only for AccessibleOrbits; every other mode stores an Imp table.
    const TableKind kind = run.calcMode == AccessibleOrbits ? TableKind::Acc : TableKind::Imp;
    const std::string name =
        TableFileName(run.selectedSatellite, program_.station.listChoice, kind);
    path_ = program_.paths.storageDir + "\\" + FileSystem::safeBaseName(name);
    file_.emplace(kind);
    acquisitions_ = 0;

    std::vector<std::string> notice{"    Calculs  et  Stockage"};
    const std::size_t shown = CharCount(name) - 4; // without the extension
    // The blanks roughly centre the name in the notice: "SATX.ACC" shows 4 characters, so 10
    // blanks come first. With no satellite chosen there are always 6, and 14 or more characters
    // get none.
    const std::size_t blanks = run.selectedSatellite.empty() ? 6 : (shown < 14 ? 14 - shown : 0);
    notice.push_back(std::string(blanks, ' ') + "de " + name);
    if (run.displayType >= Planisphere) {
        notice.insert(notice.end(), {"   Le  Tracé  des  Orbites", "       est  Stoppé  pour",
                                     "   Accélérer  les  Calculs."});
    }

    TableHeader header{program_.station.callSign,
                       program_.station.locator,
                       run.durationHours,
                       PrecisionText(run),
                       OrbitModelName(program_.station.orbitModel),
                       run.selectedSatellite.empty() || run.selectedSatellite == kSunName};
    for (std::string& line : TableHeaderLines(header, kind))
        file_->writeLine(std::move(line));
    // storageOn and the menu checks change only after the header lines are written.
    run.storageOn = true;
    program_.menus.setChecked("stocktab", true);
    program_.menus.setChecked("nontable", false);
    // The maps stay as they are while storing: the views of the globe would slow it down.
    if (run.displayType >= Planisphere) {
        program_.menus.setEnabled("visuglobe", false);
        program_.menus.setEnabled("visuorbite", false);
    }
    window_.storageStarted(notice);
    return true;
}

bool TableStorage::refuseBrowserWhileStoring() {
    if (!running()) return false;
    dialogs_.message(joinLines({"Arrêtez le stockage", "avant lecture des tableaux!!"}),
                     "Lecture des tableaux");
    return true;
}

void TableStorage::writeAcquisition(std::string line) {
    // Outside storage the line is dropped and not counted.
    if (!file_) return;
    file_->writeLine(std::move(line));
    ++acquisitions_;
}

bool TableStorage::stop(const DateTimeFields& calculationUtc) {
    // Stopping with nothing stored counts as written and changes no menu.
    if (!file_) return true;
    const RunState& run = program_.run;
    // Only access tables get a trailer, carrying the number of acquisitions written since start.
    if (file_->kind() == TableKind::Acc) {
        AccTrailer trailer{program_.station.callSign,
                           program_.station.locator,
                           MainWindowDateText(calculationUtc),
                           FormatDateTime(calculationUtc, "hh:nn:ss"),
                           !run.selectedSatellite.empty(),
                           acquisitions_,
                           run.durationHours};
        for (std::string& line : AccTrailerLines(trailer))
            file_->writeLine(std::move(line));
    }
    const bool written = sink_.write(path_, file_->text());
    // The file is released before the result is checked, so storage ends whether or not the write
    // succeeded.
    file_.reset();
    program_.run.storageOn = false;
    MenuStates& menus = program_.menus;
    menus.setChecked("nontable", true);
    menus.setChecked("stocktab", false);
    menus.setChecked("lectab", false);
    // Re-enables these five items, including the two globe views that start disabled.
    for (const char* item : {"quelsSatellite", "Modecalcul", "affiche", "visuglobe", "visuorbite"})
        menus.setEnabled(item, true);
    window_.storageStopped();
    if (!written) {
        dialogs_.message(joinLines({"Le fichier " + path_, "n'a pas pu être écrit."}), "Stockage",
                         DialogButtons::Ok, DialogIcon::Exclamation);
    }
    return written;
}

} // namespace nuvek
