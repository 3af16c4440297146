// The checks every table design call makes of a name and a field description.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"

#include <QString>

namespace FieldNormaliser {

// Throws unless the name is 1 to 64 characters without a leading blank and none of . ! ` [ ].
void CheckName(const QString &name, const char *what);
// The description as the engine keeps it: fixed sizes and attributes filled in, the rule checked.
CDaoFieldInfo Normalised(const CDaoFieldInfo &requested, const QString &table);

} // namespace FieldNormaliser
