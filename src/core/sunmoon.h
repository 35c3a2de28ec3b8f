// The Sun and the Moon as bodies of the orbit engine: their default element sets, the
// Moon's varying tilt, day and night at the station, the terminator pseudo-orbit, and the
// Moon phase search (elongation, phase names, step control, eclipses, lunation, age).
#pragma once

#include <string>

#include "core/calendar.h"
#include "core/eclipse.h"
#include "core/records.h"

namespace nuvek {

// Said in the consult dialog of "Soleil" and "Lune".
inline constexpr const char* kEphemerisNote =
    "Sa position vient des éphémérides de l'UAI (ERFA), non de ces éléments.";

// Element sets used when the element bank has no "Soleil" or "Lune" entry.
SatelliteElements DefaultSunElements();
enum class MoonSetUse { MedianLine, PhaseMode };
// The two Moon sets differ in mean anomaly (2°), inclination and beacon frequency.
SatelliteElements DefaultMoonElements(MoonSetUse use, double yearLengthDays);
// Length of the year, days: one over the Sun's mean motion.
double YearLengthDays(double sunMeanMotionRevPerDay);

// The Moon's orbit tilted to the equator between 18.29° and 28.59° over the 6798-day nodal
// cycle, for a start instant of the given year and approximate day of the year.
double MoonInclinationDeg(double year, double approxDayOfYear);

// Day, night and penumbra at the station from the Sun's (or Moon's) elevation.
struct DayNight {
    const char* word; // " Nuit" or " Jour"
    int colour;       // standard colour 10 at night, 15 by day
    bool penumbra;    // -5 < h < 1 while no median line is traced: show kPenumbraText
};
inline constexpr const char* kPenumbraText = "Pénombre";
inline constexpr int kPenumbraColour = 14;
inline constexpr int kPenumbraBeeps = 8;
DayNight DayNightAt(double elevationDeg, bool medianLineTraced);
// Counts the steps spent in the penumbra band: true for each of the first eight (a beep is
// due when the sound is on); leaving the band starts the count again.
bool PenumbraBeepDue(int& stepsInBand, bool inPenumbra);

// The pseudo-orbit whose plane is the terminator (Sun) or the circle where the Moon is on
// the horizon at the UTC clock, built from the body's sub-point then: its ground track, each
// point turned back by the Earth's turn since that instant, draws the line. The epoch is
// 00:00 UTC of that day (epoch day 0); the name and eccentricity stay the body's own.
struct MedianLineOrbit {
    SatelliteElements elements;
    double runDurationHours = 0;
};
MedianLineOrbit MedianLineElements(const SatelliteElements& body, bool isMoon,
                                   double subLatitudeDeg, double subLongitudeWestDeg,
                                   const DateTimeFields& utc);

// West longitude of the Moon minus that of the Sun (negatives raised by 360), raised by 360
// below floorDeg: [-6, 354) for the phase register. The phases take the longitudes on the
// ecliptic of date, counted westward.
float ElongationDeg(double moonLongitudeWestDeg, double sunLongitudeWestDeg, float floorDeg = -6);
// In steps of 1/75°.
float RoundedElongation(float elongationDeg);
// "Nouvelle Lune      ", "Premier Quartier", "Pleine Lune        ", "Dernier Quartier" at
// exactly 0, 270, 180, 90; empty elsewhere.
std::string PhaseName(float elongationRounded);

// Phase search step, in units of 6 s (1/14400 day), from the previous rounded elongation
// and the lower bound of the new-moon band.
inline constexpr double kPhaseStepUnitsPerDay = 14400;
float NextPhaseStep(float previousElongationRounded, float lowerBound);
// The new-moon band's lower bound from the elongation recomputed from the table's
// longitudes (floor -12): 0 near a phase's approach, -5 elsewhere.
float PhaseLowerBound(float elongationFromTableDeg);

// Eclipse forecast slots of the phase calendar: one eclipse of each kind.
struct EclipseSlots {
    std::string solarText;
    std::string lunarText;
    std::string announcement; // joined parts, without the leading "Eclipse"
    std::string visibilityWord;
};
// True when the slot of the eclipse's kind (solar or lunar) is still free.
bool EclipseSlotFree(const EclipseSlots& slots, EclipseKind kind);
// " de Soleil le Samedi 05/03/24 14h30 Visible ", " de Lune partielle le …" (the lunar
// eclipse says whether it is "pénombrale", "partielle" or "totale").
std::string EclipseText(EclipseKind kind, const DateTimeFields& instant, bool visible);
// Fills the slot of the kind and joins the announcement with " et ".
void RecordEclipse(EclipseSlots& slots, EclipseKind kind, const DateTimeFields& instant,
                   bool visible);
std::string EclipseAnnouncement(const EclipseSlots& slots);
std::string NoEclipseText(const Instant& until);

// Length of the lunation measured between the instants of calendar rows 1 and 5: the
// whole hours between them, over 24.
float LunationDays(const Instant& row1, const Instant& row5);
float MoonAgeDays(float elongationDeg, float lunationDays);
std::string MoonAgeText(float moonAgeDays, float lunationDays);

// Durations of the phase mode, days.
double PhaseRunDurationDays(double scaleY, double moonMeanMotion);
double CalendarAdvanceDays(double moonMeanMotion);
double NextPhaseRunDurationDays(double offsetAtRow1Days, float lunationDays,
                                float elongationRounded);
int MoonRows(double scaleY);

} // namespace nuvek
