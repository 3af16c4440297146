/*
 * Hands pasted or dropped data to QPlainTextEdit only when it offers a format; null counts as
 * empty.
 */
#include "platform/ui/PlainTextBox.h"

#include <QMimeData>

bool HoldsAnyFormat(const QMimeData *source) {
    return source && !source->formats().isEmpty();
}

void PlainTextBox::insertFromMimeData(const QMimeData *source) {
    if (HoldsAnyFormat(source))
        QPlainTextEdit::insertFromMimeData(source);
}
