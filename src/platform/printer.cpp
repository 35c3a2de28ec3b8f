/*
 * Implements the single-field font setters by copying the current font, changing that one field
 * and setting the copy back, and tells the user through a message box when an ended document did
 * not reach a printer.
 */
#include "platform/printer.h"

namespace nuvek {

void Printer::setFontSize(double points) {
    FontSpec f = font();
    f.size = points;
    setFont(f);
}

void Printer::setFontBold(bool bold) {
    FontSpec f = font();
    f.bold = bold;
    setFont(f);
}

void Printer::setFontName(const std::string& name) {
    FontSpec f = font();
    f.name = name;
    setFont(f);
}

void ReportPrintedDocument(Dialogs& dialogs, const PrintedDocument& printed,
                           const std::string& fallbackFile) {
    // A document that went to a printer keeps written true and pdfFile empty, so neither branch
    // runs and no box is shown.
    if (!printed.written)
        dialogs.message(joinLines({"L'impression n'a pas pu se faire :", fallbackFile,
                                   "ne peut pas être écrit."}),
                        "Impression", DialogButtons::Ok, DialogIcon::Exclamation);
    else if (!printed.pdfFile.empty())
        dialogs.message(
            joinLines({"Pas d'imprimante : les pages sont dans le fichier", printed.pdfFile}),
            "Impression", DialogButtons::Ok, DialogIcon::Information);
}

} // namespace nuvek
