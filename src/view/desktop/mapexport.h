// SPDX-License-Identifier: MIT
// The map leaves the program: BMP and EMF files and clipboard copies, drawn by the view's OnDraw.
#ifndef SORVAN_VIEW_DESKTOP_MAPEXPORT_H
#define SORVAN_VIEW_DESKTOP_MAPEXPORT_H

#include <QSize>

#include <functional>

class QWidget;

namespace sorvan {

class MapCanvas;

// The view's OnDraw: draws the whole map on the given canvas.
using DrawFunction = std::function<void(MapCanvas&)>;

// Each takes the view (owner of dialogs, source of the client size) and its OnDraw.
void exportAsBmp(QWidget* view, const DrawFunction& onDraw);
void copyAsBmp(QWidget* view, const DrawFunction& onDraw);
void exportAsMetafile(QWidget* view, const DrawFunction& onDraw);
void copyAsMetafile(QWidget* view, const DrawFunction& onDraw);

}  // namespace sorvan

#endif
