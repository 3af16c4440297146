// Stored values of the master-data forms written into SQL text: a value as a literal of its own type,
// and the criterion that matches it.
#pragma once

#include <QString>

class COleVariant;

namespace MasterSql {

// The stored value as an SQL literal of its own type; NULL as NULL.
QString Literal(const COleVariant &value);
// A criterion "name = literal" (the name quoted) that matches the stored value, "name Is Null" for NULL.
QString EqualsCriterion(const QString &name, const COleVariant &value);

} // namespace MasterSql
