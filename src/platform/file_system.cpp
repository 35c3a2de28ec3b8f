/*
 * Maps the drive-letter, backslash paths the program's texts use onto the host file system: each
 * drive letter may have its own root directory, falling back to one default, and resolve() walks
 * each path component from the chosen base, matching names without regard to case. Reads go
 * through readRegular, which refuses anything but a regular file and caps the size. Whole-file
 * writes go through placeFile, which writes a uniquely named temporary beside the target and
 * renames it over it, and removeStaleTemporaries clears temporaries whose process has ended.
 * decodeText turns bytes read as text into UTF-8, taking invalid UTF-8 as Windows-1252.
 */
#include "platform/file_system.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvek {

namespace fs = std::filesystem;

namespace {

// Only ASCII letters change, whatever the locale, so the bytes of UTF-8 sequences pass through
// untouched.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Equal only when the lengths match and each pair of bytes is equal once ASCII letters are
// lowered.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// A letter then a colon; "C:" alone counts, so the rest after the drive may be empty.
bool hasDrive(std::string_view p) {
    return p.size() >= 2 && p[1] == ':' &&
           ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// Splits on both separator kinds and drops empty parts, so "a\\b/" and "/a/b" both give a and b;
// the leading root is lost, which is why resolve picks the base before splitting.
std::vector<std::string> components(std::string_view p) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : p) {
        if (isSeparator(c)) {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

// The entry of `dir` named `name`: the exact spelling when it exists, otherwise the
// first entry equal but for case, otherwise `name` itself.
fs::path findEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    // The exact spelling is tried first, so on a case-sensitive system holding both "a" and "A"
    // the asked one wins.
    if (fs::exists(dir / name, ec)) return dir / name;
    std::string best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // Among several case variants the smallest in byte order is kept, so the choice does not
        // depend on directory order.
        if (equalsNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    // With no match the name is kept as given, so the path can still name a file about to be
    // created.
    return dir / (best.empty() ? name : best);
}

// A '?' matches any one character and '*' any run, letters compared without case. Tracing "abc"
// against "a*c": 'a' matches, '*' records starN 1, 'c' fails on 'b', so the star takes 'b', n
// becomes 2 and 'c' matches.
bool globMatch(std::string_view name, std::string_view pattern) {
    // Iterative "*" matching with one backtrack point.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

LocalDateTime localTime(fs::file_time_type t) {
    using namespace std::chrono;
    // The file clock is turned into system time, then tm_gmtoff is added so the result counts
    // local wall-clock milliseconds like the program clock.
    const auto sys = time_point_cast<milliseconds>(file_clock::to_sys(t));
    const std::time_t seconds = system_clock::to_time_t(sys);
    std::tm local{};
    localtime_r(&seconds, &local);
    return Clock::fromMillis(sys.time_since_epoch().count() + Millis(local.tm_gmtoff) * 1000);
}

// Refuses truncated sequences, stray continuation bytes, overlong forms, surrogates and code
// points above 0x10FFFF.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by sequence length: a two-byte form must encode at least 0x80, so C0 80, which
        // decodes to 0, is refused as overlong.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Writes at most three bytes; its only caller passes table values and bytes 0xA0 to 0xFF, all
// below 0x10000.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 0x80-0x9F; the five unassigned bytes keep their C1 code points, as
// Windows itself converts them.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The file a write lands in: a symbolic link is followed to its target, so that the link
// stays a link (a list file kept elsewhere through a link is rewritten where it lies).
fs::path followLinks(fs::path path) {
    std::error_code ec;
    // At most 40 hops, so a cycle of links ends with the last path reached instead of looping.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        // A relative target is taken from the link's own directory, as the system resolves it.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Loops because write may take only part of the bytes; EINTR is retried, and any other negative or
// zero result is a failure.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// placeFile builds the temporary names with this mark and temporaryOwner recognises them by it.
constexpr std::string_view tempMark = ".tmp";

// The bytes of a regular file, at most maxBytes of them; nothing for anything else. Opened
// without blocking, so that a FIFO is seen for what it is instead of waiting for a writer.
std::optional<std::string> readRegular(const fs::path& file, std::size_t maxBytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    // The size is checked before any read, so an oversized or non-regular file costs no read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) <= maxBytes) {
        // Read straight into one string: a large file costs its size, not thrice. A file
        // that grows while it is read is cut at the bound and refused.
        bytes.emplace();
        bytes->reserve(static_cast<std::size_t>(st.st_size));
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got == 0) break;
            if (got < 0 && errno == EINTR) continue;
            // A read error also yields nothing, never a partial text.
            if (got < 0 || bytes->size() + static_cast<std::size_t>(got) > maxBytes) {
                bytes.reset();
                break;
            }
            bytes->append(chunk, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return bytes;
}

// Writes the bytes to a temporary file of the target's directory, then renames it over the
// target: a failure never leaves half a file, and whatever the target's name held (a file,
// a link, a FIFO) is replaced, never written through. The temporary is created exclusively
// and never through a link, so a name planted in the directory is passed over.
bool placeFile(const fs::path& target, std::string_view bytes, std::optional<mode_t> mode) {
    // Shared by every call in the process; with the process id in the name, concurrent writes here
    // or in another process try different names.
    static std::atomic<unsigned> serial{0};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // For a target LIST.TXT and process 1234 the first try is ".LIST.TXT.tmp1234-0": hidden,
        // and beside the target so the rename stays within one file system.
        temp = target.parent_path() / ("." + target.filename().string() + std::string(tempMark) +
                                       std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // EEXIST or ELOOP means the name is taken by a file or a link, so another serial is tried,
        // up to 100 times; any other error ends at once.
        if (fd < 0 && errno != EEXIST && errno != ELOOP) return false;
    }
    if (fd < 0) return false;
    // fchmod gives the temporary the old file's permissions before any byte is written; fsync
    // makes the bytes durable before the rename shows them.
    bool ok = (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs whatever ok holds, and its failure counts, since a write error can surface only
    // there.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    // On any failure the temporary goes and the target stays as it was.
    if (!ok) fs::remove(temp, ec);
    return ok;
}

// ".NAME.tmpPID-SERIAL": the temporary files of rewrite(); the process id, or nothing.
std::optional<pid_t> temporaryOwner(std::string_view name) {
    // rfind takes the last ".tmp", so a name that itself contains one still parses: ".A.tmp42-7"
    // gives a tail "42-7" and the owner 42. mark < 2 demands at least one name character after the
    // dot.
    const std::size_t mark = name.rfind(tempMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2)
        return std::nullopt;
    const std::string_view tail = name.substr(mark + tempMark.size());
    const std::size_t dash = tail.find('-');
    const auto digits = [](std::string_view t) {
        // Ten digits at most, so std::stoll below cannot overflow.
        return !t.empty() && t.size() <= 10 &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(tail.substr(0, dash)) ||
        !digits(tail.substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::stoll(std::string(tail.substr(0, dash))));
}

} // namespace

FileSystem::FileSystem(fs::path driveRoot) : root_(std::move(driveRoot)) {
    std::error_code ec;
    // Starts in the process's working directory, or at the default root when that cannot be read.
    currentDir_ = fs::current_path(ec);
    if (ec) currentDir_ = root_;
}

void FileSystem::setDriveRoot(fs::path root) {
    root_ = std::move(root);
}
void FileSystem::setDriveRoot(char drive, fs::path root) {
    // Letters are stored upper-case, so 'c' and 'C' name the same root.
    driveRoots_[upper(drive)] = std::move(root);
}

fs::path FileSystem::driveRoot(char drive) const {
    const auto it = driveRoots_.find(upper(drive));
    // A letter with no root of its own falls back to the default root.
    return it != driveRoots_.end() ? it->second : root_;
}

std::string FileSystem::currentDrive() const {
    return std::string(1, currentDrive_) + ":";
}

// Relative to the current drive's root in backslash form: root /r and current /r/A/B give "\A\B",
// the root itself "\". A directory outside the root is shown as its host path.
std::string FileSystem::currentDirectory() const {
    const fs::path root = driveRoot(currentDrive_).lexically_normal();
    const fs::path rel = currentDir_.lexically_normal().lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return currentDir_.string();
    std::string out;
    for (const auto& part : rel)
        if (part != "." && !part.empty()) out += "\\" + part.string();
    return out.empty() ? "\\" : out;
}

bool FileSystem::setCurrentDrive(std::string_view drive) {
    // Only the first character is read, so "d", "D:" and "D:\X" all select drive D; it fails when
    // that drive's root is not an existing directory.
    if (drive.empty() || !std::isalpha(static_cast<unsigned char>(drive[0]))) return false;
    const char letter = upper(drive[0]);
    std::error_code ec;
    if (!fs::is_directory(driveRoot(letter), ec)) return false;
    currentDrive_ = letter;
    // A change of drive lands at that drive's root.
    currentDir_ = driveRoot(letter);
    return true;
}

bool FileSystem::setCurrentDirectory(std::string_view directory) {
    const fs::path dir = resolve(directory);
    std::error_code ec;
    // Emptiness is tested on the text, since resolve("") yields the current directory, which
    // always passes the directory test.
    if (directory.empty() || !fs::is_directory(dir, ec)) return false;
    // The drive changes only when the path names one.
    if (hasDrive(directory)) currentDrive_ = upper(directory[0]);
    currentDir_ = dir.lexically_normal();
    return true;
}

// "C:\X" starts at C's root; "C:X" at the current directory when C is current, else at C's root;
// "\X" at the current drive's root; "/X" at the host root; anything else at the current directory.
fs::path FileSystem::resolve(std::string_view path) const {
    fs::path base;
    std::string_view rest = path;
    if (hasDrive(path)) {
        const char letter = upper(path[0]);
        rest = path.substr(2);
        if (!rest.empty() && isSeparator(rest[0]))
            base = driveRoot(letter);
        else
            base = letter == currentDrive_ ? currentDir_ : driveRoot(letter);
    } else if (!path.empty() && path[0] == '\\') {
        // "\NUVEK": from the root of the current drive, as the directory prompts show it.
        base = driveRoot(currentDrive_);
    } else if (!path.empty() && path[0] == '/') {
        base = "/";
    } else {
        base = currentDir_;
    }
    for (const std::string& part : components(rest)) {
        if (part == ".") continue;
        // The parent is taken lexically, without following links.
        if (part == "..")
            base = base.parent_path();
        else
            base = findEntry(base, part);
    }
    return base;
}

bool FileSystem::exists(std::string_view path) const {
    std::error_code ec;
    return fs::exists(resolve(path), ec);
}

bool FileSystem::isFile(std::string_view path) const {
    std::error_code ec;
    return fs::is_regular_file(resolve(path), ec);
}

bool FileSystem::directoryExists(std::string_view path) const {
    std::error_code ec;
    return !path.empty() && fs::is_directory(resolve(path), ec);
}

std::optional<FileInfo> FileSystem::info(std::string_view path) const {
    const fs::path file = resolve(path);
    std::error_code ec;
    // Only regular files have information; directories and missing paths give nothing.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    FileInfo fi{file.filename().string(), file, localTime(fs::last_write_time(file, ec)),
                fs::file_size(file, ec)};
    if (ec) return std::nullopt;
    return fi;
}

bool FileSystem::matchesPattern(std::string_view name, std::string_view pattern) {
    // The extra case lets "*.*" match "README": the full pattern fails for want of a dot, then "*"
    // alone matches.
    if (globMatch(name, pattern)) return true;
    // "NAME.*" also matches a name without extension, as the old listings did.
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           name.find('.') == std::string_view::npos &&
           globMatch(name, pattern.substr(0, pattern.size() - 2));
}

std::vector<FileInfo> FileSystem::list(std::string_view directory, std::string_view pattern) const {
    std::vector<FileInfo> files;
    // An empty directory means the current one.
    const fs::path dir = resolve(directory.empty() ? std::string_view(".") : directory);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        // Only regular files are listed; an entry whose status cannot be read is skipped.
        if (!it->is_regular_file(fileEc)) continue;
        const std::string name = it->path().filename().string();
        if (!matchesPattern(name, pattern)) continue;
        files.push_back(
            {name, it->path(), localTime(it->last_write_time(fileEc)), it->file_size(fileEc)});
    }
    // Byte order, so upper-case names come before lower-case ones.
    std::sort(files.begin(), files.end(),
              [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
    return files;
}

std::vector<FileInfo> FileSystem::list(std::string_view patternPath) const {
    // "DATA\*.TXT" lists "DATA\" with "*.TXT"; "C:*.TXT" cuts after the colon; a bare pattern
    // lists the current directory.
    std::size_t cut = patternPath.find_last_of("/\\");
    if (cut == std::string_view::npos && hasDrive(patternPath)) cut = 1; // "C:*.TXT"
    if (cut == std::string_view::npos) return list(".", patternPath);
    std::string directory(patternPath.substr(0, cut + 1));
    return list(directory, patternPath.substr(cut + 1));
}

bool FileSystem::copy(std::string_view from, std::string_view to) const {
    const fs::path source = resolve(from);
    fs::path target = resolve(to);
    // Into a directory that is one, not into one a link leads to.
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(target, ec))) target /= source.filename();
    // The copy is written by placeFile without a mode, so it gets 0666 less the umask rather than
    // the source's permissions.
    const std::optional<std::string> bytes = readRegular(source, kLargestText);
    return bytes && placeFile(target, *bytes, std::nullopt);
}

bool FileSystem::remove(std::string_view path) const {
    std::error_code ec;
    const fs::path file = resolve(path);
    // Refuses directories, and fails for a missing file since fs::remove then returns false.
    return !fs::is_directory(file, ec) && fs::remove(file, ec) && !ec;
}

bool FileSystem::createDirectory(std::string_view path) const {
    std::error_code ec;
    const fs::path dir = resolve(path);
    // Missing parents are created too; success is judged by the directory existing afterwards, so
    // one already there counts as success.
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

std::optional<std::string> FileSystem::readBytes(std::string_view path,
                                                 std::size_t maxBytes) const {
    return readRegular(resolve(path), maxBytes);
}

std::optional<std::string> FileSystem::readText(std::string_view path, std::size_t maxBytes) const {
    std::optional<std::string> bytes = readBytes(path, maxBytes);
    if (!bytes) return std::nullopt;
    // maxBytes bounds the raw bytes; decoding may lengthen them, since each Windows-1252 byte
    // above 0x7F becomes two or three UTF-8 bytes.
    return decodeText(std::move(*bytes));
}

bool FileSystem::writeText(std::string_view path, std::string_view text) const {
    return rewrite(
        path, [text](std::ostream& out) { out.write(text.data(), std::streamsize(text.size())); });
}

bool FileSystem::rewrite(std::string_view path,
                         const std::function<void(std::ostream&)>& write) const {
    // The whole content is built in memory first, so a writer that fails leaves the file
    // untouched.
    std::ostringstream content(std::ios::binary);
    write(content);
    if (!content) return false;

    const fs::path target = followLinks(resolve(path));
    struct stat old {};
    // An existing regular file's mode is kept for the replacement; a new file gets the default.
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // A FIFO or a device is written into: renaming over it would replace it.
        std::ofstream out(target, std::ios::binary);
        out << content.view();
        out.flush();
        return bool(out);
    }

    // The rewritten file keeps the permissions the user gave the old one.
    return placeFile(target, content.view(),
                     exists ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt);
}

// Unlike rewrite, follows no link and keeps no permissions: whatever the name held, a link
// included, becomes a new regular file.
bool FileSystem::replaceText(std::string_view path, std::string_view text) const {
    return placeFile(resolve(path), text, std::nullopt);
}

int FileSystem::removeStaleTemporaries(std::string_view directory) const {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(resolve(directory), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto owner = temporaryOwner(it->path().filename().string());
        std::error_code fileEc;
        // Links and anything not a regular file are left alone even when their names look like
        // temporaries.
        if (!owner || !it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        // A live process may be about to rename its temporary: only orphans go.
        if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;
        if (fs::remove(it->path(), fileEc)) ++removed;
    }
    return removed;
}

bool FileSystem::appendText(std::string_view path, std::string_view text) const {
    // Without O_NONBLOCK a FIFO with no reader would hold the program at open().
    const int fd =
        ::open(resolve(path).c_str(),
               O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    // O_NOFOLLOW refuses a link at the final name; a missing file is created.
    if (fd < 0) return false;
    struct stat st {};
    // The fstat test refuses FIFOs and devices before any byte is written.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && writeAll(fd, text);
    return ::close(fd) == 0 && ok;
}

std::string FileSystem::decodeText(std::string bytes) {
    // Pure ASCII counts as valid UTF-8 and is returned unchanged; a leading byte-order mark is
    // dropped.
    if (validUtf8(bytes)) {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
        return bytes;
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Bytes 0xA0 to 0xFF keep their own code point: 0xE9 becomes C3 A9.
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            appendUtf8(out, cp1252High[c - 0x80]);
        else
            appendUtf8(out, c);
    }
    return out;
}

// Control characters, DEL and characters Windows refuses in names become '_'; a dot following a
// dot is dropped, so "a..b" gives "a.b".
std::string FileSystem::safeBaseName(std::string_view name) {
    std::string out;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool unsafe = u < 0x20 || u == 0x7F ||
                            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        if (unsafe)
            out += '_';
        else if (!(c == '.' && !out.empty() && out.back() == '.')) // ".." becomes "."
            out += c;
    }
    // Leading dots and spaces are stripped: "../x" becomes "._x" and then "_x"; a name of only
    // dots and spaces gives an empty text.
    const std::size_t start = out.find_first_not_of(". ");
    return start == std::string::npos ? std::string() : out.substr(start);
}

} // namespace nuvek
