// The printer, line by line as the table and documentation printouts use it.
#pragma once

#include "platform/dialogs.h"
#include "platform/text.h"

#include <string>
#include <vector>

namespace nuvek {

// Where the pages of an ended document went.
struct PrintedDocument {
    bool written = true; // false: neither a printer nor the PDF file took the pages
    std::string pdfFile; // the PDF file written for want of a printer; empty otherwise
};

class Printer {
public:
    virtual ~Printer() = default;

    virtual void setFont(const FontSpec& font) = 0;
    virtual const FontSpec& font() const = 0;
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontName(const std::string& name);

    // Prints pieces at text columns of the current font (see TextPiece) on the current
    // line; with newLine the next print starts on the next line, otherwise after the text
    // (a later piece may change font and continue the same line).
    virtual void print(const std::vector<TextPiece>& pieces, bool newLine = true) = 0;
    void print(const std::string& text, bool newLine = true) { print({{0, text}}, newLine); }
    // Ends the page; the next print starts at the top of a new one.
    virtual void newPage() = 0;
    // The PDF file the next document goes to when the system has no printer.
    virtual void setFallbackFile(const std::string& pdfPath) = 0;
    // Sends the document to the printer (or to the fallback file); the next print starts a
    // new document.
    virtual PrintedDocument endDocument() = 0;
    // The number of the page being printed, from 1.
    virtual int pageNumber() const = 0;
};

// Tells the user where an ended document went when it is not on a printer: the PDF
// file written for want of one, or the file `fallbackFile` that could not be written.
void ReportPrintedDocument(Dialogs& dialogs, const PrintedDocument& printed,
                           const std::string& fallbackFile);

} // namespace nuvek
