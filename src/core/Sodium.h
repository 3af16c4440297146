// libsodium must be started once before any of its calls.
#pragma once

void EnsureSodium();
