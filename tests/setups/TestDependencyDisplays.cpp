// The dependency display setup: the choice of the dependency table, the row it sets up and the column
// dialog that edits that row, driven through the scripted host.
#include "SetupsFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/DependencyDisplaySource.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/MessageBox.h"
#include "setups/CDependencyColumnsDlg.h"
#include "setups/CDependencyTableDlg.h"
#include "setups/ColumnLabel.h"
#include "setups/DependencyDisplays.h"

#include <QCheckBox>
#include <QDialog>

#include <functional>

namespace {

// A document's lists as the order-processing documents give them.
class ListsSource : public DependencyDisplaySource {
public:
    // Keeps the pointer to the name list without copying it, so the array must outlive this
    // object. The column lookup is stored as a callable and runs again on each DependencyColumns
    // call, which lets a test decide per slot what is answered, null included.
    ListsSource(int formSlot, const QString *names, std::function<const ColumnRef *(int)> columnsOf)
        : m_nFormSlot(formSlot), m_pNames(names), m_columnsOf(std::move(columnsOf)) {}
    int DependencyFormSlot() const override { return m_nFormSlot; }
    const QString *DependencyTableNames() const override { return m_pNames; }
    const ColumnRef *DependencyColumns(int slot) const override { return m_columnsOf(slot); }

private:
    int m_nFormSlot;
    const QString *m_pNames;
    std::function<const ColumnRef *(int)> m_columnsOf;
};

// Table names are read from the open sample's scheme, not typed in as literals, so OpenSample has
// to run before the lists are filled.
class DependencyDisplaysTest : public SetupsTest {
protected:
    DependencyDisplaysTest() {
        OpenSample();
        // The documents' name lists: each name with a blank on either side, the related tables from
        // index 4 (Products: Suppliers, Categories) or 5 (Orders Received: Customers, Employees, Shippers).
        const auto name = [this](int slot) {
            return QLatin1Char(' ') + m_app->Scheme().TableName(slot) + QLatin1Char(' ');
        };
        // The form's own table sits just before its related ones: index 3 here and index 4 for the
        // orders. Entries not assigned stay null strings.
        m_productsNames[3] = name(SLOT_PRODUCTS);
        m_productsNames[4] = name(SLOT_SUPPLIERS);
        m_productsNames[5] = name(SLOT_CATEGORIES);
        m_ordersNames[4] = name(SLOT_ORDERS);
        m_ordersNames[5] = name(SLOT_CUSTOMERS);
        m_ordersNames[6] = name(SLOT_EMPLOYEES);
        m_ordersNames[7] = name(SLOT_SHIPPERS);
        // Each entry first gets its own position as field index, then the first three are
        // replaced. Their field indexes 0, 2 and 5 differ from positions 0, 1 and 2 on purpose, so
        // a mix-up of box number and field index shows up in the row tests. The remaining entries
        // keep an empty name, and the column dialog is expected to show three boxes.
        for (int i = 0; i < kColumnRefCount; ++i)
            m_columns[i].nFieldIndex = i;
        m_columns[0] = {QStringLiteral("EmployeeID"), 0};
        m_columns[1] = {QStringLiteral("Last_Name"), 2};
        m_columns[2] = {QStringLiteral("Title_"), 5};
    }
    QString m_productsNames[16];
    QString m_ordersNames[16];
    ColumnRef m_columns[kColumnRefCount];
};

} // namespace

TEST_F(DependencyDisplaysTest, TheTableDialogOffersTheFormsDependencyTablesAndAnswersWithTheirSlot) {
    struct Case {
        const char *what;
        bool products;
        int clicked; // -1: OK without a click
        int slot;
        int boxes;
        int hiddenRows;
    };
    // Boxes and hidden rows add up to nine in each case: 2 + 7 for Products, 3 + 6 for Orders.
    const Case cases[] = {{"Products, OK at once", true, -1, SLOT_SUPPLIERS, 2, 7},
                          {"Products, Categories", true, 1, SLOT_CATEGORIES, 2, 7},
                          {"Orders, OK at once", false, -1, SLOT_CUSTOMERS, 3, 6},
                          {"Orders, Employees", false, 1, SLOT_EMPLOYEES, 3, 6},
                          {"Orders, Shippers", false, 2, SLOT_SHIPPERS, 3, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host().Reset();
        // Starts from zeros for each case, so the single 1 counted at the end can only come from
        // this dialog.
        int choice[16] = {};
        host().DriveDialog([&](QDialog &dialog) {
            auto &tables = static_cast<CDependencyTableDlg &>(dialog);
            EXPECT_EQ(VisibleBoxes(dialog), c.boxes);
            // Each hidden row takes 19 off the created height, and 2 more come off once: Products
            // loses 7 * 19 + 2 = 135, Orders 6 * 19 + 2 = 116.
            EXPECT_EQ(dialog.height(), tables.m_nCreateHeight - c.hiddenRows * 19 - 2);
            // The first box is preselected, which is why OK without a click answers with the first
            // related table.
            EXPECT_TRUE(tables.m_btnBoxes[0]->isChecked());
            if (c.clicked < 0)
                ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
            else
                tables.m_btnBoxes[c.clicked]->click();
        });
        // The last argument is the index of the first related name. Box 1 for Orders is therefore
        // entry 5 + 1 = 6, the employees.
        CDependencyTableDlg dialog(nullptr, c.products ? m_productsNames : m_ordersNames, choice,
                                   c.products ? 4 : 5);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(TableChoice::Chosen(choice), c.slot);
        EXPECT_EQ(std::count(std::begin(choice), std::end(choice), 1), 1);
    }
}

TEST_F(DependencyDisplaysTest, AChoiceSetsTheCaptionRowAndColumnsOfTheMainFrame) {
    host().DriveDialog(
        [](QDialog &dialog) { static_cast<CDependencyTableDlg &>(dialog).m_btnBoxes[1]->click(); });
    // Columns are given for the employees' slot alone, so the column pointer checked below also
    // proves which slot was asked for.
    const ListsSource orders(SLOT_ORDERS, m_ordersNames,
                             [&](int slot) { return slot == SLOT_EMPLOYEES ? m_columns : nullptr; });
    EXPECT_TRUE(DependencyDisplays::AskTable(Frame(), orders));
    EXPECT_EQ(Frame().m_strDepDlgCaption,
              QStringLiteral("Sel") + m_ordersNames[6] + QStringLiteral("Dependency Table Display Cols."));
    // Pointers are compared, not contents: the frame must refer to the scheme's own row and the
    // source's own columns.
    EXPECT_EQ(Frame().m_pDepDlgSelection, m_app->Scheme().DependencyCols(DEP_EMPLOYEES));
    EXPECT_EQ(Frame().m_pDepDlgColumns, m_columns);
}

TEST_F(DependencyDisplaysTest, AChoiceWithoutADisplayRowIsCancelled) {
    // A Products document whose first related table is the customers' has no row for it.
    m_productsNames[4] = m_ordersNames[5];
    // OK takes the preselected first box, which is now the customers' entry.
    host().DriveDialog([](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("OK")); });
    host().AnswerBox(IDOK);
    // The lookup returns columns for any slot, so the refusal can't be due to missing columns.
    EXPECT_FALSE(DependencyDisplays::AskTable(
        Frame(), ListsSource(SLOT_PRODUCTS, m_productsNames, [&](int) { return m_columns; })));
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_EQ(host().Boxes()[0].text, QStringLiteral("Operation Cancelled !!"));
    EXPECT_EQ(host().Boxes()[0].caption, QStringLiteral("FATAL ERROR"));
}

TEST_F(DependencyDisplaysTest, EachClickWritesTheRowAtOnceAndCancelPutsItBack) {
    // The row is indexed by field, not by box: fields 0 and 2 start shown, field 5 hidden.
    int row[20] = {1, 0, 1, 0, 0, 0};
    // A copy is needed because the dialog writes straight into the row.
    const std::vector<int> before(std::begin(row), std::end(row));
    host().DriveDialog([&](QDialog &dialog) {
        auto &columns = static_cast<CDependencyColumnsDlg &>(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sel Employees Dependency Table Display Cols."));
        EXPECT_EQ(VisibleBoxes(dialog), 3);
        EXPECT_TRUE(columns.m_btnBoxes[1]->isChecked());  // field 2
        EXPECT_FALSE(columns.m_btnBoxes[2]->isChecked()); // field 5
        columns.m_btnBoxes[1]->click();
        columns.m_btnBoxes[2]->click();
        // Checked while the dialog is still open: box 1 has cleared field 2 and box 2 has set
        // field 5 before any button is pressed.
        EXPECT_EQ(row[2], 0);
        EXPECT_EQ(row[5], 1);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(CDependencyColumnsDlg(nullptr, QStringLiteral("Sel Employees Dependency Table Display Cols."),
                                    row, m_columns)
                  .DoModal(),
              IDCANCEL);
    EXPECT_EQ(std::vector<int>(std::begin(row), std::end(row)), before);
    // The label differs from the column name: the underscore ending "Title_" is shown as ">".
    EXPECT_EQ(MakeColumnLabel(m_columns[2].strColumnName), QStringLiteral("Title>"));
}

TEST_F(DependencyDisplaysTest, OkAsksAndShowsTheRestartNoteWhateverTheAnswer) {
    int row[20] = {};
    host().DriveDialog([&](QDialog &dialog) {
        static_cast<CDependencyColumnsDlg &>(dialog).m_btnBoxes[0]->click();
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
        // The first OK was answered with IDNO, so the dialog must still be open for the second.
        EXPECT_TRUE(dialog.isVisible());
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    // Answers are used in pairs, one pair per OK: IDNO to the final check and IDOK to the note,
    // then IDYES and IDOK. That makes the four boxes counted below.
    for (const int answer : {IDNO, IDOK, IDYES, IDOK})
        host().AnswerBox(answer);
    EXPECT_EQ(CDependencyColumnsDlg(nullptr, QString(), row, m_columns).DoModal(), IDOK);
    ASSERT_EQ(host().Boxes().size(), 4u);
    EXPECT_EQ(host().Boxes()[0].caption, QStringLiteral("Final Check "));
    EXPECT_EQ(host().Boxes()[1].caption, QStringLiteral("Restart Form Prompt"));
    EXPECT_EQ(host().Boxes()[1].text,
              QStringLiteral("Note: The form must be restarted before these\n          "
                             "changes will become effective !!"));
    EXPECT_EQ(row[0], 1);
}
