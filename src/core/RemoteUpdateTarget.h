// What a form that the refresh bus may address implements: ending an edit of its main grid before its
// own table is re-queried, and re-querying one of its tables with the form's search and sort.
#pragma once

#include <QObject>
#include <QPointer>

class RemoteUpdateTarget {
public:
    virtual void EndEditForRemoteUpdate() = 0;
    // Re-queries the table of slot and resets the grid that shows it; false when the re-query failed.
    virtual bool RefreshTable(int slot, bool skipRequery, bool resetColumns, bool bDelete) = 0;

protected:
    ~RemoteUpdateTarget() = default;
};

// A recorded refresh target that reads null once its view object is gone.
class RemoteUpdateTargetPtr {
public:
    void Set(QObject *view, RemoteUpdateTarget *target) {
        m_pView = view;
        m_pTarget = target;
    }
    void Clear() { Set(nullptr, nullptr); }
    RemoteUpdateTarget *Get() const { return m_pView ? m_pTarget : nullptr; }
    QObject *View() const { return m_pView ? m_pView.data() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    QPointer<QObject> m_pView;
    RemoteUpdateTarget *m_pTarget = nullptr;
};
