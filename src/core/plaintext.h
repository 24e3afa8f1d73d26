// SPDX-License-Identifier: MIT
// Small conversions of stored texts: names without their padding, Latin-1 as UTF-8 (std only).
#ifndef SORVAN_CORE_PLAINTEXT_H
#define SORVAN_CORE_PLAINTEXT_H

#include <string>

namespace sorvan {

// The text without its leading and trailing spaces: well names are stored right-aligned in a
// fixed width, and a file cell or attribute with those spaces would not match the name shown.
inline std::string withoutPadding(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A Latin-1 text (well names, as the project file holds them) as UTF-8.
inline std::string latin1ToUtf8(const std::string& text)
{
    std::string utf8;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += char(0xC0 | (byte >> 6));
            utf8 += char(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace sorvan

#endif
