// SPDX-License-Identifier: MIT
// One cell of a comma-separated file, quoted only when it must be (std only).
#ifndef SORVAN_CORE_CSVCELL_H
#define SORVAN_CORE_CSVCELL_H

#include <string>

namespace sorvan {

// Text holding a comma, a quote or a line end is quoted with its quotes doubled (RFC 4180);
// any other text is the cell as it stands.
inline std::string csvCell(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace sorvan

#endif
