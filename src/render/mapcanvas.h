// SPDX-License-Identifier: MIT
// The drawing surface the map is drawn on: a small device context in logical units (std only).
#ifndef SORVAN_RENDER_MAPCANVAS_H
#define SORVAN_RENDER_MAPCANVAS_H

#include "core/rgbimage.h"
#include "render/mapping.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sorvan {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};
// The system's window-text and window colours: every surface draws them as these.
constexpr Rgb kWindowTextColor = kBlack;
constexpr Rgb kWindowColor = kWhite;

struct Pen {
    enum Style { Solid, Null };
    Style style = Solid;
    Rgb color = kBlack;
    int width = 0;  // 0: one device pixel whatever the mapping
    bool operator==(const Pen&) const = default;
};

struct Brush {
    enum Style { Solid, Null };
    Style style = Solid;
    Rgb color = kWhite;
    bool operator==(const Brush&) const = default;
};

// The map font: a fixed-pitch modern face in a cell of width x height logical units.
struct MapFont {
    int height = 20;
    int width = 14;
    int weight = 400;
    bool operator==(const MapFont&) const = default;
};

enum class BackgroundMode { Opaque, Transparent };

struct LogicalRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const LogicalRect&) const = default;
};

// Text format flags of drawText.
constexpr unsigned kTextCenter = 0x1;
constexpr unsigned kTextVCenter = 0x4;

// A device context in the map's logical space. The state model is that of a classic
// device context: a current pen, brush, font, text and background colour, background mode
// and a current position for moveTo/lineTo. A new canvas holds the default pen (solid
// black, one pixel), a white solid brush, the device's default font, black text on white
// and opaque background mode.
class MapCanvas {
public:
    virtual ~MapCanvas() = default;

    // The output rectangle in device units: the client area, the printable page, the image.
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    // The map mapping: isotropic, window 1200 x 1000, viewport (w, -h), origin (0, h).
    virtual void setMapMapping(int deviceWidth, int deviceHeight) = 0;
    virtual void setTextColor(Rgb color) = 0;
    virtual void setBackgroundColor(Rgb color) = 0;
    virtual void setBackgroundMode(BackgroundMode mode) = 0;

    // Select a new drawing object; the previous one is given back by restore*.
    virtual void selectPen(const Pen& pen) = 0;
    virtual void selectBrush(const Brush& brush) = 0;
    virtual void selectFont(const MapFont& font) = 0;
    // Put back the objects the canvas held before the first select of that kind.
    virtual void restoreDefaultObjects() = 0;

    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    virtual void polyline(const std::vector<LogicalPoint>& points) = 0;
    // Outlined with the current pen and filled with the current brush.
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    // Fills with the given brush, no outline, current objects unchanged.
    virtual void fillRect(const LogicalRect& rect, const Brush& brush) = 0;
    // The text's upper-left corner at (x, y), in the current font and text colour.
    virtual void textOut(int x, int y, std::string_view text) = 0;
    // Text in a box: kTextCenter centres it horizontally; without single-line mode
    // kTextVCenter has no effect, so the text starts at the box's upper edge.
    virtual void drawText(std::string_view text, const LogicalRect& box, unsigned format) = 0;
    // The picture stretched over the box, its first row along box.top (the upper edge) and
    // its first column along box.left.
    virtual void drawImage(const LogicalRect& box, const RgbImage& image) = 0;
};

}  // namespace sorvan

#endif
