#include "platform/dao/CDaoRecordset.h"
