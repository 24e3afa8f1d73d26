// SPDX-License-Identifier: MIT
// The node loop with image wells: generations of images summed until the series settles (std only).
#ifndef SORVAN_HYDRAULICS_IMAGEGRID_H
#define SORVAN_HYDRAULICS_IMAGEGRID_H

#include "hydraulics/boundaryseries.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/progresspacer.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/welldrawdown.h"
#include "model/boundaries.h"
#include "model/projectdata.h"

#include <cmath>
#include <string>
#include <vector>

namespace sorvan::detail {

// Fills drawdownGrid with the terms of the superposition (the pumping wells, or the steps
// of scheduled ones) and their images: kBlankDrawdown beyond a line, elsewhere the sum over
// generations of images until the latest one changes no node by more than kSeriesTolerance
// of its drawdown and BoundarySeries bounds the rest below that share of the largest, plus
// the eigenfunction part of confined terms past their image time. Then the monitoring wells
// with the same images. Records the image count in results. False, with the reason in
// problem and the grid untouched, when the series cannot settle within kImageBudget.
bool computeImageGrid(ProjectData& data, const ProjectExtensions& extensions, const std::vector<PumpingTerm>& terms,
                      const ImageSystem& system, float dx, float dy, ProgressPacer& pacer, const GridOptions& options,
                      Boundaries& results, std::string& problem);

// The drawdown at one point (x, y) of the terms and their images, generation by generation
// as the grid sums them (the point's own value, or the series' scale when larger, taking
// the place of the largest node), plus the eigenfunction part. wellFunction(r, rOverB,
// elapsed) gives W. When the series cannot settle within kImageBudget, *unsettled (if
// given) is set and the value is the sum so far.
template <typename WellFunction>
double drawdownWithImages(const ImageSystem& system, const BoundarySeries& series, const Aquifer& aquifer,
                          double leakage, float x, float y, WellFunction wellFunction, bool* unsettled = nullptr)
{
    double total = 0;
    std::vector<ImageSource> sources;
    int images = 0;
    for (int g = 0;; ++g) {
        const int added = system.imageCount(g);
        if (g > 0 && added == 0)
            break;
        if (g > 0 && images + added > kImageBudget) {
            if (unsettled && !series.settled(g - 1, std::max(std::fabs(total), series.scale())))
                *unsettled = true;
            break;
        }
        images += added;
        double change = 0;
        for (const PumpingTerm& term : series.imageTerms()) {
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
        if (g == 0 ? !system.hasSeries()
                   : std::fabs(change) <= kSeriesTolerance * std::fabs(total) &&
                         series.settled(g, std::max(std::fabs(total), series.scale())))
            break;
    }
    return total + series.lateDrawdown(x, y);
}

// The same with the series built for these terms.
template <typename WellFunction>
double drawdownWithImages(const ImageSystem& system, const std::vector<PumpingTerm>& terms, const Aquifer& aquifer,
                          double leakage, float x, float y, WellFunction wellFunction, bool* unsettled = nullptr)
{
    const BoundarySeries series(system, aquifer, terms, [&](double r, float elapsed) {
        return wellFunction(toFloat(r), leakageParameter(r, leakage), elapsed);
    });
    return drawdownWithImages(system, series, aquifer, leakage, x, y, wellFunction, unsettled);
}

}  // namespace sorvan::detail

#endif
