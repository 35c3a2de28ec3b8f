#include "views/start_drawing.h"

#include "core/format.h"
#include "core/records.h"
#include "views/background.h"

namespace nuvek {

void DrawTitlePicture(Canvas& title, const std::string& dataVersion) {
    title.dropBackground();
    title.setBackColor(StandardColour(8));
    title.clear();
    title.setLineStyle(LineStyle::Dotted);
    title.setDrawWidth(4);
    title.box(0, 1, title.width() - 1, title.height() - 1, StandardColour(12));
    title.setLineStyle(LineStyle::Solid);
    title.setDrawWidth(1);
    title.setCurrentPosition(0, 0);
    title.print("");
    title.setFontSize(12);
    title.print("            NUVEK919");
    title.setFontSize(8);
    title.setForeColor(StandardColour(0));
    title.print("         Version du " + dataVersion);
    title.setForeColor(StandardColour(14));
    title.print("         Équipe NUVEK919");
    title.setFontSize(8);
    title.setForeColor(StandardColour(10));
    title.print("         Radio-club Q9ZZ");
    title.print("         75000 Paris, France");
}

void DrawStartLabel(Canvas& label, int secondsToStart) {
    label.setGeometry(170, 86, 213, 139);
    label.clear();
    // The frame and the line places count down in the window's cell, which the label's
    // 139 pixels were laid out for: the 10-point line height would push the frame out at
    // the bottom. Across they count in the 10-point cell, so that the frame holds the
    // lines whatever the width of the installed font.
    label.setFont(FontSpec{});
    const double ch = label.textHeight();
    label.setFontSize(10);
    const double cw = label.charWidth();
    label.box(0.2 * cw, 0.15 * ch, 23.1 * cw, 10.3 * ch, StandardColour(12));
    label.setCurrentPosition(0, 0.3 * ch);
    label.print("   - Lancement Automatique");
    label.print("     Temporisé" + NumberText(static_cast<double>(secondsToStart)) + "secondes");
    label.setCurrentPosition(0, 3.2 * ch);
    label.print("   - Tapez <Alt+G> puis <A>");
    label.print("        pour un lancement");
    label.print("     automatique   immédiat");
    label.setCurrentPosition(0, 7.2 * ch);
    label.print("   - Tapez <Alt+G> puis <M>");
    label.print("   pour un lancement manuel");
    label.setFontSize(12);
    label.show();
}

void DrawUtcClock(Canvas& clockBox, const std::string& utcTime) {
    clockBox.clear();
    clockBox.setCurrentPosition(0.4 * clockBox.charWidth(), 0.2 * clockBox.textHeight());
    clockBox.print("UTC =" + utcTime);
}

void DrawLocatorReminder(Canvas& form, bool withText) {
    form.setDrawWidth(2);
    form.setFillStyle(FillStyle::Solid);
    form.setFillColor(StandardColour(10));
    form.box(170, 280, 382, 350, StandardColour(9));
    form.setFillStyle(FillStyle::Transparent);
    form.setDrawWidth(1);
    if (!withText) return;
    form.setForeColor(StandardColour(0));
    form.setCurrentPosition(190, 295);
    form.print("N'oubliez pas de mettre à jour");
    form.setCurrentPosition(215, 320);
    form.print("votre QTH-Locator");
}

} // namespace nuvek
