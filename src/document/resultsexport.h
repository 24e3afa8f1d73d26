// SPDX-License-Identifier: MIT
// File, Export results: the drawdown grid, the contour lines and the wells as GIS files.
#ifndef SORVAN_DOCUMENT_RESULTSEXPORT_H
#define SORVAN_DOCUMENT_RESULTSEXPORT_H

class QWidget;

namespace sorvan {

enum class ResultsExport { DrawdownGrid, ContourLines, Wells };

// Resolves the project's coordinate system (an unknown one is said and nothing runs),
// computes the results when they are due (with the progress window), asks for the file
// name and writes the file, in the project's coordinate system. A file that cannot be
// written gets the exports' one message and leaves nothing behind.
void exportResults(QWidget* view, ResultsExport what);

}  // namespace sorvan

#endif
