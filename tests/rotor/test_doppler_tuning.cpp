/*
 * Tests the Doppler arithmetic for a radio following a satellite: shifted frequencies, tuning with
 * the operator's knob offset, reading a knob move back, deciding when a new setting is due, and
 * comparing passbands. A positive range rate means the satellite recedes. The tables' numbers
 * follow the factor (1 − v/c), with c being kLightSpeedKmS: heard = f·factor and sent = f /
 * factor.
 */
#include "rotor/doppler_tuning.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nuvek {
namespace {

TEST(DopplerTuning, HeardAndSentFrequencies) {
    struct Case {
        double hz, rangeRateKmS, heardHz, sentHz;
    };
    // The ISS's 145.800 MHz at 7 km/s is heard 3.4 kHz low while it recedes, high while it
    // comes; the uplink moves the other way, so that the satellite hears its own frequency.
    const Case cases[] = {
        {145.8e6, 7, 145796595.6448444, 145803404.43464738},
        {145.8e6, -7, 145803404.3551556, 145796595.72433248},
        {437.8e6, 0, 437.8e6, 437.8e6},
        {2401.5e6, 3.2, 2401474366.2664123, 2401525634.0072064},
    };
    // Worked case: at 7 km/s, 7/c is about 2.335e-5, so 145.8 MHz heard loses 3404.36 Hz; divided
    // by the factor it gains 3404.43 Hz, because of the second-order term.
    for (const Case& c : cases) {
        EXPECT_NEAR(HeardAtStationHz(c.hz, c.rangeRateKmS), c.heardHz, 1e-6) << c.hz;
        EXPECT_NEAR(SentFromStationHz(c.hz, c.rangeRateKmS), c.sentHz, 1e-6) << c.hz;
        // What the station sends arrives at the satellite as the frequency it listens on.
        EXPECT_NEAR(HeardAtStationHz(SentFromStationHz(c.hz, c.rangeRateKmS), c.rangeRateKmS), c.hz,
                    1e-6);
    }
}

TEST(DopplerTuning, TunedFrequenciesFollowTheKnob) {
    // In every row below, the downlink plus its knob offset is multiplied by this factor and the
    // uplink is divided by it.
    const double factor = 1 - 4.0 / kLightSpeedKmS; // receding at 4 km/s
    struct Case {
        const char* what;
        RadioTarget target;
        double knobOffsetHz;
        StationFrequencies tuned;
    };
    // The knob adds to the downlink; the uplink follows the same way for a plain transponder and
    // the opposite way when inverting, so +1000 Hz turns 145.95 MHz into 145.949 MHz.
    const Case cases[] = {
        {"receiver only", {145.8e6, std::nullopt, false, 4}, 0, {145.8e6 * factor, std::nullopt}},
        {"receiver only, knob",
         {145.8e6, std::nullopt, false, 4},
         1500,
         {145.8015e6 * factor, std::nullopt}},
        {"transponder", {145.9e6, 435.1e6, false, 4}, 0, {145.9e6 * factor, 435.1e6 / factor}},
        {"transponder, knob up",
         {145.9e6, 435.1e6, false, 4},
         1000,
         {145.901e6 * factor, 435.101e6 / factor}},
        {"inverting, knob up",
         {435.85e6, 145.95e6, true, 4},
         1000,
         {435.851e6 * factor, 145.949e6 / factor}},
        {"inverting, knob down",
         {435.85e6, 145.95e6, true, 4},
         -2500,
         {435.8475e6 * factor, 145.9525e6 / factor}},
    };
    for (const Case& c : cases) {
        const StationFrequencies tuned = TunedFrequencies(c.target, c.knobOffsetHz);
        EXPECT_NEAR(tuned.downlinkHz, c.tuned.downlinkHz, 1e-6) << c.what;
        // ASSERT first, so that an absent uplink is never dereferenced below.
        ASSERT_EQ(tuned.uplinkHz.has_value(), c.tuned.uplinkHz.has_value()) << c.what;
        if (tuned.uplinkHz) {
            EXPECT_NEAR(*tuned.uplinkHz, *c.tuned.uplinkHz, 1e-6) << c.what;
        }
    }
}

TEST(DopplerTuning, KnobMoves) {
    struct Case {
        const char* what;
        double readBackHz, setHz, stepHz, rangeRateKmS, moveHz;
    };
    // Traced: the read-back minus the set frequency counts only when its size exceeds the step (11
    // > 10, not 10 or 4), and it is then divided by the factor, 11 / (1 − 7/c) = 11.000257 Hz;
    // approaching at −7 km/s, the same −2000 Hz is divided by (1 + 7/c) and shrinks.
    const Case cases[] = {
        {"same", 145796596, 145796596, 10, 7, 0},
        {"below the step (rounding)", 145796600, 145796596, 10, 7, 0},
        {"at the step", 145796606, 145796596, 10, 7, 0},
        {"just above the step", 145796607, 145796596, 10, 7, 11.000256850350626},
        {"down, receding", 145794596, 145796596, 10, 7, -2000.0467000637502},
        {"down, approaching", 145794596, 145796596, 10, -7, -1999.9533021170437},
        {"larger step", 145796696, 145796596, 500, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KnobMoveHz(c.readBackHz, c.setHz, c.stepHz, c.rangeRateKmS), c.moveHz, 1e-9)
            << c.what;
}

// The operator turns an inverting transponder's downlink up: the uplink goes down by the
// same amount in the satellite's frame, and the radio stays where the operator put it.
TEST(DopplerTuning, InvertingTransponderWithAKnobMove) {
    const RadioTarget target{435.85e6, 145.95e6, true, 4};
    const StationFrequencies set = TunedFrequencies(target, 0);
    // The radio reports 700 Hz above what was set, as if the knob had been turned.
    const double readBackHz = set.downlinkHz + 700;
    const double moveHz = KnobMoveHz(readBackHz, set.downlinkHz, 10, target.rangeRateKmS);
    const StationFrequencies tuned = TunedFrequencies(target, moveHz);
    // Retuning with the move puts the downlink back on the read-back frequency, so the next
    // setting leaves the radio where the operator put it.
    EXPECT_NEAR(tuned.downlinkHz, readBackHz, 1e-6);
    EXPECT_NEAR(moveHz, 700 / (1 - 4 / kLightSpeedKmS), 1e-9);
    // What the satellite hears of the uplink.
    EXPECT_NEAR(HeardAtStationHz(*tuned.uplinkHz, target.rangeRateKmS) -
                    HeardAtStationHz(*set.uplinkHz, target.rangeRateKmS),
                -moveHz, 1e-6);
    // Neither too early nor fought: nothing is due until the Doppler shift moves on.
    EXPECT_FALSE(SettingDue(StationFrequencies{readBackHz, tuned.uplinkHz}, tuned, 10, 5000, 1000));
}

TEST(DopplerTuning, WhenASettingIsDue) {
    const StationFrequencies sent{145796596, std::nullopt};
    const StationFrequencies split{145796596, 435103404};
    struct Case {
        const char* what;
        std::optional<StationFrequencies> lastSent;
        StationFrequencies wanted;
        double stepHz;
        long long sinceMs;
        bool due;
    };
    // A setting is due when nothing was sent yet, or when the minimum interval (the last argument,
    // 1000 ms) has passed and the downlink or uplink moved by more than the step or an uplink
    // appeared; 999 ms is too soon whatever the move.
    const Case cases[] = {
        {"first setting", std::nullopt, sent, 10, 0, true},
        {"unchanged", sent, sent, 10, 5000, false},
        {"moved by the step", sent, {145796606, std::nullopt}, 10, 5000, false},
        {"moved beyond the step", sent, {145796607, std::nullopt}, 10, 5000, true},
        {"moved down beyond the step", sent, {145796585, std::nullopt}, 10, 5000, true},
        {"beyond, but too soon", sent, {145796700, std::nullopt}, 10, 999, false},
        {"beyond, a second later", sent, {145796700, std::nullopt}, 10, 1000, true},
        {"within a larger step", sent, {145796700, std::nullopt}, 500, 5000, false},
        {"uplink moved", split, {145796596, 435103420}, 10, 5000, true},
        {"uplink within the step", split, {145796596, 435103410}, 10, 5000, false},
        {"uplink appears", sent, split, 10, 5000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingDue(c.lastSent, c.wanted, c.stepHz, c.sinceMs, 1000), c.due) << c.what;
}

TEST(DopplerTuning, SamePassband) {
    const RadioTarget fo29{435.85e6, 145.95e6, true, 4};
    RadioTarget later = fo29;
    later.rangeRateKmS = -3;
    RadioTarget other = fo29;
    other.downlinkHz = 435.86e6;
    RadioTarget upright = fo29;
    upright.inverting = false;
    RadioTarget receiveOnly = fo29;
    receiveOnly.uplinkHz.reset();
    // Only the range rate differs here, so the passband is the same; changing the downlink, the
    // inversion or whether there is an uplink makes it another passband.
    EXPECT_TRUE(SamePassband(fo29, later));
    EXPECT_FALSE(SamePassband(fo29, other));
    EXPECT_FALSE(SamePassband(fo29, upright));
    EXPECT_FALSE(SamePassband(fo29, receiveOnly));
}

} // namespace
} // namespace nuvek
