// Print Listing prints the rows the grid shows, in the grid's order: not a search typed into a dialog
// that was cancelled, and a record just added where the grid shows it; the status box keeps telling
// what the grid shows. Master and order forms alike, through their buttons in the main frame.
#include "PrintFormsFixture.h"

#include "ScriptedUiHost.h"
#include "core/CView.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "forms/orders/OrderView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "reports/CReportDoc.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>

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

class PrintShownRowsTest : public PrintFormsTest {
protected:
    // The Search Options dialog with value typed into the column's box, closed with OK or Cancel.
    static void Search(CView &view, int column, const QString &value, bool ok) {
        Host().DriveDialog([=](QDialog &dialog) {
            QLineEdit *edit = dynamic_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(column);
            edit->setText(value);
            emit edit->textEdited(value);
            ScriptedUiHost::PressButton(dialog, ok ? "OK" : "Cancel");
        });
        if (ok)
            Host().AnswerBox(IDYES); // the final check
        view.WindowProc(ID_SEARCH, 0, 0);
    }
    // The Sort Options dialog with the column ticked, closed with OK.
    static void SortBy(CView &view, int column) {
        Host().DriveDialog([column](QDialog &dialog) {
            dynamic_cast<CSortOptionsDlg &>(dialog).GetTickBox(column)->click();
            ScriptedUiHost::PressButton(dialog, "OK");
        });
        Host().AnswerBox(IDYES); // the final check
        view.WindowProc(ID_SORT_RECS, 0, 0);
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
    ASSERT_EQ(suppliers->m_pGrid->m_nLastIndex, 0);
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
    ASSERT_EQ(products->Grid()->m_nLastIndex, 0);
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

} // namespace
