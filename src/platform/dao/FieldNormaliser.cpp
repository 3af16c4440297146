/*
 * Turns a requested field description into the complete one that gets stored, or throws a
 * CDaoException that names the field and what is wrong. Normalised runs its checks on the request
 * first, then fills in a copy, so the caller's object stays as it was.
 */
#include "platform/dao/FieldNormaliser.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/ValidationRule.h"

#include <algorithm>

// The parameter what is the noun put into the message, such as "field". Length is counted in
// UTF-16 units, so a character outside the basic plane counts twice. Control characters are
// refused as well, though the message does not list them.
void FieldNormaliser::CheckName(const QString &name, const char *what) {
    const bool badChar = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 32 || c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('`') ||
               c == QLatin1Char('[') || c == QLatin1Char(']');
    });
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char(' ')) || badChar)
        throw CDaoException(
            QStringLiteral("'%1' is not a valid %2 name: use 1 to 64 characters, no leading blank, "
                           "and none of . ! ` [ ].")
                .arg(name, QLatin1String(what)),
            daoErrInvalidArgument);
}

CDaoFieldInfo FieldNormaliser::Normalised(const CDaoFieldInfo &requested, const QString &table) {
    CheckName(requested.m_strName, "field");
    if (!FieldType::IsKnown(requested.m_nType))
        throw CDaoException(QStringLiteral("The field '%1' has an unknown data type (%2).")
                                .arg(requested.m_strName)
                                .arg(requested.m_nType),
                            daoErrInvalidArgument);
    // A size of 0 passes because it stands for "not given": SizeOf below turns it into 255.
    if (requested.m_nType == dbText && (requested.m_lSize < 0 || requested.m_lSize > 255))
        throw CDaoException(QStringLiteral("The text field '%1' can hold 1 to 255 characters, not %2.")
                                .arg(requested.m_strName)
                                .arg(requested.m_lSize),
                            daoErrInvalidArgument);
    if ((requested.m_lAttributes & dbAutoIncrField) && requested.m_nType != dbLong)
        throw CDaoException(QStringLiteral("Only a Long Integer field can be numbered automatically ('%1').")
                                .arg(requested.m_strName),
                            daoErrInvalidArgument);
    // From here on the values are settled, not checked: a Long asked for with size 10 comes out
    // with size 4.
    CDaoFieldInfo field = requested;
    field.m_lSize = FieldType::SizeOf(field.m_nType, field.m_lSize);
    field.m_lAttributes = FieldType::AttributesOf(field.m_nType, field.m_lAttributes);
    if (field.m_lCollatingOrder == 0)
        field.m_lCollatingOrder = dbSortGeneral;
    field.m_strSourceField = field.m_strName;
    field.m_strSourceTable = table;
    // The parse result is dropped, as the call serves only to check the rule; a blank rule means
    // there is none.
    if (!field.m_strValidationRule.trimmed().isEmpty())
        ValidationRule::Parse(field.m_strValidationRule, field.m_strName);
    return field;
}
