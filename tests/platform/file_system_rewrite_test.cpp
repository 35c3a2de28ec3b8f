// Rewrites of user files: never through a planted link, keeping the file's mode and its
// link, writing into a FIFO instead of replacing it, and no temporary left for ever.
#include "platform/file_system.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nuvek {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

struct RewriteTest : ::testing::Test {
    test::TempDir root;
    FileSystem files{root.path()};
    fs::path data = root / "data";
    void SetUp() override { fs::create_directories(data); }
};

TEST_F(RewriteTest, APlantedLinkAtATemporaryNameIsNeverWrittenThrough) {
    writeFile(root / "victim", "victim");
    writeFile(data / "station91.dat", "old");
    // Every name a rewrite of this process could pick next.
    const std::string prefix = ".station91.dat.tmp" + std::to_string(::getpid()) + "-";
    for (int serial = 0; serial < 90; ++serial)
        fs::create_symlink(root / "victim", data / (prefix + std::to_string(serial)));
    ASSERT_TRUE(files.writeText("C:\\DATA\\station91.dat", "new"));
    EXPECT_EQ(readFile(root / "victim"), "victim");
    EXPECT_EQ(readFile(data / "station91.dat"), "new");
}

TEST_F(RewriteTest, TheFileKeepsItsPermissions) {
    const fs::path file = data / "satlist1A.dat";
    writeFile(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(files.writeText("C:\\DATA\\satlist1A.dat", "new"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file), "new");
}

TEST_F(RewriteTest, ALinkedFileIsRewrittenWhereItLies) {
    fs::create_directories(root / "elsewhere");
    writeFile(root / "elsewhere/list.dat", "old");
    fs::create_symlink("../elsewhere/list.dat", data / "satlist1B.dat");
    ASSERT_TRUE(files.writeText("C:\\DATA\\satlist1B.dat", "new"));
    EXPECT_TRUE(fs::is_symlink(data / "satlist1B.dat"));
    EXPECT_EQ(readFile(root / "elsewhere/list.dat"), "new");
}

TEST_F(RewriteTest, AFifoIsWrittenIntoNotReplaced) {
    const fs::path fifo = data / "table.IMP";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reading end is open first, so that the write does not wait for one.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(files.writeText(fifo.string(), "table\r\n"));
    char received[32] = {};
    const ssize_t got = ::read(reader, received, sizeof received);
    ::close(reader);
    EXPECT_EQ(std::string(received, got > 0 ? static_cast<std::size_t>(got) : 0), "table\r\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(RewriteTest, TemporariesOfDeadRunsAreRemovedOthersKept) {
    // A process id that no longer runs: a child that has been waited for.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    int status = 0;
    ::waitpid(dead, &status, 0);
    const std::string deadTemp = ".station91.dat.tmp" + std::to_string(dead) + "-3";
    const std::string liveTemp = ".ecran91.dat.tmp" + std::to_string(::getpid()) + "-4";
    for (const std::string& name :
         {deadTemp, liveTemp, std::string(".notes.tmp12-x"), std::string("station91.dat")})
        writeFile(data / name, "x");
    EXPECT_EQ(files.removeStaleTemporaries("C:\\DATA"), 1);
    EXPECT_FALSE(fs::exists(data / deadTemp));
    EXPECT_TRUE(fs::exists(data / liveTemp));
    EXPECT_TRUE(fs::exists(data / ".notes.tmp12-x"));
    EXPECT_TRUE(fs::exists(data / "station91.dat"));
}

} // namespace
} // namespace nuvek

namespace nuvek {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Files made from outside input (bulletins copied from a mailbox, a temporary list, the
// weekly appends) stay in their directory: a link or a special file planted under their
// name is replaced or refused, never written through, and nothing waits on a FIFO.
TEST_F(RewriteTest, FilesFromOutsideInputNeverGoThroughALinkOrIntoASpecialFile) {
    writeFile(root / "message.txt", "message");
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    writeFile(outside / "precious", "precious");
    const struct {
        const char* name;
        std::function<void(const fs::path&)> plant;
        std::function<bool(const fs::path&)> act;
        bool done;            // what the call returns
        const char* contents; // of the entry afterwards, when it is a regular file
    } cases[] = {
        {"copy onto a dangling link",
         [&](const fs::path& p) { fs::create_symlink(outside / "created", p); },
         [&](const fs::path& p) { return files.copy((root / "message.txt").string(), p.string()); },
         true, "message"},
        {"copy onto a link to a directory",
         [&](const fs::path& p) { fs::create_directory_symlink(outside, p); },
         [&](const fs::path& p) { return files.copy((root / "message.txt").string(), p.string()); },
         true, "message"},
        {"copy onto a link to a file",
         [&](const fs::path& p) { fs::create_symlink(outside / "precious", p); },
         [&](const fs::path& p) { return files.copy((root / "message.txt").string(), p.string()); },
         true, "message"},
        {"replacement of a link to a file",
         [&](const fs::path& p) { fs::create_symlink(outside / "precious", p); },
         [&](const fs::path& p) { return files.replaceText(p.string(), "list"); }, true, "list"},
        {"replacement of a FIFO",
         [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [&](const fs::path& p) { return files.replaceText(p.string(), "list"); }, true, "list"},
        {"append to a dangling link",
         [&](const fs::path& p) { fs::create_symlink(outside / "created", p); },
         [&](const fs::path& p) { return files.appendText(p.string(), "sets"); }, false, nullptr},
        {"append to a link to a file",
         [&](const fs::path& p) { fs::create_symlink(outside / "precious", p); },
         [&](const fs::path& p) { return files.appendText(p.string(), "sets"); }, false, nullptr},
        {"append to a FIFO nobody reads",
         [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [&](const fs::path& p) { return files.appendText(p.string(), "sets"); }, false, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path entry = data / ("ENTRY" + std::to_string(n++) + ".LOG");
        c.plant(entry);
        EXPECT_EQ(c.act(entry), c.done) << c.name;
        EXPECT_EQ(readFile(outside / "precious"), "precious") << c.name;
        EXPECT_FALSE(fs::exists(outside / "created")) << c.name;
        EXPECT_FALSE(fs::exists(outside / entry.filename())) << c.name;
        EXPECT_FALSE(fs::exists(outside / "message.txt")) << c.name;
        if (c.contents) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry))) << c.name;
            EXPECT_EQ(readFile(entry), c.contents) << c.name;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

// Reading takes regular files only, within a bound: a FIFO never ends and /dev/zero never
// stops, and a file larger than the bound is not one the program wrote.
TEST_F(RewriteTest, OnlyRegularFilesWithinTheirBoundAreRead) {
    writeFile(data / "hundred", std::string(100, 'x'));
    fs::create_symlink(data / "hundred", data / "linked");
    fs::create_symlink("/dev/zero", data / "zero");
    ASSERT_EQ(::mkfifo((data / "fifo").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::size_t bound;
        std::optional<std::string> read;
    } cases[] = {
        {"hundred", 100, std::string(100, 'x')},
        {"hundred", 99, std::nullopt},
        {"linked", FileSystem::kLargestText, std::string(100, 'x')},
        {"zero", FileSystem::kLargestText, std::nullopt},
        {"fifo", FileSystem::kLargestText, std::nullopt},
        {"", FileSystem::kLargestText, std::nullopt}, // the directory itself
        {"absent", FileSystem::kLargestText, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.readText((data / c.name).string(), c.bound), c.read) << c.name << c.bound;
}

} // namespace
} // namespace nuvek
