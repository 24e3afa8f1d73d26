// SPDX-License-Identifier: MIT
// The packed DIB and bitmap file writer (std only).
#include "export/dibwriter.h"

#include "core/savefile.h"

#include <cstring>
#include <limits>
#include <string_view>

namespace sorvan {

namespace {

// Builds bitmaps in memory as one packed block and puts the file header in front of such a block
// when it is saved. The two copy functions fill a zeroed vector with the info header, for 8-bit
// pictures a colour table, and the pixel rows from the bottom up. writeDibFile takes nothing but
// that block: it reads the header size and bit count back out of the bytes, so the output of
// either function passes through the same code. The put and get helpers handle numbers byte by
// byte, lowest byte first, so the result does not depend on the machine's byte order or on
// alignment.
void put16(std::uint8_t* at, std::uint32_t v)
{
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t get16(const std::uint8_t* at) { return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8; }

// Each byte is widened to 32 unsigned bits before its shift; a plain byte would be promoted to a
// signed int, and a top byte of 0x80 or more would not fit once shifted by 24.
std::uint32_t get32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

}  // namespace

std::vector<std::uint8_t> copyBitmapToDib(const IndexedPicture& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    // The sides are tested before the casts, because a negative int would turn into a huge size_t.
    // The size match is what lets the row copies below read w bytes from any row without a further
    // check.
    if (w <= 0 || h <= 0 || picture.pixels.size() != std::size_t(w) * std::size_t(h))
        return {};
    const std::int64_t row = dibRowBytes(w);
    const std::int64_t imageSize = row * h;
    // The file size field (14 + 1064 + image size) must fit 32 bits.
    if (imageSize > std::int64_t(std::numeric_limits<std::uint32_t>::max()) - kBitmapFileHeaderBytes - kDibPixelOffset)
        return {};

    // The zero fill does real work: it supplies the header fields not set below and the padding
    // after each row. With a width of 5, a row is (40 + 31) / 32 * 4 = 8 bytes, of which three
    // stay zero.
    std::vector<std::uint8_t> dib(std::size_t(kDibPixelOffset + imageSize), 0);
    std::uint8_t* header = dib.data();
    put32(header + 0, kDibHeaderBytes);  // biSize
    put32(header + 4, std::uint32_t(w));  // biWidth
    put32(header + 8, std::uint32_t(h));  // biHeight, positive: bottom row first
    put16(header + 12, 1);  // biPlanes
    put16(header + 14, 8);  // biBitCount
    put32(header + 16, 0);  // biCompression BI_RGB
    put32(header + 20, std::uint32_t(imageSize));  // biSizeImage
    // biXPelsPerMeter, biYPelsPerMeter, biClrUsed, biClrImportant stay 0.

    std::uint8_t* table = dib.data() + kDibHeaderBytes;
    for (int i = 0; i < 256; ++i) {
        table[4 * i + 0] = picture.palette[i].b;
        table[4 * i + 1] = picture.palette[i].g;
        table[4 * i + 2] = picture.palette[i].r;
        table[4 * i + 3] = 0;
    }

    std::uint8_t* bits = dib.data() + kDibPixelOffset;
    for (int y = 0; y < h; ++y) {
        // Row y of the block comes from picture row h - 1 - y. With h = 3, the first row written
        // is picture row 2, the bottom one.
        const std::uint8_t* source = picture.pixels.data() + std::size_t(h - 1 - y) * std::size_t(w);
        std::memcpy(bits + std::size_t(y) * std::size_t(row), source, std::size_t(w));
    }
    return dib;
}

std::vector<std::uint8_t> copyImageToDib24(const RgbImage& image)
{
    if (image.empty())
        return {};
    const int w = image.width, h = image.height;
    // The row is rounded up to whole 32-bit words. A width of 5 gives (120 + 31) / 32 = 4 words,
    // so 16 bytes: 15 of colour and one of padding.
    const std::int64_t row = ((24 * std::int64_t(w) + 31) / 32) * 4;
    const std::int64_t imageSize = row * h;
    if (imageSize > std::int64_t(std::numeric_limits<std::uint32_t>::max()) - kBitmapFileHeaderBytes - kDibHeaderBytes)
        return {};
    std::vector<std::uint8_t> dib(std::size_t(kDibHeaderBytes + imageSize), 0);
    std::uint8_t* header = dib.data();
    put32(header + 0, kDibHeaderBytes);
    put32(header + 4, std::uint32_t(w));
    put32(header + 8, std::uint32_t(h));
    put16(header + 12, 1);
    put16(header + 14, 24);
    put32(header + 16, 0);
    put32(header + 20, std::uint32_t(imageSize));
    std::uint8_t* bits = dib.data() + kDibHeaderBytes;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = bits + std::size_t(y) * std::size_t(row);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* in = image.pixel(x, h - 1 - y);
            out[3 * x] = in[2];
            out[3 * x + 1] = in[1];
            out[3 * x + 2] = in[0];
        }
    }
    return dib;
}

bool writeDibFile(const std::string& path, const std::vector<std::uint8_t>& dib, std::string& error)
{
    // A block of at least 40 bytes makes the reads at offsets 0 and 14 below stay inside it.
    if (dib.size() < std::size_t(kDibHeaderBytes)) {
        error = "there is no picture to write";
        return false;
    }
    const std::uint32_t headerSize = get32(dib.data());
    const std::uint32_t bitCount = get16(dib.data() + 14);
    if (headerSize != std::uint32_t(kDibHeaderBytes) || bitCount == 0 || (bitCount > 8 && bitCount != 24)) {
        error = "the picture is not an indexed or 24-bit bitmap";
        return false;
    }
    // No colour count is stored by the functions above, which in this format means a full table: 4
    // * 256 = 1024 bytes at 8 bits, none at 24. The pixels then start at 14 + 40 + 1024 = 1078 or
    // at 54.
    const std::uint64_t colours = bitCount == 24 ? 0 : 4ull * (1ull << bitCount);
    const std::uint64_t offset = kBitmapFileHeaderBytes + headerSize + colours;
    const std::uint64_t fileSize = kBitmapFileHeaderBytes + dib.size();
    if (fileSize > std::numeric_limits<std::uint32_t>::max() || offset > fileSize) {
        error = "the picture is too large for a bitmap file";
        return false;
    }

    std::uint8_t fh[kBitmapFileHeaderBytes];
    put16(fh + 0, 0x4D42);  // "BM"
    put32(fh + 2, std::uint32_t(fileSize));
    put16(fh + 6, 0);
    put16(fh + 8, 0);
    put32(fh + 10, std::uint32_t(offset));
    const auto bytes = [](const std::uint8_t* data, std::size_t size) {
        return std::string_view(reinterpret_cast<const char*>(data), size);
    };
    // Header and block go over as two views, so the block is not copied just to join them; both
    // buffers outlive the call.
    return saveFileAtomically(path, {bytes(fh, sizeof fh), bytes(dib.data(), dib.size())}, error);
}

}  // namespace sorvan
