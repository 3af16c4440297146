#include "platform/dao/CDaoTableDef.h"
