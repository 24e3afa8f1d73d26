// SPDX-License-Identifier: MIT
// A small reader of enhanced-metafile bytes for tests: records, header fields, text.
#ifndef SORVAN_TESTS_SUPPORT_EMFRECORDS_H
#define SORVAN_TESTS_SUPPORT_EMFRECORDS_H

#include <cstdint>
#include <string>
#include <vector>

namespace sorvan::test {

// Record types as the EMF format numbers them.
enum EmfType : std::uint32_t {
    EmrHeader = 1, EmrPolyline = 4, EmrSetWindowExtEx = 9, EmrSetViewportExtEx = 11, EmrSetViewportOrgEx = 12,
    EmrEof = 14, EmrSetMapMode = 17, EmrSetBkMode = 18, EmrSetTextColor = 24, EmrSetBkColor = 25,
    EmrMoveToEx = 27, EmrSelectObject = 37, EmrCreatePen = 38, EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40, EmrEllipse = 42, EmrRectangle = 43, EmrLineTo = 54, EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84, EmrPolyline16 = 87,
};

struct EmfRecord {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    std::size_t offset = 0;
};

inline std::uint32_t emfU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    if (at + 4 > b.size())
        return 0;
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
inline std::int32_t emfI32(const std::vector<std::uint8_t>& b, std::size_t at) { return std::int32_t(emfU32(b, at)); }

// The records in file order; stops (and sets problem) at the first size that is not a
// positive multiple of 4 or runs past the end.
inline std::vector<EmfRecord> emfRecords(const std::vector<std::uint8_t>& b, std::string& problem)
{
    std::vector<EmfRecord> out;
    std::size_t at = 0;
    while (at < b.size()) {
        EmfRecord r{emfU32(b, at), emfU32(b, at + 4), at};
        if (r.size < 8 || r.size % 4 != 0 || at + r.size > b.size()) {
            problem = "record " + std::to_string(out.size()) + " at " + std::to_string(at) + " has size " +
                      std::to_string(r.size);
            return out;
        }
        out.push_back(r);
        at += r.size;
    }
    return out;
}

struct EmfHeader {
    std::int32_t bounds[4]{};
    std::int32_t frame[4]{};
    std::uint32_t signature = 0, bytes = 0, records = 0, handles = 0;
    std::u16string description;
    std::int32_t devicePixels[2]{};
    std::int32_t deviceMm[2]{};
};

inline EmfHeader emfHeader(const std::vector<std::uint8_t>& b)
{
    EmfHeader h;
    for (int i = 0; i < 4; ++i) {
        h.bounds[i] = emfI32(b, 8 + 4 * i);
        h.frame[i] = emfI32(b, 24 + 4 * i);
    }
    h.signature = emfU32(b, 40);
    h.bytes = emfU32(b, 48);
    h.records = emfU32(b, 52);
    h.handles = emfU32(b, 56) & 0xFFFF;
    const std::uint32_t count = emfU32(b, 60);
    const std::uint32_t offset = emfU32(b, 64);
    for (std::uint32_t i = 0; i < count && offset + 2 * i + 1 < b.size(); ++i)
        h.description.push_back(char16_t(b[offset + 2 * i] | b[offset + 2 * i + 1] << 8));
    h.devicePixels[0] = emfI32(b, 72);
    h.devicePixels[1] = emfI32(b, 76);
    h.deviceMm[0] = emfI32(b, 80);
    h.deviceMm[1] = emfI32(b, 84);
    return h;
}

// The text of an EXTTEXTOUTW record (ASCII only) and its reference point.
struct EmfText {
    std::string text;
    std::int32_t x = 0, y = 0;
};

inline EmfText emfText(const std::vector<std::uint8_t>& b, const EmfRecord& r)
{
    // emr(8) rclBounds(16) iGraphicsMode(4) exScale(4) eyScale(4), then EMRTEXT.
    const std::size_t t = r.offset + 36;
    EmfText out;
    out.x = emfI32(b, t);
    out.y = emfI32(b, t + 4);
    const std::uint32_t chars = emfU32(b, t + 8);
    const std::uint32_t offString = emfU32(b, t + 12);
    for (std::uint32_t i = 0; i < chars; ++i)
        out.text.push_back(char(b[r.offset + offString + 2 * i]));
    return out;
}

// Whether the bytes hold the ASCII text as UTF-16LE anywhere, as a metafile stores its texts.
inline bool emfHoldsText(const std::vector<std::uint8_t>& b, const std::string& ascii)
{
    std::string utf16;
    for (char c : ascii)
        utf16 += c, utf16 += '\0';
    return std::string(b.begin(), b.end()).find(utf16) != std::string::npos;
}

}  // namespace sorvan::test

#endif
