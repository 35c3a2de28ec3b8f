/*
 * Writes the default list of bulletin addresses and sorts the lines of a sources file into
 * accepted web addresses and refused lines. It also recognises downloaded bodies that are web
 * pages, and builds the message and file name a download needs.
 */
#include "files/element_sources.h"

#include <algorithm>
#include <cctype>

namespace nuvek {

namespace {

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Each character goes through unsigned char before std::tolower, whose behaviour is
               // undefined for negative values such as the bytes of UTF-8 letters.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

std::string DefaultElementSourcesText() {
    std::string text = "# Adresses des bulletins de la mise à jour par Internet, une par ligne.\n"
                       "# Seules les adresses http:// et https:// sont acceptées.\n";
    // Four addresses come out: both groups as TLE first, then both as CSV.
    for (const char* format : {"tle", "csv"})
        for (const char* group : {"amateur", "weather"})
            text += std::string("https://celestrak.org/NORAD/elements/gp.php?GROUP=") + group +
                    "&FORMAT=" + format + "\n";
    return text;
}

ElementSources ParseElementSources(std::string_view text) {
    ElementSources sources;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no '\n': when none is found, the rest of the text is that line and
        // the loop ends after it.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // A '#' anywhere ends the line's content, and the trim also removes a trailing '\r'; a
        // line left empty is neither accepted nor refused.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        if (IsWebAddress(line))
            sources.urls.emplace_back(line);
        else
            sources.refused.emplace_back(line);
    }
    return sources;
}

bool IsWebAddress(std::string_view address) {
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
    return false;
}

bool LooksLikeHtml(std::string_view body) {
    body = Trimmed(body);
    // A UTF-8 byte order mark after leading blanks is dropped before the page markers are looked
    // for.
    if (StartsWithNoCase(body, "\xEF\xBB\xBF")) body = Trimmed(body.substr(3));
    return StartsWithNoCase(body, "<!DOCTYPE html") || StartsWithNoCase(body, "<html");
}

std::string NoElementsMessage(const std::string& url) {
    return "Réponse sans éléments (page HTML ?) : " + url;
}

std::string DownloadFileName(const DateTimeFields& when, int number) {
    // The year is not padded; month 3, day 4, hour 8, minute 7 and number 2 give "0304_0807_2.TXT"
    // after the year.
    return "INTERNET_" + std::to_string(when.year) + TwoDigits(when.month) + TwoDigits(when.day) +
           "_" + TwoDigits(when.hour) + TwoDigits(when.minute) + "_" + std::to_string(number) +
           ".TXT";
}

} // namespace nuvek
