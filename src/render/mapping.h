// SPDX-License-Identifier: MIT
// The isotropic map mapping and its inverse, in one place for drawing and the mouse (std only).
#ifndef SORVAN_RENDER_MAPPING_H
#define SORVAN_RENDER_MAPPING_H

namespace sorvan {

constexpr int kLogicalWidth = 1200;
constexpr int kLogicalHeight = 1000;

struct LogicalPoint {
    int x = 0, y = 0;
    bool operator==(const LogicalPoint&) const = default;
};

// The 1200 x 1000 logical window (y upward) on a device rectangle of w x h units, scaled
// by k = min(w/1200, h/1000) and anchored at the rectangle's lower-left corner.
class IsotropicMapping {
public:
    IsotropicMapping(int deviceWidth, int deviceHeight);

    double scale() const { return m_scale; }
    int deviceWidth() const { return m_width; }
    int deviceHeight() const { return m_height; }

    double deviceX(double logicalX) const { return logicalX * m_scale; }
    double deviceY(double logicalY) const { return m_height - logicalY * m_scale; }
    // Device pixel to logical point, rounded to the nearest logical unit.
    LogicalPoint toLogical(int deviceX, int deviceY) const;

private:
    int m_width;
    int m_height;
    double m_scale;
};

}  // namespace sorvan

#endif
