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

// Packs a point into one integer for set and map lookups, x in the high half and y in the low. The
// cast to 32 bits unsigned keeps a negative y from spreading its sign over x: (1, -1) gives
// 0x00000001FFFFFFFF.
std::uint64_t key(const LogicalPoint& p)
{
    return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y);
}

double distance(const LogicalPoint& a, const LogicalPoint& b)
{
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// Positions along a line by arc length.
class Walk {
public:
    // m_at[i] is the length of line from the first point to point i: (0,0), (3,4), (3,10) give 0,
    // 5, 11.
    explicit Walk(const std::vector<LogicalPoint>& points) : m_points(points), m_at(points.size(), 0.0)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            m_at[i] = m_at[i - 1] + distance(points[i - 1], points[i]);
    }
    double length() const { return m_at.empty() ? 0 : m_at.back(); }
    // The point at arc length s, in logical units (not rounded).
    std::pair<double, double> at(double s) const
    {
        // Finds the first point at or past s and interpolates from the one before it. With lengths
        // 0, 5, 11 and s = 8 that is point 2, t = (8 - 5) / 6 = 0.5. An s outside the line yields
        // its nearer end; the line must have at least one point.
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
    // A reference, so the points must outlive the Walk.
    const std::vector<LogicalPoint>& m_points;
    std::vector<double> m_at;
};

}  // namespace

std::vector<std::vector<LogicalPoint>> joinSegments(const std::vector<LogicalSegment>& segments)
{
    std::vector<LogicalSegment> unique;
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const LogicalSegment& s : segments) {
        if (s.a == s.b)
            continue;
        const std::uint64_t ka = key(s.a), kb = key(s.b);
        // Ordering the two keys makes a-b and b-a the same segment; a repeat left in would let a
        // line double back over itself.
        if (seen.insert({std::min(ka, kb), std::max(ka, kb)}).second)
            unique.push_back(s);
    }
    std::unordered_multimap<std::uint64_t, std::size_t> ends;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        // Each segment is filed under both ends, so a line can pick it up whichever way it was
        // drawn.
        ends.emplace(key(unique[i].a), i);
        ends.emplace(key(unique[i].b), i);
    }
    std::vector<bool> used(unique.size(), false);
    // The unused segment at p and its other end.
    const auto next = [&](const LogicalPoint& p, LogicalPoint& other) {
        const auto [first, last] = ends.equal_range(key(p));
        for (auto it = first; it != last; ++it) {
            const std::size_t i = it->second;
            if (used[i])
                continue;
            // Marked as soon as it is taken, so each segment joins one line only and the extension
            // loops below must end.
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
        // Grows the line at its back until nothing unused meets it, then at its front: A-B, C-B,
        // D-A become D, A, B, C. A closed ring ends up with its first point repeated as its last.
        // Where more than two segments meet, one continues the line and the others are left for
        // another end or a later line.
        while (next(line.back(), other))
            line.push_back(other);
        while (next(line.front(), other))
            line.push_front(other);
        lines.emplace_back(line.begin(), line.end());
    }
    return lines;
}

// segments[k] belongs to levels[k], and surplus entries of either are ignored. Lines are handled
// in level order, so earlier levels get first claim on the space.
std::vector<ContourLabel> placeContourLabels(const std::vector<std::vector<LogicalSegment>>& segments,
    const std::vector<float>& levels, const std::string& unit, const ViewLayout& layout, const MapFont& font,
    const std::vector<LogicalArea>& obstacles)
{
    std::vector<ContourLabel> placed;
    const LogicalArea plot{layout.plotX0, layout.plotY0, layout.plotX1, layout.plotY1};
    for (std::size_t k = 0; k < segments.size() && k < levels.size(); ++k) {
        const std::string text = levelText(levels[k]) + (unit.empty() ? "" : " " + unit);
        // The width is estimated as one font.width per byte of text plus half a character each
        // side: 5 characters of width 10 give halfWidth 25 + 5 = 30 and a window of 70.
        const int halfWidth = int(text.size()) * font.width / 2 + font.width / 2;
        const int halfHeight = font.height / 2 + 1;
        // The box and half a character's room of line on either side.
        const double window = 2.0 * halfWidth + font.width;
        for (const std::vector<LogicalPoint>& line : joinSegments(segments[k])) {
            const Walk walk(line);
            const double length = walk.length();
            // The extra half window leaves the label room to slide: with a window of 70 a line
            // needs 105, and its centre may then lie from 35 to 70.
            if (length < 1.5 * window)
                continue;
            const double step = font.width;
            const double middle = length / 2;
            bool done = false;
            // Tries centres outward from the middle, one character width at a time, and takes the
            // first that passes every test. For length 105 and step 10 these are 52.5, then 62.5
            // and 42.5; 72.5 and 32.5 are out of range and end the search.
            for (int n = 0; !done; ++n) {
                bool inRange = false;
                for (double s : {middle + n * step, middle - n * step}) {
                    if (n == 0 && s != middle)
                        continue;
                    if (s < window / 2 || s > length - window / 2)
                        continue;
                    // Set before the other tests, so a bent or occupied stretch only moves the
                    // search on; it stops once both sides have run off the line.
                    inRange = true;
                    const auto [x0, y0] = walk.at(s - window / 2);
                    const auto [x1, y1] = walk.at(s + window / 2);
                    if (std::hypot(x1 - x0, y1 - y0) < kStraightness * window)
                        continue;
                    const auto [cx, cy] = walk.at(s);
                    const int x = int(std::lround(cx)), y = int(std::lround(cy));
                    const LogicalArea box{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
                    // Strict comparisons, so a box touching the plot frame is refused.
                    const bool inside = box.left > plot.left && box.right < plot.right && box.bottom > plot.bottom &&
                                        box.top < plot.top;
                    const auto hits = [&](const LogicalArea& a) { return a.overlaps(box); };
                    if (!inside || std::any_of(obstacles.begin(), obstacles.end(), hits) ||
                        std::any_of(placed.begin(), placed.end(), [&](const ContourLabel& l) { return hits(l.box); }))
                        continue;
                    // Recorded at once, because the lines that follow are tested against it.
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

void drawContourLabels(MapCanvas& canvas, const std::vector<ContourLabel>& labels)
{
    for (const ContourLabel& label : labels) {
        // LogicalRect takes top before bottom, the reverse of LogicalArea, so the fields are
        // passed by name.
        const LogicalRect box{label.box.left, label.box.top, label.box.right, label.box.bottom};
        // The fill blanks the contour under the text, so labels must be drawn after the contours
        // and the box before its text.
        canvas.fillRect(box, Brush{Brush::Solid, kWhite});
        canvas.drawText(label.text, box, kTextCenter | kTextVCenter);
    }
}

}  // namespace sorvan
