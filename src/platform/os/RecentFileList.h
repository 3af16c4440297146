// The most-recently-used file list of the report commands: up to a fixed number of paths, newest first,
// kept in its own section of the settings store as "File1", "File2", ...
#pragma once

#include <QString>
#include <QStringList>

class ProfileStore;

class CRecentFileList {
public:
    explicit CRecentFileList(int size, const QString &section = QStringLiteral("Recent File List"),
                             const QString &entryPrefix = QStringLiteral("File"));

    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    // Index 0 is the newest; an index past the count gives an empty text.
    QString operator[](int index) const;

    // The path moves to the top; a path already listed is not listed twice.
    void Add(const QString &path);
    void Remove(int index);

    void ReadList(const ProfileStore &store);
    bool WriteList(ProfileStore &store) const;

private:
    QString EntryName(int index) const;

    int m_size;
    QString m_section;
    QString m_entryPrefix;
    QStringList m_paths;
};
