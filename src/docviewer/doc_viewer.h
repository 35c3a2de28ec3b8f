// The documentation viewer "doc": "nuvek041.txt" (what is new) or "nuvek043.txt" (the
// manual) of the table directory, page by page with its scroll bar, its text search and
// its printout. The window shows the page and the scroll bar; the work is done here.
#pragma once

#include <string>
#include <vector>

#include "core/menu_state.h"
#include "core/program.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/text_search.h"

namespace nuvek {

enum class DocKind { Manual = 0, News = 1 };

// The documentation file of a kind: "nuvek043.txt" or "nuvek041.txt".
const char* DocFileName(DocKind kind);

struct DocScrollBar {
    int minimum = 1;
    int maximum = 1;
    int largeStep = 1;
    int value = 1;
};

class DocViewer {
public:
    DocViewer(Program& program, Dialogs& dialogs, const FileSystem& fs, Printer& printer,
              Canvas& page);

    // LoadDocument: reads the file and draws its first page. "La DOC est absente" when
    // the file is missing; the document is then empty.
    void load(DocKind kind);
    DocKind kind() const { return kind_; }
    const std::vector<std::string>& lines() const { return lines_; }
    int linesPerPage() const { return linesPerPage_; }
    const DocScrollBar& scrollBar() const { return scroll_; }
    MenuStates& menus() { return menus_; }

    void drawPage(); // DrawDocPage
    // The page took a new size: the scroll range follows the lines it now shows.
    void pageResized();
    void scrollTo(int value);
    void searchText(); // "&Texte"
    void searchNext(); // "&Continu", F3
    void print();      // "&Imprimer"

private:
    void computeLinesPerPage();
    void setScrollRange();
    int step() const; // lines a scroll page moves
    void search(bool withInput);

    Program& program_;
    Dialogs& dialogs_;
    const FileSystem& fs_;
    Printer& printer_;
    Canvas& page_;
    MenuStates menus_;
    DocKind kind_ = DocKind::Manual;
    std::vector<std::string> lines_;
    int linesPerPage_ = 8;
    DocScrollBar scroll_;
    TextSearch search_;
};

// The printout: 79 lines a page, each page with its head.
void PrintDocumentLines(Printer& printer, const std::vector<std::string>& lines);

} // namespace nuvek
