// Window places are kept in twips, the historical unit of the program's files: 15 a pixel.
#pragma once

namespace nuvek {

inline constexpr int twipsPerPixel = 15;

} // namespace nuvek
