// The image behind a Canvas, for the widget that shows it and for picture comparisons,
// and the font mapping that Qt code shares with the canvas.
#pragma once

#include "platform/canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace nuvek {

struct CanvasAccess {
    static const QImage& image(const Canvas& canvas);
};

// The installed font for a historical font name and size, without antialiasing.
QFont qtFont(const FontSpec& wanted);

// The unit of text columns: the mean advance of the printable ASCII characters.
double averageCharWidth(const QFontMetricsF& metrics);

inline const QImage& canvasImage(const Canvas& canvas) {
    return CanvasAccess::image(canvas);
}

} // namespace nuvek
