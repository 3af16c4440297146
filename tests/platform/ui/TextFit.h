// Measures every text of a window against its frame in the fonts installed here, as a user looking at
// the window would: a label narrower or lower than its text, a button whose label area, less the style's
// margin, is narrower than its label, a radio button or check box narrower than its indicator and text, a
// control reaching out of its window, a text that starts inside a group box and ends outside it, and a
// text that another control lies over. One line of description per text that does not fit; none when all fit.
#pragma once

#include "ScriptedUiHost.h"
#include "platform/ui/CDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

namespace TextFit {

inline QString Describe(const QWidget *control, const QString &text, const QString &fault) {
    return QStringLiteral("\"%1\" (%2): %3")
        .arg(text, QLatin1String(control->metaObject()->className()), fault);
}

// What a push button leaves its label: its label area less the style's margin, so that the text does
// not touch the button's edges.
inline int ButtonTextRoom(const QAbstractButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() -
           button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
}

// A control beside the text that is drawn over it or under it: neither a frame that holds controls, nor
// another static text (lines of one note are stacked closer than their fonts' boxes), nor the text's own
// parent or child.
inline bool Covers(const QWidget &window, const QWidget *other, const QWidget *control) {
    if (other == control || !other->isVisibleTo(&window) || other->isWindow() ||
        qobject_cast<const QGroupBox *>(other) || qobject_cast<const QLabel *>(other) ||
        other->isAncestorOf(control) || control->isAncestorOf(other))
        return false;
    return other->metaObject() != &QFrame::staticMetaObject &&
           other->metaObject() != &QWidget::staticMetaObject;
}

inline QStringList Faults(const QWidget &window) {
    QStringList faults;
    const QRect inside = window.rect();
    const QList<QGroupBox *> frames = window.findChildren<QGroupBox *>();
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        if (control->isHidden() || control->isWindow())
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(control); label && !label->text().isEmpty()) {
            text = label->text();
            const QSize needed = label->fontMetrics().size(0, text);
            const QRect room = label->contentsRect();
            if (needed.width() > room.width())
                faults << Describe(control, text,
                                   QStringLiteral("%1 px wide in %2").arg(needed.width()).arg(room.width()));
            if (needed.height() > room.height())
                faults << Describe(
                    control, text,
                    QStringLiteral("%1 px high in %2").arg(needed.height()).arg(room.height()));
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(control);
                   button && !button->text().isEmpty() && qobject_cast<const QPushButton *>(control)) {
            text = button->text();
            const int needed =
                button->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
            if (needed > ButtonTextRoom(button))
                faults << Describe(
                    control, text,
                    QStringLiteral("%1 px of label in %2").arg(needed).arg(ButtonTextRoom(button)));
        } else if (const auto *toggle = qobject_cast<const QAbstractButton *>(control);
                   toggle && !toggle->text().isEmpty()) {
            // A radio button or check box: its indicator and its text.
            text = toggle->text();
            const int needed = toggle->sizeHint().width();
            if (needed > toggle->width())
                faults << Describe(control, text,
                                   QStringLiteral("%1 px wide in %2").arg(needed).arg(toggle->width()));
        } else {
            continue;
        }
        const QRect where(control->mapTo(&window, QPoint(0, 0)), control->size());
        if (!inside.contains(where))
            faults << Describe(control, text, QStringLiteral("reaches out of its window"));
        for (const QWidget *other : window.findChildren<QWidget *>()) {
            if (Covers(window, other, control) &&
                QRect(other->mapTo(&window, QPoint(0, 0)), other->size()).intersects(where))
                faults << Describe(control, text,
                                   QStringLiteral("lies under or over a %1")
                                       .arg(QLatin1String(other->metaObject()->className())));
        }
        for (const QGroupBox *frame : frames) {
            const QRect framed(frame->mapTo(&window, QPoint(0, 0)), frame->size());
            if (framed.contains(where.topLeft()) && !framed.contains(where))
                faults << Describe(control, text, QStringLiteral("runs out of its frame"));
        }
    }
    return faults;
}

// Shows the dialog through the scripted host, measures it as shown and closes it with that button.
inline QStringList FaultsAsShown(CDialog &dialog, const QString &closeButton) {
    QStringList faults;
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &shown) {
        faults = Faults(shown);
        ScriptedUiHost::PressButton(shown, closeButton);
    });
    dialog.DoModal();
    return faults;
}

} // namespace TextFit
