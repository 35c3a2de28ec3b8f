// Collecting element bulletins from the mailbox of a packet-radio terminal program (WINPACK,
// TPK, or any program that keeps their layouts): the message list is scanned for messages
// to the bulletin addressees, each bulletin gets a short name derived from its content or
// its subject, and is copied into the bulletin directory under that name.
//
// Everything that comes from a message (its number, its subject, its content) reaches the
// file system only as a safe base name ending in ".LOG": the collection writes nothing but
// "*.LOG" files in the bulletin directory (and TPK's temporary list in its mailbox).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "station/station_dialog.h"

namespace nuvek {

// The packet program's mailbox as the station record describes it.
struct PacketMailbox {
    std::string programName; // "WINPACK", "TPK", or the name of another program directory
    std::string programPath; // the program's directory
    std::string bulletinFolder;
    std::string bbsName; // TPK keeps its list of this BBS in bbsName + ".lst"

    bool isTpk() const { return programName == "TPK"; }
    // programPath + "\" + bulletinFolder.
    std::string directory() const;
};

PacketMailbox MailboxOf(const Station& station);

// A line of the message list: status in character 1, message number in 2 to 8, addressee
// in 18 to 23, subject from 46.
bool IsBulletinLine(std::string_view line);
// The message number, trimmed and reduced to a safe base name.
std::string MessageNumber(std::string_view line);
// Where the message of a list line lies: for WINPACK in the subdirectory named by the last
// character of its number, as number + ".txt"; for TPK in the subdirectory bbsName, named
// by the last six characters of its number.
std::string MessagePath(const PacketMailbox& mailbox, std::string_view line);

// The fixed-width records of one line of TPK's list file, each with an at sign 23
// characters after its start.
std::vector<std::string> TpkRecords(std::string_view line);

// The names a message gives: `target` is the copy's name in the bulletin directory ("" when
// the message is not copied), `weeklyFile` the weekly AMSAT file the message is appended to
// ("" when it is not part of it).
struct BulletinNames {
    std::string target;
    std::string weeklyFile;
    bool operator==(const BulletinNames&) const = default;
};

// Derives the names of a message from its items (lines), its list line, the day of the year
// of its file and the bulletin files present when the collection began (upper case).
BulletinNames DeriveBulletinNames(const std::vector<std::string>& items, std::string_view listLine,
                                  int fileDayOfYear, const std::vector<std::string>& existing);

// What one collection did, for the tests and the curious.
struct CollectionReport {
    struct Copy {
        std::string message; // the message file's path
        std::string target;  // its name in the bulletin directory
    };
    std::vector<Copy> copies;
    std::vector<std::string> weeklyFiles; // appended to
    bool listFound = false;
};

// Scans the mailbox and copies the new bulletins into the bulletin directory (tracesDir).
// The current drive and directory are the same afterwards.
CollectionReport CollectBulletins(Program& program, FileSystem& fs, Dialogs& dialogs,
                                  const PacketMailbox& mailbox);

} // namespace nuvek
