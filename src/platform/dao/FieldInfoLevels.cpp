/*
 * Copies a field description in layers: name, type, size and attributes in any case, the rest as
 * the options ask. The target is reset first, so members beyond the requested level hold defaults
 * and not leftovers; source and target must therefore be different objects.
 */
#include "platform/dao/FieldInfoLevels.h"

#include "platform/dao/DaoConstants.h"

void CopyFieldInfo(const CDaoFieldInfo &from, CDaoFieldInfo &to, unsigned options) {
    to = CDaoFieldInfo();
    to.m_strName = from.m_strName;
    to.m_nType = from.m_nType;
    to.m_lSize = from.m_lSize;
    to.m_lAttributes = from.m_lAttributes;
    // Asking for all information brings the secondary level with it, even without that level's own
    // bit.
    if (options & (AFX_DAO_SECONDARY_INFO | AFX_DAO_ALL_INFO)) {
        to.m_nOrdinalPosition = from.m_nOrdinalPosition;
        to.m_bRequired = from.m_bRequired;
        to.m_bAllowZeroLength = from.m_bAllowZeroLength;
        to.m_lCollatingOrder = from.m_lCollatingOrder;
        to.m_strForeignName = from.m_strForeignName;
        to.m_strSourceField = from.m_strSourceField;
        to.m_strSourceTable = from.m_strSourceTable;
    }
    if (options & AFX_DAO_ALL_INFO) {
        to.m_strValidationRule = from.m_strValidationRule;
        to.m_strValidationText = from.m_strValidationText;
        to.m_strDefaultValue = from.m_strDefaultValue;
    }
}
