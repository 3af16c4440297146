/*
 * Finds the window a box or dialog belongs to and moves the box over its centre when it is shown.
 * OwnerWindow chooses the owner first; CentredWhenShown, filtering another window's events, and
 * PlacedMessageBox, in its own show handler, then both end in CentreOn. Each keeps the owner in a
 * QPointer, so an owner destroyed meanwhile reads as null and the window is left where it stands.
 */
#include "platform/ui/DialogPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Room a title bar gives its icon and its buttons, in lines of the title's font.
constexpr int kTitleBarLines = 8;

QWidget *MainWindow() {
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(top) && top->isVisible())
            return top;
    return nullptr;
}

} // namespace

// A dialog about to run passes itself as window, so that it is not picked as its own owner.
QWidget *DialogPlacement::OwnerWindow(QWidget *owner, const QWidget *window) {
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window && modal->isVisible())
        return modal;
    if (owner && owner->window() != window && owner->window()->isVisible())
        return owner->window();
    if (QWidget *active = QApplication::activeWindow(); active && active != window)
        return active;
    return MainWindow();
}

void DialogPlacement::CentreOn(QWidget &window, const QWidget *owner) {
    if (!owner || !owner->isVisible())
        return;
    const QRect ownerFrame = owner->frameGeometry();
    QRect placed = window.frameGeometry();
    placed.moveCenter(ownerFrame.center());
    if (const QScreen *screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow: a frame wider than the screen starts at its left edge. With room from 0
        // to 1919, a 400 px wide frame goes from -100 to 0, or from 1700 to 1519.
        placed.moveLeft(
            std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width())));
        placed.moveTop(
            std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height())));
    }
    window.move(placed.topLeft());
}

DialogPlacement::CentredWhenShown::CentredWhenShown(QWidget &window, QWidget *owner)
    : m_window(window), m_owner(owner) {
    window.installEventFilter(this);
}

bool DialogPlacement::CentredWhenShown::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_window && event->type() == QEvent::Show)
        CentreOn(m_window, m_owner);
    return false;
}

// A 120 px title in a font 16 px high gives 120 + 8 * 16 = 248.
int DialogPlacement::TitleWidth(const QWidget &window) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window.windowTitle()) + kTitleBarLines * metrics.height();
}

DialogPlacement::PlacedMessageBox::PlacedMessageBox(Icon icon, const QString &title, const QString &text,
                                                    QWidget *owner)
    : QMessageBox(icon, title, text, QMessageBox::NoButton, owner), m_owner(owner) {}

void DialogPlacement::PlacedMessageBox::showEvent(QShowEvent *event) {
    // The box sizes itself from its layout's minimum each time it lays out again, so the title's width
    // goes into the layout as a row of its own, not onto the window once.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()); grid && !m_titleRow) {
        m_titleRow = new QSpacerItem(TitleWidth(*this), 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->addItem(m_titleRow, grid->rowCount(), 0, 1, grid->columnCount());
    }
    QMessageBox::showEvent(event);
    if (const int needed = TitleWidth(*this); width() < needed)
        setFixedWidth(needed);
    // Centring comes last because it depends on the final width.
    CentreOn(*this, m_owner);
}
