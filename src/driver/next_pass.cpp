/*
 * Keeps one pass entry per table satellite and turns the entries into countdown texts.
 * noteSatellite runs FindNextPass only at a satellite's first placement, after its stored pass has
 * ended, or an hour after a search that found none. countdown only reads the entries.
 */
#include "driver/next_pass.h"

#include "core/orbit.h"

#include <cstdio>

namespace nuvek {

namespace {
constexpr long kLookAgainSeconds = 3600;
} // namespace

std::string CountdownText(bool inPass, long seconds) {
    // A negative count shows as zero.
    const long s = seconds < 0 ? 0 : seconds;
    char text[64];
    // For example, 18429 s gives 5 h, 18429 / 60 % 60 = 7 min and 9 s.
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%s dans %ld h %02ld min %02ld s", inPass ? "LOS" : "AOS",
                      s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%s dans %ld min %02ld s", inPass ? "LOS" : "AOS", s / 60,
                      s % 60);
    return text;
}

void PassWatch::clear() {
    entries_.fill(Entry{});
}

void PassWatch::noteSatellite(int i, const EngineRegisters& body, const DateTimeFields& utc,
                              double captureMinDeg) {
    Entry& e = entries_[Index(i)];
    e.up = body.positionValid && body.bodyElevation >= captureMinDeg;
    const bool over = e.pass && SecondsBetween(e.pass->losUtc, utc) >= 0;
    const bool lookAgain = !e.pass && SecondsBetween(e.searchedUtc, utc) >= kLookAgainSeconds;
    // There is no new search while the stored pass is pending or under way, or within an hour of a
    // search that found nothing.
    if (e.searched && !over && !lookAgain) return;
    e.searched = true;
    e.searchedUtc = utc;
    e.pass = FindNextPass(body, utc, captureMinDeg);
}

std::string PassWatch::countdown(int followed, const SatelliteTable& table,
                                 const DateTimeFields& utc) const {
    if (followed > 0) {
        const Entry& e = entries_[Index(followed)];
        if (!e.searched) return {};
        // With no pass found, the elevation at the last placement tells a body that stays up from
        // one that does not rise.
        if (!e.pass) return e.up ? "Toujours visible" : "Pas de passage avant 24 h";
        const long toAos = SecondsBetween(utc, e.pass->aosUtc);
        // While the AOS is still ahead the count runs to it; otherwise the pass is under way and
        // the count runs to LOS.
        return toAos > 0 ? CountdownText(false, toAos)
                         : CountdownText(true, SecondsBetween(utc, e.pass->losUtc));
    }
    int next = 0;
    long soonest = 0;
    for (int i = 1; i <= table.count; ++i) {
        const Entry& e = entries_[Index(i)];
        const std::string& name = table.names[Index(i)];
        if (!e.pass || name == kSunName || name == kMoonName) continue;
        const long toAos = SecondsBetween(utc, e.pass->aosUtc);
        // Only passes not yet begun compete, and on equal times the lower index is kept.
        if (toAos > 0 && (next == 0 || toAos < soonest)) {
            next = i;
            soonest = toAos;
        }
    }
    return next == 0 ? std::string() : table.names[Index(next)] + " : " + CountdownText(false, soonest);
}

} // namespace nuvek
