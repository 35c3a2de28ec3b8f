#include "platform/text_search.h"

#include "core/records.h"
#include "core/text_chars.h"

namespace nuvek {

namespace {
const char* const searchTitle = "Recherche de Texte";
} // namespace

int SearchPageText(Dialogs& dialogs, TextSearch& search, bool withInput, int firstLine,
                   int scrollMaximum, const LineFinder& find) {
    for (;;) {
        if (withInput) {
            search.text = UpperText(
                dialogs.input("Précisez le texte à rechercher", searchTitle, search.text));
            // An empty text ends the search with the page unmoved and "&Continu" withdrawn.
            if (search.text.empty()) {
                search.continueShown = false;
                return firstLine;
            }
        }
        search.continueShown = true;
        int top = firstLine; // the page's first line when this search began
        int from = top + 1;
        for (;;) {
            const int found = find(search.text, from);
            bool wrap = false;
            // With scrollMaximum 40, a match at 55 returns 40 and sets lastPageShown; a later
            // match at 60 then offers to wrap.
            if (found > 0 && found <= scrollMaximum) {
                search.lastPageShown = false;
                return found;
            }
            // Beyond the scroll maximum a line is seen only on the last page: show it, or,
            // when the previous match already showed it, offer to start again.
            if (found > 0 && search.lastPageShown) {
                wrap = true;
            } else if (found > 0) {
                search.lastPageShown = true;
                return scrollMaximum;
            } else if (top > 1) {
                wrap = true;
            }
            if (!wrap) break;
            const std::string lead = withInput ? "Le texte : " : "Le texte = ";
            const Answer again = dialogs.message(
                joinLines({lead + search.text, "Introuvable avant", "la Fin du fichier.", "",
                           "Je repars au début du fichier ?"}),
                searchTitle, DialogButtons::YesNo, DialogIcon::Question);
            if (again != Answer::Yes) return firstLine;
            firstLine = 1;
            search.lastPageShown = false;
            // After wrapping, top is 1, so a second miss breaks out instead of offering again.
            top = from = 1;
        }
        dialogs.message(search.text + crlf + "Introuvable!!", searchTitle);
        // "&Continu" forgets the text after a miss; "&Texte" loops back and asks for another text.
        if (!withInput) {
            search.text.clear();
            search.continueShown = false;
            return firstLine;
        }
    }
}

} // namespace nuvek
