// Damaged station, screen and list files: out-of-range numbers are refused as damage,
// never converted into fields they overflow, and a huge file costs no more than its text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/list_file.h"
#include "files/station_file.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

// A valid first station line with ten comma-separated items, quoted text and plain numbers, ending
// in CR LF. Each case below changes a single item through withItem, so each case carries exactly
// one fault.
const std::string goodStationLine1 =
    "48.85,\"48°51' N\",-2.35,\"2°21' E\",35,\"Q9ZZ\",\"JN18EU\",5,\"-1\",\"\"\r\n";
const std::string goodStationLine2 =
    "\"continuer\",\"rien\",\"\",\"tempo\",0,\"Ao-10\",1,24,3,1,\"A\"\r\n";
// The third station line has four items. The rotor flag case changes item 0 and the reserved
// number case changes item 2.
const std::string goodStationLine3 = "0,0,1.5,\"/usr\"\r\n";

// Builds a deterministic byte pattern. Because 151 is odd, the values taken by k modulo 256 map
// one to one onto all 256 byte values. The 4096 bytes therefore hold every byte value 16 times,
// including NUL, quotes, commas, CR and LF.
std::string binaryBytes(std::size_t size) {
    std::string bytes;
    for (std::size_t k = 0; k < size; ++k)
        bytes += static_cast<char>((k * 151 + 7) % 256);
    return bytes;
}

// Replaces item `index` (0 based) of a record line.
std::string withItem(const std::string& line, int index, const std::string& value) {
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    // The last two characters are dropped because the line is assumed to end in CR LF. Commas
    // inside quotes do not split, and the quote characters stay in the item, so quoted items are
    // still quoted when rejoined.
    for (char c : line.substr(0, line.size() - 2)) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item has no comma after it, so the loop never pushes it and it is added here.
    items.push_back(item);
    // at() throws on a bad index, so a mistaken index fails the test instead of writing past the
    // vector. The value goes in as raw text, so a text item needs its quotes in the value, as the
    // UTC offset case has.
    items.at(static_cast<std::size_t>(index)) = value;
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k)
        out += (k ? "," : "") + items[k];
    return out + "\r\n";
}

TEST(DamagedStationFile, ValuesOutsideTheirRangeAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string l1 = goodStationLine1, l2 = goodStationLine2, l3 = goodStationLine3;
    const Case cases[] = {
        {"random bytes", binaryBytes(4096)},
        {"infinite latitude", withItem(l1, 0, "1e999") + l2 + l3},
        {"latitude 91", withItem(l1, 0, "91") + l2 + l3},
        {"infinite longitude", withItem(l1, 2, "-1e999") + l2 + l3},
        {"longitude 500", withItem(l1, 2, "500") + l2 + l3},
        {"altitude wrapping a short", withItem(l1, 4, "1e9") + l2 + l3},
        {"capture elevation 1000", withItem(l1, 7, "1000") + l2 + l3},
        {"UTC offset 1e300 hours", withItem(l1, 8, "\"1e300\"") + l2 + l3},
        {"colour scheme beyond a long", l1 + withItem(l2, 4, "1e12") + l3},
        {"mode 9", l1 + withItem(l2, 6, "9") + l3},
        {"duration -5 hours", l1 + withItem(l2, 7, "-5") + l3},
        {"display type 1e9", l1 + withItem(l2, 8, "1e9") + l3},
        {"last display type -1", l1 + withItem(l2, 9, "-1") + l3},
        {"rotor flag 1e20", l1 + l2 + withItem(l3, 0, "1e20")},
        {"reserved number beyond a single", l1 + l2 + withItem(l3, 2, "1e300")},
    };
    // The unchanged three lines must parse, so every refusal below comes from the one altered item
    // and not from the base text.
    Program good;
    ASSERT_TRUE(ParseStationFile(l1 + l2 + l3, good));
    for (const Case& c : cases) {
        // The sentinel values sit in two different parts of Program. A parser that wrote any field
        // before finding the fault would change one of them, so a refusal must leave the whole
        // Program as it was.
        Program program;
        program.station.callSign = "kept";
        program.menu.mode = 2;
        EXPECT_FALSE(ParseStationFile(c.text, program)) << c.what;
        EXPECT_EQ(program.station.callSign, "kept") << c.what;
        EXPECT_EQ(program.menu.mode, 2) << c.what;
    }
}

// Lays out 21 values as the screen file: values 0 to 2 on the first line, values 3 to 8 on the
// second, and each of values 9 to 20 on a line of its own, 14 lines in all.
std::string screenText(const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k)
        text += values[k] + (k == 0 || k == 1 || (k >= 3 && k <= 7) ? "," : "\r\n");
    return text;
}

TEST(DamagedScreenFile, SizesWithoutAWindowAreRefused) {
    const std::vector<std::string> good = {"1024", "768", "0", "0",     "0",     "9685", "7290",
                                           "0",    "0",   "0", "0",     "9685",  "7290", "638",
                                           "440",  "0",   "0", "15360", "11520", "1024", "768"};
    ScreenSettings read;
    ASSERT_TRUE(ParseScreenFile(screenText(good), read));
    // 15360 occurs only at position 17 of the good values, so this pins down where that position
    // is stored.
    EXPECT_EQ(read.geometry[3][2], 15360);
    // Copies the good values and changes one position, so each case differs from a valid file by a
    // single value.
    const auto with = [&](std::size_t index, const char* value) {
        std::vector<std::string> values = good;
        values.at(index) = value;
        return screenText(values);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"all zero", screenText(std::vector<std::string>(21, "0"))},
        {"binary", binaryBytes(4096)},
        {"infinite width", with(0, "1e999")},
        {"negative height", with(1, "-480")},
        {"height 1e9, a negative short once wrapped", with(1, "1e9")},
        {"NaN-like text", with(0, "nan")},
        {"negative window width", with(5, "-9685")},
        {"window state 7", with(7, "7")},
        {"image style 1e9", with(8, "1e9")},
        {"left beyond a short", with(9, "40000")},
        {"negative scale height", with(20, "-768")},
    };
    for (const Case& c : cases) {
        // The sentinel width must survive every refused file, which shows that no field is written
        // before the whole file is judged.
        ScreenSettings screen;
        screen.screenWidth = 1234;
        EXPECT_FALSE(ParseScreenFile(c.text, screen)) << c.what;
        EXPECT_EQ(screen.screenWidth, 1234) << c.what;
    }
}

TEST(DamagedListFile, ImpossibleEntriesAreTakenOutByName) {
    // The thirteen numbers of a valid entry. The middle entry below repeats them but replaces the
    // eighth number, 15.5, with 1e9.
    const std::string good = "2026\r\n230.5\r\n51.64\r\n120\r\n.0004\r\n80\r\n280\r\n15.5\r\n"
                             ".0001\r\n50000\r\n145.8\r\n0\r\n1\r\n";
    const std::string text = "\"d\",\"o\"\r\n\"AO-7\"\r\n" + good + "\"ISS\"\r\n" +
                             "2026\r\n230.5\r\n51.64\r\n120\r\n.0004\r\n80\r\n280\r\n1e9\r\n"
                             ".0001\r\n50000\r\n145.8\r\n0\r\n1\r\n"
                             "\"FO-29\"\r\n" +
                             good;
    ElementList list;
    // The parse is clean because 1e9 reads as a number. Whether the value is possible is judged
    // separately by RemoveImpossibleEntries.
    ASSERT_TRUE(ParseListFile(text, list).clean());
    // Removed entries are reported by their held name, so "ISS" in the file comes back as "Iss".
    // The two other entries keep their order.
    EXPECT_EQ(RemoveImpossibleEntries(list), (std::vector<std::string>{"Iss"}));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.entries[0].name, "Ao-7");
    EXPECT_EQ(list.entries[1].name, "Fo-29");
}

TEST(DamagedListFile, RandomTextLeavesOnlyPossibleEntries) {
    // Digits, signs, exponents and separators, so that most items read as numbers.
    const std::string alphabet = "0123456789.-+eEdD,\"\r\nAZ ";
    // Twenty fixed seeds make every run read the same twenty texts. The update is the common
    // linear congruential step, where unsigned overflow wraps as defined, and the bits above 16
    // pick a character.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::string text;
        unsigned state = seed;
        for (int k = 0; k < 4096; ++k) {
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        // The capacity is set to 1000 so that entry count does not limit what the random text can
        // produce.
        ElementList list{"", "", {}, 1000};
        // The report is ignored because the text is expected to be damaged. Only what survives
        // RemoveImpossibleEntries is checked.
        ParseListFile(text, list);
        RemoveImpossibleEntries(list);
        for (const SatelliteElements& e : list.entries) {
            EXPECT_TRUE(ElementsInRange(e)) << seed;
            // With a year length of 365.25, the moon orbit number of each surviving entry must be
            // finite.
            EXPECT_TRUE(std::isfinite(MoonOrbitNumber(e, 365.25))) << seed;
        }
        // GatherGeostationaryNames is run on the surviving entries only to show that it completes
        // on them.
        GatherGeostationaryNames(list);
    }
}

// The peak memory of a child process that runs `work`, in kilobytes.
long childPeakKb(const std::function<void()>& work) {
    // The child starts with a copy-on-write image of the parent, so its peak includes pages
    // already in use. That is why the measurements are compared with the baseline below, not with
    // zero.
    const pid_t child = fork();
    if (child == 0) {
        work();
        // _exit ends the child without running atexit handlers, static destructors or test
        // framework teardown, and without flushing the stdio buffers it duplicated from the
        // parent.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and fills rusage, where ru_maxrss is the peak resident size, in
    // kilobytes on Linux. A crash or nonzero exit fails the next check.
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return usage.ru_maxrss;
}

TEST(LargeFiles, ReadingTakesOnlyTheItemsNeeded) {
    // 13 MB of one-character items: cut all at once, they took some 20 times the text.
    std::string text;
    // 1.5 million lines of 9 bytes make 13,500,000 bytes, so textKb is about 13184.
    for (int k = 0; k < 1'500'000; ++k)
        text += "1,1,1,1\r\n";
    const long textKb = static_cast<long>(text.size() / 1024);
    // volatile keeps the loop's reads and the parse results from being optimised away.
    volatile std::size_t sink = 0;
    // The baseline child reads every byte of the text, so the text's own pages count in all three
    // peaks. The differences then hold only what each parser allocates.
    const long touched = childPeakKb([&] {
        for (char c : text)
            sink = sink + static_cast<unsigned char>(c);
    });
    const long station = childPeakKb([&] {
        Program program;
        sink = ParseStationFile(text, program);
    });
    const long list = childPeakKb([&] {
        ElementList entries;
        sink = ParseListFile(text, entries).droppedEntries;
    });
    // Each parser may add less than one more copy of the text, about 13 MB, on top of reading it.
    EXPECT_LT(station - touched, textKb) << "station file: " << station << " kB";
    EXPECT_LT(list - touched, textKb) << "list file: " << list << " kB";
}

} // namespace
} // namespace nuvek::test
