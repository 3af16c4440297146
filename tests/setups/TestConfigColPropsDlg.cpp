// The column-properties editor's window driven through the scripted host: its rows in the grid, an
// edit saved through the grid, a deleted column, and the printed column configuration.
#include "SetupsFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "core/PrintListRequest.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "setups/CConfigColPropsDlg.h"
#include "setups/SetupCommands.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CRecordGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>

namespace {

class ConfigDialogTest : public SetupsTest {
protected:
    ~ConfigDialogTest() override { GetCoreHooks().printList = nullptr; }

    static CConfigColPropsDlg &Editor(QDialog &dialog) { return static_cast<CConfigColPropsDlg &>(dialog); }
    static void Settle() { QCoreApplication::processEvents(); }
    static void TypeInto(CRecordGrid &grid, int row, int field, const QString &text) {
        CGridCell *cell = grid.m_pCells[row][field - grid.m_nFirstField];
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton);
        cell->selectAll();
        QTest::keyClicks(cell, text);
    }
    // Runs the editor on the slot's table with the drive given; the result is ReconfigureTable's.
    // answers: the boxes shown while the dialog runs, in order.
    bool Reconfigure(int slot, const std::function<void(CConfigColPropsDlg &)> &drive,
                     std::initializer_list<int> answers = {}) {
        host().DriveDialog([&](QDialog &dialog) { drive(Editor(dialog)); });
        for (const int answer : answers)
            host().AnswerBox(answer);
        return SetupCommands::ReconfigureTable(Frame(), slot);
    }
};

} // namespace

TEST_F(ConfigDialogTest, ShowsTheColumnsAndWhetherTheTableHoldsRows) {
    OpenSample();
    EXPECT_FALSE(Reconfigure(SLOT_SHIPPERS, [&](CConfigColPropsDlg &dialog) {
        ASSERT_TRUE(dialog.m_pGrid);
        EXPECT_EQ(dialog.m_pGrid->m_nLastRecord, 1);
        EXPECT_EQ(dialog.m_pGrid->GetFieldText(1, true), QStringLiteral("ShipperName"));
        EXPECT_TRUE(dialog.m_editor.HasRecords());
        EXPECT_TRUE(dialog.m_pGrid->m_bSkipUpdate);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
    }));
}

TEST_F(ConfigDialogTest, AnEditSavedThroughTheGridRenamesTheColumnOfAnEmptyTable) {
    OpenTemplate();
    const QString table = m_app->m_TableSlots[SLOT_SHIPPERS].strTableName;
    EXPECT_TRUE(Reconfigure(SLOT_SHIPPERS,
                            [&](CConfigColPropsDlg &dialog) {
                                CRecordGrid &grid = *dialog.m_pGrid;
                                grid.MoveNext();
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Column"));
                                TypeInto(grid, 1, 1, QStringLiteral("Telephone"));
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
                                Settle();
                                EXPECT_FALSE(grid.IsEditing());
                                EXPECT_EQ(dialog.m_editor.Rows().at(1)[kColName],
                                          QStringLiteral("Telephone"));
                                EXPECT_EQ(grid.m_nLastRecord, 1);
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
                            },
                            {IDYES})); // Save Edited Rec.No: 2 ?
    EXPECT_EQ(FieldNames(table), (QStringList{"ShipperName", "Telephone", "TableID"}));
}

TEST_F(ConfigDialogTest, DeleteColRemovesTheColumnFromATableWithRows) {
    OpenSample();
    const QString table = m_app->m_TableSlots[SLOT_SHIPPERS].strTableName;
    const long rows = RowCount(table);
    EXPECT_TRUE(Reconfigure(SLOT_SHIPPERS,
                            [&](CConfigColPropsDlg &dialog) {
                                dialog.m_pGrid->MoveNext();
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Delete Col."));
                                Settle();
                                EXPECT_EQ(dialog.m_pGrid->m_nLastRecord, 0);
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
                            },
                            {IDYES})); // Are You Sure ?
    EXPECT_EQ(FieldNames(table), (QStringList{"ShipperName", "TableID"}));
    EXPECT_EQ(RowCount(table), rows);
}

TEST_F(ConfigDialogTest, PrintSettingsHandsTheConfigRowsToThePrintList) {
    OpenSample();
    PrintListRequest printed;
    int printedRows = -1;
    int kind = -1;
    GetCoreHooks().printList = [&](CMainFrame &frame, const PrintListRequest *request,
                                   const PrintListRequest *joined) {
        EXPECT_EQ(joined, nullptr);
        printed = *request;
        kind = frame.m_nRequestedReportKind;
        printedRows = int(request->pMasterSet->GetRecordCount());
        EXPECT_TRUE(frame.m_bPrintDottedLines);
        EXPECT_FALSE(frame.m_bPrintSolidLines);
    };
    Frame().m_bPrintSolidLines = true;
    Frame().m_bPrintDottedLines = false;
    EXPECT_FALSE(
        Reconfigure(SLOT_PRODUCTS,
                    [&](CConfigColPropsDlg &dialog) {
                        ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Column"));
                        ScriptedUiHost::PressButton(dialog, QStringLiteral("Print Settings"));
                        EXPECT_EQ(kind, -1);
                        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
                        ScriptedUiHost::PressButton(dialog, QStringLiteral("Print Settings"));
                        EXPECT_FALSE(dialog.isVisible());
                    },
                    {IDOK, IDOK})); // the edit notice of a table with rows; Print Settings while editing
    ASSERT_EQ(host().Boxes().size(), 2u);
    EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("table contain active records")));
    EXPECT_EQ(host().Boxes()[1].text,
              QStringLiteral("Table in Edit Mode !!\nCancel first before continuing !!"));
    EXPECT_EQ(host().Boxes()[1].caption, QStringLiteral("WARNING"));
    EXPECT_EQ(kind, RK_COLUMN_CONFIG);
    EXPECT_EQ(printedRows, 16);
    EXPECT_EQ(printed.nLinkFieldCount[0], -1);
    EXPECT_EQ(printed.nDepCount, 0);
    EXPECT_FALSE(printed.bMasterWithDependents);
    EXPECT_EQ(printed.nMasterColWidths[0], 4);
    EXPECT_EQ(printed.nMasterColWidths[1], 4);
    for (int i = 2; i < kPrintColumns; ++i)
        EXPECT_EQ(printed.nMasterColWidths[i], 11) << i;
}

TEST_F(ConfigDialogTest, TheConfigDatabaseCommandChoosesTheTableAndMenuReturnsToTheChoice) {
    OpenSample();
    host().DriveDialog([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Config Column Properties Table Select"));
        dialog.findChild<QCheckBox *>(QStringLiteral("1088"))->click();
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    host().DriveDialog([&](QDialog &dialog) {
        EXPECT_EQ(Editor(dialog).m_editor.m_strTableName, m_app->m_TableSlots[SLOT_SHIPPERS].strTableName);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Menu"));
    });
    host().DriveDialog(
        [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel")); });
    SetupCommands::RegisterSetupHooks();
    Frame().OnCommand(ID_CONFIG_DATABASE);
    EXPECT_EQ(host().Dialogs().size(), 3u);
}
