// Lengths of texts in characters, as the layout arithmetic counts them (UTF-8 inside).
#pragma once

#include <cstddef>
#include <string_view>

namespace nuvek {

inline std::size_t TextLength(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace nuvek
