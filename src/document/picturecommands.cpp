// SPDX-License-Identifier: MIT
// The commands every picture view shares, routed to the export and printing routines.
#include "document/picturecommands.h"

#include "document/mapprinting.h"
#include "framework/commandids.h"

namespace sorvan {

bool routePictureCommand(int id, CCmdUI* ui, QWidget* view, const DrawFunction& onDraw)
{
    void (*run)(QWidget*, const DrawFunction&) = nullptr;
    switch (id) {
    case cmd::CopyAsBmp:
        run = copyAsBmp;
        break;
    case cmd::CopyAsMetafile:
        run = copyAsMetafile;
        break;
    case cmd::ExportAsBmp:
        run = exportAsBmp;
        break;
    case cmd::ExportAsMetafile:
        run = exportAsMetafile;
        break;
    case cmd::FilePrint:
        run = printMap;
        break;
    case cmd::FilePrintPreview:
        run = printPreview;
        break;
    default:
        return false;
    }
    if (!ui)
        run(view, onDraw);
    return true;
}

}  // namespace sorvan
