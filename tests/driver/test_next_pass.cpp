// The pass search behind the real-time countdown and the sky plot: the same seconds as the
// orbit list, and the countdown's texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/orbit.h"
#include "core/pass_search.h"
#include "driver/next_pass.h"
#include "driver_fixture.h"

namespace nuvek::test {
namespace {

// One day, in hours.
constexpr double kHours = 24;
// The orbit list does not list a pass rising within its last steps.
constexpr double kOwedSeconds = (kHours - 1) * 3600;

// Builds the registers for table entry i at utc. The station is prepared first, then the body with
// the published set chosen for the station's orbit model.
EngineRegisters PreparedBody(const Program& p, int i, const DateTimeFields& utc) {
    EngineRegisters r;
    r.station = PrepareStation(p.station);
    PrepareBody(r, p.table.names[i], p.table.elements[i], utc,
                ModelSet(p.table, i, p.station.orbitModel));
    return r;
}

// Table entries run from 1 to count; 0 means the name was not found.
int IndexOf(const Program& p, const std::string& name) {
    for (int i = 1; i <= p.table.count; ++i)
        if (p.table.names[i] == name) return i;
    return 0;
}

// The crossings that passes found one after the other give over the day.
std::vector<Crossing> SearchedCrossings(const std::string& name, OrbitModel model) {
    Program p = DefaultProgram('A');
    p.station.orbitModel = model;
    const int i = IndexOf(p, name);
    const DateTimeFields start = kStart.fields();
    const EngineRegisters body = PreparedBody(p, i, start);
    std::vector<Crossing> found;
    DateTimeFields from = start;
    // Each search starts at the previous loss and stops when no pass is found or an acquisition
    // reaches kOwedSeconds. An acquisition at second 0 or earlier, from a pass already under way,
    // is not pushed, but its loss is, so the list can open with a loss.
    while (SecondsBetween(start, from) < kHours * 3600) {
        const auto pass = FindNextPass(body, from, p.station.captureMinElevation);
        if (!pass) break;
        const long aos = SecondsBetween(start, pass->aosUtc);
        if (aos >= kOwedSeconds) break;
        if (aos > 0) found.push_back({double(aos), true});
        found.push_back({double(SecondsBetween(start, pass->losUtc)), false});
        // Starting the next search at this loss finds each pass only once.
        from = pass->losUtc;
    }
    return found;
}

// Drops acquisitions at or after kOwedSeconds (82800 s). Example: AOS 100, LOS 700, AOS 83000, LOS
// 83500 leaves AOS 100, LOS 700, LOS 83500. The last two are both losses, so the last one is
// removed.
std::vector<Crossing> Owed(std::vector<Crossing> listed) {
    std::erase_if(listed, [](const Crossing& c) { return c.rising && c.seconds >= kOwedSeconds; });
    // A loss listed after an acquisition that is not owed goes with it.
    if (!listed.empty() && !listed.back().rising && listed.size() >= 2 &&
        listed[listed.size() - 2].rising == false)
        listed.pop_back();
    return listed;
}

// Seconds are cut to whole numbers, one crossing a line, so a failing comparison shows which
// crossing differs.
std::string Text(const std::vector<Crossing>& crossings) {
    std::string text;
    for (const Crossing& c : crossings)
        text += std::string(c.rising ? "AOS " : "LOS ") + std::to_string(long(c.seconds)) + "\n";
    return text;
}

struct ListCase {
    const char* name;
    OrbitModel model;
};

class PassSearchAgainstOrbitList : public testing::TestWithParam<ListCase> {};

// Every acquisition and loss of the day, to the very second the orbit list prints.
TEST_P(PassSearchAgainstOrbitList, GivesTheSameSeconds) {
    const ListCase c = GetParam();
    const std::vector<Crossing> listed =
        Owed(ListedCrossings(c.name, c.model, true, kStart, kHours));
    const std::vector<Crossing> searched = SearchedCrossings(c.name, c.model);
    // At least one crossing pair must be listed, so an empty search cannot pass by matching an
    // empty list.
    ASSERT_GE(listed.size(), 2u) << c.name;
    EXPECT_EQ(Text(searched), Text(listed)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(ListA, PassSearchAgainstOrbitList,
                         testing::Values(ListCase{"Iss", OrbitModel::Kepler},
                                         ListCase{"Iss", OrbitModel::Sgp4},
                                         ListCase{"So-50", OrbitModel::Sgp4},
                                         ListCase{"Ao-7", OrbitModel::Kepler},
                                         ListCase{"Ao-10", OrbitModel::Sgp4},
                                         ListCase{"Lune", OrbitModel::Kepler}));

TEST(PassSearch, AGeostationarySatelliteHasNoPassAndTheTrackRunsFromAosToLos) {
    Program p = DefaultProgram('A');
    const DateTimeFields start = kStart.fields();
    const int qo100 = IndexOf(p, "Qo-100");
    ASSERT_GT(qo100, 0);
    // A geostationary body gives no pass above 5°.
    EXPECT_FALSE(FindNextPass(PreparedBody(p, qo100, start), start, 5));

    // The acquisition sample is already at or above 5° and the loss sample below it. The maximum
    // lies strictly between them in time, and no track point is above it.
    const auto pass = FindNextPass(PreparedBody(p, IndexOf(p, "Iss"), start), start, 5);
    ASSERT_TRUE(pass);
    ASSERT_GE(pass->track.size(), 100u);
    EXPECT_GE(pass->aos.elevationDeg, 5);
    EXPECT_LT(pass->los.elevationDeg, 5);
    EXPECT_GT(pass->max.elevationDeg, pass->aos.elevationDeg);
    for (const SkyPoint& point : pass->track)
        EXPECT_LE(point.elevationDeg, pass->max.elevationDeg);
    EXPECT_GT(SecondsBetween(pass->aosUtc, pass->maxUtc), 0);
    EXPECT_GT(SecondsBetween(pass->maxUtc, pass->losUtc), 0);
}

TEST(Countdown, Texts) {
    const struct {
        bool inPass;
        long seconds;
        const char* text;
    } cases[] = {
        {false, 754, "AOS dans 12 min 34 s"},   {true, 182, "LOS dans 3 min 02 s"},
        {false, 18429, "AOS dans 5 h 07 min 09 s"}, {true, 0, "LOS dans 0 min 00 s"},
        {false, 59, "AOS dans 0 min 59 s"},
    };
    // 754 s is 12 min 34 s; 18429 s is 5 h (18000 s) plus 429 s, that is 07 min 09 s. Seconds
    // always take two digits, and minutes take two once hours are shown.
    for (const auto& c : cases)
        EXPECT_EQ(CountdownText(c.inPass, c.seconds), c.text);
}

// The watch counts down to the orbit list's acquisition, then to its loss; with none followed
// it names the next satellite to rise.
TEST(Countdown, FollowsThePassOfTheOrbitList) {
    Program p = DefaultProgram('A');
    const int iss = IndexOf(p, "Iss");
    const DateTimeFields start = kStart.fields();
    const std::vector<Crossing> listed =
        ListedCrossings("Iss", OrbitModel::Kepler, true, kStart, kHours);
    ASSERT_GE(listed.size(), 2u);
    ASSERT_TRUE(listed[0].rising);
    const long aos = long(listed[0].seconds), los = long(listed[1].seconds);

    PassWatch watch;
    // Prepares the body at start + second and computes it with a zero step, so the watch sees the
    // satellite at that instant before it gives the countdown.
    const auto at = [&](long second) {
        const DateTimeFields utc = AddSeconds(start, second);
        EngineRegisters body = PreparedBody(p, iss, utc);
        ComputeStep(body, 0);
        watch.noteSatellite(iss, body, utc, p.station.captureMinElevation);
        return watch.countdown(iss, p.table, utc);
    };
    EXPECT_EQ(at(aos - 754), "AOS dans 12 min 34 s");
    EXPECT_EQ(at(aos - 1), "AOS dans 0 min 01 s");
    // At the acquisition second the watch counts down to the loss.
    EXPECT_EQ(at(aos), CountdownText(true, los - aos));
    EXPECT_EQ(at(los - 182), "LOS dans 3 min 02 s");
    // At the loss it counts down to the next listed acquisition, listed[2].
    EXPECT_EQ(at(los), CountdownText(false, long(listed[2].seconds) - los));
    // Index 0 asks for the next satellite to rise; the only one noted is Iss, so its name prefixes
    // the text.
    EXPECT_EQ(watch.countdown(0, p.table, AddSeconds(start, los)),
              "Iss : " + CountdownText(false, long(listed[2].seconds) - los));
}

} // namespace
} // namespace nuvek::test
