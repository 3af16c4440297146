#include "core/MdiChildSwitching.h"

#include "core/CommandIds.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {
constexpr QKeyCombination kCloseKey = Qt::CTRL | Qt::Key_F4;
} // namespace

MdiChildSwitching::MdiChildSwitching(QMainWindow &frame, QMdiArea &area,
                                     std::function<void(UINT)> beforeCommand)
    : m_frame(frame), m_area(area), m_beforeCommand(std::move(beforeCommand)) {
    AddKey(kCloseKey, SC_CLOSE, [this] { m_area.closeActiveSubWindow(); });
    AddKey(Qt::CTRL | Qt::Key_F6, SC_NEXTWINDOW, [this] { m_area.activateNextSubWindow(); });
    AddKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F6, SC_PREVWINDOW, [this] { m_area.activatePreviousSubWindow(); });
    connect(&m_area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow *window) { OnActivated(window); });
}

void MdiChildSwitching::AddKey(QKeyCombination keys, UINT command, std::function<void()> run) {
    auto *action = new QAction(&m_frame);
    action->setObjectName(QString::number(command));
    action->setShortcut(QKeySequence(keys));
    connect(action, &QAction::triggered, &m_area, [this, command, run = std::move(run)] {
        m_beforeCommand(command);
        run();
    });
    m_frame.addAction(action);
}

void MdiChildSwitching::OnActivated(QMdiSubWindow *window) {
    if (window) {
        window->installEventFilter(this);
        LeaveCloseKeyToFrame(*window);
    }
    ShowActiveChildInTitle(window);
}

// The toolkit names a maximized child at the end of the main title, " - [name]", and keeps it there,
// watching the title, while a child in its normal size is the active one: the title names the active
// child when it is maximized, and none otherwise.
void MdiChildSwitching::ShowActiveChildInTitle(QMdiSubWindow *active) {
    QString title = m_frame.windowTitle();
    const qsizetype named = title.lastIndexOf(QStringLiteral(" - ["));
    if (named >= 0 && title.endsWith(QLatin1Char(']')))
        title.truncate(named);
    const bool maximized = active && active->isMaximized();
    for (QMdiSubWindow *child : m_area.subWindowList())
        if (child != active && child->isMaximized())
            m_frame.removeEventFilter(child);
    if (maximized)
        title += QStringLiteral(" - [%1]").arg(active->windowTitle());
    if (title != m_frame.windowTitle())
        m_frame.setWindowTitle(title);
}

// The toolkit gives each child's window menu keys of its own, Ctrl+F4 for Close on some desktops only,
// and answers them anywhere in the main window: with two children open a key was everybody's and did
// nothing. Ctrl+F4 is the frame's, for the active child; the other keys belong to the child with the
// focus.
void MdiChildSwitching::LeaveCloseKeyToFrame(QMdiSubWindow &window) {
    QMenu *menu = window.systemMenu();
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        keys.removeAll(QKeySequence(kCloseKey));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
}

bool MdiChildSwitching::eventFilter(QObject *watched, QEvent *event) {
    auto *window = qobject_cast<QMdiSubWindow *>(watched);
    // The closing child is deactivated before it hides, and the focus would then go on to the window
    // made first: the one active before it is chosen while the history still says which.
    if (window && event->type() == QEvent::Close) {
        m_closing = window == m_area.activeSubWindow() ? window : nullptr;
        m_activateAfterClose = m_closing ? PreviousOf(window) : nullptr;
    } else if (window && event->type() == QEvent::Hide && window == m_closing) {
        m_closing = nullptr;
        if (m_activateAfterClose && m_activateAfterClose->isVisible())
            m_area.setActiveSubWindow(m_activateAfterClose);
    }
    return QObject::eventFilter(watched, event);
}

QMdiSubWindow *MdiChildSwitching::PreviousOf(QMdiSubWindow *window) const {
    const QList<QMdiSubWindow *> history = m_area.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it)
        if (*it != window && (*it)->isVisible())
            return *it;
    return nullptr;
}
