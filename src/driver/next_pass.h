// The real-time countdown to the followed satellite's next acquisition or loss of signal,
// or with none followed to the next satellite of the table to rise, from the passes that the
// same whole-second search as the orbit list finds.
#pragma once

#include "core/pass_search.h"
#include "core/records.h"

#include <array>
#include <optional>
#include <string>

namespace nuvek {

// "AOS dans 12 min 34 s" before a pass, "LOS dans 3 min 02 s" during it; hours when there
// are any ("AOS dans 5 h 07 min 09 s").
std::string CountdownText(bool inPass, long seconds);

// The pass of each satellite of the table, searched when the satellite is first computed and
// again once that pass is over; a body that does not come up is looked at again an hour later.
class PassWatch {
public:
    // A new calculation: the elements, the station or the model may have changed.
    void clear();
    // Satellite i has just been placed at `utc` (the engine's registers after that step).
    void noteSatellite(int i, const EngineRegisters& body, const DateTimeFields& utc,
                       double captureMinDeg);
    // The pass under way or to come of satellite i, when one was found.
    const std::optional<PassTrack>& pass(int i) const { return entries_[Index(i)].pass; }
    // The countdown of satellite `followed`, or with 0 that of the next satellite of the table
    // to rise, preceded by its name ("" when none rises within the search).
    std::string countdown(int followed, const SatelliteTable& table,
                          const DateTimeFields& utc) const;

private:
    struct Entry {
        bool searched = false;
        DateTimeFields searchedUtc;
        std::optional<PassTrack> pass;
        bool up = false; // at or above the capture elevation when last placed
    };
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    std::array<Entry, SatelliteTable::capacity + 1> entries_{};
};

} // namespace nuvek
