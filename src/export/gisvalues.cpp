// SPDX-License-Identifier: MIT
// Shortest-decimal doubles and the UTF-8 check for the GIS writers (std only).
#include "export/gisvalues.h"

#include "core/plaintext.h"

#include <charconv>
#include <cmath>

namespace sorvan {

double decimalValue(float value)
{
    if (!std::isfinite(value))
        return double(value);
    // Only a conversion between two binary values, by way of the float's shortest
    // decimal; no text leaves this function.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double result = double(value);
    if (written.ec == std::errc())
        std::from_chars(digits, written.ptr, result);
    return result;
}

namespace {

bool validUtf8(const std::string& text)
{
    std::size_t k = 0;
    while (k < text.size()) {
        const auto c = static_cast<unsigned char>(text[k]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || k + std::size_t(extra) >= text.size())
            return false;
        for (int m = 1; m <= extra; ++m)
            if ((static_cast<unsigned char>(text[k + std::size_t(m)]) & 0xC0) != 0x80)
                return false;
        k += std::size_t(extra) + 1;
    }
    return true;
}

}  // namespace

std::string utf8Text(const std::string& text)
{
    return validUtf8(text) ? text : latin1ToUtf8(text);
}

}  // namespace sorvan
