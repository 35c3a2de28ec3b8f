// The dialog "Transpondeurs" of the list window: the transponder file as a table (the
// satellite chosen among list B's, the downlink and the uplink in MHz, the mode, the
// inverting flag), with "Ajouter", "Supprimer", "Monter", "Enregistrer" and "Annuler".
// What the buttons do to the lines, and the checks before saving, are
// elements/transponder_editing's.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/program.h"
#include "elements/transponder_editing.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace nuvek {

class TransponderWindow final : public QDialog {
public:
    TransponderWindow(Program& program, const FileSystem& fs, Dialogs& dialogs, QWidget* parent);

    QTableWidget* table() const { return table_; }
    QLabel* hint() const { return hint_; }
    // "Ajouter", "Supprimer", "Monter", "Enregistrer" or "Annuler".
    QPushButton* button(const std::string& caption) const;
    // The lines as they stand in the table.
    std::vector<TransponderRow> rows() const;

private:
    // Fills the table with the lines, line `current` selected (none when -1).
    void fill(const std::vector<TransponderRow>& rows, int current);
    void addLine();
    void removeLine();
    void raiseLine();
    void save();

    Program& program_;
    const FileSystem& fs_;
    Dialogs& dialogs_;
    QTableWidget* table_ = nullptr;
    QLabel* hint_ = nullptr;
    std::vector<QPushButton*> buttons_;
};

} // namespace nuvek
