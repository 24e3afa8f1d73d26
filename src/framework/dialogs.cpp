// SPDX-License-Identifier: MIT
// The framework's message box and file dialog.
#include "framework/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace sorvan {

namespace {

// The extension a name filter stands for ("BMP Files (*.bmp)" gives "bmp"); none for
// "All Files", so a name typed there is kept as typed.
QString filterSuffix(const QString& filter)
{
    // Only the first "*.ext" counts, so "Images (*.png *.jpg)" gives "png". A bare "*" has no dot
    // and does not match.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

QString appTitle()
{
    return QStringLiteral("Sorvan");
}

QMessageBox::StandardButton AfxMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, appTitle(), text, buttons, parent);
    // exec() blocks until the box is answered and returns the chosen standard button's value as an
    // int, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QStringList filtersFromResource(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    // Parts come in pairs of name and pattern; a last name without a pattern is dropped. "BMP
    // Files (*.bmp)|*.bmp|All Files (*.*)|*.*||" has four parts and gives "BMP Files (*.bmp)" and
    // "All Files (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        int paren = name.indexOf(QLatin1Char('('));
        // The name's own parenthesis goes, because the pattern is appended in a new one below and
        // would otherwise show twice.
        if (paren >= 0)
            name = name.left(paren).trimmed();
        // Qt separates the patterns of one filter by spaces, so "*.bmp;*.dib" becomes "*.bmp
        // *.dib".
        filters << QStringLiteral("%1 (%2)").arg(name, pattern.replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    return filters;
}

std::optional<QString> promptFileName(QWidget* parent, const FileDialogOptions& options)
{
    QFileDialog dialog(parent, options.caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setAcceptMode(options.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(options.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.filters.isEmpty())
        dialog.setNameFilters(options.filters);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (options.suffixFromFilter) {
        // filterSelected reports only later choices, so the first filter's extension is set by
        // hand. Without filters, value(0) is an empty string and no suffix is added.
        dialog.setDefaultSuffix(filterSuffix(options.filters.value(0)));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& chosen) { dialog.setDefaultSuffix(filterSuffix(chosen)); });
    }
    if (!options.initialPath.isEmpty()) {
        QFileInfo info(options.initialPath);
        // A bare file name leaves the dialog in its default folder; only a path with a folder part
        // changes the directory, and it does so before the name is selected there.
        if (info.isAbsolute() || options.initialPath.contains(QLatin1Char('/')))
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace sorvan
