// The orbit model as the calculation cycle applies it: SGP4 on the published sets, the
// Keplerian model kept for a satellite without one, and the sets SGP4 refuses or finds decayed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/orbit.h"
#include "driver_fixture.h"

namespace nuvek::test {
namespace {

constexpr LocalDateTime kDayStart{2026, 8, 16, 0, 0, 0, 0};
// 2026-08-16 0 h UTC is Julian date 2461268.5; SGP4 counts days from 2433281.5.
constexpr double kDayStartSince1950 = 27987.0;

int IndexOf(const Program& p, const std::string& name) {
    for (int i = 1; i <= p.table.count; ++i)
        if (p.table.names[i] == name) return i;
    ADD_FAILURE() << name << " is not in list A";
    return 0;
}

// A 2005 rocket body on a 16.46 rev/day orbit with a strong drag term: SGP4 finds it decayed
// about 51 minutes after its epoch.
Sgp4Elements DecayingSet(double epochDaysSince1950) {
    return {epochDaysSince1950, 0.24476e-3, 16.46015938, 0.0303955, 96.4736,
            157.9986,           244.0492,   110.6523};
}

// List A of the default installation on SGP4, where Ao-7 lost its published set (entered by
// hand), Ao-10's set has an eccentricity SGP4 refuses and Fo-29's set is a satellite that
// decays `decayMinutes` after the day's start.
Program ModelProgram(OrbitModel model, double decayMinutes) {
    Program p = DefaultProgram('A');
    p.station.orbitModel = model;
    p.table.publishedSets[IndexOf(p, "Ao-7")].reset();
    p.table.publishedSets[IndexOf(p, "Ao-10")]->eccentricity = 1.2;
    p.table.publishedSets[IndexOf(p, "Fo-29")] =
        DecayingSet(kDayStartSince1950 + (decayMinutes - 51) / 1440);
    return p;
}

struct RealTimeRun {
    Program program;
    FakeClock clock{kDayStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingDisplay display{clock};
    CalculationCycle cycle{program, pump, beep, display.displays()};

    explicit RealTimeRun(Program p) : program(std::move(p)) {
        program.run.calcMode = RealTime;
        program.run.predictionRun = false;
    }
    // The last line of each satellite after `seconds` of program time.
    std::map<std::string, RealTimeLine> lastLines(int seconds) {
        pump.after(seconds * 1000LL, [this] { pump.requestExit(0); });
        EXPECT_THROW(cycle.run(), ProgramExit);
        std::map<std::string, RealTimeLine> last;
        for (const auto& [at, line] : display.realTimeLines)
            last[line.name] = line;
        return last;
    }
};

TEST(OrbitModelTest, RealTimeTableMarksKeplerianSatellitesAndSaysWhySgp4RefusedASet) {
    RealTimeRun sgp4(ModelProgram(OrbitModel::Sgp4, -10));
    auto lines = sgp4.lastLines(3);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(sgp4.program.table.count));
    for (const auto& [name, line] : lines) {
        EXPECT_EQ(line.keplerian, name == "Ao-7") << name;
        EXPECT_TRUE(std::isfinite(line.azimuth) && std::isfinite(line.elevation) &&
                    std::isfinite(line.range) && std::isfinite(line.doppler))
            << name;
    }
    EXPECT_EQ(lines["Ao-10"].refusal,
              "éléments refusés par SGP4 (excentricité ou valeurs hors limites)");
    EXPECT_LT(lines["Ao-10"].altitude, 10);
    // A decayed satellite reads as decayed, without a refusal.
    EXPECT_EQ(lines["Fo-29"].refusal, "");
    EXPECT_LT(lines["Fo-29"].altitude, 10);
    EXPECT_GT(lines["Iss"].altitude, 350);
    EXPECT_EQ(lines["Iss"].refusal, "");

    // The Keplerian model marks nobody and places every set of the list.
    RealTimeRun kepler(ModelProgram(OrbitModel::Kepler, -10));
    for (const auto& [name, line] : kepler.lastLines(3)) {
        EXPECT_FALSE(line.keplerian) << name;
        EXPECT_EQ(line.refusal, "") << name;
        if (name != "Lune" && name != "Soleil") {
            EXPECT_GT(line.altitude, 300) << name;
        }
    }
}

TEST(OrbitModelTest, TheRotorIsNeverSentWhereSgp4CouldNotPlaceTheSatellite) {
    for (const char* name : {"Ao-10", "Fo-29"}) {
        RealTimeRun run(ModelProgram(OrbitModel::Sgp4, -10));
        run.program.station.rotorConnected = 1;
        run.program.run.selectedSatellite = name;
        run.lastLines(3);
        EXPECT_TRUE(run.display.rotorPublished.empty()) << name;
        ASSERT_FALSE(run.display.rotorTexts.empty()) << name;
        EXPECT_EQ(run.display.rotorTexts.back(), kNoRotorData) << name;
    }
}

// The orbit list of one satellite over a day on SGP4: what it reported as decayed or refused,
// and how many passes it listed.
struct OrbitList {
    std::vector<std::string> decays;
    std::size_t passes = 0;
};
OrbitList OrbitListOf(const std::string& name, double decayMinutes) {
    Program program = ModelProgram(OrbitModel::Sgp4, decayMinutes);
    program.run.calcMode = AccessibleOrbits;
    program.run.durationHours = 24;
    program.run.predictionRun = true;
    program.run.improvedPrecision = true;
    program.run.selectedSatellite = name;
    FakeClock clock{kDayStart};
    HeadlessEventPump pump{clock};
    RecordingBeep beep;
    RecordingDisplay recorded{clock};
    recorded.rows = 10000;
    CalculationCycle cycle{program, pump, beep, recorded.displays()};
    cycle.begin();
    cycle.sweep();
    return {recorded.decays, recorded.acquisitions.size()};
}

TEST(OrbitModelTest, APredictionReportsARefusedOrDecayingSetOnceAndStops) {
    const OrbitList refused = OrbitListOf("Ao-10", -10);
    EXPECT_EQ(refused.decays,
              std::vector<std::string>{
                  "Ao-10: éléments refusés par SGP4 (excentricité ou valeurs hors limites)"});
    EXPECT_EQ(refused.passes, 0u);

    // Decaying within the day: reported once as decayed, not as refused.
    const OrbitList decaying = OrbitListOf("Fo-29", 9 * 60);
    EXPECT_EQ(decaying.decays, std::vector<std::string>{"Fo-29"});
}

} // namespace
} // namespace nuvek::test
