// The printouts as a machine without a printer makes them: PDF files whose pages follow
// the printout's own page breaks, never the paper's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinterInfo>
#include <regex>

#include "docviewer/doc_viewer.h"
#include "platform/qt/qt_devices.h"
#include "storage/table_browser.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// Pages of a PDF written by Qt: its page objects.
int PdfPages(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    // The [^s] after /Page keeps /Pages tree nodes out, so only single page objects are counted.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                                          std::sregex_iterator()));
}

class PdfPrintoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a default printer the output goes to the fallback PDF file, which is what these
        // tests read back.
        if (!QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "a printer is installed: the pages would go to it";
    }
    TempDir dir;
    QtPrinter printer;
};

TEST_F(PdfPrintoutTest, OrbitListOf130LinesAt58LinesAPageMakesThreePages) {
    std::string text;
    // 130 numbered lines at 58 a page make 58 + 58 + 14, so three pages.
    for (int n = 1; n <= 130; ++n)
        text += " AO-07    Apparition 12/12/26 10h15m00 00h15m30 123 0.0 35.5 S>o>N 1450    " +
                std::to_string(n) + "\r\n";
    printer.setFallbackFile((dir / "AO-07.ACC.pdf").string());
    printer.setFont({"Courier NEW", 10, false});
    PrintTableLines(printer, TableIndex(text, TableKind::Acc), "AO-07.ACC", 58, 10);
    const PrintedDocument printed = printer.endDocument();
    EXPECT_TRUE(printed.written);
    EXPECT_EQ(printed.pdfFile, (dir / "AO-07.ACC.pdf").string());
    EXPECT_EQ(PdfPages(dir / "AO-07.ACC.pdf"), 3);
}

TEST_F(PdfPrintoutTest, DocumentPagesHoldSeventyNineLines) {
    // 79 lines fill one document page exactly, and the 80th line starts a second page.
    for (const auto& [lines, pages] : {std::pair{79, 1}, std::pair{80, 2}}) {
        const auto file = dir / ("doc" + std::to_string(lines) + ".pdf");
        printer.setFallbackFile(file.string());
        PrintDocumentLines(printer, std::vector<std::string>(lines, "Une ligne de la notice."));
        EXPECT_TRUE(printer.endDocument().written);
        EXPECT_EQ(PdfPages(file), pages) << lines;
    }
}

TEST_F(PdfPrintoutTest, AnUnwritablePdfIsReported) {
    // The absent directory is never created, so this PDF cannot be written.
    printer.setFallbackFile((dir / "absent" / "x.pdf").string());
    printer.print("texte");
    const PrintedDocument printed = printer.endDocument();
    EXPECT_FALSE(printed.written);
    // The next document starts afresh.
    printer.setFallbackFile((dir / "y.pdf").string());
    printer.print("texte");
    EXPECT_TRUE(printer.endDocument().written);
    // The single short text gives one page: a failed document does not stop the next one from
    // being written.
    EXPECT_EQ(PdfPages(dir / "y.pdf"), 1);
}

} // namespace
} // namespace nuvek::test
