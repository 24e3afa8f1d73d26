// SPDX-License-Identifier: MIT
// One text cell of a comma-separated file, quoted only when it must be (std only).
#ifndef SORVAN_CORE_CSVCELL_H
#define SORVAN_CORE_CSVCELL_H

#include <string>

namespace sorvan {

// Every text cell of every CSV the program writes goes through here; numbers do not, so
// they stay numbers. A spreadsheet runs a cell that begins with =, +, -, @, a tab or a
// carriage return as a formula ("=1+2" as a well name), so such text gets a leading
// apostrophe. Then text holding a comma, a quote or a line end is quoted with its quotes
// doubled (RFC 4180); any other text is the cell as it stands.
inline std::string csvCell(const std::string& text)
{
    const bool formula = !text.empty() && std::string("=+-@\t\r").find(text.front()) != std::string::npos;
    const std::string cell = formula ? "'" + text : text;
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace sorvan

#endif
