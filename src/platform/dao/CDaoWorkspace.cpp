#include "platform/dao/CDaoWorkspace.h"
