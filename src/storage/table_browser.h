// The stored-table browser "Mémoire": a table file of the table directory shown page by
// page, with its jumps to a day or a satellite, its text search, its information box, the
// deletion of table files and the printing of a table. The window shows the page picture,
// the scroll bar, the choice list and the menus; everything it does goes through here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/menu_state.h"
#include "core/program.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/text_search.h"
#include "storage/table_index.h"

namespace nuvek {

struct BrowserScrollBar {
    bool visible = false;
    int minimum = 1;
    int maximum = 1;
    int largeStep = 1;
    int value = 1;
};

// What the browser asks of its window.
class TableBrowserView {
public:
    virtual ~TableBrowserView() = default;
    // Shows the choice list with its label and waits for a line to be chosen; nullopt when
    // "Annuler" is pressed.
    virtual std::optional<std::string> choose(const std::string& label,
                                              const std::vector<std::string>& lines) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // The scroll bar took new settings; focus: it takes the keyboard.
    virtual void scrollBarChanged(bool focus) = 0;
    // "Je prépare l'imprimante." while a printout is prepared.
    virtual void showPrintNotice(bool shown) = 0;
    // The window goes away and the calculation takes its display back.
    virtual void browserClosed() = 0;
};

class TableBrowser {
public:
    TableBrowser(Program& program, Dialogs& dialogs, const FileSystem& fs, Printer& printer,
                 Canvas& page, TableBrowserView& view);

    // The window's loading state: no table, "Choix du &Jour" visible. The window calls it
    // once it can show what it is told.
    void reset();
    MenuStates& menus() { return menus_; }
    const BrowserScrollBar& scrollBar() const { return scroll_; }
    const std::string& currentTable() const { return currentTable_; }
    int linesPerPage() const { return linesPerPage_; }
    const TableIndex& index() const { return index_; }

    // Menu commands.
    void loadTable();     // "&Lecture d'un Tableau"
    void goToDay();       // "Choix du &Jour"
    void goToSatellite(); // "Choix d'un &Satellite"
    void searchText();    // "&Texte"
    void searchNext();    // "&Continu"
    void showInformation();
    void deleteTables();
    void printTable();
    void closeBrowser(); // "&Fin"
    // The user moved the scroll bar.
    void scrollTo(int value);
    // Draws the page from the scroll bar's line.
    void drawPage();

    // The choice list's lines: every table of the table directory with its date.
    std::vector<std::string> tableChoices() const;

private:
    std::string tablePath(const std::string& name) const;
    std::optional<std::string> chooseTableFile(const std::string& label);
    void setPageFont();
    void search(bool withInput);
    void setMenus(std::initializer_list<const char*> items, bool enabled);

    Program& program_;
    Dialogs& dialogs_;
    const FileSystem& fs_;
    Printer& printer_;
    Canvas& page_;
    TableBrowserView& view_;
    MenuStates menus_;
    BrowserScrollBar scroll_;
    TableIndex index_;
    std::string currentTable_ = "AUCUN";
    std::string durationText_;
    bool durationChecked_ = false;
    int linesPerPage_ = 1;
    TextSearch search_;
    std::string lastSatellite_;
    int browserState_ = 0; // 0 no table, 1 a table shown, 2 choosing a file
};

// The printout of a table: its lines, the file name, the lines per page (the answer to
// "Combien de lignes par page?") and the font size.
void PrintTableLines(Printer& printer, const TableIndex& table, const std::string& fileName,
                     int linesPerPageAnswer, double fontSize);

} // namespace nuvek
