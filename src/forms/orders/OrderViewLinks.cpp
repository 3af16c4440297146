// The checks of the Products and Orders Received views against the Order Details rows that refer to
// their records, the cascade delete of those rows and the copy of changed linked values into them.
#include "forms/orders/OrderView.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/DeleteLinkRecheck.h"
#include "core/DeleteRights.h"
#include "core/LinkedValueCarry.h"
#include "core/RemoteUpdateMessages.h"
#include "core/StockBooking.h"
#include "core/TableSlotScheme.h"
#include "forms/orders/OrderDocument.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/RecordsetHelpers.h"
#include "toolkit/ValueText.h"

namespace {

QString ValueTextOf(const COleVariant &value) {
    const QString text = FormatVariant(value);
    return text == QStringLiteral("NULL") ? QString() : text;
}

} // namespace

bool OrderView::PositionOnCurrentRecord() const {
    if (!m_pSet || !m_pGrid || m_pSet->GetEditMode() != dbEditNone || m_pGrid->LastIndex() < 0)
        return false;
    try {
        m_pGrid->PositionOnCurrentRecord();
    } catch (const CDaoException &) {
        return false;
    }
    return true;
}

bool OrderView::PositionOnCurrentRecord(CRecordGrid *grid) {
    CDaoRecordset *set = grid ? grid->Recordset() : nullptr;
    if (!set || !set->IsOpen() || set->GetEditMode() != dbEditNone || grid->LastIndex() < 0)
        return true;
    // A record another user deleted: the grid tells and leaves it.
    if (!grid->FindCurrentRecord())
        return false;
    try {
        grid->PositionOnCurrentRecord();
    } catch (const CDaoException &e) {
        // The values read next would be another record's: say so, and let the caller stop.
        AfxMessageBox(e.GetDescription(), MB_OK);
        return false;
    }
    return true;
}

std::optional<QString> OrderView::StoredKeyValue(int column) const {
    if (column < 0 || !PositionOnCurrentRecord())
        return std::nullopt;
    return ValueTextOf(m_pSet->GetFieldValue(column));
}

QString OrderView::LinkedValueText(int column) {
    try {
        if (m_pSet->GetEditMode() == dbEditNone)
            m_pGrid->PositionOnCurrentRecord();
    } catch (const CDaoException &) {
        // Gone: it links to nothing now, and the grid's own command on it says so.
        return {};
    }
    if (column < m_pGrid->Layout().FieldCount() || m_pGrid->LastIndex() < 0)
        return m_pGrid->GetFieldValueText(column, false, true);
    return ValueTextOf(m_pSet->GetFieldValue(column));
}

// The Order Details field a main column links to, as the table describes it: a dynaset opened on the
// table only to read it would take the keyset of every order line first.
std::optional<QString> OrderView::OrderDetailsFieldOf(int column) const {
    const OrderDocument *doc = Document();
    CDaoTableDef table(doc->GetDatabase());
    try {
        table.Open(AfxGetApp()->Scheme().TableName(OrderDocument::kOrderDetailsSlot));
        CDaoFieldInfo info;
        table.GetFieldInfo(doc->LinkRow(column)[2 * (doc->PairCount() - 1)], info, AFX_DAO_PRIMARY_INFO);
        return info.m_strName;
    } catch (const CDaoException &) {
        return std::nullopt;
    }
}

int OrderView::CountLinkedRecords(const std::optional<QString> &keyValue) {
    OrderDocument *doc = Document();
    if (!m_pLinkSet)
        m_pLinkSet = std::make_unique<CDaoRecordset>(doc->GetDatabase());
    auto dropLinkSet = [this] {
        m_pLinkSet.reset();
        return -1;
    };
    const int key = FirstLinkedColumn(OrderDocument::kOrderDetailsSlot, true);
    if (key == -1)
        return CloseRecordset(m_pLinkSet.get()) ? 0 : -1;
    const std::optional<QString> name = OrderDetailsFieldOf(key);
    if (!name)
        return dropLinkSet();
    CDaoFieldInfo mainInfo;
    m_pSet->GetFieldInfo(key, mainInfo, AFX_DAO_PRIMARY_INFO);
    const bool numeric = (mainInfo.m_lAttributes & (dbFixedField | dbAutoIncrField)) != 0;
    const QString value = keyValue ? *keyValue : LinkedValueText(key);
    if (numeric && !CriteriaBuilder::IsPlainNumber(value))
        return -1;
    // Bound, so that the check of one record after another only binds the value again.
    m_linkParameters.clear();
    m_strLinkCriterion = CriteriaBuilder::BoundEquals(*name, COleVariant(value, VT_BSTRT), m_linkParameters);
    try {
        // An indexed look-up of the lines that carry the value.
        if (!ReopenRecordset(m_pLinkSet.get(),
                             doc->BuildSql(OrderDocument::kOrderDetailsSlot, m_strLinkCriterion, false),
                             m_linkParameters))
            return -1;
    } catch (const CDaoException &) {
        return dropLinkSet();
    }
    return GetLastRecordPosition(m_pLinkSet.get()) == -1 ? 0 : 1;
}

// Only asks; the rows go in the delete's own transaction (the before-update of the delete), so a
// failure there refuses the delete and leaves both tables as they were.
bool OrderView::CascadeDelete() {
    if (AfxGetApp()->Forms().IsOpen(SLOT_ORDER_DETAILS)) {
        AfxMessageBox(
            QStringLiteral("Detected Order Details form to be open !!\nPlease close before continuing !!"),
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Asked before the first question already; asked again for a record that became linked since.
    if (!DeleteRights::Check(*AfxGetApp(), m_layout.mainSlot, LinkedRecords::Some))
        return false;
    const QString records =
        m_layout.mainSlot == SLOT_PRODUCTS ? QStringLiteral("Products") : QStringLiteral("Orders");
    if (AfxMessageBox(
            QStringLiteral("ARE YOU ABSOLUTELY SURE ??\nThe %1 records will be\npermanently removed from "
                           "your database !!")
                .arg(records),
            MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    m_bCascadeDeletePending = true;
    return true;
}

void OrderView::BeforeRecordDelete() {
    if (m_bCascadeDeletePending)
        RunCascadeDelete();
    else if (m_bRecheckLinksOnDelete)
        RefuseDeleteLinkedSince();
}

// The record had no order lines when its delete was asked for; lines another user added since were not
// in the question, so the delete goes only without them (a cascade's lines the user agreed to go with it).
void OrderView::RefuseDeleteLinkedSince() {
    m_bRecheckLinksOnDelete = false;
    if (CountLinkedRecords() == 1)
        DeleteLinkRecheck::Refuse(DeleteLinkRecheck::LinkedSinceText(QStringLiteral("Order Details Only.")));
}

void OrderView::RunCascadeDelete() {
    m_bCascadeDeletePending = false;
    CloseRecordset(m_pLinkSet.get());
    m_pLinkSet.reset();
    const QString table = AfxGetApp()->Scheme().TableName(OrderDocument::kOrderDetailsSlot);
    const bool givenBack =
        StockBooking::GiveBack(*m_pSet->m_pDatabase, AfxGetApp()->Scheme().TableName(SLOT_PRODUCTS), table,
                               m_strLinkCriterion, m_linkParameters);
    m_pSet->m_pDatabase->Execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(CriteriaBuilder::QuotedName(table), m_strLinkCriterion),
        m_linkParameters, dbFailOnError);
    // Posted: the Products form reads the stock once the delete's transaction is over.
    COrdersApp *app = AfxGetApp();
    if (CMainFrame *frame = app->MainFrame();
        givenBack && frame && app->Forms().IsOpen(SLOT_PRODUCTS) && m_layout.mainSlot == SLOT_ORDERS)
        PostMessage(frame, WM_REMOTEUPDATE_PRODUCTS, static_cast<WPARAM>(m_layout.viewId), 0);
}

// Whether deleting the current record takes its order lines with it.
bool OrderView::DeleteCascades() {
    if (m_layout.mainSlot == OrderDocument::kOrderDetailsSlot || m_pGrid->LastIndex() < 0 ||
        !m_pGrid->Settings().IsLinked(0))
        return false;
    // Order Details that cannot be read may hold lines: the rights are asked for as if it did.
    return CountLinkedRecords() != 0;
}

// Whether a row of the set has order lines, or a check of one failed; the set is left past its end.
bool OrderView::AnyRowLinked(CDaoRecordset &rows) {
    const int key = FirstLinkedColumn(OrderDocument::kOrderDetailsSlot, true);
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        const std::optional<QString> value =
            key >= 0 ? std::optional<QString>(ValueTextOf(rows.GetFieldValue(key))) : std::nullopt;
        if (CountLinkedRecords(value) != 0)
            return true;
    }
    return false;
}

bool OrderView::AnyShownRecordLinked() {
    bool linked = false;
    {
        CWaitCursor wait;
        try {
            linked = AnyRowLinked(*m_pSet);
            m_pGrid->PositionOnCurrentRecord();
        } catch (const CDaoException &) {
            linked = true;
        }
    }
    SetActiveGrid(-1, true);
    return linked;
}

std::vector<OrderView::LinkedCopy> OrderView::LinkedCopies(int firstColumn) const {
    const OrderDocument *doc = Document();
    const int pair = doc->PairCount() - 1;
    std::vector<LinkedCopy> copies;
    for (int i = firstColumn; i < m_nFieldCount; ++i) {
        const int linkedField = doc->LinkRow(i)[2 * pair];
        if (linkedField >= 0 && m_pGrid->GetLinkedColumn(i) != -1)
            copies.push_back({i, linkedField});
    }
    return copies;
}

// The linked values this save changes go to the lines the link check found by the record's stored key.
void OrderView::CopyLinkedValuesToOrderDetails(int firstColumn) {
    if (!m_pLinkSet || !m_pLinkSet->IsOpen() || !m_pLinkSet->CanUpdate())
        return;
    CarriedValues copy;
    copy.tableSlot = OrderDocument::kOrderDetailsSlot;
    copy.rows = {m_strLinkCriterion, m_linkParameters};
    for (const LinkedCopy &linked : LinkedCopies(firstColumn)) {
        if (!LinkedValueCarry::SaveChanges(*m_pSet, linked.column))
            continue;
        CDaoFieldInfo info;
        m_pLinkSet->GetFieldInfo(linked.linkedField, info, AFX_DAO_SECONDARY_INFO);
        copy.fields.push_back(info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField);
        // The value as the record stores it, not as the grid shows it.
        copy.values.push_back(m_pSet->GetFieldValue(linked.column));
    }
    LinkedValueCarry::Carry(*AfxGetApp(), *Document()->GetDatabase(), m_layout.mainSlot, {copy},
                            QStringLiteral("This record's linked values are copied into Order Details, which "
                                           "you are not cleared to edit."));
}

void OrderView::PostRefreshOrderDetails() {
    COrdersApp *app = AfxGetApp();
    if (CMainFrame *frame = app->MainFrame(); frame && app->Forms().IsOpen(SLOT_ORDER_DETAILS))
        PostMessage(frame, WM_REMOTEUPDATE_ORDDETAILS, static_cast<WPARAM>(m_layout.viewId), 0);
}
