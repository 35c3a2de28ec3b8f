// Cost of the orbit engine: one full step (AdvanceFromEpoch -> CountRevolutions ->
// ComputeRates -> ComputePosition) for a low, a geostationary and a highly eccentric
// orbit, and a 24-hour sweep of 15 satellites at one-second steps.
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/eclipse.h"
#include "core/observer.h"
#include "core/orbit.h"
#include "core/sunmoon.h"
#include "files/bulletin.h"

namespace nuvek {
namespace {

class CollectSets : public BulletinConsumer {
public:
    bool wantSet(const SetIdentity&, SetFormat) override { return true; }
    bool takeSet(const BulletinSet& set) override {
        sets.push_back(set.elements);
        sets.back().beaconFrequency = 145.9;
        sets.back().sizeFactor = 1;
        return true;
    }
    std::vector<SatelliteElements> sets;
};

std::vector<SatelliteElements> ReadBulletin(const char* file) {
    std::ifstream in(std::string(NUVEK_REPO_DATA) + "/bulletins/" + file, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("no bulletin ") + file);
    CollectSets collect;
    ReadSets(in, collect);
    return collect.sets;
}

const std::vector<SatelliteElements>& AmateurSets() {
    static const std::vector<SatelliteElements> sets = ReadBulletin("AMATEUR.TXT");
    return sets;
}

const SatelliteElements& FirstSet(const std::function<bool(const SatelliteElements&)>& wanted) {
    for (const SatelliteElements& e : AmateurSets())
        if (wanted(e)) return e;
    throw std::runtime_error("no such set in AMATEUR.TXT");
}

EngineRegisters Start(const SatelliteElements& elements) {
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
    return r;
}

constexpr double kSecond = 1.0 / 86400;

void StepOf(benchmark::State& state, const SatelliteElements& elements) {
    EngineRegisters r = Start(elements);
    std::int64_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeStep(r, static_cast<double>(k++) * kSecond));
        benchmark::DoNotOptimize(r.bodyAzimuth);
        benchmark::DoNotOptimize(r.bodyElevation);
        if (k == 86400 * 30) k = 0;
    }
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
    std::vector<SatelliteElements> sats(AmateurSets().begin(), AmateurSets().begin() + 15);
    for (auto _ : state) {
        for (const SatelliteElements& e : sats) {
            EngineRegisters r = Start(e);
            for (int s = 0; s < 86400; ++s)
                benchmark::DoNotOptimize(ComputeStep(r, s * kSecond));
            benchmark::DoNotOptimize(r.bodyElevation);
        }
    }
    state.SetItemsProcessed(state.iterations() * 15 * 86400);
}

BENCHMARK(BM_StepLowOrbit);
BENCHMARK(BM_StepGeostationary);
BENCHMARK(BM_StepHighlyEccentric);
BENCHMARK(BM_StepMoon);
BENCHMARK(BM_StepSun);
BENCHMARK(BM_EclipseAtFullMoon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep15SatellitesOneDay)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nuvek

BENCHMARK_MAIN();
