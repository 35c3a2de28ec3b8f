/*
 * Builds the four lines of the date block and prints them down the form, each at its own scaled x.
 * The lines are the week of the year, the day of the year, a fixed "de l'Année." and a summer or
 * winter note chosen by the UTC offset text. `DrawDateBlock` returns the date box text, the
 * weekday and date with a capital first letter.
 */
#include "views/date_block.h"

#include <cctype>

#include "core/calendar.h"
#include "views/background.h"
#include "views/screen_layout.h"

namespace nuvek {

namespace {

// " 1ère sem.", " 7ème sem.", "34ème sem.": one- and two-digit figures line up.
std::string OrdinalText(int n, const char* first, const char* other, const char* onePad,
                        int padBelow) {
    // 1 takes its own ending after `onePad`; other numbers get one leading blank below `padBelow`.
    // So day 45 with padBelow 100 gives " 45ème jour", and day 123 gives "123ème jour".
    if (n == 1) return std::string(onePad) + "1" + first;
    return std::string(n < padBelow ? " " : "") + std::to_string(n) + other;
}

} // namespace

std::array<std::string, 4> DateBlockLines(const DateTimeFields& utc,
                                          std::string_view utcOffsetText) {
    std::string note;
    // Only "-2" and "-1" give a note; any other offset text leaves the fourth line empty.
    if (utcOffsetText == "-2")
        note = " Heure d'été.  ";
    else if (utcOffsetText == "-1")
        note = "Heure d'hiver.";
    return {OrdinalText(WeekOfYear(utc), "ère sem.", "ème sem.", " ", 10),
            OrdinalText(DayOfYear(utc), "er jour", "ème jour", "  ", 100), "de l'Année.", note};
}

std::string DateBoxText(const DateTimeFields& utc) {
    std::string text = FormatDateTime(utc, "ddd=dd-mm-yy");
    // Only the first character is capitalised, and an empty text is returned unchanged.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string DrawDateBlock(Canvas& form, const DateTimeFields& utc, std::string_view utcOffsetText,
                          float scaleX, float scaleY) {
    const std::array<std::string, 4> lines = DateBlockLines(utc, utcOffsetText);
    // The shift moves the block further right on larger scales: scaleX 1.25 gives a shift of 7.5,
    // so the first line starts at 700 + 7.5 = 707.5.
    const double shift = 30.0 * (scaleX - 1);
    const double x[4] = {560.0 * scaleX + shift, 560.0 * scaleX + shift, 563.0 * scaleX + shift,
                         558.0 * scaleX + shift};
    form.setForeColor(StandardColour(0));
    form.setFont({"small fonts", 7, false});
    form.setCurrentY(DateBlockTop(scaleY));
    for (int k = 0; k < 4; ++k) {
        form.setCurrentX(x[k]);
        form.print(lines[k]);
    }
    // Only the font name is put back afterwards, so the size 7 set above stays on the form.
    form.setFontName("MS Sans Serif");
    return DateBoxText(utc);
}

} // namespace nuvek
