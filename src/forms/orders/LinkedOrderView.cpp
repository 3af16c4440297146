/*
 * Guards a record that order lines refer to while the grid reports key changes, deletes and saves.
 * GuardLinkedRecord counts the linked lines and answers 0 to let the action go on or 1 to stop it.
 * NoteSavedKey keeps the stored key in m_savedKey when a save begins, and HasLinesToUpdate later
 * counts lines under that key, so the notice has to come before the question.
 */
#include "forms/orders/LinkedOrderView.h"

#include "core/COrdersApp.h"
#include "core/EditRights.h"
#include "forms/orders/OrderDocument.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

namespace {

const QString kTablesEffected = QStringLiteral("Order Details Only.");

} // namespace

void LinkedOrderView::NoteSavedKey(UINT gridId, LPARAM lParam) {
    if (gridId != m_layout.mainGridId || KeyChangeCode(lParam) != GRID_KEY_NOTICE || !m_pGrid)
        return;
    // A record being added has no stored key yet. For an edited one the key is read while the
    // recordset is not in edit mode; once its edit has begun, later notices leave the noted key
    // alone.
    if (m_pGrid->m_bAddMode)
        m_savedKey.reset();
    else if (m_pGrid->m_bEditMode && m_pSet->GetEditMode() == dbEditNone)
        m_savedKey = StoredKeyValue(FirstLinkedColumn(OrderDocument::kOrderDetailsSlot, true));
}

LRESULT LinkedOrderView::GuardLinkedRecord(UINT gridId, LPARAM lParam, int lastGuarded, bool askOnKeyChange) {
    const int code = KeyChangeCode(lParam);
    const int column = KeyChangeField(lParam);
    // With m_bSingleDelete set the column no longer matters, so a code reported for a column after
    // lastGuarded still goes on to the count.
    if (code == GRID_KEY_NOTICE || m_pGrid->m_bAddMode || (column > lastGuarded && !m_bSingleDelete) ||
        gridId != m_layout.mainGridId)
        return 0;
    const int linked = CountLinkedRecords();
    // A count of -1 means the check failed. The user is warned and the action goes on, unlike a
    // found link, which can stop it.
    if (linked == -1) {
        MessageBox(this,
                   QStringLiteral(
                       "Could not open Order Details table to verify links !!\nChanging  this  field  is at "
                       "your own risk. Verify\nthat  changes can be  done by  checking  the\nOrder Details "
                       "table first !!"),
                   QStringLiteral("Open Error !!"), MB_OK);
        return 0;
    }
    if (linked == 0) {
        // Asked again inside the delete's transaction, where no other user can add a line in between.
        m_bRecheckLinksOnDelete = code == GRID_KEY_DELETE;
        return 0;
    }
    // A linked key change is either refused outright or, with askOnKeyChange, left to the user
    // once the edit rights allow it.
    if (code == GRID_KEY_LINKED_CHANGE) {
        if (!askOnKeyChange) {
            MessageBox(this,
                       QStringLiteral(
                           "Attempting to change a Live Key Index !!\nTables effected: %1\nKey Index will be "
                           "restored !!")
                           .arg(kTablesEffected),
                       QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
        // The lines would take the new value: refused before the question when they may not be edited.
        if (!EditRights::Check(*AfxGetApp(), m_layout.mainSlot, [](int) { return true; }))
            return 1;
        return MessageBox(this,
                          QStringLiteral(
                              "Attempting to change a Live Key Index !!\nTables effected: %1\nDo you still "
                              "wish to continue ?")
                              .arg(kTablesEffected),
                          QStringLiteral("WARNING"), MB_YESNO | MB_ICONEXCLAMATION) == IDYES
                   ? 0
                   : 1;
    }
    if (code != GRID_KEY_DELETE)
        return 0;
    if (MessageBox(this,
                   QStringLiteral(
                       "This is a linked record !!\nTables effected: %1\nIf you delete this item, all the "
                       "associated\nOrder Details records will also be deleted !!\nDo you still wish to "
                       "continue ?")
                       .arg(kTablesEffected),
                   QStringLiteral("WARNING"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return 1;
    // When the cascade reports failure, the delete of the record itself is stopped as well.
    if (!CascadeDelete())
        return 1;
    // The user has just agreed to this delete, so the grid is told to skip its own question.
    m_pGrid->m_bSkipDeletePrompt = true;
    return 0;
}

bool LinkedOrderView::HasLinesToUpdate() {
    if (m_pGrid->m_bAddMode)
        return false;
    // Counted under the key noted before the save, as the record may hold a changed key by now.
    return CountLinkedRecords(m_savedKey) != 0;
}

bool LinkedOrderView::ConfirmWholeTablePrint(const QString &advice) {
    return AfxMessageBox(
               QStringLiteral("Detected that you intend to print the entire table !!\nTake note that 20000 "
                              "records constitutes about 500\npages of print and will take approximately "
                              "10-15\nminutes to format !!\n\n") +
                   advice + QStringLiteral("\n\nDo you still wish to continue ?"),
               MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}
