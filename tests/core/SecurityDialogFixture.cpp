/*
 * Builds the state the security dialog tests start from and plays the user's part in the dialogs.
 * A database is written into a temporary folder, then selected and opened by an application
 * object. The password and query helpers work on that open database, while OpensWith makes a
 * second connection to the same file. The free functions find widgets inside a dialog and drive
 * them with simulated input.
 */
#include "SecurityDialogFixture.h"

#include "DatabaseBuilder.h"
#include "ScriptedUiHost.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/PasswordVerifier.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/ValueText.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

// The file must exist before it is selected, and selected before it is opened. The checks are
// EXPECT because fatal assertions return from their function and cannot be used in a constructor.
SecurityDialogTest::SecurityDialogTest()
    : m_path(m_dir.filePath(QStringLiteral("Orders.mdb"))),
      m_locale(QStringLiteral("dd/MM/yyyy"), CurrencyFormat()), m_localeScope(m_locale) {
    DatabaseBuilder::WriteTemplate(m_path);
    m_app = std::make_unique<COrdersApp>();
    m_app->Session().SetDbPath(m_path);
    EXPECT_TRUE(m_app->SelectDatabase(false, true));
    EXPECT_TRUE(m_app->OpenDatabase());
}

// The application is destroyed while the locale scope and the temporary folder still exist.
SecurityDialogTest::~SecurityDialogTest() {
    m_app.reset();
}

// The current password, taken from the security state, authorises the change, so this can be
// called repeatedly. A failed ASSERT leaves only this method; the calling test runs on.
void SecurityDialogTest::SetAdministratorPassword(const QString &password) {
    ASSERT_TRUE(m_app->ChangeDatabasePassword(m_app->Security().AdminPassword(), password));
    ASSERT_TRUE(m_app->WriteSecurityFile(password, false));
    ASSERT_TRUE(m_app->OpenDatabase());
    CDaoRecordset row(m_app->Session().Database());
    row.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM PASSWORD"));
    row.Edit();
    // Make is called once, and the row below receives the string kept in the state, so memory and
    // table hold the same verifier.
    m_app->Security().SetAdminVerifier(PasswordVerifier::Make(password));
    row.SetFieldValue(QStringLiteral("AdminPassword"), COleVariant(m_app->Security().AdminVerifier()));
    row.Update();
}

QString SecurityDialogTest::FirstRowText(const QString &table, const QString &column) {
    CDaoRecordset row(m_app->Session().Database());
    row.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + table);
    return row.IsEOF() ? QStringLiteral("<none>") : FormatVariant(row.GetFieldValue(column));
}

bool SecurityDialogTest::OpensWith(const QString &password) {
    CDaoDatabase other;
    try {
        other.Open(m_path, false, false, QStringLiteral(";pwd=") + password);
        return true;
    } catch (const CDaoException &error) {
        // Only the password may keep it shut; a lock or a damaged file is a failure of the test itself.
        EXPECT_EQ(error.GetErrorCode(), daoErrNotValidPassword) << error.what();
        return false;
    }
}

ScriptedUiHost &SecurityDialogTest::host() {
    return ScriptedUiHost::Instance();
}

// A function returning a reference cannot use ASSERT, so a missing grid is thrown; googletest
// reports the exception as a failure.
CRecordGrid &GridOf(QDialog &dialog) {
    CRecordGrid *grid = dialog.findChild<CRecordGrid *>();
    if (!grid)
        throw std::logic_error("the dialog has no record grid");
    return *grid;
}

void AnswerAdministratorPrompt(QDialog &dialog, const QString &typed) {
    QLineEdit *field = dialog.findChild<QLineEdit *>(QStringLiteral("1146"));
    ASSERT_NE(field, nullptr);
    field->setText(typed);
    ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
}

void TypeIntoField(CRecordGrid &grid, int row, int field, const QString &text) {
    // Cells are indexed from the first field shown: if FirstField() is 1, field 3 sits at index 2.
    CGridCell *cell = grid.m_pCells[row][field - grid.Layout().FirstField()];
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell, Qt::LeftButton);
    cell->selectAll();
    // Typing an empty text would send no key and leave the selected text standing, so the cell is
    // emptied with Delete.
    if (text.isEmpty())
        QTest::keyClick(cell, Qt::Key_Delete);
    else
        QTest::keyClicks(cell, text);
}
