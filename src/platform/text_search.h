// The text search of the windows that page through lines (the stored-table browser and
// the documentation viewer): the question, the move to the line found, the offer to start
// again from the top and the "Introuvable!!" message.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace nuvek {

struct TextSearch {
    std::string text;           // upper case; kept for "&Continu"
    bool lastPageShown = false; // the previous match lay beyond the scroll range
    bool continueShown = false; // "&Continu" is offered
};

// The first line from `from` on whose upper case holds the text; 0 when none.
using LineFinder = std::function<int(std::string_view upperText, int from)>;

// Searches from the line after `firstLine` and returns the page's new first line (the
// same when nothing moves). withInput: "&Texte" asks the text first; otherwise
// "&Continu" searches the stored one.
int SearchPageText(Dialogs& dialogs, TextSearch& search, bool withInput, int firstLine,
                   int scrollMaximum, const LineFinder& find);

} // namespace nuvek
