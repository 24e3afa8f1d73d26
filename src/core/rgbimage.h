// SPDX-License-Identifier: MIT
// A picture of 8-bit red, green and blue samples (std only).
#ifndef SORVAN_CORE_RGBIMAGE_H
#define SORVAN_CORE_RGBIMAGE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorvan {

// Rows from the top, three bytes a pixel (red, green, blue), no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height) * 3; }
    const std::uint8_t* pixel(int x, int y) const { return pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3; }
};

}  // namespace sorvan

#endif
