/*
 * Runs the Moon-phase calendar search one instant at a time. nextInstantOffset gives the caller
 * the next time offset, and the caller computes the Sun and then the Moon. bodyComputed stores
 * each longitude and, after the Moon, runs the phase step. The phase step keeps the clock's
 * instant for the age, tests new and full moons for eclipses, writes a row for each named phase
 * and chooses the next step from the rounded elongation. Once the offset passes the run's
 * duration, closeCalendar prints the age and forecast and resets the rows for the next calendar,
 * while per-row keys keep unchanged rows from being printed again.
 */
#include "driver/moon_phases.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"

namespace nuvek {

namespace {

// The key that tells whether a row's event moved: minutes of the day and five-second steps.
int EventKey(const DateTimeFields& t) {
    // For example, 13 h 45 min 27 s gives 780 + 45 + IntDiv(27, 5), which is 830 with a quotient
    // of 5; the largest key, at 23:59:59, is 1439 + 11 = 1450.
    return t.hour * 60 + t.minute + static_cast<int>(IntDiv(t.second, 5));
}

// A row never printed yet: no event can have this key.
constexpr int kUnprintedKey = 14500;

} // namespace

std::string UnusableBodyText(const std::string& name) {
    return "Les éléments de " + name + " sont inutilisables.";
}

PhaseCalendarLine PhaseRowTexts(int row, const std::string& phaseName, const DateTimeFields& t) {
    DateRegisters date;
    date.calcYear = t.year;
    date.calcMonth = t.month;
    date.calcDay = t.day;
    WeekdayOf(date);
    const std::string weekday = weekdayNames[date.weekdayIndex];
    // Blanks after the name even out the proportional font's widths.
    const double blanks = RoundEven(22 - 2.6 * static_cast<double>(weekday.size()));
    PhaseCalendarLine line;
    line.row = row;
    line.phaseName = phaseName;
    line.weekdayText =
        "---- " + weekday + std::string(static_cast<std::size_t>(std::max(0.0, blanks)), ' ');
    line.dateText = "--- " + FormatNumber(t.day, " 00/") + FormatNumber(t.month, "00/") +
                    FormatNumber(t.year, "0000");
    line.timeText = " --- " + FormatNumber(t.hour, "00h") + FormatNumber(t.minute, "00m  UTC");
    return line;
}

void MoonPhases::restart(double scaleY, double moonMeanMotion) {
    // A mean motion that is not positive falls back to the member default, and a scale that is not
    // positive is treated as 1.
    moonMeanMotion_ = moonMeanMotion > 0 ? moonMeanMotion : 0.036600996;
    rowCount_ = MoonRows(scaleY > 0 ? scaleY : 1);
    durationDays_ = PhaseRunDurationDays(scaleY > 0 ? scaleY : 1, moonMeanMotion_);
    offsetDays_ = 0;
    firstInstant_ = true;
    row_ = 1;
    phaseStep_ = 0;
    lowerBound_ = -6;
    eclipses_ = EclipseSlots{};
    // There is one key per row, with index 0 unused. All keys start unprinted, so each row prints
    // at its first event.
    rowKeys_.assign(static_cast<std::size_t>(rowCount_ + 1), kUnprintedKey);
    agePrinted_ = false;
    lunationDays_ = 0;
    closings_ = 0;
    stopped_ = false;
}

void MoonPhases::requestRedraw() {
    // Once every key is unprinted again, the next event on each row differs from its key and is
    // printed, and the age line prints again at the next showAge.
    std::fill(rowKeys_.begin(), rowKeys_.end(), kUnprintedKey);
    agePrinted_ = false;
}

double MoonPhases::nextInstantOffset() {
    // Until the Moon's phase step clears firstInstant_, every call returns 0, the clock's own
    // instant.
    if (firstInstant_) return 0;
    // phaseStep_ is kept in step units; dividing by kPhaseStepUnitsPerDay turns it into days.
    offsetDays_ += phaseStep_ / kPhaseStepUnitsPerDay;
    // Closing resets the offset to 0 and sets firstInstant_ again, so after a close the next
    // calendar starts from the clock's instant.
    if (offsetDays_ > durationDays_) closeCalendar();
    return offsetDays_;
}

void MoonPhases::closeCalendar() {
    // The age line is printed here only when the calendar did not fill first; otherwise
    // calendarRow has already printed it.
    if (!agePrinted_) showAge();
    // With no eclipse recorded, the no-eclipse text is given the instant that lies the run's
    // duration plus half a day after today.
    const std::string forecast =
        eclipses_.announcement.empty()
            ? NoEclipseText({today_.dayNumber, today_.dayFraction + durationDays_ + 0.5})
            : EclipseAnnouncement(eclipses_);
    out_.printPhaseText(rowCount_, forecast);
    ++closings_;
    // The next calendar lasts until the new moon after the next lunation.
    durationDays_ = NextPhaseRunDurationDays(row1OffsetDays_, lunationDays_, rounded_);
    row_ = 1;
    offsetDays_ = 0;
    firstInstant_ = true;
    lowerBound_ = -6;
    // The eclipses found stay recorded: the next calendar announces them again.
}

void MoonPhases::showAge() {
    agePrinted_ = true;
    out_.printPhaseText(rowCount_ - 1,
                        MoonAgeText(MoonAgeDays(todayElongation_, lunationDays_), lunationDays_));
    out_.drawPhasePicture(todayElongation_);
}

bool MoonPhases::bodyComputed(int body, const EngineRegisters& eng) {
    if (stopped_) return false;
    if (!eng.positionValid) {
        stopped_ = true;
        // The message goes on row 1, and stopped_ makes every later call return false without
        // changing the state.
        out_.printPhaseText(1, UnusableBodyText(body == 1 ? kSunName : kMoonName));
        return false;
    }
    Body& b = body == 1 ? sun_ : moon_;
    // The longitude is stored as 360 minus the engine's value, the form ElongationDeg is given
    // here.
    b.eclipticLongitudeWestDeg = 360 - eng.eclipticLongitudeDeg;
    // The phase step uses the Sun longitude stored last, so at each instant the Sun is expected
    // before the Moon.
    if (body == 2) phaseStep(eng);
    return true;
}

void MoonPhases::phaseStep(const EngineRegisters& eng) {
    elongation_ = ElongationDeg(moon_.eclipticLongitudeWestDeg, sun_.eclipticLongitudeWestDeg);
    rounded_ = RoundedElongation(elongation_);
    const Instant now{eng.date.dayNumber, eng.date.dayFraction};
    if (firstInstant_) {
        // The first instant is the clock's: today's phase for the age and the picture.
        firstInstant_ = false;
        today_ = now;
        todayElongation_ = elongation_;
    }

    const std::string name = PhaseName(rounded_);
    // Only a rounded elongation of exactly 0 (new moon) or 180 (full moon) runs the eclipse test.
    if (rounded_ == 0 || rounded_ == 180) forecastEclipse(now, rounded_ == 180, eng.station);
    if (!name.empty()) calendarRow(name, eng);

    // The new-moon band follows the longitudes in whole degrees.
    lowerBound_ = PhaseLowerBound(ElongationDeg(RoundEven(moon_.eclipticLongitudeWestDeg),
                                                RoundEven(sun_.eclipticLongitudeWestDeg), -12));
    phaseStep_ = NextPhaseStep(rounded_, lowerBound_);
}

void MoonPhases::forecastEclipse(const Instant& syzygy, bool fullMoon,
                                 const StationRegisters& station) {
    const EclipseForecast eclipse = EclipseAt(syzygy, fullMoon);
    // Each kind is recorded at most once until restart clears eclipses_.
    if (eclipse.kind == EclipseKind::None || !EclipseSlotFree(eclipses_, eclipse.kind)) return;
    RecordEclipse(eclipses_, eclipse.kind,
                  FieldsOfInstant(eclipse.greatest.dayNumber, eclipse.greatest.dayFraction),
                  EclipseSeenFrom(eclipse, station));
    // Once the calendar is full, a forecast ends the search.
    if (row_ > lastPhaseRow()) offsetDays_ = durationDays_ + 1;
}

void MoonPhases::calendarRow(const std::string& phaseName, const EngineRegisters& eng) {
    const Instant now{eng.date.dayNumber, eng.date.dayFraction};
    // Phase rows stop at rowCount_ − 2, because rowCount_ − 1 holds the age line and rowCount_
    // holds the forecast. The advance below still applies once the rows are full, so the search
    // keeps testing syzygies for eclipses until the duration passes.
    if (row_ <= lastPhaseRow()) {
        const DateTimeFields t = FieldsOfInstant(now.dayNumber, now.dayFraction);
        const int key = EventKey(t);
        int& shown = rowKeys_[static_cast<std::size_t>(row_)];
        // A row is printed only when its event key differs from the one last printed there.
        if (key != shown) {
            shown = key;
            out_.printPhaseRow(PhaseRowTexts(row_, phaseName, t));
        }
        // Row 1's offset is what the next calendar's duration is computed from.
        if (row_ == 1) {
            row1Instant_ = now;
            row1OffsetDays_ = offsetDays_;
        }
        // Row 5 comes four phase events after row 1, so the two instants span one lunation.
        if (row_ == 5) lunationDays_ = LunationDays(row1Instant_, now);
        ++row_;
        // Filling the last phase row prints the age immediately, before the forecast closes the
        // calendar.
        if (row_ > lastPhaseRow() && !agePrinted_) showAge();
    }
    // Past the phase just found, on to the next one.
    offsetDays_ += CalendarAdvanceDays(moonMeanMotion_);
}

} // namespace nuvek
