// The image behind a Canvas, for the widget that shows it and for picture comparisons.
#pragma once

#include "platform/canvas.h"

#include <QImage>

namespace nuvek {

struct CanvasAccess {
    static const QImage& image(const Canvas& canvas);
};

inline const QImage& canvasImage(const Canvas& canvas) {
    return CanvasAccess::image(canvas);
}

} // namespace nuvek
