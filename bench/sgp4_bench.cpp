// Steps per second of the SGP4/SDP4 propagator on one core: a week of one-minute steps from the
// epoch, for a low orbit (SGP4) and for the two resonances of the deep-space branch. The same
// sets and steps run under satellite.js in sgp4_vs_satellitejs.sh.
#include <benchmark/benchmark.h>

#include "core/sgp4.h"

namespace nuvek {
namespace {

constexpr int kStepCount = 7 * 1440 + 1;

struct BenchSet {
    const char* name;
    Sgp4Elements elements;
};

// ISS 2019-12-09; MOLNIYA 2-14 and ITALSAT 2 from the 2006 verification set (the two-line
// forms are in satellitejs/propagate_rate.mjs).
const BenchSet kSets[] = {
    {"Sgp4/Iss",
     {25545.69339541, 0.38792e-4, 15.50103472, 0.0007417, 51.6439, 211.2001, 17.6667, 85.6398}},
    {"Sdp4/Molniya12h",
     {20630.33215444, 0.11873e-3, 2.00491383, 0.6877146, 64.1586, 279.0717, 264.7651, 20.2257}},
    {"Sdp4/Geo24h",
     {20631.04061740, 0.10000e-3, 1.00778054, 0.0026640, 3.8536, 80.0121, 311.0977, 48.3000}},
};

void PropagateAWeek(benchmark::State& state, const Sgp4Elements& elements) {
    Sgp4Propagator propagator(elements);
    for (auto _ : state) {
        for (int minute = 0; minute < kStepCount; ++minute) {
            const Sgp4State s = propagator.at(minute);
            benchmark::DoNotOptimize(s);
        }
    }
    state.SetItemsProcessed(state.iterations() * kStepCount);
}

const bool kRegistered = [] {
    for (const BenchSet& set : kSets)
        benchmark::RegisterBenchmark(set.name, PropagateAWeek, set.elements);
    return true;
}();

} // namespace
} // namespace nuvek

BENCHMARK_MAIN();
