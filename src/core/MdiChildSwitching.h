// What a desktop's MDI framework gives every child window besides the program's own commands: Ctrl+F4
// closes the active child, Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous one, a child that
// closes hands the activation back to the one active before it, and the main title names the active
// child while it is maximized.
#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

class MdiChildSwitching : public QObject {
public:
    MdiChildSwitching(QMainWindow &frame, QMdiArea &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddKey(QKeyCombination keys, void (QMdiArea::*slot)());
    void OnActivated(QMdiSubWindow *window);
    static void LeaveCloseKeyToFrame(QMdiSubWindow &window);
    void ShowActiveChildInTitle(QMdiSubWindow *active);
    // The visible child activated last before window.
    QMdiSubWindow *PreviousOf(QMdiSubWindow *window) const;

    QMainWindow &m_frame;
    QMdiArea &m_area;
    // The active child whose close was asked for (it may still refuse), and the child to activate
    // when it is gone.
    QPointer<QMdiSubWindow> m_closing;
    QPointer<QMdiSubWindow> m_activateAfterClose;
};
