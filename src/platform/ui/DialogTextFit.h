// Static texts and buttons sized by the real metrics of the fonts installed here: the dialog-unit
// frames of the layouts were made for a narrower dialog font, so a text is given the width it needs and
// its dialog grows to hold it.
#pragma once

#include "platform/ui/Colors.h"

#include <QList>
#include <QPoint>
#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace DialogTextFit {

// A static text at topLeft, exactly as wide and high as the text needs in font (the dialog's own font
// without one).
QLabel *AddStaticText(QWidget *dialog, const QString &text, QPoint topLeft, COLORREF colour,
                      const QFont *font = nullptr);
// Widens a button whose label area is narrower than its label, or a label smaller than its text (it
// grows down too); the top left corner stays.
void WidenToText(QWidget *control);
// Widens each control of a row to its text, moving the ones after it right so that the gaps between
// them stay.
void FitRow(const QList<QWidget *> &row);
// Widens the whole layout across by the factor its most crowded static text or button needs, so that
// columns of labels and controls stay aligned; texts get the height their font needs too. The dialog
// grows to hold its children.
void SpreadToTexts(QWidget *dialog);
// Grows the dialog (its fixed size, when it has one) until every child that is not hidden lies margin pixels
// inside it.
void GrowToChildren(QWidget *dialog, int margin = 7);

} // namespace DialogTextFit
