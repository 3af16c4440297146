// The Customers e-mail dialog: the columns it finds, picking a customer, no grid without a recordset, and
// its texts whole in the installed fonts.
#include "InvoiceFixture.h"
#include "ScriptedUiHost.h"
#include "TextFit.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"
#include "reports/CCustomerEmailDlg.h"
#include "reports/CustomerEmailColumns.h"
#include "reports/MailRecipient.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CRecordGrid.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The named line edit has to exist, since the lookup result is used at once.
QString Field(QDialog &dialog, const char *name) {
    return dialog.findChild<QLineEdit *>(QLatin1String(name))->text();
}

// Returns null when the dialog has no such button; the callers use the result directly.
QPushButton *Button(QDialog &dialog, const char *name) {
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// A database whose only application table is the customers table (TableID 11) with these text fields.
void BuildCustomersOnly(const QString &path, const char *table, const QStringList &fields) {
    CDaoDatabase database;
    CDaoDatabase::CreateNew(path);
    database.Open(path, true, false, QString());
    CDaoTableDef definition(&database);
    definition.Create(QLatin1String(table));
    // The text fields go in first, so their positions in the table equal their positions in the
    // list, with TableID after them.
    for (const QString &field : fields)
        definition.CreateField(field, dbText, 30);
    CDaoFieldInfo tableId;
    tableId.m_strName = "TableID";
    tableId.m_nType = dbInteger;
    tableId.m_lAttributes = dbFixedField;
    // No row is ever added, so the 11 exists only as this field's default value.
    tableId.m_strDefaultValue = "11";
    definition.CreateField(tableId);
    // The table reaches the database only with Append, after its fields are defined.
    definition.Append();
    // Closed so that the test can open the same file through the application's session.
    database.Close();
}

// Each case gives the expected index of the name, mail and contact columns, -1 meaning not found,
// and the SELECT built from them. In the second case CustomerID and ContactTitle are passed over
// for CustomerName at 1 and ContactName at 3. "EMail" and "Mail_Address" count as mail columns but
// "E-Mail" does not. Columns not found are left out of the SELECT, and with none found the text is
// empty.
TEST(CustomerEmailColumns, FoundByName) {
    struct Case {
        QStringList fields;
        int name, mail, contact;
        const char *select;
    };
    const Case cases[] = {
        {{"CompanyName", "EMail", "ContactName"},
         0,
         1,
         2,
         "SELECT \"CompanyName\", \"EMail\", \"ContactName\" FROM \"Customers\" "},
        {{"CustomerID", "CustomerName", "ContactTitle", "ContactName", "Phone"},
         1,
         -1,
         3,
         "SELECT \"CustomerName\", \"ContactName\" FROM \"Customers\" "},
        {{"CustomerID", "Mail_Address", "City"}, -1, 1, -1, "SELECT \"Mail_Address\" FROM \"Customers\" "},
        {{"CustomerID", "E-Mail", "City"}, -1, -1, -1, ""},
        {{"CustomerID", "City"}, -1, -1, -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fields.join(",").toStdString());
        const CustomerEmailColumns columns = CustomerEmailColumns::Find(c.fields);
        EXPECT_EQ(columns.m_nNameCol, c.name);
        EXPECT_EQ(columns.m_nMailCol, c.mail);
        EXPECT_EQ(columns.m_nContactCol, c.contact);
        // The table name comes with a space on either side, the form the dialog keeps in
        // m_strTable; the spaces must not end up inside the quotes.
        EXPECT_EQ(columns.SelectText(" Customers "), c.select);
    }
}

class CustomerEmailDlgTest : public InvoiceFixture {
protected:
    ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
};

TEST_F(CustomerEmailDlgTest, PickingACustomerFillsNameAddressAndContact) {
    BuildDatabase();
    // The driver is queued before the dialog exists and runs inside DoModal below, so the checks
    // in it see the live dialog.
    Host().DriveDialog([](QDialog &dialog) {
        auto &dlg = dynamic_cast<CCustomerEmailDlg &>(dialog);
        // A failed ASSERT leaves only this lambda, which then ends without pressing a button.
        ASSERT_TRUE(dlg.m_pGrid);
        EXPECT_EQ(dlg.m_nFieldCount, 3);
        EXPECT_EQ(dlg.m_Columns.m_strNameField, "CustomerName");
        EXPECT_EQ(dlg.m_Columns.m_strMailField, "EMail");
        EXPECT_EQ(dlg.m_Columns.m_strContactField, "ContactName");
        EXPECT_FALSE(dlg.m_pGrid->isVisibleTo(&dlg));
        // The grid starts hidden; the width is taken now to show that unfolding it widens the
        // dialog.
        const int narrow = dlg.width();
        Button(dialog, "SelectAddress")->click();
        EXPECT_TRUE(dlg.m_pGrid->isVisibleTo(&dlg));
        EXPECT_GT(dlg.width(), narrow);
        // Calls the grid's handler directly with row and column, both counted from 0, so no mouse
        // event or focus change is involved.
        dlg.m_pGrid->OnCellClicked(1, 0);
        EXPECT_EQ(Field(dialog, "Name"), "Ana Trujillo Emparedados");
        EXPECT_EQ(Field(dialog, "Address"), "ana@anatr.example.com");
        EXPECT_EQ(Field(dialog, "Contact"), "Ana Trujillo");
        // The address of the row picked before must be cleared, not left standing beside another
        // customer's name.
        dlg.m_pGrid->OnCellClicked(2, 1); // no address on file
        EXPECT_EQ(Field(dialog, "Address"), "");
        // Picks the complete row again so that OK has an address to accept.
        dlg.m_pGrid->OnCellClicked(1, 0);
        ScriptedUiHost::PressButton(dialog, "OK");
    });
    CCustomerEmailDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Read after the dialog has closed: OK has to carry all three fields over to the invoicing
    // object.
    EXPECT_EQ(m_app->Invoicing().MailAttachFor(), "Ana Trujillo Emparedados");
    EXPECT_EQ(m_app->Invoicing().MailAddress(), "ana@anatr.example.com");
    EXPECT_EQ(m_app->Invoicing().MailAttention(), "Ana Trujillo");
}

// Any colour behind a cell's text: the highlight, or a selection in the active or inactive colours.
bool ShowsAnyHighlight(QWidget *cell) {
    // Judges the cell by its rendered pixels, so it does not matter whether the colour comes from
    // a selection, the focus or the background.
    const QImage shown = cell->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            // Black, white and grey have equal red and blue and give 0, while a blue such as (0,
            // 120, 215) gives 215. The margin of 40 lets faint tints pass.
            const QColor pixel = shown.pixelColor(x, y);
            if (pixel.blue() - pixel.red() > 40)
                return true;
        }
    return false;
}

// Unfolded, the grid's first cell has the focus with its text selected; while the dialog is not the
// active window, clicks move the current cell, and only the cell clicked last may show any highlight.
TEST_F(CustomerEmailDlgTest, AClickedRowTakesTheHighlightFromThePreviousOne) {
    BuildDatabase();
    Host().DriveDialog([](QDialog &dialog) {
        auto &dlg = dynamic_cast<CCustomerEmailDlg &>(dialog);
        Button(dialog, "SelectAddress")->click();
        // Lets the pending focus and paint events of the unfolding run before another window takes
        // over.
        QApplication::processEvents();
        // Takes the activation away from the dialog, so that a selection left in a cell would be
        // drawn in the inactive colours. It lives until the driver returns and so stays open
        // during all the clicks.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QApplication::processEvents();
        CRecordGrid &grid = *dlg.m_pGrid;
        // Each click moves to another row, and the second also to the other column, so both kinds
        // of move are covered.
        for (const auto &[row, col] : {std::pair{2, 0}, {1, 1}, {3, 0}}) {
            SCOPED_TRACE(testing::Message() << "clicked " << row << "," << col);
            // A real mouse event is needed here, as calling OnCellClicked would skip the cell's
            // own mouse and focus handling.
            QTest::mouseClick(grid.m_pCells[row][col], Qt::LeftButton);
            QApplication::processEvents();
            // Checks eight cells after each click: the clicked one must show colour and the other
            // seven none, which also catches the first cell keeping its initial selection.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 2; ++c)
                    EXPECT_EQ(ShowsAnyHighlight(grid.m_pCells[r][c]), r == row && c == col)
                        << "cell " << r << "," << c;
        }
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    CCustomerEmailDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CustomerEmailDlgTest, AnAddressOnFileThatIsNotPlainIsRefused) {
    BuildDatabase();
    Host().DriveDialog([](QDialog &dialog) {
        auto &dlg = dynamic_cast<CCustomerEmailDlg &>(dialog);
        Button(dialog, "SelectAddress")->click();
        dlg.m_pGrid->OnCellClicked(3, 0);
        // The grid copies the address as stored, leading hyphen included; the refusal comes only
        // with OK.
        EXPECT_EQ(Field(dialog, "Address"), "-oops@bonap.example.com");
        ScriptedUiHost::PressButton(dialog, "OK");
        // The refused OK leaves the dialog open, so Cancel is needed to end it.
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    // Answers the refusal box, and is queued before DoModal because the box appears while the
    // driver is running.
    Host().AnswerBox(IDOK);
    // A known earlier address shows afterwards that neither the refused OK nor the Cancel
    // overwrote it.
    m_app->Invoicing().SetMailAddress(QStringLiteral("kept@example.com"));
    CCustomerEmailDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(Host().Boxes().size(), 1u);
    EXPECT_EQ(Host().Boxes()[0].text, MailRecipient::RefusalText());
    EXPECT_EQ(m_app->Invoicing().MailAddress(), "kept@example.com");
}

TEST_F(CustomerEmailDlgTest, WithoutTheColumnsNoSelectIsRunAndNoGridBuilt) {
    // Neither field matches a name, mail or contact column, so there is nothing to select. The
    // table is still found although it is not called Customers.
    BuildCustomersOnly(DatabasePath(), "Clients", {"ClientID", "City"});
    m_app->Session().Database()->Open(DatabasePath(), false, false, QString());
    Host().DriveDialog([](QDialog &dialog) {
        auto &dlg = dynamic_cast<CCustomerEmailDlg &>(dialog);
        EXPECT_FALSE(dlg.m_pSet);
        EXPECT_FALSE(dlg.m_pGrid);
        EXPECT_EQ(dlg.m_strTable, " Clients ");
        EXPECT_FALSE(Button(dialog, "SelectAddress")->isEnabled());
        // setText also works on a read-only edit, so this shows that OK takes over the text
        // without a recordset, not that the field can be typed in.
        dialog.findChild<QLineEdit *>("Address")->setText("typed@example.com");
        ScriptedUiHost::PressButton(dialog, "OK");
    });
    CCustomerEmailDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_app->Invoicing().MailAddress(), "typed@example.com");
}

TEST_F(CustomerEmailDlgTest, AMissingColumnIsReadOnly) {
    // Name and contact columns are present but no mail column, hence the field count of 2 and only
    // the address being locked.
    BuildCustomersOnly(DatabasePath(), "Customers", {"CustomerID", "CustomerName", "ContactName", "Web"});
    m_app->Session().Database()->Open(DatabasePath(), false, false, QString());
    Host().DriveDialog([](QDialog &dialog) {
        auto &dlg = dynamic_cast<CCustomerEmailDlg &>(dialog);
        EXPECT_EQ(dlg.m_nFieldCount, 2);
        EXPECT_TRUE(dialog.findChild<QLineEdit *>("Address")->isReadOnly());
        EXPECT_FALSE(dialog.findChild<QLineEdit *>("Name")->isReadOnly());
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    CCustomerEmailDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CustomerEmailDlgTest, EveryTextFitsItsFrameBeforeAndAfterTheGridUnfolds) {
    struct Case {
        const char *what;
        // Kept as a function because all cases use the same database path; each one is built in
        // its own turn, after the previous file is gone.
        std::function<void()> build;
    };
    const Case cases[] = {
        {"the invoice database", [this] { BuildDatabase(); }},
        {"long column names",
         [this] {
             BuildCustomersOnly(
                 DatabasePath(), "Customers",
                 {"CustomerID", "CustomerCompanyName", "ElectronicMailAddress", "ContactPersonName"});
             m_app->Session().Database()->Open(DatabasePath(), false, false, QString());
         }},
        {"no column found",
         [this] {
             BuildCustomersOnly(DatabasePath(), "Clients", {"ClientID", "City"});
             m_app->Session().Database()->Open(DatabasePath(), false, false, QString());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The session still has the previous case's database open, and it must be closed before
        // its file is removed and created anew.
        if (m_app->Session().Database()->IsOpen())
            m_app->Session().Database()->Close();
        QFile::remove(DatabasePath());
        c.build();
        // Declared outside the driver so that the results outlive the dialog and can be reported
        // after it closes.
        QStringList narrow;
        QStringList unfolded;
        Host().DriveDialog([&](QDialog &dialog) {
            narrow = TextFit::Faults(dialog);
            // Without any matching column this button is disabled and click() does nothing, so
            // that case measures the folded dialog twice.
            Button(dialog, "SelectAddress")->click();
            unfolded = TextFit::Faults(dialog);
            ScriptedUiHost::PressButton(dialog, "Cancel");
        });
        CCustomerEmailDlg dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // The fault lines are printed on failure, so the log names each text that does not fit.
        EXPECT_TRUE(narrow.isEmpty()) << narrow.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(unfolded.isEmpty()) << unfolded.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
