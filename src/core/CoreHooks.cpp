#include "core/CoreHooks.h"

CoreHooks &GetCoreHooks() {
    static CoreHooks hooks;
    return hooks;
}
