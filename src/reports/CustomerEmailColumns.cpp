/*
 * Picks columns out of a table's field names, builds a SELECT over them and tells where each one
 * lands in the result. Find fills the index and name pairs in one pass; SelectText and the
 * GridFieldOf methods both rely on the order name, mail, contact, so a change of order must be
 * made in both. The stored column indexes refer to the source table, not to the reopened set.
 */
#include "reports/CustomerEmailColumns.h"

#include "core/SqlIdentifier.h"
#include "toolkit/CriteriaBuilder.h"

namespace {

void Take(int index, const QString &name, int &column, QString &field) {
    // The first valid match wins; a match with an invalid name leaves the place open for a later
    // field.
    if (column < 0 && SqlIdentifier::IsValid(name)) {
        column = index;
        field = name;
    }
}

} // namespace

CustomerEmailColumns CustomerEmailColumns::Find(const QStringList &fieldNames) {
    CustomerEmailColumns columns;
    for (int i = 0; i < fieldNames.size(); ++i) {
        const QString upper = fieldNames[i].toUpper();
        if (upper.contains(QLatin1String("NAME")))
            Take(i, fieldNames[i], columns.m_nNameCol, columns.m_strNameField);
        if (upper.contains(QLatin1String("MAIL")))
            Take(i, fieldNames[i], columns.m_nMailCol, columns.m_strMailField);
        if (upper.contains(QLatin1String("CONTACT")) && !upper.contains(QLatin1String("TITLE")))
            Take(i, fieldNames[i], columns.m_nContactCol, columns.m_strContactField);
    }
    return columns;
}

QString CustomerEmailColumns::SelectText(const QString &table) const {
    QStringList names;
    for (const QString *field : {&m_strNameField, &m_strMailField, &m_strContactField})
        if (!field->isEmpty())
            names << CriteriaBuilder::QuotedName(*field);
    if (names.isEmpty())
        return QString();
    return CriteriaBuilder::BuildSql(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                                         QLatin1Char(' '),
                                     table, QString(), false);
}

int CustomerEmailColumns::GridFieldOfName() const {
    return m_nNameCol >= 0 ? 0 : -1;
}

int CustomerEmailColumns::GridFieldOfMail() const {
    // A missing name column counts as -1, so mail moves up to position 0.
    return m_nMailCol >= 0 ? GridFieldOfName() + 1 : -1;
}

int CustomerEmailColumns::GridFieldOfContact() const {
    if (m_nContactCol < 0)
        return -1;
    // The position is the number of columns selected before it: with mail but no name, contact
    // stands at 1.
    return (m_nNameCol >= 0 ? 1 : 0) + (m_nMailCol >= 0 ? 1 : 0);
}
