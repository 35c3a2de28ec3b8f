/*
 * Builds the Sun and the Moon as pseudo-satellites in the program's element format, with fixed
 * 1995 elements, and a fast pseudo-orbit whose plane is a body's horizon circle. Most of the rest
 * supports the Moon-phase and eclipse displays. The phase helpers work on an elongation taken as a
 * difference of west longitudes: ElongationDeg gives it, RoundedElongation snaps it so that
 * PhaseName's exact tests can match, and NextPhaseStep and PhaseLowerBound pick the next step
 * while closing in on a phase. Eclipse texts go into EclipseSlots through RecordEclipse, and
 * EclipseAnnouncement and EclipseSlotFree read them back.
 */
#include "core/sunmoon.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/orbit.h"

namespace nuvek {

namespace {

// The Moon's epoch day in 1995 and its mean motion; 1/0.036600996 ≈ 27.32 days.
constexpr double kMoonEpochDay = 280.0300603653;
constexpr double kMoonMeanMotion = 0.036600996;

// Fills a whole element set with epoch year 1995, no decay and size factor 1, leaving what differs
// per body to the arguments.
SatelliteElements Elements(const char* name, double epochDay, double inclination, double raan,
                           double eccentricity, double argPerigee, double meanAnomaly,
                           double meanMotion, double orbitNumber, double beaconFrequency) {
    SatelliteElements e;
    e.name = name;
    e.epochYear = 1995;
    e.epochDay = epochDay;
    e.inclination = inclination;
    e.raan = raan;
    e.eccentricity = eccentricity;
    e.argPerigee = argPerigee;
    e.meanAnomaly = meanAnomaly;
    e.meanMotion = meanMotion;
    e.decay = 0;
    e.orbitNumber = orbitNumber;
    e.beaconFrequency = beaconFrequency;
    e.reserved13 = 0;
    e.sizeFactor = 1;
    return e;
}

bool Within(float x, float low, float high) {
    return x >= low && x <= high;
}

} // namespace

SatelliteElements DefaultSunElements() {
    return Elements(kSunName, 80.092361111, 23.44, 0, 0.01672, 282.87, 75.28, 0.00273790925, 1995,
                    145.11);
}

SatelliteElements DefaultMoonElements(MoonSetUse use, double yearLengthDays) {
    const bool phase = use == MoonSetUse::PhaseMode;
    // Int of the revolutions at kMoonMeanMotion over 1994 years of yearLengthDays plus the epoch
    // day. Phase mode sets the inclination to 23.44, moves the mean anomaly by 2° and takes the
    // Sun's 145.11 as the last value.
    const double orbitNumber = Int((1994 * yearLengthDays + kMoonEpochDay) * kMoonMeanMotion);
    return Elements(kMoonName, kMoonEpochDay, phase ? 23.44 : 18.8021, 352.728, 0.0547, 277.0233,
                    phase ? 79.2823 : 77.2823, kMoonMeanMotion, orbitNumber, phase ? 145.11 : 145);
}

double YearLengthDays(double sunMeanMotionRevPerDay) {
    // For the default Sun, 1/0.00273790925 ≈ 365.2422 days.
    return 1 / sunMeanMotionRevPerDay;
}

double MoonInclinationDeg(double year, double approxDayOfYear) {
    // Swings 5.15° about 23.44°, from 18.29 to 28.59, over 6798 days counted from the start of
    // 1988 in 365.25-day years.
    const double days = 365.25 * (year - 1988) + approxDayOfYear;
    return 23.44 + 5.15 * std::cos(360 * days / 6798 * kDegToRad);
}

DayNight DayNightAt(double elevationDeg, bool medianLineTraced) {
    // Exactly 0° counts as night; the third field is set only while the median line is not traced
    // and the elevation lies strictly between −5° and 1°.
    const bool night = elevationDeg <= 0;
    return {night ? " Nuit" : " Jour", night ? 10 : 15,
            !medianLineTraced && elevationDeg > -5 && elevationDeg < 1};
}

bool PenumbraBeepDue(int& stepsInBand, bool inPenumbra) {
    // True for each of the first kPenumbraBeeps calls in a row within penumbra; leaving it resets
    // the count, so the next entry beeps again.
    if (!inPenumbra) {
        stepsInBand = 0;
        return false;
    }
    if (stepsInBand >= kPenumbraBeeps) return false;
    ++stepsInBand;
    return true;
}

MedianLineOrbit MedianLineElements(const SatelliteElements& body, bool isMoon,
                                   double subLatitudeDeg, double subLongitudeWestDeg,
                                   const DateTimeFields& utc) {
    double lon = subLongitudeWestDeg;
    // Wraps the west longitude into (−180, 180].
    while (lon > 180)
        lon -= 360;
    while (lon <= -180)
        lon += 360;
    // Seconds of the UTC day over 240 map the day onto 360: 06:00 gives 90.
    const double utcDeg = (3600.0 * utc.hour + 60.0 * utc.minute + utc.second) / 240;
    const double side = Sgn(subLatitudeDeg);

    // Folding 90 + latitude back above 90 gives 90 − |latitude|, so ±30° both give 60; the cap
    // keeps it at most 89.6.
    double inclination = 90 + subLatitudeDeg;
    if (inclination > 90) inclination = 180 - inclination;
    inclination = std::min(inclination, 89.6);

    const double nineU = 9 * utcDeg;
    // The pseudo-body's own phase at the UTC clock (9 turns a day from 00:00), in whole turns
    // removed: the perigee is then placed so that the body sits at its extreme latitude now.
    const double p = 360 * (nineU / 360 - static_cast<double>(IntDiv(nineU, 360)));
    double perigee = 180.3 + side * 90 - p;
    perigee -= (isMoon ? 5.8 : 1.5) * std::sin(p * kDegToRad);
    if (perigee <= 0) perigee += 360;

    MedianLineOrbit orbit;
    SatelliteElements& e = orbit.elements;
    e = body;
    e.epochYear = utc.year;
    e.epochDay = 0;
    e.inclination = inclination;
    // The orbit's plane is the body's horizon circle: its pole points at the body, so its
    // node lies a quarter turn from the body's right ascension, which is the sub-point's
    // longitude turned by the Earth's angle at the instant (as the engine turns the Earth
    // for an epoch of day 0).
    const double earthTurns = SiderealAngleAtJan0(utc.year) + kSiderealRate * utcDeg / 360;
    // The fractional part of the Earth's turns in degrees, less the wrapped longitude, plus 90, or
    // minus 90 in the south.
    e.raan = 360 * (earthTurns - std::floor(earthTurns)) - lon + (side < 0 ? -90 : 90);
    e.argPerigee = perigee;
    e.meanAnomaly = 0;
    e.meanMotion = 9;
    e.decay = 0;
    e.orbitNumber = 1;
    e.sizeFactor = 1.3;
    // With a mean motion of 9, the run lasts 26.9/9 ≈ 2.99 hours.
    orbit.runDurationHours = 26.9 / 9;
    return orbit;
}

float ElongationDeg(double moonLongitudeWestDeg, double sunLongitudeWestDeg, float floorDeg) {
    // Negative west longitudes get one 360 added; with a floor of −5, a Moon at 10 and a Sun at
    // 350 give −340, raised to 20.
    const double moon =
        moonLongitudeWestDeg < 0 ? moonLongitudeWestDeg + 360 : moonLongitudeWestDeg;
    const double sun = sunLongitudeWestDeg < 0 ? sunLongitudeWestDeg + 360 : sunLongitudeWestDeg;
    auto elongation = static_cast<float>(moon - sun);
    if (elongation < floorDeg) elongation += 360;
    return elongation;
}

float RoundedElongation(float elongationDeg) {
    // Rounds to the nearest 1/75 degree: 269.996 gives 20249.7 + 0.5, floored to 20250, so 270.
    return std::floor(0.5F + 75.0F * elongationDeg) / 75.0F;
}

std::string PhaseName(float elongationRounded) {
    // Any other value gives an empty string.
    if (elongationRounded == 0) return "Nouvelle Lune      ";
    if (elongationRounded == 270) return "Premier Quartier";
    if (elongationRounded == 180) return "Pleine Lune        ";
    if (elongationRounded == 90) return "Dernier Quartier";
    return {};
}

float NextPhaseStep(float previous, float lowerBound) {
    // Close in on a phase from above with steps proportional to the distance left.
    float distance;
    // The quarter bands are ±5° about the phase and the new-moon band starts at lowerBound. Inside
    // a band the result is 400 times the distance less 0.005, so 272 gives 798, and it turns
    // negative within 0.005 of the phase; outside, 2600 within 10° of a phase, else 6600.
    if (Within(previous, 265, 275))
        distance = previous - 270;
    else if (Within(previous, 175, 185))
        distance = previous - 180;
    else if (Within(previous, 85, 95))
        distance = previous - 90;
    else if (Within(previous, lowerBound, 5))
        distance = previous;
    else {
        for (float phase : {0.0F, 90.0F, 180.0F, 270.0F})
            if (std::fabs(previous - phase) <= 10) return 2600;
        return 6600;
    }
    return 400 * (distance - 0.005F);
}

float PhaseLowerBound(float elongationFromTableDeg) {
    const float e = elongationFromTableDeg;
    // 0 while the tabled elongation lies 4° to 12° below a phase; otherwise −5, which opens
    // NextPhaseStep's new-moon band down to −5.
    const bool approaching =
        Within(e, -12, -4) || Within(e, 78, 86) || Within(e, 168, 176) || Within(e, 258, 266);
    return approaching ? 0.0F : -5.0F;
}

bool EclipseSlotFree(const EclipseSlots& slots, EclipseKind kind) {
    // Every kind but Solar uses the lunar slot.
    return (kind == EclipseKind::Solar ? slots.solarText : slots.lunarText).empty();
}

namespace {

const char* EclipsedBodyText(EclipseKind kind) {
    switch (kind) {
    case EclipseKind::Solar:
        return " de Soleil le ";
    case EclipseKind::LunarPenumbral:
        return " de Lune pénombrale le ";
    case EclipseKind::LunarPartial:
        return " de Lune partielle le ";
    case EclipseKind::LunarTotal:
        return " de Lune totale le ";
    case EclipseKind::None:
        break;
    }
    return "";
}

} // namespace

std::string EclipseText(EclipseKind kind, const DateTimeFields& instant, bool visible) {
    DateRegisters date;
    date.calcYear = instant.year;
    date.calcMonth = instant.month;
    date.calcDay = instant.day;
    WeekdayOf(date);
    // Only the last three characters of the formatted year are kept.
    const std::string year = FormatNumber(instant.year, "0000 ");
    return std::string(EclipsedBodyText(kind)) + weekdayNames[date.weekdayIndex] +
           FormatNumber(instant.day, " 00/") + FormatNumber(instant.month, "00/") +
           year.substr(year.size() - 3) + FormatNumber(instant.hour, "00h") +
           FormatNumber(instant.minute, "00") + (visible ? " Visible " : " Invisible ");
}

void RecordEclipse(EclipseSlots& slots, EclipseKind kind, const DateTimeFields& instant,
                   bool visible) {
    const std::string text = EclipseText(kind, instant, visible);
    (kind == EclipseKind::Solar ? slots.solarText : slots.lunarText) = text;
    // A later eclipse is joined to the announcement with " et ", and the visibility word is the
    // last recorded.
    slots.announcement = slots.announcement.empty() ? text : slots.announcement + " et " + text;
    slots.visibilityWord = visible ? "Visible" : "Invisible";
}

std::string EclipseAnnouncement(const EclipseSlots& slots) {
    return "Eclipse" + slots.announcement;
}

std::string NoEclipseText(const Instant& until) {
    return "Aucune prévision d'éclipse jusqu'au " +
           FormatDateTime(FieldsOfInstant(until.dayNumber, until.dayFraction), "dd/mm/yy");
}

float LunationDays(const Instant& row1, const Instant& row5) {
    // Whole seconds first, so that an instant on the hour is not read a hair before it.
    auto seconds = [](const Instant& t) {
        // Whole seconds, then floored hours, so the lunation is counted to the hour.
        return t.dayNumber * 86400 + RoundEven(t.dayFraction * 86400);
    };
    const double hours = std::floor(seconds(row5) / 3600) - std::floor(seconds(row1) / 3600);
    return static_cast<float>(hours / 24);
}

float MoonAgeDays(float elongationDeg, float lunationDays) {
    // The register runs down to -6° just past a new moon: the new lunation has begun.
    const float sinceNewMoonDeg = elongationDeg < 0 ? -elongationDeg : 360 - elongationDeg;
    return std::max(0.01F, sinceNewMoonDeg * lunationDays / 360);
}

std::string MoonAgeText(float moonAgeDays, float lunationDays) {
    return "Aujourd'hui " + FormatNumber(moonAgeDays, "#0.00") + "ème jour d'un CYCLE LUNAIRE de " +
           FormatNumber(lunationDays, "#0.00") + " jours    ";
}

double PhaseRunDurationDays(double scaleY, double moonMeanMotion) {
    return 1.9 * scaleY / moonMeanMotion;
}

double CalendarAdvanceDays(double moonMeanMotion) {
    // Like the phase run, it scales inversely with the Moon's mean motion.
    return 0.13 / moonMeanMotion;
}

double NextPhaseRunDurationDays(double offsetAtRow1Days, float lunationDays,
                                float elongationRounded) {
    // The offset at row 1 plus 33 days plus the lunation's remaining fraction, (360 −
    // elongation)/360.
    return offsetAtRow1Days + 33 + lunationDays * (360 - elongationRounded) / 360;
}

int MoonRows(double scaleY) {
    // 8 rows at scale 1 and 12 more per unit of scale: 1.5 gives 14.
    return static_cast<int>(RoundEven(8 + 12 * (scaleY - 1)));
}

} // namespace nuvek
