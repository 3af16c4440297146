// A test seam in the table-design steps: a hook that tests install runs before each step of a rebuild
// or rename and may throw there, so a failure can be placed at every step. Unset outside tests.
#pragma once

#include <QString>

#include <functional>

namespace DesignFaultSeam {

using Hook = std::function<void(const QString &step)>;

// Installs hook (an empty one removes it) and returns the one it replaces.
Hook Install(Hook hook);
void Reach(const QString &step);

} // namespace DesignFaultSeam
