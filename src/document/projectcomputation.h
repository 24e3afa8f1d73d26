// SPDX-License-Identifier: MIT
// The desktop's computation of the project: the progress window, and what the status bar says of the new results.
#ifndef SORVAN_DOCUMENT_PROJECTCOMPUTATION_H
#define SORVAN_DOCUMENT_PROJECTCOMPUTATION_H

#include <QString>

#include <string>

class QWidget;

namespace sorvan {

// The warning pane's owner for the accuracy estimate (framework/statusbar.h).
inline const QString kAccuracyWarningOwner = QStringLiteral("accuracy");

// ensureResults on the desktop's project with a progress window over parent, when results
// are due. A computation clears the status bar's warnings; after one that succeeds the status
// bar says what the user must know of it: the image limit, or for the documented leaky
// functions the sampled accuracy estimate (in the warning pane when it is above 1 %). The
// panes are set once the current event (a paint) is over. Returns why the results could not
// be computed, or empty.
std::string computeProjectResults(QWidget* parent);

// The project's base map that could not be read, in the warning pane while the project
// names it (every computation clears the pane first and says it again).
void showBaseMapWarning();

// The full comparison of the documented and exact functions on the desktop's project (its
// results computed first when due), with a progress window over parent; the readout goes to
// the project's extensions. Returns its sentence, or why nothing could be measured.
QString measureProjectAccuracy(QWidget* parent);

}  // namespace sorvan

#endif
