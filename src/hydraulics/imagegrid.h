// SPDX-License-Identifier: MIT
// The node loop with image wells: generations of images summed until the series settles (std only).
#ifndef SORVAN_HYDRAULICS_IMAGEGRID_H
#define SORVAN_HYDRAULICS_IMAGEGRID_H

#include "hydraulics/gridcomputation.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/progresspacer.h"
#include "hydraulics/pumpingterms.h"
#include "model/boundaries.h"
#include "model/projectdata.h"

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

}  // namespace sorvan::detail

#endif
