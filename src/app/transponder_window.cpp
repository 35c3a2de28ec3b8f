/*
 * Edits the transponder list in a QTableWidget whose rows are always rebuilt from a vector of
 * TransponderRow. Each button action first reads the table back with rows(), then changes the
 * vector through AddRow, erase or RaiseRow, and then fill() builds the table again with the chosen
 * row selected. The satellite cell is a QComboBox offering the names SatelliteChoices builds from
 * list B and the rows. Saving first checks the rows with CheckRows, then writes them with
 * SaveTransponders, and only closes the dialog with accept() once both succeed.
 */
#include "app/transponder_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nuvek {

namespace {

// The values are the column indices 0 to 4, in the same order as the header labels set in the
// constructor.
enum Column { SatelliteColumn, DownlinkColumn, UplinkColumn, ModeColumn, InvertingColumn };

QTableWidgetItem* TextItem(const std::string& text) {
    return new QTableWidgetItem(QString::fromStdString(text));
}

// A cell without an item reads as an empty string.
std::string CellText(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text().toStdString() : std::string();
}

} // namespace

TransponderWindow::TransponderWindow(Program& program, const FileSystem& fs, Dialogs& dialogs,
                                     QWidget* parent)
    : QDialog(parent), program_(program), fs_(fs), dialogs_(dialogs) {
    setWindowTitle(QString::fromUtf8(transpondersTitle));
    // The table starts with no rows and five columns; fill() supplies the rows.
    table_ = new QTableWidget(0, 5, this);
    table_->setHorizontalHeaderLabels({QString::fromUtf8("Satellite"),
                                       QString::fromUtf8("Descente (MHz)"),
                                       QString::fromUtf8("Montée (MHz)"), QString::fromUtf8("Mode"),
                                       QString::fromUtf8("Inversé")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setVisible(true);
    // The numbers' columns as wide as their headers; the mode takes what is left.
    for (int column : {DownlinkColumn, UplinkColumn, InvertingColumn})
        table_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(ModeColumn, QHeaderView::Stretch);
    hint_ = new QLabel(QString::fromUtf8("La radio suit la première ligne de chaque satellite : "
                                         "« Monter » la place avant les autres."),
                       this);
    hint_->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    // The captions are also the keys that button() searches for. The "Annuler" entry is
    // QDialog::reject, which closes without saving.
    const std::pair<const char*, void (TransponderWindow::*)()> actions[] = {
        {"Ajouter", &TransponderWindow::addLine},
        {"Supprimer", &TransponderWindow::removeLine},
        {"Monter", &TransponderWindow::raiseLine},
        {"Enregistrer", &TransponderWindow::save},
        {"Annuler", &TransponderWindow::reject}};
    for (const auto& [caption, action] : actions) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        // With auto-default off, no button becomes the dialog's default when it takes focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        buttons_.push_back(b);
        // The stretch after "Monter" pushes "Enregistrer" and "Annuler" to the right, apart from
        // the editing buttons.
        if (std::string(caption) == "Monter") buttons->addStretch();
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(hint_);
    layout->addLayout(buttons);
    // The first fill comes from the program's transponder list, with no row selected.
    fill(RowsOf(program_.lists.transponders), -1);
    resize(700, 420);
}

// Searches the buttons linearly for an exact match of their text, and returns nullptr when no
// caption matches.
QPushButton* TransponderWindow::button(const std::string& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text().toStdString() == caption) return b;
    return nullptr;
}

std::vector<TransponderRow> TransponderWindow::rows() const {
    std::vector<TransponderRow> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        // A row without a combo box gives an empty satellite name.
        const auto* choice = qobject_cast<QComboBox*>(table_->cellWidget(r, SatelliteColumn));
        const QTableWidgetItem* inverting = table_->item(r, InvertingColumn);
        rows.push_back({choice ? choice->currentText().toStdString() : std::string(),
                        CellText(*table_, r, DownlinkColumn), CellText(*table_, r, UplinkColumn),
                        CellText(*table_, r, ModeColumn),
                        inverting && inverting->checkState() == Qt::Checked});
    }
    return rows;
}

void TransponderWindow::fill(const std::vector<TransponderRow>& rows, int current) {
    const std::vector<std::string> names = SatelliteChoices(program_.lists.listB, rows);
    // Dropping to zero rows first removes the old items and combo boxes, so every row is then
    // built fresh.
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TransponderRow& row = rows[static_cast<std::size_t>(r)];
        auto* choice = new QComboBox;
        for (const std::string& name : names)
            choice->addItem(QString::fromStdString(name));
        // Because the combo box is not editable, a name that is not among the choices leaves it on
        // its first entry.
        choice->setCurrentText(QString::fromStdString(row.satellite));
        table_->setCellWidget(r, SatelliteColumn, choice);
        table_->setItem(r, DownlinkColumn, TextItem(row.downlink));
        table_->setItem(r, UplinkColumn, TextItem(row.uplink));
        table_->setItem(r, ModeColumn, TextItem(row.mode));
        auto* inverting = new QTableWidgetItem;
        // The flags leave out ItemIsEditable, so the inverting cell can only be checked or
        // unchecked.
        inverting->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        inverting->setCheckState(row.inverting ? Qt::Checked : Qt::Unchecked);
        table_->setItem(r, InvertingColumn, inverting);
    }
    table_->resizeColumnToContents(SatelliteColumn);
    // With -1, no row is selected.
    if (current >= 0) table_->selectRow(current);
}

void TransponderWindow::addLine() {
    std::vector<TransponderRow> lines = rows();
    // currentRow() is -1 when no row is current, and that becomes std::nullopt for AddRow.
    const int current = table_->currentRow();
    const std::size_t added =
        AddRow(lines, current >= 0 ? std::optional<std::size_t>(current) : std::nullopt,
               program_.lists.listB);
    fill(lines, static_cast<int>(added));
}

void TransponderWindow::removeLine() {
    const int current = table_->currentRow();
    if (current < 0) return;
    std::vector<TransponderRow> lines = rows();
    lines.erase(lines.begin() + current);
    // The selection stays at the same index, or moves to the new last line. For example, removing
    // index 2 of 3 lines selects 1, and removing the only line gives min(0, -1) = -1, so nothing
    // is selected.
    fill(lines, std::min(current, static_cast<int>(lines.size()) - 1));
}

void TransponderWindow::raiseLine() {
    const int current = table_->currentRow();
    if (current < 0) return;
    std::vector<TransponderRow> lines = rows();
    // When RaiseRow returns nothing, the table is left as it was and not rebuilt.
    if (const auto at = RaiseRow(lines, static_cast<std::size_t>(current)))
        fill(lines, static_cast<int>(*at));
}

void TransponderWindow::save() {
    // When the check yields no entries, its error is shown and the dialog stays open with the
    // table unchanged.
    RowsCheck check = CheckRows(rows());
    if (!check.entries) {
        dialogs_.message(check.error, transpondersTitle, DialogButtons::Ok,
                         DialogIcon::Exclamation);
        return;
    }
    // A write failure names the file from TranspondersPath and also leaves the dialog open.
    if (!SaveTransponders(program_, fs_, std::move(*check.entries))) {
        dialogs_.message("Impossible d'écrire " + TranspondersPath(program_.paths) + ".",
                         transpondersTitle, DialogButtons::Ok, DialogIcon::Critical);
        return;
    }
    accept();
}

} // namespace nuvek
