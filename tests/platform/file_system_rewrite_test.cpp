// Rewrites of user files: never through a planted link, keeping the file's mode and its
// link, writing into a FIFO instead of replacing it, and no temporary left for ever.
#include "platform/file_system.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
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
