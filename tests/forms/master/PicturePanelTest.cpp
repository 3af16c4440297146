/*
 * Follows the picture and memo panels of the Categories and Employees forms from the choice of
 * their fields and their layout to loading, saving, discarding and zooming. Edits go through the
 * grid, which tells the view when the record changes or is saved; the view keeps a changed flag
 * for each panel and writes a panel's content along with the record. The tests therefore compare
 * three places: the flag, the panel and the bytes stored in the database. Loading a picture needs
 * the grid in edit mode first, and scripted answers must be queued before the call that asks for
 * them.
 */
#include "MasterFormFixture.h"

#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CCategoryView.h"
#include "forms/master/CEmployView.h"
#include "forms/master/PanelPlacement.h"
#include "forms/master/SpecialFields.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/BitmapHelpers.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CPictureWnd.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CRecordNavBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <optional>

namespace {

// A missing row also gives an empty array, so a test that has to tell NULL from no row uses
// StoredIsNull.
QByteArray StoredBytes(CDaoDatabase &database, const QString &sql) {
    CDaoRecordset set(&database);
    set.Open(dbOpenDynaset, sql);
    return set.IsEOF() ? QByteArray() : set.GetFieldValue(0).ToBytes();
}

// False when the query finds no row, so a record that was never written cannot pass for one with a
// NULL field.
bool StoredIsNull(CDaoDatabase &database, const QString &sql) {
    CDaoRecordset set(&database);
    set.Open(dbOpenDynaset, sql);
    return !set.IsEOF() && set.GetFieldValue(0).IsNull();
}

// Adds picture files to the forms' fixture. WritePicture leaves the expected bytes in m_dib, and
// LoadPictureFromFile takes the path it returns.
class PicturePanelTest : public MasterFormsTest {
public:
    // A small picture in a bitmap file, and the packed DIB it loads as.
    QString WritePicture(QRgb colour) {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(colour);
        m_dib = DibFromImage(image);
        // Every call writes to the same name and truncates it, so a second picture replaces the
        // first, in the file as in m_dib.
        const QString path = m_dir.filePath(QStringLiteral("picture.bmp"));
        QFile file(path);
        // The fatal ASSERT macros work only in functions that return void, so this helper, which
        // returns a path, uses EXPECT.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_TRUE(WriteBmpFile(m_dib, file));
        return path;
    }

    // Loads the file the way a user does. The grid must be in edit mode already, or the view
    // refuses with a message box. Both the options dialog and the file dialog open inside
    // OnLoadPicture, so their answers are set up before it.
    void LoadPictureFromFile(CPictureFormView &view, const QString &path) {
        m_app->Pictures().SetLoadPictureFromFile(true);
        Host().DriveDialog([](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, "OK"); });
        Host().AnswerFileDialog(path);
        view.OnLoadPicture();
    }

    // The packed DIB of the last picture written. A stored or shown picture is compared by its
    // start, since the loaded block can be longer than the DIB.
    QByteArray m_dib;
};

} // namespace

// Only the indexes passed as trailing fields are looked at. "Large" at 4 wins over "Small" at 1;
// "Web" at 3 comes after "Notes" at 2 but carries the hyperlink flag, so the memo stays at 2.
TEST(SpecialFields, TheLastPictureAndTheLastPlainMemoAmongTheTrailingFieldsWin) {
    const std::vector<ColumnField> fields{{QStringLiteral("Name"), dbText, 0},
                                          {QStringLiteral("Small"), dbLongBinary, 0},
                                          {QStringLiteral("Notes"), dbMemo, 0},
                                          {QStringLiteral("Web"), dbMemo, dbHyperlinkField},
                                          {QStringLiteral("Large"), dbLongBinary, 0}};
    const SpecialFields found = SpecialFields::Find(fields, {1, 2, 3, 4});
    EXPECT_EQ(found.picture, 4);
    EXPECT_EQ(found.pictureCaption, QStringLiteral("Large :"));
    EXPECT_EQ(found.memo, 2) << "a hyperlink memo is no memo text";
    EXPECT_EQ(found.memoCaption, QStringLiteral("Notes :"));
    // With no trailing fields both indexes are -1, the value the views test to see whether a panel
    // exists.
    const SpecialFields none = SpecialFields::Find(fields, {});
    EXPECT_EQ(none.picture, -1);
    EXPECT_EQ(none.memo, -1);
}

TEST(PanelPlacement, ThePanelsMoveTheBarAndGridAndKeepTwoRows) {
    struct Case {
        MasterForm form;
        bool picture, memo;
        LayoutVariant variant;
        int navDy, gridDy, rowsOf14, rowsOf3;
    };
    // The dy values shift the navigation bar and the grid, and Rows turns a form's row count into
    // the one left after the shift. With the Categories picture 14 rows become 7, while 3 would
    // fall below zero and is held at 2. Without panels the Employees grid moves up by 52 and gains
    // a row: 14 becomes 15 and 3 becomes 4.
    const Case cases[] = {{MasterForm::Categories, true, false, LayoutVariant::D, 120, 120, 7, 2},
                          {MasterForm::Categories, false, false, LayoutVariant::C, 0, 0, 14, 3},
                          {MasterForm::Employees, true, true, LayoutVariant::E, 88, 86, 9, 2},
                          {MasterForm::Employees, false, true, LayoutVariant::E, 88, 86, 9, 2},
                          {MasterForm::Employees, true, false, LayoutVariant::D, 68, 66, 10, 2},
                          {MasterForm::Employees, false, false, LayoutVariant::A, -49, -52, 15, 4},
                          {MasterForm::Shippers, false, false, LayoutVariant::A, 0, 0, 14, 3},
                          {MasterForm::Customers, false, false, LayoutVariant::B, 0, 0, 14, 3}};
    for (const Case &c : cases) {
        // The form, the picture flag and the memo flag are packed into one number, so each case
        // has its own trace: form times 4, plus 2 for a picture, plus 1 for a memo.
        SCOPED_TRACE(int(c.form) * 4 + c.picture * 2 + c.memo);
        const PanelPlacement placement = PanelPlacement::Of(c.form, c.picture, c.memo);
        EXPECT_EQ(placement.variant, c.variant);
        EXPECT_EQ(placement.navDy, c.navDy);
        EXPECT_EQ(placement.gridDy, c.gridDy);
        EXPECT_EQ(placement.Rows(14), c.rowsOf14);
        EXPECT_EQ(placement.Rows(3), c.rowsOf3);
    }
}

// Each case takes columns out of the sample table before the form opens, because the form decides
// on its panels from the fields it finds then.
TEST(PicturePanels, TheFormsLayOutThePanelsTheirTablesHave) {
    struct Case {
        int slot;
        const char *dropped; // columns taken out of the sample table first
        bool picture, memo;
        QPoint grid;
    };
    // The grid positions move by the same steps as PanelPlacement's gridDy: Categories goes from
    // 85 to 205, which is 120, and the Employees tops 230, 210 and 92 lie apart as 86, 66 and -52
    // do.
    const Case cases[] = {{SLOT_CATEGORIES, "", true, false, {5, 205}},
                          {SLOT_CATEGORIES, "Picture", false, false, {5, 85}},
                          {SLOT_EMPLOYEES, "", true, true, {5, 230}},
                          {SLOT_EMPLOYEES, "Photo", false, true, {5, 230}},
                          {SLOT_EMPLOYEES, "Notes", true, false, {5, 210}},
                          {SLOT_EMPLOYEES, "Photo,Notes", false, false, {5, 92}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + c.dropped);
        // A world of its own for each case keeps a dropped column from reaching the next one.
        MasterFormWorld fresh;
        const QString table =
            c.slot == SLOT_CATEGORIES ? QStringLiteral("Categories") : QStringLiteral("Employees");
        // SkipEmptyParts makes the empty string give no column at all, so the untouched table
        // needs no special case; "Photo,Notes" gives two statements.
        for (const QString &column :
             QString::fromLatin1(c.dropped).split(QLatin1Char(','), Qt::SkipEmptyParts))
            fresh.m_database.Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
        auto *view = dynamic_cast<CPictureFormView *>(fresh.Open(c.slot));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->m_nPictureField != -1, c.picture);
        // isVisibleTo asks whether the control would show if the view did, so the result does not
        // depend on the main window being on screen.
        EXPECT_EQ(view->m_pPictureWnd->isVisibleTo(view), c.picture);
        EXPECT_EQ(view->m_pLoadPictureBtn->isVisibleTo(view), c.picture);
        EXPECT_EQ(view->m_pGrid->pos(), c.grid);
        if (auto *employees = dynamic_cast<CEmployView *>(view)) {
            EXPECT_EQ(employees->m_nMemoField != -1, c.memo);
            EXPECT_EQ(employees->m_wndMemo->isVisibleTo(view), c.memo);
            // Unlike the picture's button, which exists and is hidden, the zoom button for the
            // text is not created at all without a memo.
            EXPECT_EQ(employees->m_pZoomTextBtn != nullptr, c.memo);
            if (c.memo) {
                // The memo stands to the right of the picture when there is one and takes the left
                // edge otherwise.
                EXPECT_EQ(employees->m_wndMemo->geometry().topLeft(),
                          c.picture ? QPoint(303, 40) : QPoint(5, 41));
            }
        }
    }
}

TEST_F(PicturePanelTest, ThePictureIsNeverSearchedButTheOtherTrailingFieldIs) {
    auto *view = dynamic_cast<CCategoryView *>(Open(SLOT_CATEGORIES));
    ASSERT_NE(view, nullptr);
    const int count = view->m_pSet->GetFieldCount();
    // The picture is the last field, so the searchable fields number one less than the
    // recordset's. The entry at count - 2 is the last one filled and the one at count - 1 stays
    // empty.
    EXPECT_EQ(view->m_nPictureField, count - 1);
    EXPECT_EQ(view->m_strPictureCaption, QStringLiteral("Picture :"));
    EXPECT_EQ(view->m_nFieldCount, count - 1);
    EXPECT_EQ(view->m_SearchSort.names[size_t(count - 2)], QStringLiteral("WebPage"));
    EXPECT_TRUE(view->m_SearchSort.names[size_t(count - 1)].isEmpty());
}

TEST_F(PicturePanelTest, LoadPictureIsRefusedOutsideEditMode) {
    auto *view = dynamic_cast<CCategoryView *>(Open(SLOT_CATEGORIES));
    ASSERT_NE(view, nullptr);
    // The first round tries while the grid browses, the second while it adds a record; both are
    // refused, since only editing an existing record allows a load.
    for (const bool add : {false, true}) {
        SCOPED_TRACE(add);
        if (add)
            view->m_pGrid->BeginAdd();
        Host().AnswerBox(IDOK);
        view->OnLoadPicture();
        ASSERT_FALSE(Host().Boxes().empty());
        // The boxes of both rounds add up in the list, so the newest one is read.
        EXPECT_EQ(Host().Boxes().back().caption, QStringLiteral("Table Not In Edit Mode !!"));
        EXPECT_FALSE(view->m_bPictureChanged);
    }
}

TEST_F(PicturePanelTest, ALoadedPictureIsWrittenByTheSaveAndADeletedOneLeavesNothing) {
    auto *view = dynamic_cast<CCategoryView *>(Open(SLOT_CATEGORIES));
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    const QString name = grid.GetFieldValueText(0, true, false);
    const QString picture =
        QStringLiteral("SELECT Picture FROM Categories WHERE CategoryName = '%1'").arg(name);
    grid.BeginEdit();
    LoadPictureFromFile(*view, WritePicture(qRgb(200, 10, 10)));
    EXPECT_TRUE(view->m_bPictureChanged);
    EXPECT_TRUE(view->m_pDeletePictureBtn->IsEnabledFace());
    // The save leaves the grid in edit mode, which lets the picture be deleted below without
    // another BeginEdit.
    ASSERT_TRUE(grid.SaveRecord(0, false));
    // A bitmap file loads as a block as long as the file: the DIB, then zeros.
    EXPECT_TRUE(StoredBytes(m_database, picture).startsWith(m_dib));
    EXPECT_FALSE(view->OnGridHasPending()) << "a picture written is no longer pending";

    // The deletion is a pending change like a load: the flag is set now and the stored picture
    // goes with the next save.
    view->OnDeletePicture();
    EXPECT_TRUE(view->m_bPictureChanged);
    ASSERT_TRUE(grid.SaveRecord(0, false));
    EXPECT_TRUE(StoredBytes(m_database, picture).isEmpty());
    // Moving away and back makes the form read the record again, so the empty panel reflects the
    // database and not just the deletion on screen.
    grid.MoveNext();
    grid.MovePrev();
    EXPECT_TRUE(view->m_pPictureWnd->m_hDib.isEmpty());
}

TEST_F(PicturePanelTest, ADiscardedPictureIsDroppedAndANewRecordStartsWithout) {
    auto *view = dynamic_cast<CCategoryView *>(Open(SLOT_CATEGORIES));
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    // Kept before the edit as the picture that has to come back after the discard.
    const QByteArray stored = view->m_pPictureWnd->m_hDib;
    const QString name = grid.GetFieldValueText(0, true, false);
    grid.BeginEdit();
    LoadPictureFromFile(*view, WritePicture(qRgb(10, 200, 10)));
    Host().AnswerBox(IDNO); // the grid's save question
    view->WindowProc(ID_CANCEL_EDITS, 0, 0);
    EXPECT_FALSE(view->m_bPictureChanged);
    EXPECT_EQ(view->m_pPictureWnd->m_hDib, stored);

    grid.BeginAdd();
    // A new record must not start with the picture of the record the grid stood on.
    EXPECT_TRUE(view->m_pPictureWnd->m_hDib.isEmpty());
    grid.SetFieldTextAndCommit(QStringLiteral("Snacks"), 0);
    EXPECT_TRUE(grid.EndEdit(true, 2));
    // The new row has to exist and hold a real NULL, not a picture of no bytes.
    EXPECT_TRUE(StoredIsNull(m_database,
                             QStringLiteral("SELECT Picture FROM Categories WHERE CategoryName = 'Snacks'")));
    // The record edited first still holds its own picture, so neither the discarded load nor the
    // added record reached it.
    EXPECT_EQ(
        StoredBytes(m_database,
                    QStringLiteral("SELECT Picture FROM Categories WHERE CategoryName = '%1'").arg(name)),
        CreateDibFromFieldValue(COleVariant::FromBytes(stored)));
}

TEST_F(PicturePanelTest, AFailedUpdateKeepsThePictureAndChangesNoRelatedRow) {
    auto *view = dynamic_cast<CCategoryView *>(Open(SLOT_CATEGORIES));
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    const QString name = grid.GetFieldValueText(0, true, false);
    // A name already used by another category, so the update breaks the unique key after the
    // related products have been asked about.
    const QString taken =
        Scalar(QStringLiteral("SELECT CategoryName FROM Categories WHERE CategoryName <> '%1'").arg(name));
    const QString products = QStringLiteral("CategoryName = '%1'");
    const int ownRows = Count(QStringLiteral("Products"), products.arg(name));
    const int takenRows = Count(QStringLiteral("Products"), products.arg(taken));
    ASSERT_GT(ownRows, 0);
    ASSERT_GT(takenRows, 0);
    grid.BeginEdit();
    LoadPictureFromFile(*view, WritePicture(qRgb(10, 10, 200)));
    // The two answers are used in the order they are queued, so the one for the key change has to
    // come before the one for the database error.
    Host().AnswerBox(IDYES); // carry the key into the products
    grid.SetFieldTextAndCommit(taken, 0);
    Host().AnswerBox(IDOK); // the database refuses the duplicate key
    EXPECT_FALSE(grid.SaveRecord(0, false));
    EXPECT_TRUE(grid.m_bDaoError);
    // If the products had been changed although the category was not, the old name would count 0
    // and the taken one ownRows + takenRows. Unchanged counts show that both updates are undone
    // together.
    EXPECT_EQ(Count(QStringLiteral("Products"), products.arg(name)), ownRows);
    EXPECT_EQ(Count(QStringLiteral("Products"), products.arg(taken)), takenRows);
    EXPECT_TRUE(view->m_bPictureChanged) << "the picture stays pending after a failed save";
    EXPECT_TRUE(view->m_pPictureWnd->m_hDib.startsWith(m_dib));
    EXPECT_NE(
        StoredBytes(m_database,
                    QStringLiteral("SELECT Picture FROM Categories WHERE CategoryName = '%1'").arg(name)),
        m_dib);
    // The failed save leaves the grid in edit mode with the picture pending, so the edit is ended
    // here explicitly.
    EXPECT_TRUE(grid.EndEdit(true, 1));
}

TEST_F(PicturePanelTest, TheMemoShowsNullAsEmptyAndIsWrittenOnlyWhenTyped) {
    auto *view = dynamic_cast<CEmployView *>(Open(SLOT_EMPLOYEES));
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    const QString notes = QStringLiteral("SELECT Notes FROM Employees WHERE EmployeeName = '%1'");
    EXPECT_TRUE(view->m_wndMemo->isReadOnly()) << "no typing while the grid browses";
    EXPECT_TRUE(view->m_wndMemo->toPlainText().startsWith(QStringLiteral("Joined as")));
    grid.BeginEdit();
    EXPECT_FALSE(view->m_wndMemo->isReadOnly());
    // Peter Lindqvist, the fourth, has no notes: moving over him in edit mode leaves them NULL.
    for (int i = 0; i < 3; ++i)
        grid.MoveNext();
    ASSERT_EQ(grid.GetFieldValueText(1, true, false), QStringLiteral("Peter Lindqvist"));
    EXPECT_TRUE(view->m_wndMemo->toPlainText().isEmpty());
    // The form fills the memo itself on each move, and that must not count as typing; otherwise
    // the next move would write an empty text over the NULL.
    EXPECT_FALSE(view->m_bMemoChanged);
    // Leaving the record is what would save a memo marked as changed, so the stored NULL is
    // checked after going away and back.
    grid.MoveNext();
    grid.MovePrev();
    EXPECT_TRUE(StoredIsNull(m_database, notes.arg(QStringLiteral("Peter Lindqvist"))));

    // Text set while the grid edits counts as typed, unlike the text the form puts in during a
    // move.
    view->m_wndMemo->setPlainText(QStringLiteral("Line one\n\tLine two"));
    EXPECT_TRUE(view->m_bMemoChanged);
    EXPECT_TRUE(view->OnGridHasPending());
    grid.MoveNext(); // the move saves the typed memo
    EXPECT_FALSE(view->m_bMemoChanged);
    EXPECT_EQ(Scalar(notes.arg(QStringLiteral("Peter Lindqvist"))), QStringLiteral("Line one\n\tLine two"));
}

// A clipboard no program owns holds no format at all: a paste into the memo being edited, by its keys or
// its menu's command, does nothing and the program goes on.
TEST_F(PicturePanelTest, APasteIntoTheMemoWithNothingOnTheClipboardDoesNothing) {
    auto *view = dynamic_cast<CEmployView *>(Open(SLOT_EMPLOYEES));
    ASSERT_NE(view, nullptr);
    view->m_pGrid->BeginEdit();
    // A read-only memo ignores a paste anyway, so the test would pass without proving anything.
    ASSERT_FALSE(view->m_wndMemo->isReadOnly());
    const QString memo = view->m_wndMemo->toPlainText();
    // An empty QMimeData offers no format at all. The clipboard takes ownership of it.
    QApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(view->m_wndMemo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(view->m_wndMemo, Qt::Key_Insert, Qt::ShiftModifier);
    view->m_wndMemo->paste();
    EXPECT_EQ(view->m_wndMemo->toPlainText(), memo);
    EXPECT_FALSE(view->m_bMemoChanged);
}

TEST_F(PicturePanelTest, PrintTextHandsTheWholeMemoToTheReportSide) {
    auto *view = dynamic_cast<CEmployView *>(Open(SLOT_EMPLOYEES));
    ASSERT_NE(view, nullptr);
    QString pasted;
    int kind = -1;
    // Stands in for the report side and notes what it would receive: the clipboard's text and the
    // report kind the frame was asked for. It captures locals by reference, so it is removed
    // before they go out of scope.
    GetCoreHooks().pasteIntoReport = [&](CMainFrame &frame) {
        pasted = QApplication::clipboard()->text();
        kind = frame.m_nRequestedReportKind;
    };
    // Both line flags start opposite to what is expected, so the checks below can pass only if
    // OnPrintText sets them.
    m_frame->m_bPrintSolidLines = true;
    m_frame->m_bPrintDottedLines = false;
    view->OnPrintText();
    GetCoreHooks().pasteIntoReport = nullptr;
    EXPECT_EQ(pasted, view->m_wndMemo->toPlainText());
    EXPECT_EQ(kind, int(RK_PASTED_TEXT));
    EXPECT_TRUE(m_frame->m_bPrintDottedLines);
    EXPECT_FALSE(m_frame->m_bPrintSolidLines);
}

TEST_F(PicturePanelTest, TheMemoBoxBesideThePictureIsItsCreatedClientWidthAnd57Wide) {
    auto *view = dynamic_cast<CEmployView *>(Open(SLOT_EMPLOYEES));
    ASSERT_NE(view, nullptr);
    // The box as the form creates it, shown: what its client area then measures.
    QWidget window;
    window.resize(800, 600);
    QPlainTextEdit created(&window);
    // Builds a reference box from the same dialog rectangle, with both scroll bars always on. Its
    // viewport is narrower than the box by the frame and the bar, which depend on the style, so
    // the width is measured instead of written as a number.
    created.setGeometry(MapDialogRect(QRect(169, 47, 125, 59)));
    created.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    created.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The viewport gets its final size only once the window is shown and laid out.
    window.show();
    EXPECT_EQ(view->m_rcMemoClient.width(), created.viewport()->width());
    // The 57 is added to the client width, not to the width of the box: a viewport of 200 would
    // give a memo 257 wide.
    EXPECT_EQ(view->m_rcMemoNormal.width(), created.viewport()->width() + 57);
    EXPECT_EQ(view->m_wndMemo->width(), created.viewport()->width() + 57);
}

TEST_F(PicturePanelTest, APictureOrMemoThatCannotBeReadIsToldOnceAndShowsNothing) {
    auto *view = dynamic_cast<CEmployView *>(Open(SLOT_EMPLOYEES));
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->m_wndMemo->toPlainText().isEmpty());
    // The record the grid stands on is gone from under the form, which has its recordset elsewhere.
    Execute(QStringLiteral("DELETE FROM Employees WHERE EmployeeID = 1"));
    // Puts the view's recordset on another record, so the form has to look for the grid's record
    // again and finds it gone.
    view->m_pSet->MoveLast();
    Host().AnswerBox(IDOK);
    // Calls the handler for a record change directly. The picture and the memo both fail on the
    // same record, yet one box is expected for the two.
    view->OnGridRecordChanged(view->m_pGrid->ID(), 0);
    ASSERT_EQ(Host().Boxes().size(), 1u);
    EXPECT_EQ(Host().Boxes()[0].text, QStringLiteral("The record has been deleted by another user."));
    EXPECT_TRUE(view->m_wndMemo->toPlainText().isEmpty());
}

// The commands that open a dialog find the picture at its normal size already, and a Cancel leaves it
// there; a click into the grid and a command of the main frame return it too.
TEST_F(PicturePanelTest, TheCommandsAndAClickIntoTheGridReturnAZoomedPictureFirst) {
    enum class Action { Search, Sort, Click, FrameCommand };
    struct Case {
        const char *name;
        Action action;
    };
    const Case cases[] = {{"search cancelled", Action::Search},
                          {"sort cancelled", Action::Sort},
                          {"click into the grid", Action::Click},
                          {"a menu item of the main frame", Action::FrameCommand}};
    for (const int slot : {SLOT_CATEGORIES, SLOT_EMPLOYEES}) {
        auto *view = dynamic_cast<CPictureFormView *>(Open(slot));
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->m_pPictureWnd->m_hDib.isEmpty());
        CPictureWnd &picture = *view->m_pPictureWnd;
        const QRect normal = picture.geometry();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(slot) + " " + c.name);
            // Each case starts from the normal size, so the zoom below is one step from a known
            // state even if an earlier case left the picture zoomed.
            picture.RestoreSize();
            view->WindowProc(ID_ZOOM_PICTURE, 0, 0);
            // If the zoom did not change the geometry, the later comparisons with normal would
            // hold for any command.
            ASSERT_NE(picture.geometry(), normal);
            // Stays empty unless the dialog opens, which tells a dialog that never came from one
            // that saw the wrong size.
            std::optional<QRect> atDialog;
            const auto cancel = [&](QDialog &dialog) {
                // Taken while the dialog is up and before Cancel; a check after the command alone
                // could not tell whether the picture shrank before the dialog or on its way out.
                atDialog = picture.geometry();
                ScriptedUiHost::PressButton(dialog, "Cancel");
            };
            switch (c.action) {
            case Action::Search:
            case Action::Sort:
                Host().DriveDialog(cancel);
                view->WindowProc(c.action == Action::Search ? ID_SEARCH : ID_SORT_RECS, 0, 0);
                ASSERT_TRUE(atDialog.has_value());
                EXPECT_EQ(*atDialog, normal);
                break;
            case Action::Click:
                QTest::mouseClick(view->m_pGrid->m_pCells[0][0], Qt::LeftButton);
                break;
            case Action::FrameCommand:
                m_frame->CommandAction(ID_PRINT_SOLID_LINES)->trigger();
                break;
            }
            EXPECT_EQ(picture.geometry(), normal);
            // Size and zoom step are kept apart, and a step left above 0 would make the next zoom
            // start from the wrong place.
            EXPECT_EQ(picture.ZoomStepValue(), 0);
            NextCase();
        }
    }
}

TEST_F(PicturePanelTest, PrintListingFirstReturnsAZoomedPictureToItsNormalSize) {
    for (const int slot : {SLOT_CATEGORIES, SLOT_EMPLOYEES}) {
        SCOPED_TRACE(slot);
        auto *view = dynamic_cast<CPictureFormView *>(Open(slot));
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->m_pPictureWnd->m_hDib.isEmpty());
        const QRect normal = view->m_pPictureWnd->geometry();
        view->WindowProc(ID_ZOOM_PICTURE, 0, 0);
        ASSERT_GT(view->m_pPictureWnd->ZoomStepValue(), 0);
        ASSERT_NE(view->m_pPictureWnd->geometry(), normal);
        QRect atPrint;
        // The installed hook is saved and put back after the command, because the hooks are shared
        // by the tests that follow.
        const auto printList = GetCoreHooks().printList;
        // Replaces the printing itself and takes the picture's geometry at the moment the listing
        // would start, so the return to normal size is proved to come first.
        GetCoreHooks().printList = [&](CMainFrame &, const PrintListRequest *, const PrintListRequest *) {
            atPrint = view->m_pPictureWnd->geometry();
        };
        view->WindowProc(ID_PRINT_LISTING, 0, 0);
        GetCoreHooks().printList = printList;
        EXPECT_EQ(atPrint, normal);
        EXPECT_EQ(view->m_pPictureWnd->ZoomStepValue(), 0);
    }
}

// A delete refused for another user's change leaves the panels showing the record as stored, and every
// record moved to afterwards shows its own picture and notes; what is edited then is saved onto the
// record the grid is on, and onto no other.
TEST_F(PicturePanelTest, AfterARefusedDeleteThePanelsFollowTheRecordAndAnEditGoesOntoItAlone) {
    const QString photo = QStringLiteral("SELECT Photo FROM Employees WHERE EmployeeName = '%1'");
    const QString notes = QStringLiteral("SELECT Notes FROM Employees WHERE EmployeeName = '%1'");
    // Position 2 is the third record, Elena Novak, whose EmployeeID is 3.
    auto *employees = dynamic_cast<CEmployView *>(OpenAt(SLOT_EMPLOYEES, 2));
    ASSERT_NE(employees, nullptr);
    CRecordGrid &grid = *employees->m_pGrid;
    ASSERT_EQ(grid.GetFieldValueText(1, true, false), QStringLiteral("Elena Novak"));
    // Changes the row behind the form's back, in both panel fields. The photo is copied from
    // employee 1, so the picture to expect afterwards is Anna Whitfield's and differs from what
    // the panel showed at opening.
    Execute(QStringLiteral("UPDATE Employees SET Notes = 'Changed elsewhere.', Photo = (SELECT Photo FROM "
                           "Employees WHERE EmployeeID = 1) WHERE EmployeeID = 3"));
    for (const int answer : {IDOK, IDYES, IDOK}) // the warning, "Are You Sure ?", the refusal
        Host().AnswerBox(answer);
    employees->WindowProc(ID_DELETE_REC, 0, 0);
    ASSERT_TRUE(Host().Boxes().back().text.startsWith(QStringLiteral("Another user changed this record")));
    EXPECT_EQ(employees->m_wndMemo->toPlainText(), QStringLiteral("Changed elsewhere."));
    EXPECT_EQ(employees->m_pPictureWnd->m_hDib,
              StoredBytes(m_database, photo.arg(QStringLiteral("Anna Whitfield"))));
    // From the third record the grid goes to the fourth, back to the third and on to the second,
    // so the refused record and both its neighbours are seen in turn.
    for (const auto &[move, name] :
         {std::pair{+1, "Peter Lindqvist"}, {-1, "Elena Novak"}, {-1, "David Okafor"}}) {
        SCOPED_TRACE(name);
        move > 0 ? grid.MoveNext() : grid.MovePrev();
        ASSERT_EQ(grid.GetFieldValueText(1, true, false), QLatin1String(name));
        // The text box gives its line ends as a single \n, while stored notes may hold \r\n, so
        // the stored text is converted before comparing.
        EXPECT_EQ(
            employees->m_wndMemo->toPlainText(),
            Scalar(notes.arg(QLatin1String(name))).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(employees->m_pPictureWnd->m_hDib, StoredBytes(m_database, photo.arg(QLatin1String(name))));
    }
    grid.BeginEdit();
    employees->m_wndMemo->setPlainText(QStringLiteral("Written after the refusal."));
    LoadPictureFromFile(*employees, WritePicture(qRgb(10, 200, 10)));
    ASSERT_TRUE(Save(grid));
    EXPECT_EQ(Scalar(notes.arg(QStringLiteral("David Okafor"))),
              QStringLiteral("Written after the refusal."));
    EXPECT_TRUE(StoredBytes(m_database, photo.arg(QStringLiteral("David Okafor"))).startsWith(m_dib));
    EXPECT_EQ(Scalar(notes.arg(QStringLiteral("Elena Novak"))), QStringLiteral("Changed elsewhere."));
    // Exactly one row may hold the new text: 0 would mean the edit was lost, and 2 that it was
    // written onto another record too.
    EXPECT_EQ(Count(QStringLiteral("Employees"), QStringLiteral("Notes = 'Written after the refusal.'")), 1);
    ASSERT_TRUE(grid.EndEdit(true, 1));
    NextCase();

    // Categories: after Bakery's refusal, Dairy shows its own picture.
    auto *categories = dynamic_cast<CCategoryView *>(OpenAt(SLOT_CATEGORIES, 1));
    ASSERT_NE(categories, nullptr);
    const QString picture = QStringLiteral("SELECT Picture FROM Categories WHERE CategoryName = '%1'");
    Execute(QStringLiteral("UPDATE Categories SET Description = 'Changed elsewhere' WHERE CategoryName = "
                           "'Bakery'"));
    for (const int answer : {IDOK, IDYES, IDYES, IDOK}) // the warning, the products, sure, the refusal
        Host().AnswerBox(answer);
    categories->WindowProc(ID_DELETE_REC, 0, 0);
    ASSERT_TRUE(Host().Boxes().back().text.startsWith(QStringLiteral("Another user changed this record")));
    categories->m_pGrid->MoveNext();
    ASSERT_EQ(categories->m_pGrid->GetFieldValueText(0, true, false), QStringLiteral("Dairy"));
    EXPECT_EQ(categories->m_pPictureWnd->m_hDib,
              StoredBytes(m_database, picture.arg(QStringLiteral("Dairy"))));
    NextCase();
}
