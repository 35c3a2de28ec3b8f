/*
 * Tests `FileSystem`, which maps DOS-style paths onto a host directory tree. It accepts drive
 * letters, either slash and any case, and matches each component against the names on disk without
 * regard to case. It keeps a current drive and directory, lists files by wildcard pattern, and
 * copies, appends, removes and rewrites files. It also decodes text as UTF-8 or Windows-1252 and
 * builds safe base names. The fixture's temporary root stands for drive C:, holding names in mixed
 * case.
 */
#include "platform/file_system.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nuvek {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// An installation in mixed case under a temporary root standing for drive C:.
struct FileSystemTest : ::testing::Test {
    test::TempDir root;
    FileSystem files{root.path()};

    void SetUp() override {
        writeFile(root / "nuvek/Data/station91.dat", "station");
        writeFile(root / "nuvek/Data/satlist1A.dat", "A");
        writeFile(root / "nuvek/Stock/AO-10.IMP", "imp");
        writeFile(root / "nuvek/Stock/readme.txt", "txt");
        writeFile(root / "nuvek/Stock/NOTES.TXT", "notes");
        writeFile(root / "nuvek/Stock/MESSLIST", "list");
        fs::create_directories(root / "nuvek/Stock/Sub.TXT");
        writeFile(root / "nuvek/nuvek939rt601.cfg", "cfg");
        // Relative paths in these tests resolve from here.
        ASSERT_TRUE(files.setCurrentDirectory("C:\\NUVEK"));
    }
};

TEST_F(FileSystemTest, ResolvesEachComponentIgnoringCase) {
    const fs::path station = root / "nuvek/Data/station91.dat";
    // Forms covered: full path, forward slashes, mixed separators and case, root of the current
    // drive, relative to the current directory, drive-relative "C:DATA", and `..` and `.`
    // components.
    for (const char* path :
         {"C:\\NUVEK\\DATA\\STATION91.DAT", "c:/nuvek/data/station91.dat",
          "C:\\NUVEK/Data\\station91.DAT", "\\NUVEK\\DATA\\station91.dat", "DATA\\STATION91.DAT",
          "C:DATA\\station91.dat", "C:\\NUVEK\\STOCK\\..\\DATA\\.\\station91.dat"}) {
        EXPECT_EQ(files.resolve(path), station) << path;
        EXPECT_TRUE(files.isFile(path)) << path;
    }
    // POSIX paths work as they are, and are matched the same way.
    EXPECT_EQ(files.resolve(station.string()), station);
    // Host paths are matched without regard to case as well.
    EXPECT_TRUE(files.exists((root.path() / "NUVEK/DATA/STATION91.DAT").string()));
    EXPECT_TRUE(files.directoryExists("C:\\NUVEK\\DATA"));
    // `directoryExists` is false for a file, a missing name and the empty path.
    EXPECT_FALSE(files.directoryExists("C:\\NUVEK\\DATA\\station91.dat"));
    EXPECT_FALSE(files.directoryExists("C:\\NUVEK\\ABSENT"));
    EXPECT_FALSE(files.directoryExists(""));
}

TEST_F(FileSystemTest, NewFileIsCreatedInTheResolvedDirectory) {
    // Existing components take their on-disk case; a missing last component is kept as written.
    EXPECT_EQ(files.resolve("C:\\NUVEK\\DATA\\ecran91.dat"), root / "nuvek/Data/ecran91.dat");
    ASSERT_TRUE(files.writeText("C:\\NUVEK\\DATA\\ecran91.dat", "640,480\r\n"));
    EXPECT_EQ(readFile(root / "nuvek/Data/ecran91.dat"), "640,480\r\n");
    // Writing fails when the directory is missing; it is not created.
    EXPECT_FALSE(files.writeText("C:\\NUVEK\\ABSENT\\x.dat", "x"));
}

TEST_F(FileSystemTest, CurrentDriveAndDirectory) {
    EXPECT_EQ(files.currentDrive(), "C:");
    // The current directory is reported with backslashes, on-disk case and no drive.
    EXPECT_EQ(files.currentDirectory(), "\\nuvek");
    EXPECT_TRUE(files.setCurrentDirectory("DATA"));
    EXPECT_EQ(files.currentDirectory(), "\\nuvek\\Data");
    EXPECT_FALSE(files.setCurrentDirectory("\\NOWHERE"));
    // A failed change leaves the current directory as it was.
    EXPECT_FALSE(files.setCurrentDirectory("C:\\NUVEK\\DATA\\station91.dat"));
    EXPECT_EQ(files.currentDirectory(), "\\nuvek\\Data");

    test::TempDir other;
    // Drive letters are matched without regard to case.
    files.setDriveRoot('d', other.path());
    EXPECT_EQ(files.driveRoot('D'), other.path());
    EXPECT_TRUE(files.setCurrentDrive("d:"));
    EXPECT_EQ(files.currentDrive(), "D:");
    // Switching drive starts at that drive's root.
    EXPECT_EQ(files.currentDirectory(), "\\");
    // Other drives keep the common root.
    EXPECT_TRUE(files.isFile("C:\\NUVEK\\nuvek939rt601.cfg"));
    files.setDriveRoot('E', root / "absent");
    // A drive whose root does not exist cannot become current; neither can an empty name, and D:
    // stays current.
    EXPECT_FALSE(files.setCurrentDrive("E"));
    EXPECT_FALSE(files.setCurrentDrive(""));
    EXPECT_EQ(files.currentDrive(), "D:");
}

TEST_F(FileSystemTest, DefaultDriveRootIsTheFilesystemRoot) {
    FileSystem system;
    EXPECT_EQ(system.resolve("C:\\"), fs::path("/"));
    EXPECT_EQ(system.resolve(root.path().string() + "/NUVEK/DATA"), root / "nuvek/Data");
}

TEST_F(FileSystemTest, ListsFilesByPatternIgnoringCase) {
    struct Case {
        const char* directory;
        const char* pattern;
        std::vector<std::string> names;
    };
    // Names come back sorted. Directories such as Sub.TXT are left out, `*.*` also matches
    // MESSLIST, which has no dot, and `?` stands for exactly one character.
    const Case cases[] = {
        {"C:\\NUVEK\\STOCK", "*.TXT", {"NOTES.TXT", "readme.txt"}},
        {"C:\\NUVEK\\STOCK", "*.imp", {"AO-10.IMP"}},
        {"C:\\NUVEK\\STOCK", "*.*", {"AO-10.IMP", "MESSLIST", "NOTES.TXT", "readme.txt"}},
        {"C:\\NUVEK\\STOCK", "MESS*.*", {"MESSLIST"}},
        {"C:\\NUVEK\\STOCK", "?O*", {"AO-10.IMP", "NOTES.TXT"}},
        {"C:\\NUVEK", "NUVEK939RT601.CFG", {"nuvek939rt601.cfg"}},
        {"C:\\NUVEK\\DATA", "*.ACC", {}},
        {"C:\\NUVEK\\ABSENT", "*.*", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const FileInfo& f : files.list(c.directory, c.pattern))
            names.push_back(f.name);
        EXPECT_EQ(names, c.names) << c.directory << " " << c.pattern;
    }
    // Directory and pattern can also be passed as one path.
    ASSERT_EQ(files.list("C:\\NUVEK\\STOCK\\*.IMP").size(), 1u);
    // A bare name is looked up in the current directory.
    EXPECT_EQ(files.list("nuvek939rt601.cfg").size(), 1u);

    const std::vector<FileInfo> imp = files.list("C:\\NUVEK\\STOCK\\*.IMP");
    EXPECT_EQ(imp[0].length, 3u);
    EXPECT_EQ(imp[0].path, root / "nuvek/Stock/AO-10.IMP");
    // The year only shows that the modification time was converted to calendar fields.
    EXPECT_GE(imp[0].modified.year, 2020);
}

TEST_F(FileSystemTest, InfoCopyDeleteAppend) {
    // The name comes back in on-disk case; its length is that of "station", 7 bytes.
    const auto info = files.info("DATA\\STATION91.DAT");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->name, "station91.dat");
    EXPECT_EQ(info->length, 7u);
    // A directory has no file info.
    EXPECT_FALSE(files.info("DATA").has_value());

    // A new target keeps the case as written: SATLIST1B.DAT.
    EXPECT_TRUE(files.copy("DATA\\SATLIST1A.DAT", "DATA\\SATLIST1B.DAT"));
    EXPECT_EQ(readFile(root / "nuvek/Data/SATLIST1B.DAT"), "A");
    // Copying into a directory keeps the source's on-disk name.
    EXPECT_TRUE(files.copy("DATA\\SATLIST1A.DAT", "STOCK"));
    EXPECT_EQ(readFile(root / "nuvek/Stock/satlist1A.dat"), "A");
    EXPECT_FALSE(files.copy("DATA\\ABSENT", "DATA\\X"));

    EXPECT_TRUE(files.appendText("STOCK\\trace.dat", "1,2\r\n"));
    // The second append finds trace.dat regardless of case and adds to it.
    EXPECT_TRUE(files.appendText("STOCK\\TRACE.DAT", "3,4\r\n"));
    EXPECT_EQ(readFile(root / "nuvek/Stock/trace.dat"), "1,2\r\n3,4\r\n");

    EXPECT_TRUE(files.remove("STOCK\\TRACE.DAT"));
    EXPECT_FALSE(files.exists("STOCK\\trace.dat"));
    // Removing a missing file returns false.
    EXPECT_FALSE(files.remove("STOCK\\TRACE.DAT"));
    EXPECT_FALSE(files.remove("STOCK\\SUB.TXT")); // a directory is not a file

    // Missing parent directories are created too.
    EXPECT_TRUE(files.createDirectory("C:\\NUVEK\\NEW\\DEEP"));
    EXPECT_TRUE(fs::is_directory(root / "nuvek/NEW/DEEP"));
}

TEST_F(FileSystemTest, RewriteReplacesWholeOrNothing) {
    const fs::path station = root / "nuvek/Data/station91.dat";
    // Counts names containing ".tmp", where a rewrite's temporary would show.
    const auto leftovers = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(station.parent_path()))
            if (e.path().filename().string().find(".tmp") != std::string::npos) ++n;
        return n;
    };

    ASSERT_TRUE(files.rewrite("DATA\\STATION91.DAT", [](std::ostream& out) { out << "new"; }));
    EXPECT_EQ(readFile(station), "new");

    // A writer that fails half way leaves the old file and no temporary file behind.
    EXPECT_THROW(files.rewrite("DATA\\STATION91.DAT",
                               [](std::ostream& out) {
                                   out << "half";
                                   throw std::runtime_error("disk full");
                               }),
                 std::runtime_error);
    EXPECT_EQ(readFile(station), "new");
    EXPECT_EQ(leftovers(), 0);

    // A stream left in a failed state makes `rewrite` return false instead of throwing, and the
    // old contents stay.
    EXPECT_FALSE(files.rewrite("DATA\\STATION91.DAT", [](std::ostream& out) {
        out << "half";
        out.setstate(std::ios::badbit);
    }));
    EXPECT_EQ(readFile(station), "new");
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(FileSystemTest, ReadsUtf8AndWindows1252) {
    // A leading UTF-8 byte-order mark is dropped from the text.
    writeFile(root / "nuvek/utf8.txt", "\xEF\xBB\xBFHémisphère");
    writeFile(root / "nuvek/ansi.txt", "H\xE9misph\xE8re \x80 \x93\x94 \x9C");
    // Bytes that are not valid UTF-8 are read as Windows-1252.
    EXPECT_EQ(files.readText("UTF8.TXT"), "Hémisphère");
    EXPECT_EQ(files.readText("ANSI.TXT"), "Hémisphère € “” œ");
    EXPECT_FALSE(files.readText("ABSENT.TXT").has_value());
}

TEST(FileSystemText, DecodeText) {
    struct Case {
        std::string bytes, text;
    };
    const Case cases[] = {
        {"plain ASCII\r\n", "plain ASCII\r\n"},
        {"Dur\xC3\xA9", "Duré"},
        {"Dur\xE9", "Duré"},
        {"\xC3", "Ã"},                    // a cut UTF-8 sequence is not UTF-8
        {"\xC0\xAF", "À¯"},               // neither is an overlong form
        {"\x81\x8D", "\xC2\x81\xC2\x8D"}, // unassigned bytes keep their code points
        {"", ""},
    };
    // UTF-8 is accepted only when every sequence in the input is complete and well formed;
    // otherwise each byte is read as Windows-1252.
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::decodeText(c.bytes), c.text) << c.bytes;
}

TEST(FileSystemText, SafeBaseName) {
    struct Case {
        const char* name;
        const char* safe;
    };
    // As the cases show, separators and control characters become underscores, runs of dots shrink
    // to one, and leading spaces and dots are dropped.
    const Case cases[] = {
        {"AO-10", "AO-10"},
        {"../etc/passwd", "_etc_passwd"},
        {"..\\..\\WINDOWS\\win.ini", "_._WINDOWS_win.ini"},
        {"C:\\NUVEK\\x.IMP", "C__NUVEK_x.IMP"},
        {"a..b", "a.b"},
        {"..", ""},
        {" .hidden", "hidden"},
        {"tab\there", "tab_here"},
        {"Hémisphère", "Hémisphère"},
        {"", ""},
    };
    // Whatever the input, the result never holds a slash, a backslash or "..".
    for (const Case& c : cases) {
        const std::string safe = FileSystem::safeBaseName(c.name);
        EXPECT_EQ(safe, c.safe) << c.name;
        EXPECT_EQ(safe.find('/'), std::string::npos);
        EXPECT_EQ(safe.find('\\'), std::string::npos);
        EXPECT_EQ(safe.find(".."), std::string::npos);
    }
}

TEST(FileSystemText, MatchesPattern) {
    // Patterns match the whole name, case ignored. `*.*` matches a name without a dot, while
    // `*.TXT` needs that extension and nothing after it.
    EXPECT_TRUE(FileSystem::matchesPattern("messlist.txt", "MESSLIST.TXT"));
    EXPECT_TRUE(FileSystem::matchesPattern("a.b.c", "*.c"));
    EXPECT_TRUE(FileSystem::matchesPattern("NOEXT", "*.*"));
    EXPECT_TRUE(FileSystem::matchesPattern("abc", "a?c"));
    EXPECT_FALSE(FileSystem::matchesPattern("abbc", "a?c"));
    EXPECT_FALSE(FileSystem::matchesPattern("x.TXT2", "*.TXT"));
    EXPECT_FALSE(FileSystem::matchesPattern("NOEXT", "*.TXT"));
}

} // namespace
} // namespace nuvek
