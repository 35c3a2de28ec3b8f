// The start-up pictures of the main window: the title picture, the start label, the UTC
// clock box and the reminder to update the QTH locator.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace nuvek {

void DrawTitlePicture(Canvas& title, const std::string& dataVersion);
// secondsToStart: the delay of the automatic start timer, in seconds.
void DrawStartLabel(Canvas& label, int secondsToStart);
// "UTC =" and the time in the clock box, at (0.4, 0.2) character cells.
void DrawUtcClock(Canvas& clockBox, const std::string& utcTime);
// The blinking reminder on the window's surface: the box every second, the texts too
// when withText.
void DrawLocatorReminder(Canvas& form, bool withText);

} // namespace nuvek
