// SPDX-License-Identifier: MIT
// The well-function value of the project's solution, and one well's drawdown from it (std only).
#include "hydraulics/welldrawdown.h"

#include "hydraulics/solution.h"

namespace sorvan {
namespace detail {

double wellFunctionValue(const Aquifer& a, float r, float t, float rOverB, const double*)
{
    return a.solution ? a.solution->value(a, r, t, rOverB, nullptr) : 0;
}

}  // namespace detail

double wellDrawdown(const ProjectData& data, float q, float r, float t)
{
    return wellDrawdown(data, q, r, t, WellFunctionSet::documented);
}

double wellDrawdown(const ProjectData& data, float q, float r, float t, WellFunctionSet functions)
{
    const detail::Aquifer aquifer(data, functions);
    if (!aquifer.solution)
        return 0;
    return detail::drawdownOfValue(detail::wellFunctionValue(aquifer, r, t, data.rOverB), q, aquifer);
}

}  // namespace sorvan
