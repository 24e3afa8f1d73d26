// SPDX-License-Identifier: MIT
// The export and copy commands: off-screen BMP, recorded EMF, clipboard, each drawn by OnDraw.
#include "document/mapexport.h"

#include "document/cquorlindoc.h"

#include "framework/dialogs.h"
#include "export/dibwriter.h"
#include "core/savefile.h"
#include "model/projectextensions.h"
#include "render_qt/mapbitmap.h"
#include "render_qt/maprender.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace sorvan {

namespace {

// Renders a view through its OnDraw callback into a bitmap or a metafile and delivers it to a
// chosen file or to the clipboard. The commands share one course: take the view's client size,
// draw off screen, then write or copy. When something fails the exports end in
// reportWriteFailure(), while the copies end silently. Drawing and writing may throw, so each
// command catches std::exception itself.
constexpr const char* kBmpFilter = "BMP Files (*.bmp)|*.bmp|DIB Files (*.dib)|*.dib|All Files (*.*)|*.*||";
// Filter strings pair a caption with its pattern, separated by a bar, and end with two bars;
// filtersFromResource() takes them in this form.
constexpr const char* kEmfFilter = "emf Files (*.emf)|*.emf|All Files (*.*)|*.*||";

}  // namespace

std::optional<QString> promptSaveName(QWidget* view, const QString& initialName, const char* filter)
{
    FileDialogOptions options;
    options.open = false;
    options.initialPath = besideProject(view, initialName);
    options.filters = filtersFromResource(QString::fromLatin1(filter));
    options.suffixFromFilter = true;
    return promptFileName(view, options);
}

void reportWriteFailure(QWidget* view, const std::string& reason)
{
    AfxMessageBox(view,
                  QStringLiteral("Not able to create file.\n\n%1").arg(QDir::toNativeSeparators(QString::fromStdString(reason))),
                  QMessageBox::Warning);
}

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

namespace {

// Shared by the metafile export and copy, which differ in the description and in clientFrame. Both
// callers take an empty result as failure; the export then shows the text left in error.
std::vector<std::uint8_t> recordViewMetafile(QWidget* view, const DrawFunction& onDraw,
                                             const EmfDescription& description, bool clientFrame, std::string& error)
{
    const QSize size = mapClientSize(view);
    return recordMetafile(size.width(), size.height(), screenReferenceDevice(view), description, clientFrame, onDraw,
                          error);
}

}  // namespace

QSize mapClientSize(const QWidget* view)
{
    // A null view yields Qt's default size of -1 by -1, which is invalid and not merely empty.
    if (!view)
        return {};
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(view))
        return area->viewport()->size();
    return view->size();
}

EmfReferenceDevice screenReferenceDevice(const QWidget* view)
{
    const QScreen* screen = view ? view->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return kDefaultReferenceDevice;
    const QSizeF mm = screen->physicalSize();
    const QSize pixels = screen->geometry().size();
    // Millimetres arrive as fractions and are rounded to whole numbers, so 597.7 becomes 598. If
    // the resulting device is not valid, all four values are replaced by the default together,
    // never mixed with it.
    const EmfReferenceDevice device{int(std::lround(mm.width())), int(std::lround(mm.height())), pixels.width(),
                                    pixels.height()};
    return device.isValid() ? device : kDefaultReferenceDevice;
}

void exportAsBmp(QWidget* view, const DrawFunction& onDraw)
{
    try {
        const QSize size = mapClientSize(view);
        // Drawn before the dialog, so the picture is the view as the user saw it.
        // A base map's colours need 24 bits; the documented palette serves every other map.
        const bool trueColour = projectExtensions().map.baseMap.picture != nullptr;
        // Nothing is reported yet if this comes back empty: the dialog still opens, and the
        // failure is told once a name has been chosen.
        const std::vector<std::uint8_t> dib = renderMapDib(size.width(), size.height(), onDraw, trueColour);
        const std::optional<QString> path = promptSaveName(view, QStringLiteral("test.bmp"), kBmpFilter);
        if (!path)
            return;
        std::string reason;
        // Success returns from the middle branch, so both an empty bitmap and a failed write fall
        // through to the one report below, each with its own reason.
        if (dib.empty())
            reason = "the map view has no area to draw, or memory ran out";
        else if (writeDibFile(localPath(*path), dib, reason))
            return;
        reportWriteFailure(view, localPath(*path) + ": " + reason);
    } catch (const std::exception& e) {
        reportWriteFailure(view, e.what());
    }
}

void copyAsBmp(QWidget* view, const DrawFunction& onDraw)
{
    try {
        const QSize size = mapClientSize(view);
        const QImage image = renderMapImage(size.width(), size.height(), onDraw);
        // A null image is not handed over, so a failed rendering leaves the earlier clipboard
        // contents in place.
        if (!image.isNull())
            QGuiApplication::clipboard()->setImage(image);
    } catch (const std::exception&) {
        // The copy shows no message; the clipboard keeps what it had.
    }
}

void exportAsMetafile(QWidget* view, const DrawFunction& onDraw)
{
    try {
        const std::optional<QString> path = promptSaveName(view, QStringLiteral("test.emf"), kEmfFilter);
        if (!path)
            return;
        std::string reason;
        // Recorded after the dialog, unlike the bitmap, so a cancelled export costs no drawing and
        // the size is the view's at this moment.
        const std::vector<std::uint8_t> bytes = recordViewMetafile(view, onDraw, kEmfSaveDescription, true, reason);
        // An empty recording stops the condition before any write is tried, so reason comes from
        // the step that failed, recording or saving.
        if (!bytes.empty()
            && saveFileAtomically(localPath(*path),
                                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), reason))
            return;
        reportWriteFailure(view, localPath(*path) + ": " + reason);
    } catch (const std::exception& e) {
        reportWriteFailure(view, e.what());
    }
}

void copyAsMetafile(QWidget* view, const DrawFunction& onDraw)
{
    try {
        std::string error;
        const std::vector<std::uint8_t> bytes = recordViewMetafile(view, onDraw, kEmfCopyDescription, false, error);
        if (bytes.empty())
            return;
        // This constructor copies the bytes, so the clipboard's data does not depend on the local
        // vector, which is gone when the function returns.
        const QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        auto* mime = new QMimeData;
        // The same data is offered under two format names, so a program that knows just one of
        // them can still paste it. QByteArray shares its contents, so the second entry does not
        // double the memory.
        mime->setData(QString::fromLatin1(kEmfMimeType), data);
        mime->setData(QString::fromLatin1(kEmfMimeTypeAlias), data);
        // The clipboard takes ownership of mime, so it must not be deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
    } catch (const std::exception&) {
        // The copy shows no message; the clipboard keeps what it had.
    }
}

}  // namespace sorvan
