// The program's view of files. Paths come from the configuration file in the DOS style
// ("C:\NUVEK\DATA\station91.dat", held in upper case) or as POSIX paths; both work:
// - backslash and slash both separate;
// - a drive letter maps to a root directory (by default "/", or per drive);
// - each component is matched case-insensitively against what exists (an exact match is
//   preferred), so "C:\NUVEK\DATA" finds /nuvek/Data; components that do not exist keep
//   their spelling, so a new file is created in the resolved directory;
// - a relative path starts from the current drive and directory.
// The current drive ("C:") and directory ("\NUVEK") belong to the program, not to the
// process: changing them affects only how this object resolves relative paths.
#pragma once

#include "platform/clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace nuvek {

struct FileInfo {
    std::string name; // the name as it is on disk
    std::filesystem::path path;
    LocalDateTime modified; // local date and time of the last write
    std::uintmax_t length = 0;
};

class FileSystem {
public:
    // Drive letters map to driveRoot; the current directory starts as the process's.
    explicit FileSystem(std::filesystem::path driveRoot = "/");

    void setDriveRoot(std::filesystem::path root);
    void setDriveRoot(char drive, std::filesystem::path root); // for one drive only
    std::filesystem::path driveRoot(char drive) const;

    // "C:" style; the drive of the current directory.
    std::string currentDrive() const;
    // The current directory without its drive, "\NUVEK" style ("\" at the drive's root);
    // a directory outside every drive root is given as its POSIX path.
    std::string currentDirectory() const;
    // Accepts "D", "d:" or "D:\"; the directory becomes the drive's root. False (nothing
    // changed) when the drive's root does not exist.
    bool setCurrentDrive(std::string_view drive);
    // Accepts any path form; false (nothing changed) when it is not an existing directory.
    bool setCurrentDirectory(std::string_view directory);

    // The native path for a program path, resolved as described above.
    std::filesystem::path resolve(std::string_view path) const;
    bool exists(std::string_view path) const;
    bool isFile(std::string_view path) const;
    bool directoryExists(std::string_view path) const;
    std::optional<FileInfo> info(std::string_view path) const;

    // Files (not directories) of a directory whose names match a pattern with "*" and
    // "?" ("*.TXT", "MESS*.*", "nuvek939rt601.cfg"), case-insensitively, sorted by name.
    // "*.*" matches every name, with or without a dot.
    std::vector<FileInfo> list(std::string_view directory, std::string_view pattern) const;
    // The same with the pattern as the path's last component ("C:\NUVEK\STOCK\*.IMP").
    std::vector<FileInfo> list(std::string_view patternPath) const;

    // Copies a regular file (at most kLargestText bytes) to a new file put in the place of
    // whatever `to` names (into it when it is a directory): a symbolic link, a FIFO or a
    // device there is replaced, never written through, so the copy stays in the target's
    // directory. False on failure.
    bool copy(std::string_view from, std::string_view to) const;
    // Deletes a file; false when it could not be deleted (or did not exist).
    bool remove(std::string_view path) const;
    bool createDirectory(std::string_view path) const; // with its parents

    // The longest file read whole unless a caller bounds it tighter: as large as the
    // largest download or bulletin message taken.
    static constexpr std::size_t kLargestText = 64u << 20;
    // The whole file as UTF-8 text (decoded as described at decodeText); nullopt when the
    // file cannot be read, is not a regular file (a FIFO would never end, a device such as
    // /dev/zero never stops) or is longer than maxBytes.
    std::optional<std::string> readText(std::string_view path,
                                        std::size_t maxBytes = kLargestText) const;
    // The same bytes, undecoded: bulletins and downloads kept as they came.
    std::optional<std::string> readBytes(std::string_view path,
                                         std::size_t maxBytes = kLargestText) const;
    // Replaces the file's content through a temporary file in the same directory that is
    // created exclusively, flushed and then renamed over the old file: a failure never
    // leaves half a file. The file keeps its permissions; a symbolic link is followed and
    // its target rewritten; a FIFO or a device is written into, never replaced.
    // Returns false on failure, leaving the old file as it was and no temporary file.
    bool writeText(std::string_view path, std::string_view text) const;
    // The same with the content streamed by `write`. A failing stream returns false; an
    // exception thrown by `write` is passed on, nothing written.
    bool rewrite(std::string_view path, const std::function<void(std::ostream&)>& write) const;
    // Puts a new regular file holding `text` in the place of whatever the path names,
    // through a temporary file renamed over it: unlike writeText, a symbolic link, a FIFO
    // or a device there is replaced, never written through. For files made from outside
    // input, which must stay in their directory.
    bool replaceText(std::string_view path, std::string_view text) const;
    // Removes the temporary files that rewrites of a killed run left in a directory
    // (".NAME.tmpPID-N" of a process that no longer exists); returns how many.
    int removeStaleTemporaries(std::string_view directory) const;
    // Appends to the end of a regular file, creating it when needed; false, nothing
    // written, when the path is a symbolic link (which could lead out of the directory),
    // a FIFO or a device.
    bool appendText(std::string_view path, std::string_view text) const;

    // Bytes read from a file as UTF-8 text: valid UTF-8 is kept (a leading byte-order
    // mark dropped), anything else is taken as Windows-1252.
    static std::string decodeText(std::string bytes);
    // A name coming from data (a satellite name, a table name) reduced to a safe file
    // base name: separators, drive colons and control characters become "_", leading
    // dots and blanks are dropped, so no ".." or path can come through. Empty stays empty.
    static std::string safeBaseName(std::string_view name);
    // Case-insensitive match of a name against a "*" / "?" pattern (ASCII folding).
    static bool matchesPattern(std::string_view name, std::string_view pattern);

private:
    std::filesystem::path root_;
    std::map<char, std::filesystem::path> driveRoots_;
    char currentDrive_ = 'C';
    std::filesystem::path currentDir_;
};

} // namespace nuvek
