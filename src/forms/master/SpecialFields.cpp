/*
 * Picks the picture and memo columns out of the trailing ones by field type and builds their
 * captions.
 */
#include "forms/master/SpecialFields.h"

#include "platform/dao/DaoConstants.h"

SpecialFields SpecialFields::Find(const std::vector<ColumnField> &fields, const std::vector<int> &trailing) {
    SpecialFields found;
    for (const int index : trailing) {
        // Indexes outside fields are passed over; with no match the result keeps -1 and empty
        // captions.
        if (index < 0 || index >= int(fields.size()))
            continue;
        const ColumnField &field = fields[size_t(index)];
        if (field.type == dbLongBinary) {
            found.picture = index;
            found.pictureCaption = field.name + QStringLiteral(" :");
        } else if (field.type == dbMemo && !(field.attributes & dbHyperlinkField)) {
            found.memo = index;
            found.memoCaption = field.name + QStringLiteral(" :");
        }
    }
    return found;
}
