// The picture and memo fields of the Categories and Employees forms, found among the trailing fields.
#pragma once

#include "forms/master/ColumnList.h"

#include <QString>

#include <vector>

struct SpecialFields {
    int picture = -1; // index in the main recordset, -1 none
    int memo = -1;
    QString pictureCaption; // the field's name followed by " :"
    QString memoCaption;

    // fields: the main recordset's fields; trailing: the recordset indexes of the trailing fields.
    // A long-binary field is the picture, a memo that is no hyperlink the memo; the last of each wins.
    static SpecialFields Find(const std::vector<ColumnField> &fields, const std::vector<int> &trailing);
};
