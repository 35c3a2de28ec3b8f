// The list pictures of the list window and of the list-choice window, and the preview of
// the satellites being chosen for a new list A.
#pragma once

#include <array>
#include <vector>

#include "core/records.h"
#include "platform/canvas.h"

namespace nuvek {

using SatelliteColours = std::array<Color, 16>;

// What a list picture of the list window shows, which decides the colours of its lines.
enum class ListPicture {
    WorkingListA, // the left picture: list A
    ListB,        // the right picture: list B, lines closer together
    StoredList,   // the left picture: a stored list drawn by a command
    Update,       // the left picture during the automatic update: list B's entries as
                  // they are updated, at list B's line step
};

// The colour index of entry k (from 1) in satelliteColours.
int ListColourIndex(ListPicture picture, int k);

// Clears the picture and draws its frame, its title and one line per entry.
void DrawListPicture(Canvas& picture, const ElementList& list, ListPicture kind,
                     const SatelliteColours& colours);

// Writes entry k of list B in the automatic update's picture, as list B's picture has it.
void DrawUpdatedEntry(Canvas& picture, const std::string& name, int k,
                      const SatelliteColours& colours);

// The line step of list B's picture: 0.92 of a text line.
double ListBLineStep(const Canvas& picture);
// The entry of list B under a click at height y of its picture (may be out of range).
int ListBEntryAt(const Canvas& picture, double y);

// A stored list in a picture of the list-choice window. `charWidth`: the column step of
// the entries (the main window's for stored list B).
void DrawChoicePicture(Canvas& picture, const ElementList& list, const SatelliteColours& colours,
                       double charWidth);

// The preview of a new list A: its title, then the entries of list B numbered `numbers`
// as the k-th new satellites, three to a column, at most 15.
void DrawNewSatellitesPreview(Canvas& preview, const ElementList& listB,
                              const std::vector<int>& numbers, const SatelliteColours& colours);

} // namespace nuvek
