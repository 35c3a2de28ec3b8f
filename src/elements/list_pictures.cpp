/*
 * Draws the list pictures of the list window and the list-choice window, and the preview of a new
 * list A. ListColourIndex maps entry numbers to colour indices for each kind of picture, and
 * ColourOf clamps the index into the sixteen colours. DrawListPicture and DrawUpdatedEntry place
 * list B lines with the same step from ListBLineStep, and ListBEntryAt turns a click height back
 * into an entry number.
 */
#include "elements/list_pictures.h"

#include <algorithm>
#include <string>

#include "core/format.h"
#include "views/background.h"
#include "views/column_boxes.h"

namespace nuvek {

namespace {

Color ColourOf(const SatelliteColours& colours, int index) {
    // Out-of-range indices are clamped: WorkingListA entry 20 gives -4, which becomes colour 0.
    return colours[static_cast<std::size_t>(std::clamp(index, 0, 15))];
}

} // namespace

int ListColourIndex(ListPicture picture, int k) {
    switch (picture) {
    case ListPicture::WorkingListA:
        return 16 - k;
    case ListPicture::ListB:
        // Entries 1 to 15 get indices 15 to 1, then entry 16 starts again at 15, so colours repeat
        // every fifteen lines.
        return k <= 15 ? 16 - k : 31 - k;
    case ListPicture::StoredList:
        // Entry 14 gets 2, entry 15 gets 14. Update follows the same pattern and wraps again after
        // entry 27, which gets 2, so entry 28 gets 14.
        return k < 15 ? 16 - k : 29 - k;
    case ListPicture::Update:
        return k <= 14 ? 16 - k : k <= 27 ? 29 - k : 42 - k;
    }
    // Reached only for a value outside the four enumerators.
    return 15;
}

void DrawListPicture(Canvas& picture, const ElementList& list, ListPicture kind,
                     const SatelliteColours& colours) {
    picture.setBackColor(StandardColour(0));
    picture.clear();
    const bool right = kind == ListPicture::ListB || kind == ListPicture::Update;
    // List B and the update pictures get the taller frame, 382 high rather than 226.
    picture.box(0, 0, 87, right ? 382 : 226, StandardColour(10));
    picture.setForeColor(StandardColour(10));
    picture.setCurrentPosition(2, 3);
    picture.print("** Satellites **");
    const double cw = picture.charWidth();
    const double step = right ? ListBLineStep(picture) : picture.textHeight();
    // No more lines than the list's capacity are drawn, even if it holds more entries.
    const int count = std::min<int>(list.count(), static_cast<int>(list.capacity));
    for (int k = 1; k <= count; ++k) {
        picture.setForeColor(ColourOf(colours, ListColourIndex(kind, k)));
        // Entry k sits k steps below the title's height of 3.
        picture.setCurrentPosition(cw, 3 + step * k);
        picture.print(list.entries[static_cast<std::size_t>(k - 1)].name + "-" + std::to_string(k));
    }
}

void DrawUpdatedEntry(Canvas& picture, const std::string& name, int k,
                      const SatelliteColours& colours) {
    picture.setForeColor(ColourOf(colours, ListColourIndex(ListPicture::Update, k)));
    // Same position as DrawListPicture uses for list B, so the updated line lands exactly on the
    // old one.
    picture.setCurrentPosition(picture.charWidth(), 3 + ListBLineStep(picture) * k);
    picture.print(name + "-" + std::to_string(k));
}

double ListBLineStep(const Canvas& picture) {
    return 0.92 * picture.textHeight();
}

int ListBEntryAt(const Canvas& picture, double y) {
    // Inverts the line position from a 10 offset: with a step of 12, a click at y 34 gives 2.
    return static_cast<int>(RoundEven((y - 10) / ListBLineStep(picture)));
}

void DrawChoicePicture(Canvas& picture, const ElementList& list, const SatelliteColours& colours,
                       double charWidth) {
    picture.setBackColor(StandardColour(0));
    picture.clear();
    picture.box(0, 0, 78, 203, StandardColour(12));
    DrawSatelliteKey(picture, list, colours, charWidth);
}

void DrawNewSatellitesPreview(Canvas& preview, const ElementList& listB,
                              const std::vector<int>& numbers, const SatelliteColours& colours) {
    preview.setBackColor(StandardColour(0));
    preview.clear();
    preview.box(0, 0, 454, 55, StandardColour(10));
    preview.setForeColor(StandardColour(10));
    preview.setCurrentPosition(6, 11);
    preview.print("* Nouveaux *");
    preview.setCurrentX(6);
    preview.print(" ** Satellites **");
    const double cw = preview.charWidth();
    const double lh = preview.textHeight();
    // Ten columns of "A" clear the title in the program's font; a wider font moves the
    // entries right so that they never cover it.
    const double firstColumn = std::max(10 * cw, 6 + preview.textWidth(" ** Satellites **") + cw);
    int k = 0;
    for (int n : numbers) {
        // Numbers outside 1 to 99 or beyond list B's count are skipped without using a slot, so k
        // counts only shown entries.
        if (n < 1 || n > 99 || n > listB.count()) continue;
        if (++k > 15) break;
        preview.setForeColor(ColourOf(colours, ListColourIndex(ListPicture::StoredList, k)));
        // Three rows to a column, eight characters apart: k 5 goes to column 1, row 1.
        preview.setCurrentPosition(firstColumn + 8 * ((k - 1) / 3) * cw, ((k - 1) % 3) * lh + 7);
        preview.print(listB.entries[static_cast<std::size_t>(n - 1)].name + "-" +
                      std::to_string(k));
    }
}

} // namespace nuvek
