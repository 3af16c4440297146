/*
 * Runs the setup, master-form, order and report registrations one after another, without returning
 * a result.
 */
#include "app/Subsystems.h"

#include "forms/master/MasterForms.h"
#include "forms/orders/OrderForms.h"
#include "reports/ReportsSubsystem.h"
#include "setups/SetupCommands.h"

void RegisterSubsystems() {
    SetupCommands::RegisterSetupHooks();
    RegisterMasterForms();
    OrderForms::RegisterFactories();
    RegisterReportHooks();
}
