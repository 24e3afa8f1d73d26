// SPDX-License-Identifier: MIT
// Rounding a double to the float the documented single-precision steps store (std only).
#ifndef SORVAN_CORE_FLOATROUND_H
#define SORVAN_CORE_FLOATROUND_H

namespace sorvan {

// double to float as the hardware rounds it, with values beyond the float range going to
// infinity explicitly (a plain cast of those is undefined behaviour).
float toFloat(double value);

}  // namespace sorvan

#endif
