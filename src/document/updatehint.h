// SPDX-License-Identifier: MIT
// What a change of the project touches: the hint every view is told through UpdateAllViews.
#ifndef SORVAN_DOCUMENT_UPDATEHINT_H
#define SORVAN_DOCUMENT_UPDATEHINT_H

namespace sorvan {

enum UpdateHint : int {
    // Anything: a project read or begun.
    kUpdateAll = 0,
    // The drawdowns: computed again, the labels of the old values dropped.
    kUpdateResults = 1,
    // What the map marks and the curves follow (points, times, receptors); the map's results stay.
    kUpdateMarks = 2,
    // How the map is drawn (levels, map options); no value changes.
    kUpdateAppearance = 3,
};

}  // namespace sorvan

#endif
