// A database file opened read-only through SQLite's own file layer. Closing a plain descriptor on a
// database file would drop every lock this process holds on it (POSIX locks belong to the process);
// SQLite's layer keeps such a descriptor until those locks are gone.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct sqlite3_file;
struct sqlite3_vfs;

class VfsFile {
public:
    VfsFile() = default;
    ~VfsFile();
    VfsFile(const VfsFile &) = delete;
    VfsFile &operator=(const VfsFile &) = delete;

    // False when the file cannot be opened for reading.
    bool Open(const QString &path);
    bool IsOpen() const { return m_file != nullptr; }
    // Up to count bytes from offset; fewer at the end of the file.
    QByteArray Read(qint64 offset, int count) const;
    qint64 Size() const;
    // The first bytes of the file mapped into memory, so that reading the header costs no system call;
    // null when the file layer does not map files (then Read is the way).
    const unsigned char *MappedHeader();

private:
    void Close();
    sqlite3_vfs *m_vfs = nullptr;
    // The file layer keeps a pointer to the name, so it lives as long as the file.
    QByteArray m_name;
    std::unique_ptr<char[]> m_storage;
    sqlite3_file *m_file = nullptr;
    void *m_mapped = nullptr;
    bool m_mapTried = false;
};
