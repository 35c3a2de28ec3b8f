// A picture area: a rectangle of pixels with a current position, colours, pen and font,
// drawn over a fixed background picture. One implementation serves the windows (through
// the widget of platform/qt/canvas_widget.h) and the offscreen tests.
//
// All coordinates are logical pixels of the canvas, (0, 0) the top-left corner: the units
// every screen is laid out in. The canvas draws them at a scale, the device pixels of the
// screen per logical pixel. At scale 1 nothing is smoothed, so pictures compare exactly;
// above it, strokes and text in the copying mode are smooth at the screen's resolution.
// The inverting and merging modes are never smoothed, so inverting twice restores every
// pixel at any scale. A QGuiApplication must exist (fonts need it).
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace nuvek {

using Color = std::uint32_t; // 0xRRGGBB

enum class DrawMode {
    Copy,   // the pen colour replaces the pixel
    Invert, // XOR of the pen colour with the pixel: drawing twice restores the pixel
    Merge,  // OR of the pen colour with the pixel
};
enum class LineStyle { Solid, Dotted };
// A line between two points. The ends may be whole pixels or exact projected points.
struct CanvasLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CanvasLine() = default;
    template <class X1, class Y1, class X2, class Y2>
    constexpr CanvasLine(X1 x1, Y1 y1, X2 x2, Y2 y2)
        : x1(double(x1)), y1(double(y1)), x2(double(x2)), y2(double(y2)) {}
};
// Whether circles and empty boxes are filled with the fill colour.
enum class FillStyle { Transparent, Solid };

class Canvas {
public:
    Canvas(int width = 1, int height = 1);
    ~Canvas();
    Canvas(Canvas&&) noexcept;
    Canvas& operator=(Canvas&&) noexcept;

    // --- Placement: position within the window and size, in pixels; visibility.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void move(int left, int top);
    // Keeps the drawing at the top-left; new area takes the back colour.
    void resize(int width, int height);
    void setGeometry(int left, int top, int width, int height);
    // Device pixels per logical pixel. A change keeps a resampled copy of the drawing until
    // its owner draws it again at the new resolution.
    double scale() const;
    void setScale(double devicePixelsPerUnit);
    bool visible() const;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // --- State.
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);
    void setCurrentPosition(double x, double y);

    Color foreColor() const;
    void setForeColor(Color color);
    Color backColor() const; // what clear() paints when there is no background picture
    void setBackColor(Color color);
    Color fillColor() const;
    void setFillColor(Color color);
    FillStyle fillStyle() const;
    void setFillStyle(FillStyle style);
    int drawWidth() const;
    void setDrawWidth(int pixels);
    LineStyle lineStyle() const;
    void setLineStyle(LineStyle style);
    DrawMode drawMode() const;
    void setDrawMode(DrawMode mode);

    const FontSpec& font() const;
    void setFont(const FontSpec& font);
    void setFontName(const std::string& name);
    void setFontSize(double points);
    void setFontBold(bool bold);

    // --- Drawing. A colour left out is the fore colour. Line, box and point move the
    // current position to their last point, circles to their centre.
    void clear(); // back to the background picture (or the back colour); position (0, 0)
    void line(double x1, double y1, double x2, double y2, std::optional<Color> color = {});
    // Many lines in one painting, each drawn as line() draws it: what a map's thousands of
    // coast segments need. In the inverting and merging modes a pixel covered by several
    // of them is combined once.
    void lines(const std::vector<CanvasLine>& lines, std::optional<Color> color = {});
    // An empty box, filled with the fill colour when the fill style is solid.
    void box(double x1, double y1, double x2, double y2, std::optional<Color> color = {});
    // A box filled with its own colour.
    void filledBox(double x1, double y1, double x2, double y2, std::optional<Color> color = {});
    // aspect = vertical / horizontal radius; the radius is the horizontal one when the
    // aspect is below 1, the vertical one otherwise. Filled by the fill style.
    void circle(double x, double y, double radius, std::optional<Color> color = {},
                double aspect = 1.0);
    // The circles of the whole radii from inner to outer as one shape: a ring as thick as
    // their count, whose pixels the inverting mode changes once each at any scale.
    void ring(double x, double y, int innerRadius, int outerRadius,
              std::optional<Color> color = {});
    // An arc from startRadians to endRadians counter-clockwise (0 = east), never filled.
    void arc(double x, double y, double radius, double startRadians, double endRadians,
             std::optional<Color> color = {}, double aspect = 1.0);
    void point(double x, double y, std::optional<Color> color = {});
    Color pixel(int x, int y) const; // colour at a pixel; back colour outside

    // --- Text, in the fore colour over a transparent ground.
    // Prints at the current position; with newLine the position then moves to the left
    // edge one line (the height of "A") below, otherwise just after the text.
    void print(std::string_view text, bool newLine = true);
    void print(const std::vector<TextPiece>& pieces, bool newLine = true);
    double textWidth(std::string_view text) const;
    double textHeight(std::string_view text = "A") const; // lines times the line height
    // The width of "A": the cell that layout arithmetic counts in.
    double charWidth() const { return textWidth("A"); }
    // The average character width of the font (over printable ASCII): the unit of the text
    // columns print tabs to.
    double columnWidth() const;

    // --- Pictures.
    // Keeps the current drawing as the fixed background picture that clear() returns to.
    void keepAsBackground();
    // Makes another canvas's current drawing this one's background and shows it.
    void setBackground(const Canvas& source);
    // Drops the background picture; the drawing stays until the next clear().
    void dropBackground();
    bool hasBackground() const;
    // Loads a BMP or PNG file as the background picture and shows it at the top-left.
    // Returns false, changing nothing, when the file cannot be loaded.
    bool loadPicture(const std::filesystem::path& file);
    // The drawing is always kept, so the redraw copy is only a remembered setting.
    bool redrawCopy() const;
    void setRedrawCopy(bool keep);

    // Called after anything that changes what is shown (pixels, placement, visibility).
    void setChangeListener(std::function<void()> listener);

private:
    friend struct CanvasAccess;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nuvek
