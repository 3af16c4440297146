#include "platform/ui/ContextHelpMode.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {

// The command of what lies under the click: a toolbar button's action, or a menu's item.
QAction *CommandAt(QWidget *widget, const QPoint &globalPos) {
    if (auto *menu = qobject_cast<QMenu *>(widget))
        return menu->actionAt(menu->mapFromGlobal(globalPos));
    if (auto *button = qobject_cast<QToolButton *>(widget))
        return button->defaultAction();
    return nullptr;
}

void CloseMenus() {
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

ContextHelpMode::ContextHelpMode(QWidget *acceleratedWindow, HelpRequest showHelp)
    : m_pAcceleratedWindow(acceleratedWindow), m_showHelp(std::move(showHelp)) {
    qApp->installEventFilter(this);
}

ContextHelpMode::~ContextHelpMode() {
    Leave();
}

void ContextHelpMode::Enter() {
    if (m_bActive)
        return;
    m_bActive = true;
    QApplication::setOverrideCursor(QCursor(Qt::WhatsThisCursor));
}

void ContextHelpMode::Leave() {
    if (!m_bActive)
        return;
    m_bActive = false;
    QApplication::restoreOverrideCursor();
}

bool ContextHelpMode::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ApplicationDeactivate) {
        Leave();
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (!m_bSwallowRelease)
            return false;
        m_bSwallowRelease = false;
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_bActive || qobject_cast<QMenuBar *>(widget))
            return false;
        TakeClick(widget, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return m_bActive ? OnKey(widget, event) : OnHelpKey(widget, event);
    default:
        return false;
    }
}

bool ContextHelpMode::OnKey(QWidget *widget, QEvent *event) {
    // Overriding every shortcut keeps the accelerators from running while the mode is on.
    event->accept();
    const auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() != QEvent::KeyPress || key->key() != Qt::Key_Escape)
        return true;
    Leave();
    // An open menu closes with the mode; nothing else sees the key.
    return !qobject_cast<QMenu *>(widget);
}

bool ContextHelpMode::OnHelpKey(QWidget *widget, QEvent *event) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() != QEvent::KeyPress || key->key() != Qt::Key_F1 ||
        widget->window() == m_pAcceleratedWindow || qobject_cast<QMenu *>(widget->window()))
        return false;
    if (key->modifiers() == Qt::ShiftModifier)
        Enter();
    else if (key->modifiers() == Qt::NoModifier)
        m_showHelp(widget, nullptr);
    else
        return false;
    return true;
}

void ContextHelpMode::TakeClick(QWidget *widget, const QPoint &globalPos) {
    QPointer<QAction> command = CommandAt(widget, globalPos);
    QPointer<QWidget> clicked = widget;
    Leave();
    m_bSwallowRelease = true;
    CloseMenus();
    // After the press is done with: the help may show a box of its own.
    QTimer::singleShot(0, this, [this, clicked, command] {
        if (clicked)
            m_showHelp(clicked, command);
    });
}
