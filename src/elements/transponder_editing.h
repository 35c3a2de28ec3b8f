// The transponder file as the program holds it: read at start-up beside list B, edited
// from the list window's dialog "Transpondeurs" and written back. The dialog's logic lives
// here, on plain rows of text, so that it is tested without widgets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "files/transponders.h"
#include "platform/file_system.h"

namespace nuvek {

inline constexpr const char* transpondersTitle = "Transpondeurs";

// Reads the transponder file into program.lists.transponders. A missing file means no
// transponders. Returns what the user is told ("" when every line was taken).
std::string LoadTransponders(Program& program, const FileSystem& fs);

// One line of the dialog's table, as typed.
struct TransponderRow {
    std::string satellite; // held name
    std::string downlink;  // MHz
    std::string uplink;    // MHz, "0" or empty for none
    std::string mode;
    bool inverting = false;
    bool operator==(const TransponderRow&) const = default;
};

std::vector<TransponderRow> RowsOf(const TransponderList& list);

// The names offered in the satellite column: list B's in its order, then those of rows
// whose satellite list B no longer holds, so that no line loses its satellite.
std::vector<std::string> SatelliteChoices(const ElementList& listB,
                                          const std::vector<TransponderRow>& rows);

// "Ajouter": a new row for the satellite of the selected row, just after it; without a
// selection, a row for list B's first satellite at the end. Gives the new row's index.
std::size_t AddRow(std::vector<TransponderRow>& rows, std::optional<std::size_t> selected,
                   const ElementList& listB);

// "Monter": the row goes before the previous row of the same satellite, one rank nearer
// to being the one the radio follows. Gives its new index; nothing when it already is its
// satellite's first row (or there is no such row).
std::optional<std::size_t> RaiseRow(std::vector<TransponderRow>& rows, std::size_t index);

// The rows as transponders, in their order. A number is typed with a point or a comma.
// The first wrong row is named in `error` and nothing is given.
struct RowsCheck {
    std::optional<std::vector<Transponder>> entries;
    std::string error;
};
RowsCheck CheckRows(const std::vector<TransponderRow>& rows);

// "Enregistrer": writes the transponders (with the file's comments kept) through a
// temporary file, then reads the file back into the program. False when it could not be
// written; the program's transponders are then unchanged.
bool SaveTransponders(Program& program, const FileSystem& fs, std::vector<Transponder> entries);

} // namespace nuvek
