/*
 * Reads the first eight non-comment items of a configuration into seven upper-case directories and
 * a version day number. It also derives the installation directory from the maps directory, and
 * rewrites a configuration so that its leading path items point into another directory.
 */
#include "files/config_file.h"

#include "core/format.h"
#include "files/text_items.h"

namespace nuvek {

std::optional<ConfigContents> ParseConfigFile(std::string_view text) {
    // Items are taken one at a time: a huge damaged file is not split whole for eight.
    std::vector<std::string> values;
    // The loop stops once eight items are kept, so the rest of the text is never read; an item
    // whose first character is '#' is skipped and does not count towards the eight.
    for (ItemCursor items(text); values.size() < 8 && !items.atEnd();) {
        std::string item = items.next();
        if (!item.empty() && item.front() == '#') continue;
        values.push_back(std::move(item));
    }
    if (values.size() < 8) return std::nullopt;
    ConfigContents config;
    std::string* dirs[] = {&config.paths.elementsDir,    &config.paths.dataDir,
                           &config.paths.mapsDir,        &config.paths.tracesDir,
                           &config.paths.storageDir,     &config.paths.spareDir,
                           &config.paths.modemProgramDir};
    for (int k = 0; k < 7; ++k)
        *dirs[k] = AsciiUpper(values[k]);
    config.versionDayNumber = ReadNumber(values[7]);
    return config;
}

std::string InstallationDirOf(const ProgramPaths& paths) {
    const std::string& maps = paths.mapsDir;
    std::size_t last = std::string::npos;
    // Starting at index 3 passes over the separator after a drive letter: "C:\MAPS" has no later
    // one and gives "", while "C:\NUVEK\MAPS" gives "C:\NUVEK".
    for (std::size_t i = 3; i < maps.size(); ++i)
        if (maps[i] == '\\' || maps[i] == '/') last = i;
    return last == std::string::npos ? std::string() : maps.substr(0, last);
}

std::string RepairedConfigText(std::string_view text, std::string_view currentDir) {
    std::vector<std::string> items = SplitItems(text);
    int changed = 0;
    RecordWriter out;
    for (const std::string& item : items) {
        std::size_t slash = item.find_last_of("\\/");
        // An item without '\' or '/' is copied unchanged and does not use up one of the five; with
        // currentDir "D:\NEW", "C:\OLD\MAPS" becomes "D:\NEW\MAPS".
        if (changed < 5 && slash != std::string::npos) {
            out.rawLine(std::string(currentDir) + "\\" + item.substr(slash + 1));
            ++changed;
        } else {
            out.rawLine(item);
        }
    }
    return out.str();
}

} // namespace nuvek
