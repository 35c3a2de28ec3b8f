// Eclipses at a new or a full moon, from the true places of the Sun and the Moon: the
// geometry of the Moon's shadow on the Earth and of the Earth's shadow on the Moon.
#pragma once

#include "core/calendar.h"
#include "core/observer.h"

namespace nuvek {

enum class EclipseKind { None, Solar, LunarPenumbral, LunarPartial, LunarTotal };

struct EclipseForecast {
    EclipseKind kind = EclipseKind::None;
    Instant greatest; // UTC, the least separation of the discs (or of the Moon and the shadow)
};

// The eclipse due at the new moon (fullMoon false) or full moon found at `syzygy`: the
// separation is followed for half a day either side to its least value. A solar eclipse
// when the Sun and the Moon seen from the Earth's centre come closer than their apparent
// radii plus the difference of their horizontal parallaxes (the penumbra touches the
// Earth); a lunar one when the Moon comes closer to the shadow's axis than its radius plus
// the penumbra's, with Danjon's enlargement of the shadow by 1/100 of the parallax.
EclipseForecast EclipseAt(const Instant& syzygy, bool fullMoon);

// Whether the station sees the eclipse: a lunar one while the Moon is up at its greatest
// phase; a solar one when, within three hours of the greatest phase, the Sun is up and the
// Moon's disc seen from the station covers part of it (most solar eclipses are seen from a
// small part of the Earth only).
bool EclipseSeenFrom(const EclipseForecast& eclipse, const StationRegisters& station);

} // namespace nuvek
