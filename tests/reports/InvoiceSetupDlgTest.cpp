// The invoice setup dialog as a user meets it: what it shows, the tax box's keystroke check, a refused
// OK, Cancel and the logo browser.
#include "ScriptedUiHost.h"

#include "core/COrdersApp.h"
#include "platform/ui/MessageBox.h"
#include "reports/CInvoiceSetupDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Runs the real setup dialog with a scripted user. Each test first queues what the user will do
// and the answers to message boxes or the file dialog, then calls DoModal, which runs the script
// and returns the button's result. The checks inside the script look at the open dialog; those
// after it look at the boxes shown and the settings kept in m_app. The queueing has to come first,
// because DoModal does not return until the dialog is closed.
class InvoiceSetupDlgTest : public ::testing::Test {
protected:
    InvoiceSetupDlgTest() {
        // The dialog is not handed these settings by the tests, yet must show them. The rate has
        // three decimals, so a display cut to two would be noticed.
        m_app.Invoicing().SetTaxRate(7.125);
        m_app.Invoicing().SetTitleColour(6);
        m_app.Invoicing().SetInvoiceTitle(QStringLiteral("VAT"));
        m_app.Invoicing().SetCompanyName(QStringLiteral("Zarvo Trading Ltd"));
    }
    ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    static QLineEdit *Edit(QDialog &dialog, const char *name) {
        // Looks the box up by its object name, so renaming a widget in the dialog breaks these
        // tests; an unknown name gives a null pointer.
        return dialog.findChild<QLineEdit *>(QLatin1String(name));
    }
    COrdersApp m_app;
};

TEST_F(InvoiceSetupDlgTest, ShowsTheSettingsAndStoresTheEditedOnes) {
    Host().DriveDialog([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), " Print Invoice Setup");
        EXPECT_EQ(Edit(dialog, "TaxPercent")->text(), "7.125");
        auto *colours = dialog.findChild<QComboBox *>("TitleColours");
        EXPECT_EQ(colours->currentText(), "Red");
        EXPECT_EQ(colours->count(), 14);
        EXPECT_EQ(colours->itemText(1), "Dark Red");
        EXPECT_EQ(Edit(dialog, "Name")->text(), "Zarvo Trading Ltd");
        EXPECT_TRUE(dialog.findChild<QCheckBox *>("AddToTotals")->isChecked());
        colours->setCurrentText("Blue");
        Edit(dialog, "TitleKeyword")->setText("gst");
        ScriptedUiHost::PressButton(dialog, "OK");
    });
    CInvoiceSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The tax box was not touched, so the rate must come back exactly as it was.
    EXPECT_EQ(m_app.Invoicing().TaxRate(), 7.125);
    // Colours are stored as codes: Red was 6, Blue is 7.
    EXPECT_EQ(m_app.Invoicing().TitleColour(), 7);
    EXPECT_EQ(m_app.Invoicing().InvoiceTitle(), "gst");
}

// A paste into the clause box from a clipboard no program owns (no format at all) does nothing.
TEST_F(InvoiceSetupDlgTest, APasteIntoTheClauseWithNothingOnTheClipboardDoesNothing) {
    Host().DriveDialog([](QDialog &dialog) {
        auto *clause = dialog.findChild<QPlainTextEdit *>("Clause");
        ASSERT_NE(clause, nullptr);
        // Compared with the text at the start, so the test does not rely on the clause being
        // empty.
        const QString before = clause->toPlainText();
        // An object with no formats at all; the clipboard takes ownership of it, so it is not
        // deleted here.
        QApplication::clipboard()->setMimeData(new QMimeData);
        // Pastes twice, by the keys and by the direct call, so that both ways in are covered.
        QTest::keyClick(clause, Qt::Key_V, Qt::ControlModifier);
        clause->paste();
        EXPECT_EQ(clause->toPlainText(), before);
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    CInvoiceSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(InvoiceSetupDlgTest, AnInvalidKeystrokeBringsThePreviousValueBack) {
    Host().DriveDialog([](QDialog &dialog) {
        QLineEdit *tax = Edit(dialog, "TaxPercent");
        // With everything selected, the first key typed replaces 7.125 instead of adding to it.
        tax->selectAll();
        QTest::keyClicks(tax, "15");
        EXPECT_EQ(tax->text(), "15");
        QTest::keyClicks(tax, "%");
        // The percent sign is dropped and the last valid text, 15, comes back.
        EXPECT_EQ(tax->text(), "15");
        ScriptedUiHost::PressButton(dialog, "OK");
    });
    Host().AnswerBox(IDOK);
    CInvoiceSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Exactly one box: putting the old text back must not set off the check again, and OK must
    // then accept 15 without a further warning.
    ASSERT_EQ(Host().Boxes().size(), 1u);
    EXPECT_EQ(Host().Boxes()[0].caption, "WARNING");
    EXPECT_EQ(Host().Boxes()[0].text, "Invalid Number or Character !!\nRestoring to Previous Value...");
    EXPECT_EQ(m_app.Invoicing().TaxRate(), 15.0);
}

TEST_F(InvoiceSetupDlgTest, ARefusedOkThenCancelChangesNothing) {
    Host().DriveDialog([](QDialog &dialog) {
        // Two dots pass the keystroke check but make no number, so this one is stopped at OK. The
        // count of two boxes below confirms that typing it raised none.
        Edit(dialog, "TaxPercent")->setText("1.2.3");
        Edit(dialog, "Name")->setText("Someone Else");
        ScriptedUiHost::PressButton(dialog, "OK");
        // The rate is made valid, so that the second refusal can only come from the title. VAT TAX
        // contains an allowed word but is not one by itself.
        Edit(dialog, "TaxPercent")->setText("20");
        Edit(dialog, "TitleKeyword")->setText("VAT TAX");
        ScriptedUiHost::PressButton(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible());
        ScriptedUiHost::PressButton(dialog, "Cancel");
    });
    // One answer for each of the two refusals.
    Host().AnswerBox(IDOK);
    Host().AnswerBox(IDOK);
    CInvoiceSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(Host().Boxes().size(), 2u);
    EXPECT_TRUE(Host().Boxes()[0].text.startsWith("Invalid Tax percentage !!"));
    EXPECT_EQ(Host().Boxes()[0].icon, MB_ICONWARNING);
    EXPECT_TRUE(Host().Boxes()[1].text.startsWith("The Invoice Title must contain either"));
    EXPECT_EQ(m_app.Invoicing().TaxRate(), 7.125);
    // The name was edited and valid, but a refused OK must not store part of the form.
    EXPECT_EQ(m_app.Invoicing().CompanyName(), "Zarvo Trading Ltd");
    EXPECT_EQ(m_app.Invoicing().InvoiceTitle(), "VAT");
}

TEST_F(InvoiceSetupDlgTest, BrowseTakesTheChosenBitmapPath) {
    Host().DriveDialog([](QDialog &dialog) {
        // Opens the file dialog from inside the running setup dialog; the answer queued below is
        // what it returns.
        ScriptedUiHost::PressButton(dialog, "Browse");
        EXPECT_EQ(Edit(dialog, "LogoFile")->text(), "/srv/art/logo.dib");
        ScriptedUiHost::PressButton(dialog, "OK");
    });
    Host().AnswerFileDialog(QStringLiteral("/srv/art/logo.dib"));
    CInvoiceSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(Host().FileDialogs().size(), 1u);
    const FileDialogRequest &request = Host().FileDialogs()[0];
    EXPECT_EQ(request.title, "Get Location of Bitmap for Company Logo.");
    // Pairs of a description and a pattern, split by bars and closed by two of them.
    EXPECT_EQ(request.filter, "Bitmap Files (*.bmp)|*.bmp|Picture Files (*.dib)|*.dib|All Files (*.*)|*.*||");
    EXPECT_EQ(m_app.Invoicing().LogoPath(), "/srv/art/logo.dib");
}

} // namespace
