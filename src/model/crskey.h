// SPDX-License-Identifier: MIT
// Key "crs": the coordinate reference system the project's coordinates are in (std only).
#ifndef SORVAN_MODEL_CRSKEY_H
#define SORVAN_MODEL_CRSKEY_H

#include "model/extensionkey.h"

namespace sorvan {

// "EPSG:32633", or a WKT or PROJ text, as the user entered it; written when not empty. The
// text is kept as it is here: the GIS exports resolve it and refuse one they do not know.
// A text of more than kMaxCrsLength bytes, or one holding a control character other than
// white space, is refused when read.
extern const ExtensionKey kCrsKey;

inline constexpr std::size_t kMaxCrsLength = 65536;

} // namespace sorvan

#endif
