// SPDX-License-Identifier: MIT
// Key "crs": the coordinate system text written and read back as given (std only).
#include "model/crskey.h"

#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

namespace sorvan {

namespace {

// Carries the coordinate system text as a single JSON string, passed through unchanged in both
// directions. An empty text counts as absent, and read stores the text only after its length and
// characters pass, so a refused one leaves extensions.crs untouched.
bool present(const ProjectData&, const ProjectExtensions& extensions)
{
    return !extensions.crs.empty();
}

ExtensionJson write(const ProjectData&, const ProjectExtensions& extensions)
{
    return extensions.crs;
}

void read(const ExtensionJson& value, ProjectData&, ProjectExtensions& extensions)
{
    const std::string text = jsonString(value, kCrsKey.name);
    if (text.size() > kMaxCrsLength)
        throw ExtensionBlockError(std::string(kCrsKey.name) + ": the text is too long");
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // be refused as control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
            throw ExtensionBlockError(std::string(kCrsKey.name) + ": the text holds a control character");
    extensions.crs = text;
}

} // namespace

const ExtensionKey kCrsKey = { "crs", present, write, read };

} // namespace sorvan
