// SPDX-License-Identifier: MIT
// Palette reduction of the rendered map and its packed DIB.
#include "render_qt/mapbitmap.h"

#include "render_qt/maprender.h"

#include <QHash>

#include <cstring>

#include <new>

namespace sorvan {

namespace {

// Converts the rendered map into a packed DIB, either reduced to a fixed 256-colour palette or at
// 24 bits per pixel. renderMapDib has the map drawn off screen, then by default sends it through
// reduceToMapPalette, which replaces each pixel with the index of its nearest entry in mapPalette;
// the true-colour path skips the palette and copies the rows. A null image gives an empty result
// at either stage.
constexpr int kMapColours = 5;
constexpr int kCubeLevels = 6;
constexpr int kCubeEntries = kCubeLevels * kCubeLevels * kCubeLevels;
// 256 - 5 - 216 leaves 35 greys, so the three groups fill the table exactly. The ramp runs from 7
// (255 / 36) to 247 (35 * 255 / 36), as black and white are already present.
constexpr int kGreyEntries = 256 - kMapColours - kCubeEntries;

std::array<Rgb, 256> buildPalette()
{
    std::array<Rgb, 256> p{};
    p[0] = kWhite;
    p[1] = kBlack;
    p[2] = kRed;
    p[3] = kBlue;
    p[4] = kGreen;
    int at = kMapColours;
    // Blue varies fastest, so a cube colour sits at 5 + 36r + 6g + b: (0, 153, 0) has g = 3 and
    // lands at entry 23.
    for (int r = 0; r < kCubeLevels; ++r)
        for (int g = 0; g < kCubeLevels; ++g)
            for (int b = 0; b < kCubeLevels; ++b)
                p[at++] = Rgb{std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51)};
    // Greys between the cube's own grey steps of 51.
    for (int i = 1; i <= kGreyEntries; ++i)
        p[at++] = Rgb{std::uint8_t(i * 255 / (kGreyEntries + 1)), std::uint8_t(i * 255 / (kGreyEntries + 1)),
                      std::uint8_t(i * 255 / (kGreyEntries + 1))};
    return p;
}

std::uint8_t nearestEntry(const std::array<Rgb, 256>& palette, int r, int g, int b)
{
    int best = 0;
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so entry 0 is always taken
    // first.
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
        const int d = dr * dr + dg * dg + db * db;
        // Strictly less keeps the lower index on a tie, which lets the map's own colours win over
        // equal cube entries.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return std::uint8_t(best);
}

}  // namespace

const std::array<Rgb, 256>& mapPalette()
{
    static const std::array<Rgb, 256> palette = buildPalette();
    return palette;
}

IndexedPicture reduceToMapPalette(const QImage& source)
{
    IndexedPicture picture;
    if (source.isNull())
        return picture;
    // Fixes the layout at 32 bits per pixel, which reading the scan lines as QRgb below relies on.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return picture;
    const std::array<Rgb, 256>& palette = mapPalette();
    picture.width = image.width();
    picture.height = image.height();
    picture.palette = palette;
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    // A map has few distinct colours: white, the drawing colours and the text's edges.
    QHash<QRgb, std::uint8_t> known;
    for (int y = 0; y < picture.height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* out = picture.pixels.data() + std::size_t(y) * std::size_t(picture.width);
        for (int x = 0; x < picture.width; ++x) {
            // Forces the alpha byte so that equal colours share one key in the hash.
            const QRgb colour = line[x] | 0xFF000000u;
            auto it = known.constFind(colour);
            // The search through 256 entries runs once per distinct colour; repeated pixels cost a
            // hash lookup.
            if (it == known.constEnd())
                it = known.insert(colour, nearestEntry(palette, qRed(colour), qGreen(colour), qBlue(colour)));
            out[x] = it.value();
        }
    }
    return picture;
}

std::vector<std::uint8_t> renderMapDib(int w, int h, const std::function<void(MapCanvas&)>& draw, bool trueColour)
{
    try {
        const QImage image = renderMapImage(w, h, draw);
        if (image.isNull())
            return {};
        if (trueColour) {
            const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
            RgbImage picture;
            picture.width = rgb.width();
            picture.height = rgb.height();
            picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height) * 3);
            // Rows are copied singly because QImage pads scan lines to 4 bytes while the picture
            // is tightly packed: a width of 5 takes 16 bytes there and 15 here.
            for (int y = 0; y < picture.height; ++y)
                std::memcpy(picture.pixels.data() + std::size_t(y) * std::size_t(picture.width) * 3, rgb.constScanLine(y),
                            std::size_t(picture.width) * 3);
            return copyImageToDib24(picture);
        }
        return copyBitmapToDib(reduceToMapPalette(image));
    } catch (const std::bad_alloc&) {
        // Only exhausted memory becomes an empty result; other exceptions reach the caller.
        return {};
    }
}

}  // namespace sorvan
