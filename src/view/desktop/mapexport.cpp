// SPDX-License-Identifier: MIT
// Placeholder until the export commands land.
#include "view/desktop/mapexport.h"
#include "view/desktop/mapprinting.h"

namespace sorvan {

void exportAsBmp(QWidget*, const DrawFunction&) {}
void copyAsBmp(QWidget*, const DrawFunction&) {}
void exportAsMetafile(QWidget*, const DrawFunction&) {}
void copyAsMetafile(QWidget*, const DrawFunction&) {}
void printMap(QWidget*, const DrawFunction&) {}
void printPreview(QWidget*, const DrawFunction&) {}
void printSetup(QWidget*) {}

}  // namespace sorvan
