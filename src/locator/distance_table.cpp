/*
 * Builds and draws the contest table of distances from a base locator. AddRow and CancelRow settle
 * the choice made on the pending locator, and DrawDistanceTable then redraws one page from
 * pageOffset. TableColumns sizes the columns so that the widest heading or value of each column
 * fits before the next one starts. DrawDistanceTable uses up the blankLines that CancelRow sets:
 * it wipes that many lines under the last row and then zeroes the count. DrawDistanceScreen shows
 * one pending locator's result with the three choices that lead to AddRow or CancelRow.
 */
#include "locator/distance_table.h"

#include <algorithm>
#include <array>

#include "core/format.h"

namespace nuvek {

void AddRow(DistanceTable& table) {
    // The total takes the distance rounded to whole kilometres, while the row keeps the exact
    // distance, so the Total column sums rounded values.
    table.totalKm += Int(table.pending.distanceKm + 0.5);
    // The row is not pushed yet, so one is added to count it: a third row that brings the total to
    // 300 gives 100 km per contact.
    const double count = static_cast<double>(table.rows.size() + 1);
    table.rows.push_back({table.pendingQth, table.pending.distanceKm, table.totalKm,
                          table.totalKm / count, table.pending.azimuthDeg});
}

void CancelRow(DistanceTable& table) {
    const int count = static_cast<int>(table.rows.size());
    // Nothing is blanked when the rows fill whole pages, zero rows included. Otherwise blankLines
    // is the lines left on the last page less one, e.g. 30 rows give 25 + 25 - 30 - 1 = 19.
    if (count % kTableRowsPerPage != 0)
        table.blankLines =
            count / kTableRowsPerPage * kTableRowsPerPage + kTableRowsPerPage - count - 1;
}

namespace {

using RowTexts = std::array<std::string, 5>;

RowTexts Texts(const DistanceRow& row) {
    // Each value is formatted as its column shows it: the distance with two decimals, the total as
    // a whole number, the mean and the azimuth with one decimal.
    return {row.qth, FormatNumber(row.distanceKm, "#####0.00"),
            FormatNumber(row.totalKm, "#######0"), FormatNumber(row.kmPerQso, "####0.0"),
            FormatNumber(row.azimuthDeg, "##0.0")};
}

const char* const kHeadings[] = {"QTH", "Kms", "Total", "Km/Qso", "Azimut(dg)"};

} // namespace

std::array<double, 5> TableColumns(const TextScreen& screen, const DistanceTable& table) {
    // The columns' places for a font as wide as the program's own; a wider font pushes a
    // column right until the widest text of the one before fits.
    std::array<double, 5> columns = {4.8, 12, 20.2, 26.9, 33.1};
    // Widths are in canvas pixels, measured with the "| " and the trailing space each cell is
    // printed with.
    std::array<double, 5> widest{};
    const Canvas& canvas = screen.canvas();
    for (int c = 0; c < 5; ++c)
        widest[c] = canvas.textWidth(std::string("| ") + kHeadings[c] + " ");
    for (const DistanceRow& row : table.rows) {
        const RowTexts texts = Texts(row);
        for (int c = 0; c < 5; ++c)
            widest[c] = std::max(widest[c], canvas.textWidth("| " + texts[c] + " "));
    }
    // Each later column starts at its default place or where the one before ends, whichever is
    // further right, with the pixel width turned into cw. A pushed column pushes the ones after it
    // in turn; the last column's width moves nothing.
    for (int c = 1; c < 5; ++c)
        columns[c] = std::max(columns[c], columns[c - 1] + widest[c - 1] / screen.cw());
    return columns;
}

TablePageEnd DrawDistanceTable(TextScreen& screen, DistanceTable& table,
                               const std::string& baseLocator) {
    screen.clear();
    screen.style(10, 12);
    screen.at(5, 0.5);
    screen.print("Tableau avec le QTH-Locator de base --> ** " + baseLocator + " **");
    screen.style(2, 8);
    const std::array<double, 5> columns = TableColumns(screen, table);
    Canvas& canvas = screen.canvas();
    // The headings are centred in their columns.
    canvas.setCurrentPosition(((0.75 + columns[0]) * screen.cw() - canvas.textWidth("N°")) / 2,
                              3 * screen.ch());
    // "N°" is centred between x 0.75 cw, where the row numbers start, and the first column's bar.
    screen.print("N°", false);
    for (int c = 0; c < 5; ++c) {
        const double left = columns[c] * screen.cw();
        // The last column has no right neighbour, so its heading is centred in a span of 8 cw.
        const double right = c < 4 ? columns[c + 1] * screen.cw() : left + 8 * screen.cw();
        screen.at(columns[c], 3);
        screen.print("|", false);
        // The heading starts at least 2 pixels after the bar just printed, even when centring
        // would overlap it.
        canvas.setCurrentX(
            std::max(canvas.currentX() + 2, (left + right - canvas.textWidth(kHeadings[c])) / 2));
        screen.print(kHeadings[c], false);
    }
    // The rule under the headings reaches at least 38 cw, or 5 cw past the last column's bar.
    screen.line(1, 4.5, std::max(38.0, columns[4] + 5), 4.5);
    for (const double x : columns) {
        screen.at(x, 4);
        screen.print("|");
    }

    const int count = static_cast<int>(table.rows.size());
    int line = 4;
    for (int r = table.pageOffset + 1; r <= count; ++r) {
        line = r + 4 - table.pageOffset;
        // Rows on lines 5 to 29: the 26th of a page waits for the next one.
        if (line > 1.18 * kTableRowsPerPage) {
            // The 26th row is not drawn; the caller places its Enter button after this invitation
            // and moves pageOffset on by a page.
            screen.at(12, 32);
            screen.print("Frapper {Enter} pour continuer ", false);
            return TablePageEnd::PageStop;
        }
        const RowTexts texts = Texts(table.rows[static_cast<std::size_t>(r - 1)]);
        screen.at(0.75, line);
        screen.print(FormatNumber(r, "###0"), false);
        for (int c = 0; c < 5; ++c) {
            screen.at(columns[c], line);
            screen.print("| " + texts[c], false);
        }
    }
    // A cancelled row asks for the rest of the page to be blanked.
    for (; table.blankLines > 0 && line < kTableRowsPerPage; --table.blankLines) {
        // Lines are wiped from the one after the last row drawn, 56 spaces each, until blankLines
        // runs out or line reaches kTableRowsPerPage.
        screen.at(0, ++line);
        screen.print(std::string(56, ' '), false);
    }
    // Zeroed even when the loop stopped early, so a wipe happens on one drawing only.
    table.blankLines = 0;
    return TablePageEnd::Complete;
}

void DrawDistanceScreen(TextScreen& screen, const std::string& baseLocator,
                        const std::string& locator, GeoPoint point, DistanceBearing result) {
    screen.clear();
    screen.style(6, 8);
    screen.at(5, 3);
    screen.print("-" + baseLocator + "-->" + locator + ".....<-  " +
                 FormatNumber(result.distanceKm, "####0.00") + "  ->Km");
    screen.print("");
    // Longitude is shown negated, so West is positive, while the words name the side from the
    // east-positive value. Zero gets no side, as zero latitude does below.
    const double longitude = point.longitudeEastDeg;
    screen.atX(5);
    screen.print({{0, "-Longitude=" + FormatNumber(-longitude, "####.####")},
                  {32, std::string("Degré(s)") + (longitude < 0   ? "  à l'Ouest de Greenwich"
                                                  : longitude > 0 ? "  à l'Est de Greenwich"
                                                                  : "")}});
    screen.print("");
    screen.atX(5);
    screen.print({{0, "-Latitude =" + FormatNumber(point.latitudeDeg, "####.####")},
                  {32, std::string("Degré(s)") + (point.latitudeDeg > 0   ? "  Nord"
                                                  : point.latitudeDeg < 0 ? "  Sud"
                                                                          : "")}});
    screen.print("");
    screen.atX(5);
    screen.print("-Azimut = " + FormatNumber(result.azimuthDeg, "##0.00 ") + "Degrés.");
    // The three choices are answered in the box the tool places at 47.4, 19, beside the last of
    // them.
    screen.at(25, 15);
    screen.print("Pour Continuer      Tapper -1-");
    screen.at(25, 17);
    screen.print("Pour Annuler         Tapper -2-");
    screen.at(25, 19);
    screen.print("Pour Arreter          Tapper -3-");
}

} // namespace nuvek
