/*
 * Implements the windowed program's beep, its detached process launcher and a QPrinter-based line
 * printer. The printer keeps its state in Impl. A document opens on the first print or newPage
 * through begin(), which picks the default printer or, when there is none, the fallback PDF file.
 * print() places text pieces at character columns and moves down line by line, starting a new page
 * when a line would not fit. endDocument() closes the painter, reports where the pages went and
 * resets the state; a failed begin stays failed until then, so later prints of that document draw
 * nothing.
 */
#include "platform/qt/qt_devices.h"

#include "platform/canvas_image.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace nuvek {

void QtBeep::beep() {
    QApplication::beep();
}

std::string QtProcessLauncher::start(const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments, WindowState) {
    // The system's own words for the usual failures, before Qt's more general ones.
    std::error_code ec;
    // The error code keeps these checks from throwing; a path that cannot be checked counts as
    // missing.
    if (!std::filesystem::exists(program, ec)) return std::strerror(ENOENT);
    if (std::filesystem::is_directory(program, ec)) return std::strerror(EISDIR);
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    QString executable = QString::fromStdString(program.string());
#ifndef Q_OS_WIN
    // The runner is searched for among the system's executables, and the program becomes its first
    // argument: tool.exe with arguments {"-a"} runs as the runner with {"tool.exe", "-a"}.
    if (executable.endsWith(".exe", Qt::CaseInsensitive)) {
        const QString runner =
            QStandardPaths::findExecutable(QString::fromStdString(windowsRunner_));
        if (runner.isEmpty())
            return windowsRunner_ + " n'est pas installé : un programme Windows (.exe) ne peut "
                                    "pas être lancé.";
        args.prepend(executable);
        executable = runner;
    }
#endif
    QProcess process;
    process.setProgram(executable);
    process.setArguments(args);
    // The program runs in its own folder, not in the caller's.
    process.setWorkingDirectory(QString::fromStdString(program.parent_path().string()));
    if (process.startDetached()) return {};
    const std::string error = process.errorString().toStdString();
    // An empty text means success to callers, so an empty Qt description falls back to the
    // access-denied text.
    return error.empty() ? std::strerror(EACCES) : error;
}

struct QtPrinter::Impl {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    FontSpec font;
    double x = 0, y = 0;
    int page = 1;
    std::string fallbackFile;
    bool toPdf = false;
    bool failed = false; // the document's pages could not be written

    // Measured on the printer device, so sizes are in its high-resolution pixels, the same units
    // as x and y.
    QFontMetricsF metrics() const { return QFontMetricsF(qtFont(font), &printer); }

    // The document begins with its first print, on the default printer or, when the
    // system has none (a fresh machine has none), in the fallback PDF file; false when
    // neither can be opened.
    bool begin() {
        // Already open: the current document goes on.
        if (painter.isActive()) return true;
        if (failed) return false;
        x = y = 0;
        page = 1;
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        toPdf = defaultPrinter.isNull();
        if (toPdf) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(fallbackFile));
        } else {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(defaultPrinter.printerName());
        }
        printer.setPageSize(QPageSize(QPageSize::A4));
        // With no printer and no fallback path, the painter is not even tried, because the ||
        // stops before painter.begin().
        failed = (toPdf && fallbackFile.empty()) || !painter.begin(&printer);
        return !failed;
    }

    void nextLine() {
        x = 0;
        y += metrics().lineSpacing();
        // A line that would not fit starts a new page, as a printer does by itself.
        if (y + metrics().height() >
            printer.pageLayout().paintRectPixels(printer.resolution()).height())
            nextPage();
    }

    void nextPage() {
        if (painter.isActive()) printer.newPage();
        x = y = 0;
        ++page;
    }
};

QtPrinter::QtPrinter() : d(std::make_unique<Impl>()) {}
QtPrinter::~QtPrinter() {
    // A document still open when the printer is destroyed is ended, so the painter lets go of the
    // device.
    if (d->painter.isActive()) d->painter.end();
}

void QtPrinter::setFont(const FontSpec& font) {
    d->font = font;
}
const FontSpec& QtPrinter::font() const {
    return d->font;
}

void QtPrinter::print(const std::vector<TextPiece>& pieces, bool newLine) {
    if (!d->begin()) return;
    d->painter.setFont(qtFont(d->font));
    const QFontMetricsF m = d->metrics();
    const double column = averageCharWidth(m);
    for (const TextPiece& piece : pieces) {
        if (piece.column > 0) {
            // Columns count from 1 in average character widths: column 11 with a width of 50
            // starts at x 500; a column left of the current x goes to the next line first, and
            // column 0 continues right after the text before it.
            const double target = (piece.column - 1) * column;
            if (target < d->x) d->nextLine();
            d->x = target;
        }
        const QString text = QString::fromStdString(piece.text);
        // drawText takes the baseline, so adding the ascent puts the top of the text at y.
        d->painter.drawText(QPointF(d->x, d->y + m.ascent()), text);
        d->x += m.horizontalAdvance(text);
    }
    if (newLine) d->nextLine();
}

void QtPrinter::newPage() {
    if (d->begin()) d->nextPage();
}

void QtPrinter::setFallbackFile(const std::string& pdfPath) {
    d->fallbackFile = pdfPath;
}

PrintedDocument QtPrinter::endDocument() {
    PrintedDocument result;
    if (d->painter.isActive()) {
        // end() tells whether the pages went out; the PDF path is set even when it fails, and
        // ReportPrintedDocument looks at written first.
        result.written = d->painter.end();
        if (d->toPdf) result.pdfFile = d->fallbackFile;
    } else if (d->failed) {
        result.written = false;
    }
    d->failed = false;
    d->x = d->y = 0;
    d->page = 1;
    return result;
}

int QtPrinter::pageNumber() const {
    return d->page;
}

} // namespace nuvek
