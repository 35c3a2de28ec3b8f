// The contest table of the locator window: the locators typed one after another from a
// base locator, each with its distance and azimuth, the cumulated total and the mean
// distance per contact. It lives while the program runs and is never written to a file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/locator_math.h"
#include "locator/text_screen.h"

namespace nuvek {

inline constexpr int kTableRowsPerPage = 25;

struct DistanceRow {
    std::string qth;
    double distanceKm = 0;
    double totalKm = 0; // the rounded distances of the rows so far
    double kmPerQso = 0;
    double azimuthDeg = 0;
};

struct DistanceTable {
    std::vector<DistanceRow> rows;
    double totalKm = 0;
    int pageOffset = 0; // the rows above the page shown: 0, 25, 50...
    int blankLines = 0; // lines to wipe after the last row
    // 1 continue, 2 cancel, 3 show the table and stop; 0 none chosen.
    int pageChoice = 0;
    // Table screens shown waiting for a locator since the window opened or the last "X".
    int screensShown = 0;
    // The locator typed last, and its distance and azimuth from the base.
    std::string pendingQth;
    DistanceBearing pending;
};

// Choices 1 and 3: the pending locator becomes the table's next row; its rounded
// distance goes into the total.
void AddRow(DistanceTable& table);
// Choice 2: the row is not added; the rest of the page is to be wiped.
void CancelRow(DistanceTable& table);

// The x of the table's five columns (QTH, Kms, Total, Km/Qso, Azimut), in cw.
std::array<double, 5> TableColumns(const TextScreen& screen, const DistanceTable& table);

enum class TablePageEnd { Complete, PageStop };
// ShowTable's page: the heading, the rows from the page offset and the wiped lines. Stops
// at the page's 26th row with "Frapper {Enter} pour continuer ".
TablePageEnd DrawDistanceTable(TextScreen& screen, DistanceTable& table,
                               const std::string& baseLocator);

// ShowDistance's screen: the locator, its distance, its coordinates and its azimuth from
// the base, and the three choices.
void DrawDistanceScreen(TextScreen& screen, const std::string& baseLocator,
                        const std::string& locator, GeoPoint point, DistanceBearing result);

} // namespace nuvek
