#include "platform/ui/DialogTextFit.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace DialogTextFit {

QLabel *AddStaticText(QWidget *dialog, const QString &text, QPoint topLeft, COLORREF colour,
                      const QFont *font) {
    auto *label = new QLabel(text, dialog);
    if (font)
        label->setFont(*font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ToQColor(colour));
    label->setPalette(colours);
    label->setGeometry(QRect(topLeft, label->sizeHint()));
    return label;
}

namespace {

// The width a button needs for its label: what its label area lacks, added to its width.
int ButtonNeeds(const QPushButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    const int label =
        button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
    return button->width() + std::max(0, label - room);
}

} // namespace

void WidenToText(QWidget *control) {
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        control->resize(ButtonNeeds(button), control->height());
        return;
    }
    control->resize(control->size().expandedTo(control->sizeHint()));
}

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
        needed = needed.expandedTo(
            QSize(child->geometry().right() + 1 + margin, child->geometry().bottom() + 1 + margin));
    }
    if (needed == dialog->size())
        return;
    if (dialog->minimumSize() == dialog->maximumSize())
        dialog->setFixedSize(needed);
    else
        dialog->resize(needed);
}

} // namespace DialogTextFit
