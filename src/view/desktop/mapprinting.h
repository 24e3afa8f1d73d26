// SPDX-License-Identifier: MIT
// Printing and print preview of the map: one landscape page drawn by the view's OnDraw.
#ifndef SORVAN_VIEW_DESKTOP_MAPPRINTING_H
#define SORVAN_VIEW_DESKTOP_MAPPRINTING_H

#include "view/desktop/mapexport.h"

class QWidget;

namespace sorvan {

void printMap(QWidget* view, const DrawFunction& onDraw);
void printPreview(QWidget* view, const DrawFunction& onDraw);
// The application's printer setup (no view needed).
void printSetup(QWidget* parent);

}  // namespace sorvan

#endif
