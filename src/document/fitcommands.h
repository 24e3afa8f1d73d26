// SPDX-License-Identifier: MIT
// The document's observation commands: File, Import observations...; Analysis, Fit to observations...
#ifndef SORVAN_DOCUMENT_FITCOMMANDS_H
#define SORVAN_DOCUMENT_FITCOMMANDS_H

class QWidget;

namespace sorvan {

class CQuorlinDoc;

// The file dialog, then the file's series replace the project's of the same names; the
// results stay (observations change no drawdown), the project is marked unsaved and the
// views redraw. A refused file is said in a message box naming its line and column, and
// the project keeps its series.
void importObservations(CQuorlinDoc& document, QWidget* parent);

// The fit dialog on the project; Apply writes the fitted values into the project and
// recomputes as any parameter change does.
void fitToObservations(CQuorlinDoc& document, QWidget* parent);

}  // namespace sorvan

#endif
