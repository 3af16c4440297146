// What a desktop's MDI framework gives every child window besides the program's own commands: Ctrl+F4
// closes the active child, Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous one, a child that
// closes hands the activation back to the one active before it, and the main title names the active
// child while it is maximized. The keys are commands of the frame: the active form hears of each before it
// runs, and help mode finds each by its command id.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

#include <functional>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

class MdiChildSwitching : public QObject {
public:
    // beforeCommand is told of each key's command before it runs.
    MdiChildSwitching(QMainWindow &frame, QMdiArea &area, std::function<void(UINT)> beforeCommand);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddKey(QKeyCombination keys, UINT command, std::function<void()> run);
    void OnActivated(QMdiSubWindow *window);
    static void LeaveCloseKeyToFrame(QMdiSubWindow &window);
    void ShowActiveChildInTitle(QMdiSubWindow *active);
    // The visible child activated last before window.
    QMdiSubWindow *PreviousOf(QMdiSubWindow *window) const;

    QMainWindow &m_frame;
    QMdiArea &m_area;
    std::function<void(UINT)> m_beforeCommand;
    // The active child whose close was asked for (it may still refuse), and the child to activate
    // when it is gone.
    QPointer<QMdiSubWindow> m_closing;
    QPointer<QMdiSubWindow> m_activateAfterClose;
};
