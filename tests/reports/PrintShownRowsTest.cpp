// Print Listing prints the rows the grid shows, in the grid's order, as they are stored when it prints:
// not a search typed into a dialog that was cancelled, a record just added where the grid shows it, a
// record edited out of the search still, and none another user added or deleted since; the status box
// keeps telling what the grid shows. Master and order forms alike, through their buttons in the main
// frame.
#include "PrintFormsFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CView.h"
#include "core/CommandIds.h"
#include "core/RemoteUpdateMessages.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "forms/orders/OrderView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"

#include <QImage>

namespace {

ScriptedUiHost &Host() {
    return ScriptedUiHost::Instance();
}

// The values of one field of the set's rows, first to last: what the grid shows, in its order.
QStringList Column(CDaoRecordset &set, int field) {
    QStringList values;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        values << set.GetFieldValue(field).ToString();
    return values;
}

// The first column after the sequence number of each listed record, top to bottom, its lines joined;
// blanks left out, as the listing breaks a value where it must.
QStringList Listed(const QStringList &lines) {
    QStringList values;
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 3 || line.startsWith(QStringLiteral("|-")) ||
            line.startsWith(QStringLiteral("|.")) || cells[1].trimmed() == QStringLiteral("Seq"))
            continue;
        if (!cells[1].trimmed().isEmpty())
            values << QString();
        if (!values.isEmpty())
            values.last() += cells[2];
    }
    for (QString &value : values)
        value.remove(QLatin1Char(' '));
    return values;
}

QStringList WithoutBlanks(QStringList values) {
    for (QString &value : values)
        value.remove(QLatin1Char(' '));
    return values;
}

// The status box is filled green while a search or sort is active.
bool StatusBoxLit(CView &view) {
    const QImage image = view.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 120, 0))
                return true;
    return false;
}

CRecordGrid &GridOf(CView &view) {
    if (auto *master = dynamic_cast<CMasterView *>(&view))
        return *master->m_pGrid;
    return *dynamic_cast<OrderView &>(view).Grid();
}

CDaoRecordset &SetOf(CView &view) {
    if (auto *master = dynamic_cast<CMasterView *>(&view))
        return *master->m_pSet;
    return *dynamic_cast<OrderView &>(view).MainSet();
}

// The field's values of the rows the grid holds, as stored now, in its order.
QStringList Shown(CView &view, const char *field) {
    CDaoRecordset &set = SetOf(view);
    return Column(set, set.GetFieldIndex(QString::fromLatin1(field)));
}

class PrintShownRowsTest : public PrintFormsTest {
protected:
    // What one case of a table below opens, searches and prints.
    struct FormCase {
        const char *what;
        int slot;
        const char *searchField;
        const char *searchValue;
        const char *keyField; // printed, to tell the records apart
    };
    static constexpr FormCase kForms[] = {
        {"Customers", SLOT_CUSTOMERS, "Country", "UK", "CustomerID"},
        {"Order Details", SLOT_ORDER_DETAILS, "Quantity", "2", "ProdID"},
    };
    CView *OpenSearched(const FormCase &c) {
        CView *view = OpenForm(c.slot);
        if (!view)
            return nullptr;
        Search(*view, SetOf(*view).GetFieldIndex(QString::fromLatin1(c.searchField)),
               QString::fromLatin1(c.searchValue), true);
        return view;
    }
    QStringList PrintForm(CView &view) {
        if (!dynamic_cast<CMasterView *>(&view))
            return PrintOrderForm(view, {});
        Host().AnswerBox(IDOK); // a new report
        const QStringList lines = PrintListing(view);
        CloseReports();
        return lines;
    }
    // The grid's current record edited as a user types and saved.
    static void EditAndSave(CView &view, const char *field, const QString &text) {
        CRecordGrid &grid = GridOf(view);
        view.WindowProc(ID_EDIT_REC, 0, 0);
        ASSERT_TRUE(grid.m_bEditMode);
        grid.SetFieldTextAndCommit(text, SetOf(view).GetFieldIndex(QString::fromLatin1(field)));
        ASSERT_TRUE(grid.EndEdit(true, 2));
    }
    QStringList PrintMaster(CView &view) {
        Host().AnswerBox(IDOK); // a new report
        Host().AnswerBox(IDOK); // the note on large reports
        const QStringList lines = PrintListing(view);
        CloseReports();
        return lines;
    }
    // The form's table printed alone; answers: the boxes after the print order dialog.
    QStringList PrintOrderForm(CView &view, std::initializer_list<int> answers) {
        AnswerPrintOrder(0, false, false);
        for (const int answer : answers)
            Host().AnswerBox(answer);
        const QStringList lines = PrintListing(view);
        CloseReports();
        return lines;
    }
};

TEST_F(PrintShownRowsTest, AMasterFormPrintsTheRowsShownAfterACancelledSearch) {
    auto *suppliers = dynamic_cast<CMasterView *>(OpenForm(SLOT_SUPPLIERS));
    ASSERT_TRUE(suppliers);
    const QStringList all = Column(*suppliers->m_pSet, 1);
    ASSERT_GT(all.size(), 2);
    const int harbour = int(all.indexOf(QStringLiteral("Harbour Wholesale Co.")));
    ASSERT_GE(harbour, 0);

    Search(*suppliers, 1, QStringLiteral("Harb"), false);
    EXPECT_EQ(suppliers->m_SearchSort.values[1], QStringLiteral("Harb")) << "Cancel keeps what was typed";
    EXPECT_EQ(Listed(PrintMaster(*suppliers)), WithoutBlanks(all));
    EXPECT_FALSE(suppliers->m_shown.SearchActive());
    EXPECT_FALSE(StatusBoxLit(*suppliers)) << "Search+Sort Inactive.";

    Search(*suppliers, 1, QStringLiteral("Harb"), true);
    ASSERT_EQ(suppliers->m_pGrid->LastIndex(), 0);
    EXPECT_EQ(Listed(PrintMaster(*suppliers)), WithoutBlanks({all[harbour]}));
    EXPECT_TRUE(StatusBoxLit(*suppliers)) << "Search Active.";
}

TEST_F(PrintShownRowsTest, AnOrderFormPrintsTheRowsShownAfterACancelledSearch) {
    OrderView *products = OpenOrderForm(SLOT_PRODUCTS);
    ASSERT_TRUE(products);
    const QStringList all = Column(*products->MainSet(), 1);
    ASSERT_GT(all.size(), 2);

    Search(*products, 1, all[1].left(4), false);
    EXPECT_EQ(Listed(PrintOrderForm(*products, {IDYES})), WithoutBlanks(all));
    EXPECT_EQ(products->Status().main, QStringLiteral("Search+Sort Inactive."));

    Search(*products, 1, all[1], true);
    ASSERT_EQ(products->Grid()->LastIndex(), 0);
    EXPECT_EQ(Listed(PrintOrderForm(*products, {})), WithoutBlanks({all[1]}));
    EXPECT_EQ(products->Status().main, QStringLiteral("Search Active."));
}

// A record added under a sort stands at the end of the grid until the next re-query; so it prints.
TEST_F(PrintShownRowsTest, ARecordAddedUnderASortPrintsWhereTheGridShowsIt) {
    auto *suppliers = dynamic_cast<CMasterView *>(OpenForm(SLOT_SUPPLIERS));
    ASSERT_TRUE(suppliers);
    SortBy(*suppliers, 1);
    CRecordGrid &grid = *suppliers->m_pGrid;
    suppliers->WindowProc(ID_ADD_REC, 0, 0);
    ASSERT_TRUE(grid.m_bAddMode);
    grid.SetFieldTextAndCommit(QStringLiteral("Aardvark Traders"), 1);
    ASSERT_TRUE(grid.EndEdit(true, 2)); // saved without a question
    const QStringList shown = Column(*suppliers->m_pSet, 1);
    ASSERT_EQ(shown.last(), QStringLiteral("Aardvark Traders"));
    EXPECT_EQ(Listed(PrintMaster(*suppliers)), WithoutBlanks(shown));
}

// Saved with a value the search does not find, the record stays on the grid until the next search, and
// so on the listing, with the value it has now.
TEST_F(PrintShownRowsTest, ARecordEditedOutOfTheSearchStillPrintsWithItsNewValue) {
    for (const FormCase &c : kForms) {
        SCOPED_TRACE(c.what);
        CView *view = OpenSearched(c);
        ASSERT_TRUE(view);
        const QStringList keys = Shown(*view, c.keyField);
        ASSERT_GT(keys.size(), 2);
        GridOf(*view).MoveNext();
        const QString changed = c.slot == SLOT_CUSTOMERS ? QStringLiteral("Austria") : QStringLiteral("3");
        EditAndSave(*view, c.searchField, changed);
        const QStringList values = Shown(*view, c.searchField);
        ASSERT_EQ(values.count(changed), 1);
        ASSERT_EQ(Shown(*view, c.keyField), keys);
        const QStringList lines = PrintForm(*view);
        EXPECT_EQ(PrintedColumn(lines, QString::fromLatin1(c.keyField)), keys);
        EXPECT_EQ(PrintedColumn(lines, QString::fromLatin1(c.searchField)), values);
    }
}

// Another user's record added to what the search finds is not on the grid, so not on the listing; one
// deleted is left out, its neighbours printed.
TEST_F(PrintShownRowsTest, RecordsAnotherUserAddsOrDeletesSinceTheSearchAreNotPrinted) {
    const QString added[] = {
        QStringLiteral("INSERT INTO Customers (CustomerID, CustomerName, Country) VALUES "
                       "('NEWUK', 'Added Elsewhere', 'UK')"),
        QStringLiteral(
            "INSERT INTO OrderDetails (OrderID, ProdID, Quantity, UnitPrice) VALUES (1, 4242, 2, 1)"),
    };
    for (size_t i = 0; i < std::size(kForms); ++i) {
        const FormCase &c = kForms[i];
        SCOPED_TRACE(c.what);
        CView *view = OpenSearched(c);
        ASSERT_TRUE(view);
        QStringList keys = Shown(*view, c.keyField);
        ASSERT_GT(keys.size(), 2);
        const std::int64_t gone = SetOf(*view).Rowids()[1];
        const QString table =
            c.slot == SLOT_CUSTOMERS ? QStringLiteral("Customers") : QStringLiteral("OrderDetails");
        SqlExecute(added[i]);
        SqlExecute(QStringLiteral("DELETE FROM %1 WHERE rowid = %2").arg(table).arg(gone));
        keys.removeAt(1);
        EXPECT_EQ(PrintedColumn(PrintForm(*view), QString::fromLatin1(c.keyField)), keys);
    }
}

// The refresh bus re-queries the Order Details grid after another form's cascade: the listing then
// prints what the grid shows since, a line added before the refresh, and not one added after it.
TEST_F(PrintShownRowsTest, AGridRequeriedByAnotherFormsRefreshPrintsWhatItShowsSince) {
    CView *view = OpenSearched(kForms[1]);
    ASSERT_TRUE(view);
    m_frame->SelectDependencyTable(false); // records the active order form, as the idle update does
    const QString line = QStringLiteral(
        "INSERT INTO OrderDetails (OrderID, ProdID, Quantity, UnitPrice) VALUES (1, %1, 2, 1)");
    SqlExecute(line.arg(4242));
    SendMessage(m_frame, WM_REMOTEUPDATE_ORDDETAILS, IDD_CUSTOMERS_FORM, 0);
    const QStringList shown = Shown(*view, "ProdID");
    ASSERT_TRUE(shown.contains(QStringLiteral("4242")));
    SqlExecute(line.arg(4343));
    EXPECT_EQ(PrintedColumn(PrintOrderForm(*view, {}), QStringLiteral("ProdID")), shown);
}

} // namespace
