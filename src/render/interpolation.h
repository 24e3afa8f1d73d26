// SPDX-License-Identifier: MIT
// The drawdown between grid nodes, read off the computed grid (std only).
#ifndef SORVAN_RENDER_INTERPOLATION_H
#define SORVAN_RENDER_INTERPOLATION_H

#include "model/projectdata.h"

namespace sorvan {

// Bilinear drawdown at the world point (x, y) in the cell that contains it, in double.
// Points outside the region use the nearest edge cell; an unusable grid gives 0, a cell
// with a corner beyond a boundary kBlankDrawdown.
float interpolateDrawdown(const ProjectData& data, float x, float y);

}  // namespace sorvan

#endif
