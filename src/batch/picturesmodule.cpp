// SPDX-License-Identifier: MIT
// The loadable module of sorvan-batch's pictures: Qt's and libUEMF's libraries load with it, only for
// the runs that draw (QtGui + libUEMF).
#include "batch/picturefunctions.h"

#include "export/dibwriter.h"
#include "export/emfcanvas.h"
#include "core/savefile.h"
#include "render/mapview.h"
#include "render_qt/mapbitmap.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>

#include <exception>
#include <string_view>

namespace sorvan::batch {

namespace {

// sorvan-batch speaks in one line of its own on failure; Qt's notes about the headless
// session (no runtime folder, no display) are not for its user.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "sorvan-batch: %s\n", message.toLocal8Bit().constData());
}

// Text needs a QGuiApplication; the batch tool has none of its own, so one is made on the
// offscreen platform and kept for the rest of the process.
bool ensureGuiApplication(std::string& error)
{
    if (QCoreApplication::instance()) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return true;
        error = "the map cannot be drawn without a graphical application";
        return false;
    }
    static int argc = 3;
    static char arg0[] = "sorvan-batch";
    static char arg1[] = "-platform";
    static char arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    qInstallMessageHandler(keepQtQuiet);
    // Never destroyed: at exit it would outlive Qt's own globals.
    new QGuiApplication(argc, argv);
    return true;
}

// The map of the project the caller passes: the module's own process-wide records are not the program's.
struct ProjectMap {
    const ProjectData& data;
    const ProjectExtensions& extensions;
    ViewLayout& layout;
    void operator()(MapCanvas& canvas) const { drawMapView(canvas, data, extensions, layout); }
};

bool checkSize(int width, int height, std::string& error)
{
    if (width > 0 && height > 0)
        return true;
    error = "the picture size must be positive";
    return false;
}

bool writeMapBmp(const std::string& path, int width, int height, const ProjectData& data,
                 const ProjectExtensions& extensions, ViewLayout& layout, std::string& error)
{
    if (!checkSize(width, height, error) || !ensureGuiApplication(error))
        return false;
    try {
        // A base map's colours need 24 bits; the documented palette serves every other map.
        const bool trueColour = extensions.map.baseMap.picture != nullptr;
        const std::vector<std::uint8_t> dib = renderMapDib(width, height, ProjectMap{data, extensions, layout}, trueColour);
        if (dib.empty()) {
            error = "not enough memory for a picture of that size";
            return false;
        }
        return writeDibFile(path, dib, error);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool writeMapEmf(const std::string& path, int width, int height, const ProjectData& data,
                 const ProjectExtensions& extensions, ViewLayout& layout, std::string& error)
{
    if (!checkSize(width, height, error))
        return false;
    try {
        const std::vector<std::uint8_t> bytes = recordMetafile(width, height, kDefaultReferenceDevice,
                                                               kEmfSaveDescription, true,
                                                               ProjectMap{data, extensions, layout}, error);
        if (bytes.empty())
            return false;
        return saveFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  error);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

}  // namespace sorvan::batch

extern "C" __attribute__((visibility("default"))) const sorvan::batch::PictureFunctions* sorvanPictureFunctions()
{
    static const sorvan::batch::PictureFunctions functions{sorvan::batch::writeMapBmp, sorvan::batch::writeMapEmf};
    return &functions;
}
