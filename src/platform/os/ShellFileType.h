// Registers a document file type with the desktop, so that the file manager shows its name and opens it
// with the program: a shared-mime-info package and a .desktop file under $XDG_DATA_HOME.
#pragma once

#include <QString>
#include <QStringList>

struct ShellFileType {
    QString extension;       // ".trf"
    QString fileTypeId;      // "Orders.Doc": gives the MIME type application/x-orders-doc
    QString fileTypeName;    // shown by the file manager
    QString applicationName; // the program's name in the open-with list
    QString executable;      // full path of the program; also names the two files written
};

QString MimeTypeOf(const ShellFileType &type);
// The two files the registration writes: mime/packages/<program>.xml and applications/<program>.desktop.
QStringList ShellFileTypePaths(const ShellFileType &type);

// Writes each of the two files only when it is missing, so that nothing the user or the desktop changed
// is overwritten, and refreshes the desktop's MIME database when update-mime-database is installed.
// Returns the files written; a file that cannot be written is left out, never an error.
QStringList RegisterShellFileTypes(const ShellFileType &type);
