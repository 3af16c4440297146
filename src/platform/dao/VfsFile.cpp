/*
 * Reads a database file through the engine's default VFS, without a connection. Open allocates the
 * file object and Close releases it, after giving back any mapping that MappedHeader took. Size is
 * 0 while no file is open.
 */
#include "platform/dao/VfsFile.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>

VfsFile::~VfsFile() {
    Close();
}

bool VfsFile::Open(const QString &path) {
    Close();
    m_vfs = sqlite3_vfs_find(nullptr);
    if (!m_vfs)
        return false;
    // Names handed to the file layer end in two NULs, as the engine's own do.
    m_name = QFile::encodeName(path) + QByteArray(2, '\0');
    // The VFS states how many bytes its own file type needs; sqlite3_file is just the start of it.
    m_storage = std::make_unique<char[]>(size_t(m_vfs->szOsFile));
    auto *file = reinterpret_cast<sqlite3_file *>(m_storage.get());
    int outFlags = 0;
    if (m_vfs->xOpen(m_vfs, m_name.constData(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB,
                     &outFlags) != SQLITE_OK) {
        // A failed xOpen may still set pMethods, and then the file has to be closed.
        if (file->pMethods)
            file->pMethods->xClose(file);
        m_storage.reset();
        return false;
    }
    m_file = file;
    return true;
}

void VfsFile::Close() {
    if (m_file && m_mapped)
        m_file->pMethods->xUnfetch(m_file, 0, m_mapped);
    m_mapped = nullptr;
    m_mapTried = false;
    if (m_file)
        m_file->pMethods->xClose(m_file);
    m_file = nullptr;
    m_storage.reset();
}

QByteArray VfsFile::Read(qint64 offset, int count) const {
    // Cut to what the file holds: 20 bytes asked for at offset 90 of a 100-byte file give 10.
    const qint64 available = std::clamp<qint64>(Size() - offset, 0, count);
    QByteArray bytes(int(available), '\0');
    if (available > 0 && m_file->pMethods->xRead(m_file, bytes.data(), int(available), offset) != SQLITE_OK)
        return QByteArray();
    return bytes;
}

qint64 VfsFile::Size() const {
    sqlite3_int64 size = 0;
    if (!m_file || m_file->pMethods->xFileSize(m_file, &size) != SQLITE_OK)
        return 0;
    return size;
}

const unsigned char *VfsFile::MappedHeader() {
    constexpr int kHeader = 100;
    // xFetch exists from version 3 of the methods. A file still under 100 bytes does not count as
    // tried, so a later call can map it once it has grown.
    if (!m_mapTried && m_file && m_file->pMethods->iVersion >= 3 && Size() >= kHeader) {
        m_mapTried = true;
        sqlite3_int64 limit = kHeader;
        // The mapping limit is raised first, as xFetch can report success and still give null when
        // mapping is off.
        m_file->pMethods->xFileControl(m_file, SQLITE_FCNTL_MMAP_SIZE, &limit);
        if (m_file->pMethods->xFetch(m_file, 0, kHeader, &m_mapped) != SQLITE_OK)
            m_mapped = nullptr;
    }
    return static_cast<const unsigned char *>(m_mapped);
}
