/*
 * Exercises the table browser against a scripted window, scripted dialogs, a recording printer and
 * a canvas, all built in the fixture around a temporary storage directory. Each test writes table
 * files with ImpTable or AccTable and loads them through the choice list, whose answers wait in
 * ScriptedBrowserView's queue. It then drives a browser action and checks the scroll bar, the
 * menus, the recorded dialogs, the printed pages or a golden image of the canvas. Dialog answers
 * and typed texts are queued before the action that consumes them, so their order must follow the
 * order in which the browser asks.
 */
#include "storage/table_browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <regex>

#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

// The window as the tests see it: the choice list answers from a queue (a line's
// beginning, or nullopt for "Annuler") and every list shown is recorded.
class ScriptedBrowserView final : public TableBrowserView {
public:
    // Records the label and the lines, then answers from the front of the queue. An empty queue
    // throws UnexpectedDialog, so an unplanned list fails the test instead of waiting.
    std::optional<std::string> choose(const std::string& label,
                                      const std::vector<std::string>& lines) override {
        labels.push_back(label);
        shown.push_back(lines);
        if (answers.empty()) throw UnexpectedDialog("choice list: " + label);
        const std::optional<std::string> a = answers.front();
        answers.pop_front();
        if (!a) return std::nullopt;
        for (const std::string& line : lines)
            if (line.rfind(*a, 0) == 0) return line;
        // With no matching line the queued text itself comes back, which lets a test hand the
        // browser a name the list never held.
        return *a;
    }
    void setCaption(const std::string& c) override { caption = c; }
    void scrollBarChanged(bool) override {}
    // Each show and hide is kept in order; printing expects exactly true then false.
    void showPrintNotice(bool shown) override { notices.push_back(shown); }
    void browserClosed() override { closed = true; }

    // A nullopt entry plays the list's cancel button.
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> labels;
    std::vector<std::vector<std::string>> shown;
    std::vector<bool> notices;
    std::string caption;
    bool closed = false;
};

// Ends every line with CRLF, the last one included, so a table always ends with a line break; no
// lines give an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

// The first two fields come from i as i/60%24 and i%60 (i = 75 gives 1 and 15), and the first
// decimal grows with i, so no two positions are alike.
ImpLine Position(int i, const std::string& name) {
    return {i / 60 % 24, i % 60, 9, name, 10.0 + i, 5.0, 1500, 800, "Visible  ", 128};
}

// An ".IMP" table: its header, a separator, then `count` position lines of the satellites
// given by `nameOf(i)`, a new day's separator every `perDay` lines.
template <typename NameOf> std::string ImpTable(int count, NameOf nameOf, int perDay = 1000) {
    // The Imp header comes out as three lines, which the tests rely on: the first separator is the
    // fourth line of the file.
    std::vector<std::string> lines = TableHeaderLines(
        {"Q9ZZ", "JN18EU", 24, kPrecisionNormalText, "Képlérien", false}, TableKind::Imp);
    const char* days[] = {"Samedi", "Dimanche", "Lundi", "Mardi"};
    lines.push_back(OrbitSeparatorLine("Samedi", 12, 12, 2026, 100));
    for (int i = 0; i < count; ++i) {
        // A separator goes before position i whenever i is a nonzero multiple of perDay, naming
        // days[i/perDay%4]. With perDay 10, i = 10 gives "Dimanche" and i = 40 gives "Samedi"
        // again.
        if (i > 0 && i % perDay == 0)
            lines.push_back(
                OrbitSeparatorLine(days[i / perDay % 4], 12 + i / perDay, 12, 2026, 100 + i));
        lines.push_back(ImpBodyLine(Position(i, nameOf(i))));
    }
    return Lines(lines);
}

std::string AccTable(int bodyLines) {
    std::vector<std::string> lines = TableHeaderLines(
        {"Q9ZZ", "JN18EU", 48, kPrecisionNormalText, "Képlérien", false}, TableKind::Acc);
    // The loop compares the whole vector's size, so bodyLines counts the header lines too:
    // AccTable(130) gives 130 lines in all. A header at least that long gets no body line.
    while (static_cast<int>(lines.size()) < bodyLines) {
        AccLine a{"AO-07", "Apparition ", "20261212", "101500", "00h15m30", 123,
                  0,       35.5,          "S>o>N",    1450,     1234};
        lines.push_back(AccBodyLine(a));
    }
    return Lines(lines);
}

class TableBrowserTest : public ::testing::Test {
protected:
    // Points storage at the temporary directory, so the browser lists, deletes and writes only
    // there, and sets the program's settings before any test touches the browser.
    void SetUp() override {
        test::ensureGuiApplication();
        program.paths.storageDir = dir.path().string();
        program.lists.listA.origin = "AMSAT";
        program.lists.listB.referenceDay = "01-10-1999";
        program.station.utcOffset = "0";
    }
    void write(const std::string& name, const std::string& text) {
        test::writeFile(dir / name, text);
    }
    // Loads a table with the choice list's answer.
    void load(const std::string& name) {
        // The answer must be queued before loadTable, because loadTable opens the choice list and
        // takes it from there.
        view.answers.push_back(name);
        browser.loadTable();
    }

    test::TempDir dir;
    Program program;
    ScriptedDialogs dialogs;
    FileSystem fs;
    RecordingPrinter printer;
    // The browser draws onto this canvas; the golden tests compare it after a load.
    Canvas page{620, 420};
    ScriptedBrowserView view;
    // Declared last, so every member the browser is given is constructed before it and destroyed
    // after it.
    TableBrowser browser{program, dialogs, fs, printer, page, view};
};

TEST_F(TableBrowserTest, ShortTableHasNoScrollBarAndNoSearchOrDayChoice) {
    write("AO-07.IMP", ImpTable(5, [](int) { return "AO-07"; }));
    load("AO-07.IMP");
    EXPECT_EQ(view.caption, "Q9ZZ  ---->     TABLEAU en Mémoire : AO-07.IMP      <----  Q9ZZ");
    EXPECT_FALSE(browser.scrollBar().visible);
    EXPECT_FALSE(browser.menus().enabled("texte"));
    EXPECT_FALSE(browser.menus().enabled("joursat"));
    EXPECT_TRUE(browser.menus().visible("joursat"));
    EXPECT_FALSE(browser.menus().visible("satchoix"));
    EXPECT_TRUE(browser.menus().enabled("info"));
}

TEST_F(TableBrowserTest, LongTableScrollsByPages) {
    write("AO-07.IMP", ImpTable(100, [](int) { return "AO-07"; }));
    load("AO-07.IMP");
    // More than five lines per page is required so that a 100-position table spans several pages.
    const int perPage = browser.linesPerPage();
    ASSERT_GT(perPage, 5);
    const int count = browser.index().lineCount();
    EXPECT_EQ(count, 100); // the first separator is the fourth line
    EXPECT_TRUE(browser.scrollBar().visible);
    // The maximum is the count rounded down to a whole number of pages: with 30 lines per page,
    // 100 - 100 % 30 gives 90. The large step is one line short of a page.
    EXPECT_EQ(browser.scrollBar().maximum, count - count % perPage);
    EXPECT_EQ(browser.scrollBar().largeStep, perPage - 1);
    EXPECT_TRUE(browser.menus().enabled("texte"));
    EXPECT_TRUE(browser.menus().enabled("joursat"));
}

TEST_F(TableBrowserTest, MultiSatelliteTableListsOneEntryPerRun) {
    // Equal neighbours form one run. "fo-29" and "FO-29" merge, so case is ignored and the first
    // spelling names the run. AO-07 coming back after FO-29 starts a new run.
    const char* names[] = {"AO-07", "AO-07", "fo-29", "FO-29", "AO-07", "RS-10", "RS-10"};
    write("SATLISTA.IMP", ImpTable(7, [&](int i) { return names[i]; }));
    load("SATLISTA.IMP");
    std::vector<std::string> runs;
    std::vector<int> starts;
    for (const TableSatelliteRun& r : browser.index().satellites()) {
        runs.push_back(r.name);
        starts.push_back(r.line);
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"AO-07", "fo-29", "AO-07", "RS-10"}));
    // Each run start is its first position's index plus one: indexes 0, 2, 4 and 5 give 1, 3, 5
    // and 6.
    EXPECT_EQ(starts, (std::vector<int>{1, 3, 5, 6}));
    EXPECT_TRUE(browser.menus().visible("satchoix"));
    // A table holding several satellites offers the satellite choice and hides the day choice.
    EXPECT_FALSE(browser.menus().visible("joursat"));
}

TEST_F(TableBrowserTest, DaysAreKeptOncePerWeekday) {
    // With 90 positions and a separator every 10, separators appear at positions 10 to 80 as well
    // as the first one. The expected list holds each name once, in alphabetical order.
    write("AO-07.IMP", ImpTable(
                           90, [](int) { return "AO-07"; }, 10));
    load("AO-07.IMP");
    std::vector<std::string> days;
    for (const TableDay& d : browser.index().days())
        days.push_back(d.day);
    // The first separator is the fourth line of the file; the four names then repeat.
    EXPECT_EQ(days, (std::vector<std::string>{"Dimanche", "Lundi", "Mardi", "Samedi"}));
}

TEST_F(TableBrowserTest, DayAndSatelliteChoicesMoveThePage) {
    write("AO-07.IMP", ImpTable(
                           90, [](int) { return "AO-07"; }, 10));
    load("AO-07.IMP");
    view.answers.push_back("Lundi");
    browser.goToDay();
    EXPECT_EQ(view.labels.back(), "Quel jour voulez-vous?");
    const int lundi = browser.index().find("LUNDI", 1);
    ASSERT_GT(lundi, 1);
    EXPECT_EQ(browser.scrollBar().value, std::min(lundi, browser.scrollBar().maximum));
    EXPECT_TRUE(browser.menus().visible("continu"));
    // "Annuler" leaves the page as it was.
    const int before = browser.scrollBar().value;
    // A cancelled day choice must leave the scroll value untouched.
    view.answers.push_back(std::nullopt);
    browser.goToDay();
    EXPECT_EQ(browser.scrollBar().value, before);

    const char* names[] = {"AO-07", "FO-29"};
    // Positions 0 to 39 are AO-07 and 40 to 79 are FO-29, so FO-29's run starts at 41, clamped to
    // the maximum.
    write("SATLISTA.IMP", ImpTable(80, [&](int i) { return names[i / 40]; }));
    load("SATLISTA.IMP");
    view.answers.push_back("FO-29");
    browser.goToSatellite();
    EXPECT_EQ(view.labels.back(), "Choisissez un Satellite");
    EXPECT_EQ(view.shown.back(), (std::vector<std::string>{"AO-07", "FO-29"}));
    EXPECT_EQ(browser.scrollBar().value, std::min(41, browser.scrollBar().maximum));
    // After a satellite is chosen, its menu entry is expected to be left unchecked.
    EXPECT_FALSE(browser.menus().checked("satchoix"));
}

TEST_F(TableBrowserTest, SearchFoundOnTheLastPageShowsTheLastPage) {
    // The mark at position 97 lies past the scroll maximum, so the page cannot start on it and
    // must end up on the last page.
    write("AO-07.IMP", ImpTable(100, [](int i) { return i == 97 ? "XY-99" : "AO-07"; }));
    load("AO-07.IMP");
    dialogs.type("xy-99");
    browser.searchText();
    EXPECT_EQ(browser.scrollBar().value, browser.scrollBar().maximum);
    EXPECT_TRUE(browser.menus().visible("continu"));
    EXPECT_LE(browser.scrollBar().value, 98);
}

// Lines beyond the scroll maximum can only be seen on the last page: a match there, the
// first line after the maximum included, shows that page with the match on it.
TEST_F(TableBrowserTest, AMatchBeyondTheScrollMaximumShowsTheLastPage) {
    // Builds a 100-position table with XY-99 at the single position given.
    const auto tableMarkedAt = [](int marked) {
        return ImpTable(100, [marked](int i) { return i == marked ? "XY-99" : "AO-07"; });
    };
    write("AO-07.IMP", tableMarkedAt(50));
    load("AO-07.IMP");
    const int maximum = browser.scrollBar().maximum;
    const int lineCount = browser.index().lineCount();
    // The mark's browser line minus its position is the offset between positions and browser
    // lines, so line - headLines puts the mark on any wanted browser line.
    const int headLines = browser.index().find("XY-99", 1) - 50; // lines before position 0
    ASSERT_LT(maximum, lineCount - 1);
    // Covers the first line past the maximum, the one after it, and the very last line.
    for (const int line : {maximum + 1, maximum + 2, lineCount}) {
        write("AO-07.IMP", tableMarkedAt(line - headLines));
        load("AO-07.IMP");
        ASSERT_EQ(browser.index().find("XY-99", 1), line);
        dialogs.type("xy-99");
        browser.searchText();
        // Nothing left to answer and the prompt being the last dialog mean that no not-found or
        // wrap question was asked.
        EXPECT_EQ(dialogs.pending(), 0u) << line;
        EXPECT_EQ(dialogs.last().text, "Précisez le texte à rechercher") << line;
        EXPECT_EQ(browser.scrollBar().value, maximum) << line;
        // A line below maximum plus one page lies on the page that starts at the maximum.
        EXPECT_LT(line, maximum + browser.linesPerPage()) << line;
    }
}

TEST_F(TableBrowserTest, LowerCaseSearchFindsUpperCaseText) {
    write("AO-07.IMP", ImpTable(100, [](int i) { return i == 29 ? "ZZ-1" : "AO-07"; }));
    load("AO-07.IMP");
    dialogs.type("zz-1");
    browser.searchText();
    // The match lies well above the maximum, so the page starts on the matched line itself.
    EXPECT_EQ(browser.scrollBar().value, 30);
    EXPECT_EQ(dialogs.records().back().text, "Précisez le texte à rechercher");
    EXPECT_EQ(dialogs.records().back().title, "Recherche de Texte");
}

TEST_F(TableBrowserTest, SearchAboveThePageAsksToStartAgain) {
    write("AO-07.IMP", ImpTable(100, [](int i) { return i == 9 ? "ZZ-1" : "AO-07"; }));
    load("AO-07.IMP");
    browser.scrollTo(40);
    dialogs.type("ZZ-1");
    dialogs.answer(Answer::Yes);
    browser.searchText();
    const DialogRecord& wrap = dialogs.records().back();
    EXPECT_EQ(wrap.text, "Le texte : ZZ-1\r\nIntrouvable avant\r\nla Fin du fichier.\r\n\r\n"
                         "Je repars au début du fichier ?");
    EXPECT_EQ(wrap.buttons, DialogButtons::YesNo);
    EXPECT_EQ(wrap.icon, DialogIcon::Question);
    EXPECT_EQ(browser.scrollBar().value, 10);

    // "&Continu" from there finds nothing further and asks in its own words; No stays.
    dialogs.answer(Answer::No);
    browser.searchNext();
    EXPECT_EQ(dialogs.records().back().text.substr(0, 15), "Le texte = ZZ-1");
    EXPECT_EQ(browser.scrollBar().value, 10);
}

TEST_F(TableBrowserTest, TextNowhereIsSaidAndAskedAgain) {
    write("AO-07.IMP", ImpTable(100, [](int) { return "AO-07"; }));
    load("AO-07.IMP");
    // Queue order: the text, Ok for the not-found message, then an empty text for the second
    // prompt, which ends the search. records()[0] is the first prompt.
    dialogs.type("absent");
    dialogs.answer(Answer::Ok);
    dialogs.type("");
    browser.searchText();
    EXPECT_EQ(dialogs.records()[1].text, "ABSENT\r\nIntrouvable!!");
    // The second prompt offers the last text, upper-cased, as its default.
    EXPECT_EQ(dialogs.records()[2].defaultText, "ABSENT");
    EXPECT_FALSE(browser.menus().visible("continu"));
}

TEST_F(TableBrowserTest, ChoiceListHoldsSortedDatedNames) {
    write("b.IMP", "x\r\n");
    write("A.ACC", "x\r\n");
    write("c.imp", "x\r\n");
    write("notes.txt", "x\r\n");
    // Only .IMP and .ACC names are listed, in either case, and sorted without regard to case (A,
    // b, c); other files are ignored.
    const std::vector<std::string> choices = browser.tableChoices();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].substr(0, 7), "A.ACC (");
    EXPECT_EQ(choices[1].substr(0, 7), "b.IMP (");
    EXPECT_EQ(choices[2].substr(0, 7), "c.imp (");
    // The name, " (", eight date characters and ")": 7 + 8 + 1 gives 16 for "A.ACC".
    EXPECT_EQ(choices[0].size(), 7u + 8u + 1u); // the first eight characters of the date
    // The date as day, month and year in two digits each.
    using namespace std::chrono;
    const sys_seconds noon = sys_days{year{2026} / December / 13} + hours{12};
    // Fixes the modification time so the formatted date can be checked exactly.
    std::filesystem::last_write_time(dir / "A.ACC", file_clock::from_sys(noon));
    EXPECT_EQ(browser.tableChoices()[0], "A.ACC (13/12/26)");
}

TEST_F(TableBrowserTest, NoTableAtAllClosesTheBrowser) {
    // With an empty storage directory, the Ok answers the notice and the view is then told to
    // close.
    dialogs.answer(Answer::Ok);
    browser.loadTable();
    EXPECT_EQ(dialogs.last().text, "Aucun tableau disponible\r\ncréez un tableau S.V.P.");
    EXPECT_TRUE(view.closed);
}

TEST_F(TableBrowserTest, DamagedFilesShowWhatTheyCan) {
    std::string binary;
    // Since 37 and 256 share no factor, the first 256 bytes hold every byte value, zero included.
    for (int i = 0; i < 5000; ++i)
        binary += static_cast<char>(i * 37 % 256);
    // A line over 10000 characters, far wider than a page.
    const std::string huge = "    05h07m09     AO-07" + std::string(10000, 'x');
    // An empty file, a header cut mid-line with no final CRLF, non-text bytes, and over-wide body
    // lines. Each must load, draw and show its information without throwing, with an Ok answering
    // each information box.
    const std::pair<const char*, std::string> files[] = {
        {"EMPTY.IMP", ""},
        {"TRUNC.IMP", " Q9ZZ\r\n JN18"},
        {"BIN.ACC", binary},
        {"WIDE.IMP", Lines({"a", "b", "c", "d", huge, huge})},
    };
    for (const auto& [name, text] : files) {
        write(name, text);
        load(name);
        EXPECT_EQ(browser.currentTable(), name);
        browser.drawPage();
        dialogs.answer(Answer::Ok);
        browser.showInformation();
    }
}

TEST_F(TableBrowserTest, InformationNamesTheSatellitesAndTheDuration) {
    const char* names[] = {"AO-07", "FO-29"};
    write("SATLISTA.IMP", ImpTable(2, [&](int i) { return names[i]; }));
    load("SATLISTA.IMP");
    dialogs.answer(Answer::Ok);
    browser.showInformation();
    const std::string& text = dialogs.last().text;
    EXPECT_EQ(dialogs.last().title, "Informations");
    // The path joins the storage directory with a backslash, and each satellite name is padded
    // with 12 spaces.
    const std::string head = "Le fichier " + program.paths.storageDir +
                             "\\SATLISTA.IMP\r\ncontient 2 satellites.\r\nà savoir:\r\n"
                             "AO-07" +
                             std::string(12, ' ') + "FO-29" + std::string(12, ' ') +
                             "\r\nIl a été créé le :\r\n- ";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("u.t.c.\r\npour un calcul sur 24 heures Précis. Normale  Modèle "
                        "Képlérien,soit jusqu'au :"),
              std::string::npos);
    EXPECT_NE(text.find("pour la Station  Q9ZZ en  JN18EU.\r\nSa taille est de :"),
              std::string::npos);
    // "- samedi 12 décembre 2026 à 10h15 u.t.c.": hours and minutes around an "h".
    EXPECT_TRUE(std::regex_search(text, std::regex(" à [0-2][0-9]h[0-5][0-9] u\\.t\\.c\\.")))
        << text;
}

TEST_F(TableBrowserTest, DeletingAFileAlreadyGoneSaysSo) {
    write("OTHER.IMP", "x\r\n");
    // The scripted list returns a name it does not hold: a file gone since it was listed.
    view.answers.push_back("AO-07.IMP");
    // Yes confirms the deletion, Ok acknowledges the failure, and No declines another file.
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    dialogs.answer(Answer::No);
    browser.deleteTables();
    ASSERT_GE(dialogs.records().size(), 2u);
    EXPECT_EQ(
        dialogs.records()[0].text,
        "Vous êtes sur de vouloir\r\nsupprimer: AO-07.IMP?\r\nSi oui vous perdrez le Tableau!");
    // The confirmation's default is its second button, so pressing Enter does not delete.
    EXPECT_EQ(dialogs.records()[0].defaultButton, 2);
    EXPECT_EQ(dialogs.records()[1].text.substr(0, 23), "Impossible de supprimer");
    EXPECT_EQ(dialogs.records()[2].text, "Un autre fichier?");
    EXPECT_TRUE(std::filesystem::exists(dir / "OTHER.IMP"));
}

TEST_F(TableBrowserTest, DeletingRemovesTheChosenFile) {
    write("AO-07.IMP", "x\r\n");
    write("FO-29.IMP", "x\r\n");
    view.answers = {std::string("AO-07.IMP"), std::string("FO-29.IMP")};
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes); // another one
    dialogs.answer(Answer::No);  // not sure any more
    browser.deleteTables();
    EXPECT_FALSE(std::filesystem::exists(dir / "AO-07.IMP"));
    EXPECT_TRUE(std::filesystem::exists(dir / "FO-29.IMP"));
    // After deleting, the menu entry "imptab" is expected to be enabled.
    EXPECT_TRUE(browser.menus().enabled("imptab"));
}

// The printout's questions, answered with a size and a number of lines.
void AnswerPrintQuestions(ScriptedDialogs& dialogs, const std::string& size,
                          const std::string& lines) {
    // Ok answers the notice naming the chosen file; the size and the line count then answer the
    // two prompts, in that order.
    dialogs.answer(Answer::Ok);
    dialogs.type(size);
    dialogs.type(lines);
}

TEST_F(TableBrowserTest, OrbitListOf130LinesPrintsOnThreePages) {
    write("AO-07.ACC", AccTable(130));
    view.answers.push_back("AO-07.ACC");
    AnswerPrintQuestions(dialogs, "10", "58");
    // With no printer, this Ok answers the message telling where the pages went.
    dialogs.answer(Answer::Ok); // where the pages went
    browser.printTable();
    EXPECT_EQ(dialogs.records()[0].text, "Vous avez choisi\r\n le Fichier:\r\nAO-07.ACC");
    EXPECT_EQ(dialogs.records()[1].text,
              "Quelle taille de\r\ncaractères (8/10/12)?\r\n\r\n(Valeur par défaut= 10)");
    EXPECT_EQ(dialogs.records()[2].text, "Combien de lignes par page?");
    ASSERT_EQ(printer.documents.size(), 1u);
    const auto& pages = printer.documents[0].pages;
    // 130 table lines at 58 lines per page need three pages.
    ASSERT_EQ(pages.size(), 3u);
    // Every page's title starts with the table's call-sign line.
    const std::string title =
        " Q9ZZ" + std::string(15, ' ') + "Heures d'accès de AO-07." + std::string(17, ' ');
    EXPECT_EQ(pages[0].lines[1], std::string(27, ' ') + "Début d'impression");
    for (int p = 0; p < 3; ++p) {
        // "Début d'impression" leads the first page, two blank lines the others.
        EXPECT_EQ(pages[p].lines[2], title + "Page=" + std::to_string(p + 1)) << p;
    }
    EXPECT_EQ(pages[0].lines[3], " JN18EU");
    EXPECT_EQ(pages[0].fonts[0].name, "Courier NEW");
    EXPECT_EQ(pages[0].fonts[0].size, 10);
    // The print notice is shown while pages are made and hidden afterwards.
    EXPECT_EQ(view.notices, (std::vector<bool>{true, false}));
    EXPECT_EQ(pages[2].lines.back(), std::string(22, ' ') + "**********");
    // With no printer, the pages go to a PDF next to the table, named by appending ".pdf".
    EXPECT_EQ(printer.fallbackFile, (dir / "AO-07.ACC.pdf").string());
    EXPECT_EQ(dialogs.last().text, "Pas d'imprimante : les pages sont dans le fichier\r\n" +
                                       (dir / "AO-07.ACC.pdf").string());
}

TEST_F(TableBrowserTest, PassTablePagesRepeatTheirHeads) {
    write("AO-07.IMP", ImpTable(60, [](int) { return "AO-07"; }));
    view.answers.push_back("AO-07.IMP");
    AnswerPrintQuestions(dialogs, "12", "20");
    // With a printer present there is no fallback message, so no answer is queued for one.
    printer.hasPrinter = true;
    browser.printTable();
    const auto& pages = printer.documents.at(0).pages;
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].fonts[0].size, 12);
    // The third line is wider than 26 columns: the heads go to the next line, as the
    // printer's tab to a column already passed does.
    EXPECT_EQ(pages[0].lines[4], " Durée = 24 heures Précis. Normale  Modèle Képlérien");
    EXPECT_EQ(pages[0].lines[5], std::string(26, ' ') + "Azi. Elév.  Dist.  Alti.");
    EXPECT_EQ(pages[0].lines[7], std::string(26, ' ') + "Deg. Deg.    Km     Km");
    // Page 2: two blank lines, the title on the call-sign line, then the header lines 2 to
    // 4 again.
    EXPECT_EQ(pages[1].lines[0], "");
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(pages[p].lines[2], " Q9ZZ" + std::string(15, ' ') + "Heures d'accès de AO-07." +
                                         std::string(17, ' ') + "Page=" + std::to_string(p + 1))
            << p;
    EXPECT_EQ(pages[1].lines[3], " JN18EU");
    EXPECT_EQ(pages[1].lines[5], std::string(26, ' ') + "Azi. Elev.  Dist.  Alti.");
}

TEST_F(TableBrowserTest, PrintingIsRefusedWhileStoring) {
    // While storing, printing is refused before any file choice; the Ok answers the refusal, and
    // no document is made.
    program.run.storageOn = true;
    dialogs.answer(Answer::Ok);
    browser.printTable();
    EXPECT_EQ(dialogs.last().text, "Stockage en cours\r\nImpossible de lancer l'imprimante\r\n"
                                   "Arrêtez le stockage d'abord!!");
    EXPECT_EQ(dialogs.last().title, "Impression");
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(TableBrowserTest, OutOfRangeSizeIsAskedAgainAndZeroLinesGoesBack) {
    write("AO-07.ACC", AccTable(20));
    view.answers.push_back("AO-07.ACC");
    dialogs.answer(Answer::Ok);
    // "14" is refused and asked again, and "8" is taken. "0" lines goes back to the size question,
    // where "9" is taken, then "30" lines. The font size ends as 9 and every queued answer is
    // used.
    for (const char* answer : {"14", "8", "0", "9", "30"})
        dialogs.type(answer);
    printer.hasPrinter = true;
    browser.printTable();
    EXPECT_EQ(printer.documents.at(0).pages.at(0).fonts[0].size, 9);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(TableBrowserTest, AnUnwritablePdfIsReportedAndNothingElseChanges) {
    write("AO-07.ACC", AccTable(20));
    view.answers.push_back("AO-07.ACC");
    AnswerPrintQuestions(dialogs, "10", "58");
    // This Ok answers the error message shown when the PDF cannot be written.
    dialogs.answer(Answer::Ok);
    printer.fallbackFails = true;
    browser.printTable();
    EXPECT_EQ(dialogs.last().title, "Impression");
    EXPECT_EQ(dialogs.last().text.substr(0, 34), "L'impression n'a pas pu se faire :");
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(TableBrowserTest, PassTablePageGolden) {
    const char* names[] = {"AO-07", "FO-29"};
    write("SATLISTA.IMP", ImpTable(
                              40, [&](int i) { return names[i / 20]; }, 25));
    load("SATLISTA.IMP");
    // The canvas holds the page drawn on load; it is compared with the stored image.
    EXPECT_TRUE(test::matchesGolden(page, "browser_pass_table_page"));
}

TEST_F(TableBrowserTest, OrbitListPageGolden) {
    write("AO-07.ACC", AccTable(40));
    load("AO-07.ACC");
    EXPECT_TRUE(test::matchesGolden(page, "browser_orbit_list_page"));
}

} // namespace
} // namespace nuvek
