// Columns the grid recognises by their source-field name: text times "hh:mm", packed dates and
// date-times in Long fields, and text positions "dd:mm:ss.t N". Each kind also needs a field type or
// size; a column whose name makes it special but whose definition does not fit gets a warning.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "toolkit/UserMessage.h"

#include <QString>
#include <optional>

enum class SpecialColumnKind { None, Time, DateTime, LatLong, Date };

class SpecialColumn {
public:
    // The name rule alone: "DATE" and "TIME" in any case, "Lat" and "Long" as written.
    static bool Matches(SpecialColumnKind kind, const QString &sourceField);
    // The warning for a column of that name whose type or size breaks the kind's needs; nothing when
    // the name does not match or the definition fits.
    static std::optional<UserMessage> DefinitionFault(SpecialColumnKind kind, const CDaoFieldInfo &field);
    // The first kind whose name rule matches, tested as validation tests them: time, date-time,
    // position, date.
    static SpecialColumnKind Classify(const QString &sourceField);
    // Characters a text of the kind has: 5, 16, 12, 10 (0 for None).
    static int TextLength(SpecialColumnKind kind);
};
