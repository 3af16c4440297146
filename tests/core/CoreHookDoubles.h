// Every seam of the core filled with a stand-in, for tests that run the core without the subsystems above
// it (the finished program fills them all, and start-up reports any left empty). The hooks do nothing or
// answer as set here; the nine templates' factories note which template was asked and make no document.
// What the hooks held before comes back when the doubles go; the factories are removed again.
#pragma once

#include "core/CoreHooks.h"

#include <vector>

class CoreHookDoubles {
public:
    CoreHookDoubles();
    ~CoreHookDoubles();
    CoreHookDoubles(const CoreHookDoubles &) = delete;
    CoreHookDoubles &operator=(const CoreHookDoubles &) = delete;

    // The templates whose factory was asked for a document, by id, in order.
    const std::vector<UINT> &Opened() const { return m_opened; }
    // The slots the column editor was asked for, and what it answers.
    const std::vector<int> &Reconfigured() const { return m_reconfigured; }
    void SetReconfigureAnswer(bool changed) { m_reconfigureAnswer = changed; }

private:
    CoreHooks m_saved;
    std::vector<UINT> m_opened;
    std::vector<int> m_reconfigured;
    bool m_reconfigureAnswer = false;
};
