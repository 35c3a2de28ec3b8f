// The notice shown while a prediction table is being stored.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace nuvek {

// Places, frames and fills the notice: a small frame under the table, or the loading
// frame's place over a map (where it also says that the traces are stopped).
void ShowStorageNotice(Canvas& notice, const std::vector<std::string>& lines, bool mapDisplay,
                       double scaleX, double scaleY);

} // namespace nuvek
