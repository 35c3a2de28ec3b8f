/*
 * Drives `RecordingPrinter` through the `Printer` interface and checks the pages it records. It
 * also checks the beep counter and the recorded process launches. Print columns are 1-based, so
 * text at column 28 follows 27 spaces.
 */
#include "platform/headless/recording_devices.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

TEST(RecordingPrinter, LaysOutColumnsPagesAndDocuments) {
    RecordingPrinter printer;
    Printer& p = printer;
    p.setFont({"Courier NEW", 10, false});
    p.print("");
    p.print({{28, "Début d'impression"}});
    // "Heures" at column 21 fills columns 21–26, so column 62 is reached with 61 − 26 = 35 spaces.
    p.print({{21, "Heures"}, {62, "Page=" + std::to_string(p.pageNumber())}});
    p.print({{10, "abc"}, {5, "d"}}); // a column left of the text starts a new line
    p.newPage();
    EXPECT_EQ(p.pageNumber(), 2);
    p.setFontSize(8);
    // `false` leaves the line open, so the next print continues it: "page = 2" then "  <<".
    p.print("page = 2", false);
    p.setFontSize(12);
    p.print("  <<");
    p.endDocument();
    // Ending the document sets the page number back to 1.
    EXPECT_EQ(p.pageNumber(), 1);

    ASSERT_EQ(printer.documents.size(), 1u);
    const auto& pages = printer.documents[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> first = {
        "",
        std::string(27, ' ') + "Début d'impression",
        std::string(20, ' ') + "Heures" + std::string(35, ' ') + "Page=1",
        std::string(9, ' ') + "abc",
        std::string(4, ' ') + "d",
    };
    EXPECT_EQ(pages[0].lines, first);
    EXPECT_EQ(pages[1].lines, std::vector<std::string>{"page = 2  <<"});
    // The line records size 12, the size set before it was finished, not the 8 in effect for its
    // first part.
    EXPECT_EQ(pages[1].fonts[0].size, 12);
    EXPECT_EQ(pages[0].fonts[0].name, "Courier NEW");
}

TEST(RecordingDevices, BeepAndLaunches) {
    RecordingBeep beep;
    beep.beep();
    beep.beep();
    EXPECT_EQ(beep.count, 2);

    RecordingProcessLauncher launcher;
    // An empty string means the launch succeeded. A set `failure` text is returned instead, and
    // the launch is still recorded.
    EXPECT_EQ(launcher.start("/opt/packet.exe", {}, WindowState::Maximized), "");
    launcher.failure = "Fichier introuvable";
    EXPECT_EQ(launcher.start("/opt/amatcom4.exe", {"-x"}, WindowState::Normal),
              "Fichier introuvable");
    ASSERT_EQ(launcher.launches.size(), 2u);
    EXPECT_EQ(launcher.launches[0].state, WindowState::Maximized);
    EXPECT_EQ(launcher.launches[1].arguments, std::vector<std::string>{"-x"});
}

} // namespace
} // namespace nuvek
