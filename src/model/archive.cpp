// SPDX-License-Identifier: MIT
// The project file's item archive over standard streams (std only).
#include "model/archive.h"

#include "core/numbertext.h"
#include "core/usablecpus.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

namespace sorvan {

namespace {

// Texts are read in pieces of this size so that memory follows the bytes actually present.
constexpr std::size_t kReadChunk = 64 * 1024;

// A first byte of 0xFF announces a word, and the words 0xFFFE and 0xFFFF are themselves escapes.
// So one byte carries lengths up to 254, the word carries 255 to 0xFFFD, and anything longer needs
// four more bytes.
constexpr unsigned kLongPrefix = 0xFF;
constexpr unsigned kWideMarker = 0xFFFE;
constexpr unsigned kHugePrefix = 0xFFFF;
constexpr std::uint64_t kLongestText = 0xFFFFFFFFu;
constexpr std::size_t kNumsPerPieceAtLeast = 4096;

// The TEXT item's length prefix.
void appendLengthPrefix(std::string& out, std::uint64_t length)
{
    // Length 254 gives FE, 300 gives FF 2C 01, and 65534 gives FF FF FF FE FF 00 00, because as a
    // plain word it would read as the wide marker.
    if (length < kLongPrefix) {
        out += char(std::uint8_t(length));
    } else if (length < kWideMarker) {
        const char prefix[3] = { char(kLongPrefix), char(std::uint8_t(length & 0xFF)), char(std::uint8_t(length >> 8)) };
        out.append(prefix, 3);
    } else {
        // The cap matches the cut in writeText, so the prefix agrees with the bytes that follow
        // it.
        const auto n = std::uint32_t(std::min<std::uint64_t>(length, kLongestText));
        const char prefix[7] = { char(kLongPrefix), char(0xFF), char(0xFF), char(std::uint8_t(n & 0xFF)),
            char(std::uint8_t((n >> 8) & 0xFF)), char(std::uint8_t((n >> 16) & 0xFF)), char(std::uint8_t(n >> 24)) };
        out.append(prefix, 7);
    }
}

// A NUM's text: "%12.3e" with three exponent digits.
void appendNumText(std::string& out, float value) { appendScientific(out, double(value), 12, 3); }

} // namespace

// Runs the same formatting and parsing as writeNum and readNum, but in memory, so a caller can
// tell whether storing would change a value: 1234.56 becomes "1.235e+003" and comes back as 1235.
float numReadBack(float value)
{
    std::string text;
    appendNumText(text, value);
    return toFloat(parseLeadingDouble(text));
}

ArchiveEndOfFileError::ArchiveEndOfFileError()
    : std::runtime_error(kArchiveEndOfFileText)
{ }

Archive::Archive(std::ostream& out)
    : m_out(&out)
{ }

Archive::Archive(std::istream& in)
    : m_in(&in)
{ }

void Archive::writeBytes(const void* bytes, std::size_t count)
{
    // Needs an archive built on an output stream; m_out is null in one that loads.
    m_out->write(static_cast<const char*>(bytes), std::streamsize(count));
    m_position += count;
}

void Archive::readBytes(void* bytes, std::size_t count)
{
    m_in->read(static_cast<char*>(bytes), std::streamsize(count));
    const auto got = std::size_t(m_in->gcount());
    // Counted before the throw, so position() includes the bytes a short read did deliver.
    m_position += got;
    if (got != count)
        throw ArchiveEndOfFileError();
}

std::string Archive::readAvailable(std::size_t count)
{
    std::string bytes(count, '\0');
    m_in->read(bytes.data(), std::streamsize(count));
    const auto got = std::size_t(m_in->gcount());
    m_position += got;
    // Cut to what arrived, so the padding zeros of a short read never reach the caller.
    bytes.resize(got);
    return bytes;
}

void Archive::writeWord(int value)
{
    // Going through unsigned keeps the low 16 bits of a negative value: -1 is stored as FF FF and
    // reads back as 65535.
    const auto word = std::uint16_t(unsigned(value) & 0xFFFFu);
    const unsigned char bytes[2] = { std::uint8_t(word & 0xFF), std::uint8_t(word >> 8) };
    writeBytes(bytes, 2);
}

int Archive::readWord()
{
    unsigned char bytes[2];
    readBytes(bytes, 2);
    return int(bytes[0]) | (int(bytes[1]) << 8);
}

void Archive::writeText(std::string_view text)
{
    std::string prefix;
    appendLengthPrefix(prefix, text.size());
    writeBytes(prefix.data(), prefix.size());
    // Texts beyond 4 GiB cannot be described by the format; the fields never hold them.
    if (text.size() > kLongestText)
        text = text.substr(0, kLongestText);
    writeBytes(text.data(), text.size());
}

std::uint64_t Archive::readLength(bool allowWideMarker, bool& wide)
{
    wide = false;
    unsigned char first;
    readBytes(&first, 1);
    if (first < kLongPrefix)
        return first;
    const auto word = unsigned(readWord());
    if (word == kWideMarker && allowWideMarker) {
        wide = true;
        // The inner call resets the flag it is given, so it gets its own; passing wide would clear
        // the true just set. FF FE FF 05 thus means five 2-byte units, ten bytes of text.
        bool nested = false;
        // The count of 2-byte units follows in the plain prefix form; a second marker
        // there is taken as the length it spells.
        return readLength(false, nested);
    }
    if (word != kHugePrefix)
        return word;
    unsigned char bytes[4];
    readBytes(bytes, 4);
    // Widened before shifting, since a top byte of 0x80 or more shifted as an int would reach the
    // sign bit.
    return std::uint64_t(bytes[0]) | (std::uint64_t(bytes[1]) << 8) | (std::uint64_t(bytes[2]) << 16)
        | (std::uint64_t(bytes[3]) << 24);
}

std::string Archive::readBytesAsText(std::uint64_t count)
{
    std::string text;
    while (count > 0) {
        const std::size_t piece = std::size_t(std::min<std::uint64_t>(count, kReadChunk));
        const std::size_t old = text.size();
        text.resize(old + piece);
        readBytes(text.data() + old, piece);
        count -= piece;
    }
    return text;
}

std::string Archive::readWideText(std::uint64_t units)
{
    // A length is at most 0xFFFFFFFF, so doubling it cannot overflow 64 bits.
    const std::string raw = readBytesAsText(units * 2);
    std::string text;
    // Reserved only after the raw bytes were read, when the stream has proved that the count is
    // real.
    text.reserve(std::size_t(units));
    for (std::size_t k = 0; k + 1 < raw.size(); k += 2) {
        const unsigned unit = unsigned(std::uint8_t(raw[k])) | (unsigned(std::uint8_t(raw[k + 1])) << 8);
        // A high surrogate takes the low one after it along: D83D DE00 yields a single '?'.
        // Without a low one it yields '?' alone, and the next unit is decoded on its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && k + 3 < raw.size()) {
            const unsigned next
                = unsigned(std::uint8_t(raw[k + 2])) | (unsigned(std::uint8_t(raw[k + 3])) << 8);
            if (next >= 0xDC00 && next <= 0xDFFF)
                k += 2; // one character beyond Latin-1, one '?'
            text.push_back('?');
        } else {
            text.push_back(unit <= 0xFF ? char(std::uint8_t(unit)) : '?');
        }
    }
    return text;
}

std::string Archive::readText()
{
    bool wide = false;
    const std::uint64_t length = readLength(true, wide);
    return wide ? readWideText(length) : readBytesAsText(length);
}

void Archive::writeNum(float value)
{
    std::string text;
    appendNumText(text, value);
    writeText(text);
}

void Archive::writeNums(const float* values, std::size_t count)
{
    // Each call writes only its own strings and reads the shared values, so pieces can be
    // formatted at the same time; the stream is touched only afterwards, in the loop below.
    std::vector<std::string> pieces = piecesInOrder(count, kNumsPerPieceAtLeast, [&](std::size_t first, std::size_t last) {
        std::string bytes;
        // A finite value takes 13 bytes: one for the prefix and twelve for the padded text.
        bytes.reserve((last - first) * 13);
        std::string text;
        for (std::size_t n = first; n < last; ++n) {
            text.clear();
            appendNumText(text, values[n]);
            appendLengthPrefix(bytes, text.size());
            bytes += text;
        }
        return bytes;
    });
    for (std::string& piece : pieces) {
        writeBytes(piece.data(), piece.size());
        // Swapping with an empty string releases the piece's buffer at once, where clear() would
        // keep its capacity until the loop ends.
        std::string().swap(piece);
    }
}

float Archive::readNum()
{
    std::string text;
    return readNum(text);
}

float Archive::readNum(std::string& text)
{
    text = readText();
    return toFloat(parseLeadingDouble(text));
}

} // namespace sorvan
