/*
 * Checks ReadRotorSettings, which turns the text of an ini-style file into a RotorSettings with
 * three values and a list of problem messages. Empty text gives the defaults. Lines starting with
 * # or ; are skipped, blanks around = are allowed, and both CRLF and LF end a line. In every case
 * shown, a bad value or an unknown line adds one French message naming the file and leaves every
 * setting at its default.
 */
#include "files/rotor_settings.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

TEST(RotorSettings, DefaultsWithoutFile) {
    const RotorSettings s = ReadRotorSettings("");
    EXPECT_EQ(s.itemPort, 4535);
    EXPECT_EQ(s.rotctldHost, "127.0.0.1");
    EXPECT_EQ(s.rotctldPort, 4533);
    EXPECT_TRUE(s.problems.empty());
}

TEST(RotorSettings, ReadsValuesAndComments) {
    const RotorSettings s = ReadRotorSettings("# rotor\r\nitem_port = 5000\r\n; other\r\n"
                                              "rotctld_host=shack-pi.local\nrotctld_port=4600");
    EXPECT_EQ(s.itemPort, 5000);
    EXPECT_EQ(s.rotctldHost, "shack-pi.local");
    EXPECT_EQ(s.rotctldPort, 4600);
    EXPECT_TRUE(s.problems.empty());
}

TEST(RotorSettings, BadValuesFallBackWithAMessage) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Ports of 0 and 70000 are out of range and 45x is not a number. An empty host and a host with
    // a blank and a semicolon are refused. A line without = gets its own "ignored line" message.
    const Case cases[] = {
        {"item_port=0", "rotor91.ini : valeur incorrecte pour item_port (0), 4535 est pris."},
        {"item_port=70000",
         "rotor91.ini : valeur incorrecte pour item_port (70000), 4535 est pris."},
        {"rotctld_port=45x", "rotor91.ini : valeur incorrecte pour rotctld_port (45x), 4533 est "
                             "pris."},
        {"rotctld_host=", "rotor91.ini : valeur incorrecte pour rotctld_host (), 127.0.0.1 est "
                          "pris."},
        {"rotctld_host=a b;rm", "rotor91.ini : valeur incorrecte pour rotctld_host (a b;rm), "
                                "127.0.0.1 est pris."},
        {"port 12", "rotor91.ini : ligne ignorée (port 12)."},
    };
    for (const Case& c : cases) {
        const RotorSettings s = ReadRotorSettings(c.text);
        ASSERT_EQ(s.problems.size(), 1u) << c.text;
        EXPECT_EQ(s.problems[0], c.problem);
        // Each case touches one setting only, so all three keeping their defaults shows that a
        // refused value never reaches the result.
        EXPECT_EQ(s.itemPort, 4535);
        EXPECT_EQ(s.rotctldHost, "127.0.0.1");
        EXPECT_EQ(s.rotctldPort, 4533);
    }
}

} // namespace
} // namespace nuvek
