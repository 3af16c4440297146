// Every row of a query, each as its values by field name, read through a dynaset.
#pragma once

#include "QtPrinters.h"

#include "platform/dao/COleVariant.h"

#include <QMap>
#include <QString>

#include <vector>

class CDaoDatabase;

using Row = QMap<QString, COleVariant>;

std::vector<Row> ReadRows(CDaoDatabase &database, const QString &sql);
