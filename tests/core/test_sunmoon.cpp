/*
 * Checks the Sun and Moon helpers against fixed expectations. It covers the default Sun and Moon
 * element sets, the Moon's tilt range, day/night words and the penumbra band, and the median-line
 * pseudo-orbit. It also covers elongation wrapping and phase names, the steps that close in on a
 * phase, eclipse slots and texts, and lunation and moon-age arithmetic. Most tests are tables run
 * through one call each. The Moon-set test instead propagates two register sets side by side and
 * compares their mean anomalies. The expected strings are French display text and must match byte
 * for byte, trailing blanks included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/format.h"
#include "core/orbit.h"
#include "core/sunmoon.h"

namespace nuvek {
namespace {

TEST(DefaultSets, SunAndBothMoonSets) {
    // The year length comes from the Sun's mean motion and is passed into both Moon sets, so the
    // Moon expectations below rest on the Sun set as well.
    const double yearLength = YearLengthDays(DefaultSunElements().meanMotion);
    EXPECT_NEAR(yearLength, 365.2422, 1e-4);

    const SatelliteElements sun = DefaultSunElements();
    const SatelliteElements line = DefaultMoonElements(MoonSetUse::MedianLine, yearLength);
    const SatelliteElements phase = DefaultMoonElements(MoonSetUse::PhaseMode, yearLength);
    // Column k is compared with row index k - 2. The two Moon rows differ in three columns, and
    // one of those differs by exactly 2, the gap the next test measures after propagation.
    const double expected[3][13] = {
        {1995, 80.092361111, 23.44, 0, 0.01672, 282.87, 75.28, 0.00273790925, 0, 1995, 145.11, 0,
         1},
        {1995, 280.0300603653, 18.8021, 352.728, 0.0547, 277.0233, 77.2823, 0.036600996, 0, 26666,
         145, 0, 1},
        {1995, 280.0300603653, 23.44, 352.728, 0.0547, 277.0233, 79.2823, 0.036600996, 0, 26666,
         145.11, 0, 1},
    };
    const SatelliteElements* sets[3] = {&sun, &line, &phase};
    for (int s = 0; s < 3; ++s)
        for (int k = SatelliteElements::firstColumn; k <= SatelliteElements::lastColumn; ++k)
            EXPECT_EQ(sets[s]->column(k), expected[s][k - 2]) << "set " << s << " column " << k;
    EXPECT_EQ(sun.name, "Soleil");
    EXPECT_EQ(line.name, "Lune");
}

TEST(DefaultSets, TheTwoMoonSetsAreTwoDegreesOfMeanAnomalyApart) {
    const SatelliteElements line = DefaultMoonElements(MoonSetUse::MedianLine, 365.2422);
    const SatelliteElements phase = DefaultMoonElements(MoonSetUse::PhaseMode, 365.2422);
    // Three dates far apart show that the 2° gap does not drift, so both sets advance at the same
    // rate.
    for (double t : {0.0, 1234.5, 11000.25}) {
        // Fresh registers for every date, so nothing from an earlier propagation carries over.
        EngineRegisters a, b;
        LoadElements(a, kMoonName, line);
        LoadElements(b, kMoonName, phase);
        a.date.daysSinceEpoch = b.date.daysSinceEpoch = t;
        PrepareSatellite(a);
        PrepareSatellite(b);
        CountRevolutions(a);
        CountRevolutions(b);
        // std::remainder folds the difference into ±π, so a pair straddling 0/2π still reads as 2°
        // and not as about -358°.
        const double apart =
            std::remainder(b.meanAnomalyRad - a.meanAnomalyRad, kTwoPi) * kRadToDeg;
        EXPECT_NEAR(apart, 2, 1e-6) << t;
    }
}

TEST(MoonInclination, SwingsOverTheNodalCycle) {
    EXPECT_NEAR(MoonInclinationDeg(1988, 0), 28.59, 1e-9);
    // Half of the 6798-day cycle later the tilt is at its least.
    EXPECT_NEAR(MoonInclinationDeg(1988 + 3399 / 365.25, 0), 18.29, 1e-9);
    // A weekly sweep over 51 years checks that the tilt never leaves the band pinned by the two
    // values above.
    for (int year = 1990; year <= 2040; ++year)
        for (int day = 1; day <= 365; day += 7) {
            const double i = MoonInclinationDeg(year, day);
            ASSERT_GE(i, 18.29 - 1e-9);
            ASSERT_LE(i, 28.59 + 1e-9);
        }
}

TEST(DayNightAt, WordsColoursAndPenumbra) {
    struct Case {
        double elevation;
        bool medianLine;
        std::string word;
        int colour;
        bool penumbra;
    };
    // Elevation 0 is night, and -4.9 still lies in the penumbra while -5 does not. At 0.5 it is
    // day with penumbra, but 1 is past the band. The median-line flag turns the penumbra off, as
    // the 0.5/true case shows.
    const Case cases[] = {
        {0, false, " Nuit", 10, true},   {0.5, false, " Jour", 15, true},
        {0.5, true, " Jour", 15, false}, {-4.9, false, " Nuit", 10, true},
        {-5, false, " Nuit", 10, false}, {1, false, " Jour", 15, false},
        {45, false, " Jour", 15, false}, {-30, true, " Nuit", 10, false},
    };
    for (const Case& c : cases) {
        const DayNight d = DayNightAt(c.elevation, c.medianLine);
        EXPECT_EQ(d.word, c.word) << c.elevation;
        EXPECT_EQ(d.colour, c.colour) << c.elevation;
        EXPECT_EQ(d.penumbra, c.penumbra) << c.elevation << " " << c.medianLine;
    }
    EXPECT_STREQ(kPenumbraText, "Pénombre");
}

TEST(PenumbraBeepDue, FirstEightStepsInTheBand) {
    // steps carries the count from one call to the next.
    int steps = 0;
    int beeps = 0;
    for (int k = 0; k < 12; ++k)
        beeps += PenumbraBeepDue(steps, true);
    // Twelve calls inside the band give only eight beeps.
    EXPECT_EQ(beeps, 8);
    // A call outside the band resets the count, so the next entry beeps again.
    EXPECT_FALSE(PenumbraBeepDue(steps, false));
    EXPECT_TRUE(PenumbraBeepDue(steps, true)); // a new passage through the band
}

TEST(MedianLineElements, SunTerminatorPseudoOrbit) {
    SatelliteElements sun = DefaultSunElements();
    // Sub-point 10° North, 30° West, at 12:00:00 UTC: u = 180°, 9u = 1620° (4.5 turns).
    const MedianLineOrbit orbit = MedianLineElements(sun, false, 10, 30, {2026, 8, 16, 12, 0, 0});
    const SatelliteElements& e = orbit.elements;
    EXPECT_EQ(e.name, "Soleil");
    EXPECT_EQ(e.eccentricity, sun.eccentricity);
    // 80 is 90 less the 10° latitude of the sub-point. The Moon case below gives 50 for 40° South.
    EXPECT_DOUBLE_EQ(e.inclination, 80);
    // The plane's pole points at the Sun: the node is a quarter turn east of the Sun's right
    // ascension, the Earth's angle at 12:00 (the engine's, counted from January 0) less 30°.
    const double earthTurns = SiderealAngleAtJan0(2026) + kSiderealRate / 2;
    // Only the fractional turn counts. 30° West is then subtracted.
    const double rightAscension = 360 * (earthTurns - std::floor(earthTurns)) - 30;
    EXPECT_NEAR(e.raan, rightAscension + 90, 1e-9);
    EXPECT_NEAR(e.argPerigee, 180.3 + 90 - 180, 1e-9); // sin 180° ≈ 0
    // Nine revolutions a day, matching the 9u of the comment above.
    EXPECT_EQ(e.meanMotion, 9);
    EXPECT_EQ(e.meanAnomaly, 0);
    EXPECT_EQ(e.decay, 0);
    EXPECT_EQ(e.epochYear, 2026);
    EXPECT_EQ(e.epochDay, 0);
    EXPECT_EQ(e.orbitNumber, 1);
    EXPECT_EQ(e.sizeFactor, 1.3);
    EXPECT_NEAR(orbit.runDurationHours, 26.9 / 9, 1e-12);
}

TEST(MedianLineElements, MoonPseudoOrbitAndFolds) {
    const SatelliteElements moon = DefaultMoonElements(MoonSetUse::MedianLine, 365.2422);
    // Sub-point 40° South, 350° West (10° East), 06:00:00, phase 100.
    const MedianLineOrbit orbit = MedianLineElements(moon, true, -40, 350, {2026, 1, 2, 6, 0, 0});
    // 06:00 is a quarter day, so u = 90° and 9u = 810°, leaving 90° after two turns.
    const double p = 90; // 9u = 810°: two turns and 90°
    EXPECT_DOUBLE_EQ(orbit.elements.inclination, 50);
    // South of the Equator the node is a quarter turn west of the Moon's right ascension.
    const double earthTurns = SiderealAngleAtJan0(2026) + kSiderealRate / 4;
    // 350° West is 10° East, hence +10.
    const double rightAscension = 360 * (earthTurns - std::floor(earthTurns)) + 10;
    EXPECT_NEAR(orbit.elements.raan, rightAscension - 90, 1e-9);
    // 180.3 - 90 - 90 - 5.8 = -5.5, and adding 360 gives 354.5, so the expected value is kept
    // positive.
    EXPECT_NEAR(orbit.elements.argPerigee, 180.3 - 90 - p - 5.8 * std::sin(p * kDegToRad) + 360,
                1e-9);
    // On the equator the inclination is held at 89.6°.
    EXPECT_EQ(MedianLineElements(moon, true, 0, 10, {2026, 1, 2, 6, 0, 0}).elements.inclination,
              89.6);
    // 0.1° North is held at 89.6 too, so the hold covers a band around the Equator and not only
    // exactly zero.
    EXPECT_EQ(MedianLineElements(moon, true, 0.1, 10, {2026, 1, 2, 6, 0, 0}).elements.inclination,
              89.6);
}

TEST(Elongation, RangeAndRounding) {
    struct Case {
        double moon, sun;
        float floor, elongation;
    };
    // Moon minus Sun is wrapped to lie at or above the floor. 10 - 20 = -10 is below -6 and
    // becomes 350, while -5 stays as it is. With a floor of -12, -10 stays. 0.5 - 360 wraps to
    // 0.5.
    const Case cases[] = {
        {100, 50, -6, 50},  {10, 20, -6, 350},      {10, 15, -6, -5},
        {10, 20, -12, -10}, {360, 0.5, -6, 359.5F}, {0.5, 360, -6, 0.5F},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ElongationDeg(c.moon, c.sun, c.floor), c.elongation)
            << c.moon << " " << c.sun;

    struct Phase {
        float elongation;
        std::string name;
    };
    // Rounding works in 1/75° steps. 269.995 × 75 = 20249.625 rounds to 20250, which is 270°,
    // while 269.99 × 75 = 20249.25 stays short of it. Two names are padded to a fixed width and
    // two are not.
    const Phase phases[] = {
        {269.99F, ""},
        {270.0F, "Premier Quartier"},
        {269.995F, "Premier Quartier"}, // rounds to 270 in steps of 1/75°
        {0.0F, "Nouvelle Lune      "},
        {-0.006F, "Nouvelle Lune      "},
        {180.0F, "Pleine Lune        "},
        {90.0F, "Dernier Quartier"},
        {90.02F, ""},
        {45.0F, ""},
    };
    for (const Phase& p : phases)
        EXPECT_EQ(PhaseName(RoundedElongation(p.elongation)), p.name) << p.elongation;
}

TEST(NextPhaseStep, ClosesInOnEachPhase) {
    struct Case {
        float previous, lowerBound, step;
    };
    // Near a phase, and at or above the bound, the step is 400 × (previous − phase − 0.005): for
    // example 272 gives 400 × (2 − 0.005) toward 270. Below the bound, or 10° from a phase, the
    // step is 2600. Far from any phase it is 6600.
    const Case cases[] = {
        {272, -6, 400 * (2 - 0.005F)},
        {268, -6, 400 * (-2 - 0.005F)},
        {183, -6, 400 * (3 - 0.005F)},
        {85, -6, 400 * (-5 - 0.005F)},
        {3, -6, 400 * (3 - 0.005F)},
        {-5.5F, -6, 400 * (-5.5F - 0.005F)},
        {-5.5F, -5, 2600},
        {-0.5F, 0, 2600},
        {100, -5, 2600},
        {260, -5, 2600},
        {45, -5, 6600},
        {350, -5, 6600},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NextPhaseStep(c.previous, c.lowerBound), c.step) << c.previous;
}

TEST(PhaseLowerBound, ZeroWhileApproachingAPhase) {
    // The pairs -4/-3.9, 86/87, 266/267 and 170/177 pin where the bound switches from 0 to -5.
    for (float e : {-12.0F, -8.0F, -4.0F, 78.0F, 86.0F, 170.0F, 258.0F, 266.0F})
        EXPECT_EQ(PhaseLowerBound(e), 0) << e;
    for (float e : {-3.9F, 0.0F, 87.0F, 100.0F, 177.0F, 267.0F, 300.0F})
        EXPECT_EQ(PhaseLowerBound(e), -5) << e;
}

TEST(Eclipses, RecordingAndTexts) {
    // The text is a leading blank, the body, the weekday, dd/mm/yy, HHhMM, the visibility word and
    // a trailing blank.
    EXPECT_EQ(EclipseText(EclipseKind::Solar, {2024, 3, 5, 14, 30, 0}, true),
              " de Soleil le Mardi 05/03/24 14h30 Visible ");
    const struct {
        EclipseKind kind;
        const char* text;
    } lunar[] = {
        {EclipseKind::LunarPenumbral, " de Lune pénombrale le Samedi 12/12/26 03h07 Invisible "},
        {EclipseKind::LunarPartial, " de Lune partielle le Samedi 12/12/26 03h07 Invisible "},
        {EclipseKind::LunarTotal, " de Lune totale le Samedi 12/12/26 03h07 Invisible "},
    };
    for (const auto& c : lunar)
        EXPECT_EQ(EclipseText(c.kind, {2026, 12, 12, 3, 7, 0}, false), c.text);

    EclipseSlots slots;
    RecordEclipse(slots, EclipseKind::Solar, {2024, 3, 5, 14, 30, 0}, true);
    // Once a solar eclipse is recorded its slot is taken, while the lunar slot stays free.
    EXPECT_FALSE(EclipseSlotFree(slots, EclipseKind::Solar)); // one of each kind only
    EXPECT_TRUE(EclipseSlotFree(slots, EclipseKind::LunarPenumbral));
    RecordEclipse(slots, EclipseKind::LunarPenumbral, {2024, 3, 25, 7, 0, 0}, false);
    // Recording a penumbral eclipse also fills the slot for a total one, so all three lunar kinds
    // share a single slot.
    EXPECT_FALSE(EclipseSlotFree(slots, EclipseKind::LunarTotal));
    EXPECT_EQ(EclipseAnnouncement(slots),
              "Eclipse de Soleil le Mardi 05/03/24 14h30 Visible  et  de Lune pénombrale le Lundi "
              "25/03/24 07h00 Invisible ");
    // After two records the word is that of the later, invisible eclipse.
    EXPECT_EQ(slots.visibilityWord, "Invisible");

    const Instant today = InstantOf({2024, 3, 5, 18, 0, 0});
    // The day fraction may exceed 1 here. 0.75 + 51.9 + 0.5 = 53.15 days carries 5 March 18:00 to
    // 27 April about 03:36.
    EXPECT_EQ(NoEclipseText({today.dayNumber, today.dayFraction + 51.9 + 0.5}),
              "Aucune prévision d'éclipse jusqu'au 27/04/24");
}

TEST(Lunation, LengthAgeAndDurations) {
    const Instant row1 = InstantOf({2024, 1, 11, 11, 57, 0});
    const Instant row5 = InstantOf({2024, 2, 9, 22, 59, 0});
    // Minutes are dropped, so 11:57 to 22:59 counts as 11 h to 22 h on top of 29 days.
    EXPECT_FLOAT_EQ(LunationDays(row1, row5), (29 * 24 + 11) / 24.0F); // 11 h -> 22 h
    // Instants exactly on the hour count that hour.
    EXPECT_FLOAT_EQ(
        LunationDays(InstantOf({2024, 1, 1, 0, 0, 0}), InstantOf({2024, 1, 30, 12, 0, 0})), 29.5F);

    // Age is (360 − elongation) × length / 360. For 90° that is 270 × 29.5 / 360 = 22.125.
    EXPECT_FLOAT_EQ(MoonAgeDays(90, 29.5F), 22.125F);
    // An age that would be almost zero comes out as 0.01.
    EXPECT_FLOAT_EQ(MoonAgeDays(359.9999F, 29.5F), 0.01F);
    // Just past a new moon the register is slightly negative: a young Moon, not an old one.
    EXPECT_FLOAT_EQ(MoonAgeDays(-3, 29.5F), 3 * 29.5F / 360);
    EXPECT_FLOAT_EQ(MoonAgeDays(-0.01F, 29.5F), 0.01F);
    EXPECT_FLOAT_EQ(MoonAgeDays(0.5F, 29.5F), 359.5F * 29.5F / 360);
    EXPECT_EQ(MoonAgeText(7.5F, 29.5F),
              "Aujourd'hui 7.50ème jour d'un CYCLE LUNAIRE de 29.50 jours    ");

    const double moonMeanMotion = DefaultMoonElements(MoonSetUse::PhaseMode, 365.2422).meanMotion;
    EXPECT_EQ(FormatNumber(PhaseRunDurationDays(1, moonMeanMotion), "#0.0"), "51.9");
    EXPECT_EQ(FormatNumber(CalendarAdvanceDays(moonMeanMotion), "#0.00"), "3.55");
    // The sum is the first argument, a fixed 33, and the 22.125-day age for 90° computed above.
    EXPECT_FLOAT_EQ(static_cast<float>(NextPhaseRunDurationDays(2, 29.5F, 90)), 2 + 33 + 22.125F);
    // MoonRows(1) gives 8 and MoonRows(1.5) gives 14.
    EXPECT_EQ(MoonRows(1), 8);
    EXPECT_EQ(MoonRows(1.5), 14);
}

} // namespace
} // namespace nuvek
