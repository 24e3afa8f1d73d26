// SPDX-License-Identifier: MIT
// Packed 8-bit device-independent bitmaps and the bitmap file around them (std only).
#ifndef SORVAN_EXPORT_DIBWRITER_H
#define SORVAN_EXPORT_DIBWRITER_H

#include "core/rgbimage.h"
#include "render/mapcanvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvan {

// A picture of one palette index per pixel, rows from the top, no padding.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height indices
    std::array<Rgb, 256> palette{};
};

constexpr int kDibHeaderBytes = 40;
constexpr int kDibColorTableBytes = 256 * 4;
constexpr int kDibPixelOffset = kDibHeaderBytes + kDibColorTableBytes;  // 1064 within the block
constexpr int kBitmapFileHeaderBytes = 14;

// Bytes of one pixel row at 8 bits per pixel: the width rounded up to a multiple of 4.
constexpr std::int64_t dibRowBytes(int width) { return ((8 * std::int64_t(width) + 31) / 32) * 4; }

// The packed block: BITMAPINFOHEADER (40 bytes), 256 RGBQUADs (blue, green, red, 0),
// then the rows bottom-up, each padded to a multiple of 4 bytes. Empty when the picture
// is empty (a side of 0), its pixel count does not match, or the block would not fit
// the format's 32-bit sizes.
std::vector<std::uint8_t> copyBitmapToDib(const IndexedPicture& picture);

// The same block at 24 bits per pixel (blue, green, red) without a colour table, for a
// map drawn over a base map, whose colours no palette holds.
std::vector<std::uint8_t> copyImageToDib24(const RgbImage& image);

// Writes the 14-byte file header ("BM", file size, two reserved words, pixel offset from
// the header's size and bit count) and the block, whole or not at all. Fails writing
// nothing when the block is empty or malformed, with error set to the reason (without
// the path, which the caller adds).
bool writeDibFile(const std::string& path, const std::vector<std::uint8_t>& dib, std::string& error);

}  // namespace sorvan

#endif
