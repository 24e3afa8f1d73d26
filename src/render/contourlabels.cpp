// SPDX-License-Identifier: MIT
// Joins contour segments into lines and finds each line a straight, clear stretch for its value (std only).
#include "render/contourlabels.h"

#include "render/maplevels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <unordered_map>
#include <utility>

namespace sorvan {

namespace {

// A stretch is straight enough when its chord is nearly as long as the line along it: a
// circle qualifies once its radius is about two thirds of the stretch, so the smaller
// rings close round a well stay unlabelled.
constexpr double kStraightness = 0.85;

// Packs a point into one integer, x in the high half and y in the low, so equal keys mean equal
// points. Going through uint32 first matters for negative coordinates: y = -1 widened directly
// would set all 64 bits and wipe out x.
std::uint64_t key(const LogicalPoint& p)
{
    return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y);
}

// The subtraction is done in double, so far-apart integer coordinates cannot overflow.
double distance(const LogicalPoint& a, const LogicalPoint& b)
{
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// Positions along a line by arc length.
class Walk {
public:
    // Sums up the segment lengths once, so m_at[i] is the arc length from the first point to point
    // i, never decreasing. Points 4 and then 6 units apart give {0, 4, 10}.
    explicit Walk(const std::vector<LogicalPoint>& points) : m_points(points), m_at(points.size(), 0.0)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            m_at[i] = m_at[i - 1] + distance(points[i - 1], points[i]);
    }
    double length() const { return m_at.empty() ? 0 : m_at.back(); }
    // The point at arc length s, in logical units (not rounded).
    std::pair<double, double> at(double s) const
    {
        // Finds the first point at or beyond s, then interpolates from the one before it. With arc
        // lengths {0, 4, 10}, s = 7 gives i = 2 and t = 0.5. Values outside the line are held to
        // its end points; the line must have at least one point.
        const auto upper = std::lower_bound(m_at.begin(), m_at.end(), s);
        if (upper == m_at.begin())
            return {m_points.front().x, m_points.front().y};
        if (upper == m_at.end())
            return {m_points.back().x, m_points.back().y};
        const std::size_t i = std::size_t(upper - m_at.begin());
        const double span = m_at[i] - m_at[i - 1];
        const double t = span > 0 ? (s - m_at[i - 1]) / span : 0;
        return {m_points[i - 1].x + t * (m_points[i].x - m_points[i - 1].x),
                m_points[i - 1].y + t * (m_points[i].y - m_points[i - 1].y)};
    }

private:
    // A reference, not a copy: the points must outlive the Walk and stay unchanged while it is
    // used.
    const std::vector<LogicalPoint>& m_points;
    std::vector<double> m_at;
};

// Whether the segment passes through the box's inside (Liang-Barsky clipping).
bool crosses(const LogicalSegment& s, const LogicalArea& box)
{
    const double dx = double(s.b.x) - s.a.x, dy = double(s.b.y) - s.a.y;
    // t0 to t1 is the part of the segment still inside after each edge, as fractions of its
    // length. From (0,5) to (10,5) against x 4 to 6 and y 0 to 10, the left edge raises t0 to 0.4
    // and the right lowers t1 to 0.6, so it crosses.
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(s.a.x) - box.left, double(box.right) - s.a.x, double(s.a.y) - box.bottom,
                         double(box.top) - s.a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: no fraction to compute, and a segment outside the edge or exactly
        // along it misses the inside.
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Equality counts as a miss too, so a segment that only touches a corner or an edge does
        // not block a label.
        if (t0 >= t1)
            return false;
    }
    return true;
}

// The lines a label must keep out of, bucketed by position so a box asks only its neighbours.
class SegmentIndex {
public:
    explicit SegmentIndex(int cell) : m_cell(std::max(1, cell)) {}
    // owner: the line a segment belongs to; a label never avoids its own line.
    void add(const LogicalSegment& s, std::size_t owner)
    {
        // A segment is stored once and listed by index in each cell of its bounding box. A
        // diagonal may be listed in cells it never enters, which costs an extra test but no wrong
        // answer, since crosses decides.
        const std::size_t index = m_segments.size();
        m_segments.push_back({s, owner});
        forCells(std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y),
                 [&](std::uint64_t cell) { m_cells[cell].push_back(index); });
    }
    bool crossesOther(const LogicalArea& box, std::size_t owner) const
    {
        bool hit = false;
        forCells(box.left, box.bottom, box.right, box.top, [&](std::uint64_t cell) {
            const auto found = m_cells.find(cell);
            // forCells has no early exit, so after the first hit the remaining cells are passed
            // over here.
            if (hit || found == m_cells.end())
                return;
            for (std::size_t i : found->second)
                if (m_segments[i].second != owner && crosses(m_segments[i].first, box)) {
                    hit = true;
                    return;
                }
        });
        return hit;
    }

private:
    template <typename F>
    void forCells(int x0, int y0, int x1, int y1, F f) const
    {
        // Long lines (a boundary across the plot) cover many cells; the plot is some thousand units.
        for (int cx = floorDiv(x0); cx <= floorDiv(x1); ++cx)
            for (int cy = floorDiv(y0); cy <= floorDiv(y1); ++cy)
                f((std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy));
    }
    // Rounds down rather than towards zero, so that cells have equal width on both sides of 0.
    // With cells of 32, -1 and -32 fall in cell -1 and -33 in cell -2; plain division would put
    // -31 to 31 together in cell 0.
    int floorDiv(int v) const { return v >= 0 ? v / m_cell : -((-v + m_cell - 1) / m_cell); }
    int m_cell;
    std::vector<std::pair<LogicalSegment, std::size_t>> m_segments;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
};

}  // namespace

// Chains segments whose end points are exactly equal; there is no tolerance. Each distinct segment
// ends up in one line, and a closed ring comes out with its first point repeated at the end.
std::vector<std::vector<LogicalPoint>> joinSegments(const std::vector<LogicalSegment>& segments)
{
    std::vector<LogicalSegment> unique;
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const LogicalSegment& s : segments) {
        if (s.a == s.b)
            continue;
        const std::uint64_t ka = key(s.a), kb = key(s.b);
        // Ordering the two keys makes A-B and B-A the same entry. A duplicate left in would let
        // the chain step from A to B and straight back to A.
        if (seen.insert({std::min(ka, kb), std::max(ka, kb)}).second)
            unique.push_back(s);
    }
    std::unordered_multimap<std::uint64_t, std::size_t> ends;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        ends.emplace(key(unique[i].a), i);
        ends.emplace(key(unique[i].b), i);
    }
    std::vector<bool> used(unique.size(), false);
    // The unused segment at p and its other end.
    const auto next = [&](const LogicalPoint& p, LogicalPoint& other) {
        // Where more than two segments meet, the first unused one found continues the line, and
        // the rest are left for this or later lines.
        const auto [first, last] = ends.equal_range(key(p));
        for (auto it = first; it != last; ++it) {
            const std::size_t i = it->second;
            if (used[i])
                continue;
            used[i] = true;
            other = unique[i].a == p ? unique[i].b : unique[i].a;
            return true;
        }
        return false;
    };
    std::vector<std::vector<LogicalPoint>> lines;
    for (std::size_t start = 0; start < unique.size(); ++start) {
        if (used[start])
            continue;
        used[start] = true;
        std::deque<LogicalPoint> line = {unique[start].a, unique[start].b};
        LogicalPoint other;
        // The starting segment may lie in the middle of its line, so the chain grows from its back
        // until nothing is left there, then from its front.
        while (next(line.back(), other))
            line.push_back(other);
        while (next(line.front(), other))
            line.push_front(other);
        lines.emplace_back(line.begin(), line.end());
    }
    return lines;
}

// Gives each line at most one label, as near its middle as the checks allow; a line without a
// fitting place gets none. Earlier levels and lines choose first, because later boxes must avoid
// those already placed.
std::vector<ContourLabel> placeContourLabels(const std::vector<std::vector<LogicalSegment>>& segments,
    const std::vector<float>& levels, const std::string& unit, const ViewLayout& layout, const MapFont& font,
    const std::vector<LogicalArea>& obstacles, const std::vector<LogicalSegment>& barriers)
{
    std::vector<ContourLabel> placed;
    const LogicalArea plot{layout.plotX0, layout.plotY0, layout.plotX1, layout.plotY1};
    const std::vector<std::string> texts = levelTexts(levels);
    // Every line of every level, and the boundary lines (owner 0), that a box must not cut.
    std::vector<std::vector<std::vector<LogicalPoint>>> lines;
    // A cell is four characters wide, so a short label's box asks only a few cells.
    SegmentIndex others(4 * std::max(1, font.width));
    std::size_t owner = 0;
    for (const LogicalSegment& b : barriers)
        others.add(b, owner);
    for (std::size_t k = 0; k < segments.size() && k < levels.size(); ++k) {
        lines.push_back(joinSegments(segments[k]));
        for (const std::vector<LogicalPoint>& line : lines.back()) {
            ++owner;
            for (std::size_t i = 1; i < line.size(); ++i)
                others.add({line[i - 1], line[i]}, owner);
        }
    }
    // Owners are numbered again in the same order as when the lines were indexed. The count must
    // go up before a short line is skipped, or later labels would avoid their own line and ignore
    // another.
    owner = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string text = texts[k] + (unit.empty() ? "" : " " + unit);
        // With characters 8 wide, a three-character text gives a half width of 16, a window of 40
        // and a shortest labelled line of 60.
        const int halfWidth = int(text.size()) * font.width / 2 + font.width / 2;
        const int halfHeight = font.height / 2 + 1;
        // The box and half a character's room of line on either side.
        const double window = 2.0 * halfWidth + font.width;
        for (const std::vector<LogicalPoint>& line : lines[k]) {
            ++owner;
            const Walk walk(line);
            const double length = walk.length();
            if (length < 1.5 * window)
                continue;
            const double step = font.width;
            const double middle = length / 2;
            bool done = false;
            // Tries the middle, then positions one character further out on both sides each round.
            // It ends once both sides lack half a window of line: for length 100 and window 40,
            // positions run from 20 to 80.
            for (int n = 0; !done; ++n) {
                bool inRange = false;
                for (double s : {middle + n * step, middle - n * step}) {
                    if (n == 0 && s != middle)
                        continue;
                    if (s < window / 2 || s > length - window / 2)
                        continue;
                    inRange = true;
                    const auto [x0, y0] = walk.at(s - window / 2);
                    const auto [x1, y1] = walk.at(s + window / 2);
                    // Compares the straight distance between the window's ends with the length
                    // along the line; for a window of 40 the ends must be at least 34 apart.
                    if (std::hypot(x1 - x0, y1 - y0) < kStraightness * window)
                        continue;
                    const auto [cx, cy] = walk.at(s);
                    const int x = int(std::lround(cx)), y = int(std::lround(cy));
                    const LogicalArea box{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
                    const bool inside = box.left > plot.left && box.right < plot.right && box.bottom > plot.bottom &&
                                        box.top < plot.top;
                    const auto hits = [&](const LogicalArea& a) { return a.overlaps(box); };
                    // The indexed line search comes last, after the simpler box checks have had
                    // their chance to reject the position.
                    if (!inside || std::any_of(obstacles.begin(), obstacles.end(), hits) ||
                        std::any_of(placed.begin(), placed.end(), [&](const ContourLabel& l) { return hits(l.box); }) ||
                        others.crossesOther(box, owner))
                        continue;
                    placed.push_back({box, text});
                    done = true;
                    break;
                }
                if (!inRange)
                    break;
            }
        }
    }
    return placed;
}

// To be called after the contours are drawn: the white box blanks the stretch of line under the
// text.
void drawContourLabels(MapCanvas& canvas, const std::vector<ContourLabel>& labels)
{
    for (const ContourLabel& label : labels) {
        // The rectangle takes top before bottom, while the label's area was filled with bottom
        // first.
        const LogicalRect box{label.box.left, label.box.top, label.box.right, label.box.bottom};
        canvas.fillRect(box, Brush{Brush::Solid, kWhite});
        canvas.drawText(label.text, box, kTextCenter | kTextVCenter);
    }
}

}  // namespace sorvan
