/*
 * Finds a field by name in any letter case, or returns null.
 */
#include "TableSpec.h"

const FieldSpec *TableSpec::FindField(const QString &fieldName) const {
    for (const FieldSpec &field : fields)
        if (field.Name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}
