// Cost of the orbit engine: one full step (AdvanceFromEpoch -> CountRevolutions ->
// ComputeRates -> ComputePosition) for a low, a geostationary and a highly eccentric
// orbit on either model, and a 24-hour sweep of 15 satellites at one-second steps.
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/eclipse.h"
#include "core/observer.h"
#include "core/orbit.h"
#include "core/sunmoon.h"
#include "files/bulletin.h"
#include "files/published_records.h"

namespace nuvek {
namespace {

// Consumer that wants every set the bulletin offers and keeps them in reading order; sets and
// published are filled together, so index k of one always belongs with index k of the other.
class CollectSets : public BulletinConsumer {
public:
    bool wantSet(const SetIdentity&, SetFormat) override { return true; }
    // Each kept set gets the same beacon frequency and size factor whatever the bulletin holds,
    // and a published record, possibly empty, built from its name and publication data; returning
    // true lets the reader go on.
    bool takeSet(const BulletinSet& set) override {
        sets.push_back(set.elements);
        sets.back().beaconFrequency = 145.9;
        sets.back().sizeFactor = 1;
        published.push_back(PublishedSetOfRecord({set.elements.name, set.published}));
        return true;
    }
    std::vector<SatelliteElements> sets;
    std::vector<std::optional<PublishedSet>> published; // beside each set
};

// Opens the bulletin under NUVEK_REPO_DATA/bulletins in binary mode and throws when it cannot be
// opened, so a missing file stops the benchmark instead of timing an empty list.
CollectSets ReadBulletin(const char* file) {
    std::ifstream in(std::string(NUVEK_REPO_DATA) + "/bulletins/" + file, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("no bulletin ") + file);
    CollectSets collect;
    ReadSets(in, collect);
    return collect;
}

// Function-local static: the bulletin is read once, on the first call, and shared by every
// benchmark below.
const CollectSets& AmateurSets() {
    static const CollectSets sets = ReadBulletin("AMATEUR.TXT");
    return sets;
}

using Wanted = std::function<bool(const SatelliteElements&)>;

// Returns the first index in reading order whose set passes the test; throws when none does, so
// every benchmark that uses it runs on a real set.
std::size_t FirstIndex(const Wanted& wanted) {
    const auto& sets = AmateurSets().sets;
    for (std::size_t k = 0; k < sets.size(); ++k)
        if (wanted(sets[k])) return k;
    throw std::runtime_error("no such set in AMATEUR.TXT");
}

const SatelliteElements& FirstSet(const Wanted& wanted) {
    return AmateurSets().sets[FirstIndex(wanted)];
}

// Builds registers for a fixed station and a fixed start instant. AdvanceFromEpoch is handed
// r.date.nowDayNumber and nowFraction as they stand once ConvertStartInstant has run, so the order
// of these calls matters. With published given, the registers also carry its SGP4 set and its
// epoch in days since 1950.
EngineRegisters Start(const SatelliteElements& elements,
                      const std::optional<Sgp4Elements>& published = std::nullopt) {
    Station station;
    station.latitude = 48.85F;
    station.longitude = -2.35F;
    station.antennaAltitude = 35;
    EngineRegisters r;
    r.station = PrepareStation(station);
    LoadElements(r, elements.name, elements);
    ConvertEpoch(r);
    ConvertStartInstant(r, {2026, 8, 16, 0, 0, 0});
    AdvanceFromEpoch(r.date, r.date.nowDayNumber, r.date.nowFraction, 0);
    PrepareSatellite(r);
    if (published) {
        r.sgp4.emplace(*published);
        r.sgp4EpochDaysSince1950 = published->epochDaysSince1950;
    }
    return r;
}

// One second as a fraction of a day: 90 steps give 90/86400 ≈ 0.00104 day.
constexpr double kSecond = 1.0 / 86400;

// The registers are prepared once, outside the timing; each iteration computes the instant k
// seconds after the start, and DoNotOptimize keeps the results so the step is not dropped. k
// returns to 0 at 86400 × 30 = 2 592 000, so the offsets never pass thirty days.
void StepOf(benchmark::State& state, const SatelliteElements& elements,
            const std::optional<Sgp4Elements>& published = std::nullopt) {
    EngineRegisters r = Start(elements, published);
    std::int64_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeStep(r, static_cast<double>(k++) * kSecond));
        benchmark::DoNotOptimize(r.bodyAzimuth);
        benchmark::DoNotOptimize(r.bodyElevation);
        if (k == 86400 * 30) k = 0;
    }
    // One item per iteration, so the reported rate is steps per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_StepLowOrbit(benchmark::State& state) {
    StepOf(state, FirstSet([](const SatelliteElements& e) { return e.meanMotion > 15.4; }));
}
void BM_StepGeostationary(benchmark::State& state) {
    StepOf(state,
           FirstSet([](const SatelliteElements& e) { return IsGeostationary(e.meanMotion); }));
}
void BM_StepHighlyEccentric(benchmark::State& state) {
    StepOf(state, FirstSet([](const SatelliteElements& e) { return e.eccentricity > 0.5; }));
}

// The same orbits on SGP4/SDP4 from their published sets.
void Sgp4StepOf(benchmark::State& state, const Wanted& wanted) {
    // The same index reaches into published, which CollectSets fills alongside sets.
    const std::size_t k = FirstIndex(wanted);
    const auto& published = AmateurSets().published[k];
    // Throws when that set came with no published record.
    if (!published) throw std::runtime_error("no published set");
    StepOf(state, AmateurSets().sets[k], published->sgp4);
}
void BM_Sgp4StepLowOrbit(benchmark::State& state) {
    Sgp4StepOf(state, [](const SatelliteElements& e) { return e.meanMotion > 15.4; });
}
void BM_Sdp4StepGeostationary(benchmark::State& state) {
    Sgp4StepOf(state, [](const SatelliteElements& e) { return IsGeostationary(e.meanMotion); });
}
void BM_Sdp4StepHighlyEccentric(benchmark::State& state) {
    Sgp4StepOf(state, [](const SatelliteElements& e) { return e.eccentricity > 0.5; });
}

// The Sun and the Moon from the ephemeris: one step each, as the real-time table and the
// phase search take them.
void BM_StepMoon(benchmark::State& state) {
    StepOf(state, DefaultMoonElements(MoonSetUse::PhaseMode, 365.2422));
}
void BM_StepSun(benchmark::State& state) {
    StepOf(state, DefaultSunElements());
}

// The eclipse test of a full moon: the least separation searched, the shadow's geometry.
void BM_EclipseAtFullMoon(benchmark::State& state) {
    const Instant fullMoon = InstantOf({2026, 8, 28, 4, 18, 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(EclipseAt(fullMoon, true));
}

// As the calculation cycle runs a prediction: each satellite prepared, then stepped over
// the whole day.
void BM_Sweep15SatellitesOneDay(benchmark::State& state) {
    // Copies the first 15 sets in reading order before the timing starts.
    const auto& all = AmateurSets().sets;
    std::vector<SatelliteElements> sats(all.begin(), all.begin() + 15);
    for (auto _ : state) {
        for (const SatelliteElements& e : sats) {
            // Start runs inside the timed loop, so each satellite's preparation is part of the
            // cost.
            EngineRegisters r = Start(e);
            // Offsets 0 to 86 399 seconds: one day in one-second steps.
            for (int s = 0; s < 86400; ++s)
                benchmark::DoNotOptimize(ComputeStep(r, s * kSecond));
            benchmark::DoNotOptimize(r.bodyElevation);
        }
    }
    // Each iteration counts 15 × 86 400 = 1 296 000 steps.
    state.SetItemsProcessed(state.iterations() * 15 * 86400);
}

BENCHMARK(BM_StepLowOrbit);
BENCHMARK(BM_StepGeostationary);
BENCHMARK(BM_StepHighlyEccentric);
BENCHMARK(BM_Sgp4StepLowOrbit);
BENCHMARK(BM_Sdp4StepGeostationary);
BENCHMARK(BM_Sdp4StepHighlyEccentric);
BENCHMARK(BM_StepMoon);
BENCHMARK(BM_StepSun);
BENCHMARK(BM_EclipseAtFullMoon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep15SatellitesOneDay)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nuvek

BENCHMARK_MAIN();
