// Private copies of the databases the build shipped, so tests open them through the layer without
// touching the built files (opening leaves a lock file beside a database).
#pragma once

#include "QtPrinters.h"

#include "platform/dao/CDaoDatabase.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class ShippedDatabase {
public:
    enum Kind { Template, Sample };

    // Copies the shipped file of this kind into a fresh temporary folder.
    explicit ShippedDatabase(Kind kind);

    QString Path() const { return m_path; }
    // Opened shared with the empty password; read-only unless asked otherwise.
    std::unique_ptr<CDaoDatabase> Open(bool readOnly = true) const;

    static QString ShippedPath(Kind kind);
    static const char *Name(Kind kind) { return kind == Template ? "Template.mdb" : "Sampledb.mdb"; }

private:
    QTemporaryDir m_folder;
    QString m_path;
};
