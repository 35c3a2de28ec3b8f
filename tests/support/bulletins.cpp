/*
 * Builds a bulletin from the shipped amateur file: its first line becomes AO-7, and one element
 * line gets a newer epoch.
 */
#include "support/bulletins.h"

#include "files/bulletin.h"
#include "support/test_paths.h"

namespace nuvek::test {

std::string NewerAmateurBulletin() {
    std::string text = readFile(repoData("default/nuvek/traces/AMATEUR.TXT"));
    text.replace(0, text.find('\r'), "AO-7");
    const std::string old = "1 07530U 74089B   26228.29930727 -.00000049  00000+0 -13279-4 0  9992";
    std::string line = old;
    line.replace(18, 14, "26347.17633337");
    // The last digit is ChecksumAdd's result modulo 10.
    line.back() = char('0' + ChecksumAdd(0, line, LastCharacter::Left) % 10);
    text.replace(text.find(old), old.size(), line);
    return text;
}

} // namespace nuvek::test
