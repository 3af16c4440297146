// The subsystems above the core, plugged into it: every hook and template factory the core needs.
// Called once, before the application object builds its templates.
#pragma once

void RegisterSubsystems();
