// The date block beside the UTC clock: week of the year, day of the year and the
// summer/winter time note on the main window's surface, and the day and date of the date
// box Texte1.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/format.h"
#include "platform/canvas.h"

namespace nuvek {

// The lines of the block, top to bottom ("34ème sem.", "228ème jour", "de l'Année.", the
// time-of-year note or "").
std::array<std::string, 4> DateBlockLines(const DateTimeFields& utc,
                                          std::string_view utcOffsetText);
// Texte1's text: abbreviated day name, "=", day, month and two-digit year ("Dim.=16-08-26").
std::string DateBoxText(const DateTimeFields& utc);

// Draws the block on the main window's surface in black, in "small fonts" 7, at the
// positions of the scaled layout, leaving the font name at "MS Sans Serif"; returns
// Texte1's text.
std::string DrawDateBlock(Canvas& form, const DateTimeFields& utc, std::string_view utcOffsetText,
                          float scaleX, float scaleY);

} // namespace nuvek
