// SPDX-License-Identifier: MIT
// The commands every picture view shares: copy and export as BMP or EMF, print and preview.
#ifndef SORVAN_DOCUMENT_PICTURECOMMANDS_H
#define SORVAN_DOCUMENT_PICTURECOMMANDS_H

#include "document/mapexport.h"

class QWidget;

namespace sorvan {

class CCmdUI;

// Runs (ui null) or claims (ui set, its state left as it is) one of the picture commands for a
// view drawn by onDraw. False for any other command, which the view routes itself.
bool routePictureCommand(int id, CCmdUI* ui, QWidget* view, const DrawFunction& onDraw);

}  // namespace sorvan

#endif
