// SPDX-License-Identifier: MIT
// The packed DIB and the bitmap file: header fields, sizes, row order and padding, failures.
#include "export/dibwriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace sorvan {
namespace {

// Checks the packed DIB that copyBitmapToDib makes from an indexed picture and the bitmap file
// that writeDibFile makes from that DIB. Pictures come from numberedPicture, go through both calls
// into a folder of the test's own, and are read back whole so that fields can be compared at fixed
// byte offsets, low byte first. Offsets count from the start of the file, which is 14 bytes longer
// than the DIB. Further tests cover empty input, failed writes, symbolic links and overwriting.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
// Widened to 32 bits so that it compares with the same unsigned literals as u32. The caller keeps
// at + 1 inside the buffer.
std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) { return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8; }

std::vector<std::uint8_t> readAll(const std::filesystem::path& path)
{
    // Binary mode and stream buffer iterators deliver the bytes unchanged, with no whitespace
    // skipped. A file that cannot be opened gives an empty vector, which the size checks then
    // catch.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Index = (x + 3 * y) % 256, so every pixel tells where it came from.
IndexedPicture numberedPicture(int w, int h)
{
    IndexedPicture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels[std::size_t(y) * w + x] = std::uint8_t((x + 3 * y) % 256);
    for (int i = 0; i < 256; ++i)
        p.palette[i] = Rgb{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)};
    return p;
}

class DibFile : public testing::Test {
protected:
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the name, which works because TearDown removes the folder before the next SetUp.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sorvan-dib-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// Sizes from the documented table: rows of the width rounded up to 4 bytes.
TEST_F(DibFile, HeaderFieldsAndSizesOf301x200)
{
    const IndexedPicture picture = numberedPicture(301, 200);
    const std::vector<std::uint8_t> dib = copyBitmapToDib(picture);
    // 1064 is the 40 byte header plus 256 colours of 4 bytes. A row of 301 pixels takes 304 bytes,
    // so 200 rows add 60800.
    ASSERT_EQ(dib.size(), 1064u + 304u * 200u);

    const auto path = dir / "map.bmp";
    std::string error;
    ASSERT_TRUE(writeDibFile(path.string(), dib, error)) << error;
    const std::vector<std::uint8_t> f = readAll(path);
    // The file header adds 14 bytes in front of the DIB: 14 + 1064 = 1078 bytes come before the
    // first pixel.
    ASSERT_EQ(f.size(), 1078u + 304u * 200u);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(u32(f, 2), 1078u + 304u * 200u);  // file size
    EXPECT_EQ(u16(f, 6), 0u);
    EXPECT_EQ(u16(f, 8), 0u);
    EXPECT_EQ(u32(f, 10), 1078u);  // pixel data offset
    EXPECT_EQ(u32(f, 14), 40u);
    EXPECT_EQ(u32(f, 18), 301u);
    // A positive height means that the rows are stored from the bottom up, which the row check
    // below relies on.
    EXPECT_EQ(u32(f, 22), 200u);
    EXPECT_EQ(u16(f, 26), 1u);
    EXPECT_EQ(u16(f, 28), 8u);
    EXPECT_EQ(u32(f, 30), 0u);
    EXPECT_EQ(u32(f, 34), 304u * 200u);  // image size
    // Two resolution fields and two colour counts. With 8 bits per pixel, a used colour count of 0
    // stands for the full table of 256.
    for (std::size_t at : {38u, 42u, 46u, 50u})
        EXPECT_EQ(u32(f, at), 0u) << "offset " << at;

    // Colour table: blue, green, red, 0.
    for (int i : {0, 7, 255}) {
        // The table begins after both headers at 14 + 40 = 54 and ends at 54 + 1024 = 1078. Entry
        // 7 is stored as 3, 248, 7, 0.
        EXPECT_EQ(f[54 + 4 * i + 0], picture.palette[i].b);
        EXPECT_EQ(f[54 + 4 * i + 1], picture.palette[i].g);
        EXPECT_EQ(f[54 + 4 * i + 2], picture.palette[i].r);
        EXPECT_EQ(f[54 + 4 * i + 3], 0);
    }
    // The first stored row is the picture's bottom row; padding bytes are 0.
    for (int fileRow : {0, 1, 199}) {
        // File row 0 is y = 199, so its first byte is 3 * 199 % 256 = 85. A picture stored top
        // down would have 0 there.
        const int y = 199 - fileRow;
        const std::size_t row = 1078 + std::size_t(fileRow) * 304;
        for (int x : {0, 1, 300})
            EXPECT_EQ(f[row + x], (x + 3 * y) % 256) << "row " << fileRow << " x " << x;
        for (int pad = 301; pad < 304; ++pad)
            EXPECT_EQ(f[row + pad], 0);
    }
}

TEST_F(DibFile, RowLengthsRoundUpToFourBytes)
{
    // Widths of 4 and 800 are already multiples of four and must not grow, while 1, 5 and 301 go
    // up to the next one.
    const struct { int width; std::int64_t row; } cases[] = {{1, 4}, {4, 4}, {5, 8}, {301, 304}, {800, 800}};
    for (const auto& c : cases)
        EXPECT_EQ(dibRowBytes(c.width), c.row) << "width " << c.width;
}

TEST_F(DibFile, NothingToWriteWritesNothing)
{
    IndexedPicture empty;
    EXPECT_TRUE(copyBitmapToDib(empty).empty());
    IndexedPicture mismatched = numberedPicture(4, 4);
    // Leaves 15 pixels for a 4 x 4 picture, so the buffer no longer agrees with width and height.
    mismatched.pixels.pop_back();
    EXPECT_TRUE(copyBitmapToDib(mismatched).empty());

    const auto path = dir / "none.bmp";
    std::string error;
    EXPECT_FALSE(writeDibFile(path.string(), {}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DibFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const auto path = dir / "missing-folder" / "map.bmp";
    std::string error;
    EXPECT_FALSE(writeDibFile(path.string(), copyBitmapToDib(numberedPicture(8, 2)), error));
    // The reason alone: the caller names the file once.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("map.bmp"), std::string::npos) << error;

    // A file in place stays as it was when the new one cannot be committed over it: a
    // directory of the same name cannot be replaced by rename.
    const auto blocked = dir / "blocked.bmp";
    // The inner folder keeps blocked.bmp from being empty and shows afterwards that its content
    // was not touched.
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(writeDibFile(blocked.string(), copyBitmapToDib(numberedPicture(8, 2)), error));
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    // Only the top level is counted. blocked.bmp is the one entry expected, so a temporary file
    // beside it, or a newly created missing-folder, would raise the count to 2.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

TEST_F(DibFile, ASymbolicLinkIsWrittenThrough)
{
    const auto target = dir / "real.bmp", link = dir / "link.bmp";
    {
        std::ofstream(target) << "old";
    }
    std::filesystem::create_symlink(target, link);
    std::string error;
    ASSERT_TRUE(writeDibFile(link.string(), copyBitmapToDib(numberedPicture(4, 1)), error)) << error;
    // Renaming a new file onto the link would have replaced the link itself. It must survive, with
    // the new bytes in its target: 1078 plus one row of 4.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readAll(target).size(), 1078u + 4u);
}

TEST_F(DibFile, OverwritesAnExistingFileWhole)
{
    const auto path = dir / "map.dib";
    std::string error;
    ASSERT_TRUE(writeDibFile(path.string(), copyBitmapToDib(numberedPicture(40, 30)), error)) << error;
    ASSERT_TRUE(writeDibFile(path.string(), copyBitmapToDib(numberedPicture(3, 2)), error)) << error;
    // The first file had 1078 + 40 * 30 = 2278 bytes and the second needs 1086, so a tail left
    // from the old one would show in the size.
    EXPECT_EQ(readAll(path).size(), 1078u + 4u * 2u);
}

}  // namespace
}  // namespace sorvan
