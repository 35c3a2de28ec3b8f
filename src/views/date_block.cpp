#include "views/date_block.h"

#include <cctype>

#include "core/calendar.h"

namespace nuvek {

void DrawDateBlock(const Program& program, MainSurfaces& surfaces, MainView& view,
                   const DateTimeFields& localClock) {
    const std::string& offset = program.station.utcOffset;
    const DateTimeFields utc = UtcClockTexts(localClock, offset).utc;
    std::string day = FormatDateTime(utc, "ddd=dd-mm-yy");
    if (!day.empty()) day[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(day[0])));
    view.controls.Texte1.text = day;
    Call(view.hooks.controlsChanged);

    const double sx = view.layout.scaleX, sy = view.layout.scaleY;
    Canvas& form = surfaces.form;
    form.setForeColor(standardColours[0]);
    form.setFont({"small fonts", 7, false});
    form.setCurrentY(sy > 1.12 ? 440 + 50 * (sy - 1) : 348);
    const auto line = [&form](double x, const std::string& text) {
        form.setCurrentX(x);
        form.print(text);
    };
    const double x = 560 * sx + 30 * (sx - 1);
    const int week = WeekOfYear(utc);
    line(x, week == 1   ? " 1ère sem."
            : week < 10 ? " " + std::to_string(week) + "ème sem."
                        : std::to_string(week) + "ème sem.");
    const int dayOfYear = DayOfYear(utc);
    line(x, dayOfYear == 1    ? "  1er jour"
            : dayOfYear < 100 ? " " + std::to_string(dayOfYear) + "ème jour"
                              : std::to_string(dayOfYear) + "ème jour");
    line(563 * sx + 30 * (sx - 1), "de l'Année.");
    const double noteX = 558 * sx + 30 * (sx - 1);
    if (offset == "-2")
        line(noteX, " Heure d'été.  ");
    else if (offset == "-1")
        line(noteX, "Heure d'hiver.");
    form.setFontName("MS Sans Serif");
}

} // namespace nuvek
