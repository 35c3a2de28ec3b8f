// The SGP4 model of the program against an independent one at test time: python-sgp4
// (Debian's python3-sgp4) on the same published records, with look angles made the usual way
// (tests/support/sgp4_reference.py), over the week that follows the sets' epoch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/orbit.h"
#include "driver_fixture.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// The day of the published sets' epochs, 0 h UTC (the station's offset is 0), and a week.
constexpr LocalDateTime kWeekStart{2026, 8, 16, 0, 0, 0, 0};
constexpr const char* kWeekStartText = "2026-08-16T00:00:00";
constexpr double kWeekHours = 168;
// The orbit list follows a pass in progress at the end of the week to its end, and gives up a
// body that never sets a day later: the reference looks that far.
constexpr double kReferenceHours = kWeekHours + 24;
// A pass rising within the last steps of the week is not listed: only the crossings before this
// are owed by the list.
constexpr double kOwedSeconds = (kWeekHours - 1) * 3600;
constexpr double kLookStepSeconds = 7 * 60;

// The satellites of list A that have a published set: all but the Moon.
std::vector<int> PublishedSatellites(const Program& p) {
    std::vector<int> found;
    for (int i = 1; i <= p.table.count; ++i)
        if (p.table.publishedSets[i]) found.push_back(i);
    return found;
}

// The reference's arguments after its command: the published records, the station as the
// program holds it (single-precision values widened, longitude East) and the week's start.
std::string ReferenceArguments(const Program& p) {
    char station[100];
    std::snprintf(station, sizeof station, "' %.9g %.9g %d ", double(p.station.latitude),
                  -double(p.station.longitude), int(p.station.antennaAltitude));
    return "'" + repoData("default/nuvek/elements/satnom1.csv").string() + station + kWeekStartText;
}

// The arc between two azimuths, degrees, whichever way round.
double AzimuthDifference(double a, double b) {
    const double d = std::fabs(std::fmod(a - b, 360.0));
    return std::min(d, 360 - d);
}

struct LookDifferences {
    double elevationDeg = 0;
    // The azimuth's difference as an arc of the sky, Δaz·cos(el).
    double azimuthArcDeg = 0;
    std::string elevationWhere, azimuthWhere;
    int compared = 0;
};

// The worst differences from the reference of the engine's look angles, every 7 minutes of the
// week, for the satellites of list A with a published set propagated by `model`.
LookDifferences LookAnglesAgainstReference(OrbitModel model) {
    const Program p = DefaultProgram('A');
    const std::vector<int> satellites = PublishedSatellites(p);
    const int samples = static_cast<int>(kWeekHours * 3600 / kLookStepSeconds);
    std::ostringstream input;
    for (int i : satellites)
        for (int k = 0; k <= samples; ++k)
            input << p.table.names[i] << ' ' << k * kLookStepSeconds << '\n';
    std::istringstream reference(
        PythonReference("sgp4_reference.py", "look " + ReferenceArguments(p), input.str()));
    LookDifferences worst;
    for (int i : satellites) {
        EngineRegisters eng;
        eng.station = PrepareStation(p.station);
        PrepareBody(eng, p.table.names[i], p.table.elements[i], kWeekStart.fields(),
                    ModelSet(p.table, i, model));
        for (int k = 0; k <= samples; ++k) {
            double azimuth = 0, elevation = 0;
            if (!(reference >> azimuth >> elevation)) {
                ADD_FAILURE() << "the reference gave no look angles for " << p.table.names[i];
                return worst;
            }
            ComputeStep(eng, k * kLookStepSeconds / 86400);
            const std::string where =
                p.table.names[i] + " at " + std::to_string(k * kLookStepSeconds / 60) + " min";
            // Near the zenith a displacement of metres swings the azimuth by any amount (at
            // the zenith it has no value): the azimuth's error is the arc it spans on the sky,
            // which stays meaningful at every elevation.
            const double arc =
                AzimuthDifference(eng.bodyAzimuth, azimuth) * std::cos(elevation * kDegToRad);
            const double dElevation = std::fabs(eng.bodyElevation - elevation);
            if (dElevation > worst.elevationDeg) {
                worst.elevationDeg = dElevation;
                worst.elevationWhere = where;
            }
            if (arc > worst.azimuthArcDeg) {
                worst.azimuthArcDeg = arc;
                worst.azimuthWhere = where;
            }
            ++worst.compared;
        }
    }
    return worst;
}

// Every crossing of the capture elevation over the reference's span, by satellite.
std::map<std::string, std::vector<Crossing>> ReferenceCrossings(const Program& p,
                                                                const std::vector<int>& chosen) {
    std::string arguments = "passes " + ReferenceArguments(p) + " " +
                            std::to_string(kReferenceHours) + " " +
                            std::to_string(p.station.captureMinElevation);
    for (int i : chosen)
        arguments += " " + p.table.names[i];
    std::istringstream reference(PythonReference("sgp4_reference.py", arguments));
    std::map<std::string, std::vector<Crossing>> found;
    std::string name, kind;
    double seconds = 0;
    while (reference >> name >> kind >> seconds)
        found[name].push_back({seconds, kind == "aos"});
    return found;
}

struct MatchedCrossing {
    double lateSeconds = 0; // listed − reference
    std::string listed;
};

struct PassDifferences {
    std::vector<MatchedCrossing> matched;
    std::vector<std::string> missed, extra;
};

// Each listed crossing against the reference's nearest one of the same direction (within
// `matchSeconds`, else it is extra); the reference's crossings within the week that nothing
// listed matches are missed.
PassDifferences CompareCrossings(const std::vector<Crossing>& listed,
                                 const std::vector<Crossing>& reference, double matchSeconds) {
    PassDifferences d;
    const auto nearest = [matchSeconds](const Crossing& c, const std::vector<Crossing>& among) {
        const Crossing* best = nullptr;
        for (const Crossing& o : among)
            if (o.rising == c.rising && std::fabs(o.seconds - c.seconds) <= matchSeconds &&
                (!best || std::fabs(o.seconds - c.seconds) < std::fabs(best->seconds - c.seconds)))
                best = &o;
        return best;
    };
    const auto text = [](const Crossing& c) {
        return std::string(c.rising ? "AOS " : "LOS ") + std::to_string(c.seconds) + " s";
    };
    for (const Crossing& c : listed) {
        if (const Crossing* r = nearest(c, reference))
            d.matched.push_back({c.seconds - r->seconds, text(c)});
        else
            d.extra.push_back(text(c));
    }
    for (const Crossing& r : reference)
        if (r.seconds < kOwedSeconds && !nearest(r, listed)) d.missed.push_back(text(r));
    return d;
}

class Sgp4ReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = PythonReferenceMissing("sgp4.api", "python3-sgp4");
        if (!missing.empty()) FAIL() << missing;
    }
};

TEST_F(Sgp4ReferenceTest, LookAnglesMatchPythonSgp4OverAWeek) {
    const LookDifferences worst = LookAnglesAgainstReference(OrbitModel::Sgp4);
    // 13 satellites, a week every 7 minutes.
    EXPECT_EQ(worst.compared, 13 * 1441);
    EXPECT_LE(worst.elevationDeg, 0.01) << worst.elevationWhere;
    EXPECT_LE(worst.azimuthArcDeg, 0.01) << worst.azimuthWhere;
}

TEST_F(Sgp4ReferenceTest, TheOrbitListGivesEveryPassOfPythonSgp4ToTheSecond) {
    Program p = DefaultProgram('A');
    // A geostationary satellite has no passes.
    std::vector<int> moving;
    for (int i : PublishedSatellites(p))
        if (!IsGeostationary(p.table.elements[i].meanMotion)) moving.push_back(i);
    ASSERT_EQ(moving.size(), 12u);
    const auto reference = ReferenceCrossings(p, moving);
    ASSERT_FALSE(reference.empty()) << "the SGP4 reference gave no passes";
    for (const bool improvedPrecision : {false, true})
        for (int i : moving) {
            const std::string& name = p.table.names[i];
            const auto passes = reference.find(name);
            ASSERT_NE(passes, reference.end()) << name;
            const PassDifferences d = CompareCrossings(
                ListedCrossings(name, OrbitModel::Sgp4, improvedPrecision, kWeekStart, kWeekHours),
                passes->second, 60);
            const std::string where = name + (improvedPrecision ? ", improved precision" : "");
            EXPECT_TRUE(d.missed.empty())
                << where << ": " << d.missed.size() << " missed, first " << d.missed.front();
            EXPECT_TRUE(d.extra.empty())
                << where << ": " << d.extra.size() << " extra, first " << d.extra.front();
            ASSERT_GT(d.matched.size(), 4u) << where;
            // The list gives the first whole second at which the satellite has crossed; the
            // reference halves to the millisecond, and the two models agree to a fraction of it.
            for (const MatchedCrossing& m : d.matched) {
                EXPECT_GE(m.lateSeconds, -0.01) << where << ": " << m.listed;
                EXPECT_LE(m.lateSeconds, 1.01) << where << ": " << m.listed;
            }
        }
}

// The range rate that the radio's Doppler correction comes from, against python-sgp4's own
// velocity, every 7 minutes of a day: within 1 m/s, 1.5 Hz at 437 MHz.
TEST_F(Sgp4ReferenceTest, RangeRateMatchesPythonSgp4) {
    const Program p = DefaultProgram('A');
    const std::vector<int> satellites = PublishedSatellites(p);
    const int samples = static_cast<int>(24 * 3600 / kLookStepSeconds);
    std::ostringstream input;
    for (int i : satellites)
        for (int k = 0; k <= samples; ++k)
            input << p.table.names[i] << ' ' << k * kLookStepSeconds << '\n';
    std::istringstream reference(
        PythonReference("sgp4_reference.py", "rate " + ReferenceArguments(p), input.str()));
    double worstKmS = 0;
    std::string worstWhere;
    for (int i : satellites) {
        EngineRegisters eng;
        eng.station = PrepareStation(p.station);
        PrepareBody(eng, p.table.names[i], p.table.elements[i], kWeekStart.fields(),
                    ModelSet(p.table, i, OrbitModel::Sgp4));
        for (int k = 0; k <= samples; ++k) {
            double rateKmS = 0;
            ASSERT_TRUE(reference >> rateKmS) << p.table.names[i];
            ComputeStep(eng, k * kLookStepSeconds / 86400);
            const double difference = std::fabs(RangeRateKmS(eng) - rateKmS);
            if (difference > worstKmS) {
                worstKmS = difference;
                worstWhere = p.table.names[i] + " at " + std::to_string(k * 7) + " min";
            }
        }
    }
    EXPECT_LT(worstKmS, 1e-3) << worstWhere;
    std::printf("range rate: worst %.7f km/s (%s)\n", worstKmS, worstWhere.c_str());
}

} // namespace
} // namespace nuvek::test
