// SPDX-License-Identifier: MIT
// The contour scan: cells judged column by column, then each crossed cell split into four triangles (std only).
#include "render/contourmap.h"

#include "core/floatround.h"
#include "model/boundaries.h"
#include "render/maplayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace sorvan {

namespace {

int levelCount(const ProjectData& data)
{
    return std::clamp(data.contourLevelCount, 0, kMaxContourLevels);
}

// One triangle vertex of a cell: height above the level, sign and world position.
struct Vertex {
    float h = 0;
    int sign = 0;
    float x = 0, y = 0;
};

// double to float; the checked conversion only for values beyond the float range.
inline float narrow(double v)
{
    return std::fabs(v) <= double(std::numeric_limits<float>::max()) ? float(v) : toFloat(v);
}

// Where the level crosses the side a-b; only asked for when a and b lie on opposite sides.
void crossing(const Vertex& a, const Vertex& b, float& x, float& y)
{
    const double ha = a.h, hb = b.h;
    x = narrow((hb * a.x - ha * b.x) / (hb - ha));
    y = narrow((hb * a.y - ha * b.y) / (hb - ha));
}

// The segment case of a triangle (p, c, q) by the signs of its vertices, each +1 shifted
// to index 0..2: 0 none; 1 p-c, 2 c-q, 3 q-p along the sides; 4 p to side c-q, 5 c to side
// q-p, 6 q to side p-c; 7 side p-c to c-q, 8 c-q to q-p, 9 q-p to p-c.
constexpr int kCaseTable[3][3][3] = {
    {{0, 0, 8}, {0, 2, 5}, {7, 6, 9}},
    {{0, 3, 4}, {1, 3, 1}, {4, 3, 0}},
    {{9, 6, 7}, {5, 2, 0}, {8, 0, 0}},
};

// The level loop of one cell, corners d1 (i, j), d2 (i+1, j), d3 (i+1, j+1), d4 (i, j+1),
// node positions x0 < x1, y0 < y1; draw(k, xa, ya, xb, yb) receives each segment of level k in world units.
template <typename Draw>
void contourCell(const float* z, int nc, const float (&d)[5], float dmin, float dmax,
    float x0, float x1, float y0, float y1, Draw& draw)
{
    const float cx[5] = {0, x0, x1, x1, x0};
    const float cy[5] = {0, y0, y0, y1, y1};
    for (int k = 0; k < nc; ++k) {
        if (!(z[k] >= dmin && z[k] <= dmax))
            continue;
        Vertex v[5];
        for (int m = 4; m >= 1; --m) {
            v[m].h = d[m] - z[k];
            v[m].x = cx[m];
            v[m].y = cy[m];
        }
        v[0].h = float(0.25 * (double(v[1].h) + double(v[2].h) + double(v[3].h) + double(v[4].h)));
        v[0].x = float(0.5 * (double(x0) + double(x1)));
        v[0].y = float(0.5 * (double(y0) + double(y1)));
        for (Vertex& vertex : v)
            vertex.sign = vertex.h > 0 ? 1 : (vertex.h < 0 ? -1 : 0);

        for (int m = 1; m <= 4; ++m) {
            const Vertex& p = v[m];
            const Vertex& c = v[0];
            const Vertex& q = v[m == 4 ? 1 : m + 1];
            float xa = 0, ya = 0, xb = 0, yb = 0;
            switch (kCaseTable[p.sign + 1][c.sign + 1][q.sign + 1]) {
            case 1: draw(k, p.x, p.y, c.x, c.y); break;
            case 2: draw(k, c.x, c.y, q.x, q.y); break;
            case 3: draw(k, q.x, q.y, p.x, p.y); break;
            case 4: crossing(c, q, xb, yb); draw(k, p.x, p.y, xb, yb); break;
            case 5: crossing(q, p, xb, yb); draw(k, c.x, c.y, xb, yb); break;
            case 6: crossing(p, c, xb, yb); draw(k, q.x, q.y, xb, yb); break;
            case 7: crossing(p, c, xa, ya); crossing(c, q, xb, yb); draw(k, xa, ya, xb, yb); break;
            case 8: crossing(c, q, xa, ya); crossing(q, p, xb, yb); draw(k, xa, ya, xb, yb); break;
            case 9: crossing(q, p, xa, ya); crossing(p, c, xb, yb); draw(k, xa, ya, xb, yb); break;
            default: break;
            }
        }
    }
}

bool finite(float v)
{
    return v - v == 0;  // false for infinities and NaN, and cheap enough to vectorise
}

// A corner that holds a drawdown: finite and not beyond a boundary.
bool usableCorner(float v)
{
    return (v - v == 0) & (v != kBlankDrawdown);
}

// The verdicts for the cells between two neighbouring grid columns: 1 when the cell's
// corners are finite, its range meets the span from the first to the last level and some
// level lies in [dmin, dmax]. Built also for AVX2 where the processor has it, which halves
// the cost of this pass over every cell of the grid.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void judgeColumnCells(const float* left, const float* right, std::size_t cells,
    const float (&levels)[kMaxContourLevels], float zLow, float zHigh, unsigned char* verdict)
{
    for (std::size_t j = 0; j < cells; ++j) {
        const float d1 = left[j], d2 = right[j], d3 = right[j + 1], d4 = left[j + 1];
        const float lo = std::min(std::min(d1, d4), std::min(d2, d3));
        const float hi = std::max(std::max(d1, d4), std::max(d2, d3));
        int any = 0;
        for (int k = 0; k < kMaxContourLevels; ++k)
            any |= int(levels[k] >= lo) & int(levels[k] <= hi);
        // A cell with a corner that is not a finite number, or beyond a boundary, has no contour.
        const int usable = int(usableCorner(d1)) & int(usableCorner(d2)) & int(usableCorner(d3)) & int(usableCorner(d4));
        verdict[j] = (unsigned char)(usable & int(hi >= zLow) & int(lo <= zHigh) & any);
    }
}

// The whole scan: every finite segment, in the map's cell order, to emit(k, xa, ya, xb, yb).
// The levels are the nc (at most kMaxContourLevels) of z.
template <typename Emit>
void scanContours(const ProjectData& data, const float* z, int nc, Emit& emit)
{
    nc = std::clamp(nc, 0, kMaxContourLevels);
    if (nc == 0 || !regionDrawable(data) || !gridDrawable(data))
        return;
    const int nx = data.nx, ny = data.ny;
    const float dx = (data.xMax - data.xMin) / float(nx);
    const float dy = (data.yMax - data.yMin) / float(ny);
    const std::size_t rowLength = std::size_t(nx) + 1;
    const std::size_t stride = std::size_t(ny) + 1;
    std::vector<float> xs(rowLength), ys(stride);
    for (int i = 0; i <= nx; ++i)
        xs[std::size_t(i)] = gridNodePosition(data.xMin, i, dx);
    for (int j = 0; j <= ny; ++j)
        ys[std::size_t(j)] = gridNodePosition(data.yMin, j, dy);

    const float zLow = z[0], zHigh = z[nc - 1];
    // The levels padded to the full table with NaN, which no cell range contains.
    float padded[kMaxContourLevels];
    for (int k = 0; k < kMaxContourLevels; ++k)
        padded[k] = k < nc ? z[k] : std::numeric_limits<float>::quiet_NaN();

    auto draw = [&](int k, float xa, float ya, float xb, float yb) {
        // Corners near the float limits can make a crossing overflow; such a segment has
        // no place on the map.
        if (finite(xa) && finite(ya) && finite(xb) && finite(yb))
            emit(k, xa, ya, xb, yb);
    };

    // First every cell is judged (range of its corners, the quick test by the first and
    // last level, any level inside) in storage order, where the grid streams through the
    // cache and the loop vectorises; the verdicts are kept by rows. The walk by rows from
    // the top then runs the triangle rules only for the few cells a level crosses, so the
    // segments come out in the map's cell order (rows from the top, left to right).
    const std::size_t cellsPerRow = std::size_t(nx);
    const std::size_t rows = std::size_t(ny);
    const float* grid = data.drawdownGrid.data();
    // Verdicts as one bit per cell, by rows: small enough to stay in the cache while the
    // column pass sets the few bits that are 1.
    constexpr std::size_t kWordBits = 64;
    const std::size_t wordsPerRow = (cellsPerRow + kWordBits - 1) / kWordBits;
    std::vector<std::uint64_t> examine;
    std::vector<unsigned char> columnVerdict;
    try {
        examine.assign(wordsPerRow * rows, 0);
        columnVerdict.assign((rows + 7) / 8 * 8, 0);  // whole words of eight, for the scan
    } catch (const std::bad_alloc&) {
        return;  // too little memory for the verdicts: the map goes without contours
    }
    for (std::size_t i = 0; i < cellsPerRow; ++i) {
        const float* left = grid + i * stride;
        const float* right = left + stride;
        judgeColumnCells(left, right, rows, padded, zLow, zHigh, columnVerdict.data());
        const std::uint64_t bit = std::uint64_t(1) << (i % kWordBits);
        std::uint64_t* column = examine.data() + i / kWordBits;
        for (std::size_t j0 = 0; j0 < columnVerdict.size(); j0 += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, columnVerdict.data() + j0, sizeof eight);
            if (eight == 0)
                continue;
            for (std::size_t j = j0; j < j0 + 8; ++j)
                if (columnVerdict[j])
                    column[j * wordsPerRow] |= bit;
        }
    }

    for (int j = ny - 1; j >= 0; --j) {
        const std::uint64_t* row = examine.data() + std::size_t(j) * wordsPerRow;
        for (std::size_t w = 0; w < wordsPerRow; ++w) {
            for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
                const std::size_t i = w * kWordBits + std::size_t(std::countr_zero(bits));
                const float* left = grid + i * stride + std::size_t(j);
                const float* right = left + stride;
                const float d[5] = {0, left[0], right[0], right[1], left[1]};
                const float dmin = std::min(std::min(d[1], d[4]), std::min(d[2], d[3]));
                const float dmax = std::max(std::max(d[1], d[4]), std::max(d[2], d[3]));
                contourCell(z, nc, d, dmin, dmax, xs[i], xs[i + 1], ys[std::size_t(j)], ys[std::size_t(j) + 1], draw);
            }
        }
    }
}

}  // namespace

void drawContours(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout)
{
    auto draw = [&](int, float xa, float ya, float xb, float yb) {
        const LogicalPoint a = worldToLogical(data, layout, xa, ya);
        const LogicalPoint b = worldToLogical(data, layout, xb, yb);
        canvas.moveTo(a.x, a.y);
        canvas.lineTo(b.x, b.y);
    };
    scanContours(data, data.contourValues.data(), levelCount(data), draw);
}

void drawContourLevels(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const float* z, int nc,
    std::vector<std::vector<LogicalSegment>>* segments)
{
    if (segments)
        segments->assign(std::size_t(std::clamp(nc, 0, kMaxContourLevels)), {});
    auto draw = [&](int k, float xa, float ya, float xb, float yb) {
        const LogicalPoint a = worldToLogical(data, layout, xa, ya);
        const LogicalPoint b = worldToLogical(data, layout, xb, yb);
        canvas.moveTo(a.x, a.y);
        canvas.lineTo(b.x, b.y);
        if (segments)
            (*segments)[std::size_t(k)].push_back({a, b});
    };
    scanContours(data, z, nc, draw);
}

std::vector<ContourSegment> contourSegments(const ProjectData& data)
{
    return contourSegments(data, data.contourValues.data(), levelCount(data));
}

std::vector<ContourSegment> contourSegments(const ProjectData& data, const float* z, int nc)
{
    std::vector<ContourSegment> segments;
    auto keep = [&](int k, float xa, float ya, float xb, float yb) { segments.push_back({k, xa, ya, xb, yb}); };
    scanContours(data, z, nc, keep);
    return segments;
}

}  // namespace sorvan
