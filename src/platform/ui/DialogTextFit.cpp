/*
 * Measures texts with the fonts the widgets really use and enlarges labels, buttons and dialogs to
 * suit. SpreadToTexts handles a whole layout: it collects the shown children, takes one factor
 * from the tightest of them, stretches them all by it and lets GrowToChildren enlarge the dialog.
 * FitRow handles a single row through WidenToText and leaves the dialog's size alone.
 */
#include "platform/ui/DialogTextFit.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace DialogTextFit {

QLabel *AddStaticText(QWidget *dialog, const QString &text, QPoint topLeft, COLORREF colour,
                      const QFont *font) {
    auto *label = new QLabel(text, dialog);
    if (font)
        label->setFont(*font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ToQColor(colour));
    label->setPalette(colours);
    // The size hint depends on the font, so the font has to be set before this.
    label->setGeometry(QRect(topLeft, label->sizeHint()));
    return label;
}

namespace {

// The width a button needs for its label: what its label area lacks, added to its width. The label
// keeps the style's margin, so that it does not touch the button's edges.
int ButtonNeeds(const QPushButton *button) {
    // With a 75 px button whose contents take 69 px and a margin of 6, room is 63; an 80 px label
    // lacks 17, so the result is 92.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() -
                     button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const int label =
        button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
    return button->width() + std::max(0, label - room);
}

// Line breaks in the text count: the width is that of the longest line, the height that of all
// lines.
QSize LabelNeeds(const QLabel *label) {
    return label->fontMetrics().size(0, label->text());
}

QList<QWidget *> ShownChildren(QWidget *dialog) {
    QList<QWidget *> shown;
    // Tests isHidden rather than isVisible, as children of a dialog not yet shown are not visible
    // either.
    for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && !child->isWindow())
            shown << child;
    return shown;
}

// A 40 px label needing 50 asks for 1.25 and a 60 px button needing 66 for 1.1, so the result is
// 1.25. Starting at 1.0 means a layout is never shrunk.
double SpreadNeeded(const QList<QWidget *> &children) {
    double factor = 1.0;
    for (const QWidget *child : children) {
        if (const auto *label = qobject_cast<const QLabel *>(child); label && !label->text().isEmpty()) {
            const int room = label->contentsRect().width();
            if (room > 0)
                factor = std::max(factor, LabelNeeds(label).width() / double(room));
        } else if (const auto *button = qobject_cast<const QPushButton *>(child);
                   button && button->width() > 0) {
            factor = std::max(factor, ButtonNeeds(button) / double(button->width()));
        }
    }
    return factor;
}

} // namespace

void SpreadToTexts(QWidget *dialog) {
    const QList<QWidget *> children = ShownChildren(dialog);
    const double factor = SpreadNeeded(children);
    for (QWidget *child : children) {
        QRect spread = child->geometry();
        // Widths round up so that the tightest text still fits: at 1.25, x 10 and width 41 become
        // 13 and 52.
        if (factor > 1.0)
            spread = QRect(qRound(spread.x() * factor), spread.y(), int(std::ceil(spread.width() * factor)),
                           spread.height());
        if (const auto *label = qobject_cast<const QLabel *>(child)) {
            const int frame = label->height() - label->contentsRect().height();
            spread.setHeight(std::max(spread.height(), LabelNeeds(label).height() + frame));
        }
        child->setGeometry(spread);
    }
    GrowToChildren(dialog);
}

void WidenToText(QWidget *control) {
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        control->resize(ButtonNeeds(button), control->height());
        return;
    }
    control->resize(control->size().expandedTo(control->sizeHint()));
}

// The row must be listed from left to right. If the first control grows from 50 to 62 px, the next
// moves from x 70 to 82.
void FitRow(const QList<QWidget *> &row) {
    int shift = 0;
    for (QWidget *control : row) {
        control->move(control->x() + shift, control->y());
        const int before = control->width();
        WidenToText(control);
        shift += control->width() - before;
    }
}

void GrowToChildren(QWidget *dialog, int margin) {
    QSize needed = dialog->size();
    for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || child->isWindow())
            continue;
        // QRect::right() is the last pixel inside, hence the + 1.
        needed = needed.expandedTo(
            QSize(child->geometry().right() + 1 + margin, child->geometry().bottom() + 1 + margin));
    }
    if (needed == dialog->size())
        return;
    // Equal minimum and maximum sizes mean a fixed size, which a plain resize could not exceed.
    if (dialog->minimumSize() == dialog->maximumSize())
        dialog->setFixedSize(needed);
    else
        dialog->resize(needed);
}

} // namespace DialogTextFit
