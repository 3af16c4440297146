// Another user's change is never deleted unseen, in either form family. A record changed since the form
// showed it is not deleted: the delete is refused with the stored values, the row shows them, nothing
// is booked, and a second delete removes the record as stored. A block delete removes only the rows the
// search showed that still match it, and gives back the stock of those only.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CSearchOptionsDlg.h"

#include <QDialog>
#include <QLineEdit>

namespace {

constexpr char kRefused[] = "Another user changed this record";

class DeleteUnseenChangeTest : public OrderFrameFixture {
protected:
    void SetUp() override {
        OpenSample();
        SetStock(5, 5000, 0);
        SetStock(7, 5000, 0);
        m_other.Open(m_app->Session().DbPath());
    }
    void TearDown() override { m_other.Close(); }
    static void Answer(std::initializer_list<int> answers) {
        for (const int answer : answers)
            ScriptedUiHost::Instance().AnswerBox(answer);
    }
    // The Shippers form after a search for the names with "Coast" in them.
    CMasterView *ShippersFoundByCoast() {
        CMasterView *shippers = OpenMasterForm(SLOT_SHIPPERS);
        if (!shippers)
            return nullptr;
        ScriptedUiHost::Instance().DriveDialog([](QDialog &dialog) {
            QLineEdit *edit = static_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(0);
            edit->setText(QStringLiteral("Coast"));
            emit edit->textEdited(edit->text());
            ScriptedUiHost::PressButton(dialog, "OK");
        });
        Answer({IDYES});
        shippers->WindowProc(ID_SEARCH, 0, 0);
        return shippers;
    }
    static QString LastBox() {
        const auto &boxes = ScriptedUiHost::Instance().Boxes();
        return boxes.empty() ? QString() : boxes.back().text;
    }

    CDaoDatabase m_other;
};

} // namespace

TEST_F(DeleteUnseenChangeTest, ARecordChangedSinceItWasShownIsRefusedThenDeletedAsStored) {
    struct Case {
        const char *what;
        int slot;
        std::pair<int, QString> record;
        const char *change;     // another user's, after the form showed the record
        const char *storedText; // what the refusal names
        int column;             // the cell that shows the stored value
        const char *rows;       // the record's rows
    };
    const Case cases[] = {
        {"an order line",
         SLOT_ORDER_DETAILS,
         {0, "2"},
         "UPDATE OrderDetails SET Quantity = 77 WHERE OrderID = 2 AND ProdID = 5",
         "Quantity: 77",
         6,
         "SELECT * FROM OrderDetails WHERE OrderID = 2 AND ProdID = 5"},
        {"a shipper",
         SLOT_SHIPPERS,
         {0, "Coastline Couriers"},
         "UPDATE Shippers SET Phone = '+44 1273 000 111' WHERE ShipperName = 'Coastline Couriers'",
         "+44 1273 000 111",
         1,
         "SELECT * FROM Shippers WHERE ShipperName = 'Coastline Couriers'"},
    };
    COrdDetailsView *details = OpenOrderDetails();
    CMasterView *shippers = OpenMasterForm(SLOT_SHIPPERS);
    ASSERT_TRUE(details && shippers);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool line = c.slot == SLOT_ORDER_DETAILS;
        CRecordGrid &grid = line ? *details->Grid() : *shippers->m_pGrid;
        const auto remove = [&] {
            if (line)
                details->OnDeleteRec();
            else
                shippers->WindowProc(ID_DELETE_REC, 0, 0);
        };
        ASSERT_TRUE(line ? MoveToRecord(*details, {c.record, {8, "5"}}) : MoveToRecord(grid, {c.record}));
        m_other.Execute(QString::fromLatin1(c.change));
        const int balance = StockBalance(5);
        ScriptedUiHost::Instance().Reset();
        Answer({IDOK, IDYES, IDOK}); // the record with the cursor, sure, and the refusal
        remove();
        EXPECT_TRUE(LastBox().startsWith(QLatin1String(kRefused)) &&
                    LastBox().contains(QLatin1String(c.storedText)))
            << LastBox().toStdString();
        EXPECT_EQ(CountRows(QString::fromLatin1(c.rows)), 1);
        EXPECT_EQ(grid.GetFieldText(c.column, false), QString::fromLatin1(c.storedText).section(": ", -1));
        EXPECT_EQ(StockBalance(5), balance);
        // Asked again, the user now sees what goes: the record goes as stored, its stock given back.
        Answer({IDOK, IDYES});
        remove();
        EXPECT_EQ(CountRows(QString::fromLatin1(c.rows)), 0);
        EXPECT_EQ(StockBalance(5), balance);
    }
}

TEST_F(DeleteUnseenChangeTest, ABlockDeleteRemovesOnlyTheRowsItShowedThatStillMatch) {
    // Order Details: the lines of order 2 are shown; another user then adds a line to it.
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    details->MainSearch().values[0] = QStringLiteral("2");
    ASSERT_TRUE(details->RefreshTable(SLOT_ORDER_DETAILS, {.resetColumns = true}));
    ASSERT_EQ(details->Grid()->LastIndex(), 1);
    const int stock = Stock(7);
    m_other.Execute(
        QStringLiteral("INSERT INTO OrderDetails SELECT 2, CustomerID, CustomerName, ProductName, "
                       "QtyPerUnit, UnitPrice, Quantity, LineDiscount, ProdID, TableID FROM "
                       "OrderDetails WHERE OrderID = 6 AND ProdID = 7"));
    const int balance = StockBalance(5);
    ASSERT_EQ(CountLines(QStringLiteral("OrderID = 2")), 3);
    Answer({IDYES, IDYES});
    details->OnDeleteRec();
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2")), 1);
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2 AND ProdID = 7")), 1) << "the line added unseen stays";
    EXPECT_EQ(Stock(7), stock) << "and gives back nothing";
    EXPECT_EQ(StockBalance(5), balance) << "the shown line of product 5 gave its stock back";

    // Shippers: "Coast" shows one; another user then adds a second that matches.
    CMasterView *shippers = ShippersFoundByCoast();
    ASSERT_NE(shippers, nullptr);
    ASSERT_EQ(shippers->m_pGrid->LastIndex(), 0);
    m_other.Execute(
        QStringLiteral("INSERT INTO Shippers (ShipperName, Phone) VALUES ('Coastal Express', '1')"));
    Answer({IDYES, IDYES});
    shippers->WindowProc(ID_DELETE_REC, 0, 0);
    EXPECT_EQ(CountRows(QStringLiteral("SELECT * FROM Shippers WHERE ShipperName = 'Coastline Couriers'")),
              0);
    EXPECT_EQ(CountRows(QStringLiteral("SELECT * FROM Shippers WHERE ShipperName = 'Coastal Express'")), 1)
        << "the shipper added unseen stays";
}

// A block delete keeps the rows of the page that another user changed since the grid showed them, though
// they still match the search, as a single delete of one would; the box counts them with the rows that
// no longer match, and only the lines deleted give their stock back. The same holds in a master form.
TEST_F(DeleteUnseenChangeTest, ABlockDeleteKeepsTheRowsShownThatAnotherUserChangedSince) {
    struct Case {
        const char *what;
        const char *order;                 // the search
        std::vector<const char *> changes; // another user's, after the search showed the order's lines
        int staying;                       // lines of the order left
        int kept;                          // what the box counts
    };
    const Case cases[] = {
        {"a unit price changed",
         "3",
         {"UPDATE OrderDetails SET UnitPrice = UnitPrice + 2 WHERE OrderID = 3 AND ProdID = 1"},
         1,
         1},
        {"a line discount changed, and a line moved to another order",
         "1",
         {"UPDATE OrderDetails SET LineDiscount = 0.125 WHERE OrderID = 1 AND ProdID = 2",
          "UPDATE OrderDetails SET OrderID = 2 WHERE OrderID = 1 AND ProdID = 12"},
         1,
         2},
        {"nothing changed", "5", {}, 0, 0},
    };
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString order = QStringLiteral("OrderID = ") + QLatin1String(c.order);
        const int lines = CountLines(order);
        details->MainSearch().values[0] = QLatin1String(c.order);
        ASSERT_TRUE(details->RefreshTable(SLOT_ORDER_DETAILS, {.resetColumns = true}));
        ASSERT_EQ(details->Grid()->LastIndex(), lines - 1);
        for (const char *change : c.changes)
            m_other.Execute(QString::fromLatin1(change));
        const int balance = StockBalance(1);
        ScriptedUiHost::Instance().Reset();
        Answer({IDYES, IDYES});
        if (c.kept > 0)
            Answer({IDOK});
        details->OnDeleteRec();
        ScriptedUiHost::Instance().CheckAllAnswersUsed();
        if (c.kept > 0) {
            const QString expected =
                c.kept == 1 ? QStringLiteral("1 of the %1 records displayed was changed after").arg(lines)
                            : QStringLiteral("%1 of the %2 records displayed were changed after")
                                  .arg(c.kept)
                                  .arg(lines);
            EXPECT_TRUE(LastBox().startsWith(expected)) << LastBox().toStdString();
        }
        EXPECT_EQ(CountLines(order), c.staying) << "only the lines changed since they were shown stay";
        EXPECT_EQ(StockBalance(1), balance);
    }
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 2 AND ProdID = 12")), 1) << "the line moved away stays";

    // Shippers: another user changes the phone of the one shipper the search shows.
    CMasterView *shippers = ShippersFoundByCoast();
    ASSERT_NE(shippers, nullptr);
    ASSERT_EQ(shippers->m_pGrid->LastIndex(), 0);
    m_other.Execute(
        QStringLiteral("UPDATE Shippers SET Phone = '555' WHERE ShipperName = 'Coastline Couriers'"));
    Answer({IDYES, IDYES, IDOK});
    shippers->WindowProc(ID_DELETE_REC, 0, 0);
    EXPECT_TRUE(LastBox().startsWith(QLatin1String("1 of the 1 records displayed was changed after")))
        << LastBox().toStdString();
    EXPECT_EQ(CountRows(QStringLiteral("SELECT * FROM Shippers WHERE ShipperName = 'Coastline Couriers'")),
              1);
}

// Another user deletes the last line the search read, off the page, and adds one, which the engine gives
// the freed rowid: the block delete keeps the new line, another record than the one read, and counts it.
TEST_F(DeleteUnseenChangeTest, ABlockDeleteKeepsALineAnotherUserPutInTheRowidOfOneItRead) {
    constexpr int kLines = 20;
    for (int n = 1; n <= kLines; ++n)
        Execute(QStringLiteral("INSERT INTO OrderDetails (OrderID, CustomerID, QtyPerUnit, Quantity, ProdID) "
                               "VALUES (8, 'CORNR', 'own %1', 1, 1)")
                    .arg(n));
    const QString lastRowid =
        ReadValue(QStringLiteral("SELECT rowid FROM OrderDetails WHERE QtyPerUnit = 'own %1'").arg(kLines));
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    details->MainSearch().values[0] = QStringLiteral("8");
    ASSERT_TRUE(details->RefreshTable(SLOT_ORDER_DETAILS, {.resetColumns = true}));
    ASSERT_EQ(details->Grid()->LastIndex(), kLines - 1);
    ASSERT_LT(details->Grid()->Cursor().Rows(), kLines) << "the last line is off the page";
    m_other.Execute(QStringLiteral("DELETE FROM OrderDetails WHERE rowid = %1").arg(lastRowid));
    m_other.Execute(
        QStringLiteral("INSERT INTO OrderDetails (OrderID, CustomerID, QtyPerUnit, Quantity, ProdID) "
                       "VALUES (8, 'CORNR', 'theirs', 1, 7)"));
    ASSERT_EQ(ReadValue(QStringLiteral("SELECT rowid FROM OrderDetails WHERE QtyPerUnit = 'theirs'")),
              lastRowid);
    const int stock = Stock(7);
    ScriptedUiHost::Instance().Reset();
    Answer({IDYES, IDYES, IDOK});
    details->OnDeleteRec();
    ScriptedUiHost::Instance().CheckAllAnswersUsed();
    EXPECT_TRUE(
        LastBox().startsWith(QStringLiteral("1 of the %1 records displayed was changed after").arg(kLines)))
        << LastBox().toStdString();
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 8")), 1);
    EXPECT_EQ(CountLines(QStringLiteral("OrderID = 8 AND QtyPerUnit = 'theirs'")), 1) << "their line stays";
    EXPECT_EQ(Stock(7), stock) << "and gives back nothing";
}

// The order forms' records: the stock this program's own order line booked is read again by the Products
// form, which then shows it, so the product's delete goes; a field another user changed off the screen
// refuses the delete of a product or an order, and nothing of its lines or their stock goes.
TEST_F(DeleteUnseenChangeTest, AnOrderFormsRecordThisProgramBookedIsDeletedOneAnotherUserChangedIsNot) {
    struct Case {
        const char *what;
        int slot;
        const char *key;    // the record's first field
        int field;          // what changes, off the screen
        const char *change; // another user's; none: this program's booking
        const char *stored;
        const char *rows;  // the record's rows
        const char *lines; // its lines
    };
    const Case cases[] = {
        {"a product booked by an order line here", SLOT_PRODUCTS, "5", 6, nullptr, nullptr,
         "SELECT * FROM Products WHERE ProdID = 5", "ProdID = 5"},
        {"a product's markup", SLOT_PRODUCTS, "7", 14, "UPDATE Products SET Markup = 42 WHERE ProdID = 7",
         "Markup: 42", "SELECT * FROM Products WHERE ProdID = 7", "ProdID = 7"},
        {"an order's ship city", SLOT_ORDERS, "2", 11,
         "UPDATE OrdersReceived SET ShipCity = 'Narvik' WHERE OrderID = 2", "ShipCity: Narvik",
         "SELECT * FROM OrdersReceived WHERE OrderID = 2", "OrderID = 2"},
    };
    CProductsView *products = OpenProducts();
    COrdersView *orders = OpenOrders();
    ASSERT_TRUE(products && orders);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OrderView &view = c.slot == SLOT_PRODUCTS ? static_cast<OrderView &>(*products) : *orders;
        CRecordGrid &grid = *view.Grid();
        ASSERT_TRUE(MoveToRecord(grid, {{0, QString::fromLatin1(c.key)}}));
        const int lines = CountLines(QString::fromLatin1(c.lines));
        ASSERT_GT(lines, 0);
        if (c.change) {
            ASSERT_GE(c.field, grid.Layout().FirstField() + grid.Layout().VisibleCols()) << "off the screen";
            m_other.Execute(QString::fromLatin1(c.change));
        } else {
            // The lines go with the product: the Order Details form is closed before the delete.
            const int stock = Stock(5);
            COrdDetailsView *details = OpenOrderDetails();
            ASSERT_NE(details, nullptr);
            ASSERT_TRUE(MoveToRecord(*details, {{8, QString::fromLatin1(c.key)}}));
            details->OnEditRec();
            const int quantity = Cell(*details, 6).toInt();
            details->Grid()->SetFieldTextAndCommit(QString::number(quantity + 1), 6);
            ASSERT_TRUE(Save(*details));
            ASSERT_EQ(Stock(5), stock - 1);
            delete details;
            ASSERT_TRUE(MoveToRecord(grid, {{0, QString::fromLatin1(c.key)}}));
        }
        const int balance = StockBalance(5);
        ScriptedUiHost::Instance().Reset();
        Answer({IDOK, IDYES, IDYES});
        if (c.stored)
            Answer({IDOK});
        view.OnDeleteRec();
        ScriptedUiHost::Instance().CheckAllAnswersUsed();
        if (!c.stored) {
            EXPECT_FALSE(LastBox().startsWith(QLatin1String(kRefused))) << LastBox().toStdString();
            EXPECT_EQ(CountRows(QString::fromLatin1(c.rows)), 0);
            EXPECT_EQ(CountLines(QString::fromLatin1(c.lines)), 0);
            continue;
        }
        EXPECT_TRUE(LastBox().startsWith(QLatin1String(kRefused)) &&
                    LastBox().contains(QLatin1String(c.stored)))
            << LastBox().toStdString();
        EXPECT_EQ(CountRows(QString::fromLatin1(c.rows)), 1);
        EXPECT_EQ(CountLines(QString::fromLatin1(c.lines)), lines);
        EXPECT_EQ(StockBalance(5), balance);
    }
}
