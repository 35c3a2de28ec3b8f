/*
 * Tests ReadLinkSettings, which reads key = value lines into a LinkSettings. The result starts
 * from the defaults and replaces only the values it accepts. Each refused value or unreadable line
 * leaves the default in place and adds one message to problems. LinkSettingsMessage turns that
 * list into a single text shortened to the first eight messages and a count.
 */
#include "files/link_settings.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

TEST(LinkSettings, DefaultsWithoutFile) {
    // Empty text gives every default and no problems.
    const LinkSettings s = ReadLinkSettings("");
    EXPECT_EQ(s.itemPort, 4535);
    EXPECT_EQ(s.rotctldHost, "127.0.0.1");
    EXPECT_EQ(s.rotctldPort, 4533);
    EXPECT_EQ(s.rigctldHost, "127.0.0.1");
    EXPECT_EQ(s.rigctldPort, 4532);
    EXPECT_EQ(s.radioStepHz, 10);
    EXPECT_TRUE(s.problems.empty());
}

TEST(LinkSettings, ReadsValuesAndComments) {
    // Lines starting with "#" or ";" are comments. Blanks around "=" are ignored, and CR LF and LF
    // endings are both accepted. Host names are kept as text, including the IPv6 "::1".
    const LinkSettings s = ReadLinkSettings("# rotor\r\nitem_port = 5000\r\n; other\r\n"
                                            "rotctld_host=shack-pi.local\nrotctld_port=4600\n"
                                            "# radio\nrigctld_host = ::1\nrigctld_port=4700\n"
                                            "radio_step_hz = 25\n");
    EXPECT_EQ(s.itemPort, 5000);
    EXPECT_EQ(s.rotctldHost, "shack-pi.local");
    EXPECT_EQ(s.rotctldPort, 4600);
    EXPECT_EQ(s.rigctldHost, "::1");
    EXPECT_EQ(s.rigctldPort, 4700);
    EXPECT_EQ(s.radioStepHz, 25);
    EXPECT_TRUE(s.problems.empty());
}

TEST(LinkSettings, StepLimits) {
    struct Case {
        const char* text;
        int stepHz;
    };
    // Both ends of the step range are accepted. With the refused 0 and 100001 below, this fixes
    // the inclusive range at 1 to 100000.
    const Case cases[] = {{"radio_step_hz=1", 1}, {"radio_step_hz=100000", 100000}};
    for (const Case& c : cases) {
        const LinkSettings s = ReadLinkSettings(c.text);
        EXPECT_EQ(s.radioStepHz, c.stepHz) << c.text;
        EXPECT_TRUE(s.problems.empty()) << c.text;
    }
}

TEST(LinkSettings, BadValuesFallBackWithAMessage) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each message names the key, quotes the value as written and states the default taken. Partly
    // numeric values such as "45x" or "2.5" are refused whole, not cut short. Ports 0 and 70000
    // are out of range. Hosts containing a space, ";" or "/" are refused, and a line without "="
    // gets the ignored-line message instead.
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
        {"rigctld_host=rig/1", "rotor91.ini : valeur incorrecte pour rigctld_host (rig/1), "
                               "127.0.0.1 est pris."},
        {"rigctld_port=-4532", "rotor91.ini : valeur incorrecte pour rigctld_port (-4532), 4532 "
                               "est pris."},
        {"radio_step_hz=0", "rotor91.ini : valeur incorrecte pour radio_step_hz (0), 10 est "
                            "pris."},
        {"radio_step_hz=100001", "rotor91.ini : valeur incorrecte pour radio_step_hz (100001), "
                                 "10 est pris."},
        {"radio_step_hz=2.5", "rotor91.ini : valeur incorrecte pour radio_step_hz (2.5), 10 est "
                              "pris."},
        {"port 12", "rotor91.ini : ligne ignorée (port 12)."},
    };
    // A default-constructed LinkSettings gives the expected defaults. Each single bad line must
    // leave every field at its default, the faulty one included.
    const LinkSettings defaults;
    for (const Case& c : cases) {
        const LinkSettings s = ReadLinkSettings(c.text);
        ASSERT_EQ(s.problems.size(), 1u) << c.text;
        EXPECT_EQ(s.problems[0], c.problem);
        EXPECT_EQ(s.itemPort, defaults.itemPort);
        EXPECT_EQ(s.rotctldHost, defaults.rotctldHost);
        EXPECT_EQ(s.rotctldPort, defaults.rotctldPort);
        EXPECT_EQ(s.rigctldHost, defaults.rigctldHost);
        EXPECT_EQ(s.rigctldPort, defaults.rigctldPort);
        EXPECT_EQ(s.radioStepHz, defaults.radioStepHz);
    }
}

} // namespace
} // namespace nuvek

namespace nuvek {
namespace {

// A damaged file gives one readable message: each line or value quoted at most 40
// characters long, control bytes shown as "?", the first eight problems and a count.
TEST(LinkSettings, ADamagedFileIsOneShortMessage) {
    // A 1000-digit value is quoted as its first 40 digits and an ellipsis.
    std::string text = "rotctld_port=" + std::string(1000, '9') + "\n";
    // The two control bytes and the tab are each shown as "?".
    text += "\x01\x02garbage\tline\n";
    for (int i = 0; i < 240; ++i)
        text += "junk " + std::to_string(i) + "\n";
    const LinkSettings s = ReadLinkSettings(text);
    // Every problem is kept in full: 1 bad value, 1 bad line and 240 junk lines make 242. Only the
    // joined message is shortened.
    ASSERT_EQ(s.problems.size(), 242u);
    EXPECT_EQ(s.problems[0], "rotor91.ini : valeur incorrecte pour rotctld_port (" +
                                 std::string(40, '9') + "…), 4533 est pris.");
    EXPECT_EQ(s.problems[1], "rotor91.ini : ligne ignorée (??garbage?line).");
    const std::string message = LinkSettingsMessage(s);
    // The message holds problems 0 to 7, which ends with "junk 5", joined by seven CR LF. One more
    // CR LF comes before the count, 242 - 8 = 234, giving 8 line feeds.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 8);
    EXPECT_TRUE(message.starts_with(s.problems[0] + "\r\n" + s.problems[1] + "\r\n"));
    EXPECT_TRUE(message.ends_with("\r\nrotor91.ini : ligne ignorée (junk 5).\r\n"
                                  "(et 234 autres lignes écartées)"))
        << message;
    // A file without problems gives an empty message.
    EXPECT_EQ(LinkSettingsMessage(ReadLinkSettings("item_port=4600\n")), "");
}

} // namespace
} // namespace nuvek
