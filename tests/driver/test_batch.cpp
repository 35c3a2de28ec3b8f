#include <gtest/gtest.h>

#include <sstream>

#include "driver/batch.h"
#include "driver/driver_fixture.h"
#include "support/test_paths.h"

namespace nuvek::test {
namespace {

TEST(BatchTest, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--batch"}, "--mode manque"},
        {{"--batch", "--mode", "3"}, "mode 3 impossible sans fenêtre (1, 2, 4 ou 5)"},
        {{"--batch", "--mode", "x"}, "mode x impossible sans fenêtre (1, 2, 4 ou 5)"},
        {{"--batch", "--mode", "4"}, "le mode 4 demande --start"},
        {{"--batch", "--mode", "1", "--start", "2026-02-30 10:00"},
         "date de début 2026-02-30 10:00 illisible (AAAA-MM-JJ hh:mm)"},
        {{"--batch", "--mode", "1", "--hours", "0"}, "durée 0 impossible (heures, au-dessus de 0)"},
        {{"--batch", "--mode", "1", "--precision", "fine"},
         "précision fine inconnue (simple ou amelioree)"},
        {{"--batch", "--mode", "1", "--list", "C"}, "liste C inconnue (A ou B)"},
        {{"--batch", "--mode", "1", "--frobnicate", "1"}, "option inconnue: --frobnicate"},
        {{"--batch", "--mode"}, "option --mode sans valeur"},
        {{"--batch", "--picture", "x.png"}, "--picture et --display vont ensemble"},
        {{"--batch", "--display", "2"}, "--picture et --display vont ensemble"},
        {{"--batch", "--picture", "x.png", "--display", "5"},
         "affichage 5 inconnu (1 planisphère, 2 globe, 3 carte azimutale, 4 hémisphère)"},
        {{"--batch", "--picture", "x.png", "--display", "1.5"},
         "affichage 1.5 inconnu (1 planisphère, 2 globe, 3 carte azimutale, 4 hémisphère)"},
        {{"--batch", "--mode", "1", "--picture", "x.png", "--display", "1"},
         "--mode ne va pas avec --picture"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseBatchArguments(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(BatchTest, ArgumentsSetTheRun) {
    std::string error;
    const auto options =
        ParseBatchArguments({"--batch", "--mode", "4", "--satellite", "met-m2/3", "--start",
                             "2026-08-21 18:30", "--hours", "6", "--precision", "amelioree",
                             "--listing", "2", "--list", "b", "--out", "x.IMP"},
                            error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->mode, 4);
    EXPECT_EQ(options->satellite, "Met-m2/3");
    EXPECT_EQ(*options->startUtc, (LocalDateTime{2026, 8, 21, 18, 30, 0, 0}));
    EXPECT_EQ(*options->hours, 6.0F);
    EXPECT_TRUE(*options->improvedPrecision);
    EXPECT_EQ(options->listing, 2);
    EXPECT_EQ(options->list, "B");
    EXPECT_EQ(options->out, "x.IMP");
}

TEST(BatchTest, TheRunCommandsRootMayComeFirst) {
    const char* argv[] = {"nuvek919", "--root", "/home/x/.nuvek919", "--batch", "--mode", "5"};
    EXPECT_TRUE(IsBatchCommand(6, const_cast<char**>(argv)));
    const char* windowed[] = {"nuvek919", "--root", "/"};
    EXPECT_FALSE(IsBatchCommand(3, const_cast<char**>(windowed)));

    // An explicit root gives the same table as the one found from the installation.
    const std::string start = "2026-08-20 06:00";
    const BatchOutput found = RunBatch({"--mode", "5", "--start", start});
    const BatchOutput given =
        RunBatch({"--mode", "5", "--start", start, "--root", repoData("default").string()});
    ASSERT_EQ(given.code, kBatchOk) << given.err;
    EXPECT_EQ(given.out, found.out);
}

TEST(BatchTest, OrbitListOfTheDefaultInstallationIsRepeatable) {
    const BatchOutput first =
        RunBatch({"--mode", "5", "--hours", "24", "--start", "2026-08-20 06:00"});
    ASSERT_EQ(first.code, kBatchOk) << first.err;
    EXPECT_EQ(first.out.rfind(" Q9ZZ\r\n JN18EU\r\n Durée = 24 heures Précis. Améliorée\r\n", 0),
              0u);
    EXPECT_NE(first.out.find(" Pour le Soleil,Multiplier l'Altitude par 1000.\r\n"),
              std::string::npos);
    EXPECT_NE(first.out.find(" Iss      Apparition 20/08/26 "), std::string::npos);
    // A body already up at the start is listed "Visible!!", two blanks after it.
    EXPECT_NE(first.out.find(" Soleil   Visible!!  20/08/26 06h00m00 "), std::string::npos);
    EXPECT_NE(first.out.find(" Qo-100   Visible!!  20/08/26 06h00m00 24h/24h "), std::string::npos);
    EXPECT_NE(first.out.find(" Liste établie pour la station Q9ZZ en JN18EU le Jeu.=20-08-26 à "
                             "06:00:00 UTC.\r\n Premières acquisitions dans les 24 heures.\r\n"),
              std::string::npos);
    const BatchOutput second =
        RunBatch({"--mode", "5", "--hours", "24", "--start", "2026-08-20 06:00"});
    EXPECT_EQ(second.out, first.out);
}

TEST(BatchTest, AccessHoursOfOneSatelliteToAFile) {
    TempDir dir;
    const BatchOutput result =
        RunBatch({"--mode", "1", "--satellite", "ISS", "--hours", "12", "--start",
                  "2026-08-20 06:00", "--out", (dir / "iss.IMP").string()});
    ASSERT_EQ(result.code, kBatchOk) << result.err;
    EXPECT_TRUE(result.out.empty());
    const std::string text = readFile(dir / "iss.IMP");
    EXPECT_EQ(
        text.rfind(" Q9ZZ\r\n JN18EU\r\n Durée = 12 heures Précis. Normale\r\n       ---- ", 0),
        0u);
    EXPECT_NE(text.find("       Iss"), std::string::npos);
    EXPECT_NE(text.find("  Apparition "), std::string::npos);
    EXPECT_NE(text.find("  Disparition "), std::string::npos);
    EXPECT_EQ(text.find("  Visible   "), std::string::npos);
}

TEST(BatchTest, FailuresAreReportedWithTheirExitCodes) {
    const BatchOutput unknown = RunBatch({"--mode", "1", "--satellite", "Sputnik"});
    EXPECT_EQ(unknown.code, kBatchBadArguments);
    EXPECT_EQ(unknown.err.rfind("nuvek919: Sputnik n'est pas dans la liste A : Soleil Lune Iss", 0),
              0u);

    const BatchOutput geostationary =
        RunBatch({"--mode", "2", "--satellite", "QO-100", "--start", "2026-08-20 06:00"});
    EXPECT_EQ(geostationary.code, kBatchFailed);
    EXPECT_EQ(geostationary.err, "nuvek919: NUVEK919: Inutile dans ce cas de figure!!\n");

    std::string error;
    auto options = ParseBatchArguments({"--mode", "1", "--dir", "/nonexistent/nuvek"}, error);
    ASSERT_TRUE(options);
    std::ostringstream out, err;
    EXPECT_EQ(RunBatchJob(*options, out, err), kBatchFailed);
    EXPECT_EQ(err.str(),
              "nuvek919: pas de fichier nuvek939rt601.cfg lisible dans /nonexistent/nuvek\n");
}

TEST(BatchDamage, NumbersThatAreNotFiniteAreRefused) {
    for (const char* value : {"nan", "-nan", "nan(1)", "NAN", "inf", "-inf", "1e999", "infinity"}) {
        std::string error;
        EXPECT_FALSE(ParseBatchArguments({"--batch", "--mode", "1", "--hours", value}, error))
            << value;
        EXPECT_EQ(error, "durée " + std::string(value) + " impossible (heures, au-dessus de 0)");
        EXPECT_FALSE(ParseBatchArguments({"--batch", "--mode", value}, error)) << value;
    }
}

// A copy of the default installation whose files the test damages.
struct DamagedInstallation {
    TempDir root;
    std::filesystem::path dir = root / "nuvek";
    DamagedInstallation() {
        std::filesystem::copy(repoData("default/nuvek"), dir,
                              std::filesystem::copy_options::recursive);
    }
    void replaceInFile(const std::string& relative, const std::string& from,
                       const std::string& to) {
        std::string text = readFile(dir / relative);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        writeFile(dir / relative, text.replace(at, from.size(), to));
    }
    BatchOutput run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--batch", "--dir", dir.string()});
        std::string error;
        const std::optional<BatchOptions> options = ParseBatchArguments(args, error);
        if (!options) return {kBatchBadArguments, "", error};
        std::ostringstream out, err;
        const int code = RunBatchJob(*options, out, err);
        return {code, out.str(), err.str()};
    }
};

// The ISS entry of stored list A, position by position.
const char* const issEntry = "\"ISS\"\r\n2026\r\n228.18012382\r\n51.6332\r\n3.1747\r\n"
                             ".0007602\r\n51.3505\r\n308.8163\r\n15.49457398\r\n4.999E-05\r\n"
                             "58105\r\n";

TEST(BatchDamage, ImpossibleElementSetsAreRefusedByNameAndTheOthersComputed) {
    struct Case {
        const char* what;
        const char* entry;
    };
    const Case cases[] = {
        {"mean motion 0", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n51.35\r\n"
                          "308.8\r\n0\r\n4.999E-05\r\n58105\r\n"},
        {"mean motion 1e9", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n51.35\r\n"
                            "308.8\r\n1e9\r\n4.999E-05\r\n58105\r\n"},
        {"eccentricity 1", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n1\r\n51.35\r\n"
                           "308.8\r\n15.49\r\n4.999E-05\r\n58105\r\n"},
        {"negative eccentricity", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n-.5\r\n"
                                  "51.35\r\n308.8\r\n15.49\r\n4.999E-05\r\n58105\r\n"},
        {"inclination 500", "\"ISS\"\r\n2026\r\n228.18\r\n500\r\n3.17\r\n.00076\r\n51.35\r\n"
                            "308.8\r\n15.49\r\n4.999E-05\r\n58105\r\n"},
        {"year 1e300", "\"ISS\"\r\n1e300\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n51.35\r\n"
                       "308.8\r\n15.49\r\n4.999E-05\r\n58105\r\n"},
        {"orbit number 1e300", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n"
                               "51.35\r\n308.8\r\n15.49\r\n4.999E-05\r\n1e300\r\n"},
        {"infinite decay", "\"ISS\"\r\n2026\r\n228.18\r\n51.63\r\n3.17\r\n.00076\r\n51.35\r\n"
                           "308.8\r\n15.49\r\n1e999\r\n58105\r\n"},
    };
    for (const Case& c : cases) {
        DamagedInstallation install;
        install.replaceInFile("data/satlist1A.dat", issEntry, c.entry);
        const BatchOutput result = install.run({"--mode", "5", "--start", "2026-08-20 06:00"});
        EXPECT_EQ(result.code, kBatchOk) << c.what << result.err;
        EXPECT_NE(result.err.find(": éléments impossibles pour Iss, satellite ignoré"),
                  std::string::npos)
            << c.what << result.err;
        EXPECT_EQ(result.out.find(" Iss "), std::string::npos) << c.what;
        EXPECT_NE(result.out.find(" Soleil   Visible!!  20/08/26 06h00m00 "), std::string::npos)
            << c.what;
    }
}

TEST(BatchDamage, RandomListFilesNeverReachUndefinedBehaviour) {
    const std::string alphabet = "0123456789.-+eEdD,\"\r\nAZ ";
    for (unsigned seed = 1; seed <= 6; ++seed) {
        DamagedInstallation install;
        std::string text = "\"16-08-2026\",\"x\"\r\n";
        unsigned state = seed;
        for (int k = 0; k < 4096; ++k) {
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        writeFile(install.dir / "data/satlist1A.dat", text);
        const BatchOutput result =
            install.run({"--mode", "1", "--hours", "2", "--start", "2026-08-20 06:00"});
        EXPECT_TRUE(result.code == kBatchOk || result.code == kBatchFailed) << seed;
    }
}

TEST(BatchDamage, HugeUtcOffsetMakesTheStationFileUnreadable) {
    DamagedInstallation install;
    install.replaceInFile("data/station91.dat", ",5,\"0\",", ",5,\"1e300\",");
    const BatchOutput result = install.run({"--mode", "5", "--start", "2026-08-20 06:00"});
    EXPECT_EQ(result.code, kBatchFailed);
    EXPECT_NE(result.err.find("station91.dat illisible"), std::string::npos) << result.err;
}

TEST(BatchDamage, OutputIntoALinkKeepsTheLink) {
    DamagedInstallation install;
    writeFile(install.root / "real.IMP", "old");
    const std::filesystem::path link = install.root / "link.IMP";
    std::filesystem::create_symlink(install.root / "real.IMP", link);
    const BatchOutput result =
        install.run({"--mode", "5", "--start", "2026-08-20 06:00", "--out", link.string()});
    ASSERT_EQ(result.code, kBatchOk) << result.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(readFile(install.root / "real.IMP").find(" Soleil   Visible!!"), std::string::npos);
}

} // namespace
} // namespace nuvek::test
