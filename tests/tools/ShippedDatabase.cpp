/*
 * Copies a built database into a temporary folder that lives as long as the object, so the object
 * must outlive the databases it opens.
 */
#include "ShippedDatabase.h"

#include <QFile>

#include <stdexcept>

ShippedDatabase::ShippedDatabase(Kind kind) : m_path(m_folder.filePath(QString::fromLatin1(Name(kind)))) {
    if (!QFile::copy(ShippedPath(kind), m_path))
        throw std::runtime_error("the build did not leave " + ShippedPath(kind).toStdString());
    // QFile::copy carries over the source's permissions, which may forbid the writing Open(false)
    // needs.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<CDaoDatabase> ShippedDatabase::Open(bool readOnly) const {
    auto database = std::make_unique<CDaoDatabase>();
    database->Open(m_path, false, readOnly, QStringLiteral(";pwd="));
    return database;
}

QString ShippedDatabase::ShippedPath(Kind kind) {
    return QStringLiteral(ZARVO_DATABASE_DIR "/") + QString::fromLatin1(Name(kind));
}
