/*
 * Holds the paths in memory, newest first, and copies them to and from numbered entries of a
 * ProfileStore. Changes to the list reach the store only through WriteList.
 */
#include "platform/os/RecentFileList.h"

#include "platform/os/ProfileStore.h"

#include <QFileInfo>

CRecentFileList::CRecentFileList(int size, const QString &section, const QString &entryPrefix)
    : m_size(size), m_section(section), m_entryPrefix(entryPrefix) {}

QString CRecentFileList::operator[](int index) const {
    return index >= 0 && index < GetCount() ? m_paths[index] : QString();
}

void CRecentFileList::Add(const QString &path) {
    // Duplicates are found by comparing text, so a relative path is made absolute first. Links are
    // not resolved: two routes to one file count as two.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (GetCount() > m_size)
        m_paths.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetCount())
        m_paths.removeAt(index);
}

void CRecentFileList::ReadList(const ProfileStore &store) {
    m_paths.clear();
    for (int index = 0; index < m_size; ++index) {
        const QString path = store.GetProfileString(m_section, EntryName(index));
        // Skipping empty entries closes gaps: with only File1 and File3 stored, they become
        // indexes 0 and 1.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

bool CRecentFileList::WriteList(ProfileStore &store) const {
    bool stored = true;
    for (int index = 0; index < m_size; ++index) {
        const QString entry = EntryName(index);
        // Covers all m_size slots: with size 4 and two paths, File1 and File2 are written, File3
        // and File4 deleted, so dropped paths don't return. The store call stands before "&&
        // stored" so that it still runs after an earlier failure.
        stored = (index < GetCount() ? store.WriteProfileString(m_section, entry, m_paths[index])
                                     : store.DeleteProfileEntry(m_section, entry)) &&
                 stored;
    }
    return stored;
}

QString CRecentFileList::EntryName(int index) const {
    return m_entryPrefix + QString::number(index + 1);
}
