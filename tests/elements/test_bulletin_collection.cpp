/*
 * These tests check how bulletins are collected from a packet program's mailbox into the bulletin
 * directory. Each fixture test copies a WINPACK or TPK mailbox into a temporary directory and
 * points `Program` at it. It then runs `CollectBulletins` once or twice and compares the copies,
 * the weekly AMSAT file, the dialogs and the menus with fixed expectations. Further parameterised
 * tests plant symlinks, FIFOs and device links to show that collection neither leaves its
 * directories nor hangs. The remaining plain tests exercise the helpers the collection is built
 * on: name derivation, message-list lines, message paths, TPK record cutting and mailbox naming.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <sys/stat.h>
#include <sys/time.h>

#include "elements/bulletin_collection.h"
#include "files/bulletin.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"

namespace nuvek {
namespace {

using test::readFile;
using test::testData;
using test::writeFile;

namespace fs = std::filesystem;

// Gives a file the local modification time 16 August 2026 (day 228) at noon.
void SetDay228(const fs::path& path) {
    // The fields are zero-initialised first, so only the ones set below take part. `tm_mon` is
    // zero-based, so 7 is the eighth month.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 7;
    local.tm_mday = 16;
    local.tm_hour = 12;
    // A value of -1 lets `mktime` decide whether daylight saving applies. Noon then stays noon
    // local time, and a one-hour shift can never move the file into the day before or after.
    local.tm_isdst = -1;
    // `utimes` takes the access time and then the modification time, so both are set to the same
    // instant.
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0) << path;
}

// A copy of a fixture mailbox and an empty bulletin directory.
class CollectionTest : public ::testing::Test {
protected:
    // This must run before `collect()`. It copies the fixture mailbox and stamps every copied file
    // with day 228, which makes any name built from a file's date predictable. It also creates the
    // empty TRACES directory and points the station at the copy.
    void useMailbox(const std::string& program, const std::string& folder) {
        fs::copy(testData("mailboxes/" + program), dir / program, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(dir / program))
            if (entry.is_regular_file()) SetDay228(entry.path());
        fs::create_directories(dir / "TRACES");
        program_.paths.tracesDir = (dir / "TRACES").string();
        program_.station.packetProgramPath = (dir / program).string();
        program_.station.bulletinFolder = folder;
        // The BBS name is the subfolder in which the TPK fixture keeps its messages, as the TPK
        // test's source path shows.
        program_.station.bbsName = "F6KDF";
        // The menu starts visible so that a test can see a failed collection hide it.
        program_.menus.setVisible("programmes", true);
    }

    CollectionReport collect() {
        // The mailbox is derived again from the station on each call, so the settings made by
        // `useMailbox` are the ones used.
        return CollectBulletins(program_, files, dialogs, MailboxOf(program_.station));
    }

    // The names are sorted so that comparisons do not depend on the order in which the directory
    // is listed.
    std::vector<std::string> bulletinFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir / "TRACES"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every path the tests touch lies under this temporary directory.
    test::TempDir dir;
    FileSystem files;
    ScriptedDialogs dialogs;
    Program program_;
};

// Each entry pairs a message number with the name its copy must get in TRACES.
struct CopyCase {
    const char* message; // WINPACK number
    const char* target;
};

// What each fixture bulletin is named after.
constexpr CopyCase expectedCopies[] = {
    {"10231", "AMAT228.LOG"},  // two-line sets: ORB2L + epoch day, "Amateur" subject
    {"10232", "SO--227.LOG"},  // AMSAT sets: named after the last set's epoch day
    {"10233", "L $ARLK.LOG"},  // the ARLK rule, seven characters from the line's end
    {"10234", "MIR-215.LOG"},  // the subject "Mir keps day=215" wins over the content
    {"10235", "NOA-228.LOG"},  // a long NOAA subject name completed by the first set
    {"10236", "STS-79.LOG"},   // "STS-79 =79"
    {"10237", "METEO215.LOG"}, // BID "$ORBS-215.N", "Meteo" subject
    {"10243", "AM-UK228.LOG"}, // "AMSAT-UK" and the day of the file's date
    {"10245", "ORB2L228.LOG"}, // two-line sets, no subject rule
};

// A WINPACK message lies in a subfolder named after the last digit of its number. For example,
// "10231" resolves to BULLS/1/10231.txt. The number must not be empty.
std::string WinpackMessage(const fs::path& mailbox, const std::string& number) {
    return (mailbox / "BULLS" / number.substr(number.size() - 1) / (number + ".txt")).string();
}

TEST_F(CollectionTest, WinpackBulletinsAreNamedAndCopied) {
    useMailbox("WINPACK", "BULLS");
    dialogs.answer(Answer::Ok); // the vanished message
    // The current drive and directory are saved so the test can check that collection leaves them
    // as they were.
    const std::string drive = files.currentDrive(), directory = files.currentDirectory();
    const CollectionReport report = collect();
    ASSERT_TRUE(report.listFound);
    // Copies are reported in message-list order, which is the order of `expectedCopies`.
    ASSERT_EQ(report.copies.size(), std::size(expectedCopies));
    for (std::size_t i = 0; i < report.copies.size(); ++i) {
        const CopyCase& c = expectedCopies[i];
        EXPECT_EQ(report.copies[i].target, c.target) << c.message;
        const std::string source = WinpackMessage(dir / "WINPACK", c.message);
        EXPECT_EQ(files.resolve(report.copies[i].message).string(), source) << c.message;
        // Each copy must be the whole message, byte for byte.
        EXPECT_EQ(readFile(dir / "TRACES" / c.target), readFile(source)) << c.target;
    }
    // The weekly AMSAT file gathers the parts "O" and "D", line by line.
    EXPECT_EQ(report.weeklyFiles, std::vector<std::string>{"AMSAT215.LOG"});
    // TRACES must hold exactly the nine copies plus the weekly file, with no temporary or extra
    // file.
    std::vector<std::string> expected = {"AMSAT215.LOG"};
    for (const CopyCase& c : expectedCopies)
        expected.push_back(c.target);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bulletinFiles(), expected);

    // Only one dialog is shown, for the listed message whose file is absent, and collection goes
    // on past it.
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text, "Le fichier [ Y  10242 15/08   KEPS  @AMSAT  F6ABC ] est en "
                                   "cause.\r\nVérifiez son contenu ou éliminez le de la liste "
                                   "PACKET.");
    EXPECT_EQ(dialogs.last().buttons, DialogButtons::Ok);
    // After a successful collection the menu stays visible, and the drive and directory are
    // restored.
    EXPECT_TRUE(program_.menus.visible("programmes"));
    EXPECT_EQ(files.currentDrive(), drive);
    EXPECT_EQ(files.currentDirectory(), directory);
}

// This consumer accepts every set and records its name. A " !" is appended when a set fails its
// checksum, so a damaged set shows up in the name list.
struct SetNames : BulletinConsumer {
    bool wantSet(const SetIdentity&, SetFormat) override { return true; }
    bool takeSet(const BulletinSet& set) override {
        names.push_back(set.name.name + (set.passesChecksum() ? "" : " !"));
        return true;
    }
    std::vector<std::string> names;
};

TEST_F(CollectionTest, TheWeeklyAmsatFileReadsAsABulletin) {
    useMailbox("WINPACK", "BULLS");
    dialogs.answer(Answer::Ok);
    collect();
    std::istringstream in(readFile(dir / "TRACES" / "AMSAT215.LOG"));
    SetNames sets;
    ReadSets(in, sets);
    // Two names with no " !" mean that the appended parts read back as two complete sets whose
    // checksums pass.
    EXPECT_EQ(sets.names, (std::vector<std::string>{"AO-07", "AO-10"}));
}

TEST_F(CollectionTest, ASecondCollectionCopiesNothingAgain) {
    useMailbox("WINPACK", "BULLS");
    dialogs.answer(Answer::Ok);
    collect();
    const std::string weekly = readFile(dir / "TRACES" / "AMSAT215.LOG");
    // The existing copy is overwritten with a marker, so the test can show that a second run
    // leaves a file already present alone.
    writeFile(dir / "TRACES" / "MIR-215.LOG", "kept");
    dialogs.answer(Answer::Ok);
    const CollectionReport again = collect();
    // Nothing is copied again and nothing is appended to the weekly file. The file contents below
    // confirm this.
    EXPECT_TRUE(again.copies.empty());
    EXPECT_TRUE(again.weeklyFiles.empty());
    EXPECT_EQ(readFile(dir / "TRACES" / "AMSAT215.LOG"), weekly);
    EXPECT_EQ(readFile(dir / "TRACES" / "MIR-215.LOG"), "kept");
}

// TPK names a message with its number prefixed by "0", inside the BBS subfolder. The dialog line
// therefore shows a six-digit number.
TEST_F(CollectionTest, TpkBulletinsAreNamedAsWinpackOnesAndTheTemporaryListGoes) {
    useMailbox("TPK", "LISTES");
    dialogs.answer(Answer::Ok);
    const CollectionReport report = collect();
    ASSERT_EQ(report.copies.size(), std::size(expectedCopies));
    for (std::size_t i = 0; i < report.copies.size(); ++i) {
        const CopyCase& c = expectedCopies[i];
        EXPECT_EQ(report.copies[i].target, c.target);
        const fs::path source = dir / "TPK" / "LISTES" / "F6KDF" / (std::string("0") + c.message);
        EXPECT_EQ(files.resolve(report.copies[i].message), source);
    }
    EXPECT_EQ(report.weeklyFiles, std::vector<std::string>{"AMSAT215.LOG"});
    EXPECT_EQ(dialogs.last().text.substr(0, 49),
              "Le fichier [ Y 010242 15/08   KEPS  @AMSAT  F6ABC");
    // The temporary list that TPK collection writes in the mailbox must be removed once collection
    // ends.
    EXPECT_FALSE(fs::exists(dir / "TPK" / "LISTES" / "tpktemp"));
}

TEST_F(CollectionTest, AMissingMessageListEndsTheCollection) {
    useMailbox("WINPACK", "BULLS");
    fs::remove(dir / "WINPACK" / "BULLS" / "MESSLIST.TXT");
    dialogs.answer(Answer::Ok);
    const CollectionReport report = collect();
    // Without the list, collection stops before copying anything and says where it looked.
    EXPECT_FALSE(report.listFound);
    EXPECT_TRUE(bulletinFiles().empty());
    ASSERT_EQ(dialogs.records().size(), 1u);
    // The message joins the mailbox path with a backslash, Windows style, even though the fixture
    // path uses the host separator.
    const std::string mailbox = (dir / "WINPACK").string() + "\\BULLS";
    EXPECT_EQ(dialogs.last().text, "Je ne trouve pas le fichier MESSLIST.TXT\r\nJe cherche WINPACK "
                                   "dans: " +
                                       mailbox +
                                       "\r\nC'est peut-être une erreur.\r\nVérifiez les "
                                       "informations de votre QTH!!");
}

TEST_F(CollectionTest, AMessageThatCannotBeReadEndsTheCollectionAndHidesTheOutsidePrograms) {
    useMailbox("WINPACK", "BULLS");
    // The second bulletin is far too long to be one (a sparse file).
    fs::resize_file(dir / "WINPACK" / "BULLS" / "2" / "10232.txt", 80u << 20);
    dialogs.answer(Answer::Ok);
    const CollectionReport report = collect();
    // Only the message before the unreadable one is copied. The dialog names the message, with
    // status N, and the outside programs menu is hidden.
    ASSERT_EQ(report.copies.size(), 1u);
    EXPECT_EQ(report.copies[0].target, "AMAT228.LOG");
    EXPECT_EQ(dialogs.last().text.substr(0, 20), "Le fichier [ N  1023");
    EXPECT_FALSE(program_.menus.visible("programmes"));
}

TEST_F(CollectionTest, HugeAndBinaryMessagesAreReadWithoutHarm) {
    useMailbox("WINPACK", "BULLS");
    const fs::path bulls = dir / "WINPACK" / "BULLS";
    // Ten megabytes of two-line sets, and a message of every byte value.
    std::string sets = readFile(bulls / "1" / "10231.txt");
    std::string huge;
    // Whole copies of message 10231 are appended until the size reaches at least 10 MiB
    // (10,485,760 bytes), so the result is a run of complete sets.
    while (huge.size() < (10u << 20))
        huge += sets;
    writeFile(bulls / "5" / "10245.txt", huge);
    std::string binary;
    // 37 is odd, so i * 37 modulo 256 visits all 256 byte values once in every 256 steps. The 4096
    // bytes therefore hold each value 16 times.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37) & 0xFF);
    writeFile(bulls / "2" / "10232.txt", binary);
    dialogs.answer(Answer::Ok);
    const CollectionReport report = collect();
    std::vector<std::string> targets;
    for (const auto& copy : report.copies)
        targets.push_back(copy.target);
    // The binary message names nothing; the huge one is a two-line bulletin like any other.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "SO--227.LOG"), 0);
    // The binary message replaces the one that yielded SO--227.LOG, so eight copies remain. The
    // huge message is still named last and copied in full.
    EXPECT_EQ(targets.size(), std::size(expectedCopies) - 1);
    EXPECT_EQ(targets.back(), "ORB2L228.LOG");
    EXPECT_EQ(fs::file_size(dir / "TRACES" / "ORB2L228.LOG"), huge.size());
}

// Names planted in the bulletin directory or the mailbox by someone else: the copies, the
// weekly appends and TPK's temporary list stay where they belong, and nothing outside is
// created or changed.
struct PlantedLink {
    // `program` and `folder` select the fixture mailbox passed to `useMailbox`.
    const char* program;
    const char* folder;
    const char* entry; // TPK's temporary list lies in the mailbox, the others in TRACES
    enum { Dangling, ToFile, ToDirectory } leadsTo;
};

// Each parameter plants one symlink before collection runs.
class PlantedLinkTest : public CollectionTest, public ::testing::WithParamInterface<PlantedLink> {};

// The `outside` directory starts with a single file. Following any of the links would create a
// file there or overwrite that one.
TEST_P(PlantedLinkTest, IsNeverFollowedOutOfItsDirectory) {
    const PlantedLink& c = GetParam();
    test::TempDir outside;
    writeFile(outside / "precious", "precious");
    useMailbox(c.program, c.folder);
    // Only "tpktemp" is planted inside the mailbox folder; every other entry is planted in TRACES.
    const bool inMailbox = std::string(c.entry) == "tpktemp";
    const fs::path entry =
        inMailbox ? dir / c.program / c.folder / c.entry : dir / "TRACES" / c.entry;
    switch (c.leadsTo) {
    case PlantedLink::Dangling:
        // A dangling link whose target lies outside: writing through it would create "created" in
        // `outside`.
        fs::create_symlink(outside / "created", entry);
        break;
    case PlantedLink::ToFile:
        fs::create_symlink(outside / "precious", entry);
        break;
    case PlantedLink::ToDirectory:
        fs::create_directory_symlink(outside.path(), entry);
        break;
    }
    dialogs.answer(Answer::Ok);
    // Collection must still find its list and run to the end despite the planted link.
    EXPECT_TRUE(collect().listFound);
    EXPECT_EQ(readFile(outside / "precious"), "precious");
    // Exactly one entry means nothing new appeared outside.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Collection, PlantedLinkTest,
    ::testing::Values(PlantedLink{"WINPACK", "BULLS", "MIR-215.LOG", PlantedLink::Dangling},
                      PlantedLink{"WINPACK", "BULLS", "AMAT228.LOG", PlantedLink::ToDirectory},
                      PlantedLink{"WINPACK", "BULLS", "AMSAT215.LOG", PlantedLink::Dangling},
                      PlantedLink{"TPK", "LISTES", "tpktemp", PlantedLink::ToFile}),
    [](const auto& info) {
        // Test names accept only letters, digits and underscores, so every other character is
        // replaced. For example, "MIR-215.LOG" becomes "MIR_215_LOG".
        std::string name = info.param.entry;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// A message list that is a FIFO or leads to a device is no list: the collection says so
// at once instead of waiting for ever or reading without end.
class ListThatIsNoFileTest : public CollectionTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(ListThatIsNoFileTest, IsNotFound) {
    useMailbox("WINPACK", "BULLS");
    const fs::path list = dir / "WINPACK" / "BULLS" / "MESSLIST.TXT";
    fs::remove(list);
    // A FIFO created with no writer: opening it for reading would block.
    if (std::string(GetParam()) == "fifo")
        ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
    else
        fs::create_symlink(GetParam(), list);
    dialogs.answer(Answer::Ok);
    EXPECT_FALSE(collect().listFound);
    // The first 40 characters are the same "cannot find MESSLIST.TXT" sentence that a missing list
    // produces.
    EXPECT_EQ(dialogs.last().text.substr(0, 40), "Je ne trouve pas le fichier MESSLIST.TXT");
}

INSTANTIATE_TEST_SUITE_P(Collection, ListThatIsNoFileTest,
                         ::testing::Values("fifo", "/dev/zero", "/dev/null"), [](const auto& info) {
                             // Adding 5 skips "/dev/", so "/dev/zero" becomes "zero".
                             return std::string(info.param) == "fifo" ? std::string("fifo")
                                                                      : std::string(info.param + 5);
                         });

TEST(BulletinNames, NothingLeavesTheBulletinDirectory) {
    // The subject is appended after 45 spaces, so it sits at the column where it begins in a
    // message-list line.
    const std::string line(45, ' ');
    struct Case {
        std::vector<std::string> items;
        std::string subject;
        BulletinNames names;
    };
    // Each case gives the expected copy name first and the weekly file name second. An empty
    // string means no name is produced.
    const Case cases[] = {
        // A BID whose day holds a path.
        {{"BID: $ORB/\\/.N"}, "", {"ORB2L___.LOG", ""}},
        {{"BID: $ORBS/\\:.O"}, "", {"", "AMSAT___.LOG"}},
        // A subject name with separators is refused or reduced.
        {{"1 07530U 74089B   26228.29930727"}, "Mir =../x", {"M228.LOG", ""}},
        {{"No elements"}, "Mir =../../../evil", {"", ""}},
        {{"No elements"}, "STS =a/b", {"STS-a_b.LOG", ""}},
        // A satellite name with a separator.
        {{"Satellite: ../A", "Epoch time: 26228.5"}, "", {"_-228.LOG", ""}},
        // Names that would not end in ".LOG" are not used.
        {{"SATELLITE: ISS"}, "", {"", ""}},
    };
    for (const Case& c : cases) {
        // No existing names are passed, so a derived name is never refused for being taken.
        const BulletinNames names = DeriveBulletinNames(c.items, line + c.subject, 228, {});
        EXPECT_EQ(names, c.names) << c.items.front() << " / " << c.subject;
        // Both names, including an empty one, must stay a plain file name: no slash, no backslash
        // and no leading dot.
        for (const std::string& name : {names.target, names.weeklyFile}) {
            EXPECT_EQ(name.find('/'), std::string::npos);
            EXPECT_EQ(name.find('\\'), std::string::npos);
            EXPECT_FALSE(name.starts_with("."));
        }
    }
}

TEST(BulletinNames, ContentAndSubjectRules) {
    const std::string line(45, ' ');
    // The epoch field 26228.18012382 gives day 228, which matches the day passed to
    // `DeriveBulletinNames`.
    const std::string line1 =
        "1 25544U 98067A   26228.18012382  .00004999  00000+0  97292-4 0  9998";
    const std::string line2 =
        "2 25544  51.6332   3.1747 0007602  51.3505 308.8163 15.49457398581051";
    struct Case {
        std::vector<std::string> items;
        std::string subject;
        std::vector<std::string> existing;
        std::string target;
    };
    // The `existing` column shows that a name already present yields an empty target, so an
    // earlier copy is never overwritten. The two Mir cases show that the long subject name matches
    // only the same capitalisation.
    const Case cases[] = {
        {{"ISS", line1, line2}, "", {}, "ORB2L228.LOG"},
        {{"ISS", line1, line2}, "Weather Meteo", {}, "METEO228.LOG"},
        {{"ISS", line1, line2}, "2line day=215", {}, "ORB2L228.LOG"},
        // Lines holding "2line" are left out of the content scan.
        {{"Decode 2Line elsets", "1 AAAAAU 00  0  0 BBBBB.BBBBBBBB", line1, line2},
         "",
         {},
         "ORB2L228.LOG"},
        {{"Satellite: AO-10", "Epoch-Day: 226.6", "Satellite: ISS"}, "", {}, "AO--226.LOG"},
        {{"Satellite: AO-10", "Epoch time: 26226.6", "Satellite: ISS", "Epoch time: 26228.1"},
         "",
         {},
         "ISS-228.LOG"},
        {{"BID: $ORBS-215.N", "ISS", line1, line2}, "Mir", {}, "ORB2L215.LOG"},
        {{"BID: $ORBS-215.X", "ISS", line1, line2}, "", {}, "ORB2L228.LOG"},
        {{"ISS", line1, line2}, "NOAA keps =15", {}, "NOA-15.LOG"},
        {{"ISS", line1, line2}, "NOAA keps =15", {"NOA-15.LOG"}, ""},
        // The long subject name is made again from the message, case kept.
        {{"SATELLITE: MIR", "Epoch time: 26228.1"},
         "Mir elements =Mir and Shuttle",
         {},
         "MIR-228.LOG"},
        {{"Satellite: MIR", "Epoch time: 26228.1"}, "Mir elements =Mir and Shuttle", {}, ""},
        {{"ISS", line1, line2}, "STS keps =shuttle sets", {}, "STS-228.LOG"},
        {{"Greetings from AMSAT-UK"}, "", {}, "AM-UK228.LOG"},
        {{"Nothing here"}, "Personal", {}, ""},
    };
    // Only the copy name is checked here; each case is labelled by its first item and subject.
    for (const Case& c : cases)
        EXPECT_EQ(DeriveBulletinNames(c.items, line + c.subject, 228, c.existing).target, c.target)
            << c.items.front() << " / " << c.subject;
}

TEST(MessageList, BulletinLinesAndMessagePaths) {
    struct Case {
        const char* line;
        bool bulletin;
    };
    // Accepted lines have status Y, N or R, an upper-case category from KEPS, KEP, KEPLER, SAT,
    // AMSAT or SAREX, and "@AMSAT". A K status, a lower-case category, another route or a missing
    // "@" is rejected.
    const Case cases[] = {
        {"Y  10231 15/08   KEPS  @AMSAT", true},
        {"N  10231 15/08   KEP   @AMSAT", true},
        {"R  10231 15/08   KEPLER@AMSAT", true},
        {"Y  10231 15/08   SAT   @AMSAT", true},
        {"Y  10231 15/08   AMSAT @AMSAT", true},
        {"Y  10231 15/08   SAREX @AMSAT", true},
        {"K  10231 15/08   KEPS  @AMSAT", false},
        {"Y  10231 15/08   keps  @AMSAT", false},
        {"Y  10231 15/08   F6ABC @FRA", false},
        {"Y  10231 15/08   KEPS", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBulletinLine(c.line), c.bulletin) << c.line;

    // The fields are the program name, program path, bulletin folder and BBS subfolder. WINPACK
    // uses no subfolder.
    PacketMailbox winpack{"WINPACK", "D:\\WINPACK", "BULLS", ""};
    EXPECT_EQ(MessagePath(winpack, "Y  10231 15/08   KEPS  "), "D:\\WINPACK\\BULLS\\1\\10231.txt");
    // A number made of path characters stays inside BULLS. The subfolder is its last character and
    // the file name carries no separator.
    EXPECT_EQ(MessagePath(winpack, "Y../../x 15/08   KEPS  "), "D:\\WINPACK\\BULLS\\x\\_._x.txt");
    PacketMailbox tpk{"TPK", "D:\\TPK", "LISTES", "F6KDF"};
    // TPK paths go through the BBS subfolder and have no extension.
    EXPECT_EQ(MessagePath(tpk, "Y0010231 15/08   KEPS  "), "D:\\TPK\\LISTES\\F6KDF\\010231");
}

TEST(TpkList, RecordsAreCutAtTheirAtSigns) {
    const std::string a = "Y 010231 15/08   KEPS  @AMSAT  F6ABC   1234  Amateur sets";
    const std::string b = "N 010232 15/08   AMSAT @AMSAT  F6ABC   1234  AMSAT elements";
    // This pads a record to 72 characters, the length at which a following record starts in these
    // cases. The string must not be longer than 72 characters.
    const auto pad = [](std::string s) { return s + std::string(72 - s.size(), ' '); };
    struct Case {
        std::string line;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {a, {a}},
        {pad(a) + b, {pad(a), b}},
        {pad(a) + pad(b) + a, {pad(a), pad(b), a}},
        {"", {}},
        {"no at sign at all", {"no at sign at all"}},
        // Every character an at sign: records of 36 characters, each found 20 characters
        // after the last one ended, and the reading ends.
        {std::string(100, '@'), {std::string(36, '@'), std::string(36, '@'), std::string(34, '@')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TpkRecords(c.line), c.records) << c.line;
}

TEST(PacketProgram, NameAndMailbox) {
    Station station;
    station.packetProgramPath = "D:\\WINPACK";
    station.bulletinFolder = "BULLS";
    // The mailbox directory is the program path and the folder joined with a backslash. The
    // program name is the path's last component.
    EXPECT_EQ(MailboxOf(station).directory(), "D:\\WINPACK\\BULLS");
    EXPECT_EQ(MailboxOf(station).programName, "WINPACK");
    station.packetProgramPath = "C:\\RADIO\\TPK51\\";
    // A trailing backslash on the program path does not prevent TPK from being recognised.
    EXPECT_TRUE(MailboxOf(station).isTpk());
    station.packetProgramPath = "continuer";
    // A path with no backslash, such as "continuer", gives no program name.
    EXPECT_EQ(PacketProgramName(station), "");
}

} // namespace
} // namespace nuvek
