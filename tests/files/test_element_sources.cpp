/*
 * Tests how element sources are handled. A source text is split into accepted web addresses and
 * refused lines, the shipped default file must equal the built-in text, HTML pages are told from
 * element data by their opening bytes, and downloads are named from a timestamp and a counter.
 */
#include "files/element_sources.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

TEST(ElementSources, TakesWebAddressesOnlyAndSkipsComments) {
    // The text mixes CR LF and LF endings and lacks a final newline. Whole-line and trailing "#"
    // comments are dropped, surrounding blanks trimmed and blank lines skipped. Only http or https
    // addresses with a host are kept, with the scheme case ignored. Every other non-blank line
    // lands in refused, in file order.
    const ElementSources s = ParseElementSources("# commentaire\r\n"
                                                 "  https://celestrak.org/a?GROUP=x  # fin\r\n"
                                                 "\n"
                                                 "HTTP://127.0.0.1:8080/b.txt\n"
                                                 "file:///etc/passwd\n"
                                                 "ftp://serveur/c.txt\n"
                                                 "http://\n"
                                                 "/home/moi/d.txt");
    EXPECT_EQ(s.urls, (std::vector<std::string>{"https://celestrak.org/a?GROUP=x",
                                                "HTTP://127.0.0.1:8080/b.txt"}));
    EXPECT_EQ(s.refused, (std::vector<std::string>{"file:///etc/passwd", "ftp://serveur/c.txt",
                                                   "http://", "/home/moi/d.txt"}));
}

TEST(ElementSources, TheShippedFileIsTheDefault) {
    // The file on disk must equal the built-in default byte for byte, so changing one without the
    // other fails here.
    EXPECT_EQ(test::readFile(test::repoData("default/nuvek/data/sources91.dat")),
              DefaultElementSourcesText());
    const ElementSources s = ParseElementSources(DefaultElementSourcesText());
    const std::string base = "https://celestrak.org/NORAD/elements/gp.php?GROUP=";
    EXPECT_EQ(s.urls,
              (std::vector<std::string>{base + "amateur&FORMAT=tle", base + "weather&FORMAT=tle",
                                        base + "amateur&FORMAT=csv", base + "weather&FORMAT=csv"}));
    EXPECT_TRUE(s.refused.empty());
}

// Leading whitespace, a UTF-8 byte order mark and letter case do not stop detection. Element data
// and an empty body are not HTML.
TEST(ElementSources, RecognisesHtmlPages) {
    const struct {
        const char* body;
        bool html;
    } cases[] = {
        {"<!DOCTYPE html><html></html>", true},
        {"\r\n  <!doctype HTML>", true},
        {"<HTML><body>", true},
        {"\xEF\xBB\xBF<html>", true},
        {"AO-7\n1 07530U 74089B", false},
        {"OBJECT_NAME,OBJECT_ID,EPOCH", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeHtml(c.body), c.html) << c.body;
}

TEST(ElementSources, NamesTheDownloadsByDateAndNumber) {
    // Only the year, month, day, hour and minute appear in the name, each zero-padded, so the
    // seconds are lost. The counter is not padded: 12 stays "12".
    EXPECT_EQ(DownloadFileName({2026, 12, 13, 19, 5, 7}, 1), "INTERNET_20261213_1905_1.TXT");
    EXPECT_EQ(DownloadFileName({2027, 1, 2, 3, 4, 0}, 12), "INTERNET_20270102_0304_12.TXT");
}

} // namespace
} // namespace nuvek
