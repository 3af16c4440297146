/*
 * Carries out each user action by running a command-line tool as a child process on the display
 * named in m_display. Calls pass through RunTool, which blocks until the tool ends and hands back
 * its trimmed output and, on request, its success. Methods that wait for a window or a size poll
 * with repeated runs and sleeps. Nothing is cached between calls, so window ids and geometry are
 * as fresh as the last query.
 */
#include "DesktopDriver.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

// The search path is looked through on each call; an empty result means the tool is not installed.
QString XdotoolPath() {
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

QString XwininfoPath() {
    return QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
}

} // namespace

bool DesktopDriver::IsInstalled() {
    return !XdotoolPath().isEmpty();
}

QString DesktopDriver::Run(const QStringList &arguments, bool *ok) const {
    return RunTool(XdotoolPath(), arguments, ok);
}

QString DesktopDriver::RunTool(const QString &program, const QStringList &arguments, bool *ok) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DISPLAY is set in the child's environment only, so the test process keeps its own display
    // and drivers for several displays can coexist.
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // A tool that cannot start or still runs after ten seconds counts as failed; in the latter
    // case the QProcess destructor kills it on return.
    const bool finished = tool.waitForFinished(10000);
    if (ok)
        *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    // Output is returned even after a failure, so a caller that must tell the two apart has to
    // pass ok.
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QStringList DesktopDriver::Search(const QString &option, const QString &pattern) const {
    // Success is not asked for: no match and a tool that cannot start both end as an empty list.
    const QString output = Run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), option, pattern});
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList DesktopDriver::VisibleWindows(const QString &titlePattern) const {
    return Search(QStringLiteral("--name"), titlePattern);
}

QStringList DesktopDriver::VisibleWindowsOfClass(const QString &classPattern) const {
    return Search(QStringLiteral("--class"), classPattern);
}

QString DesktopDriver::WaitForWindow(const QString &titlePattern, int timeoutMs, int pollMs) const {
    QElapsedTimer clock;
    clock.start();
    // The first look comes before the clock is checked, so a zero timeout still searches once. The
    // wait can overrun timeoutMs by a sleep and a run of the tool.
    do {
        const QStringList windows = VisibleWindows(titlePattern);
        if (!windows.isEmpty())
            return windows.last();
        QThread::msleep(pollMs);
    } while (clock.elapsed() < timeoutMs);
    return {};
}

QString DesktopDriver::WindowTitle(const QString &window) const {
    return Run({QStringLiteral("getwindowname"), window});
}

QRect DesktopDriver::WindowGeometry(const QString &window) const {
    if (!XwininfoPath().isEmpty())
        return PlaceOnScreen(window);
    bool ok = false;
    // --shell prints X=, Y=, WIDTH= and HEIGHT= lines.
    const QString output = Run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &ok);
    if (!ok)
        return {};
    QMap<QString, int> values;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "WIDTH=640" is stored as WIDTH and 640; a line without a name before the sign is
        // skipped. A missing key later reads as 0.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
            values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT"))};
}

// xdotool adds a managed window's place in its window manager's frame to its place on the screen;
// xwininfo tells the place on the screen alone.
QRect DesktopDriver::PlaceOnScreen(const QString &window) const {
    bool ok = false;
    const QString output = RunTool(XwininfoPath(), {QStringLiteral("-id"), window}, &ok);
    if (!ok)
        return {};
    QMap<QString, int> values;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // "Width: 640" is stored as Width and 640. Lines whose value is not a number become 0,
        // which does no harm since only the four names below are read.
        if (colon > 0)
            values.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed().toInt());
    }
    return {values.value(QStringLiteral("Absolute upper-left X")),
            values.value(QStringLiteral("Absolute upper-left Y")), values.value(QStringLiteral("Width")),
            values.value(QStringLiteral("Height"))};
}

bool DesktopDriver::ResizeWindow(const QString &window, const QSize &size, int timeoutMs) const {
    bool ok = false;
    Run({QStringLiteral("windowsize"), window, QString::number(size.width()), QString::number(size.height())},
        &ok);
    QElapsedTimer clock;
    clock.start();
    // The size is polled because the tool can return before the window has taken it. The match
    // must be exact, and a failed windowsize skips the wait and returns false.
    while (ok && WindowGeometry(window).size() != size) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return ok;
}

bool DesktopDriver::PressKeys(const QString &window, const QStringList &keys) const {
    bool ok = false;
    // Focus is set in a run of its own; the pause before the first key then gives it time to
    // settle.
    Run({QStringLiteral("windowfocus"), window}, &ok);
    return ok && PressKeysWhereFocused(keys);
}

bool DesktopDriver::PressKeysWhereFocused(const QStringList &keys) const {
    bool ok = true;
    for (const QString &key : keys) {
        // Each key on its own, with a pause, so a menu has opened before its item is chosen.
        QThread::msleep(300);
        Run({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key}, &ok);
        if (!ok)
            return false;
    }
    return true;
}

bool DesktopDriver::TypeText(const QString &window, const QString &text) const {
    bool ok = false;
    Run({QStringLiteral("windowfocus"), window}, &ok);
    if (!ok)
        return false;
    // Lets the focus change take effect, or the first characters could go to another window.
    QThread::msleep(300);
    // The delay is in milliseconds per keystroke, so 100 characters take about two seconds of the
    // ten RunTool allows.
    Run({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
         QStringLiteral("20"), text},
        &ok);
    return ok;
}

bool DesktopDriver::PressKeyAtOnce(const QString &window, const QString &key) const {
    bool ok = false;
    // Both commands are chained in one process, which avoids the 300 ms pause of PressKeys and a
    // second process start.
    Run({QStringLiteral("windowfocus"), window, QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
         key},
        &ok);
    return ok;
}

bool DesktopDriver::PressLockKey(const QString &window, const QString &key) const {
    bool ok = false;
    // Window 0 is X11's None: focusing it leaves no window with the keyboard focus.
    Run({QStringLiteral("windowfocus"), window.isEmpty() ? QStringLiteral("0") : window,
         QStringLiteral("key"), key},
        &ok);
    return ok;
}

bool DesktopDriver::Click(const QPoint &point) const {
    bool ok = false;
    // With --sync the click waits until the pointer has moved, so it lands on the new point. A
    // pointer already standing there may keep the tool waiting until RunTool gives up, so move it
    // elsewhere first.
    Run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
         QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")},
        &ok);
    return ok;
}

bool DesktopDriver::MovePointer(const QPoint &point) const {
    bool ok = false;
    // The same --sync wait applies here: on success the pointer has already moved when this
    // returns.
    Run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
         QString::number(point.y())},
        &ok);
    return ok;
}
