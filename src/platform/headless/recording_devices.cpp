/*
 * Lays printed pieces out as text in character columns and keeps the pages, and each ended
 * document, for tests to inspect. A print() with newLine false leaves its text in line_, and
 * newPage() and endDocument() end that open line first, so the text lands on the page it was
 * printed to.
 */
#include "platform/headless/recording_devices.h"

namespace nuvek {

namespace {
// Characters, not bytes: the printouts hold accented letters.
std::size_t columns(const std::string& utf8) {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é", two bytes, takes
    // one column.
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

RecordingPrinter::Page& RecordingPrinter::page() {
    if (current.pages.empty()) current.pages.emplace_back();
    return current.pages.back();
}

void RecordingPrinter::print(const std::vector<TextPiece>& pieces, bool newLine) {
    Page* p = &page();
    for (const TextPiece& piece : pieces) {
        if (piece.column > 0) {
            const std::size_t target = std::size_t(piece.column - 1);
            // A column the line has already passed starts a new line: with "ABCDEF" (6 columns), a
            // piece at column 4 ends that line, then 3 blanks pad the next one.
            if (columns(line_) > target) {
                p->lines.push_back(line_);
                p->fonts.push_back(font_);
                line_.clear();
            }
            line_.append(target - columns(line_), ' ');
        }
        line_ += piece.text;
    }
    lineOpen_ = !newLine;
    if (newLine) {
        p->lines.push_back(line_);
        p->fonts.push_back(font_);
        line_.clear();
    }
}

void RecordingPrinter::newPage() {
    if (lineOpen_) print(std::vector<TextPiece>{});
    // Makes sure a first page exists, so a newPage() before any print leaves an empty first page
    // ahead of the new one.
    page();
    current.pages.emplace_back();
    ++pageNumber_;
}

PrintedDocument RecordingPrinter::endDocument() {
    if (lineOpen_) print(std::vector<TextPiece>{});
    const bool printed = !current.pages.empty();
    // The document is kept unless the fallback file was the only target and it fails.
    if (printed && !(fallbackFails && !hasPrinter)) documents.push_back(std::move(current));
    current = {};
    pageNumber_ = 1;
    if (hasPrinter || !printed) return {};
    if (fallbackFails) return {false, {}};
    return {true, fallbackFile};
}

} // namespace nuvek
