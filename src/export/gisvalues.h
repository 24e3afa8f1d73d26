// SPDX-License-Identifier: MIT
// The values GIS files carry: floats as the decimals they stand for, UTF-8 text (std only).
#ifndef SORVAN_EXPORT_GISVALUES_H
#define SORVAN_EXPORT_GISVALUES_H

#include "model/projectdata.h"

#include <string>

namespace sorvan {

// The double nearest to the shortest decimal that reads back as value, so 0.1f reaches
// the file as 0.1 and not 0.100000001490116.
double decimalValue(float value);

// Text as UTF-8: valid UTF-8 is kept, anything else is read as Latin-1 (old project files).
std::string utf8Text(const std::string& text);

}  // namespace sorvan

#endif
