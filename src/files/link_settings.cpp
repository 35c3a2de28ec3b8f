/*
 * Reads "key = value" lines into LinkSettings. It starts from the struct's defaults and looks each
 * key up in two tables of member pointers, one for bounded whole numbers and one for host names.
 * It gathers a message for each value or line it cannot take, and LinkSettingsMessage then
 * shortens that list into one text.
 */
#include "files/link_settings.h"

#include "core/text_chars.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <optional>

namespace nuvek {

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<int> Whole(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "4533x" and an empty value are refused, and so is "+4533"
    // since std::from_chars takes no '+'; "0" is below the least value of 1 that each table row
    // has.
    if (ec != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// A host name or an address: letters, digits, '.', '-' and ':' (IPv6) only, so that
// nothing else ever reaches the resolver.
bool ValidHost(std::string_view text) {
    // At most 253 characters; an empty host, or one holding a space, '/' or '@', is refused.
    return !text.empty() && text.size() <= 253 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '.' || c == '-' || c == ':';
           });
}

// A piece of a damaged file as a message can show it: a few characters, control bytes
// as "?", so that a binary file or a megabyte-long line makes a readable line.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    // CharSlice decides which characters are kept; the ellipsis is added only when that slice is
    // shorter than the text.
    const std::string_view shown = CharSlice(text, 1, kShown);
    std::string quoted;
    for (char c : shown)
        quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return shown.size() < text.size() ? quoted + "…" : quoted;
}

std::string Problem(std::string_view key, std::string_view value, std::string_view fallback) {
    // The fallback named is the field's value at that moment, either the default or a value taken
    // from an earlier line, and that value stays in force.
    return std::string(linkSettingsFileName) + " : valeur incorrecte pour " + std::string(key) +
           " (" + Quoted(value) + "), " + std::string(fallback) + " est pris.";
}

struct WholeKey {
    std::string_view key;
    int LinkSettings::*field;
    int least, most;
};
// Member pointers let one branch of ReadLinkSettings serve every numeric key, so a new key needs
// only a row here and a field in LinkSettings.
constexpr WholeKey kWholes[] = {
    {"item_port", &LinkSettings::itemPort, 1, 65535},
    {"rotctld_port", &LinkSettings::rotctldPort, 1, 65535},
    {"rigctld_port", &LinkSettings::rigctldPort, 1, 65535},
    {"radio_step_hz", &LinkSettings::radioStepHz, 1, 100000},
};

struct HostKey {
    std::string_view key;
    std::string LinkSettings::*field;
};
constexpr HostKey kHosts[] = {
    {"rotctld_host", &LinkSettings::rotctldHost},
    {"rigctld_host", &LinkSettings::rigctldHost},
};

} // namespace

LinkSettings ReadLinkSettings(std::string_view text) {
    LinkSettings s;
    for (std::string_view line : TextLines(text)) {
        line = Trim(line);
        // A comment mark counts only as the first character after trimming: in "item_port = 1 # x"
        // the value is "1 # x", and Whole refuses it.
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const std::size_t eq = line.find('=');
        // Without '=' the whole line is the key and the value is empty, so a known key alone gives
        // a value problem and an unknown one an ignored line.
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(eq + 1));
        const auto whole = std::find_if(std::begin(kWholes), std::end(kWholes),
                                        [&](const WholeKey& w) { return w.key == key; });
        const auto host = std::find_if(std::begin(kHosts), std::end(kHosts),
                                       [&](const HostKey& h) { return h.key == key; });
        // Keys match exactly, case included; a key given twice keeps its last valid value.
        if (whole != std::end(kWholes)) {
            int& field = s.*whole->field;
            if (auto v = Whole(value, whole->least, whole->most))
                field = *v;
            else
                s.problems.push_back(Problem(key, value, std::to_string(field)));
        } else if (host != std::end(kHosts)) {
            std::string& field = s.*host->field;
            if (ValidHost(value))
                field = std::string(value);
            else
                s.problems.push_back(Problem(key, value, field));
        } else {
            s.problems.push_back(std::string(linkSettingsFileName) + " : ligne ignorée (" +
                                 Quoted(line) + ").");
        }
    }
    return s;
}

std::string LinkSettingsMessage(const LinkSettings& settings) {
    // A damaged file may give hundreds of problems: the first ones tell what is wrong.
    constexpr std::size_t kListed = 8;
    std::string text;
    // Problems are joined with CR LF; eleven problems give the first eight and "(et 3 autres
    // lignes écartées)".
    for (std::size_t i = 0; i < settings.problems.size() && i < kListed; ++i)
        text += (i ? "\r\n" : "") + settings.problems[i];
    if (settings.problems.size() > kListed)
        text += "\r\n(et " + std::to_string(settings.problems.size() - kListed) +
                " autres lignes écartées)";
    return text;
}

} // namespace nuvek
