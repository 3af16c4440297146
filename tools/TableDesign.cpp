/*
 * Finds a table's field by name, ignoring case; gives null when none matches.
 */
#include "TableDesign.h"

const FieldDesign *TableDesign::FindField(const QString &fieldName) const {
    for (const FieldDesign &field : fields)
        if (field.Name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}
