// SPDX-License-Identifier: MIT
// Key "boundaries": straight-line aquifer boundaries (no-flow, constant-head) and the results of their images (std only).
#ifndef SORVAN_MODEL_BOUNDARIES_H
#define SORVAN_MODEL_BOUNDARIES_H

#include "model/extensionkey.h"

#include <string>
#include <vector>

namespace sorvan {

constexpr int kMaxBoundaries = 4;

// SURFER's blank: a grid node outside the aquifer holds this value.
constexpr float kBlankDrawdown = 1.70141e38f;

inline bool isBlankDrawdown(float value)
{
    return value == kBlankDrawdown;
}

enum class BoundaryKind { noFlow, constantHead };

// An infinite straight line through (x1, y1) and (x2, y2), project length unit (the same
// in user and calculation units).
struct Boundary {
    BoundaryKind kind = BoundaryKind::noFlow;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool operator==(const Boundary&) const = default;
};

struct Boundaries {
    std::vector<Boundary> lines;  // at most kMaxBoundaries

    // Results of the latest computation, never saved: images summed per pumping well (-1
    // until this program computed them, e.g. for results read from a file) and whether the
    // series of a parallel pair stopped at the image limit.
    int imagesUsed = -1;
    bool imageLimitReached = false;
    // Whether the series continued by the lines' eigenfunctions past its image time.
    bool eigenfunctionsUsed = false;

    bool empty() const { return lines.empty(); }
    // The project's boundaries; results do not make two projects differ.
    bool operator==(const Boundaries& other) const { return lines == other.lines; }
};

// "no-flow" or "constant-head", the words of the project file.
const char* boundaryKindName(BoundaryKind kind);
// False when the word is neither.
bool boundaryKindFromName(const std::string& name, BoundaryKind& kind);

// [{"kind": "no-flow", "x1": 0, "y1": 0, "x2": 0, "y2": 1000}, ...], at most four lines;
// written when there is one. Reading takes any lines of finite coordinates: whether they
// form an arrangement, and the wells' sides, are the computation's to judge, since the
// wells may still move.
extern const ExtensionKey kBoundariesKey;

}  // namespace sorvan

#endif
