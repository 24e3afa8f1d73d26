// SPDX-License-Identifier: MIT
// The isotropic map mapping (std only).
#include "render/mapping.h"

#include <algorithm>
#include <cmath>

namespace sorvan {

// Fits the logical window into a device rectangle with one scale for both axes, the smaller ratio,
// so that nothing is stretched or cut off, and converts pixels back.
IsotropicMapping::IsotropicMapping(int deviceWidth, int deviceHeight)
    : m_width(deviceWidth), m_height(deviceHeight),
      m_scale(std::min(double(deviceWidth) / kLogicalWidth, double(deviceHeight) / kLogicalHeight))
{
}

LogicalPoint IsotropicMapping::toLogical(int deviceX, int deviceY) const
{
    // A rectangle without width or height has scale 0; the origin is returned instead of dividing
    // by it.
    if (m_scale <= 0)
        return {};
    return {int(std::lround(deviceX / m_scale)), int(std::lround((m_height - deviceY) / m_scale))};
}

}  // namespace sorvan
