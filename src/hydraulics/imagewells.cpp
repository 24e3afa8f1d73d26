// SPDX-License-Identifier: MIT
// Recognising the boundary arrangements, the aquifer side of each line and the mirror images of a well (std only).
#include "hydraulics/imagewells.h"

#include "hydraulics/pumpingterms.h"
#include "hydraulics/welldrawdown.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace sorvan {
namespace {

// Turns up to kMaxBoundaries straight boundary lines into a frame of two perpendicular axes and
// supplies the mirrored sources that the superposition adds for each well. ImageSystem::build
// first has recogniseArrangement sort the lines by direction and refuse layouts without a regular
// set of images, then fixes origin, normals and offsets, and finally finds the aquifer side from
// the wells. The finished system answers lineBeyond, appendImages and imageCount from that stored
// frame, so it has to be built before they mean anything. Refusals travel as text, with an empty
// string meaning no problem.
const char* const kPossibleArrangements =
    "Possible arrangements: one line; two parallel lines (a strip); two perpendicular lines (a quadrant); "
    "two parallel lines closed by a perpendicular one (a U); two perpendicular pairs (a rectangle).";

struct Direction {
    double x = 0, y = 0;  // unit vector along the line
};

// Leaves d untouched and returns false when the points coincide or the length is not finite. The
// unit length matters later: cross and dot of two results are then the sine and cosine of the
// angle between the lines, which is what kDirectionTolerance is compared with.
bool directionOf(const Boundary& b, Direction& d)
{
    const double dx = double(b.x2) - b.x1;
    const double dy = double(b.y2) - b.y1;
    const double length = std::hypot(dx, dy);
    if (!std::isfinite(length) || !(length > 0))
        return false;
    d = {dx / length, dy / length};
    return true;
}

double cross(const Direction& a, const Direction& b)
{
    return a.x * b.y - a.y * b.x;
}

double dot(const Direction& a, const Direction& b)
{
    return a.x * b.x + a.y * b.y;
}

// Lines sorted into classes of parallel lines, in input order.
struct Classes {
    std::vector<std::vector<int>> members;  // 0-based input indices
    std::vector<Direction> direction;       // of each class's first line
};

// Checks the points and fills directions in one pass, index for index with lines. After a reported
// problem the remaining directions are still zero vectors, so they must not be used.
std::string pointsProblem(const std::vector<Boundary>& lines, std::vector<Direction>& directions)
{
    directions.resize(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Boundary& b = lines[k];
        // Tested before directionOf, which also fails on NaN or infinity and would then wrongly
        // report that the two points coincide.
        for (float v : {b.x1, b.y1, b.x2, b.y2})
            if (!std::isfinite(v))
                return "Boundary " + std::to_string(k + 1) + ": the coordinates must be valid numbers.";
        if (!directionOf(b, directions[k]))
            return "Boundary " + std::to_string(k + 1) + ": its two points must differ.";
    }
    return {};
}

// Each line is compared only with the first line of a class, so tolerances do not add up along a
// chain of slightly turned lines. A line that fits no class opens a new one.
Classes classify(const std::vector<Direction>& directions)
{
    Classes c;
    for (std::size_t k = 0; k < directions.size(); ++k) {
        bool placed = false;
        for (std::size_t n = 0; n < c.members.size() && !placed; ++n) {
            // The absolute value makes the drawing direction irrelevant: (1, 0) and (-1, 0) have
            // cross product 0 and share a class.
            if (std::fabs(cross(c.direction[n], directions[k])) <= kDirectionTolerance) {
                c.members[n].push_back(int(k));
                placed = true;
            }
        }
        if (!placed) {
            c.members.push_back({int(k)});
            c.direction.push_back(directions[k]);
        }
    }
    return c;
}

// Signed distance of (x, y) from the line through b along the unit normal n.
double offsetAlong(const Boundary& b, double nx, double ny, double ox, double oy)
{
    // The midpoint stands for the whole line, so a line tilted within the tolerance gets the mean
    // offset of its two ends. The result is positive when the line lies on the side of (ox, oy)
    // that the normal points to.
    const double mx = 0.5 * (double(b.x1) + b.x2);
    const double my = 0.5 * (double(b.y1) + b.y2);
    return nx * (mx - ox) + ny * (my - oy);
}

// On the line a well and its image are equally far away. With sign -1 their drawdowns cancel there
// and the head stays constant; with +1 they are equal and no water crosses the line.
double signOf(BoundaryKind kind)
{
    return kind == BoundaryKind::constantHead ? -1.0 : 1.0;
}

}  // namespace

const char* arrangementName(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::oneLine:
        return "one line";
    case Arrangement::strip:
        return "strip";
    case Arrangement::quadrant:
        return "quadrant";
    case Arrangement::u:
        return "U";
    case Arrangement::rectangle:
        return "rectangle";
    case Arrangement::none:
        break;
    }
    return "";
}

// The checks run from single lines to the whole layout: points, parallel groups, then the angle
// between groups. The later ones rely on the earlier, since the final choice only counts the lines
// in each class. No lines at all is not a problem and leaves the text empty.
ArrangementCheck recogniseArrangement(const std::vector<Boundary>& lines)
{
    ArrangementCheck check;
    if (lines.empty())
        return check;
    if (lines.size() > std::size_t(kMaxBoundaries)) {
        check.problem = "At most " + std::to_string(kMaxBoundaries) + " boundaries can be given. " +
                        kPossibleArrangements;
        return check;
    }
    std::vector<Direction> directions;
    check.problem = pointsProblem(lines, directions);
    if (!check.problem.empty())
        return check;
    const Classes c = classify(directions);
    const auto refuse = [&](std::string why) {
        check.problem = std::move(why) + " " + kPossibleArrangements;
        check.arrangement = Arrangement::none;
        return check;
    };
    for (const auto& members : c.members) {
        if (members.size() > 2)
            return refuse("More than two boundaries are parallel.");
        if (members.size() == 2) {
            const Boundary& a = lines[std::size_t(members[0])];
            // The loop variable is a reference into the vector, so the pointer difference is the
            // index of this class.
            const Direction& d = c.direction[&members - &c.members[0]];
            const double gap = offsetAlong(lines[std::size_t(members[1])], -d.y, d.x, a.x1, a.y1);
            if (std::fabs(gap) <= kOnLineDistance)
                return refuse("Boundaries " + std::to_string(members[0] + 1) + " and " +
                              std::to_string(members[1] + 1) + " are the same line.");
        }
    }
    if (c.members.size() > 2)
        return refuse("The boundaries run in more than two directions.");
    // For unit vectors the dot product is 0 at a right angle, so a larger magnitude means the two
    // classes meet obliquely.
    if (c.members.size() == 2 && std::fabs(dot(c.direction[0], c.direction[1])) > kDirectionTolerance)
        return refuse("The boundaries are neither parallel nor perpendicular.");
    const std::size_t first = c.members[0].size();
    const std::size_t second = c.members.size() == 2 ? c.members[1].size() : 0;
    // The counts of the two classes decide: 1 and 0 is one line, 2 and 0 a strip, 1 and 1 a
    // quadrant, 2 and 2 a rectangle. What remains is 2 and 1 in either order, the U.
    if (second == 0)
        check.arrangement = first == 1 ? Arrangement::oneLine : Arrangement::strip;
    else if (first == 1 && second == 1)
        check.arrangement = Arrangement::quadrant;
    else if (first == 2 && second == 2)
        check.arrangement = Arrangement::rectangle;
    else
        check.arrangement = Arrangement::u;
    return check;
}

ImageSystem ImageSystem::build(const std::vector<Boundary>& lines, const ProjectData& data, std::string& problem)
{
    return build(lines, data, ProjectExtensions{}, problem);
}

ImageSystem ImageSystem::build(const std::vector<Boundary>& lines, const ProjectData& data,
                               const ProjectExtensions& extensions, std::string& problem)
{
    ImageSystem system;
    const ArrangementCheck check = recogniseArrangement(lines);
    problem = check.problem;
    if (check.arrangement == Arrangement::none)
        return system;

    std::vector<Direction> directions;
    // Called only to fill directions; recogniseArrangement has already accepted these points, so
    // the returned text is empty.
    pointsProblem(lines, directions);
    Classes c = classify(directions);
    // Axis A holds the pair of a U; its normal is perpendicular to its lines.
    if (c.members.size() == 2 && c.members[1].size() > c.members[0].size()) {
        std::swap(c.members[0], c.members[1]);
        std::swap(c.direction[0], c.direction[1]);
    }
    const Direction along = c.direction[0];
    // Both normals come from one direction, which keeps the frame exactly perpendicular even when
    // the lines themselves are off by the tolerance. A line along (1, 0) gives normal A (0, 1) and
    // normal B (1, 0).
    system.m_normalA = {-along.y, along.x};
    system.m_normalB = {along.x, along.y};
    const Boundary& a1 = lines[std::size_t(c.members[0][0])];
    system.m_originX = a1.x1;
    system.m_originY = a1.y1;
    if (c.members.size() == 2) {
        // The origin is where the first lines of both axes meet.
        const double v = offsetAlong(lines[std::size_t(c.members[1][0])], system.m_normalB[0], system.m_normalB[1],
                                     system.m_originX, system.m_originY);
        system.m_originX += v * system.m_normalB[0];
        system.m_originY += v * system.m_normalB[1];
    }
    for (std::size_t n = 0; n < c.members.size(); ++n) {
        Axis& axis = system.m_axis[n];
        const std::array<double, 2>& normal = n == 0 ? system.m_normalA : system.m_normalB;
        axis.count = int(c.members[n].size());
        for (int m = 0; m < axis.count; ++m) {
            const int index = c.members[n][std::size_t(m)];
            const Boundary& b = lines[std::size_t(index)];
            // Measured from the final origin, so the first line of each axis ends up at about 0.
            // For a strip along y = 0 and y = 100, the first drawn from (0, 0) to (10, 0), the
            // offsets are 0 and 100.
            axis.offset[std::size_t(m)] = offsetAlong(b, normal[0], normal[1], system.m_originX, system.m_originY);
            axis.sign[std::size_t(m)] = signOf(b.kind);
            // Numbered from 1 as in the messages, which leaves 0 free for lineBeyond to mean
            // inside.
            axis.input[std::size_t(m)] = index + 1;
        }
        // lineBeyond and appendMirrors take offset[0] as the lower line. Sign and input number
        // must move with the offset, or a line would get the other one's kind and name.
        if (axis.count == 2 && axis.offset[0] > axis.offset[1]) {
            std::swap(axis.offset[0], axis.offset[1]);
            std::swap(axis.sign[0], axis.sign[1]);
            std::swap(axis.input[0], axis.input[1]);
        }
    }
    system.m_arrangement = check.arrangement;

    // The aquifer side of each single line: that of the pumping wells.
    const int wells = detail::existingWellCount(data);
    const auto name = [&](int k) {
        const std::string& text = data.wellName[std::size_t(k)];
        return text.empty() ? "Well " + std::to_string(k + 1) : "Well " + text;
    };
    // Returns a fresh, empty system, so a caller that gets a problem never receives a half-built
    // frame.
    const auto fail = [&](std::string why) {
        problem = std::move(why);
        return ImageSystem();
    };
    for (std::size_t n = 0; n < 2; ++n) {
        Axis& axis = system.m_axis[n];
        if (axis.count != 1)
            continue;
        const std::array<double, 2>& normal = n == 0 ? system.m_normalA : system.m_normalB;
        // Signed distance from this single line, positive on the side its normal points to.
        const auto along = [&](double x, double y) {
            return normal[0] * (x - system.m_originX) + normal[1] * (y - system.m_originY) - axis.offset[0];
        };
        int pumpingSide = 0, monitoringSide = 0;
        for (int k = 0; k < wells; ++k) {
            const std::size_t w = std::size_t(k);
            const double d = along(data.wellX[w], data.wellY[w]);
            const bool pumping = isPumpingWell(data, extensions, k);
            // Within this distance the sign says nothing reliable about the side, so a monitoring
            // well here has no vote, while a pumping well is refused.
            if (std::fabs(d) <= kOnLineDistance) {
                if (pumping)
                    return fail(name(k) + " lies on boundary " + std::to_string(axis.input[0]) +
                                ": a pumping well must lie inside the aquifer.");
                continue;
            }
            const int side = d > 0 ? 1 : -1;
            int& seen = pumping ? pumpingSide : monitoringSide;
            // Only pumping wells are held to one side here. A monitoring well on the other side is
            // caught by the loop further down, once the side is fixed.
            if (pumping && seen != 0 && seen != side)
                return fail("The pumping wells lie on both sides of boundary " + std::to_string(axis.input[0]) +
                            ": they must all lie on the aquifer side.");
            if (seen == 0)
                seen = side;
        }
        // Pumping wells decide first, then the first monitoring well off the line, and without
        // either the centre of the grid.
        int side = pumpingSide != 0 ? pumpingSide : monitoringSide;
        if (side == 0)
            side = along(0.5 * (double(data.xMin) + data.xMax), 0.5 * (double(data.yMin) + data.yMax)) >= 0 ? 1 : -1;
        axis.side = side;
    }

    // This pass needs the sides set above, because lineBeyond uses them. It also covers paired
    // lines, where the aquifer is the space between them and no side is chosen.
    for (int k = 0; k < wells; ++k) {
        const std::size_t w = std::size_t(k);
        const bool pumping = isPumpingWell(data, extensions, k);
        // A pumping well must keep its distance from every line; a monitoring well may stand on one.
        const int beyond = system.lineBeyond(data.wellX[w], data.wellY[w], pumping ? -kOnLineDistance : kOnLineDistance);
        if (beyond == 0)
            continue;
        if (pumping)
            return fail(name(k) + " lies on boundary " + std::to_string(beyond) +
                        " or beyond it: a pumping well must lie inside the aquifer.");
        return fail(name(k) + " (a monitoring well) lies beyond boundary " + std::to_string(beyond) +
                    ": monitoring wells must lie inside the aquifer.");
    }
    return system;
}

int ImageSystem::lineBeyond(double x, double y, double tolerance) const
{
    for (std::size_t n = 0; n < 2; ++n) {
        const Axis& axis = m_axis[n];
        if (axis.count == 0)
            continue;
        const std::array<double, 2>& normal = n == 0 ? m_normalA : m_normalB;
        const double u = normal[0] * (x - m_originX) + normal[1] * (y - m_originY);
        if (axis.count == 1) {
            if (axis.side * (u - axis.offset[0]) < -tolerance)
                return axis.input[0];
        } else {
            if (u - axis.offset[0] < -tolerance)
                return axis.input[0];
            if (axis.offset[1] - u < -tolerance)
                return axis.input[1];
        }
    }
    return 0;
}

// Lists positions along one axis for all generations up to the given one, starting with the
// unmirrored position. An axis without lines gives just that entry, so the other axis can still be
// combined with it. A single line has only one reflection, counted as generation 0.
void ImageSystem::appendMirrors(const Axis& axis, double u, int generation, std::vector<Mirror>& out) const
{
    out.clear();
    out.push_back({u, 1.0, 0});
    if (axis.count == 1) {
        out.push_back({2 * axis.offset[0] - u, axis.sign[0], 0});
        return;
    }
    if (axis.count != 2)
        return;
    // Between lines at c0 (sign s0) and c1 (s1): the k-th image beyond c0 comes from k
    // reflections starting across c0, the k-th beyond c1 from k starting across c1.
    const double c0 = axis.offset[0];
    const double a = axis.offset[1] - c0;
    const double w = u - c0;
    const double s0 = axis.sign[0], s1 = axis.sign[1];
    double near0 = 1, far0 = 1;  // s0^ceil(k/2) s1^floor(k/2) and its mirror
    for (int k = 1; k <= generation; ++k) {
        if (k % 2 == 1) {
            near0 *= s0;
            far0 *= s1;
        } else {
            near0 *= s1;
            far0 *= s0;
        }
        // With lines at 0 and 100 and a well at 30, k = 1 gives -30 and 170, and k = 2 gives -170
        // and 230. The image at -170 is the one at 170 mirrored across the line at 0, so it
        // carries both signs.
        const double left = k % 2 == 1 ? c0 - w - (k - 1) * a : c0 + w - k * a;
        const double right = k % 2 == 1 ? c0 + (k + 1) * a - w : c0 + w + k * a;
        out.push_back({left, near0, k});
        out.push_back({right, far0, k});
    }
}

// Appends without clearing out, and leaves out the well itself, which the callers add for
// generation 0.
void ImageSystem::appendImages(double x, double y, int generation, std::vector<ImageSource>& out) const
{
    if (empty())
        return;
    const double px = x - m_originX, py = y - m_originY;
    const double u = m_normalA[0] * px + m_normalA[1] * py;
    const double v = m_normalB[0] * px + m_normalB[1] * py;
    std::vector<Mirror> mirrorsA, mirrorsB;
    appendMirrors(m_axis[0], u, generation, mirrorsA);
    appendMirrors(m_axis[1], v, generation, mirrorsB);
    for (const Mirror& ma : mirrorsA) {
        for (const Mirror& mb : mirrorsB) {
            // A pair belongs to the generation of its later mirror. This keeps pairs from earlier
            // generations from being added again.
            if (std::max(ma.generation, mb.generation) != generation)
                continue;
            if (&ma == &mirrorsA[0] && &mb == &mirrorsB[0])
                continue;  // the well itself
            // Signs multiply because an image across both axes is reflected by both sets of lines;
            // two constant-head lines at a corner give the diagonal image +1.
            out.push_back({m_originX + ma.position * m_normalA[0] + mb.position * m_normalB[0],
                           m_originY + ma.position * m_normalA[1] + mb.position * m_normalB[1],
                           ma.sign * mb.sign});
        }
    }
}

double ImageSystem::coordinate(int n, double x, double y) const
{
    const std::array<double, 2>& normal = n == 0 ? m_normalA : m_normalB;
    return normal[0] * (x - m_originX) + normal[1] * (y - m_originY);
}

// Must agree with what appendImages adds per well, since the callers charge it to their image
// budget and stop at a later generation that has none.
int ImageSystem::imageCount(int generation) const
{
    if (empty() || generation < 0)
        return 0;
    // Mirrors of one axis in generation k, and in generations 0..k.
    const auto at = [](const Axis& a, int k) { return a.count == 2 ? (k == 0 ? 1 : 2) : k == 0 ? a.count + 1 : 0; };
    const auto upTo = [](const Axis& a, int k) { return a.count == 2 ? 1 + 2 * k : a.count + 1; };
    const Axis& a = m_axis[0];
    const Axis& b = m_axis[1];
    if (generation == 0)
        return at(a, 0) * at(b, 0) - 1;  // less the well itself
    // New mirrors on A with everything on B so far, plus older mirrors on A with new ones on B, so
    // no pair counts twice. A rectangle in generation 1 has 2 * 3 + 1 * 2 = 8, the 3 by 3 block
    // without its centre. Generation 0 needs its own branch above because upTo(a, -1) is no valid
    // count.
    return at(a, generation) * upTo(b, generation) + upTo(a, generation - 1) * at(b, generation);
}

bool imageSeriesSettled(const ImageSystem& system, int generation, double change, double total, double magnitude)
{
    if (generation == 0)
        return !system.hasSeries();
    // The floor tied to magnitude keeps a total near zero, as beside a constant-head line, from
    // demanding an impossibly small change.
    return std::fabs(change) <= kSeriesTolerance * std::max(std::fabs(total), kNearZeroShare * magnitude);
}

std::string imageLimitMessage()
{
    return "The image wells stopped at their limit of " + std::to_string(kMaxImages) +
           " per well before the series settled: drawdowns far from the wells may be too small.";
}

// Builds the whole system and keeps only the text, so the input is judged by the very rules the
// image computation depends on.
std::string boundaryInputProblem(const ProjectData& data, const ProjectExtensions& extensions)
{
    if (extensions.boundaries.empty())
        return {};
    std::string problem;
    ImageSystem::build(extensions.boundaries.lines, data, extensions, problem);
    return problem;
}

// Goes through the build without extensions, so whether a well pumps is decided with a default
// ProjectExtensions.
std::string boundaryInputProblem(const ProjectData& data, const Boundaries& boundaries)
{
    if (boundaries.empty())
        return {};
    std::string problem;
    ImageSystem::build(boundaries.lines, data, problem);
    return problem;
}

}  // namespace sorvan
