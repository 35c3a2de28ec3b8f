// The update by Internet of the list window against a local server: a bulletin updates
// list B like the automatic update, and every way a download fails is said in one
// sentence and leaves list B and the list files as they were.
#include "elements/list_window_fixture.h"
#include "files/bulletin.h"
#include "files/element_sources.h"
#include "files/list_file.h"

#include "platform/qt/qt_downloader.h"
#include "support/bulletins.h"
#include "support/http_test_server.h"
#include "support/rotor_daemons.h"
#include <map>

namespace nuvek::test {
namespace {

// The Qt downloader run to its end inside start(), since the headless pump of the list
// window tests runs no Qt events. A short silence keeps the mute server's case short, yet
// long enough for a loaded machine under the sanitizers.
class FinishingDownloader final : public Downloader {
public:
    void start(const std::string& url, DownloadWatcher& watcher) override {
        inner_.start(url, watcher);
        EXPECT_TRUE(WaitFor([this] { return inner_.finished(); }, 20000)) << url;
    }
    void cancel() override { inner_.cancel(); }
    bool finished() const override { return inner_.finished(); }
    const DownloadResult& result() const override { return inner_.result(); }

private:
    QtDownloader inner_{DownloadLimits{5000, 64ll << 20, 5}};
};

class InternetUpdateTest : public ListWindowTest {
protected:
    InternetUpdateTest() {
        server.serve("/AMATEUR.TXT", NewerAmateurBulletin());
        // Element documents that cannot be read: the reader's own reason is said.
        server.serve("/broken.json", "[{\"OBJECT_NAME\": \"ISS (ZARYA)\", ");
        server.serve("/columns.csv", "OBJECT_NAME,EPOCH\r\nISS (ZARYA),2026-12-13T00:00:00\r\n");
        commands.useDownloader(downloader);
    }

    void setSources(const std::string& text) { writeFile(dir / "DATA" / "sources91.dat", text); }

    // The list files and the bulletin directory as they stand.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const char* name :
             {"ELEMENTS/satnom1.DAT", "DATA/satlist1A.dat", "DATA/satlist1B.dat"})
            out.push_back(readFile(dir / name));
        for (const auto& entry : std::filesystem::directory_iterator(dir / "TRACES"))
            out.push_back(entry.path().filename().string());
        return out;
    }

    std::vector<std::string> downloads() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "TRACES"))
            out.push_back(entry.path().filename().string());
        return out;
    }

    HttpTestServer server;
    FinishingDownloader downloader;
};

TEST_F(InternetUpdateTest, ABulletinFetchedUpdatesListBAndIsKept) {
    setSources("# essai\n" + server.url("/AMATEUR.TXT") + "\n");
    const ElementList before = program.lists.listB;
    const std::string fileBefore = readFile(dir / "ELEMENTS" / "satnom1.DAT");
    dialogs.answer(Answer::No);  // no stop at each satellite
    dialogs.answer(Answer::Yes); // saved
    dialogs.answer(Answer::No);  // the references of list B kept
    dialogs.answer(Answer::No);  // and those of the stored list holding AO-7
    commands.jourinternet();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(record(0).text, "Avec arrêt à chaque Satellite trouvé?");
    EXPECT_EQ(record(0).title, "Mise à jour par Internet");
    EXPECT_EQ(record(0).buttons, DialogButtons::YesNoCancel);
    ASSERT_EQ(dialogs.records().size(), 4u);
    EXPECT_NE(record(1).text.find("On sauvegarde (O/N)?"), std::string::npos);
    const std::vector<std::string> kept = downloads();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].substr(0, 9), "INTERNET_");
    EXPECT_EQ(kept[0].substr(kept[0].size() - 6), "_1.TXT");
    EXPECT_EQ(readFile(dir / "TRACES" / kept[0]), NewerAmateurBulletin());
    EXPECT_EQ(program.station.lastUpdateFile, kept[0]);
    EXPECT_EQ(program.lists.listB.entries[0].name, "Ao-7");
    EXPECT_DOUBLE_EQ(program.lists.listB.entries[0].epochDay, 347.17633337);
    for (std::size_t i = 1; i < before.entries.size(); ++i)
        EXPECT_EQ(program.lists.listB.entries[i].epochDay, before.entries[i].epochDay);
    EXPECT_NE(readFile(dir / "ELEMENTS" / "satnom1.DAT"), fileBefore);
    EXPECT_FALSE(commands.controls().downloadVisible);
}

TEST_F(InternetUpdateTest, EveryFailureIsOneSentenceAndChangesNothing) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(FreePort()) + "/a.txt";
    const std::string https = "https://127.0.0.1:" + std::to_string(server.port()) + "/a.txt";
    const struct {
        std::string url;
        std::string message; // "" for a message that only begins with `prefix`
        std::string prefix;
    } cases[] = {
        {closed, "Connexion refusée par 127.0.0.1", ""},
        {server.url(HttpTestServer::notFound),
         "Erreur HTTP 404 sur " + server.url(HttpTestServer::notFound), ""},
        {server.url(HttpTestServer::serverError),
         "Erreur HTTP 500 sur " + server.url(HttpTestServer::serverError), ""},
        {server.url(HttpTestServer::htmlPage),
         "Réponse sans éléments (page HTML ?) : " + server.url(HttpTestServer::htmlPage), ""},
        {server.url(HttpTestServer::truncated), "Téléchargement interrompu : fichier incomplet",
         ""},
        {server.url(HttpTestServer::huge), "Fichier trop volumineux (plus de 64 Mo)", ""},
        {server.url(HttpTestServer::loop), "Trop de redirections", ""},
        {server.url(HttpTestServer::toFile), "Redirection refusée vers file:///etc/passwd", ""},
        {https, "", "Erreur TLS : "},
        {server.url(HttpTestServer::silent), "Aucune réponse depuis 5 s", ""},
        {server.url("/broken.json"),
         "Fichier d'éléments illisible : JSON mal formé : " + server.url("/broken.json"), ""},
        {server.url("/columns.csv"),
         "Fichier d'éléments illisible : colonne MEAN_MOTION absente : " +
             server.url("/columns.csv"),
         ""},
    };
    for (const auto& c : cases) {
        // A good source first: what it brought must go too.
        setSources(server.url("/AMATEUR.TXT") + "\n" + c.url + "\n");
        const std::vector<std::string> before = files();
        const ElementList listB = program.lists.listB;
        dialogs.clearRecords();
        dialogs.answer(Answer::No);
        dialogs.answer(Answer::Ok);
        commands.jourinternet();
        EXPECT_EQ(dialogs.pending(), 0u) << c.url;
        ASSERT_EQ(dialogs.records().size(), 2u) << c.url;
        const DialogRecord& said = dialogs.last();
        if (c.message.empty())
            EXPECT_EQ(said.text.rfind(c.prefix, 0), 0u) << said.text;
        else
            EXPECT_EQ(said.text, c.message) << c.url;
        EXPECT_EQ(said.title, "Mise à jour par Internet");
        EXPECT_EQ(files(), before) << c.url;
        EXPECT_EQ(ListFileText(program.lists.listB, ListHeaderLayout::OneLine),
                  ListFileText(listB, ListHeaderLayout::OneLine))
            << c.url;
        EXPECT_FALSE(commands.controls().downloadVisible);
    }
}

TEST_F(InternetUpdateTest, OnlyWebAddressesAreTaken) {
    setSources("file:///etc/passwd\n/etc/passwd\n");
    for (int n = 0; n < 3; ++n)
        dialogs.answer(Answer::Ok);
    commands.jourinternet();
    ASSERT_EQ(dialogs.records().size(), 3u);
    EXPECT_EQ(record(0).text, "Adresse refusée (http ou https seulement) : file:///etc/passwd");
    EXPECT_EQ(record(1).text, "Adresse refusée (http ou https seulement) : /etc/passwd");
    EXPECT_EQ(record(2).text.rfind("Aucune adresse dans ", 0), 0u);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(InternetUpdateTest, AMissingSourcesFileIsWrittenWithTheUsualSources) {
    dialogs.answer(Answer::Cancel);
    commands.jourinternet();
    EXPECT_EQ(readFile(dir / "DATA" / "sources91.dat"), DefaultElementSourcesText());
    EXPECT_EQ(server.requests(), 0);
}

} // namespace
} // namespace nuvek::test

namespace nuvek::test {
namespace {

// The default list B brought up to date by Internet from the shipped bulletins, served as
// the element service publishes them: as two-line sets, and as OMM CSV (made from the same
// sets with python3-sgp4's exporter, GREENCUBE given a catalogue number of this year's
// kind, above 99999).
class DefaultListBByInternet : public InternetUpdateTest {
protected:
    DefaultListBByInternet() {
        ElementList& listB = program.lists.listB;
        listB = ElementList{"", "", {}, 30};
        ParseListFile(readFile(repoData("default/nuvek/elements/satnom1.DAT")), listB);
        for (SatelliteElements& e : listB.entries)
            e.epochDay = 1;
        writeFile(dir / "ELEMENTS" / "satnom1.csv",
                  readFile(repoData("default/nuvek/elements/satnom1.csv")));
        for (const char* name : {"AMATEUR.TXT", "WEATHER.TXT"})
            server.serve(std::string("/") + name,
                         readFile(repoData(std::string("default/nuvek/traces/") + name)));
        for (const char* name : {"AMATEUR.csv", "WEATHER.csv"})
            server.serve(std::string("/") + name, readFile(testData(std::string("omm/") + name)));
    }

    // The satellites of list B whose epoch the update changed, with their epochs.
    std::map<std::string, double> updatedFrom(const std::string& first, const std::string& second) {
        setSources(server.url(first) + "\n" + server.url(second) + "\n");
        dialogs.answer(Answer::No); // no stop at each satellite
        dialogs.answer(Answer::No); // not saved
        commands.jourinternet();
        std::map<std::string, double> epochs;
        for (const SatelliteElements& e : program.lists.listB.entries)
            if (e.epochDay != 1) epochs[e.name] = e.epochYear * 1000 + e.epochDay;
        return epochs;
    }
};

TEST_F(DefaultListBByInternet, EverySatelliteTheBulletinsHoldIsUpdatedInEitherForm) {
    const std::map<std::string, double> fromTle = updatedFrom("/AMATEUR.TXT", "/WEATHER.TXT");
    // One save question for both downloads.
    int saveQuestions = 0;
    for (const auto& r : dialogs.records())
        saveQuestions += r.text.find("On sauvegarde (O/N)?") != std::string::npos;
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(fromTle.size(), 26u); // 18 from the amateur group, 8 from the weather group
    // Every satellite of list B: only the Sun and the Moon are left as they were.
    for (const SatelliteElements& e : program.lists.listB.entries)
        EXPECT_EQ(fromTle.count(e.name), e.name == "Soleil" || e.name == "Lune" ? 0u : 1u)
            << e.name;
    EXPECT_NEAR(fromTle.at("Ao-7"), 2026228.29930727, 1e-8);

    for (SatelliteElements& e : program.lists.listB.entries)
        e.epochDay = 1;
    const std::map<std::string, double> fromCsv = updatedFrom("/AMATEUR.csv", "/WEATHER.csv");
    ASSERT_EQ(fromCsv.size(), fromTle.size());
    for (const auto& [name, epoch] : fromTle)
        EXPECT_NEAR(fromCsv.at(name), epoch, 1e-8) << name; // the epoch to the millisecond
}

} // namespace
} // namespace nuvek::test
