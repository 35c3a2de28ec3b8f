// Character-wise work on UTF-8 texts: the table and document layouts count characters,
// and their searches ignore case, accented French letters included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nuvek {

// Upper case of the ASCII and Latin-1 letters ("é" gives "É"); other bytes are kept.
std::string UpperText(std::string_view utf8);
// `count` characters from character `from` (1 for the first); shorter at the end.
std::string_view CharSlice(std::string_view utf8, std::size_t from, std::size_t count);
// The text without its blanks at both ends.
std::string_view TrimBlanks(std::string_view text);
// Bytes first to last of a line (counted from 1), whatever of them it holds: the fixed
// columns of bulletins and message lists.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last);
// The lines of a text, without their LF or CR LF ends; a final line end opens no line.
std::vector<std::string_view> TextLines(std::string_view text);

} // namespace nuvek
