// SPDX-License-Identifier: MIT
// The words that name the boundary kinds (std only).
#include "model/boundaries.h"

namespace sorvan {

const char* boundaryKindName(BoundaryKind kind)
{
    return kind == BoundaryKind::constantHead ? "constant-head" : "no-flow";
}

bool boundaryKindFromName(const std::string& name, BoundaryKind& kind)
{
    if (name == "no-flow")
        kind = BoundaryKind::noFlow;
    else if (name == "constant-head")
        kind = BoundaryKind::constantHead;
    else
        return false;
    return true;
}

}  // namespace sorvan
