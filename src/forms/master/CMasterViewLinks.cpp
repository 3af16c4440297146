// Link checks, cascades and deletes of the master-data views. A key change is carried into the related
// rows that hold the value stored before the edit, inside the grid's save transaction, so a failure
// anywhere leaves every table as it was.
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/DeleteLinkRecheck.h"
#include "core/DeleteRights.h"
#include "core/EditRights.h"
#include "core/RemoteUpdateMessages.h"
#include "core/RemoteUpdateRouter.h"
#include "core/StockBooking.h"
#include "core/StockLedger.h"
#include "forms/master/CMasterDoc.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/FieldType.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/GridMessages.h"
#include "toolkit/RecordsetHelpers.h"

#include <algorithm>

namespace {

QString TableName(int slot) {
    return AfxGetApp()->Scheme().TableName(slot);
}

QString QuotedTable(int slot) {
    return FieldType::QuoteIdentifier(TableName(slot));
}

// Said when a form's window is destroyed with a refused save pending: the edit is lost.
const QString kCarryRefused =
    QStringLiteral("This record's linked values are copied into tables you are not cleared to edit.");

} // namespace

int CMasterView::FirstLinkedColumn(int related) const {
    for (int i = 0; i < 20; ++i)
        if (GetDocument()->LinkOf(i, related) != -1)
            return i;
    return -1;
}

QString CMasterView::LinkCriterion(int related, const COleVariant &value,
                                   std::vector<COleVariant> &parameters) {
    const int column = FirstLinkedColumn(related);
    return CriteriaBuilder::BoundEquals(GetDocument()->LinkedFieldName(column, related), value, parameters);
}

// The grid pages through the recordset as it paints: its current record is found again by its key, and
// one another user deleted throws rather than giving its neighbour.
void CMasterView::AlignToGridRecord() {
    if (m_pSet->GetEditMode() == dbEditNone)
        m_pGrid->PositionOnCurrentRecord();
}

void CMasterView::SnapshotStoredValues() {
    // A failed save leaves the typed values in the recordset's buffer: the snapshot taken before it
    // still holds what is stored.
    if (m_pSet && m_pSet->GetEditMode() != dbEditNone)
        return;
    m_storedValues.clear();
    if (!m_pSet || m_pGrid->LastIndex() < 0)
        return;
    try {
        AlignToGridRecord();
        for (int i = 0; i < m_pSet->GetFieldCount(); ++i)
            m_storedValues.push_back(m_pSet->GetFieldValue(i));
    } catch (const CDaoException &) {
        m_storedValues.clear();
    }
}

COleVariant CMasterView::StoredValue(int column) const {
    if (m_pSet->GetEditMode() != dbEditNone && column < int(m_storedValues.size()))
        return m_storedValues[size_t(column)];
    return m_pSet->GetFieldValue(column);
}

int CMasterView::CountLinkedRecords(int related) {
    const int column = FirstLinkedColumn(related);
    if (column < 0 || m_pGrid->LastIndex() < 0)
        return 0;
    try {
        return CountLinkedRows(related, StoredValue(column));
    } catch (const CDaoException &) {
        return -1;
    }
}

int CMasterView::CountLinkedRows(int related, const COleVariant &value) {
    const RelatedTable &table = m_spec.related[size_t(related)];
    CDaoRecordset check(GetDocument()->GetDatabase());
    try {
        std::vector<COleVariant> parameters;
        const QString criterion = LinkCriterion(related, value, parameters);
        check.Open(dbOpenDynaset, GetDocument()->BuildSql(table.slot, criterion, false), 0, parameters);
        return GetLastRecordPosition(&check) == -1 ? 0 : 1;
    } catch (const CDaoException &) {
        return -1;
    }
}

// Whether a row of the set has related rows, or a check of one failed; the set is left past its end.
bool CMasterView::AnyRowLinked(CDaoRecordset &rows) {
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
        for (int r = 0; r < int(m_spec.related.size()); ++r)
            if (const int column = FirstLinkedColumn(r);
                column >= 0 && CountLinkedRows(r, rows.GetFieldValue(column)) != 0)
                return true;
    return false;
}

QString CMasterView::TableList(const QStringList &found) const {
    return found.size() > 1 ? m_spec.tableListBoth : found.first();
}

LRESULT CMasterView::OnGridKeyChange(WPARAM gridId, LPARAM colAndCode) {
    const int code = KeyChangeCode(colAndCode) & 0xFF;
    const int col = short(KeyChangeField(colAndCode));
    if (gridId != m_spec.gridId || !m_pGrid)
        return 0;
    if (code == GRID_KEY_NOTICE) {
        if (m_pGrid->m_bEditMode)
            SnapshotStoredValues();
        return 0;
    }
    if (m_pGrid->m_bAddMode)
        return 0;
    if (col != 0 && !m_bSingleDelete && !m_spec.everyLinkedColumnChecked)
        return 0;
    // A record another user deleted: the grid tells and leaves it, and nothing goes ahead.
    if (!m_pGrid->FindCurrentRecord())
        return 1;
    try {
        AlignToGridRecord();
    } catch (const CDaoException &error) {
        // The record cannot be found again: its links cannot be checked, so nothing may go ahead.
        AfxMessageBox(error.GetDescription(), MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    QStringList found;
    std::vector<int> foundSlots;
    for (int r = 0; r < int(m_spec.related.size()); ++r) {
        const int rc = CountLinkedRecords(r);
        if (rc == -1) {
            MessageBox(this, m_spec.related[size_t(r)].openError, QStringLiteral("Open Error !!"), MB_OK);
            return 0;
        }
        if (rc == 1) {
            found << m_spec.related[size_t(r)].onlyText;
            foundSlots.push_back(m_spec.related[size_t(r)].slot);
        }
    }
    if (found.isEmpty()) {
        // Asked again inside the delete's transaction, where no other user can link one in between.
        m_bRecheckLinksOnDelete = code == GRID_KEY_DELETE;
        return 0;
    }
    const QString tables = TableList(found);
    if (code == GRID_KEY_LINKED_CHANGE) {
        // The change is carried into every table found: refused before the question when one of them
        // may not be edited.
        const auto rowsFound = [&](int slot) {
            return std::find(foundSlots.begin(), foundSlots.end(), slot) != foundSlots.end();
        };
        if (!EditRights::Check(*AfxGetApp(), m_spec.slot, rowsFound))
            return 1;
        const QString text = QStringLiteral("Attempting to change a Live Key Index !!\nTables effected: "
                                            "%1\nDo you still wish to continue ?")
                                 .arg(tables);
        return MessageBox(this, text, QStringLiteral("WARNING"), MB_YESNO | MB_ICONEXCLAMATION) == IDYES ? 0
                                                                                                         : 1;
    }
    if (code != GRID_KEY_DELETE)
        return 0;
    switch (m_spec.deleteRule) {
    case DeleteRule::Refuse:
        MessageBox(this, m_spec.linkedDeleteText, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
        return 1;
    case DeleteRule::KeepRelated:
        if (MessageBox(this, m_spec.linkedDeleteText, QStringLiteral("WARNING"),
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return 1;
        m_pGrid->m_bSkipDeletePrompt = true;
        return 0;
    case DeleteRule::Cascade:
        if (MessageBox(this, LinkedDeleteText(tables), QStringLiteral("WARNING"),
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES ||
            !ConfirmCascadeDelete())
            return 1;
        m_bCascadeDeletePending = true;
        m_pGrid->m_bSkipDeletePrompt = true;
        return 0;
    }
    return 0;
}

// Only the Customers warning names the tables.
QString CMasterView::LinkedDeleteText(const QString &tables) const {
    return m_spec.linkedDeleteText.contains(QLatin1String("%1")) ? m_spec.linkedDeleteText.arg(tables)
                                                                 : m_spec.linkedDeleteText;
}

bool CMasterView::ConfirmCascadeDelete() {
    COrdersApp &app = *AfxGetApp();
    const bool customers = m_spec.form == MasterForm::Customers;
    const auto refuseOpen = [this](const char *form) {
        AfxMessageBox(QStringLiteral("Detected %1 form to be open !! Please\nClose before continuing !!")
                          .arg(QLatin1String(form)),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    };
    if (customers && app.Forms().IsOpen(SLOT_ORDERS))
        return refuseOpen("Orders Received");
    if (!customers && app.Forms().IsOpen(SLOT_PRODUCTS))
        return refuseOpen("Products");
    if (app.Forms().IsOpen(SLOT_ORDER_DETAILS))
        // "Order Deatails" is the system's own text here, kept as it writes it.
        return refuseOpen(customers ? "Order Deatails" : "Order Details");
    // Asked before the first question already; asked again for a record that became linked since.
    if (!DeleteRights::Check(app, m_spec.slot, LinkedRecords::Some))
        return false;
    const QString text =
        customers
            ? QStringLiteral("ARE YOU ABSOLUTELY SURE ??\nThe associated Customer records in the Orders\n"
                             "Received, and Order Details records will be\npermanently removed from your "
                             "database !!!")
            : QStringLiteral("ARE YOU ABSOLUTELY SURE ??\nThe Categories and associated Products\nwill be "
                             "permanently removed from\nyour database, including items listed\nin "
                             "OrderDetails !!!");
    return AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CMasterView::RunCascadeDelete() {
    CDaoDatabase &database = *GetDocument()->GetDatabase();
    if (m_spec.form == MasterForm::Customers) {
        bool stockGivenBack = false;
        for (int r = 0; r < int(m_spec.related.size()); ++r) {
            std::vector<COleVariant> parameters;
            const QString criterion =
                LinkCriterion(r, m_pSet->GetFieldValue(FirstLinkedColumn(r)), parameters);
            const int slot = m_spec.related[size_t(r)].slot;
            // Lines removed give their stock back in the delete's own transaction.
            if (slot == SLOT_ORDER_DETAILS)
                stockGivenBack = StockBooking::GiveBack(database, TableName(SLOT_PRODUCTS), TableName(slot),
                                                        criterion, parameters);
            database.Execute(QStringLiteral("DELETE FROM ") + QuotedTable(slot) + QStringLiteral(" WHERE ") +
                                 criterion,
                             parameters, dbFailOnError);
        }
        if (stockGivenBack)
            PostRefreshes({SLOT_PRODUCTS});
        return;
    }
    // The product key is the first field of Products that is not the role marker.
    CDaoRecordset products(&database);
    std::vector<COleVariant> parameters;
    const QString criterion = LinkCriterion(0, m_pSet->GetFieldValue(FirstLinkedColumn(0)), parameters);
    products.Open(dbOpenDynaset,
                  QStringLiteral("SELECT * FROM ") + QuotedTable(SLOT_PRODUCTS) + QStringLiteral(" WHERE ") +
                      criterion,
                  0, parameters);
    int keyField = 0;
    CDaoFieldInfo info;
    for (; keyField < products.GetFieldCount(); ++keyField) {
        products.GetFieldInfo(keyField, info, AFX_DAO_ALL_INFO);
        if (info.m_strName.compare(QLatin1String("TableID"), Qt::CaseInsensitive) != 0)
            break;
    }
    for (; !products.IsBOF() && !products.IsEOF(); products.MoveNext()) {
        std::vector<COleVariant> product;
        const QString line =
            CriteriaBuilder::BoundEquals(info.m_strName, products.GetFieldValue(keyField), product);
        // The product goes too, so its lines leave no stock to give back; what they booked is forgotten.
        StockLedger::RemoveOf(database, TableName(SLOT_ORDER_DETAILS), line, product);
        database.Execute(QStringLiteral("DELETE FROM ") + QuotedTable(SLOT_ORDER_DETAILS) +
                             QStringLiteral(" WHERE ") + line,
                         product, dbFailOnError);
    }
    products.Close();
    database.Execute(QStringLiteral("DELETE FROM ") + QuotedTable(SLOT_PRODUCTS) + QStringLiteral(" WHERE ") +
                         criterion,
                     parameters, dbFailOnError);
}

void CMasterView::OnGridBeforeUpdate() {
    if (m_bSingleDelete) {
        if (m_bCascadeDeletePending) {
            m_bCascadeDeletePending = false;
            RunCascadeDelete();
        } else if (m_bRecheckLinksOnDelete) {
            RefuseDeleteLinkedSince();
        }
        return;
    }
    if (m_pGrid->m_bEditMode && m_pGrid->IsModified())
        CarryLinkedValues();
}

// The linked values this save changes, for the related rows that hold the record's stored key.
CarriedValues CMasterView::CopyInto(int related) {
    const CMasterDoc &document = *GetDocument();
    CarriedValues copy;
    copy.tableSlot = m_spec.related[size_t(related)].slot;
    for (int i = 0; i < m_nFieldCount; ++i) {
        if (document.LinkOf(i, related) == -1 || m_pGrid->GetLinkedColumn(i) == -1 ||
            !LinkedValueCarry::SaveChanges(*m_pSet, i))
            continue;
        copy.fields.push_back(document.LinkedFieldName(i, related));
        copy.values.push_back(m_pSet->GetFieldValue(i));
    }
    const int key = FirstLinkedColumn(related);
    copy.rows.text = CriteriaBuilder::BoundEquals(document.LinkedFieldName(key, related), StoredValue(key),
                                                  copy.rows.parameters);
    return copy;
}

void CMasterView::CarryLinkedValues() {
    std::vector<int> linked;
    std::vector<CarriedValues> copies;
    for (int r = 0; r < int(m_spec.related.size()); ++r) {
        if (FirstLinkedColumn(r) < 0)
            continue;
        // The forms that show the linked rows show this record beside them, also its columns no row
        // copies: they hear of every save, whether or not a copy changed.
        if (CountLinkedRecords(r) != 0)
            linked.push_back(m_spec.related[size_t(r)].slot);
        copies.push_back(CopyInto(r));
    }
    LinkedValueCarry::Carry(*AfxGetApp(), *GetDocument()->GetDatabase(), m_spec.slot, copies, kCarryRefused);
    if (!linked.empty())
        PostRefreshes(linked);
}

// The record had no related rows when its delete was asked for; rows another user added since were not
// in the question, so the delete goes only without them (a cascade's rows the user agreed to go with it).
void CMasterView::RefuseDeleteLinkedSince() {
    m_bRecheckLinksOnDelete = false;
    AlignToGridRecord();
    QStringList found;
    for (int r = 0; r < int(m_spec.related.size()); ++r)
        if (CountLinkedRecords(r) == 1)
            found << m_spec.related[size_t(r)].onlyText;
    if (found.isEmpty())
        return;
    DeleteLinkRecheck::Refuse(m_spec.deleteRule == DeleteRule::Refuse
                                  ? m_spec.linkedDeleteText
                                  : DeleteLinkRecheck::LinkedSinceText(TableList(found)));
}

// Each open form hears only of the tables it re-queries for this sender that hold rows linked to the
// saved record, so that a save throws away no pending edit of a form that shows none of them.
void CMasterView::PostRefreshes(const std::vector<int> &linkedSlots) {
    COrdersApp &app = *AfxGetApp();
    CMainFrame *frame = app.MainFrame();
    if (!frame)
        return;
    const auto post = [&](UINT message, bool open) {
        const RemoteUpdateRoute *route = RemoteUpdateRouter::Find(message, int(m_spec.viewId));
        if (!open || !route)
            return;
        if (std::any_of(route->tableSlots.begin(), route->tableSlots.end(), [&](int slot) {
                return std::find(linkedSlots.begin(), linkedSlots.end(), slot) != linkedSlots.end();
            }))
            PostMessage(frame, message, m_spec.viewId, 0);
    };
    post(WM_REMOTEUPDATE_PRODUCTS, app.Forms().IsOpen(SLOT_PRODUCTS));
    post(WM_REMOTEUPDATE_ORDERS, app.Forms().IsOpen(SLOT_ORDERS));
    post(WM_REMOTEUPDATE_ORDDETAILS, app.Forms().IsOpen(SLOT_ORDER_DETAILS));
}

bool CMasterView::NoShownRecordLinked() {
    CWaitCursor wait;
    bool none = true;
    try {
        none = !AnyRowLinked(*m_pSet);
        m_pGrid->PositionOnCurrentRecord();
    } catch (const CDaoException &) {
        none = false;
    }
    FocusBack();
    return none;
}

// Whether deleting the current record takes its linked records with it.
bool CMasterView::DeleteCascades() {
    if (m_spec.deleteRule != DeleteRule::Cascade || m_pGrid->LastIndex() < 0 ||
        !m_pGrid->Settings().IsLinked(0))
        return false;
    try {
        AlignToGridRecord();
    } catch (const CDaoException &) {
        // The grid's own link check finds the record gone and says so.
        return false;
    }
    for (int r = 0; r < int(m_spec.related.size()); ++r)
        // A table that cannot be read may hold linked records: the rights are asked for as if it did.
        if (CountLinkedRecords(r) != 0)
            return true;
    return false;
}

void CMasterView::OnDeleteRec() {
    if (!m_pGrid || !DeleteRights::Check(*AfxGetApp(), m_spec.slot, LinkedRecords::None))
        return;
    const bool editing = m_spec.form == MasterForm::Shippers ? m_pGrid->m_bEditMode : m_pGrid->IsEditing();
    if (editing) {
        MessageBox(this, QStringLiteral("Cancel mode before continuing"),
                   QStringLiteral("Table in Edit Mode !!"), MB_OK);
        return FocusBack();
    }
    // A record another user deleted is told before any question, the block delete's too.
    if (!m_pGrid->FindCurrentRecord())
        return FocusBack();
    if (m_shown.SearchActive() && m_pGrid->LastIndex() != -1 && NoShownRecordLinked()) {
        // "Do yo wish" is the system's own text, kept as it writes it.
        const int answer = MessageBox(
            this, QStringLiteral("Do yo wish to delete all the records displayed\nby the Search Engine ?"),
            QStringLiteral("Block Delete"), MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return FocusBack();
        if (answer == IDYES) {
            if (AfxMessageBox(QStringLiteral("Are You Sure ?"), MB_YESNO) != IDYES)
                return FocusBack();
            if (!Requery(true, true))
                MessageBox(this, QStringLiteral("Records could not be deleted !!"), QStringLiteral("ERROR"),
                           MB_OK | MB_ICONEXCLAMATION);
            return ResetSearch();
        }
    }
    if (DeleteCascades() && !DeleteRights::Check(*AfxGetApp(), m_spec.slot, LinkedRecords::Some))
        return FocusBack();
    if (MessageBox(this, QStringLiteral("The record with the cursor on will\nbe deleted !!"),
                   QStringLiteral("WARNING"), MB_OKCANCEL) != IDOK)
        return FocusBack();
    m_bSingleDelete = true;
    RefreshPanels();
    m_pGrid->DeleteRecord();
    RefreshPanels();
    m_bCascadeDeletePending = false;
    m_bRecheckLinksOnDelete = false;
    FocusBack();
    m_bSingleDelete = false;
    if (m_pGrid->LastIndex() == -1 && m_shown.SearchActive()) {
        m_pGrid->m_bAddMode = false;
        ResetSearch();
    }
}
