// The Moon-phase month view's search: after the Sun (body 1) and the Moon (body 2) were
// computed at an instant, the elongation decides the next time step, the phase events fill
// the calendar rows (the phases are the Moon's longitude on the ecliptic 0°, 90°, 180° and
// 270° from the Sun's), the new and full moons are tested for eclipses, and once the calendar
// is full the Moon's age and the eclipse forecast close it. The calculation cycle and the
// batch mode both run it; what it shows goes to the table output.
#pragma once

#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/orbit.h"
#include "core/sunmoon.h"
#include "driver/displays.h"

namespace nuvek {

class MoonPhases {
public:
    explicit MoonPhases(TableOutput& out) : out_(out) {}

    // The calendar from row 1 at the clock's instant: the run lasts 1.9 × scaleY lunar
    // revolutions and holds MoonRows(scaleY) rows.
    void restart(double scaleY, double moonMeanMotion);
    // The rows, the age line and the picture are shown again at their next event.
    void requestRedraw();
    // The time offset of the next instant, days: 0 at the first, then the phase step;
    // past the run's duration the forecast line closes the calendar and it starts again.
    double nextInstantOffset();
    // Body 1 ("Soleil") or 2 ("Lune") was computed at the instant; after the Moon the phase
    // step runs. False when the body's set cannot be placed: the search stops.
    bool bodyComputed(int body, const EngineRegisters& engine);

    // How many times the forecast line closed the calendar.
    int closings() const { return closings_; }
    bool stopped() const { return stopped_; }
    int rowCount() const { return rowCount_; }
    double durationDays() const { return durationDays_; }
    float elongation() const { return elongation_; }
    float lunationDays() const { return lunationDays_; }

private:
    struct Body {
        double eclipticLongitudeWestDeg = 0;
    };
    void phaseStep(const EngineRegisters& engine);
    // At a new or full moon: the eclipse due then, recorded once of each kind.
    void forecastEclipse(const Instant& syzygy, bool fullMoon, const StationRegisters& station);
    void calendarRow(const std::string& phaseName, const EngineRegisters& engine);
    void closeCalendar();
    void showAge();
    int lastPhaseRow() const { return rowCount_ - 2; }

    TableOutput& out_;
    int rowCount_ = 8;
    double moonMeanMotion_ = 0.036600996;
    double durationDays_ = 0;
    double offsetDays_ = 0;
    bool firstInstant_ = true;
    int row_ = 1;
    float phaseStep_ = 0;
    float lowerBound_ = -6;
    float elongation_ = 0;
    float rounded_ = 0;
    float todayElongation_ = 0;
    float lunationDays_ = 0;
    Instant today_;
    Instant row1Instant_;
    double row1OffsetDays_ = 0;
    EclipseSlots eclipses_;
    std::vector<int> rowKeys_;
    bool agePrinted_ = false;
    Body sun_, moon_;
    int closings_ = 0;
    bool stopped_ = false;
};

// The message of a Sun or Moon set that the engine cannot compute.
std::string UnusableBodyText(const std::string& name);

// The texts of a calendar row as PhaseCalendarRow composes them.
PhaseCalendarLine PhaseRowTexts(int row, const std::string& phaseName, const DateTimeFields& t);

} // namespace nuvek
