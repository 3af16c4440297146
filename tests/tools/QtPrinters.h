// Readable failure messages for the Qt and layer values the tests compare.
#pragma once

#include "platform/dao/COleVariant.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out) {
    PrintTo(list.join(u','), out);
}

inline void PrintTo(const COleVariant &value, std::ostream *out) {
    *out << "vt " << value.vt << ' ';
    PrintTo(value.ToString(), out);
}
