#include "platform/printer.h"

namespace nuvek {

void Printer::setFontSize(double points) {
    FontSpec f = font();
    f.size = points;
    setFont(f);
}

void Printer::setFontBold(bool bold) {
    FontSpec f = font();
    f.bold = bold;
    setFont(f);
}

void Printer::setFontName(const std::string& name) {
    FontSpec f = font();
    f.name = name;
    setFont(f);
}

} // namespace nuvek
