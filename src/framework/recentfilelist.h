// SPDX-License-Identifier: MIT
// The framework's recent-file list, kept in the profile but shown in no menu.
#ifndef SORVAN_FRAMEWORK_RECENTFILELIST_H
#define SORVAN_FRAMEWORK_RECENTFILELIST_H

#include <QString>
#include <QStringList>

class QSettings;

namespace sorvan {

// Most recent first, at most size() entries, each path once. Every change is written to
// the profile at once, so a crash loses nothing.
class CRecentFileList {
public:
    // section "Recent File List", keys "File1" .. "File<size>".
    CRecentFileList(QSettings* profile, int size, const QString& section = QStringLiteral("Recent File List"),
        const QString& entryFormat = QStringLiteral("File%1"));

    int size() const { return m_size; }
    const QStringList& paths() const { return m_paths; }
    void Add(const QString& path);
    void ReadList();
    void WriteList() const;
    // Entry index shortened to maxLength characters for display ("...\\tail" style).
    QString GetDisplayName(int index, int maxLength = 30) const;

private:
    QSettings* m_profile;
    int m_size;
    QString m_section;
    QString m_entryFormat;
    QStringList m_paths;
};

// The list the framework's open and save paths add to; nullptr when there is none.
CRecentFileList* recentFileList();
void setRecentFileList(CRecentFileList* list);
// Adds path to the registered list, if any.
void AfxAddToRecentFileList(const QString& path);

}  // namespace sorvan

#endif
