// "--batch --update" on a copy of the default installation against a local server.
#include "app/batch_update.h"

#include "files/bulletin.h"
#include "support/bulletins.h"
#include "support/golden.h"
#include "support/http_test_server.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

namespace nuvek::test {
namespace {

// Exit code plus the text the job wrote to each of its two streams, kept so that a test can
// compare the printed epoch lines or look for an error message.
struct UpdateRun {
    int code = 0;
    std::string out, err;
};

// A base rather than a call in the test's constructor: bases are built before members, so the GUI
// application exists before the scratch directory and the HTTP server are made.
struct WithApplication {
    WithApplication() { ensureGuiApplication(); }
};

struct BatchUpdateTest : ::testing::Test, WithApplication {
    // Each test works on its own copy of the default installation, so a job that writes list files
    // leaves nothing behind for the next test; the server offers the newer bulletin at
    // /AMATEUR.TXT.
    BatchUpdateTest() {
        std::filesystem::copy(repoData("default/nuvek"), dir,
                              std::filesystem::copy_options::recursive);
        server.serve("/AMATEUR.TXT", NewerAmateurBulletin());
    }

    // Puts "--batch --update" in front and "--dir" with the scratch copy at the end, so a test
    // passes only its sources. If the parsing fails, the test is marked failed and a default
    // UpdateRun with code 0 comes back.
    UpdateRun run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--batch", "--update"});
        args.insert(args.end(), {"--dir", dir.string()});
        std::string error;
        const std::optional<BatchOptions> options = ParseBatchArguments(args, error);
        EXPECT_TRUE(options) << error;
        UpdateRun r;
        if (!options) return r;
        std::ostringstream out, err;
        char name[] = "nuvek919";
        char* argv[] = {name, nullptr};
        r.code = RunUpdateJob(*options, 1, argv, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // The element bank and the two station lists, in that order; a failed run must leave all three
    // byte-identical.
    std::vector<std::string> listFiles() const {
        return {readFile(dir / "elements" / "satnom1.DAT"),
                readFile(dir / "data" / "satlist1A.dat"), readFile(dir / "data" / "satlist1B.dat")};
    }

    TempDir root;
    std::filesystem::path dir = root.path() / "nuvek";
    HttpTestServer server;
};

// The one changed satellite prints its old and new epoch. The new epoch day 347.17633337 is
// 2026-12-13: 334 days to the end of November plus 13, and 0.17633337 × 86400 s ≈ 15235 s =
// 04:13:55.
TEST_F(BatchUpdateTest, UpdatesListBAndPrintsTheEpochs) {
    const std::vector<std::string> before = listFiles();
    const UpdateRun r = run({"--source", server.url("/AMATEUR.TXT")});
    EXPECT_EQ(r.code, kBatchOk) << r.err;
    EXPECT_EQ(r.out, "Ao-7  2026-08-16 07:11:00 -> 2026-12-13 04:13:55\n");
    EXPECT_NE(listFiles()[0], before[0]);
    EXPECT_NE(readFile(dir / "elements" / "satnom1.DAT").find("347.17633337"), std::string::npos);
}

TEST_F(BatchUpdateTest, ReadsBulletinFilesToo) {
    const std::filesystem::path file = root.path() / "ao7.txt";
    writeFile(file, NewerAmateurBulletin());
    const UpdateRun r = run({"--source", file.string()});
    EXPECT_EQ(r.code, kBatchOk) << r.err;
    EXPECT_EQ(r.out, "Ao-7  2026-08-16 07:11:00 -> 2026-12-13 04:13:55\n");
}

TEST_F(BatchUpdateTest, TheSameSetsInAnotherFormAreNoNews) {
    // The OMM CSV form of the bulletin list B was made from: the epochs come back to the
    // microsecond, not to the bit.
    const UpdateRun r = run({"--source", testData("omm/AMATEUR.csv").string()});
    EXPECT_EQ(r.code, kBatchOk) << r.err;
    // Because no epoch differs, no satellite is reported and the run still succeeds.
    EXPECT_EQ(r.out, "Aucun satellite mis à jour\n");
}

// Each bad source follows a good one, so each case checks that one unreadable source cancels the
// whole update, including the satellites the good source would have changed.
TEST_F(BatchUpdateTest, AFailureIsSaidAndChangesNothing) {
    const struct {
        std::string source;
        std::string message;
    } cases[] = {
        {server.url(HttpTestServer::notFound),
         "Erreur HTTP 404 sur " + server.url(HttpTestServer::notFound)},
        {server.url(HttpTestServer::htmlPage),
         "Réponse sans éléments (page HTML ?) : " + server.url(HttpTestServer::htmlPage)},
        {(root.path() / "absent.txt").string(),
         "Fichier introuvable : " + (root.path() / "absent.txt").string()},
        // A device that never ends and a FIFO nobody writes into are no bulletin files.
        {"/dev/zero", "Fichier introuvable : /dev/zero"},
        {(root.path() / "fifo.txt").string(),
         "Fichier introuvable : " + (root.path() / "fifo.txt").string()},
    };
    // The FIFO must exist before the loop, or its case would only test a missing file; it is made
    // once and no one ever opens it for writing.
    ASSERT_EQ(::mkfifo((root.path() / "fifo.txt").c_str(), 0600), 0);
    for (const auto& c : cases) {
        const std::vector<std::string> before = listFiles();
        const UpdateRun r = run({"--source", server.url("/AMATEUR.TXT"), "--source", c.source});
        EXPECT_EQ(r.code, kBatchFailed) << c.source;
        EXPECT_EQ(r.out, "") << c.source;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(listFiles(), before) << c.source;
    }
}

// "--update" refuses the calculation options such as "--mode", "--source" is refused without
// "--update", and repeated "--source" options are kept in the order given.
TEST(BatchUpdateArguments, UpdateGoesAlone) {
    std::string error;
    EXPECT_FALSE(ParseBatchArguments({"--batch", "--update", "--mode", "1"}, error));
    EXPECT_FALSE(ParseBatchArguments({"--batch", "--mode", "1", "--source", "x"}, error));
    EXPECT_EQ(error, "--source va avec --update");
    const auto options =
        ParseBatchArguments({"--batch", "--update", "--source", "a", "--source", "b"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->sources, (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace nuvek::test
