// Copies a field description at the detail level asked for (primary, secondary or all information).
#pragma once

#include "platform/dao/CDaoFieldInfo.h"

void CopyFieldInfo(const CDaoFieldInfo &from, CDaoFieldInfo &to, unsigned options);
