// SPDX-License-Identifier: MIT
// The framework's message box and file dialog, in one form for every command.
#ifndef SORVAN_FRAMEWORK_DIALOGS_H
#define SORVAN_FRAMEWORK_DIALOGS_H

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace sorvan {

// The application title, caption of every message box.
QString appTitle();

// A modal message box captioned with the application title.
QMessageBox::StandardButton AfxMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok);

struct FileDialogOptions {
    bool open = true;          // an Open dialog, else Save As
    QString initialPath;       // initial file name (and folder)
    QStringList filters;       // "Sorvan Files (*.svp)", "All Files (*)", ...
    QString defaultSuffix;     // appended to a name typed without one; empty: none
    // The extension of the chosen filter (none for "All Files") is the default suffix
    // instead, following the user's choice of filter.
    bool suffixFromFilter = false;
    QString caption;
};

// Qt filters from the classic "Name (*.ext)|*.ext|All Files (*.*)|*.*||" form; the
// pattern *.* becomes *, so files without an extension are listed too.
QStringList filtersFromResource(const QString& filter);

// Shows a (non-native, so tests can drive it) file dialog; a Save As dialog asks before
// an existing file is overwritten. Returns the chosen path, or nothing on cancel.
std::optional<QString> promptFileName(QWidget* parent, const FileDialogOptions& options);

}  // namespace sorvan

#endif
