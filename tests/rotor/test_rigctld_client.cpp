#include "rotor/doppler_tuning.h"
#include "rotor/rigctld_client.h"
#include "rotor/rotor_links.h"
#include "support/rotor_daemons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace nuvek {
namespace {

using test::EnsureApplication;
using test::FakeRigctld;
using test::FreePort;
using test::Pause;
using test::WaitFor;

struct Messages final : RadioLinkErrors {
    void radioLinkError(const std::string& message) override { texts.push_back(message); }
    std::vector<std::string> texts;
};

struct RotorErrors final : RotorLinkErrors {
    void rotorLinkError(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

RigctldClient::Timing Quick(int intervalMs = 100) {
    return {{300, 300, 50, 400, 1000}, intervalMs};
}

const RadioTarget kIss{145.8e6, std::nullopt, false, 7};
const RadioTarget kIssRepeater{437.8e6, 145.99e6, false, 7};
const RadioTarget kInverting{435.85e6, 145.95e6, true, 4};

RadioTarget At(RadioTarget target, double rangeRateKmS) {
    target.rangeRateKmS = rangeRateKmS;
    return target;
}

std::string Hz(double hz) {
    return std::to_string(std::llround(hz));
}

std::size_t Count(const std::vector<std::string>& commands, char verb) {
    return std::count_if(commands.begin(), commands.end(),
                         [&](const std::string& c) { return c.size() > 1 && c[0] == verb; });
}

class RigctldClientTest : public testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    Messages messages;
};

TEST_F(RigctldClientTest, FirstSettingSetsThenReadsBack) {
    struct Case {
        const char* what;
        RadioTarget target;
        std::vector<std::string> commands;
    };
    const StationFrequencies repeater = TunedFrequencies(kIssRepeater, 0);
    const StationFrequencies inverting = TunedFrequencies(kInverting, 0);
    const Case cases[] = {
        {"receive only", kIss, {"F 145796596", "f"}},
        {"transponder",
         kIssRepeater,
         {"F " + Hz(repeater.downlinkHz), "f", "S 1 VFOB", "I " + Hz(*repeater.uplinkHz), "i"}},
        {"inverting transponder",
         kInverting,
         {"F " + Hz(inverting.downlinkHz), "f", "S 1 VFOB", "I " + Hz(*inverting.uplinkHz), "i"}},
    };
    for (const Case& c : cases) {
        FakeRigctld radio(FakeRigctld::Manner::Answers);
        RigctldClient client("127.0.0.1", radio.port(), 10, messages, Quick());
        client.follow(c.target);
        client.setActive(true);
        ASSERT_TRUE(WaitFor([&] { return radio.commands.size() >= c.commands.size(); }, 3000))
            << c.what;
        Pause(300);
        EXPECT_EQ(radio.commands, c.commands) << c.what;
        EXPECT_EQ(client.receiveReadBackHz(), std::stod(c.commands[0].substr(2))) << c.what;
        EXPECT_EQ(radio.split, c.target.uplinkHz.has_value()) << c.what;
        if (c.target.uplinkHz) {
            EXPECT_EQ(client.transmitReadBackHz(), std::stod(c.commands[3].substr(2))) << c.what;
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}

// A setting goes out only when the frequency moved by more than the step since the last
// one, and no sooner than the interval after it.
TEST_F(RigctldClientTest, StepAndIntervalRules) {
    struct Case {
        const char* what;
        double stepHz;
        int intervalMs;
        double laterRangeRateKmS; // from 7 km/s: 0.01 km/s is 4.9 Hz at 145.8 MHz
        std::size_t settings;
    };
    const Case cases[] = {
        {"unchanged", 10, 100, 7, 1},
        {"within the step", 10, 100, 6.99, 1},
        {"past the step", 10, 100, 6.9, 2},
        {"past a small step", 1, 100, 6.99, 2},
        {"within a large step", 100, 100, 6.9, 1},
        {"past the step, before the interval is over", 10, 3600000, 6.9, 1},
    };
    for (const Case& c : cases) {
        FakeRigctld radio(FakeRigctld::Manner::Answers);
        RigctldClient client("127.0.0.1", radio.port(), c.stepHz, messages, Quick(c.intervalMs));
        client.setActive(true);
        client.follow(kIss);
        ASSERT_TRUE(WaitFor([&] { return radio.commands.size() == 2; }, 3000)) << c.what;
        for (int k = 0; k < 8; ++k) {
            client.follow(At(kIss, c.laterRangeRateKmS));
            Pause(50);
        }
        Pause(200);
        EXPECT_EQ(Count(radio.commands, 'F'), c.settings) << c.what;
        if (c.settings == 2) {
            EXPECT_EQ(radio.commands.back(), "f") << c.what;
            EXPECT_EQ(client.receiveReadBackHz(),
                      std::llround(HeardAtStationHz(145.8e6, c.laterRangeRateKmS)))
                << c.what;
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}

// The operator turns the knob between two settings: the next one goes on from there, the
// uplink moving with the passband, and a move within the step is the radio's own.
TEST_F(RigctldClientTest, TheKnobMovesThePassCentre) {
    struct Case {
        const char* what;
        RadioTarget target;
        double knobHz;   // at the station
        double offsetHz; // of the pass's centre, satellite's frame
    };
    // The move is read when the range rate has gone down by 0.2 km/s.
    const double receding7 = 1 - 6.8 / kLightSpeedKmS;
    const double receding4 = 1 - 3.8 / kLightSpeedKmS;
    const Case cases[] = {
        {"receive only, up", kIss, 2000, 2000 / receding7},
        {"receive only, below the step", kIss, 8, 0},
        {"transponder, down", kIssRepeater, -1500, -1500 / receding7},
        {"inverting transponder, up", kInverting, 1200, 1200 / receding4},
    };
    for (const Case& c : cases) {
        FakeRigctld radio(FakeRigctld::Manner::Answers);
        RigctldClient client("127.0.0.1", radio.port(), 10, messages, Quick());
        client.setActive(true);
        client.follow(c.target);
        const std::size_t first = c.target.uplinkHz ? 5 : 2;
        ASSERT_TRUE(WaitFor([&] { return radio.commands.size() == first; }, 3000)) << c.what;
        radio.turnKnob(c.knobHz);
        const RadioTarget later = At(c.target, c.target.rangeRateKmS - 0.2);
        client.follow(later);
        ASSERT_TRUE(WaitFor([&] { return Count(radio.commands, 'F') == 2; }, 3000)) << c.what;
        Pause(300);
        EXPECT_NEAR(client.knobOffsetHz(), c.offsetHz, 1e-3) << c.what;
        const StationFrequencies tuned = TunedFrequencies(later, c.offsetHz);
        EXPECT_EQ(radio.commands[first], "f") << c.what << ": the knob is read first";
        EXPECT_EQ(radio.receiveHz, std::llround(tuned.downlinkHz)) << c.what;
        if (c.target.uplinkHz) {
            EXPECT_EQ(radio.transmitHz, std::llround(*tuned.uplinkHz)) << c.what;
        }
        // Another satellite starts from its own centre.
        client.follow(RadioTarget{145.825e6, std::nullopt, false, 3});
        ASSERT_TRUE(WaitFor(
            [&] { return radio.receiveHz == std::llround(HeardAtStationHz(145.825e6, 3)); }, 3000))
            << c.what;
        EXPECT_EQ(client.knobOffsetHz(), 0) << c.what;
    }
    EXPECT_TRUE(messages.texts.empty());
}

// A radio that refuses the frequency is told about once; the link stays and the frequency
// is tried again each time it has moved on.
TEST_F(RigctldClientTest, RefusedFrequencyToldOnce) {
    FakeRigctld radio(FakeRigctld::Manner::Refuses);
    RigctldClient client("127.0.0.1", radio.port(), 10, messages, Quick());
    client.setActive(true);
    for (int k = 0; k < 20; ++k) {
        client.follow(At(kIss, 7 - 0.1 * k));
        Pause(60);
    }
    Pause(200);
    EXPECT_GE(Count(radio.commands, 'F'), 4u);
    EXPECT_EQ(Count(radio.commands, 'f'), 0u) << "a refused setting is not read back";
    EXPECT_EQ(radio.connections, 1);
    EXPECT_TRUE(client.linked());
    const std::string where = "127.0.0.1:" + std::to_string(radio.port());
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"La radio (rigctld " + where +
                                       ") refuse la fréquence de réception 145.796596 MHz "
                                       "(RPRT -1)."});
}

// Whatever the daemon does, one message says what happened and where, and the link is
// tried again less and less often.
TEST_F(RigctldClientTest, MisbehavingDaemonsToldOnce) {
    using M = FakeRigctld::Manner;
    struct Case {
        const char* what;
        M manner;
        const char* message; // after "127.0.0.1:port"
    };
    const Case cases[] = {
        {"garbage", M::Garbage, ") a répondu à « F 145796596 » de façon incompréhensible."},
        {"silent", M::Silent, ") n'a pas répondu à « F 145796596 » en 0.3 s."},
        {"slow", M::Slow, ") n'a pas répondu à « F 145796596 » en 0.3 s."},
        {"closes at once", M::ClosesAtOnce, ") a été coupée."},
    };
    for (const Case& c : cases) {
        messages.texts.clear();
        FakeRigctld radio(c.manner);
        RigctldClient client("127.0.0.1", radio.port(), 10, messages, Quick());
        client.setActive(true);
        for (int k = 0; k < 15; ++k) {
            client.follow(kIss);
            Pause(100);
        }
        const std::string where = "127.0.0.1:" + std::to_string(radio.port());
        const std::string start = c.manner == M::ClosesAtOnce ? "La connexion de la radio (rigctld "
                                                              : "La radio (rigctld ";
        EXPECT_EQ(messages.texts, std::vector<std::string>{start + where + c.message}) << c.what;
        EXPECT_GE(radio.connections, 2) << c.what;
        EXPECT_LE(radio.connections, 8) << c.what << ": tried again too often";
    }
}

TEST_F(RigctldClientTest, AbsentDaemonToldOnceThenJoined) {
    const int port = FreePort();
    RigctldClient client("127.0.0.1", port, 10, messages, Quick());
    client.setActive(true);
    client.follow(kIss);
    Pause(1200);
    const std::string where = "127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Essai de connexion de la radio (rigctld " +
                                                       where + ") infructueux."});
    FakeRigctld radio(FakeRigctld::Manner::Answers, port);
    ASSERT_TRUE(WaitFor([&] { return radio.receiveHz == 145796596; }, 3000));
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(RigctldClientTest, OffClosesAndStaysQuiet) {
    FakeRigctld radio(FakeRigctld::Manner::Answers);
    RigctldClient client("127.0.0.1", radio.port(), 10, messages, Quick());
    client.setActive(true);
    ASSERT_TRUE(WaitFor([&] { return client.linked(); }, 3000));
    client.setActive(false);
    client.follow(kIss);
    Pause(300);
    EXPECT_TRUE(radio.commands.empty());
    EXPECT_TRUE(messages.texts.empty());
}

// The range rate of a straight fly-by at 500 km, 7.6 km/s: r(t) = sqrt(d² + (v·t)²).
double FlyByRangeRateKmS(double tS) {
    const double dKm = 500, vKmS = 7.6;
    return vKmS * vKmS * tS / std::sqrt(dKm * dKm + vKmS * vKmS * tS * tS);
}

// Debian's rigctld with its dummy transceiver through a simulated ISS pass, 10 minutes in
// 21 instants; each instant is held until the radio is there. The radio's frequencies,
// read over a connection of the test's own, come within the step (plus the whole hertz
// the radio keeps) of the Doppler curve; the shortest interval between settings (half a
// second here) only delays them. The daemon is killed and started again in the middle of
// the pass: one message, and the link comes back. A rotctld client beside it goes on
// undisturbed.
TEST(RealRigctld, FollowsAnIssPassAndComesBackAfterARestart) {
    EnsureApplication();
    if (test::RigctldDaemon::program().isEmpty() || test::RotctldDaemon::program().isEmpty())
        GTEST_SKIP() << "rigctld or rotctld is not installed (libhamlib-utils)";
    test::RigctldDaemon radio(FreePort());
    test::RotctldDaemon rotor(FreePort());
    ASSERT_TRUE(radio.start());
    ASSERT_TRUE(rotor.start());
    Messages messages;
    RotorErrors rotorErrors;
    const double stepHz = 10;
    RigctldClient client("127.0.0.1", radio.port(), stepHz, messages,
                         {{1000, 1000, 50, 400, 1000}, 500});
    RotctldClient rotorClient("127.0.0.1", rotor.port(), rotorErrors, {1000, 1000, 50, 400, 1000});
    client.setActive(true);
    rotorClient.setActive(true);
    const double toleranceHz = stepHz + 0.5;
    double lastDopplerHz = 0;
    for (int k = 0; k <= 20; ++k) {
        if (k == 10) {
            radio.kill();
            ASSERT_TRUE(WaitFor([&] { return messages.texts.size() == 1; }, 5000));
            ASSERT_TRUE(radio.start());
        }
        const RadioTarget target = At(kIssRepeater, FlyByRangeRateKmS(-300 + 30 * k));
        client.follow(target);
        rotorClient.publish("x", RotorPosition{0.5 * k, 5});
        const StationFrequencies tuned = TunedFrequencies(target, 0);
        ASSERT_TRUE(radio.reaches("f", tuned.downlinkHz, toleranceHz, 5000)) << "instant " << k;
        ASSERT_TRUE(radio.reaches("i", *tuned.uplinkHz, toleranceHz, 5000)) << "instant " << k;
        lastDopplerHz = tuned.downlinkHz - kIssRepeater.downlinkHz;
    }
    EXPECT_NEAR(lastDopplerHz, -10.84e3, 0.01e3); // 437.8 MHz at 7.42 km/s receding
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"La connexion de la radio (rigctld 127.0.0.1:" +
                                       std::to_string(radio.port()) + ") a été coupée."});
    EXPECT_EQ(client.knobOffsetHz(), 0) << "the restarted radio was taken for a knob";
    EXPECT_TRUE(rotor.reaches(RotorPosition{10, 5}, 20000));
    EXPECT_TRUE(rotorErrors.codes.empty());
    EXPECT_EQ(rotorClient.lastReport(), 0);
}

} // namespace
} // namespace nuvek
