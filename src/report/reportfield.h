// SPDX-License-Identifier: MIT
// A number in a fixed-width report field that never runs into the field before it (std only).
#ifndef SORVAN_REPORT_REPORTFIELD_H
#define SORVAN_REPORT_REPORTFIELD_H

#include "core/numbertext.h"

#include <string>

namespace sorvan {

// A number that fills its fixed-width field would run into the one before it
// (" 9990000.00010000000.000"); it gets one space before it instead, so that the fields
// stay separated by white space. Numbers narrower than their field are unchanged.
inline std::string separatedField(const char* format, double value)
{
    std::string text = formatText(format, value);
    if (!text.empty() && text.front() != ' ')
        text.insert(text.begin(), ' ');
    return text;
}

}  // namespace sorvan

#endif
