// The column-properties editor's window driven through the scripted host: its rows in the grid, an
// edit saved through the grid, a deleted column, and the printed column configuration.
#include "SetupsFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "core/PrintListRequest.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DesignFaultSeam.h"
#include "platform/ui/MessageBox.h"
#include "setups/CConfigColPropsDlg.h"
#include "setups/SetupCommands.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CRecordGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

class ConfigDialogTest : public SetupsTest {
protected:
    ~ConfigDialogTest() override { GetCoreHooks().printList = nullptr; }

    static CConfigColPropsDlg &Editor(QDialog &dialog) { return static_cast<CConfigColPropsDlg &>(dialog); }
    static void Settle() { QCoreApplication::processEvents(); }
    static void TypeInto(CRecordGrid &grid, int row, int field, const QString &text) {
        CGridCell *cell = grid.m_pCells[row][field - grid.Layout().FirstField()];
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton);
        cell->selectAll();
        QTest::keyClicks(cell, text);
    }
    // Add Column, a name and a type typed into the new row, and the row saved with Cancel Edits (whose
    // question the caller answers).
    static void AddRow(CConfigColPropsDlg &dialog, const QString &name, const QString &type) {
        CRecordGrid &grid = *dialog.m_pGrid;
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Add Column"));
        Settle();
        ASSERT_TRUE(grid.m_bAddMode);
        int row = 0, col = 0;
        grid.GetCurrentCell(&row, &col);
        TypeInto(grid, row, kColPos, QStringLiteral("3"));
        TypeInto(grid, row, kColName, name);
        TypeInto(grid, row, kDataType, type);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
        Settle();
    }
    // What the grid shows in a column of a row on screen.
    static QString Shown(CRecordGrid &grid, int row, int field) {
        return grid.m_pCells[row][field - grid.Layout().FirstField()]->text();
    }
    // The top left corner of the first place where the whole picture shows unchanged, if any.
    static std::optional<QPoint> FindPicture(const QImage &shown, const QImage &picture) {
        const qsizetype rowBytes = picture.width() * 4;
        for (int y = 0; y + picture.height() <= shown.height(); ++y)
            for (int x = 0; x + picture.width() <= shown.width(); ++x) {
                int row = 0;
                while (row < picture.height() && memcmp(shown.constScanLine(y + row) + x * 4,
                                                        picture.constScanLine(row), rowBytes) == 0)
                    ++row;
                if (row == picture.height())
                    return QPoint(x, y);
            }
        return std::nullopt;
    }
    void ExpectOneBoxForOneFailure(const std::function<void()> &fail, const std::function<void()> &restore,
                                   const QString &box);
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
        EXPECT_EQ(dialog.m_pGrid->LastIndex(), 1);
        EXPECT_EQ(dialog.m_pGrid->GetFieldText(1, true), QStringLiteral("ShipperName"));
        EXPECT_TRUE(dialog.m_editor.HasRecords());
        EXPECT_TRUE(dialog.m_pGrid->m_bSkipUpdate);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
    }));
}

TEST_F(ConfigDialogTest, AnEditSavedThroughTheGridRenamesTheColumnOfAnEmptyTable) {
    OpenTemplate();
    const QString table = m_app->Scheme().TableName(SLOT_SHIPPERS);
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
                                EXPECT_EQ(grid.LastIndex(), 1);
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
                            },
                            {IDYES})); // Save Edited Rec.No: 2 ?
    EXPECT_EQ(FieldNames(table), (QStringList{"ShipperName", "Telephone", "TableID"}));
}

TEST_F(ConfigDialogTest, DeleteColRemovesTheColumnFromATableWithRows) {
    OpenSample();
    const QString table = m_app->Scheme().TableName(SLOT_SHIPPERS);
    const long rows = RowCount(table);
    EXPECT_TRUE(Reconfigure(SLOT_SHIPPERS,
                            [&](CConfigColPropsDlg &dialog) {
                                dialog.m_pGrid->MoveNext();
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Delete Col."));
                                Settle();
                                EXPECT_EQ(dialog.m_pGrid->LastIndex(), 0);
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
        EXPECT_EQ(Editor(dialog).m_editor.m_strTableName, m_app->Scheme().TableName(SLOT_SHIPPERS));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Menu"));
    });
    host().DriveDialog(
        [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel")); });
    SetupCommands::RegisterSetupHooks();
    Frame().OnCommand(ID_CONFIG_DATABASE);
    EXPECT_EQ(host().Dialogs().size(), 3u);
}

TEST_F(ConfigDialogTest, ExitAndMenuLieBelowTheGridAndReturnWhileBrowsingKeepsTheEditorOpen) {
    OpenSample();
    EXPECT_FALSE(Reconfigure(SLOT_PRODUCTS, [&](CConfigColPropsDlg &dialog) {
        const QRect grid = dialog.m_pGrid->geometry();
        for (const char *text : {"Exit", "Menu"}) {
            SCOPED_TRACE(text);
            QPushButton *button = nullptr;
            for (QPushButton *candidate : dialog.findChildren<QPushButton *>())
                if (candidate->text() == QLatin1String(text))
                    button = candidate;
            ASSERT_NE(button, nullptr);
            // A click where the button stands reaches the button, not a cell of the grid.
            EXPECT_EQ(dialog.childAt(button->geometry().center()), button);
            EXPECT_GT(button->y(), grid.bottom());
            EXPECT_TRUE(dialog.rect().contains(button->geometry()));
        }
        EXPECT_TRUE(dialog.rect().contains(grid));
        CGridCell *cell = dialog.m_pGrid->m_pCells[0][0];
        QTest::keyClick(cell, Qt::Key_Return);
        Settle();
        EXPECT_TRUE(dialog.isVisible());
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
    }));
}

// The top row of buttons is widened to its labels: the picture pointing at it still stands whole, right
// of the Help button and inside the dialog.
TEST_F(ConfigDialogTest, TheStartHerePictureShowsWholeRightOfTheHelpButton) {
    OpenSample();
    m_app->LoadButtonBitmaps(true);
    const QImage picture = m_app->ButtonFaces().Bitmap(0)->toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(Reconfigure(SLOT_SHIPPERS, [&](CConfigColPropsDlg &dialog) {
        const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto *help = dialog.findChild<QPushButton *>(QString::number(CConfigColPropsDlg::kHelpId));
        ASSERT_NE(help, nullptr);
        const std::optional<QPoint> at = FindPicture(shown, picture);
        ASSERT_TRUE(at.has_value()) << "the picture shows nowhere whole";
        EXPECT_GT(at->x(), help->geometry().right());
        EXPECT_LT(at->x(), help->geometry().right() + 20) << "beside the button";
        EXPECT_TRUE(QRect(QPoint(), dialog.size()).contains(QRect(*at, picture.size())));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
    }));
}

// A new column saved by leaving its row shows at once the place the table gave it, while the grid goes
// on adding: the next new row keeps what is typed into it.
TEST_F(ConfigDialogTest, AColumnAddedByLeavingItsRowShowsItsRealPositionAndTheNextRowKeepsItsTyping) {
    OpenSample();
    const QString table = Table(SLOT_SHIPPERS);
    EXPECT_TRUE(Reconfigure(SLOT_SHIPPERS,
                            [&](CConfigColPropsDlg &dialog) {
                                CRecordGrid &grid = *dialog.m_pGrid;
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Add Column"));
                                Settle();
                                int row = 0, col = 0;
                                grid.GetCurrentCell(&row, &col);
                                TypeInto(grid, row, kColPos, QStringLiteral("1"));
                                TypeInto(grid, row, kColName, QStringLiteral("Region"));
                                TypeInto(grid, row, kDataType, QStringLiteral("Text"));
                                TypeInto(grid, row, kZeroFldLen, QStringLiteral("FALSE"));
                                QTest::keyClick(grid.m_pCells[row][kZeroFldLen - grid.Layout().FirstField()],
                                                Qt::Key_Tab);
                                ASSERT_TRUE(grid.m_bAddMode);
                                TypeInto(grid, row + 1, kColName, QStringLiteral("Notes"));
                                Settle();
                                const QString stored = dialog.m_editor.Rows().at(size_t(row))[kColPos];
                                EXPECT_NE(stored, QStringLiteral("1"));
                                EXPECT_EQ(Shown(grid, row, kColPos), stored);
                                EXPECT_EQ(Shown(grid, row, kColName), QStringLiteral("Region"));
                                EXPECT_TRUE(grid.m_bAddMode);
                                EXPECT_EQ(Shown(grid, row + 1, kColName), QStringLiteral("Notes"));
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
                            },
                            {IDOK, IDNO})); // the indexed fields note; save the next row ?
    EXPECT_EQ(FieldNames(table), (QStringList{"ShipperName", "Phone", "Region", "TableID"}));
}

TEST_F(ConfigDialogTest, AfterARefusedAddTheNextAddedColumnIsKeptAndSaved) {
    OpenSample();
    const QString table = Table(SLOT_SHIPPERS);
    EXPECT_TRUE(Reconfigure(SLOT_SHIPPERS,
                            [&](CConfigColPropsDlg &dialog) {
                                AddRow(dialog, QStringLiteral("Select"), QStringLiteral("Text"));
                                EXPECT_TRUE(dialog.m_pGrid->m_bAddMode) << "the refused row stays";
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
                                Settle();
                                EXPECT_FALSE(dialog.m_pGrid->IsEditing());
                                EXPECT_EQ(dialog.m_pGrid->LastIndex(), 1);
                                AddRow(dialog, QStringLiteral("Region"), QStringLiteral("Text"));
                                EXPECT_FALSE(dialog.m_pGrid->IsEditing());
                                EXPECT_EQ(dialog.m_pGrid->LastIndex(), 2);
                                ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
                            },
                            {IDYES, IDOK, IDNO, IDYES})); // save ?, the reserved word, save ?, save ?
    ASSERT_EQ(host().Boxes().size(), 4u);
    EXPECT_TRUE(host().Boxes()[1].text.contains(QStringLiteral("\"Select\" is a word")));
    EXPECT_EQ(FieldNames(table), (QStringList{"ShipperName", "Phone", "Region", "TableID"}));
}

// A row with a text the editor refuses stays as typed, the grid on it in its mode, for the user to put
// right, however its save came; Cancel Edits then drops it. Only a refusal that says the properties
// were restored puts the stored texts back.
TEST_F(ConfigDialogTest, ARefusedRowKeepsWhatWasTypedAndTheGridStaysOnIt) {
    enum class Save { CancelEdits, Move };
    struct Case {
        const char *what;
        bool add;
        ConfigColumn column;
        const char *typed;
        Save save;
        bool kept;
        const char *box;
    };
    const Case cases[] = {
        {"an edited size over 255, Cancel Edits", false, kNumTextChars, "3024", Save::CancelEdits, true,
         "Number of text characters cannot"},
        {"an edited size over 255, a move", false, kNumTextChars, "3024", Save::Move, true,
         "Number of text characters cannot"},
        {"an edited name that is a reserved word", false, kColName, "Select", Save::CancelEdits, true,
         "Field Name not updated"},
        {"an added size over 255", true, kNumTextChars, "3024", Save::CancelEdits, true,
         "Number of text characters cannot"},
        {"an edited position below 1", false, kColPos, "-3", Save::CancelEdits, false, "Properties restored"},
    };
    OpenTemplate();
    const QString table = Table(SLOT_SHIPPERS);
    const QString before = Snapshot(table);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host().Reset();
        std::vector<int> answers;
        if (c.save == Save::CancelEdits)
            answers.push_back(IDYES); // save ?
        answers.push_back(IDOK);      // the refusal
        if (c.kept)
            answers.push_back(IDNO); // save ? as Cancel Edits drops the row
        host().DriveDialog([&](QDialog &shown) {
            CConfigColPropsDlg &dialog = Editor(shown);
            CRecordGrid &grid = *dialog.m_pGrid;
            int row = 1;
            QString stored;
            if (c.add) {
                ScriptedUiHost::PressButton(dialog, QStringLiteral("Add Column"));
                Settle();
                int col = 0;
                grid.GetCurrentCell(&row, &col);
                TypeInto(grid, row, kColName, QStringLiteral("Region"));
                TypeInto(grid, row, kDataType, QStringLiteral("Text"));
            } else {
                grid.MoveNext();
                ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Column"));
                stored = Shown(grid, row, c.column);
            }
            const long position = grid.CurrentPosition();
            TypeInto(grid, row, c.column, QString::fromLatin1(c.typed));
            if (c.save == Save::Move)
                grid.MovePrev();
            else
                ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
            Settle();
            if (c.kept) {
                EXPECT_EQ(grid.m_bAddMode, c.add);
                EXPECT_EQ(grid.m_bEditMode, !c.add);
                EXPECT_EQ(grid.CurrentPosition(), position);
                EXPECT_EQ(Shown(grid, row, c.column), QString::fromLatin1(c.typed));
                ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
                Settle();
                EXPECT_FALSE(grid.IsEditing());
            }
            if (!c.add) {
                EXPECT_EQ(Shown(grid, row, c.column), stored);
            }
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
        });
        for (const int answer : answers)
            host().AnswerBox(answer);
        EXPECT_FALSE(SetupCommands::ReconfigureTable(Frame(), SLOT_SHIPPERS));
        ASSERT_EQ(host().Boxes().size(), answers.size());
        const QString refusal = host().Boxes()[c.save == Save::CancelEdits ? 1 : 0].text;
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(c.box))) << refusal.toStdString();
        EXPECT_EQ(Snapshot(table), before);
    }
}

TEST_F(ConfigDialogTest, ARenameOnATableWithRowsIsReplacedOnScreenByTheRealName) {
    OpenSample();
    const QString table = Table(SLOT_SHIPPERS);
    const QString before = Snapshot(table);
    EXPECT_FALSE(Reconfigure(SLOT_SHIPPERS,
                             [&](CConfigColPropsDlg &dialog) {
                                 CRecordGrid &grid = *dialog.m_pGrid;
                                 grid.MoveNext();
                                 ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Column"));
                                 TypeInto(grid, 1, kColName, QStringLiteral("Telephone"));
                                 TypeInto(grid, 1, kGridColWidth, QStringLiteral("123"));
                                 // Moving to another column's row saves this one.
                                 grid.MovePrev();
                                 Settle();
                                 EXPECT_EQ(Shown(grid, 1, kColName), QStringLiteral("Phone"));
                                 EXPECT_EQ(Shown(grid, 1, kGridColWidth), QStringLiteral("123"));
                                 ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
                                 Settle();
                                 EXPECT_EQ(Shown(grid, 1, kColName), QStringLiteral("Phone"));
                                 ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
                             },
                             {IDOK})); // the note on a table with rows
    EXPECT_EQ(Snapshot(table), before);
    EXPECT_EQ(m_app->Printing().GridColWidths(SLOT_SHIPPERS)[1], 123);
}

// A retype of a column fails once (fail makes it fail; restore undoes that) and says so once, and the
// grid shows the column as it is.
void ConfigDialogTest::ExpectOneBoxForOneFailure(const std::function<void()> &fail,
                                                 const std::function<void()> &restore, const QString &box) {
    OpenTemplate();
    const QString table = Table(SLOT_SHIPPERS);
    const QString before = Snapshot(table);
    EXPECT_FALSE(Reconfigure(SLOT_SHIPPERS,
                             [&](CConfigColPropsDlg &dialog) {
                                 fail();
                                 CRecordGrid &grid = *dialog.m_pGrid;
                                 grid.MoveNext();
                                 ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Column"));
                                 TypeInto(grid, 1, kNumTextChars, QStringLiteral("200"));
                                 ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel Edits"));
                                 Settle();
                                 restore();
                                 EXPECT_EQ(Shown(grid, 1, kNumTextChars), QStringLiteral("24"));
                                 ScriptedUiHost::PressButton(dialog, QStringLiteral("Exit"));
                             },
                             {IDYES, IDOK})); // save ?, the failure
    ASSERT_EQ(host().Boxes().size(), 2u);
    EXPECT_TRUE(host().Boxes()[1].text.contains(box)) << host().Boxes()[1].text.toStdString();
    EXPECT_EQ(Snapshot(table), before);
}

TEST_F(ConfigDialogTest, AFullDiskShowsOneBox) {
    DesignFaultSeam::Hook previous;
    // A disk that fills up while the table is copied: the engine rolls the whole transaction back.
    ExpectOneBoxForOneFailure(
        [&] {
            previous = DesignFaultSeam::Install([this](const QString &step) {
                if (step != QLatin1String("copy"))
                    return;
                Db().Connection().Exec(QStringLiteral("ROLLBACK"));
                throw CDaoException(QStringLiteral("The disk is full. Free some space and try again."),
                                    daoErrInvalidArgument);
            });
        },
        [&] { DesignFaultSeam::Install(previous); }, QStringLiteral("The disk is full"));
}

TEST_F(ConfigDialogTest, AReadOnlyFileShowsOneBox) {
    ExpectOneBoxForOneFailure([this] { Db().Connection().Exec(QStringLiteral("PRAGMA query_only = ON")); },
                              [this] { Db().Connection().Exec(QStringLiteral("PRAGMA query_only = OFF")); },
                              QStringLiteral("read-only"));
}

TEST_F(ConfigDialogTest, AnEditStillOpenWhenTheEditorEndsOtherwiseIsSavedNotLost) {
    OpenSample();
    EXPECT_FALSE(Reconfigure(SLOT_SHIPPERS,
                             [&](CConfigColPropsDlg &dialog) {
                                 CRecordGrid &grid = *dialog.m_pGrid;
                                 grid.MoveNext();
                                 ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Column"));
                                 TypeInto(grid, 1, kGridColWidth, QStringLiteral("131"));
                                 // Ended without Exit or Menu, which would have asked.
                                 static_cast<QDialog &>(dialog).done(IDCANCEL);
                             },
                             {IDOK})); // the note on a table with rows
    EXPECT_EQ(m_app->Printing().GridColWidths(SLOT_SHIPPERS)[1], 131);
}

// A refused row still open when the editor ends otherwise is told once and not saved, nor offered
// again as the grid goes.
TEST_F(ConfigDialogTest, ARefusedRowStillOpenWhenTheEditorEndsOtherwiseIsToldOnce) {
    OpenTemplate();
    const QString table = Table(SLOT_SHIPPERS);
    const QString before = Snapshot(table);
    EXPECT_FALSE(Reconfigure(SLOT_SHIPPERS,
                             [&](CConfigColPropsDlg &dialog) {
                                 CRecordGrid &grid = *dialog.m_pGrid;
                                 grid.MoveNext();
                                 ScriptedUiHost::PressButton(dialog, QStringLiteral("Edit Column"));
                                 TypeInto(grid, 1, kNumTextChars, QStringLiteral("3024"));
                                 static_cast<QDialog &>(dialog).done(IDCANCEL);
                             },
                             {IDOK})); // the refusal
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("cannot\nexceed 255 !!")));
    EXPECT_EQ(Snapshot(table), before);
}

// A change of a table's structure is a change of every row: each editor command takes the rights its
// change needs on the table, and a user without one is refused before anything starts.
TEST_F(ConfigDialogTest, EachStructureCommandTakesTheRightsItsChangeNeeds) {
    OpenTemplate();
    const QString table = Table(SLOT_SHIPPERS);
    const QStringList columns = FieldNames(table);
    struct Case {
        const char *rights;
        const char *button;
        bool cleared;
    };
    const Case cases[] = {
        {"R", "Add Column", false},   {"R", "Edit Column", false},   {"R", "Delete Col.", false},
        {"RED", "Add Column", false}, {"RCD", "Edit Column", false}, {"REC", "Delete Col.", false},
        {"REC", "Add Column", true},  {"RE", "Edit Column", true},   {"RED", "Delete Col.", true},
    };
    m_app->Security().SetAccessControl(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rights << " " << c.button);
        host().Reset();
        m_app->Security().SetRights(SLOT_SHIPPERS, QString::fromLatin1(c.rights));
        bool editing = false;
        host().DriveDialog([&](QDialog &dialog) {
            CConfigColPropsDlg &editor = Editor(dialog);
            editor.m_pGrid->MoveNext();
            ScriptedUiHost::PressButton(editor, QString::fromLatin1(c.button));
            Settle();
            editing = editor.m_pGrid->IsEditing();
            if (editing)
                editor.m_pGrid->EndEdit(true, 1);
            ScriptedUiHost::PressButton(editor, QStringLiteral("Exit"));
        });
        if (!c.cleared)
            host().DriveDialog(
                [](QDialog &notice) { ScriptedUiHost::PressButton(notice, QStringLiteral("OK")); });
        else if (QLatin1String(c.button) == QLatin1String("Delete Col."))
            host().AnswerBox(IDNO); // Are You Sure ?
        EXPECT_FALSE(SetupCommands::ReconfigureTable(Frame(), SLOT_SHIPPERS));
        EXPECT_EQ(host().Dialogs().size(), c.cleared ? 1u : 2u) << "the refusal notice";
        EXPECT_EQ(editing, c.cleared && QLatin1String(c.button) != QLatin1String("Delete Col."));
        EXPECT_EQ(FieldNames(table), columns);
        host().CheckAllAnswersUsed();
    }
}
