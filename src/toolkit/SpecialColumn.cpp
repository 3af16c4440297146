/*
 * Tells from a source-field name whether a column is special, and whether its DAO type and size
 * suit that kind. Matches holds the name rules, and both DefinitionFault and Classify go through
 * it, so a change there affects both.
 */
#include "toolkit/SpecialColumn.h"

#include "platform/dao/DaoConstants.h"
#include "platform/ui/MessageBox.h"

namespace {

bool HasDate(const QString &name) {
    return name.toUpper().contains(QLatin1String("DATE"));
}

bool HasTime(const QString &name) {
    return name.toUpper().contains(QLatin1String("TIME"));
}

UserMessage Warning(const QString &text) {
    return UserMessage{text, QStringLiteral("ERROR"), MB_ICONWARNING, true};
}

QString TypeFault(const QString &name, const char *typeName) {
    return QStringLiteral(
               "Field type incorrect for \"%1\". Must be \"%2 \" !!\n Use menu commands to correct.")
        .arg(name, QLatin1String(typeName));
}

QString SizeFault(const QString &name, int minimum) {
    return QStringLiteral("Minimum Field size incorrect for \"%1\". Must be at\n least = %2!! Use menu "
                          "commands to correct.")
        .arg(name)
        .arg(minimum);
}

} // namespace

// Time, Date and DateTime exclude one another, but LatLong is independent of them, so one name can
// match two kinds.
bool SpecialColumn::Matches(SpecialColumnKind kind, const QString &sourceField) {
    switch (kind) {
    case SpecialColumnKind::Time:
        return HasTime(sourceField) && !HasDate(sourceField);
    case SpecialColumnKind::Date:
        return HasDate(sourceField) && !HasTime(sourceField);
    case SpecialColumnKind::DateTime:
        return HasDate(sourceField) && HasTime(sourceField);
    case SpecialColumnKind::LatLong:
        return sourceField.contains(QLatin1String("Lat")) || sourceField.contains(QLatin1String("Long"));
    case SpecialColumnKind::None:
        break;
    }
    return false;
}

std::optional<UserMessage> SpecialColumn::DefinitionFault(SpecialColumnKind kind,
                                                          const CDaoFieldInfo &field) {
    // A name of another kind is no fault, so a caller can ask about any kind for any field.
    if (!Matches(kind, field.m_strSourceField))
        return std::nullopt;
    const QString upperName = field.m_strSourceField.toUpper();
    switch (kind) {
    case SpecialColumnKind::Time:
        if (field.m_nType != dbText)
            return Warning(TypeFault(upperName, "Text"));
        if (field.m_lSize < 5)
            return Warning(SizeFault(upperName, 5));
        break;
    case SpecialColumnKind::Date:
    case SpecialColumnKind::DateTime:
        if (field.m_nType != dbLong)
            return Warning(TypeFault(upperName, "Long"));
        break;
    // Only the size is tested for a position, not the type.
    case SpecialColumnKind::LatLong:
        if (field.m_lSize < 12)
            return Warning(SizeFault(field.m_strSourceField, 12));
        break;
    case SpecialColumnKind::None:
        break;
    }
    return std::nullopt;
}

SpecialColumnKind SpecialColumn::Classify(const QString &sourceField) {
    // The order decides names that match twice: "LongDate" is a position because LatLong comes
    // before Date, while "LongTime" is a time.
    for (SpecialColumnKind kind : {SpecialColumnKind::Time, SpecialColumnKind::DateTime,
                                   SpecialColumnKind::LatLong, SpecialColumnKind::Date}) {
        if (Matches(kind, sourceField))
            return kind;
    }
    return SpecialColumnKind::None;
}

int SpecialColumn::TextLength(SpecialColumnKind kind) {
    switch (kind) {
    case SpecialColumnKind::Time:
        return 5;
    case SpecialColumnKind::DateTime:
        // Ten characters of date, a comma and five of time: 10 + 1 + 5.
        return 16;
    case SpecialColumnKind::LatLong:
        return 12;
    case SpecialColumnKind::Date:
        return 10;
    case SpecialColumnKind::None:
        break;
    }
    // None has no text form of its own; Validate uses the column's size for it instead.
    return 0;
}
