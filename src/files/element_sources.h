// "sources91.dat": the addresses the update by Internet fetches its bulletins from, one a
// line, "#" starting a comment. Only web addresses are taken, so that the file can never
// lead the program to read or send anything else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"

namespace nuvek {

inline constexpr const char* elementSourcesFileName = "sources91.dat";

// The file as written when it is missing: CelesTrak's amateur and weather groups, as
// two-line sets and in the OMM CSV form.
std::string DefaultElementSourcesText();

struct ElementSources {
    std::vector<std::string> urls;
    std::vector<std::string> refused; // the lines that are not web addresses
};
ElementSources ParseElementSources(std::string_view text);

// "http://" or "https://" followed by something (case-insensitive scheme).
bool IsWebAddress(std::string_view address);

// A body that is a web page rather than elements: a portal, a login or an error page.
bool LooksLikeHtml(std::string_view body);
std::string NoElementsMessage(const std::string& url);

// The bulletin file a download is kept in: "INTERNET_20261213_1905_1.TXT", numbered from 1
// among the sources of one update.
std::string DownloadFileName(const DateTimeFields& when, int number);

} // namespace nuvek
