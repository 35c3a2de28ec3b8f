/*
 * Reads the rotor link's settings, line by line, into a RotorSettings that starts from its
 * defaults. Each line is trimmed, blank and comment lines are skipped, and the rest is split at
 * its first '='. The three known keys are checked: ports must be whole numbers from 1 to 65535,
 * and the host may use only a restricted set of characters. A rejected value leaves the previous
 * value and adds a French problem text; any other key adds an ignored-line text. When a key
 * appears twice, the later valid value wins.
 */
#include "files/rotor_settings.h"

#include "core/text_chars.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace nuvek {

namespace {

std::string_view Trim(std::string_view s) {
    // CR is trimmed, so files with CR LF line ends give clean keys and values.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<int> Port(std::string_view text) {
    int port = 0;
    // The whole text must be the number: "", "+4535", " 4535" and "4535x" are all rejected, as is
    // a value beyond the range of int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// A host name or an address: letters, digits, '.', '-' and ':' (IPv6) only, so that
// nothing else ever reaches the resolver.
bool ValidHost(std::string_view text) {
    // 253 is the longest DNS name. An empty value ("rotctld_host =") keeps the host already set.
    return !text.empty() && text.size() <= 253 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '.' || c == '-' || c == ':';
           });
}

// For example: "rotor91.ini : valeur incorrecte pour item_port (0), 4535 est pris."
std::string Problem(std::string_view key, std::string_view value, std::string_view fallback) {
    return std::string(rotorSettingsFileName) + " : valeur incorrecte pour " + std::string(key) +
           " (" + std::string(value) + "), " + std::string(fallback) + " est pris.";
}

} // namespace

RotorSettings ReadRotorSettings(std::string_view text) {
    RotorSettings s;
    for (std::string_view line : TextLines(text)) {
        line = Trim(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        // A line without '=' is all key and no value, so a bare "item_port" is reported as an
        // incorrect value.
        const std::size_t eq = line.find('=');
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(eq + 1));
        if (key == "item_port" || key == "rotctld_port") {
            // The fallback that is reported is the current value, which may come from an earlier
            // valid line rather than the default.
            int& port = key == "item_port" ? s.itemPort : s.rotctldPort;
            if (auto p = Port(value))
                port = *p;
            else
                s.problems.push_back(Problem(key, value, std::to_string(port)));
        } else if (key == "rotctld_host") {
            if (ValidHost(value))
                s.rotctldHost = std::string(value);
            else
                s.problems.push_back(Problem(key, value, s.rotctldHost));
        } else {
            s.problems.push_back(std::string(rotorSettingsFileName) + " : ligne ignorée (" +
                                 std::string(line) + ").");
        }
    }
    return s;
}

} // namespace nuvek
