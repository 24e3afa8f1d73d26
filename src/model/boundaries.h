// SPDX-License-Identifier: MIT
// Straight-line aquifer boundaries (no-flow and constant-head) and the results of their images (std only).
#ifndef SORVAN_MODEL_BOUNDARIES_H
#define SORVAN_MODEL_BOUNDARIES_H

#include <string>
#include <vector>

namespace sorvan {

constexpr int kMaxBoundaries = 4;

// SURFER's blank: a grid node outside the aquifer holds this value.
constexpr float kBlankDrawdown = 1.70141e38f;

inline bool isBlankDrawdown(float value)
{
    return value >= 1.7e38f;
}

enum class BoundaryKind { noFlow, constantHead };

// An infinite straight line through (x1, y1) and (x2, y2), project length unit.
struct Boundary {
    BoundaryKind kind = BoundaryKind::noFlow;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool operator==(const Boundary&) const = default;
};

struct Boundaries {
    std::vector<Boundary> lines;  // at most kMaxBoundaries

    // Results of the latest computation (never saved): images summed per pumping well and
    // whether the series of a parallel pair stopped at the image limit.
    int imagesUsed = 0;
    bool imageLimitReached = false;

    bool empty() const { return lines.empty(); }
};

// "no-flow" or "constant-head", the words of the project file.
const char* boundaryKindName(BoundaryKind kind);
// False when the word is neither.
bool boundaryKindFromName(const std::string& name, BoundaryKind& kind);

}  // namespace sorvan

#endif
