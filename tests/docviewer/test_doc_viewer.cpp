/*
 * Drives DocViewer headlessly. Documents are written into a temporary storage directory, dialog
 * answers and typed text are queued before each action, and a recording printer and a canvas
 * capture the output. The tests cover printing page breaks and the PDF used when no printer
 * exists, the missing-file message, and case-folded search. Search runs with its restart question,
 * with the next-match command, and with matches past the scroll maximum. The scroll range and a
 * golden image of the first page are checked as well.
 */
#include "docviewer/doc_viewer.h"

#include <gtest/gtest.h>

#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

// Lines are "ligne n" with CRLF endings, and the marked line reads "LIGNE MARQUÉE n" instead.
// markedLine 0 marks none, since n starts at 1.
std::string Document(int lines, int markedLine = 0) {
    std::string text;
    for (int n = 1; n <= lines; ++n)
        text += (n == markedLine ? "LIGNE MARQUÉE " : "ligne ") + std::to_string(n) + "\r\n";
    return text;
}

class DocViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        // Writes and loads both go through this directory, so it is set before any test body runs.
        program.paths.storageDir = dir.path().string();
    }
    void write(DocKind kind, const std::string& text) {
        test::writeFile(dir / DocFileName(kind), text);
    }

    test::TempDir dir;
    Program program;
    ScriptedDialogs dialogs;
    FileSystem fs;
    RecordingPrinter printer;
    Canvas page{620, 440};
    // Declared last because members are built in declaration order, so everything the viewer takes
    // already exists.
    DocViewer viewer{program, dialogs, fs, printer, page};
};

TEST_F(DocViewerTest, PrintsSeventyNineLinesAPage) {
    struct Case {
        int lines;
        std::size_t pages;
    };
    for (const Case c : {Case{79, 1}, Case{80, 2}, Case{158, 2}, Case{159, 3}}) {
        // Cleared so that documents.at(0) is this case's document.
        printer.documents.clear();
        PrintDocumentLines(printer, std::vector<std::string>(c.lines, "texte"));
        printer.endDocument();
        const auto& pages = printer.documents.at(0).pages;
        ASSERT_EQ(pages.size(), c.pages) << c.lines;
        const std::string total = std::to_string(c.lines / 79 + 1);
        for (std::size_t p = 0; p < pages.size(); ++p)
            EXPECT_EQ(pages[p].lines[0], "page =" + std::to_string(p + 1) + " /" + total +
                                             "      <<  Q9ZZ  --  NUVEK919  --  Q9ZZ  >>")
                << c.lines;
        // The title line of the first page is indented by 29 blanks.
        EXPECT_EQ(pages[0].lines[1], std::string(29, ' ') + "DOCUMENTATION");
        EXPECT_EQ(pages[0].fonts[0].name, "MS sans Serif");
        EXPECT_TRUE(pages[0].fonts[0].bold);
        EXPECT_EQ(pages[0].fonts[2].size, 8);
    }
}

TEST_F(DocViewerTest, ManualPrintsToAPdfNamedAfterIt) {
    write(DocKind::Manual, Document(10));
    viewer.load(DocKind::Manual);
    // Queued before print so that it answers the no-printer message.
    dialogs.answer(Answer::Ok);
    viewer.print();
    EXPECT_EQ(printer.fallbackFile, (dir / "nuvek043.pdf").string());
    EXPECT_EQ(dialogs.last().text, "Pas d'imprimante : les pages sont dans le fichier\r\n" +
                                       (dir / "nuvek043.pdf").string());
}

TEST_F(DocViewerTest, MissingFileIsSaidAndLeavesAnEmptyDocument) {
    dialogs.answer(Answer::Ok);
    viewer.load(DocKind::News);
    EXPECT_EQ(dialogs.last().text, "La DOC est absente");
    EXPECT_TRUE(viewer.lines().empty());
}

TEST_F(DocViewerTest, SearchAboveThePageAsksToStartAgain) {
    write(DocKind::Manual, Document(200, 12));
    viewer.load(DocKind::Manual);
    viewer.scrollTo(100);
    dialogs.type("marquée");
    dialogs.answer(Answer::Yes);
    viewer.searchText();
    // The search text is shown upper-cased in the question.
    EXPECT_EQ(dialogs.last().text, "Le texte : MARQUÉE\r\nIntrouvable avant\r\n"
                                   "la Fin du fichier.\r\n\r\nJe repars au début du fichier ?");
    EXPECT_EQ(viewer.scrollBar().value, 12);
    EXPECT_TRUE(viewer.menus().visible("continu"));
}

TEST_F(DocViewerTest, LowerCaseFindsUpperCaseAndContinueForgetsAMissingText) {
    write(DocKind::Manual, Document(200, 40));
    viewer.load(DocKind::Manual);
    dialogs.type("ligne marquée 40");
    viewer.searchText();
    EXPECT_EQ(viewer.scrollBar().value, 40);
    // Nothing further down, and the page did not start at line 1: the question, then No.
    dialogs.answer(Answer::No);
    viewer.searchNext();
    EXPECT_EQ(dialogs.last().text.substr(0, 11), "Le texte = ");
    EXPECT_EQ(viewer.scrollBar().value, 40);
}

// Lines beyond the scroll maximum can only be seen on the last page: a match there, the
// first line after the maximum included, shows that page with the match on it.
TEST_F(DocViewerTest, AMatchBeyondTheScrollMaximumShowsTheLastPage) {
    write(DocKind::Manual, Document(100));
    viewer.load(DocKind::Manual);
    const int maximum = viewer.scrollBar().maximum;
    ASSERT_LT(maximum, 99);
    for (const int marked : {maximum + 1, maximum + 2, 100}) {
        write(DocKind::Manual, Document(100, marked));
        viewer.load(DocKind::Manual);
        dialogs.type("marquée");
        viewer.searchText();
        // No answer is left unused and no further message follows the prompt, so the viewer simply
        // scrolls.
        EXPECT_EQ(dialogs.pending(), 0u) << marked;
        EXPECT_EQ(dialogs.last().text, "Précisez le texte à rechercher") << marked;
        EXPECT_EQ(viewer.scrollBar().value, maximum) << marked;
        // Five lines of the page are not text lines, so a marked line below maximum + shownLines
        // is visible.
        const int shownLines = viewer.linesPerPage() - 5;
        EXPECT_LT(marked, maximum + shownLines) << marked;
    }
}

TEST_F(DocViewerTest, ScrollRangeFollowsThePages) {
    write(DocKind::Manual, Document(100));
    viewer.load(DocKind::Manual);
    // largeStep is the page less six lines. The maximum is the last multiple of it not above the
    // line count: a step of 30 would give 90.
    const int step = viewer.linesPerPage() - 6;
    EXPECT_EQ(viewer.scrollBar().largeStep, step);
    EXPECT_EQ(viewer.scrollBar().maximum, 100 - 100 % step);
}

TEST_F(DocViewerTest, ManualPageGolden) {
    write(DocKind::Manual, "NUVEK919 - Notice d'utilisation\r\n=======\r\n\r\n" + Document(60, 5));
    viewer.load(DocKind::Manual);
    EXPECT_TRUE(test::matchesGolden(page, "doc_manual_first_page"));
}

} // namespace
} // namespace nuvek
