#include "core/DeleteLinkRecheck.h"

#include "platform/dao/CDaoException.h"

// The grid takes a changed-data refusal as a record it must not delete, and stays on it.
void DeleteLinkRecheck::Refuse(const QString &text) {
    throw CDaoException(text, daoErrDataChanged);
}

QString DeleteLinkRecheck::LinkedSinceText(const QString &tables) {
    return QStringLiteral(
               "This is a linked record !!\nTables effected: %1\nAnother user linked these records to "
               "it after the\ndelete was asked for, so it has not been deleted !!\nDelete it again "
               "to be asked about them.")
        .arg(tables);
}
