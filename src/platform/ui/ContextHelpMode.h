// The framework's context help mode (Shift+F1, the toolbar's "?"): while it is on, the cursor shows
// the help arrow, and the next click is taken from the widget under it (its button does not press,
// its menu item does not run) and handed to the help instead; Esc leaves the mode. A click on the menu
// bar still opens its menu, so that a menu item can be clicked for help. Watching every event of the
// program, it also answers F1 and Shift+F1 in the windows that have no accelerators of their own (the
// dialogs), which only the main window's accelerators answer otherwise.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;

class ContextHelpMode : public QObject {
public:
    // The widget clicked or pressed F1 in, and the command of the toolbar button or menu item clicked
    // (null for anything else).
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
    bool OnKey(QWidget *widget, QEvent *event);
    bool OnHelpKey(QWidget *widget, QEvent *event);
    // Takes the click and asks for the help of what was clicked once the event has been dealt with.
    void TakeClick(QWidget *widget, const QPoint &globalPos);

    QPointer<QWidget> m_pAcceleratedWindow;
    HelpRequest m_showHelp;
    bool m_bActive = false;
    // The release of the click the mode took goes nowhere either.
    bool m_bSwallowRelease = false;
};
