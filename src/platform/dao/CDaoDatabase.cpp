#include "platform/dao/CDaoDatabase.h"
