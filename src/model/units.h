// SPDX-License-Identifier: MIT
// Conversion of the project's values between user units and calculation units (std only).
#ifndef SORVAN_MODEL_UNITS_H
#define SORVAN_MODEL_UNITS_H

#include "model/projectdata.h"

namespace sorvan {

// direction 1: user units to calculation units (length unit, minutes), unitState becomes 2;
// direction 2: back to user units, unitState becomes 1. Does not look at unitState: the
// caller converts only when the values are in the other system.
void convertUnits(ProjectData& data, int direction);

}  // namespace sorvan

#endif
