/*
 * Holds the logic of the transponder dialog on plain rows of text. LoadTransponders fills
 * program.lists.transponders from the file, RowsOf turns that list into editable text rows, and
 * AddRow and RaiseRow reorder those rows. CheckRows turns the rows back into transponders,
 * stopping at the first bad row, and SaveTransponders writes them and reloads the file so the held
 * list matches it.
 */
#include "elements/transponder_editing.h"

#include <algorithm>

#include "core/text_chars.h"

namespace nuvek {

namespace {

// The dialog is typed in French: a decimal comma reads as the point. The file never does.
std::optional<double> TypedMHz(std::string text) {
    // With the comma swapped, "145,9" reads as 145.9.
    std::replace(text.begin(), text.end(), ',', '.');
    return ReadMHz(text);
}

std::string RowNumber(std::size_t index) {
    // Indices count from 0 but the user counts from 1: index 0 gives "Ligne 1 : ".
    return "Ligne " + std::to_string(index + 1) + " : ";
}

} // namespace

std::string LoadTransponders(Program& program, const FileSystem& fs) {
    TransponderList& held = program.lists.transponders;
    // Cleared first, so a missing, unreadable or oversized file leaves no transponders from an
    // earlier load.
    held = {};
    const std::string path = TranspondersPath(program.paths);
    const auto info = fs.info(path);
    if (!info) return "";
    TransponderRead read;
    // A file over the size limit is not read at all; only tooLarge is set, for the message.
    if (info->length > transpondersMaxBytes) {
        read.tooLarge = true;
    } else if (const auto text = fs.readText(path)) {
        read = ParseTransponders(*text);
        held = std::move(read.list);
    }
    return TransponderReadText(read);
}

std::vector<TransponderRow> RowsOf(const TransponderList& list) {
    std::vector<TransponderRow> rows;
    for (const Transponder& t : list.entries)
        rows.push_back(
            {t.satellite, MHzText(t.downlinkMHz), MHzText(t.uplinkMHz), t.mode, t.inverting});
    return rows;
}

std::vector<std::string> SatelliteChoices(const ElementList& listB,
                                          const std::vector<TransponderRow>& rows) {
    std::vector<std::string> names;
    for (const SatelliteElements& e : listB.entries)
        names.push_back(e.name);
    for (const TransponderRow& row : rows)
        if (!row.satellite.empty() &&
            std::find(names.begin(), names.end(), row.satellite) == names.end())
            names.push_back(row.satellite);
    return names;
}

std::size_t AddRow(std::vector<TransponderRow>& rows, std::optional<std::size_t> selected,
                   const ElementList& listB) {
    TransponderRow row;
    // "0" is the uplink meaning none, which CheckRows accepts.
    row.uplink = "0";
    if (selected && *selected < rows.size()) {
        row.satellite = rows[*selected].satellite;
        // With row 2 selected, the new row goes in at 3 and 3 is returned.
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(*selected + 1), row);
        return *selected + 1;
    }
    // With an empty list B the satellite stays blank, and CheckRows refuses the row until one is
    // chosen.
    if (!listB.entries.empty()) row.satellite = listB.entries.front().name;
    rows.push_back(row);
    return rows.size() - 1;
}

std::optional<std::size_t> RaiseRow(std::vector<TransponderRow>& rows, std::size_t index) {
    if (index >= rows.size()) return std::nullopt;
    // Counts down from index - 1 to 0; testing before-- > 0 stops at 0 without wrapping the
    // unsigned index.
    for (std::size_t before = index; before-- > 0;) {
        if (rows[before].satellite != rows[index].satellite) continue;
        // Rotation puts the row at `before` and shifts the rows between down by one: raising index
        // 2 in [A1, B1, A2] skips B1, gives [A2, A1, B1] and returns 0.
        std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(before),
                    rows.begin() + static_cast<std::ptrdiff_t>(index),
                    rows.begin() + static_cast<std::ptrdiff_t>(index + 1));
        return before;
    }
    return std::nullopt;
}

RowsCheck CheckRows(const std::vector<TransponderRow>& rows) {
    RowsCheck check;
    std::vector<Transponder> entries;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TransponderRow& row = rows[i];
        if (TrimBlanks(row.satellite).empty()) {
            check.error = RowNumber(i) + "aucun satellite choisi.";
            return check;
        }
        const auto down = TypedMHz(row.downlink);
        if (!down || !FrequencyInRange(*down)) {
            check.error =
                RowNumber(i) + "descente « " + row.downlink + " » invalide (de 0,1 à 300000 MHz).";
            return check;
        }
        // A blank uplink counts as 0, and 0 skips the range test below.
        const auto up =
            TrimBlanks(row.uplink).empty() ? std::optional<double>(0) : TypedMHz(row.uplink);
        if (!up || (*up != 0 && !FrequencyInRange(*up))) {
            check.error = RowNumber(i) + "montée « " + row.uplink +
                          " » invalide (0, ou de 0,1 à 300000 MHz).";
            return check;
        }
        entries.push_back(
            {row.satellite, *down, *up, std::string(TrimBlanks(row.mode)), row.inverting});
    }
    check.entries = std::move(entries);
    return check;
}

bool SaveTransponders(Program& program, const FileSystem& fs, std::vector<Transponder> entries) {
    // The comments read with the file are written back with the new entries.
    TransponderList list{std::move(entries), program.lists.transponders.comments};
    if (!fs.writeText(TranspondersPath(program.paths), TranspondersText(list))) return false;
    // The reload's message is dropped; true only says the write succeeded.
    LoadTransponders(program, fs);
    return true;
}

} // namespace nuvek
