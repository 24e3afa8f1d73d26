// SPDX-License-Identifier: MIT
// The project file's item archive: WORD, TEXT and NUM over a byte stream (std only).
#ifndef SORVAN_MODEL_ARCHIVE_H
#define SORVAN_MODEL_ARCHIVE_H

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sorvan {

// Raised when an item needs more bytes than the stream has left (a short or foreign file).
class ArchiveEndOfFileError : public std::runtime_error {
public:
    ArchiveEndOfFileError();
};

// The exact text of ArchiveEndOfFileError, as the user sees it.
inline constexpr const char* kArchiveEndOfFileText
    = "An attempt was made to access an unnamed file past its end.";

// One direction only: an archive either stores into an output stream or loads from an
// input stream. Items are little-endian and have no padding:
//   WORD  2 bytes, the low 16 bits of the value; read back zero-extended.
//   TEXT  length prefix (1 byte below 255; else 0xFF + 2 bytes below 0xFFFE; else
//         0xFF 0xFFFF + 4 bytes), then one byte per character, no terminator. On reading,
//         0xFF 0xFFFE introduces a UTF-16LE text (a second prefix counting 2-byte units),
//         converted to Latin-1 with '?' for every character beyond it.
//   NUM   a TEXT holding the float printed with "%12.3e" (three exponent digits); read
//         like atof (no number gives 0) and rounded to float.
// Reading never allocates more than the stream actually delivers, so a length prefix
// claiming gigabytes in a short file ends with ArchiveEndOfFileError, not an allocation.
// The float a NUM holding value reads back as (four significant digits).
float numReadBack(float value);

class Archive {
public:
    explicit Archive(std::ostream& out);
    explicit Archive(std::istream& in);

    bool isStoring() const { return m_out != nullptr; }

    void writeWord(int value);
    void writeText(std::string_view text);
    void writeNum(float value);
    // writeNum of each value in order; long runs are formatted in pieces side by side.
    void writeNums(const float* values, std::size_t count);

    int readWord();
    std::string readText();
    float readNum();
    // The same, handing back the text the number was read from.
    float readNum(std::string& text);

    // Up to count raw bytes, fewer at the end of the stream; never raises the end-of-file error.
    std::string readAvailable(std::size_t count);

    // Bytes stored or loaded so far.
    std::uint64_t position() const { return m_position; }

private:
    void writeBytes(const void* bytes, std::size_t count);
    void readBytes(void* bytes, std::size_t count);
    std::uint64_t readLength(bool allowWideMarker, bool& wide);
    std::string readBytesAsText(std::uint64_t count);
    std::string readWideText(std::uint64_t units);

    std::ostream* m_out = nullptr;
    std::istream* m_in = nullptr;
    std::uint64_t m_position = 0;
};

} // namespace sorvan

#endif
