/*
 * Backs the record types with their fixed tables and checks: element columns mapped to members,
 * range checks on an element set, screen labels, standard colours, calendar tables, and the match
 * of a list entry to its published set. column() and ElementsInRange walk one shared
 * member-pointer table in column order.
 */
#include "core/records.h"

#include <cmath>
#include <stdexcept>

namespace nuvek {

namespace {
// Entry k - firstColumn holds column k, so this order must follow the file numbering 2 to 14.
double SatelliteElements::*const columnFields[] = {
    &SatelliteElements::epochYear,       &SatelliteElements::epochDay,
    &SatelliteElements::inclination,     &SatelliteElements::raan,
    &SatelliteElements::eccentricity,    &SatelliteElements::argPerigee,
    &SatelliteElements::meanAnomaly,     &SatelliteElements::meanMotion,
    &SatelliteElements::decay,           &SatelliteElements::orbitNumber,
    &SatelliteElements::beaconFrequency, &SatelliteElements::reserved13,
    &SatelliteElements::sizeFactor,
};
} // namespace

// Column 6, for instance, gives index 4, eccentricity; any k outside 2 to 14 throws
// std::out_of_range before the table is read.
double& SatelliteElements::column(int k) {
    if (k < firstColumn || k > lastColumn) throw std::out_of_range("element column");
    return this->*columnFields[k - firstColumn];
}

// Goes through the non-const overload for the same check and lookup, and only reads the field.
double SatelliteElements::column(int k) const {
    return const_cast<SatelliteElements*>(this)->column(k);
}

bool ElementsInRange(const SatelliteElements& e) {
    // All thirteen must be finite, reserved13 included, though it has no range of its own.
    for (double SatelliteElements::*field : columnFields)
        if (!std::isfinite(e.*field)) return false;
    const auto within = [](double value, double low, double high) {
        return value >= low && value <= high;
    };
    // The closed interval plus the strict test give eccentricity in [0, 1) and mean motion in (0,
    // 20].
    return within(e.epochYear, 0, 9999) && within(e.epochDay, 0, 367) &&
           within(e.inclination, 0, 180) && within(e.raan, -360, 360) &&
           within(e.eccentricity, 0, 1) && e.eccentricity < 1 && within(e.argPerigee, -360, 360) &&
           within(e.meanAnomaly, -360, 360) && within(e.meanMotion, 0, 20) && e.meanMotion > 0 &&
           within(e.decay, -1, 1) && within(e.orbitNumber, 0, 1e8) &&
           within(e.beaconFrequency, 0, 1e6) && within(e.sizeFactor, 0, 100);
}

const std::string& elementLabel(int column) {
    static const std::string labels[] = {
        "Année..: ", "Jour.....: ", "Inclin...: ", "Asc.Dte: ",  "Excent.: ",   "Arg.Per.: ",
        "Anomal.: ", "Mouv...: ",   "Dér.Moy.: ",  "N°Orbite: ", "Fréq.Dop.: ",
    };
    static const std::string none;
    if (column < 2 || column > 12) return none;
    return labels[column - 2];
}

const std::array<std::uint32_t, 16> standardColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

const std::array<const char*, 8> weekdayNames = {
    "", "Samedi", "Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi",
};

const std::array<int, 13> monthKeys = {0, 1, 4, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};

std::optional<Sgp4Elements> PublishedSetOf(const SatelliteElements& entry,
                                           const std::vector<PublishedSet>& published) {
    // The list keeps 15 digits: a set taken from the record matches it to far better than
    // these bounds, a set retyped or edited by hand does not.
    constexpr double epochToleranceDays = 1e-6;
    constexpr double meanMotionTolerance = 1e-8; // rev/day
    // Returns the first match in list order: name and epoch year compared exactly, epoch day and
    // mean motion within the tolerances; an empty list gives none.
    for (const PublishedSet& set : published)
        if (set.listName == entry.name && set.epochYear == entry.epochYear &&
            std::fabs(set.epochDay - entry.epochDay) < epochToleranceDays &&
            std::fabs(set.meanMotion - entry.meanMotion) < meanMotionTolerance)
            return set.sgp4;
    return std::nullopt;
}

} // namespace nuvek
