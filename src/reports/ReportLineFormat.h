// How the print lists lay out their text: cells wrapped into fixed-width columns, rule lines, field
// labels, and the text form of packed dates, Yes/No words and money amounts.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"

#include <QString>
#include <QStringList>

namespace ReportLineFormat {

inline constexpr int kMaxCellLines = 99;

// The cell lines of one column, each padded to width and ended by cellEnd. A text that fits is one
// line; a longer one is cut at width with noWrap, else wrapped after a blank or hyphen (cut hard where
// there is none) into at most kMaxCellLines lines.
QStringList WrapCellText(const QString &text, int width, bool noWrap, QChar cellEnd);
// first, then each column's fill and a separator (last after the final column), then "\r\n".
QString BuildRuleLine(QChar first, QChar fill, QChar last, QChar between, const int *widths, int count);
// "UNIT_PRICE" -> "UNIT-PRICE"; "PRICE_INCL_" -> "PRICE(INCL)".
QString FormatFieldLabel(QString name);
// "ON"/"OFF" of a Boolean field whose validation rule names its words ("In ("Yes","No")").
QString FormatBooleanText(const QString &text, const CDaoFieldInfo &field);
bool IsDateOnlyField(const CDaoFieldInfo &field);
bool IsDateTimeField(const CDaoFieldInfo &field);
// The date text of a packed date in a Long field named as a date; any other field's text unchanged.
QString FormatPackedDate(const QString &text, const CDaoFieldInfo &field, const QString &dateOrder);
// A plain amount text in the user's currency format, after the markup when markupPercent > 0; a text
// the currency format refuses comes back as it was.
QString FormatCurrency(QString text, double markupPercent);

} // namespace ReportLineFormat
