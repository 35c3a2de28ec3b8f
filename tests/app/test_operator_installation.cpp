/*
 * Tests the first start on a new computer: where the operator's home lies, where the shipped
 * defaults lie, how the computer's UTC offset is written, and how MakeOperatorInstallation copies
 * the defaults into the home. MakeOperatorInstallation returns nullopt on success and a French
 * message on failure. The fixture gives each test a fresh temporary home and the repository's
 * default tree, and trees are compared as sets of relative file names. The help text and version
 * string are checked last.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/operator_installation.h"
#include "app/program_help.h"
#include "core/program.h"
#include "files/station_file.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::repoData;
using test::TempDir;
using test::writeFile;

// Paths are made relative to root so that two trees in different places compare equal. Directories
// are left out, so empty directories never appear in the set.
std::set<fs::path> FilesUnder(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(root));
    return files;
}

TEST(OperatorInstallation, HomeComesFromNuvekHomeThenHome) {
    EXPECT_EQ(OperatorHome("/srv/radio", "/home/f5abc"), fs::path("/srv/radio"));
    // An empty first argument counts as unset, like null, so the home falls back to the second
    // argument plus .nuvek919. With neither available there is no home.
    EXPECT_EQ(OperatorHome("", "/home/f5abc"), fs::path("/home/f5abc/.nuvek919"));
    EXPECT_EQ(OperatorHome(nullptr, "/home/f5abc"), fs::path("/home/f5abc/.nuvek919"));
    EXPECT_EQ(OperatorHome(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(OperatorHome("", ""), std::nullopt);
}

TEST(OperatorInstallation, DefaultsLieInShareBesideTheProgram) {
    // The share directory is found from the program's path, two levels up and then share/nuvek919,
    // wherever the tree is unpacked.
    EXPECT_EQ(DefaultInstallationDir("/usr/bin/nuvek919"), fs::path("/usr/share/nuvek919"));
    // An unpacked package, and the build tree, which is given the same shape.
    EXPECT_EQ(DefaultInstallationDir("/tmp/x/usr/bin/nuvek919"),
              fs::path("/tmp/x/usr/share/nuvek919"));
    EXPECT_EQ(DefaultInstallationDir("/work/build/src/app/nuvek919"),
              fs::path("/work/build/src/share/nuvek919"));
}

// Seconds east of UTC become hours to add to local time, so the sign is reversed: 19800 is 5.5 h
// east and gives "-5.5", -12600 is 3.5 h west and gives "3.5". Whole hours print without decimals.
TEST(OperatorInstallation, OffsetIsHoursToAddToLocalTimeForUtc) {
    const struct {
        long secondsEast;
        const char* text;
    } cases[] = {
        {0, "0"},         {3600, "-1"},    {7200, "-2"},      {-18000, "5"},  {19800, "-5.5"},
        {20700, "-5.75"}, {-12600, "3.5"}, {45900, "-12.75"}, {-36000, "10"}, {50400, "-14"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtcOffsetText(c.secondsEast), c.text) << c.secondsEast;
}

class MadeInstallation : public ::testing::Test {
protected:
    const fs::path defaults = repoData("default");
    TempDir home;
    // The station file the tests inspect, at its place inside the temporary home.
    const fs::path station = home / "nuvek/data/station91.dat";
};

TEST_F(MadeInstallation, CopiesEveryDefaultFileWithTheComputersTimeZone) {
    ASSERT_EQ(MakeOperatorInstallation(defaults, home.path(), "-5.5"), std::nullopt);

    // The same relative names in both trees: every default file was copied and no file was added.
    EXPECT_EQ(FilesUnder(home.path()), FilesUnder(defaults));
    // The configuration names directories the default installation leaves empty.
    EXPECT_TRUE(fs::is_directory(home / "nuvek/reserve"));
    EXPECT_TRUE(fs::is_directory(home / "nuvek/amatcom"));

    Program shipped, made;
    ASSERT_TRUE(ParseStationFile(readFile(defaults / "nuvek/data/station91.dat"), shipped));
    ASSERT_TRUE(ParseStationFile(readFile(station), made));
    EXPECT_EQ(made.station.utcOffset, "-5.5");
    // Only the offset may differ, so copying the shipped offset back lets the two rewritten
    // station texts be compared in full.
    made.station.utcOffset = shipped.station.utcOffset;
    EXPECT_EQ(StationFileText(made), StationFileText(shipped));
    EXPECT_EQ(readFile(home / "nuvek/elements/satnom1.DAT"),
              readFile(defaults / "nuvek/elements/satnom1.DAT"));
}

TEST_F(MadeInstallation, NeverTouchesAFinishedInstallation) {
    ASSERT_EQ(MakeOperatorInstallation(defaults, home.path(), "-1"), std::nullopt);
    // The operator's own changes after a finished installation, a rewritten station file and a
    // deleted element file. A second call with another offset must undo neither.
    writeFile(station, "the operator's own station\r\n");
    fs::remove(home / "nuvek/elements/transpon1.dat");

    ASSERT_EQ(MakeOperatorInstallation(defaults, home.path(), "-2"), std::nullopt);
    EXPECT_EQ(readFile(station), "the operator's own station\r\n");
    EXPECT_FALSE(fs::exists(home / "nuvek/elements/transpon1.dat"));
}

TEST_F(MadeInstallation, CompletesACopyCutShortAndKeepsWhatItHolds) {
    // A first start killed after two files: no configuration file yet.
    writeFile(home / "nuvek/data/satlist1A.dat", "kept\r\n");
    writeFile(station, "kept station\r\n");

    // Files already present keep their content and the missing ones are added, so the tree ends
    // equal to the defaults.
    ASSERT_EQ(MakeOperatorInstallation(defaults, home.path(), "-1"), std::nullopt);
    EXPECT_EQ(readFile(home / "nuvek/data/satlist1A.dat"), "kept\r\n");
    EXPECT_EQ(readFile(station), "kept station\r\n");
    EXPECT_EQ(FilesUnder(home.path()), FilesUnder(defaults));
}

TEST_F(MadeInstallation, ReadOnlyDefaultsGiveFilesTheOperatorCanRewrite) {
    TempDir shipped;
    // A copy of the defaults with every file read-only for all, to show that the installation does
    // not pass that mode on to the operator's files.
    fs::copy(defaults, shipped.path(), fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(shipped.path()))
        if (entry.is_regular_file())
            fs::permissions(entry.path(),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    ASSERT_EQ(MakeOperatorInstallation(shipped.path(), home.path(), "0"), std::nullopt);
    for (const fs::path& file : FilesUnder(home.path()))
        EXPECT_NE(fs::status(home.path() / file).permissions() & fs::perms::owner_write,
                  fs::perms::none)
            << file;
}

TEST_F(MadeInstallation, FailuresAreToldAndLeaveNoFinishedInstallation) {
    // A missing defaults directory is reported before anything is made, so the operator's home
    // must still not exist afterwards.
    EXPECT_EQ(MakeOperatorInstallation(home / "absent", home / "op", "0"),
              "Installation impossible : pas d'installation par défaut dans " +
                  (home / "absent").string() + ".");
    EXPECT_FALSE(fs::exists(home / "op"));

    // The home is a file: nothing can be made in it.
    writeFile(home / "file", "");
    const std::optional<std::string> failure =
        MakeOperatorInstallation(defaults, home / "file", "0");
    ASSERT_TRUE(failure);
    // rfind from position 0 tests for a prefix, so only the start of the message, naming the path
    // that could not be created, is fixed.
    EXPECT_EQ(
        failure->rfind("Installation impossible : création de " + (home / "file").string(), 0), 0u)
        << *failure;
}

TEST(ProgramHelp, NamesEveryOptionOfTheWindowAndTheBatchMode) {
    const std::string help = ProgramHelp();
    EXPECT_EQ(help.rfind("NUVEK919 : suivi de satellites pour radioamateurs.\n\n"
                         "usage: nuvek919 [--root RACINE]\n",
                         0),
              0u);
    // Every option of the window and batch modes, the environment variable and the default home
    // must each appear somewhere in the help.
    for (const char* option :
         {"--root",     "--help",     "--version",   "--batch",     "--mode",    "--satellite",
          "--start",    "--hours",    "--precision", "--listing",   "--model",   "--list",
          "--dir",      "--out",      "--picture",   "--display",   "--overlay", "--phases",
          "--moon",     "--step",     "--sun",       "--frequency", "--update",  "--source",
          "NUVEK_HOME", "~/.nuvek919"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(ProgramVersion().rfind("nuvek919 ", 0), 0u);
}

} // namespace
} // namespace nuvek
