// The check every save of an edited record makes inside its transaction: the record as stored must
// still be the one the grid read, or another writer's change would be lost and the owner's bookings
// made against values no longer there.
#include "toolkit/RecordGridCore.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/ValueText.h"

#include <QStringList>

void RecordGridCore::CheckStoredRecord(int row) {
    const std::vector<int> changed = m_pSet->RereadRow();
    if (changed.empty())
        return;
    QStringList stored;
    for (const int field : changed) {
        if (field >= m_nFieldCount)
            continue;
        const COleVariant value = m_pSet->GetStoredFieldValue(field);
        QString text = FormatFieldText(value.IsNull() ? QString() : FormatVariant(value), field);
        ConvertPackedDate(field, text, true);
        stored << QStringLiteral("%1: %2").arg(FieldCaption(field), text);
    }
    ShowStoredValues(row);
    QString text = QStringLiteral("Another user changed this record after it was read here, so your changes "
                                  "have not been saved.");
    if (!stored.isEmpty())
        text += QStringLiteral("\n\nAs stored now:\n") + stored.join(QLatin1Char('\n'));
    text += QStringLiteral("\n\nWhat you typed is kept: save again to put it over the stored values, or "
                           "cancel the edit.");
    throw CDaoException(text, daoErrDataChanged);
}

// The cells the user has not touched show the record as stored now; the typed ones keep their text.
void RecordGridCore::ShowStoredValues(int row) {
    for (int col = 0; col < m_nVisibleCols; ++col)
        if (!m_cells[row][col].modified && !HasPendingValue(col + m_nFirstField))
            LoadCell(row, col);
}
