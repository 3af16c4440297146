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

// The menu item under a point of the menu, when it is a command and not a submenu or a separator.
QAction *MenuCommandAt(QMenu *menu, const QPoint &globalPos) {
    QAction *item = menu->actionAt(menu->mapFromGlobal(globalPos));
    return item && !item->menu() && !item->isSeparator() ? item : nullptr;
}

void CloseMenus() {
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

QKeySequence KeysOf(const QKeyEvent *key) {
    return QKeySequence(key->keyCombination());
}

// The command of the window a shortcut key runs: an accelerator, a menu item's key, a window key.
QAction *ShortcutCommand(const QWidget *window, const QKeySequence &keys) {
    for (QAction *action : window->findChildren<QAction *>())
        if (action->shortcuts().contains(keys))
            return action;
    return nullptr;
}

// The item whose underlined letter is keys, as the menu bar (Alt and the letter) or an open menu (the
// letter alone) answers it.
QAction *MnemonicItem(const QList<QAction *> &items, const QKeySequence &keys) {
    for (QAction *item : items)
        if (!item->isSeparator() && QKeySequence::mnemonic(item->text()) == keys)
            return item;
    return nullptr;
}

QAction *MenuBarMnemonic(const QWidget *window, const QKeySequence &keys) {
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>())
        if (QAction *item = MnemonicItem(bar->actions(), keys))
            return item;
    return nullptr;
}

bool IsMenuNavigation(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool IsChoosingKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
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
    switch (event->type()) {
    case QEvent::ApplicationDeactivate:
    // A box or dialog that opens gets its clicks and keys, and the pointer back.
    case QEvent::WindowBlocked:
        Leave();
        return false;
    default:
        break;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        return OnRelease(widget, static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonPress:
        m_bSwallowRelease = false;
        m_bSwallowDoubleClick = false;
        return m_bActive && OnPress(widget, static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        return OnDoubleClick(widget, static_cast<QMouseEvent *>(event));
    // A wheel scrolls, and on a grid's record bar moves records; the context menu of a right-click
    // taken follows its press.
    case QEvent::Wheel:
        return m_bActive;
    case QEvent::ContextMenu:
        return m_bActive || m_bSwallowRelease;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return m_bActive ? OnKey(widget, static_cast<QKeyEvent *>(event)) : OnHelpKey(widget, event);
    default:
        return false;
    }
}

bool ContextHelpMode::OnPress(QWidget *widget, const QMouseEvent *event) {
    const QPoint globalPos = event->globalPosition().toPoint();
    QAction *command = CommandAt(widget, globalPos);
    if (auto *bar = qobject_cast<QMenuBar *>(widget)) {
        command = bar->actionAt(bar->mapFromGlobal(globalPos));
        // A menu of the bar opens, so that one of its items can be clicked for help.
        if (command && command->menu())
            return false;
    }
    TakeChoice(widget, command);
    m_bSwallowRelease = true;
    m_bSwallowDoubleClick = true;
    return true;
}

// The second press of a double-click whose first press the mode took would run after the mode ended.
bool ContextHelpMode::OnDoubleClick(QWidget *widget, const QMouseEvent *event) {
    m_bSwallowRelease = false;
    if (m_bSwallowDoubleClick) {
        m_bSwallowDoubleClick = false;
        m_bSwallowRelease = true;
        return true;
    }
    return m_bActive && OnPress(widget, event);
}

bool ContextHelpMode::OnRelease(QWidget *widget, const QMouseEvent *event) {
    if (m_bSwallowRelease) {
        m_bSwallowRelease = false;
        return true;
    }
    // A menu opened by a press on the bar runs the item the button is let go on.
    auto *menu = qobject_cast<QMenu *>(widget);
    QAction *item = m_bActive && menu ? MenuCommandAt(menu, event->globalPosition().toPoint()) : nullptr;
    if (!item)
        return false;
    TakeChoice(widget, item);
    return true;
}

bool ContextHelpMode::OnKey(QWidget *widget, QKeyEvent *key) {
    if (key->key() == Qt::Key_Escape) {
        key->accept();
        if (key->type() != QEvent::KeyPress)
            return true;
        Leave();
        // An open menu closes with the mode; nothing else sees the key.
        return !qobject_cast<QMenu *>(widget);
    }
    if (auto *menu = qobject_cast<QMenu *>(widget))
        return OnMenuKey(menu, key);
    const QKeySequence keys = KeysOf(key);
    QAction *barItem = MenuBarMnemonic(widget->window(), keys);
    // Its menu opens, for an item of it to be chosen.
    if (barItem && barItem->menu())
        return false;
    // Overriding every shortcut keeps the accelerators from running while the mode is on.
    key->accept();
    if (key->type() != QEvent::KeyPress)
        return true;
    if (QAction *command = barItem ? barItem : ShortcutCommand(widget->window(), keys))
        TakeChoice(widget, command);
    return true;
}

bool ContextHelpMode::OnMenuKey(QMenu *menu, QKeyEvent *key) {
    if (IsMenuNavigation(key->key()))
        return false;
    QAction *item = IsChoosingKey(key->key())
                        ? menu->activeAction()
                        : MnemonicItem(menu->actions(), QKeySequence(Qt::ALT | key->key()));
    if (item && item->menu())
        return false;
    key->accept();
    if (item && key->type() == QEvent::KeyPress)
        TakeChoice(menu, item);
    return true;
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

void ContextHelpMode::TakeChoice(QWidget *widget, QAction *command) {
    QPointer<QAction> chosen = command;
    QPointer<QWidget> where = widget;
    Leave();
    CloseMenus();
    // After the event is done with: the help may show a box of its own.
    QTimer::singleShot(0, this, [this, where, chosen] {
        if (where)
            m_showHelp(where, chosen);
    });
}
