// Another user, in a program of its own, deletes the customer this form shows, or customers before it:
// a save, Cancel Edits' save, a carried key change and a delete act on the customer the clerk chose or,
// when it has gone, on none, and say so.
#include "MasterFormFixture.h"

#include "OtherUser.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr char kGone[] = "The record has been deleted by another user.";
constexpr int kCornr = 3; // in the grid's order
constexpr int kContactName = 2;

class GoneRecordTest : public MasterFormsTest {
protected:
    QString File() const { return m_dir.filePath(QStringLiteral("Sampledb.mdb")); }
    // Every row of the tables a customer reaches, as stored.
    QStringList Stored() { return StoredRows(m_database, {"Customers", "OrdersReceived", "OrderDetails"}); }
    void OtherUserDeletesCustomers(const QStringList &ids) {
        QStringList statements;
        for (const QString &id : ids)
            statements << QStringLiteral("DELETE FROM Customers WHERE CustomerID = '%1'").arg(id);
        OtherUserExecutes(File(), statements);
    }
    static QString ShownCustomer(CRecordGrid &grid) {
        int row, col;
        grid.GetCurrentCell(&row, &col);
        return grid.Cell(row, 0).text;
    }
    // The Customers form on the customer, as the user moves down to it.
    CMasterView *OpenOn(const QString &id) {
        CMasterView *view = Open(SLOT_CUSTOMERS);
        for (int i = 0; view && ShownCustomer(*view->m_pGrid) != id && i < 8; ++i)
            view->m_pGrid->MoveNext();
        return view;
    }
};

enum class Command { SaveByMovingDown, CancelEditsYes, Delete };

void RunCommand(CMasterView &view, Command command) {
    switch (command) {
    case Command::SaveByMovingDown:
        view.m_pGrid->OnCellKey(VK_DOWN);
        return;
    case Command::CancelEditsYes:
        view.WindowProc(ID_CANCEL_EDITS, 0, 0);
        return;
    case Command::Delete:
        view.WindowProc(ID_DELETE_REC, 0, 0);
        return;
    }
}

TEST_F(GoneRecordTest, ACustomerAnotherUserDeletedIsToldAsDeletedAndNoOtherRecordChanges) {
    struct Case {
        const char *what;
        const char *id;
        Command command;
        bool keyTyped = false;
    };
    // Each case's customer is another's: the one before it has gone.
    const Case cases[] = {
        {"a typed contact saved by moving down", "MUELL", Command::SaveByMovingDown},
        {"a typed contact saved through Cancel Edits", "OBRIE", Command::CancelEditsYes},
        {"a typed key, carried into the orders", "FJORD", Command::SaveByMovingDown, true},
        {"a delete in browse mode, of a customer with an order", "GRANT", Command::Delete},
        {"the last customer's save", "LAKES", Command::CancelEditsYes},
        {"the last customer's delete", "HILLS", Command::Delete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CMasterView *view = OpenOn(QLatin1String(c.id));
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        ASSERT_EQ(ShownCustomer(grid).toStdString(), c.id);
        if (c.command != Command::Delete) {
            grid.BeginEdit();
            if (c.keyTyped) {
                Host().AnswerBox(IDYES); // "Attempting to change a Live Key Index"
                grid.SetFieldTextAndCommit(QStringLiteral("ZZZZZ"), 0);
            } else {
                grid.SetFieldTextAndCommit(QStringLiteral("Typed Contact"), kContactName);
            }
        }
        OtherUserDeletesCustomers({QLatin1String(c.id)});
        const QStringList before = Stored();
        const size_t boxesBefore = Host().Boxes().size();
        if (c.command == Command::CancelEditsYes)
            Host().AnswerBox(IDYES); // "Save Edited Rec.No: n ?"
        Host().AnswerBox(IDOK);
        RunCommand(*view, c.command);
        ASSERT_EQ(Host().Boxes().size(), boxesBefore + (c.command == Command::CancelEditsYes ? 2 : 1));
        EXPECT_EQ(Host().Boxes().back().text.toStdString(), kGone);
        EXPECT_EQ(Stored(), before) << "nothing is written or deleted";
        EXPECT_FALSE(grid.IsEditing());
        const QString shown = ShownCustomer(grid);
        ASSERT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("CustomerID = '%1'").arg(shown)), 1)
            << shown.toStdString() << " is shown";
        // What the box invites: the next command acts on the customer now shown, and on it alone.
        grid.BeginEdit();
        grid.SetFieldTextAndCommit(QStringLiteral("Next Contact"), kContactName);
        EXPECT_TRUE(Save(grid));
        EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("ContactName = 'Next Contact'")), 1);
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT ContactName FROM Customers WHERE CustomerID = '%1'").arg(shown)),
            QStringLiteral("Next Contact"));
        EXPECT_TRUE(grid.EndEdit(true, 1));
        view->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Execute(
            QStringLiteral("UPDATE Customers SET ContactName = 'Reset' WHERE ContactName = 'Next Contact'"));
        NextCase();
    }
}

// Customers deleted above the one shown move it up in the recordset, scrolled sideways or not: the
// save and the delete still reach it, and only it.
TEST_F(GoneRecordTest, CustomersDeletedBeforeTheOneShownLeaveItsSaveAndDeleteOnIt) {
    CMasterView *view = OpenAt(SLOT_CUSTOMERS, kCornr);
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    grid.BeginEdit();
    grid.SetFieldTextAndCommit(QStringLiteral("Typed Contact"), kContactName);
    OtherUserDeletesCustomers({QStringLiteral("OBRIE"), QStringLiteral("BAKER")});
    // Sideways to the last column and back: the page is read again on the way.
    for (int i = 1; i < grid.Layout().FieldCount(); ++i)
        grid.OnCellKey(VK_RIGHT);
    ASSERT_GT(grid.Layout().FirstField(), 0);
    for (int i = 1; i < grid.Layout().FieldCount() && grid.Layout().FirstField() > 0; ++i)
        grid.OnCellKey(VK_LEFT);
    ASSERT_EQ(grid.Layout().FirstField(), 0);
    EXPECT_EQ(ShownCustomer(grid).toStdString(), "CORNR");
    QStringList expected = Stored();
    expected.replaceInStrings(QStringLiteral("|Maria Lopez|"), QStringLiteral("|Typed Contact|"));
    EXPECT_TRUE(Save(grid));
    EXPECT_EQ(Stored(), expected);
    ASSERT_TRUE(grid.EndEdit(true, 1));

    OtherUserDeletesCustomers({QStringLiteral("MUELL")});
    const int cornrOrders = Count(QStringLiteral("OrdersReceived"), QStringLiteral("CustomerID = 'CORNR'"));
    const int otherOrders = Count(QStringLiteral("OrdersReceived")) - cornrOrders;
    for (const int answer : {IDOK, IDYES, IDYES}) // the warning, the linked tables, "Are You Sure ?"
        Host().AnswerBox(answer);
    view->WindowProc(ID_DELETE_REC, 0, 0);
    EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("CustomerID = 'CORNR'")), 0);
    EXPECT_EQ(Count(QStringLiteral("Customers")), 4);
    EXPECT_EQ(Count(QStringLiteral("OrdersReceived")), otherOrders);
    NextCase();
}

} // namespace
