// Under access control, a save of the order forms that copies a record's linked values into its order
// lines takes the edit right on Order Details before it asks anything or writes anything, on every way
// the save is reached: refused, the notice shows, no question is asked first, no row of any table
// changes and the edit stays for the clerk to correct or cancel; granted, the copy goes ahead as before.
// Only the linked values a save changes are copied, so a save that changes none needs no right and
// leaves every line as it is, a line at an older price or with a stale copy too. An order line's own
// save books its stock without any right on Products.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/GridMessages.h"

#include <QDialog>

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Count {
    const char *sql;
    int rows;
};

class EditRightsTest : public OrderFormFixture {
protected:
    // Every row of the tables a save of these forms may write, as stored.
    QString Contents() {
        QString all;
        for (const char *table : {"Products", "OrdersReceived", "OrderDetails"}) {
            CDaoRecordset rows(m_database.get());
            rows.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            for (; !rows.IsEOF(); rows.MoveNext())
                for (int i = 0; i < rows.GetFieldCount(); ++i)
                    all += rows.GetFieldValue(i).ToString() + QLatin1Char('|');
        }
        return all;
    }
};

} // namespace

TEST_F(EditRightsTest, ASaveThatRewritesOrderLinesNeedsTheEditRightOnThemBeforeAnyQuestion) {
    enum class Form { Products, Orders, OrderDetails };
    // How the clerk leaves the changed cell or the edited record.
    enum class Path { LeaveCell, Save, CancelEditsYes, NextRecord, CloseForm };
    struct Case {
        const char *what;
        Form form;
        std::vector<std::pair<int, QString>> record; // fields of the main grid and the values they hold
        const char *field;
        const char *value;
        std::vector<Right> rights;
        Path path;
        const char *before;         // run first: a line whose copy went stale
        std::vector<Count> granted; // empty when refused: the counts after the save
    };
    const Case cases[] = {
        {"a product's name, lines without edit: refused at the cell",
         Form::Products,
         {{0, "1"}},
         "ProductName",
         "House Blend",
         {{SLOT_ORDER_DETAILS, "RC"}},
         Path::LeaveCell,
         nullptr,
         {}},
        {"a product's name with every right: carried after the warning",
         Form::Products,
         {{0, "2"}},
         "ProductName",
         "Lady Grey Tea",
         {},
         Path::LeaveCell,
         nullptr,
         {{"SELECT * FROM OrderDetails WHERE ProdID = 2 AND ProductName = 'Lady Grey Tea'", 2}}},
        {"a product's pack size, lines read only, saved",
         Form::Products,
         {{0, "3"}},
         "QtyPerUnit",
         "2 x 800 g",
         {{SLOT_ORDER_DETAILS, "R"}},
         Path::Save,
         nullptr,
         {}},
        {"a product's pack size, lines read only, Cancel Edits answered Yes",
         Form::Products,
         {{0, "3"}},
         "QtyPerUnit",
         "2 x 800 g",
         {{SLOT_ORDER_DETAILS, "R"}},
         Path::CancelEditsYes,
         nullptr,
         {}},
        {"a product's pack size, lines read only, the next record",
         Form::Products,
         {{0, "3"}},
         "QtyPerUnit",
         "2 x 800 g",
         {{SLOT_ORDER_DETAILS, "R"}},
         Path::NextRecord,
         nullptr,
         {}},
        {"a product's pack size, lines read only, the form closed",
         Form::Products,
         {{0, "3"}},
         "QtyPerUnit",
         "2 x 800 g",
         {{SLOT_ORDER_DETAILS, "R"}},
         Path::CloseForm,
         nullptr,
         {}},
        {"a product's pack size with every right",
         Form::Products,
         {{0, "4"}},
         "QtyPerUnit",
         "20 packs - 250 g",
         {},
         Path::NextRecord,
         nullptr,
         {{"SELECT * FROM OrderDetails WHERE ProdID = 4 AND QtyPerUnit = '20 packs - 250 g'", 1}}},
        {"a product's stock, lines read only: no line changes",
         Form::Products,
         {{0, "6"}},
         "UnitsInStock",
         "77",
         {{SLOT_ORDER_DETAILS, "R"}},
         Path::Save,
         nullptr,
         {{"SELECT * FROM Products WHERE ProdID = 6 AND UnitsInStock = 77", 1}}},
        {"a product's stock with a line at an older price, lines read only: the line keeps its price",
         Form::Products,
         {{0, "9"}},
         "UnitsInStock",
         "90",
         {{SLOT_ORDER_DETAILS, "R"}},
         Path::Save,
         nullptr,
         {{"SELECT * FROM Products WHERE ProdID = 9 AND UnitsInStock = 90", 1},
          {"SELECT * FROM OrderDetails WHERE OrderID = 4 AND ProdID = 9 AND UnitPrice = 14", 1}}},
        {"a product's stock with a line at an older price and every right: the line keeps its price",
         Form::Products,
         {{0, "9"}},
         "UnitsInStock",
         "95",
         {},
         Path::NextRecord,
         nullptr,
         {{"SELECT * FROM Products WHERE ProdID = 9 AND UnitsInStock = 95", 1},
          {"SELECT * FROM OrderDetails WHERE OrderID = 4 AND ProdID = 9 AND UnitPrice = 14", 1}}},
        {"an order's freight with a stale line, lines read only: the line keeps its copy",
         Form::Orders,
         {{0, "1"}},
         "Freight",
         "14.00",
         {{SLOT_ORDER_DETAILS, "R"}},
         Path::Save,
         "UPDATE OrderDetails SET CustomerName = 'Baker St.' WHERE OrderID = 1 AND ProdID = 2",
         {{"SELECT * FROM OrderDetails WHERE CustomerName = 'Baker St.'", 1},
          {"SELECT * FROM OrdersReceived WHERE OrderID = 1 AND Freight = 14", 1}}},
        {"an order's freight with a stale line and every right: the line keeps its copy",
         Form::Orders,
         {{0, "1"}},
         "Freight",
         "15.00",
         {},
         Path::CancelEditsYes,
         nullptr,
         {{"SELECT * FROM OrderDetails WHERE CustomerName = 'Baker St.'", 1},
          {"SELECT * FROM OrdersReceived WHERE OrderID = 1 AND Freight = 15", 1}}},
        {"an order's freight, lines read only and up to date",
         Form::Orders,
         {{0, "4"}},
         "Freight",
         "16.00",
         {{SLOT_ORDER_DETAILS, "R"}},
         Path::Save,
         nullptr,
         {{"SELECT * FROM OrdersReceived WHERE OrderID = 4 AND Freight = 16", 1}}},
        {"an order line's quantity, products read only, the form closed: the stock is booked all the same",
         Form::OrderDetails,
         {{0, "1"}, {8, "12"}},
         "Quantity",
         "6",
         {{SLOT_PRODUCTS, "R"}},
         Path::CloseForm,
         nullptr,
         {{"SELECT * FROM OrderDetails WHERE OrderID = 1 AND ProdID = 12 AND Quantity = 6", 1},
          {"SELECT * FROM Products WHERE ProdID = 12 AND UnitsInStock = 47", 1}}},
        {"an order line's quantity, products read only: the stock is booked all the same",
         Form::OrderDetails,
         {{0, "2"}, {8, "5"}},
         "Quantity",
         "7",
         {{SLOT_PRODUCTS, "R"}},
         Path::Save,
         nullptr,
         {{"SELECT * FROM OrderDetails WHERE OrderID = 2 AND ProdID = 5 AND Quantity = 7", 1},
          {"SELECT * FROM Products WHERE ProdID = 5 AND UnitsInStock = 21", 1}}},
    };
    OpenSample();
    std::map<Form, OrderView *> views;
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.Reset();
        // A form keeps the rights of its own table as it was opened with them: all of them.
        Grant({});
        OrderView *&view = views[c.form];
        if (!view)
            view = c.form == Form::Products ? static_cast<OrderView *>(OpenProducts())
                   : c.form == Form::Orders ? static_cast<OrderView *>(OpenOrders())
                                            : static_cast<OrderView *>(OpenOrderDetails());
        ASSERT_NE(view, nullptr);
        Grant(c.rights);
        if (c.before)
            Execute(QString::fromLatin1(c.before));
        ASSERT_TRUE(MoveToRecord(*view->Grid(), {c.record.front(), c.record.back()}));
        const QString contents = Contents();
        const int field = view->FindFieldByName(QString::fromLatin1(c.field));
        ASSERT_GE(field, 0);
        const QString stored = Cell(*view, field);
        const QString value = QString::fromLatin1(c.value);
        const bool refused = c.granted.empty();
        view->OnEditRec();
        ASSERT_TRUE(view->Grid()->m_bEditMode);
        const auto expectNotice = [&] {
            if (refused)
                host.DriveDialog([](QDialog &notice) { ScriptedUiHost::PressButton(notice, "OK"); });
        };
        if (c.path == Path::LeaveCell)
            expectNotice();
        if (c.path == Path::LeaveCell && !refused)
            host.AnswerBox(IDYES); // change a live key index
        view->Grid()->SetFieldTextAndCommit(value, field);
        std::vector<QString> questions; // the boxes the path itself asks besides the notice
        if (c.path == Path::CancelEditsYes) {
            host.AnswerBox(IDYES);
            questions.push_back(QStringLiteral("Save Edited Rec.No"));
        }
        if (c.path != Path::LeaveCell)
            expectNotice();
        switch (c.path) {
        case Path::LeaveCell:
            EXPECT_EQ(Cell(*view, field), refused ? stored : value);
            if (!refused)
                questions.push_back(QStringLiteral("Attempting to change a Live Key Index"));
            EXPECT_TRUE(Save(*view));
            break;
        case Path::Save:
            EXPECT_EQ(Save(*view), !refused);
            break;
        case Path::CancelEditsYes:
            view->SetEndEditAnswer(0);
            view->OnCancelEdits();
            break;
        case Path::NextRecord:
            view->WindowProc(WM_GRID_NAVIGATE, ID_REC_NEXT, 0);
            break;
        case Path::CloseForm:
            if (refused) {
                host.AnswerBox(IDOK);
                questions.push_back(QStringLiteral("RECORD NOT CHANGED"));
            }
            delete view;
            view = nullptr;
            break;
        }
        EXPECT_EQ(host.PendingAnswers(), 0u);
        EXPECT_EQ(host.Boxes().size(), questions.size());
        for (size_t i = 0; i < std::min(host.Boxes().size(), questions.size()); ++i)
            EXPECT_TRUE(host.Boxes()[i].text.contains(questions[i])) << host.Boxes()[i].text.toStdString();
        if (!refused) {
            EXPECT_TRUE(host.Dialogs().empty()) << "no notice";
            for (const Count &count : c.granted)
                EXPECT_EQ(CountRows(QString::fromLatin1(count.sql)), count.rows) << count.sql;
            if (view) {
                EXPECT_TRUE(view->Grid()->EndEdit(true, 1));
            }
            continue;
        }
        EXPECT_EQ(host.Dialogs().size(), 1u) << "the access notice";
        EXPECT_EQ(Contents(), contents);
        if (c.path == Path::CloseForm || c.path == Path::LeaveCell)
            continue;
        // The edit stays for the clerk, as typed.
        EXPECT_TRUE(view->Grid()->m_bEditMode);
        EXPECT_EQ(Cell(*view, field), value);
        view->SetEndEditAnswer(1);
        view->OnCancelEdits();
        EXPECT_FALSE(view->Grid()->IsEditing());
    }
}
