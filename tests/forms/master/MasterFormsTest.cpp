/*
 * Opens the master forms over the sample database and drives them through their views and grids,
 * then compares the grid, the search settings and the stored rows with what each step should
 * leave. Message boxes and dialogs are scripted: an answer has to be queued on Host() before the
 * call that shows the box, because that call returns only after the box is answered, and the boxes
 * shown are read back afterwards. Row counts taken before an action serve as the expected values
 * after it.
 */
#include "DatabaseBuilder.h"
#include "MasterFormFixture.h"
#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterDoc.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/os/FixedLocaleService.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CSearchOptionsDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

TEST_F(MasterFormsTest, EachFormOpensOverTheSampleWithItsGridAndTitle) {
    struct Case {
        int slot;
        const char *title;
        const char *firstColumn;
    };
    // Categories passes nullptr, which skips the check of its first search column; the other four
    // must list the named column at index 0.
    const Case cases[] = {{SLOT_SUPPLIERS, "Suppliers Form", "SupplierID"},
                          {SLOT_CUSTOMERS, "Customers Form", "CustomerID"},
                          {SLOT_CATEGORIES, "Categories Form", nullptr},
                          {SLOT_EMPLOYEES, "Employees Form", "EmployeeID"},
                          {SLOT_SHIPPERS, "Shippers Form", "ShipperName"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        CMasterView *view = Open(c.slot);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(*m_app->Forms().OpenMark(c.slot));
        EXPECT_EQ(view->GetParentFrame()->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(view->GetParentFrame()->geometry(), QRect(0, 0, 700, 420));
        ASSERT_NE(view->m_pGrid, nullptr);
        // LastIndex is the index of the last record, so 0 already means one record and -1 an empty
        // result.
        EXPECT_GE(view->m_pGrid->LastIndex(), 0);
        if (c.firstColumn) {
            EXPECT_EQ(view->m_SearchSort.names[0], QString::fromLatin1(c.firstColumn));
        }
        EXPECT_FALSE(view->GetDocument()->m_strSelect.contains(QLatin1String("TableID")));
    }
    // The forms opened in the loop stay open together, one window for each of the five slots.
    EXPECT_EQ(m_frame->MdiArea()->subWindowList().size(), 5);
}

TEST_F(MasterFormsTest, AutoIncrementKeysAreReadOnlyAndLinked) {
    CMasterView *view = Open(SLOT_EMPLOYEES);
    ASSERT_NE(view, nullptr);
    // GridSettings is one flat array: a block offset such as kEditable plus the column index picks
    // the setting. Column 0 is EmployeeID here.
    EXPECT_EQ(view->m_GridSettings[GridSettings::kEditable + 0], 0);
    EXPECT_EQ(view->m_GridSettings[GridSettings::kLinked + 0], 1);
}

TEST_F(MasterFormsTest, ARefusedSearchShowsTheDescriptionAndLeavesAnEmptyResult) {
    CMasterView *view = Open(SLOT_SHIPPERS);
    ASSERT_NE(view, nullptr);
    view->m_SearchSort.names[0] = QStringLiteral("NoSuchColumn");
    view->m_SearchSort.values[0] = QStringLiteral("A");
    Host().AnswerBox(IDOK);
    // Requery returns true even though the engine refuses the column name; the failure shows only
    // in the box and in the empty grid.
    EXPECT_TRUE(view->Requery(true, false));
    ASSERT_EQ(Host().Boxes().size(), 1u);
    EXPECT_FALSE(Host().Boxes()[0].text.isEmpty());
    EXPECT_EQ(view->m_pGrid->LastIndex(), -1);
}

// Search Options refuses, before anything runs, a text value the engine cannot read as a pattern and a
// date no cell takes, naming the field; after Cancel the refused value is gone, so the next re-query
// runs without it.
TEST_F(MasterFormsTest, ASearchValueTheEngineOrACellWouldRefuseIsRefusedBeforeTheSearchRuns) {
    // Under this day-first locale 29/02/2001 reads as 29 February of a year that is no leap year,
    // so the form is right but the date does not exist. The service is declared before the scope
    // that uses it, so it is destroyed after it.
    FixedLocaleService dayFirst{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    LocaleServiceScope locale{dayFirst};
    struct Case {
        int slot;
        int column;
        const char *value;
        const char *message;
    };
    const Case cases[] = {
        {SLOT_CUSTOMERS, 1, "[", "Field \"CustomerName\" holds a \"[\" without its \"]\" !!"},
        {SLOT_EMPLOYEES, 5, "29/02/2001", "Date of field \"HireDate\" incorrect format or invalid !!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        CMasterView *view = Open(c.slot);
        ASSERT_NE(view, nullptr);
        const int lastRecord = view->m_pGrid->LastIndex();
        // The handler is registered first because the dialog runs inside the ID_SEARCH call below.
        // OK must leave the dialog open after the refusal, so Cancel is what ends it.
        Host().DriveDialog([&c](QDialog &dialog) {
            QTest::keyClicks(static_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(c.column), c.value);
            ScriptedUiHost::PressButton(dialog, "OK");
            EXPECT_TRUE(dialog.isVisible());
            ScriptedUiHost::PressButton(dialog, "Cancel");
        });
        Host().AnswerBox(IDOK);
        view->WindowProc(ID_SEARCH, 0, 0);
        ASSERT_EQ(Host().Boxes().size(), 1u);
        EXPECT_TRUE(Host().Boxes()[0].text.startsWith(QString::fromLatin1(c.message)))
            << Host().Boxes()[0].text.toStdString();
        EXPECT_TRUE(view->m_SearchSort.values[c.column].isEmpty());
        EXPECT_TRUE(view->Requery(true, false));
        EXPECT_EQ(Host().Boxes().size(), 1u) << "the next re-query shows nothing";
        // The same last index as before the search shows that no criterion was left behind to
        // narrow the rows.
        EXPECT_EQ(view->m_pGrid->LastIndex(), lastRecord);
        // Each round expects exactly one box, so the boxes of this case must not be carried into
        // the next.
        NextCase();
    }
}

TEST_F(MasterFormsTest, BlockDeleteActsOnTheShownRowsOnly) {
    CMasterView *view = Open(SLOT_SHIPPERS);
    ASSERT_NE(view, nullptr);
    const int before = Count(QStringLiteral("Shippers"));
    // No shipper matches, so the grid shows nothing and the block delete has nothing to remove.
    view->m_SearchSort.values[0] = QStringLiteral("NoShipperStartsLikeThis");
    ASSERT_TRUE(view->Requery(true, false));
    // Typed later and never applied: the delete keeps to what the grid shows.
    view->m_SearchSort.values[0] = QString();
    // The second argument asks for the delete. If it built its condition from the search value
    // just cleared, it would match every shipper and the count would fall to 0.
    EXPECT_TRUE(view->Requery(true, true));
    EXPECT_EQ(Count(QStringLiteral("Shippers")), before);
}

TEST_F(MasterFormsTest, AKeyChangeIsCarriedIntoTheRowsThatHeldTheOldKey) {
    CMasterView *view = OpenAt(SLOT_SHIPPERS, 1);
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    const QString oldName = grid.GetFieldValueText(0, true, false);
    const QString other = QStringLiteral("Swift Parcel Services");
    ASSERT_NE(oldName, other);
    const QString rowsOf = QStringLiteral("ShipperName = '%1'");
    const int oldRows = Count(QStringLiteral("OrdersReceived"), rowsOf.arg(oldName));
    const int otherRows = Count(QStringLiteral("OrdersReceived"), rowsOf.arg(other));
    // Without rows under both names the later comparisons would hold as 0 = 0 and prove nothing.
    ASSERT_GT(oldRows, 0);
    ASSERT_GT(otherRows, 0);
    grid.BeginEdit();
    // The yes lets the new key be carried into the related rows; it is queued before the commit
    // and the save so that it is ready when the question comes.
    Host().AnswerBox(IDYES);
    grid.SetFieldTextAndCommit(QStringLiteral("Renamed Shipper"), 0);
    ASSERT_TRUE(Save(grid));
    EXPECT_EQ(Count(QStringLiteral("OrdersReceived"), rowsOf.arg(QStringLiteral("Renamed Shipper"))),
              oldRows);
    EXPECT_EQ(Count(QStringLiteral("OrdersReceived"), rowsOf.arg(oldName)), 0);
    // Orders of another shipper keep their count, so the update was limited to the old key.
    EXPECT_EQ(Count(QStringLiteral("OrdersReceived"), rowsOf.arg(other)), otherRows);
}

// A form whose table no table of the database stands for (none, or its "TableID" default out of range)
// names the role it misses, instead of an empty table name in the engine's words.
TEST_F(MasterFormsTest, AFormWithoutItsTableNamesTheMissingRole) {
    // Both ways to the table are closed: the TableID default is out of range and the slot's name
    // is empty. Open then returns null after a single box.
    Execute(QStringLiteral("UPDATE MSysZarvoFields SET DefaultValue = '99' "
                           "WHERE TableName = 'Shippers' AND FieldName = 'TableID'"));
    m_app->Scheme().SetTableName(SLOT_SHIPPERS, QString());
    Host().AnswerBox(IDOK);
    EXPECT_EQ(Open(SLOT_SHIPPERS), nullptr);
    ASSERT_EQ(Host().Boxes().size(), 1u);
    const QString text = Host().Boxes().at(0).text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The Shippers table cannot be found"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("17"))) << text.toStdString();
}
