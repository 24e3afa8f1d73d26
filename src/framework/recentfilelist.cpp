// SPDX-License-Identifier: MIT
// The framework's recent-file list in the profile.
#include "framework/recentfilelist.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace sorvan {

namespace {
// Keeps a list of absolute file paths in step with numbered profile entries. One list can be
// registered for the whole program through this static pointer; saving or opening a document
// reaches it by AfxAddToRecentFileList, which does nothing while none is registered. The pointer
// does not own the list, so it must be reset with setRecentFileList(nullptr) before the list is
// destroyed. ReadList fills the list from the profile, and Add writes it back.
CRecentFileList*& registeredList()
{
    static CRecentFileList* list = nullptr;
    return list;
}
}  // namespace

CRecentFileList::CRecentFileList(QSettings* profile, int size, const QString& section, const QString& entryFormat)
    : m_profile(profile), m_size(std::max(0, size)), m_section(section), m_entryFormat(entryFormat)
{
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty() || m_size == 0)
        return;
    const QString full = QFileInfo(path).absoluteFilePath();
    // Compared as absolute paths, so a file given once relative and once in full is one entry. A
    // known path moves to the front: a, b, c becomes c, a, b when c is added.
    m_paths.removeAll(full);
    m_paths.prepend(full);
    while (m_paths.size() > m_size)
        m_paths.removeLast();
    WriteList();
}

void CRecentFileList::ReadList()
{
    m_paths.clear();
    if (!m_profile)
        return;
    m_profile->beginGroup(m_section);
    for (int i = 1; i <= m_size; ++i) {
        const QString path = m_profile->value(m_entryFormat.arg(i)).toString();
        // Empty and repeated entries are skipped and later ones move up: with File2 empty, File3
        // becomes the second path.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
    m_profile->endGroup();
}

void CRecentFileList::WriteList() const
{
    if (!m_profile)
        return;
    m_profile->beginGroup(m_section);
    for (int i = 1; i <= m_size; ++i) {
        const QString key = m_entryFormat.arg(i);
        // All m_size keys are visited, so stale ones go: two paths in a list of size four set
        // File1 and File2 and remove File3 and File4.
        if (i <= m_paths.size())
            m_profile->setValue(key, m_paths[i - 1]);
        else
            m_profile->remove(key);
    }
    m_profile->endGroup();
    m_profile->sync();
}

QString CRecentFileList::GetDisplayName(int index, int maxLength) const
{
    if (index < 0 || index >= m_paths.size())
        return {};
    const QString native = QDir::toNativeSeparators(m_paths[index]);
    if (native.size() <= maxLength)
        return native;
    // Keep the file name whole and as much of the folder's end as fits.
    const QString name = QFileInfo(m_paths[index]).fileName();
    const QString ellipsis = QStringLiteral("...");
    // With a maxLength of 30, a name of 27 characters or more appears without its folder, and one
    // over 30 is cut to its first 30.
    if (name.size() + ellipsis.size() >= maxLength)
        return name.size() <= maxLength ? name : name.left(maxLength);
    // For 30 characters this is the ellipsis and the path's last 27, which include the whole name,
    // as it is shorter than that.
    return ellipsis + native.right(maxLength - ellipsis.size());
}

CRecentFileList* recentFileList()
{
    return registeredList();
}

void setRecentFileList(CRecentFileList* list)
{
    registeredList() = list;
}

void AfxAddToRecentFileList(const QString& path)
{
    if (CRecentFileList* list = registeredList())
        list->Add(path);
}

}  // namespace sorvan
