// A test seam in the table-design steps and the compaction: a hook that tests install runs before each
// step of a rebuild or rename (and before a compacted copy is renamed in) and may throw or act there, so
// a failure or another client's write can be placed at every step. Unset outside tests.
#pragma once

#include <QString>

#include <functional>

namespace DesignFaultSeam {

using Hook = std::function<void(const QString &step)>;

// Installs hook (an empty one removes it) and returns the one it replaces.
Hook Install(Hook hook);
void Reach(const QString &step);

} // namespace DesignFaultSeam
