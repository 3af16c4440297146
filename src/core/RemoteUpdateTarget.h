// What a form that the refresh bus may address implements: ending an edit of its main grid before its
// own table is re-queried, and re-querying one of its tables with the form's search and sort.
#pragma once

#include <QObject>
#include <QPointer>

// How RefreshTable treats a table; each switch is off unless named.
struct RefreshOptions {
    bool skipRequery = false;  // the form's own table: its grid is reset without a re-query
    bool resetColumns = false; // the grid goes back to its first column as well as its first record
    bool blockDelete = false;  // the form's own table: the records its search shows are deleted instead
};

class RemoteUpdateTarget {
public:
    virtual void EndEditForRemoteUpdate() = 0;
    // Re-queries the table of slot and resets the grid that shows it; false when the re-query failed.
    virtual bool RefreshTable(int slot, RefreshOptions options) = 0;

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
