// SPDX-License-Identifier: MIT
// Straight-line boundaries as mirror images of the pumping wells: the arrangements, the aquifer side and the image series (std only).
#ifndef SORVAN_HYDRAULICS_IMAGEWELLS_H
#define SORVAN_HYDRAULICS_IMAGEWELLS_H

#include "model/boundaries.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <array>
#include <string>
#include <vector>

namespace sorvan {

enum class Arrangement { none, oneLine, strip, quadrant, u, rectangle };

// "one line", "strip", "quadrant", "U", "rectangle" ("" for none).
const char* arrangementName(Arrangement arrangement);

// The arrangement the lines form; problem names what is wrong when they form none that
// images can represent (the message lists the possible ones).
struct ArrangementCheck {
    Arrangement arrangement = Arrangement::none;
    std::string problem;
};
ArrangementCheck recogniseArrangement(const std::vector<Boundary>& lines);

// Relative tolerance (sine or cosine of the angle) for parallel and perpendicular lines.
constexpr double kDirectionTolerance = 1e-3;
// A well closer than this (length unit) to a line lies on it.
constexpr double kOnLineDistance = 0.01;
// The series of a parallel pair stops at a point when an added generation changes its
// drawdown by no more than this share of it and BoundarySeries bounds the rest below this
// share of the peak. Where the drawdown nearly cancels (along a constant-head line) its
// share is taken of kNearZeroShare of the sum of the images' magnitudes instead.
constexpr double kSeriesTolerance = 1e-7;
constexpr double kNearZeroShare = 1e-6;
// The limit at which earlier versions stopped a series unsettled (results of this program
// never reach it now: a series that cannot settle within kImageBudget is refused).
constexpr int kMaxImages = 2000;

struct ImageSource {
    double x, y;
    double sign;  // +1 across no-flow lines, -1 for each constant-head line crossed
};

// The boundaries in a frame of two perpendicular axes: each axis holds none, one or two
// (parallel) lines at offsets along its normal, with the aquifer on one side of a single
// line or between a pair.
class ImageSystem {
public:
    // Builds the frame of recognised lines and takes the aquifer side of each single line
    // from the pumping wells (the monitoring wells, then the region's centre, when there
    // are none). problem is set, and the system left empty, when the lines form no
    // arrangement, a pumping well lies on a line or beyond one, the pumping wells lie on
    // both sides of a line, or a monitoring well lies beyond one.
    static ImageSystem build(const std::vector<Boundary>& lines, const ProjectData& data, std::string& problem);
    // The same with a scheduled well counted as pumping, whatever its documented rate.
    static ImageSystem build(const std::vector<Boundary>& lines, const ProjectData& data,
                             const ProjectExtensions& extensions, std::string& problem);

    bool empty() const { return m_arrangement == Arrangement::none; }
    Arrangement arrangement() const { return m_arrangement; }
    // Whether a parallel pair makes the images an infinite series.
    bool hasSeries() const { return m_axis[0].count == 2 || m_axis[1].count == 2; }

    // The 1-based boundary (input order) that (x, y) lies beyond by more than tolerance,
    // 0 when none: the point is in the aquifer.
    int lineBeyond(double x, double y, double tolerance) const;
    bool inAquifer(double x, double y, double tolerance) const { return lineBeyond(x, y, tolerance) == 0; }

    // Appends the images of generation g of a well at (x, y): generation 0 holds the
    // images of single lines (none for a pure series), generation g >= 1 those of the
    // g-th mirror pair of each parallel pair. The real well itself is not an image.
    void appendImages(double x, double y, int generation, std::vector<ImageSource>& out) const;
    // How many images generation g adds per well.
    int imageCount(int generation) const;

    struct Axis {
        int count = 0;                    // lines on this axis: 0, 1 or 2
        std::array<double, 2> offset{};   // ascending for a pair
        std::array<double, 2> sign{};     // +1 no-flow, -1 constant-head
        std::array<int, 2> input{};       // 1-based input index
        double side = 1;                  // single line: the aquifer where side*(u - offset) > 0
    };
    // One coordinate's images: index 0 the well itself, then the mirror positions.
    struct Mirror {
        double position, sign;
        int generation;
    };
    // Axis 0 holds the pair of a U; axis 1 is the perpendicular one.
    const Axis& axis(int n) const { return m_axis[std::size_t(n)]; }
    // The coordinate of (x, y) along axis n's normal, from the frame's origin.
    double coordinate(int n, double x, double y) const;
    // The well at coordinate u and its mirrors along one axis up to generation g.
    void appendMirrors(const Axis& axis, double u, int generation, std::vector<Mirror>& out) const;

private:

    Arrangement m_arrangement = Arrangement::none;
    double m_originX = 0, m_originY = 0;
    std::array<double, 2> m_normalA{}, m_normalB{};
    std::array<Axis, 2> m_axis{};
};

class ImageSystem;
// Whether the image series at a point has settled once generation g is added: change is
// that generation's drawdown, total the sum so far and magnitude the sum of the magnitudes
// of every source's drawdown so far. The one rule of every point of every computation.
bool imageSeriesSettled(const ImageSystem& system, int generation, double change, double total, double magnitude);

// What the program says when a series stopped at kMaxImages before it settled.
std::string imageLimitMessage();

// Why the boundaries cannot be computed with the project's wells ("" when they can).
std::string boundaryInputProblem(const ProjectData& data, const Boundaries& boundaries);
std::string boundaryInputProblem(const ProjectData& data, const ProjectExtensions& extensions);

}  // namespace sorvan

#endif
