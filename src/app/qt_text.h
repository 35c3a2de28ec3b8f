// The program's texts and colours as the Qt widgets of the small windows take them.
#pragma once

#include <QString>
#include <string>

#include "platform/canvas.h"

namespace nuvek {

// A text of the program: its CR LF line ends become the widgets' line ends.
inline QString WidgetText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    return s;
}

// A colour of the program for a style sheet.
inline QString StyleColour(Color c) {
    return QString("#%1").arg(c & 0xFFFFFF, 6, 16, QChar('0'));
}

} // namespace nuvek
