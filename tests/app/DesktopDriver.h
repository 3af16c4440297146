// Drives a program on an X display the way a user would, through xdotool: finds its windows by title
// and types into them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class DesktopDriver {
public:
    explicit DesktopDriver(QString display) : m_display(std::move(display)) {}

    static bool IsInstalled();
    // The id of a visible window whose title matches the pattern, looking every pollMs for up to
    // timeoutMs; empty when none appeared.
    QString WaitForWindow(const QString &titlePattern, int timeoutMs, int pollMs = 100) const;
    // Visible windows whose title matches the pattern.
    QStringList VisibleWindows(const QString &titlePattern) const;
    // Visible windows whose class matches the pattern: popup menus too, which carry no title.
    QStringList VisibleWindowsOfClass(const QString &classPattern) const;
    QString WindowTitle(const QString &window) const;
    // The window's place on the screen and its size, inside a window manager's frame too; empty when
    // the tools cannot tell.
    QRect WindowGeometry(const QString &window) const;
    // Sizes a top-level window as dragging its border would (openbox lets it; with no window manager
    // there is none to refuse), and waits up to timeoutMs for it to take the size; false when it did
    // not.
    bool ResizeWindow(const QString &window, const QSize &size, int timeoutMs = 30000) const;
    // Gives the window the keyboard focus (past any window manager) and presses the keys in turn.
    bool PressKeys(const QString &window, const QStringList &keys) const;
    // Presses the keys in turn wherever the keyboard focus is: to see where the program left it.
    bool PressKeysWhereFocused(const QStringList &keys) const;
    // Gives the window the keyboard focus and types the text as keystrokes.
    bool TypeText(const QString &window, const QString &text) const;
    // Moves the pointer to a point of the screen and clicks the left button there.
    bool Click(const QPoint &point) const;
    // Moves the pointer to a point of the screen.
    bool MovePointer(const QPoint &point) const;
    // Focuses the window and presses one key in a single run of the tool, without pausing: for timing.
    bool PressKeyAtOnce(const QString &window, const QString &key) const;
    // Presses a lock key on the desktop's keyboard while the window has the focus, or while no window
    // of the display has it for an empty window; the modifiers are left alone, since clearing them
    // would turn the lock keys too.
    bool PressLockKey(const QString &window, const QString &key) const;

private:
    QString Run(const QStringList &arguments, bool *ok = nullptr) const;
    QString RunTool(const QString &program, const QStringList &arguments, bool *ok) const;
    QRect PlaceOnScreen(const QString &window) const;
    QStringList Search(const QString &option, const QString &pattern) const;

    QString m_display;
};
