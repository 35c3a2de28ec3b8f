/*
 * Drives QtDownloader against a local HTTP test server. It fetches one large body and checks the
 * progress reports, then checks the error sentence for each failing address in a table. It also
 * checks an early stop on an oversized body, TLS on a plain port, and cancellation. The fixture is
 * itself the DownloadWatcher, so progress reports collect in its vector. fetch() starts a
 * download, polls finished() and then reads result().
 */
#include "platform/qt/qt_downloader.h"

#include "support/golden.h"
#include "support/http_test_server.h"
#include "support/rotor_daemons.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

using test::HttpTestServer;

// The server and the downloader need the application before they are made.
struct WithApplication {
    // Base classes are built before members, so listing this base ahead of the members means the
    // application exists when the server and the downloader are constructed.
    WithApplication() { test::ensureGuiApplication(); }
};

struct DownloaderTest : ::testing::Test, WithApplication, DownloadWatcher {
    void downloadProgress(const DownloadProgress& p) override { progress.push_back(p); }

    // Blocks until the download finishes or 20000 ms pass; the wait uses EXPECT, so a timeout is
    // reported but the result, possibly unfinished, is still returned.
    DownloadResult fetch(const std::string& url) {
        downloader.start(url, *this);
        EXPECT_TRUE(test::WaitFor([this] { return downloader.finished(); }, 20000)) << url;
        return downloader.result();
    }

    HttpTestServer server;
    // A short silence, so that the test of a mute server need not wait 20 s, yet long enough
    // for a loaded machine under the sanitizers.
    QtDownloader downloader{DownloadLimits{5000, 64ll << 20, 5}};
    std::vector<DownloadProgress> progress;
};

TEST_F(DownloaderTest, FetchesTheWholeBodyAndReportsProgress) {
    const std::string body(300000, 'x');
    server.serve("/AMATEUR.TXT", body);
    const DownloadResult r = fetch(server.url("/AMATEUR.TXT"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, body);
    // Checked first because back() on an empty vector is undefined.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().receivedBytes, 300000);
    EXPECT_EQ(progress.back().totalBytes, 300000);
}

// Each failure ends with its own sentence and no body.
TEST_F(DownloaderTest, EachFailureHasItsSentence) {
    // Nothing is served on this port, so the connection is expected to be refused.
    const int closedPort = test::FreePort();
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort) + "/a.txt";
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {closed, "Connexion refusée par 127.0.0.1"},
        {server.url(HttpTestServer::notFound),
         "Erreur HTTP 404 sur " + server.url(HttpTestServer::notFound)},
        {server.url(HttpTestServer::serverError),
         "Erreur HTTP 500 sur " + server.url(HttpTestServer::serverError)},
        {server.url(HttpTestServer::truncated), "Téléchargement interrompu : fichier incomplet"},
        {server.url(HttpTestServer::huge), "Fichier trop volumineux (plus de 64 Mo)"},
        {server.url(HttpTestServer::endless), "Fichier trop volumineux (plus de 64 Mo)"},
        {server.url(HttpTestServer::loop), "Trop de redirections"},
        {server.url(HttpTestServer::toFile), "Redirection refusée vers file:///etc/passwd"},
        {server.url(HttpTestServer::silent), "Aucune réponse depuis 5 s"},
        {"file:///etc/passwd", "Adresse refusée (http ou https seulement) : file:///etc/passwd"},
        {"ftp://127.0.0.1/a.txt",
         "Adresse refusée (http ou https seulement) : ftp://127.0.0.1/a.txt"},
    };
    // One downloader runs every case in turn, so start() must work again after a finished
    // download.
    for (const auto& c : cases) {
        const DownloadResult r = fetch(c.url);
        EXPECT_FALSE(r.ok) << c.url;
        EXPECT_FALSE(r.cancelled) << c.url;
        // Even the truncated case, which received part of a body, must hand back none.
        EXPECT_TRUE(r.bytes.empty()) << c.url;
        EXPECT_EQ(r.error, c.error) << c.url;
    }
}

TEST_F(DownloaderTest, AHugeBodyIsAbandonedEarly) {
    // The 16 MiB bound below is a quarter of the 64 MiB limit given to the fixture's downloader.
    fetch(server.url(HttpTestServer::huge));
    // The announced gigabyte is refused on its headers; what was already on its way is
    // far below the limit.
    EXPECT_LT(server.streamedBytes(), 16ll << 20);
}

TEST_F(DownloaderTest, TlsToAPlainServerIsAnError) {
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/a.txt";
    const DownloadResult r = fetch(url);
    EXPECT_FALSE(r.ok);
    // rfind from position 0 can only match at the start, so this checks a prefix; the next line
    // requires some detail after it.
    EXPECT_EQ(r.error.rfind("Erreur TLS : ", 0), 0u) << r.error;
    EXPECT_GT(r.error.size(), std::string("Erreur TLS : ").size());
}

TEST_F(DownloaderTest, CancelEndsTheTransferWithoutAnError) {
    downloader.start(server.url(HttpTestServer::silent), *this);
    test::Pause(50);
    downloader.cancel();
    // ASSERT with no waiting: cancel() must leave the downloader finished by the time it returns.
    ASSERT_TRUE(downloader.finished());
    EXPECT_TRUE(downloader.result().cancelled);
    EXPECT_FALSE(downloader.result().ok);
    // The silent-server case ends with its timeout sentence, but a cancel carries no error text.
    EXPECT_TRUE(downloader.result().error.empty());
}

} // namespace
} // namespace nuvek
