// The framework's context help mode (Shift+F1, the toolbar's "?"): while it is on, the cursor shows the help
// arrow, and the next command chosen is handed to the help instead of running: the click on a widget (its
// button does not press), on a toolbar button, on a menu item or on a command of the menu bar itself, the
// key of a shortcut, the Return or letter that chooses a menu item. A menu of the bar still opens, by click
// or by its Alt key, so that one of its items can be chosen for help. The wheel and the second click of a
// double-click do nothing either. Esc leaves the mode, and so does a box or dialog that opens while it is
// on. Watching every event of the program, it also answers F1 and Shift+F1 in the windows that have no
// accelerators of their own (the dialogs), which only the main window's accelerators answer otherwise.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWidget;

class ContextHelpMode : public QObject {
public:
    // The widget clicked or pressed F1 in, and the command of the toolbar button, menu item or shortcut
    // chosen (null for anything else).
    using HelpRequest = std::function<void(QWidget *widget, QAction *command)>;

    // The main window's accelerators answer F1 and Shift+F1 in it.
    ContextHelpMode(QWidget *acceleratedWindow, HelpRequest showHelp);
    ~ContextHelpMode() override;

    void Enter();
    void Leave();
    bool IsActive() const { return m_bActive; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool OnPress(QWidget *widget, const QMouseEvent *event);
    bool OnDoubleClick(QWidget *widget, const QMouseEvent *event);
    bool OnRelease(QWidget *widget, const QMouseEvent *event);
    bool OnKey(QWidget *widget, QKeyEvent *key);
    bool OnMenuKey(QMenu *menu, QKeyEvent *key);
    bool OnHelpKey(QWidget *widget, QEvent *event);
    // Ends the mode, then asks for the help of what was chosen once the event has been dealt with.
    void TakeChoice(QWidget *widget, QAction *command);

    QPointer<QWidget> m_pAcceleratedWindow;
    HelpRequest m_showHelp;
    bool m_bActive = false;
    // The release of the press the mode took goes nowhere either. A window that closed or a box that
    // opened under the pointer may keep it from ever coming: the next press gives the flag up.
    bool m_bSwallowRelease = false;
    // So does the second press of a double-click on it, which comes as a double-click of its own.
    bool m_bSwallowDoubleClick = false;
};
