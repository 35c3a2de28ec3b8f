/*
 * Shows a text file page by page on a canvas: load fills lines_, computeLinesPerPage derives the
 * page height in lines from the canvas and font, setScrollRange bounds the scroll bar by it, and
 * drawPage prints the lines from scroll_.value on. Both setScrollRange and drawPage recompute the
 * lines per page first, so a new canvas size is taken up on the next draw. Search moves
 * scroll_.value to the line found, and print sends the whole document to the printer or to a PDF
 * beside it.
 */
#include "docviewer/doc_viewer.h"

#include <algorithm>

#include "core/format.h"
#include "core/text_chars.h"

namespace nuvek {

namespace {
constexpr int printedLinesPerPage = 79;
// The window's design size, against which its positions are scaled.
constexpr double designWidth = 640;
constexpr double designHeight = 440;
const FontSpec textFont{"MS Sans Serif", 8, false};
} // namespace

const char* DocFileName(DocKind kind) {
    return kind == DocKind::News ? "nuvek041.txt" : "nuvek043.txt";
}

DocViewer::DocViewer(Program& program, Dialogs& dialogs, const FileSystem& fs, Printer& printer,
                     Canvas& page)
    : program_(program), dialogs_(dialogs), fs_(fs), printer_(printer), page_(page) {}

void DocViewer::computeLinesPerPage() {
    page_.setFont(textFont);
    // The rows the canvas holds, less two: a 440-high canvas with 13-high text gives 0.5 + 33.85 -
    // 2 = 32.35, rounded to 32. The floor of 7 below keeps step() at least 1, so the modulo and
    // the divisions by it never meet zero.
    linesPerPage_ = static_cast<int>(RoundEven(0.5 + page_.height() / page_.textHeight() - 2));
    // A page keeps at least one line whatever the window's size.
    linesPerPage_ = std::max(linesPerPage_, 7);
}

int DocViewer::step() const {
    // Six lines less than the page holds, while drawPage shows five less, so one shown line
    // repeats: 32 lines per page show 27 and move 26.
    return linesPerPage_ - 6;
}

void DocViewer::load(DocKind kind) {
    kind_ = kind;
    lines_.clear();
    search_ = TextSearch();
    page_.setBackColor(standardColours.at(7));
    const std::string path = program_.paths.storageDir + "\\" + DocFileName(kind);
    if (const std::optional<std::string> text = fs_.readText(path)) {
        for (const std::string_view line : TextLines(*text))
            lines_.emplace_back(line);
    } else {
        dialogs_.message("La DOC est absente", "");
    }
    scroll_.value = 1;
    setScrollRange();
    menus_.setVisible("continu", false);
    drawPage();
}

void DocViewer::setScrollRange() {
    computeLinesPerPage();
    const int count = static_cast<int>(lines_.size());
    // The last start line is the line count rounded down to a whole step: 100 lines with a step of
    // 26 give 100 - 22 = 78.
    scroll_.maximum = std::max(1, count - count % step());
    scroll_.largeStep = step();
    scroll_.minimum = 1;
    scroll_.value = std::clamp(scroll_.value, scroll_.minimum, scroll_.maximum);
}

void DocViewer::pageResized() {
    setScrollRange();
    drawPage();
}

void DocViewer::scrollTo(int value) {
    scroll_.value = std::clamp(value, scroll_.minimum, scroll_.maximum);
    drawPage();
}

void DocViewer::drawPage() {
    computeLinesPerPage();
    const double sx = page_.width() / designWidth;
    const double sy = page_.height() / designHeight;
    const int first = scroll_.value;
    const int count = static_cast<int>(lines_.size());
    page_.clear();
    page_.setForeColor(standardColours.at(0));
    page_.setCurrentPosition(520 * sx, 5 * sy);
    const int pageNumber = static_cast<int>(RoundEven(1 + double(first) / step()));
    const int pages = static_cast<int>(Int(1 + double(count) / step()));
    page_.print("page " + std::to_string(pageNumber) + "/" + std::to_string(pages));
    page_.setForeColor(standardColours.at(12));
    page_.setFont({textFont.name, 12, false});
    page_.setCurrentPosition(220 * sx, 3 * sy);
    page_.print("DOCUMENTATION");
    page_.setFont(textFont);
    page_.setForeColor(standardColours.at(0));
    // The heads scale with the window but the text does not: on a tall window the lines
    // start higher, so that the last one is not cut.
    const double lineHeight = page_.textHeight();
    page_.setCurrentPosition(0,
                             std::min(30 * sy, page_.height() - (linesPerPage_ - 5) * lineHeight));
    // Each line is cut at 300 characters, not bytes, so an accented letter is never split.
    for (int n = first; n < first + linesPerPage_ - 5 && n <= count; ++n)
        page_.print(CharSlice(lines_[n - 1], 1, 300));
}

void DocViewer::searchText() {
    search(true);
}

void DocViewer::searchNext() {
    search(false);
}

void DocViewer::search(bool withInput) {
    scroll_.value = SearchPageText(
        dialogs_, search_, withInput, scroll_.value, scroll_.maximum,
        [this](std::string_view text, int from) {
            // Gives the 1-based number of the first line at or after from whose upper-case form
            // contains the search text, or 0 when none does; a from below 1 starts at the first
            // line.
            for (int n = std::max(from, 1); n <= static_cast<int>(lines_.size()); ++n)
                if (UpperText(lines_[n - 1]).find(text) != std::string::npos) return n;
            return 0;
        });
    menus_.setVisible("continu", search_.continueShown);
    drawPage();
}

void PrintDocumentLines(Printer& printer, const std::vector<std::string>& lines) {
    printer.setFont({"MS sans Serif", 8, true});
    const int count = static_cast<int>(lines.size());
    for (int n = 1; n <= count; ++n) {
        if (n % printedLinesPerPage == 1) {
            if (n > 1) printer.newPage();
            printer.setFontSize(8);
            printer.print("page =" + std::to_string(printer.pageNumber()) + " /" +
                              std::to_string(count / printedLinesPerPage + 1),
                          false);
            printer.setFontSize(12);
            printer.print("      <<  Q9ZZ  --  NUVEK919  --  Q9ZZ  >>");
            if (n == 1) printer.print({{30, "DOCUMENTATION"}});
        }
        printer.setFontSize(8);
        printer.print(lines[n - 1]);
    }
}

void DocViewer::print() {
    // Without a printer the pages go to the storage directory, named after the document.
    const std::string pdf =
        program_.paths.storageDir + "\\" + std::string(DocFileName(kind_)).substr(0, 8) + ".pdf";
    // The fallback is set before printing and the same path is reported afterwards; "nuvek043.txt"
    // gives "nuvek043.pdf" from its first eight characters.
    printer_.setFallbackFile(fs_.resolve(pdf).string());
    PrintDocumentLines(printer_, lines_);
    ReportPrintedDocument(dialogs_, printer_.endDocument(), fs_.resolve(pdf).string());
}

} // namespace nuvek
