// The toolkit for a batch job that draws or downloads: fonts and the network, no screen.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace nuvek {

// A Qt application on the offscreen platform (unless one is asked for), or none when one
// already runs (the tests'). `argc` must outlive it.
std::unique_ptr<QGuiApplication> BatchApplication(int& argc, char** argv);

} // namespace nuvek
