// Where the grid stands after a move while another user deletes and adds records: the marker, the
// focused cell, the title's number and the record bar all name the record the move went to, the one
// the user then types on, and only it is written.
#include "MasterFormFixture.h"

#include "OtherUser.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <string_view>

namespace {

constexpr int kSupplierName = 1;
constexpr int kContactName = 2;
constexpr int kCustomersOfTheirOwn = 30;

class GridPlacementTest : public MasterFormsTest {
protected:
    QString File() const { return m_dir.filePath(QStringLiteral("Sampledb.mdb")); }
    void OtherUser(const QStringList &statements) { OtherUserExecutes(File(), statements); }
    void Close(CMasterView *view) {
        view->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the user types goes into the cell with the focus, before the text the cell shows.
    static void TypeIntoFocusedCell(CRecordGrid &grid, const QString &text) {
        CGridCell *cell = grid.m_pCells[grid.FocusRow()][grid.FocusCol()];
        ASSERT_NE(cell, nullptr);
        cell->setCursorPosition(0);
        QTest::keyClicks(cell, text);
    }
    static int TitleNumber(const CRecordGrid &grid) {
        const QString title = grid.TitleText();
        return title.mid(title.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
    }
    // The record the grid stands on, as its every part names it: the marked row, the focused cell's row,
    // the key, the number in the title (in the recordset's order) and the record bar's thumb.
    static void ExpectStandsOn(const CRecordGrid &grid, const QString &firstField) {
        const int marked = grid.MarkedRow();
        EXPECT_EQ(grid.FocusRow(), marked) << "the focused cell is on the marked row";
        EXPECT_EQ(grid.Cell(marked, 0).text.toStdString(), firstField.toStdString());
        const std::vector<std::int64_t> keyset = grid.Recordset()->Rowids();
        const auto at = std::find(keyset.begin(), keyset.end(), grid.CurrentBookmark());
        ASSERT_NE(at, keyset.end()) << "the current record is in the recordset";
        EXPECT_EQ(TitleNumber(grid), int(at - keyset.begin()) + 1) << grid.TitleText().toStdString();
        if (!grid.IsRecordBarScaled()) {
            EXPECT_EQ(grid.RecordBar().position, int(at - keyset.begin()));
        }
    }
    QString SupplierId(const QString &condition) {
        return Scalar(QStringLiteral("SELECT SupplierID FROM Suppliers WHERE %1").arg(condition));
    }
};

// A table on one page: the last supplier's row takes both the marker and the focus, and what is typed
// there is saved onto it.
TEST_F(GridPlacementTest, LastAfterAnotherUsersDeleteStandsOnTheLastSupplier) {
    struct Case {
        const char *what;
        const char *deleted; // the other user's condition
    };
    const Case cases[] = {
        {"one supplier between", "SupplierID = 3"},
        {"the current supplier", "SupplierID = 1"},
        {"two suppliers", "SupplierID IN (2, 4)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CMasterView *view = Open(SLOT_SUPPLIERS);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        OtherUser({QStringLiteral("DELETE FROM Suppliers WHERE %1").arg(QLatin1String(c.deleted))});
        const QString last = Scalar(QStringLiteral("SELECT SupplierID FROM Suppliers ORDER BY SupplierID DESC"));
        const QString lastName = Scalar(QStringLiteral("SELECT ContactName FROM Suppliers WHERE SupplierID = %1")
                                            .arg(last));
        grid.MoveLast();
        ExpectStandsOn(grid, last);
        const QStringList others =
            StoredRows(m_database, {"Suppliers"}).filter(QRegularExpression(QStringLiteral("^Suppliers:(?!%1\\|)").arg(last)));
        grid.BeginEdit();
        grid.SetCurrentColumn(kContactName);
        TypeIntoFocusedCell(grid, QStringLiteral("Typed "));
        grid.OnCellKey(VK_UP);
        EXPECT_TRUE(Host().Boxes().empty()) << Host().Boxes().front().text.toStdString();
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT ContactName FROM Suppliers WHERE SupplierID = %1").arg(last)).toStdString(),
            ("Typed " + lastName).toStdString());
        EXPECT_EQ(StoredRows(m_database, {"Suppliers"})
                      .filter(QRegularExpression(QStringLiteral("^Suppliers:(?!%1\\|)").arg(last))),
                  others)
            << "no other supplier changed";
        EXPECT_TRUE(grid.EndEdit(true, 1));
        Close(view);
        NextCase();
    }
}

// Each Down of an add saves the new supplier and opens the blank row after it: the rows above show
// the records read in that page read, never one the other user deleted or one a row lower.
TEST_F(GridPlacementTest, AddRecAfterAnotherUserDeletedTheFirstSupplierKeepsEachNewSupplierApart) {
    CMasterView *view = Open(SLOT_SUPPLIERS);
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    OtherUser({QStringLiteral("DELETE FROM Suppliers WHERE SupplierID = 1")});
    view->WindowProc(ID_ADD_REC, 0, 0);
    for (const char *name : {"NEWA", "NEWB"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(grid.m_bAddMode);
        const int blank = grid.FocusRow();
        EXPECT_EQ(grid.MarkedRow(), blank);
        for (int col = 0; col <= kContactName; ++col)
            EXPECT_TRUE(grid.Cell(blank, col).text.isEmpty() || col == 0) << "the new row is blank";
        EXPECT_EQ(grid.Cell(blank, kSupplierName).text.toStdString(), "");
        // Once a save read the page again, the rows above it show suppliers stored, the new one last.
        for (int row = 0; row < blank && name != std::string_view("NEWA"); ++row) {
            const QString id = grid.Cell(row, 0).text;
            EXPECT_EQ(Count(QStringLiteral("Suppliers"), QStringLiteral("SupplierID = %1").arg(id.toInt())), 1)
                << "row " << row << " shows supplier " << id.toStdString();
        }
        grid.SetCurrentColumn(kSupplierName);
        TypeIntoFocusedCell(grid, QLatin1String(name));
        grid.OnCellKey(VK_DOWN);
        EXPECT_TRUE(Host().Boxes().empty()) << Host().Boxes().front().text.toStdString();
    }
    EXPECT_EQ(grid.Cell(grid.FocusRow() - 1, kSupplierName).text.toStdString(), "NEWB");
    EXPECT_EQ(Count(QStringLiteral("Suppliers"), QStringLiteral("SupplierName = 'NEWA'")), 1);
    EXPECT_EQ(Count(QStringLiteral("Suppliers"), QStringLiteral("SupplierName = 'NEWB'")), 1);
    EXPECT_EQ(Count(QStringLiteral("Suppliers")), 7);
    EXPECT_TRUE(grid.EndEdit(true, 1));
    NextCase();
}

class CustomerPlacementTest : public GridPlacementTest {
protected:
    void SetUp() override {
        // More customers than the grid shows, none with orders: pages move and customers can go.
        for (int n = 1; n <= kCustomersOfTheirOwn; ++n)
            Execute(
                QStringLiteral("INSERT INTO Customers (CustomerID, CustomerName) VALUES ('Q%1', 'Own %1')")
                    .arg(n, 3, 10, QLatin1Char('0')));
    }
    void OtherUserDeletes(const QString &id) {
        OtherUser({QStringLiteral("DELETE FROM Customers WHERE CustomerID = '%1'").arg(id)});
    }
};

// Rows another user deleted, which a move passed over, are no longer counted: a page on from near the
// end goes to the last customer that is there, on its row, with no box, also from a customer gone.
TEST_F(CustomerPlacementTest, PageDownAfterPassedOverDeletionsGoesToTheLastCustomer) {
    struct Case {
        const char *what;
        const char *start;
        std::initializer_list<const char *> deleted;
        std::initializer_list<UINT> keysBefore; // pressed before the page down
        const char *lands = "Q030";
    };
    const UINT right = VK_RIGHT;
    // One database through the cases: each deletes what is left for it.
    const Case cases[] = {
        {"the current customer, passed over by Up", "Q027", {"Q027"}, {VK_UP, VK_DOWN}},
        {"the current customer, passed over by Down", "Q026", {"Q026"}, {VK_DOWN, VK_UP}},
        {"customers above and the current one", "Q025", {"Q020", "Q023", "Q025"}, {VK_UP, VK_DOWN}},
        {"customers below, not yet passed over", "Q024", {"Q028", "Q029"}, {}},
        {"the current, last customer and the one above, passed over by a sideways move",
         "Q030",
         {"Q024", "Q030"},
         {right, right, right, right, right, right, right, right, right, right, right, right},
         "Q022"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CMasterView *view = Open(SLOT_CUSTOMERS);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        grid.MoveLast();
        for (int i = 0; i < 8 && grid.Cell(grid.MarkedRow(), 0).text != QLatin1String(c.start); ++i)
            grid.MovePrev();
        ASSERT_EQ(grid.Cell(grid.MarkedRow(), 0).text.toStdString(), c.start);
        for (const char *id : c.deleted)
            OtherUserDeletes(QLatin1String(id));
        for (const UINT key : c.keysBefore)
            grid.OnCellKey(key);
        grid.OnCellKey(VK_NEXT);
        EXPECT_TRUE(Host().Boxes().empty()) << Host().Boxes().front().text.toStdString();
        ExpectStandsOn(grid, QLatin1String(c.lands));
        Close(view);
        NextCase();
    }
}

// In edit mode too, a move lands on what is stored now: a customer another user put in the rowid of
// one deleted is shown, and what is typed there is saved onto it.
TEST_F(CustomerPlacementTest, AnEditMovingOntoAReusedRowidTakesTheRecordStoredThere) {
    CMasterView *view = Open(SLOT_CUSTOMERS);
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    grid.MoveLast();
    grid.MovePrev();
    ASSERT_EQ(grid.Cell(grid.MarkedRow(), 0).text.toStdString(), "Q029");
    const QString rowid = Scalar(QStringLiteral("SELECT rowid FROM Customers WHERE CustomerID = 'Q030'"));
    grid.BeginEdit();
    OtherUser({QStringLiteral("DELETE FROM Customers WHERE CustomerID = 'Q030'"),
               QStringLiteral("INSERT INTO Customers (CustomerID, CustomerName) VALUES ('Q999', 'New')")});
    ASSERT_EQ(Scalar(QStringLiteral("SELECT rowid FROM Customers WHERE CustomerID = 'Q999'")), rowid)
        << "the engine gave the new customer the freed rowid";
    grid.OnCellKey(VK_DOWN);
    ExpectStandsOn(grid, QStringLiteral("Q999"));
    grid.SetCurrentColumn(kContactName);
    TypeIntoFocusedCell(grid, QStringLiteral("Typed"));
    grid.OnCellKey(VK_UP);
    EXPECT_TRUE(Host().Boxes().empty()) << Host().Boxes().front().text.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ContactName FROM Customers WHERE CustomerID = 'Q999'")).toStdString(),
              "Typed");
    EXPECT_TRUE(grid.EndEdit(true, 1));
    NextCase();
}

// A save by moving reads the page again, and a customer deleted above takes the edited one up a row:
// the row it was typed on shows the next customer as read, with nothing pending, so Cancel Edits there
// asks nothing and writes nothing.
TEST_F(CustomerPlacementTest, NoSaveQuestionOnARecordNothingWasTypedInto) {
    CMasterView *view = Open(SLOT_CUSTOMERS);
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    for (int i = 0; i < 5; ++i)
        grid.MoveNext();
    const QString edited = grid.Cell(grid.MarkedRow(), 0).text;
    const QString above = grid.Cell(grid.MarkedRow() - 2, 0).text;
    grid.BeginEdit();
    grid.SetCurrentColumn(kContactName);
    TypeIntoFocusedCell(grid, QStringLiteral("Typed"));
    OtherUserDeletes(above);
    const QStringList before = StoredRows(m_database, {"Customers"});
    grid.OnCellKey(VK_DOWN);
    EXPECT_TRUE(Host().Boxes().empty()) << Host().Boxes().front().text.toStdString();
    const QString next = grid.Cell(grid.MarkedRow(), 0).text;
    ASSERT_NE(next, edited);
    EXPECT_EQ(StoredRows(m_database, {"Customers"}).filter(QStringLiteral("|Typed")).size(), 1);
    view->WindowProc(ID_CANCEL_EDITS, 0, 0);
    EXPECT_TRUE(Host().Boxes().empty()) << Host().Boxes().front().text.toStdString();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ContactName FROM Customers WHERE CustomerID = '%1'").arg(next))
                  .toStdString(),
              before.filter(QStringLiteral("Customers:%1|").arg(next)).value(0).section(QLatin1Char('|'), 2, 2)
                  .toStdString())
        << "nothing written onto " << next.toStdString();
    NextCase();
}

} // namespace
