#include "app/batch_application.h"

#include <cstdlib>

namespace nuvek {

std::unique_ptr<QGuiApplication> BatchApplication(int& argc, char** argv) {
    if (QGuiApplication::instance()) return nullptr;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace nuvek
