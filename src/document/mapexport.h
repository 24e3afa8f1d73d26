// SPDX-License-Identifier: MIT
// The map leaves the program: BMP and EMF files and clipboard copies, drawn by the view's OnDraw.
#ifndef SORVAN_DOCUMENT_MAPEXPORT_H
#define SORVAN_DOCUMENT_MAPEXPORT_H

#include "export/emfcanvas.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace sorvan {

class MapCanvas;

// The view's OnDraw: draws the whole map on the given canvas.
using DrawFunction = std::function<void(MapCanvas&)>;

// Each takes the view (owner of dialogs, source of the client size) and its OnDraw.
// The exports show a save dialog and report a failed write in a message box; the copies
// replace the clipboard's contents and show no message.
void exportAsBmp(QWidget* view, const DrawFunction& onDraw);
void copyAsBmp(QWidget* view, const DrawFunction& onDraw);
void exportAsMetafile(QWidget* view, const DrawFunction& onDraw);
void copyAsMetafile(QWidget* view, const DrawFunction& onDraw);

// The save dialog of every export: the initial name in the current folder, the filters
// (a resource filter string), a prompt before an existing file is overwritten, and the
// chosen filter's extension added to a name typed without one. Nothing when cancelled.
std::optional<QString> promptSaveName(QWidget* view, const QString& initialName, const char* filter);
// Every export's one message for a file it could not write; reason is "<path>: <why>".
void reportWriteFailure(QWidget* view, const std::string& reason);
// A file name as the file system takes it.
std::string localPath(const QString& path);

// The view's client area in device pixels: a scroll area's viewport, else the widget.
QSize mapClientSize(const QWidget* view);
// The screen the view is on as the metafile's reference device; the default device when
// the screen reports no physical size.
EmfReferenceDevice screenReferenceDevice(const QWidget* view);

// The clipboard formats of a metafile copy.
inline constexpr const char* kEmfMimeType = "image/emf";
inline constexpr const char* kEmfMimeTypeAlias = "image/x-emf";

}  // namespace sorvan

#endif
