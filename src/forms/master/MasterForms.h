// The five master-data forms' document factories, registered at start-up before the templates exist.
#pragma once

void RegisterMasterForms();
