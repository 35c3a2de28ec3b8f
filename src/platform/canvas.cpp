#include "platform/canvas.h"
#include "platform/canvas_image.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nuvek {

namespace {

// 96 dots per inch, so that point sizes give the pixel sizes the screens were laid out with.
constexpr int dotsPerMeter = 3780;

QColor qcolor(Color c) {
    return QColor::fromRgb(QRgb(0xFF000000u | (c & 0xFFFFFFu)));
}

QImage blankImage(int width, int height, Color back) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(qcolor(back));
    return image;
}

// The historical font names mapped to fonts installed with the program's packages.
QString installedFamily(const std::string& name) {
    std::string key;
    for (char c : name)
        key += char(std::tolower(static_cast<unsigned char>(c)));
    if (key == "courier new" || key == "courier") return "Liberation Mono";
    if (key == "times new roman") return "Liberation Serif";
    if (key == "arial") return "Liberation Sans";
    if (key == "small fonts") return "DejaVu Sans Condensed";
    if (key == "ms sans serif" || key.empty()) return "DejaVu Sans";
    return QString::fromStdString(name);
}

int px(double v) {
    return int(std::lround(v));
}

// The pixels from corner to corner, both included, whatever the corners' order.
QRect pixelRect(double x1, double y1, double x2, double y2) {
    return QRect(QPoint(std::min(px(x1), px(x2)), std::min(px(y1), px(y2))),
                 QPoint(std::max(px(x1), px(x2)), std::max(px(y1), px(y2))));
}

} // namespace

struct Canvas::Impl {
    QImage image;              // the device pixels: the logical size times the scale
    QImage background;         // null when there is none; device pixels too
    int width = 1, height = 1; // logical
    double scale = 1;
    int left = 0, top = 0;
    bool visible = true;
    double x = 0, y = 0;
    Color fore = 0x000000, back = 0xFFFFFF, fill = 0x000000;
    FillStyle fillStyle = FillStyle::Transparent;
    int drawWidth = 1;
    LineStyle lineStyle = LineStyle::Solid;
    DrawMode mode = DrawMode::Copy;
    FontSpec fontSpec;
    QFont font = deviceFont();
    mutable double columnWidth = 0; // measured when first needed after a font change
    bool redrawCopy = false;
    std::function<void()> listener;

    void changed() const {
        if (listener) listener();
    }

    // At scale 1 the canvas draws whole pixels as the screens were designed, unsmoothed, so
    // that pictures compare exactly with their references. Above it, the copying mode draws
    // smooth strokes and text; the inverting and merging modes stay unsmoothed, as a pixel
    // partly covered has no exact inverse.
    bool smooth() const { return scale != 1 && mode == DrawMode::Copy; }

    // A logical coordinate as a device one: the centre of its pixel, where strokes run.
    QPointF at(double x, double y) const {
        if (scale == 1) return QPointF(px(x), px(y));
        return QPointF((x + 0.5) * scale, (y + 0.5) * scale);
    }
    // The device pixels covering the logical pixels from corner to corner, both included:
    // whole device pixels, so that a box drawn again over itself covers exactly the same.
    QRect cover(double x1, double y1, double x2, double y2) const {
        const QRect r = pixelRect(x1, y1, x2, y2);
        if (scale == 1) return r;
        const auto edge = [this](int v) { return int(std::lround(v * scale)); };
        return QRect(QPoint(edge(r.left()), edge(r.top())),
                     QPoint(edge(r.right() + 1) - 1, edge(r.bottom() + 1) - 1));
    }
    QSize deviceSize(int w, int h) const {
        return QSize(std::max(1, int(std::lround(w * scale))),
                     std::max(1, int(std::lround(h * scale))));
    }

    QFont deviceFont() const {
        FontSpec f = fontSpec;
        f.size = (f.size > 0 ? f.size : 8.25) * scale;
        return qtFont(f);
    }

    QPen pen(Color c) const {
        const double w = std::max(drawWidth, 1) * scale;
        QPen p(qcolor(c), scale == 1 ? std::max(drawWidth, 1) : w,
               lineStyle == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap,
               Qt::MiterJoin);
        return p;
    }

    // Device metrics: the logical ones are these divided by the scale, so that layout
    // measures the text as it is really drawn.
    QFontMetricsF metrics() const { return QFontMetricsF(font, &image); }

    // Draws with the draw mode. Copy paints straight on the image. The other modes draw
    // the shape once on a scratch picture and combine each covered pixel exactly once, so
    // the outline and the filling of one shape never cancel each other out.
    // Bounds are in device pixels.
    template <class Draw> void paint(const QRectF& bounds, Draw draw) {
        if (mode == DrawMode::Copy) {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, smooth());
            p.setRenderHint(QPainter::TextAntialiasing, smooth());
            p.setFont(paintFont());
            draw(p);
        } else {
            const int margin = int(std::ceil((drawWidth + 2) * scale));
            const QRect area =
                bounds.normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin) &
                image.rect();
            if (area.isEmpty()) return;
            QImage scratch(area.size(), QImage::Format_ARGB32);
            scratch.setDotsPerMeterX(dotsPerMeter);
            scratch.setDotsPerMeterY(dotsPerMeter);
            scratch.fill(Qt::transparent);
            {
                QPainter p(&scratch);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setRenderHint(QPainter::TextAntialiasing, false);
                p.setFont(paintFont());
                p.translate(-area.topLeft());
                draw(p);
            }
            for (int row = 0; row < area.height(); ++row) {
                const auto* src = reinterpret_cast<const QRgb*>(scratch.constScanLine(row));
                auto* dst = reinterpret_cast<QRgb*>(image.scanLine(area.top() + row)) + area.left();
                for (int col = 0; col < area.width(); ++col) {
                    if (qAlpha(src[col]) < 128) continue;
                    const QRgb s = src[col] & 0xFFFFFFu;
                    dst[col] =
                        0xFF000000u | (mode == DrawMode::Invert ? (dst[col] ^ s) : (dst[col] | s));
                }
            }
        }
        changed();
    }

    QFont paintFont() const {
        if (!smooth()) return font;
        QFont f = font;
        f.setStyleStrategy(QFont::PreferAntialias);
        return f;
    }

    void showBackground() {
        image = blankImage(image.width(), image.height(), back);
        QPainter p(&image);
        p.drawImage(0, 0, background);
    }

    void newLine() {
        x = 0;
        y += metrics().height() / scale;
    }

    void drawText(const std::string& text) {
        const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
        const QFontMetricsF m = metrics();
        const double w = m.horizontalAdvance(s);
        if (!s.isEmpty()) {
            // Text starts at the left edge of its pixel, not at its centre.
            const QPointF origin = scale == 1 ? QPointF(x, y) : QPointF(x * scale, y * scale);
            const Color color = fore;
            paint(QRectF(origin, QSizeF(w + m.maxWidth(), m.height())), [&](QPainter& p) {
                p.setPen(qcolor(color));
                p.drawText(QPointF(origin.x(), origin.y() + m.ascent()), s);
            });
        }
        x += w / scale;
    }

    // The image at the scale, its drawing kept as well as the new size allows.
    QImage rescaled(const QImage& old, QSize size) const {
        if (old.isNull() || old.size() == size) return old;
        return old.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
};

Canvas::Canvas(int width, int height) : d(std::make_unique<Impl>()) {
    d->width = std::max(width, 1);
    d->height = std::max(height, 1);
    d->image = blankImage(width, height, d->back);
}
Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;

QFont qtFont(const FontSpec& wanted) {
    QFont font(installedFamily(wanted.name));
    font.setPointSizeF(wanted.size > 0 ? wanted.size : 8.25);
    font.setBold(wanted.bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The font file's own average figure counts thousands of glyphs and comes out narrower
// than the texts printed, so that neighbouring headings ran into each other.
double averageCharWidth(const QFontMetricsF& metrics) {
    double sum = 0;
    for (char16_t c = u' '; c <= u'~'; ++c)
        sum += metrics.horizontalAdvance(QChar(c));
    return sum / (u'~' - u' ' + 1);
}

const QImage& CanvasAccess::image(const Canvas& canvas) {
    return canvas.d->image;
}

int Canvas::left() const {
    return d->left;
}
int Canvas::top() const {
    return d->top;
}
int Canvas::width() const {
    return d->width;
}
int Canvas::height() const {
    return d->height;
}

double Canvas::scale() const {
    return d->scale;
}

void Canvas::setScale(double devicePixelsPerUnit) {
    if (!(devicePixelsPerUnit > 0) || devicePixelsPerUnit == d->scale) return;
    const double old = d->scale;
    d->scale = devicePixelsPerUnit;
    const QSize size = d->deviceSize(d->width, d->height);
    d->image = d->rescaled(d->image, size);
    d->image.setDotsPerMeterX(dotsPerMeter);
    d->image.setDotsPerMeterY(dotsPerMeter);
    if (!d->background.isNull())
        d->background = d->rescaled(d->background,
                                    d->deviceSize(int(std::lround(d->background.width() / old)),
                                                  int(std::lround(d->background.height() / old))));
    d->font = d->deviceFont();
    d->columnWidth = 0;
    d->changed();
}

void Canvas::move(int left, int top) {
    d->left = left;
    d->top = top;
    d->changed();
}

void Canvas::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == d->width && height == d->height) return;
    d->width = width;
    d->height = height;
    const QSize size = d->deviceSize(width, height);
    QImage image = blankImage(size.width(), size.height(), d->back);
    {
        QPainter p(&image);
        p.drawImage(0, 0, d->image);
    }
    d->image = std::move(image);
    d->changed();
}

void Canvas::setGeometry(int left, int top, int width, int height) {
    d->left = left;
    d->top = top;
    resize(width, height);
    d->changed();
}

bool Canvas::visible() const {
    return d->visible;
}
void Canvas::setVisible(bool visible) {
    d->visible = visible;
    d->changed();
}

double Canvas::currentX() const {
    return d->x;
}
double Canvas::currentY() const {
    return d->y;
}
void Canvas::setCurrentX(double x) {
    d->x = x;
}
void Canvas::setCurrentY(double y) {
    d->y = y;
}
void Canvas::setCurrentPosition(double x, double y) {
    d->x = x;
    d->y = y;
}

Color Canvas::foreColor() const {
    return d->fore;
}
void Canvas::setForeColor(Color color) {
    d->fore = color & 0xFFFFFF;
}
Color Canvas::backColor() const {
    return d->back;
}
void Canvas::setBackColor(Color color) {
    d->back = color & 0xFFFFFF;
}
Color Canvas::fillColor() const {
    return d->fill;
}
void Canvas::setFillColor(Color color) {
    d->fill = color & 0xFFFFFF;
}
FillStyle Canvas::fillStyle() const {
    return d->fillStyle;
}
void Canvas::setFillStyle(FillStyle style) {
    d->fillStyle = style;
}
int Canvas::drawWidth() const {
    return d->drawWidth;
}
void Canvas::setDrawWidth(int pixels) {
    d->drawWidth = std::max(pixels, 1);
}
LineStyle Canvas::lineStyle() const {
    return d->lineStyle;
}
void Canvas::setLineStyle(LineStyle style) {
    d->lineStyle = style;
}
DrawMode Canvas::drawMode() const {
    return d->mode;
}
void Canvas::setDrawMode(DrawMode mode) {
    d->mode = mode;
}

const FontSpec& Canvas::font() const {
    return d->fontSpec;
}
void Canvas::setFont(const FontSpec& font) {
    d->fontSpec = font;
    d->font = d->deviceFont();
    d->columnWidth = 0;
}
void Canvas::setFontName(const std::string& name) {
    FontSpec f = d->fontSpec;
    f.name = name;
    setFont(f);
}
void Canvas::setFontSize(double points) {
    FontSpec f = d->fontSpec;
    f.size = points;
    setFont(f);
}
void Canvas::setFontBold(bool bold) {
    FontSpec f = d->fontSpec;
    f.bold = bold;
    setFont(f);
}

void Canvas::clear() {
    if (d->background.isNull())
        d->image.fill(qcolor(d->back));
    else
        d->showBackground();
    d->x = d->y = 0;
    d->changed();
}

void Canvas::line(double x1, double y1, double x2, double y2, std::optional<Color> color) {
    const QPointF a = d->at(x1, y1), b = d->at(x2, y2);
    const QPen pen = d->pen(color.value_or(d->fore));
    d->paint(QRectF(a, b), [&](QPainter& p) {
        p.setPen(pen);
        if (a == b)
            p.drawPoint(a);
        else
            p.drawLine(a, b);
    });
    d->x = x2;
    d->y = y2;
}

void Canvas::lines(const std::vector<CanvasLine>& lines, std::optional<Color> color) {
    if (lines.empty()) return;
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const CanvasLine& l : lines)
        for (const QPointF end : {d->at(l.x1, l.y1), d->at(l.x2, l.y2)}) {
            left = std::min(left, end.x());
            right = std::max(right, end.x());
            top = std::min(top, end.y());
            bottom = std::max(bottom, end.y());
        }
    const QPen pen = d->pen(color.value_or(d->fore));
    d->paint(QRectF(QPointF(left, top), QPointF(right, bottom)), [&](QPainter& p) {
        p.setPen(pen);
        if (d->scale == 1) {
            for (const CanvasLine& l : lines) {
                const QPointF a = d->at(l.x1, l.y1), b = d->at(l.x2, l.y2);
                if (a == b)
                    p.drawPoint(a);
                else
                    p.drawLine(a, b);
            }
            return;
        }
        // Above scale 1, in one call, and the points of a polyline closer than half a
        // device pixel to the last one kept left out: a coast file has many more points
        // than the screen shows, and stroking each step would take most of a map's time.
        QVector<QLineF> strokes;
        strokes.reserve(qsizetype(lines.size()));
        QPointF kept, tail; // device: the last point kept, the run's last point
        QPointF runEnd;     // logical: where the run stands
        bool open = false;
        const auto close = [&] {
            if (!open) return;
            if (tail != kept)
                strokes.push_back(QLineF(kept, tail));
            else if (strokes.isEmpty() || strokes.back().p2() != kept)
                p.drawPoint(kept);
        };
        for (const CanvasLine& l : lines) {
            if (!open || runEnd != QPointF(l.x1, l.y1)) {
                close();
                kept = tail = d->at(l.x1, l.y1);
                open = true;
            }
            tail = d->at(l.x2, l.y2);
            runEnd = QPointF(l.x2, l.y2);
            if (QLineF(kept, tail).length() >= 0.5) {
                strokes.push_back(QLineF(kept, tail));
                kept = tail;
            }
        }
        close();
        p.drawLines(strokes);
    });
    d->x = lines.back().x2;
    d->y = lines.back().y2;
}

void Canvas::box(double x1, double y1, double x2, double y2, std::optional<Color> color) {
    const QRect r = d->cover(x1, y1, x2, y2);
    const QPen pen = d->pen(color.value_or(d->fore));
    const bool filled = d->fillStyle == FillStyle::Solid;
    const QColor fill = qcolor(d->fill);
    // The outline runs through the centres of the corner pixels.
    const QRectF outline = d->scale == 1 ? QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1)
                                         : QRectF(d->at(std::min(x1, x2), std::min(y1, y2)),
                                                  d->at(std::max(x1, x2), std::max(y1, y2)));
    d->paint(r, [&](QPainter& p) {
        if (filled) p.fillRect(r, fill);
        p.setPen(pen);
        // An aliased outline of (w, h) covers both edges, so the corners are x1..x2.
        p.drawRect(outline);
    });
    d->x = x2;
    d->y = y2;
}

void Canvas::filledBox(double x1, double y1, double x2, double y2, std::optional<Color> color) {
    const QRect r = d->cover(x1, y1, x2, y2);
    const QColor c = qcolor(color.value_or(d->fore));
    d->paint(r, [&](QPainter& p) { p.fillRect(r, c); });
    d->x = x2;
    d->y = y2;
}

namespace {
// Horizontal and vertical radii: the radius is the longer one.
std::pair<double, double> radii(double radius, double aspect) {
    aspect = std::abs(aspect);
    return aspect < 1.0 ? std::pair{radius, radius * aspect} : std::pair{radius / aspect, radius};
}
} // namespace

void Canvas::circle(double x, double y, double radius, std::optional<Color> color, double aspect) {
    auto [rx, ry] = radii(radius, aspect);
    // Whole pixels at scale 1, as the screens were designed; smooth above it.
    rx = d->scale == 1 ? std::round(rx) : rx * d->scale;
    ry = d->scale == 1 ? std::round(ry) : ry * d->scale;
    const QPointF centre = d->at(x, y);
    const QPen pen = d->pen(color.value_or(d->fore));
    const bool filled = d->fillStyle == FillStyle::Solid;
    const QBrush brush = filled ? QBrush(qcolor(d->fill)) : QBrush(Qt::NoBrush);
    d->paint(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), [&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawEllipse(centre, rx, ry);
    });
    d->x = x;
    d->y = y;
}

void Canvas::ring(double x, double y, int innerRadius, int outerRadius,
                  std::optional<Color> color) {
    const QPointF centre = d->at(x, y);
    const double s = d->scale;
    const double outer = (outerRadius + 0.5) * s;
    const QPen pen = d->pen(color.value_or(d->fore));
    const QColor fill = qcolor(color.value_or(d->fore));
    d->paint(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer),
             [&](QPainter& p) {
                 if (s == 1) {
                     p.setPen(pen);
                     for (int r = innerRadius; r <= outerRadius; ++r)
                         p.drawEllipse(centre, r, r);
                     return;
                 }
                 // Above scale 1 the strokes of neighbouring circles would overlap or leave
                 // gaps: the band they cover is filled instead.
                 QPainterPath band;
                 band.addEllipse(centre, outer, outer);
                 band.addEllipse(centre, (innerRadius - 0.5) * s, (innerRadius - 0.5) * s);
                 p.fillPath(band, fill);
             });
    d->x = x;
    d->y = y;
}

void Canvas::arc(double x, double y, double radius, double startRadians, double endRadians,
                 std::optional<Color> color, double aspect) {
    auto [rx, ry] = radii(radius, aspect);
    rx = d->scale == 1 ? std::round(rx) : rx * d->scale;
    ry = d->scale == 1 ? std::round(ry) : ry * d->scale;
    const QPointF centre = d->at(x, y);
    const QRectF rect(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    double span = endRadians - startRadians;
    if (span <= 0) span += 2 * std::numbers::pi;
    const int start16 = int(std::lround(startRadians * 180.0 / std::numbers::pi * 16));
    const int span16 = int(std::lround(span * 180.0 / std::numbers::pi * 16));
    const QPen pen = d->pen(color.value_or(d->fore));
    d->paint(rect, [&](QPainter& p) {
        p.setPen(pen);
        p.drawArc(rect, start16, span16);
    });
    d->x = x;
    d->y = y;
}

void Canvas::point(double x, double y, std::optional<Color> color) {
    const Color c = color.value_or(d->fore);
    const int w = d->drawWidth;
    // A dot of the draw width, centred on the point.
    const int first = px(x) - (w - 1) / 2, top = px(y) - (w - 1) / 2;
    const QRect dot = d->cover(first, top, first + w - 1, top + w - 1);
    d->paint(dot, [&](QPainter& p) { p.fillRect(dot, qcolor(c)); });
    d->x = x;
    d->y = y;
}

Color Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= d->width || y >= d->height) return d->back;
    // The device pixel at the centre of the logical one.
    const QPoint at(std::min(int((x + 0.5) * d->scale), d->image.width() - 1),
                    std::min(int((y + 0.5) * d->scale), d->image.height() - 1));
    return d->image.pixel(at) & 0xFFFFFFu;
}

void Canvas::print(std::string_view text, bool newLine) {
    print(std::vector<TextPiece>{{0, std::string(text)}}, newLine);
}

void Canvas::print(const std::vector<TextPiece>& pieces, bool newLine) {
    const double column = columnWidth();
    for (const TextPiece& piece : pieces) {
        if (piece.column > 0) {
            const double target = (piece.column - 1) * column;
            if (target < d->x - 1e-9) d->newLine();
            d->x = target;
        }
        // Printed lines of a multi-line text start again at the left edge.
        std::string_view rest = piece.text;
        for (;;) {
            const std::size_t end = rest.find('\n');
            std::string line(rest.substr(0, end));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            d->drawText(line);
            if (end == std::string_view::npos) break;
            d->newLine();
            rest.remove_prefix(end + 1);
        }
    }
    if (newLine) d->newLine();
}

double Canvas::textWidth(std::string_view text) const {
    const QFontMetricsF m = d->metrics();
    double widest = 0;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        widest = std::max(
            widest, m.horizontalAdvance(QString::fromUtf8(line.data(), qsizetype(line.size()))));
        if (end == std::string_view::npos) return widest / d->scale;
        text.remove_prefix(end + 1);
    }
}

double Canvas::columnWidth() const {
    if (d->columnWidth == 0) d->columnWidth = averageCharWidth(d->metrics()) / d->scale;
    return d->columnWidth;
}

double Canvas::textHeight(std::string_view text) const {
    const double lines = double(std::count(text.begin(), text.end(), '\n') + 1);
    return lines * d->metrics().height() / d->scale;
}

void Canvas::keepAsBackground() {
    d->background = d->image.copy();
}

void Canvas::setBackground(const Canvas& source) {
    d->background =
        d->rescaled(source.d->image, d->deviceSize(source.d->width, source.d->height)).copy();
    d->showBackground();
    d->changed();
}

void Canvas::dropBackground() {
    d->background = QImage();
}
bool Canvas::hasBackground() const {
    return !d->background.isNull();
}

bool Canvas::loadPicture(const std::filesystem::path& file) {
    QImage picture;
    if (!picture.load(QString::fromStdString(file.string()))) return false;
    // The file's pixels are logical ones.
    d->background = d->rescaled(picture.convertToFormat(QImage::Format_RGB32),
                                d->deviceSize(picture.width(), picture.height()));
    d->showBackground();
    d->changed();
    return true;
}

bool Canvas::redrawCopy() const {
    return d->redrawCopy;
}
void Canvas::setRedrawCopy(bool keep) {
    d->redrawCopy = keep;
}

void Canvas::setChangeListener(std::function<void()> listener) {
    d->listener = std::move(listener);
}

} // namespace nuvek
