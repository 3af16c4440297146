/*
 * Wraps recordset calls so that most database errors become a plain result: false, -1, the text
 * unchanged or an empty text. Display text passes from the raw value through the "NULL" test, date
 * decoding and the currency form, in that order. Reopening is the exception: it lets errors from
 * Open, and the one for a table in use, reach the caller.
 */
#include "toolkit/RecordsetHelpers.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CurrencyDisplay.h"
#include "toolkit/DateFormats.h"
#include "toolkit/PackedDate.h"
#include "toolkit/SpecialColumn.h"
#include "toolkit/ValueText.h"

bool CloseRecordset(CDaoRecordset *set) {
    if (!set || !set->IsOpen())
        return true;
    try {
        set->Close();
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
        return false;
    }
    return true;
}

int GetLastRecordPosition(CDaoRecordset *set) {
    if (!set)
        return -1;
    try {
        if (set->IsBOF() && set->IsEOF())
            return -1;
        // An empty set is turned away first, since MoveLast fails without a record. The move is
        // not undone: a caller that needs its old record must go back to it.
        set->MoveLast();
        return int(set->GetAbsolutePosition());
    } catch (const CDaoException &) {
        return -1;
    }
}

int FindFieldIndex(CDaoRecordset *set, const QString &name, bool partial) {
    if (!set)
        return -1;
    // Every index asked for is in range, so reading the field information cannot fail.
    const QString upperName = name.toUpper();
    for (int i = 0; i < set->GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        set->GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        const bool match = partial ? info.m_strSourceField.toUpper().contains(upperName)
                                   : info.m_strSourceField.compare(name, Qt::CaseInsensitive) == 0;
        if (match)
            return i;
    }
    return -1;
}

QString FormatCurrencyField(CDaoRecordset *set, const QString &text, int field, const QString &fieldName) {
    if (!set)
        return text;
    try {
        CDaoFieldInfo info;
        if (field == -1)
            set->GetFieldInfo(fieldName, info, AFX_DAO_ALL_INFO);
        else
            set->GetFieldInfo(field, info, AFX_DAO_ALL_INFO);
        // A field that cannot be looked up leaves the text as it came, through the catch below.
        return info.m_nType == dbCurrency ? CurrencyDisplayText(text) : text;
    } catch (const CDaoException &) {
        return text;
    }
}

namespace {

// Packed dates live in Long fields only; a date-time keeps its time of day.
QString DecodedDate(const CDaoFieldInfo &info, const QString &text) {
    if (info.m_nType != dbLong || !info.m_strSourceField.toUpper().contains(QLatin1String("DATE")))
        return text;
    // Tested before the plain date conversion, which would otherwise take these fields too, as
    // their names also contain DATE.
    if (SpecialColumn::Matches(SpecialColumnKind::DateTime, info.m_strSourceField))
        return PackedDate::Decode(text, true, GetDateFormatString());
    QString date = text;
    ConvertDateField(date);
    return date;
}

QString StoredDisplayText(CDaoRecordset *set, int field) {
    try {
        // Either end means no current record to read; GetLastRecordPosition needs both, because
        // only an empty set is at both.
        if (set->IsBOF() || set->IsEOF())
            return QString();
        QString text = FormatVariant(set->GetFieldValue(field));
        if (text == QLatin1String("NULL"))
            return QString();
        CDaoFieldInfo info;
        set->GetFieldInfo(field, info, AFX_DAO_ALL_INFO);
        if (!text.isEmpty())
            text = DecodedDate(info, text);
        return info.m_nType == dbCurrency ? CurrencyDisplayText(text) : text;
    } catch (const CDaoException &) {
        return QString();
    }
}

} // namespace

QString GetFieldDisplayText(CDaoRecordset *set, int field) {
    if (field == -1 || !set)
        return QString();
    return StoredDisplayText(set, field);
}

QString GetFieldDisplayText(CDaoRecordset *set, CRecordGrid *grid, int field) {
    // Field -1 goes to the other overload even with a grid, so the grid is never asked for it.
    if (!grid || field == -1)
        return GetFieldDisplayText(set, field);
    const QString text = grid->GetFieldText(field, false);
    return text == QLatin1String("NULL") ? QString() : text;
}

bool ReopenRecordset(CDaoRecordset *set, const QString &sql, const std::vector<COleVariant> &parameters) {
    // The set must not be null here, although CloseRecordset accepts null. A pending edit or a
    // different query skips the requery and goes through close and open.
    if (set->IsOpen() && set->GetSQL() == sql && set->GetEditMode() == dbEditNone) {
        try {
            set->Requery(parameters);
            return true;
        } catch (const CDaoException &e) {
            // Another user's change holds the file: an open anew would be refused as well, and the set
            // would be left closed for the next refresh to read its design from.
            if (e.GetErrorCode() == daoErrInUse)
                throw;
            // A design changed since the open: open it anew.
        }
    }
    if (!CloseRecordset(set))
        return false;
    // Reached only with the set closed, so when Open throws, the set stays closed.
    set->Open(dbOpenDynaset, sql, 0, parameters);
    return true;
}
