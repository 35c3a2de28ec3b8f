// The screens of the locator window: what each prints and where. The window's commands
// (locator_tool) choose the screen and place the answer boxes.
#pragma once

#include <string>

#include "core/locator_math.h"
#include "locator/text_screen.h"

namespace nuvek {

// The menu of the window, shown when it opens and by "&Infos".
void DrawInfos(TextScreen& screen);
// The six characters of a locator explained on rulers ("&Définition du Système").
void DrawSystemDiagram(TextScreen& screen);

// The locator entry: titles and the prompt "Tabulez le QTH-Locator ! =".
void DrawLocatorEntry(TextScreen& screen);
// The coordinates of a valid locator under its prompt.
void DrawLocatorCoordinates(TextScreen& screen, const std::string& locator, GeoPoint point);
// "Voulez-vous un nouveau QTH(O/N)? =" at the foot of a screen.
void DrawNewQthQuestion(TextScreen& screen);

// The locator search: the title and the unit question, followed by " D" or " G" once the
// unit is chosen (unit empty: not yet).
void DrawSearchPrompt(TextScreen& screen, const std::string& unit);
// The prompt for the pair "LO,LA" under the unit question; returns the line (ch) of its
// last text, which ends with the "=" that the answer box follows.
double DrawPairPrompt(TextScreen& screen);
// The locator found for a typed pair, in the unit typed.
void DrawFoundLocator(TextScreen& screen, const std::string& locator, double loWest, double la,
                      const std::string& unit);

// A table starts: the base locator, and whether to change it.
void DrawTableStart(TextScreen& screen, const std::string& baseLocator);

// The message of a locator that cannot be: its title is "QRAlocator".
std::string InvalidLocatorText(const std::string& locator);
// The message of a pair beyond the limits of the unit ("D" or "G").
std::string PairLimitsText(const std::string& unit);

} // namespace nuvek
