// SPDX-License-Identifier: MIT
// Printing and print preview of the map: one landscape page drawn by the view's OnDraw.
#ifndef SORVAN_DOCUMENT_MAPPRINTING_H
#define SORVAN_DOCUMENT_MAPPRINTING_H

#include "document/mapexport.h"

class QPrinter;
class QWidget;

namespace sorvan {

// The print dialog, then the page on the chosen printer; a printer that cannot be
// opened is reported in a message box.
void printMap(QWidget* view, const DrawFunction& onDraw);
// The print preview of the one page.
void printPreview(QWidget* view, const DrawFunction& onDraw);
// The application's printer setup (no view needed).
void printSetup(QWidget* parent);

// The process-wide printer whose settings print setup, print and preview share.
QPrinter& mapPrinter();

// Prints the one page on printer without dialogs: landscape where the printer supports
// orientation, OnDraw on a canvas whose output rectangle is the printable area in device
// pixels. False when the printer cannot be opened.
bool printMapPage(QPrinter& printer, const DrawFunction& onDraw);

}  // namespace sorvan

#endif
