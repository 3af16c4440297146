/*
 * Follows the application's settings from memory into the profile file and back into a second
 * application object that stands for the next start. General settings go through ReadSettings and
 * WriteSettings, while column widths have their own load and save calls and depend on the database
 * selected at that moment. The last test runs the real close and exit of the main window, once
 * with a working disk and then with a full one. Message boxes are answered by a scripted host,
 * whose answers must be queued before the box appears.
 */
#include "CoreFixture.h"

#include "FullDisk.h"
#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"

#include "core/AppSettings.h"
#include "core/DatabasePaths.h"
#include "core/WindowPlacement.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Adds to the core fixture a second application object that reads the same store as m_app, so a
// test can tell stored values from values merely left in memory.
class SettingsTest : public CoreTest {
protected:
    // Written by this application object, read back by a fresh one, as at the next start.
    COrdersApp &Restarted() {
        SettingsFileText();
        // The new object replaces the one from the previous call, so a reference returned earlier
        // is dangling from here on. Fetch everything needed from it before restarting again.
        m_next = std::make_unique<COrdersApp>();
        // The key decides where the profile is kept, so it must be set before any value is read.
        m_next->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
        return *m_next;
    }

    // Selects a database by name only: the title suffix is all the width sections depend on, and
    // no file is opened.
    void SelectName(COrdersApp &app, const QString &fileName) {
        app.Session().SetTitleSuffix(DatabasePaths::TitleSuffix(DatabasePaths::DatabaseName(fileName)));
    }

    std::unique_ptr<COrdersApp> m_next;
};

// Copies a plain array into a vector, so that EXPECT_EQ compares the elements and prints them on
// failure. The caller must keep count within the array.
std::vector<int> Row(const int *values, int count) {
    return std::vector<int>(values, values + count);
}

} // namespace

// With nothing stored, ReadSettings returns false and the placement keeps length 0, which marks it
// as not filled, yet the other settings still receive their defaults.
TEST_F(SettingsTest, EmptyStoreGivesTheDefaults) {
    WINDOWPLACEMENT placement;
    EXPECT_FALSE(AppSettings::ReadSettings(*m_app, &placement));
    EXPECT_EQ(placement.length, 0u);
    EXPECT_EQ(m_app->Session().DbPath(), QStringLiteral("igwj"));
    EXPECT_DOUBLE_EQ(m_app->Invoicing().TaxRate(), 14.0);
    EXPECT_EQ(m_app->Invoicing().TitleColour(), 11);
    EXPECT_EQ(m_app->Invoicing().InvoiceTitle(), QStringLiteral("VAT"));
    EXPECT_TRUE(m_app->Invoicing().InvoiceClause().startsWith(
        QStringLiteral("Payments strictly 30 days cash. All\r\n")));
    EXPECT_EQ(m_app->Scheme().Slot(SLOT_SHIPPERS).nFormWidth, 493);
    EXPECT_EQ(m_app->Scheme().Slot(SLOT_SHIPPERS).nFormHeight, 359);
    EXPECT_EQ(Row(m_app->Scheme().DependencyCols(DEP_ORDERS), 20),
              (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    AppSettings::LoadColumnWidths(*m_app);
    EXPECT_EQ(Row(m_app->Printing().GridColWidths(SLOT_CATEGORIES), 3), (std::vector<int>{220, 330, 0}));
    EXPECT_EQ(Row(m_app->Printing().PrintColWidths(SLOT_SHIPPERS), 3), (std::vector<int>{4, 20, 15}));
}

// The values are picked to expose losses: 7.125 would not survive rounding to two decimals, the
// company name contains a comma, the clause a line break, and entry 19 is the last of its twenty
// dependency columns.
TEST_F(SettingsTest, CloseTimeValuesSurviveARestart) {
    m_app->Invoicing().SetTaxRate(7.125);
    m_app->Invoicing().SetTitleColour(6);
    m_app->Invoicing().SetCompanyName(QStringLiteral("Kaapse Handel, Bpk"));
    m_app->Invoicing().SetInvoiceClause(QStringLiteral("Line one\r\nLine two"));
    m_app->Session().SetDbPath(QStringLiteral("/srv/db/Ordersdb.mdb"));
    m_app->Scheme().DependencyCols(DEP_CUSTOMER_INVOICE)[19] = 1;
    m_app->Scheme().SetSlot(SLOT_EMPLOYEES, {QString(), 800, 500, -1});
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(placement.Parse(QStringLiteral("2,3,-1,-1,-1,-1,10,20,810,620")));
    AppSettings::WriteSettings(*m_app, &placement);
    AppSettings::SaveFormSettings(*m_app);

    COrdersApp &next = Restarted();
    WINDOWPLACEMENT read;
    ASSERT_TRUE(AppSettings::ReadSettings(next, &read));
    EXPECT_EQ(read.Format(), placement.Format());
    EXPECT_DOUBLE_EQ(next.Invoicing().TaxRate(), 7.125);
    EXPECT_EQ(next.Invoicing().TitleColour(), 6);
    EXPECT_EQ(next.Invoicing().CompanyName(), QStringLiteral("Kaapse Handel, Bpk"));
    EXPECT_EQ(next.Invoicing().InvoiceClause(), QStringLiteral("Line one\r\nLine two"));
    EXPECT_EQ(next.Session().DbPath(), QStringLiteral("/srv/db/Ordersdb.mdb"));
    EXPECT_EQ(next.Scheme().DependencyCols(DEP_CUSTOMER_INVOICE)[19], 1);
    EXPECT_EQ(next.Scheme().Slot(SLOT_EMPLOYEES).nFormWidth, 800);
    EXPECT_EQ(next.Scheme().Slot(SLOT_EMPLOYEES).nRowOffset, -1);
}

TEST_F(SettingsTest, ShortListKeepsTheEntriesItDoesNotName) {
    m_app->Profile().WriteProfileString(QStringLiteral("DependencyTblColSel"),
                                        QStringLiteral("SupplDependncySel"), QStringLiteral("1,1"));
    // The 7 marks entries that reading leaves alone. The stored "1,1" replaces entries 0 and 1, so
    // the row becomes 1, 1, 7, 7.
    for (int &entry : m_app->Scheme().DependencyCols(DEP_SUPPLIERS))
        entry = 7;
    WINDOWPLACEMENT placement;
    AppSettings::ReadSettings(*m_app, &placement);
    EXPECT_EQ(Row(m_app->Scheme().DependencyCols(DEP_SUPPLIERS), 4), (std::vector<int>{1, 1, 7, 7}));
}

// The section name is the file name up to its first dot in lower case, followed by a fixed ending:
// "My.Orders.mdb" gives "myWidthSel". Without a database only the ending remains.
TEST_F(SettingsTest, ColumnWidthsLiveInSectionsOfTheirDatabase) {
    struct Case {
        const char *file;
        const char *gridSection;
        const char *printSection;
    };
    const Case cases[] = {{"Ordersdb.mdb", "ordersdbWidthSel", "ordersdbPrnWidthSel"},
                          {"Sampledb.mdb", "sampledbWidthSel", "sampledbPrnWidthSel"},
                          {"My.Orders.mdb", "myWidthSel", "myPrnWidthSel"},
                          {"", "WidthSel", "PrnWidthSel"}};
    // Each database gets its own width, 101 to 104 in the order of the cases. The second loop
    // counts the same way from 100 again, so a section shared by two databases would show the
    // later number for the earlier one.
    int width = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (*c.file)
            SelectName(*m_app, QString::fromLatin1(c.file));
        else
            m_app->Session().SetTitleSuffix({});
        EXPECT_EQ(AppSettings::GridWidthSection(*m_app), QString::fromLatin1(c.gridSection));
        EXPECT_EQ(AppSettings::PrintWidthSection(*m_app), QString::fromLatin1(c.printSection));
        // The load has to come before the save, since widths are written only for the database
        // they were read for.
        AppSettings::LoadColumnWidths(*m_app);
        m_app->Printing().GridColWidths(SLOT_SUPPLIERS)[0] = ++width;
        AppSettings::SaveFormSettings(*m_app);
    }
    width = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (*c.file)
            SelectName(*m_app, QString::fromLatin1(c.file));
        else
            m_app->Session().SetTitleSuffix({});
        AppSettings::LoadColumnWidths(*m_app);
        EXPECT_EQ(m_app->Printing().GridColWidths(SLOT_SUPPLIERS)[0], ++width);
    }
}

// Widths are written back only for the database they were read for: a close with no form opened, or
// after a switch before any form opened, keeps what is stored.
TEST_F(SettingsTest, WidthsNeverReadAreNeverWritten) {
    // Prepares two databases with different widths, 77 and 9 for Ordersdb and 55 for Sampledb, so
    // that a mix-up between them shows.
    SelectName(*m_app, QStringLiteral("Ordersdb.mdb"));
    AppSettings::LoadColumnWidths(*m_app);
    m_app->Printing().GridColWidths(SLOT_SUPPLIERS)[0] = 77;
    m_app->Printing().PrintColWidths(SLOT_SHIPPERS)[1] = 9;
    AppSettings::SaveFormSettings(*m_app);
    SelectName(*m_app, QStringLiteral("Sampledb.mdb"));
    AppSettings::LoadColumnWidths(*m_app);
    m_app->Printing().GridColWidths(SLOT_SUPPLIERS)[0] = 55;
    AppSettings::SaveFormSettings(*m_app);

    struct Case {
        const char *what;
        const char *readFor; // nullptr: no form opened
        const char *closedOn;
    };
    // In the second case the widths of Sampledb are in memory when Ordersdb is selected and saved.
    // Writing them would turn the stored 77 into 55.
    const Case cases[] = {{"no form opened", nullptr, "Ordersdb.mdb"},
                          {"switched before a form opened", "Sampledb.mdb", "Ordersdb.mdb"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        COrdersApp &next = Restarted();
        if (c.readFor) {
            SelectName(next, QString::fromLatin1(c.readFor));
            AppSettings::LoadColumnWidths(next);
        }
        SelectName(next, QString::fromLatin1(c.closedOn));
        AppSettings::SaveFormSettings(next);
        // This restart destroys the object behind next; from here only check may be used.
        COrdersApp &check = Restarted();
        SelectName(check, QStringLiteral("Ordersdb.mdb"));
        AppSettings::LoadColumnWidths(check);
        EXPECT_EQ(check.Printing().GridColWidths(SLOT_SUPPLIERS)[0], 77);
        EXPECT_EQ(check.Printing().PrintColWidths(SLOT_SHIPPERS)[1], 9);
        SelectName(check, QStringLiteral("Sampledb.mdb"));
        AppSettings::LoadColumnWidths(check);
        EXPECT_EQ(check.Printing().GridColWidths(SLOT_SUPPLIERS)[0], 55);
    }
}

// Everything written from the close of the main window to the end of the exit, the report side's page
// setup too, reaches the disk in one checked flush at the end. When that fails, the user is told once and
// the file of the last good save stays whole.
TEST_F(SettingsTest, WritesAtExitAreFlushedOnceAtTheEndAndAFailureIsTold) {
    QString header = QStringLiteral("first");
    // The hook holds header by reference, so assigning a new text later changes what the next
    // close writes without installing the hook again.
    GetCoreHooks().savePageSetup = [&header] {
        AfxGetApp()->Profile().WriteProfileString(QStringLiteral("PageSetup"), QStringLiteral("Header"),
                                                  header);
    };
    // Repeats the end of a session in its real order: close the window, then ExitInstance. The
    // callback runs between the two, where some values are written but the final flush is still to
    // come.
    const auto closeAndExit = [](COrdersApp &app, const std::function<void()> &afterClose) {
        auto *frame = new CMainFrame(app);
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
        app.m_pMainWnd = frame;
        frame->close();
        afterClose();
        app.ExitInstance();
    };
    const QString path = m_app->Profile().GetProfilePath();
    const auto fileText = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    m_app->Invoicing().SetTaxRate(7.5);
    // A first exit with room on the disk leaves a good file, holding 7.50 and the first header,
    // for the failing exits to be measured against.
    closeAndExit(*m_app, [] {});
    const QString saved = fileText();
    ASSERT_TRUE(saved.contains(QStringLiteral("7.50"))) << saved.toStdString();
    ASSERT_TRUE(saved.contains(QStringLiteral("Header=first"))) << saved.toStdString();

    struct Case {
        const char *what;
        bool fullAtTheClose;
    };
    const Case cases[] = {{"the disk full from the close on", true},
                          {"the disk full only after the close", false}};
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.Reset();
        COrdersApp &next = Restarted();
        const QString before = fileText();
        next.Invoicing().SetTaxRate(9.25);
        header = QStringLiteral("second");
        // The box opens inside closeAndExit, so its answer must be waiting beforehand.
        host.AnswerBox(IDOK);
        QString during;
        {
            // The full disk lasts as long as this optional, that is to the end of the block. It is
            // created either before the close or by the callback after it, never twice.
            std::optional<FullDisk> full;
            if (c.fullAtTheClose)
                full.emplace();
            closeAndExit(next, [&full] {
                if (!full)
                    full.emplace();
            });
            // Read while the disk is still full, so the text shows what the failed flush left and
            // not the result of a later write.
            during = fileText();
        }
        // One box in both cases: the settings and the page setup do not each report their own
        // failure.
        ASSERT_EQ(host.Boxes().size(), 1u);
        EXPECT_TRUE(host.Boxes().at(0).text.contains(QStringLiteral("could not be saved")))
            << host.Boxes().at(0).text.toStdString();
        // The file must match its earlier text completely; neither the 9.25 nor the second header
        // may have reached it in part.
        EXPECT_EQ(during, before);
        host.CheckAllAnswersUsed();
    }
    // The hook is global and refers to a local variable of this test, so it is replaced before
    // that variable goes away.
    GetCoreHooks().savePageSetup = [] {};
}
