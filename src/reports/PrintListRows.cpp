// The print-list generator's grid rows, long texts and look-ups of linked records.
#include "reports/PrintListGenerator.h"

#include "core/CMainFrame.h"
#include "platform/dao/CDaoRecordset.h"
#include "reports/PrintListValues.h"
#include "reports/ReportLineFormat.h"
#include "toolkit/CriteriaBuilder.h"

#include <QSet>

using namespace ReportLineFormat;
using namespace PrintListValues;

namespace {

const QString kNewLine = QStringLiteral("\r\n");
constexpr int kMaxColumnWidth = 250;

// Widths outside the range are pulled to its nearer end, so -1 becomes 0 and 300 becomes 250.
// Header and row both pass their widths through here, which keeps their columns equally wide.
int ColumnWidth(int width) {
    return std::clamp(width, 0, kMaxColumnWidth);
}

bool IsRightAligned(short type) {
    return type == dbInteger || type == dbLong || type == dbCurrency || type == dbSingle || type == dbDouble;
}

// An index outside the set's fields gives null instead of reaching GetFieldValue. LinkKey and
// LinkCriteria then treat it like a null link value: no link.
COleVariant FieldValue(CDaoRecordset *set, int field) {
    if (field < 0 || field >= set->GetFieldCount())
        return COleVariant::Null();
    return set->GetFieldValue(field);
}

// The link values of the current record as one key; empty when any of them is null.
QString LinkKey(CDaoRecordset *set, int firstField, int count) {
    QString key;
    for (int i = 0; i < count; ++i) {
        const COleVariant value = FieldValue(set, firstField + i);
        if (value.IsNull())
            return {};
        // The separator after each value keeps neighbouring values apart: "1","23" and "12","3"
        // would otherwise give the same key. It also makes the key of any complete link non-empty,
        // so an empty key can stand for "no link".
        key += MatchKey(value) + QChar(0x1F);
    }
    return key;
}

} // namespace

// Lays out the columns in the same order as PrintGridRow: sequence number, visible fields, invoice
// amount. The two must change together or headings no longer stand over their cells. A rowNumber
// of -1 leaves out the sequence column.
void PrintListGenerator::PrintGridHeader(CDaoRecordset *set, const int *widths, int linkCount, int dep,
                                         bool headingSide, int rowNumber) {
    QString line = m_frame.m_bPrintNoGridLines ? QString() : QStringLiteral("|");
    int column = 0;
    if (rowNumber != -1) {
        const int width = ColumnWidth(widths[0]);
        line += WrapCellText(QStringLiteral("Seq"), width, true, CellEnd()).first();
        m_nPrintedColWidths[column++] = width;
    }
    const std::vector<CDaoFieldInfo> &fields = Fields(set);
    for (int i = 0; i < static_cast<int>(fields.size()) && column < kPrintColumns; ++i) {
        if (IsColumnHidden(i, dep, linkCount, headingSide))
            continue;
        // widths is indexed by field, with entry 0 kept for the sequence column, while
        // m_nPrintedColWidths is indexed by printed column. With field 0 hidden and a sequence
        // column shown, field 1 takes widths[2] and is stored in slot 1.
        const int width = ColumnWidth(widths[i + 1]);
        line +=
            WrapCellText(FormatFieldLabel(SourceName(fields[static_cast<size_t>(i)])), width, true, CellEnd())
                .first();
        m_nPrintedColWidths[column++] = width;
    }
    if (m_frame.m_bInvoiceMode && column < kPrintColumns) {
        line +=
            WrapCellText(QStringLiteral("   Amount"), InvoiceWriter::kAmountWidth, true, CellEnd()).first();
        m_nPrintedColWidths[column++] = InvoiceWriter::kAmountWidth;
    }
    m_nPrintedColumns = column;
    line += kNewLine;
    // Dotted lines bring both the rule above the header and the one below it. Solid lines bring
    // only the upper one, and m_bPrintColHeaderSepLines only the lower. Without an upper rule a
    // blank line is printed in its place.
    const bool dotted = m_frame.m_bPrintDottedLines;
    Append(dotted || m_frame.m_bPrintSolidLines ? RuleLine(u'_', u'_', u'_', u'_') : kNewLine, 2);
    Append(line, 2);
    if (dotted || m_frame.m_bPrintColHeaderSepLines)
        Append(RuleLine(u'|', u'-', u'|', u'|'), -1);
}

void PrintListGenerator::PrintGridRow(CDaoRecordset *set, const int *widths, bool isHeader, int linkCount,
                                      int dep, bool headingSide, int rowNumber) {
    // Done before the header branch so that header and rows drop the sequence column together.
    if (m_nCurrentReportKind == RK_ORDERS || m_frame.m_bInvoiceMode)
        rowNumber = -1;
    if (isHeader) {
        PrintGridHeader(set, widths, linkCount, dep, headingSide, rowNumber);
        return;
    }
    const QChar cellEnd = CellEnd();
    std::vector<QStringList> columns;
    int column = 0;
    if (rowNumber != -1) {
        const int width = ColumnWidth(widths[0]);
        columns.push_back(WrapCellText(QString::number(rowNumber), width, true, cellEnd));
        m_nPrintedColWidths[column++] = width;
    }
    // Amounts come from the stored values; the display text is only what the row shows.
    const bool counts = m_bGroupFound && (m_bMainRequest || m_bHeadingAmounts);
    bool hasPrice = false;
    bool hasDiscount = false;
    bool hasQuantity = false;
    bool quantityRead = false;
    std::int64_t priceTenThousandths = 0;
    double discount = 0;
    double quantity = 0;
    const std::vector<CDaoFieldInfo> &fields = Fields(set);
    for (int i = 0; i < static_cast<int>(fields.size()) && column < kPrintColumns; ++i) {
        // A hidden column is skipped before its value is read, so it takes no part in the row's
        // amount either.
        if (IsColumnHidden(i, dep, linkCount, headingSide))
            continue;
        const CDaoFieldInfo &info = fields[static_cast<size_t>(i)];
        const int width = ColumnWidth(widths[i + 1]);
        const COleVariant value = set->GetFieldValue(i);
        QString text =
            FormatBooleanText(FormatPackedDate(CellText(value, true), info, m_strDateFormat), info);
        const QString &name = UpperNames(set)[i];
        if (info.m_nType == dbCurrency) {
            m_bAmountsPrinted = m_bAnyAmountsPrinted = true;
            text = FormatCurrency(text, m_frame.m_bApplyMarkup ? m_dMarkupPercent : 0);
            // The first visible currency column that is not null gives the price; later ones are
            // only shown. The price stays in ten-thousandths, so 12.50 is held as 125000 and no
            // cents are rounded before the multiplication.
            if (counts && !hasPrice && !value.IsNull()) {
                priceTenThousandths = value.ToCurrency();
                hasPrice = true;
            }
        }
        if (name.contains(QLatin1String("DISCOUNT")) && !value.IsNull()) {
            discount = value.ToDouble();
            hasDiscount = true;
        }
        if (IsQuantityName(name)) {
            hasQuantity = true;
            // The first visible quantity column decides; a later one whose name also matches does
            // not replace it.
            if (counts && !quantityRead) {
                quantity = value.ToDouble();
                quantityRead = true;
            }
        }
        // Padding comes before wrapping so that numbers end at the right edge of the cell: "42" in
        // a width of 8 gets six leading blanks. Text that already fills the width is left alone.
        if (IsRightAligned(info.m_nType) && text.size() < width)
            text = text.rightJustified(width);
        columns.push_back(WrapCellText(text, width, false, cellEnd));
        m_nPrintedColWidths[column++] = width;
    }
    // Stays empty when the row has no price or is not counted, and AmountCell receives it that
    // way. CountLineCents also adds to the running totals, so it must run just once per row. A
    // missing discount counts as 0 and a missing quantity as 1.
    std::optional<std::int64_t> cents;
    if (counts && hasPrice)
        cents = CountLineCents(priceTenThousandths, hasDiscount ? discount : 0, hasQuantity ? quantity : 1);
    // With every field hidden, a sequence number alone is not worth a line, so nothing is
    // appended.
    if (columns.empty() || (rowNumber != -1 && columns.size() == 1)) {
        m_nPrintedColumns = column;
        return;
    }
    if (m_frame.m_bInvoiceMode && column < kPrintColumns) {
        columns.push_back({InvoiceWriter::AmountCell(cents) + cellEnd});
        m_nPrintedColWidths[column++] = InvoiceWriter::kAmountWidth;
    }
    m_nPrintedColumns = column;
    const QString start = m_frame.m_bPrintNoGridLines ? QString() : QStringLiteral("|");
    qsizetype lineCount = 0;
    for (const QStringList &cells : columns)
        lineCount = std::max(lineCount, cells.size());
    // The cell with the most wrapped lines sets the height of the row. Shorter cells are filled
    // with blanks of their column's width, so the grid stays aligned. A row of three lines gets
    // styles 4, 4, 3; a row of one line gets just 3.
    for (qsizetype j = 0; j < lineCount; ++j) {
        QString line = start;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const QStringList &cells = columns[static_cast<size_t>(c)];
            line += j < cells.size() ? cells[j] : QString(m_nPrintedColWidths[c], QLatin1Char(' ')) + cellEnd;
        }
        Append(line + kNewLine, j == lineCount - 1 ? 3 : 4);
    }
}

void PrintListGenerator::PrintLongText(const QString &text, const QString &label) {
    const QStringList lines = WrapCellText(text, 70, false, u' ');
    Append(kNewLine, -1);
    Append(label + kNewLine, 0);
    for (const QString &line : lines)
        Append(line + kNewLine, 1);
}

// An index outside dep's fields, or master standing at its end, also gives an empty condition.
// Values bound before such a return may remain in parameters, so test the condition before using
// them.
QString PrintListGenerator::LinkCriteria(CDaoRecordset *master, CDaoRecordset *dep, int masterFirstField,
                                         int depFirstField, int count, std::vector<COleVariant> &parameters) {
    const std::vector<CDaoFieldInfo> &depFields = Fields(dep);
    QStringList terms;
    for (int i = 0; i < count; ++i) {
        if (master->IsEOF())
            return {};
        const COleVariant value = FieldValue(master, masterFirstField + i);
        const int field = depFirstField + i;
        if (value.IsNull() || field < 0 || field >= static_cast<int>(depFields.size()))
            return {};
        terms.append(CriteriaBuilder::BoundEquals(SourceName(depFields[static_cast<size_t>(field)]), value,
                                                  parameters));
    }
    return terms.join(QStringLiteral(" AND "));
}

bool PrintListGenerator::FindDependentRecord(CDaoRecordset *master, CDaoRecordset *dep, int masterFirstField,
                                             int depFirstField, int count) {
    if (!dep || count <= 0)
        return false;
    std::vector<COleVariant> parameters;
    const QString criteria = LinkCriteria(master, dep, masterFirstField, depFirstField, count, parameters);
    // An empty condition must not reach FindFirst, as it would no longer restrict the search to
    // linked records.
    return !criteria.isEmpty() && dep->FindFirst(criteria, parameters);
}

bool PrintListGenerator::LinkValuesMatch(CDaoRecordset *a, CDaoRecordset *b, int aFirstField, int bFirstField,
                                         int count) {
    // Without link fields any two records belong together, and this is decided before the sets are
    // looked at. FindDependentRecord answers false for the same count.
    if (count <= 0)
        return true;
    if (!a || !b || a->IsEOF() || b->IsEOF())
        return false;
    const QString key = LinkKey(a, aFirstField, count);
    // A null link value matches nothing, not even another null.
    return !key.isEmpty() && key == LinkKey(b, bFirstField, count);
}

// Moves both sets: master ends past its last record, dep there too or on the repeated record. A
// caller that needs its old position must restore it. With master keys 1 and 2 and dep keys 3, 3,
// 1, 1, the repeated 3 is ignored and the second 1 gives true.
bool PrintListGenerator::HasMultipleDependents(CDaoRecordset *master, CDaoRecordset *dep,
                                               int masterFirstField, int depFirstField, int count) {
    if (!Usable(dep) || count <= 0)
        return false;
    // One pass over each set: a linked key that two dependency records share.
    QSet<QString> masterKeys;
    for (master->MoveFirst(); !master->IsEOF(); master->MoveNext())
        masterKeys.insert(LinkKey(master, masterFirstField, count));
    // Records with a null link value share the empty key; left in, two unlinked dep records would
    // count as dependents of one master.
    masterKeys.remove(QString());
    QSet<QString> seen;
    for (dep->MoveFirst(); !dep->IsEOF(); dep->MoveNext()) {
        const QString key = LinkKey(dep, depFirstField, count);
        if (!masterKeys.contains(key))
            continue;
        if (seen.contains(key))
            return true;
        seen.insert(key);
    }
    return false;
}
