// Connects the calculation driver to the main window: its menu commands to their items,
// its start hooks to the window's areas and boxes, its title timer to the title picture,
// and its cycle's output to the window's surfaces.
#pragma once

#include "app/main_window.h"
#include "driver/driver.h"
#include "platform/file_system.h"

namespace nuvek {

void ConnectDriverToWindow(Driver& driver, MainWindow& window, Program& program,
                           MainSurfaces& surfaces, const FileSystem& fs);

} // namespace nuvek
