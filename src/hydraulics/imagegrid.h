// SPDX-License-Identifier: MIT
// The node loop with image wells: generations of images summed until the series settles (std only).
#ifndef SORVAN_HYDRAULICS_IMAGEGRID_H
#define SORVAN_HYDRAULICS_IMAGEGRID_H

#include "hydraulics/gridcomputation.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/progresspacer.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/welldrawdown.h"
#include "model/boundaries.h"
#include "model/projectdata.h"

#include <cmath>
#include <vector>

namespace sorvan::detail {

// Fills drawdownGrid with the terms of the superposition (the pumping wells, or the steps
// of scheduled ones) and their images: kBlankDrawdown beyond a line,
// elsewhere the sum over generations of images until the latest one changes no node by
// more than kSeriesTolerance of its drawdown, or the next would pass kMaxImages images per
// well. Then the monitoring wells with the same images. Records the image count and
// whether the limit stopped the series in results.
void computeImageGrid(ProjectData& data, const ProjectExtensions& extensions, const std::vector<PumpingTerm>& terms,
                      const ImageSystem& system, float dx, float dy, ProgressPacer& pacer, const GridOptions& options,
                      Boundaries& results);

// The drawdown at one point (x, y) of the terms and their images, generation by
// generation until the latest changes it by no more than kSeriesTolerance of itself, or the
// next would pass kMaxImages images per term. wellFunction(r, rOverB, elapsed) gives W.
template <typename WellFunction>
double drawdownWithImages(const ImageSystem& system, const std::vector<PumpingTerm>& terms, const Aquifer& aquifer,
                          double leakage, float x, float y, WellFunction wellFunction)
{
    double total = 0;
    std::vector<ImageSource> sources;
    int images = 0;
    for (int g = 0;; ++g) {
        const int added = system.imageCount(g);
        if (g > 0 && (added == 0 || images + added > kMaxImages))
            break;
        images += added;
        double change = 0;
        for (const PumpingTerm& term : terms) {
            sources.clear();
            if (g == 0)
                sources.push_back({double(term.x), double(term.y), 1.0});
            system.appendImages(term.x, term.y, g, sources);
            for (const ImageSource& s : sources) {
                const double dx = s.x - x, dy = s.y - y;
                const double d = std::sqrt(dx * dx + dy * dy);
                change += s.sign * drawdownOfValue(wellFunction(toFloat(d), leakageParameter(d, leakage), term.elapsed),
                                                   term.q, aquifer);
            }
        }
        total += change;
        if (g == 0 ? !system.hasSeries() : std::fabs(change) <= kSeriesTolerance * std::fabs(total))
            break;
    }
    return total;
}

}  // namespace sorvan::detail

#endif
