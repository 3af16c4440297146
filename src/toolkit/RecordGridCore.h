// The record grid without its window: the page of cells over one recordset, the current cell and
// record, the browse, edit and add modes, the edit buffer, commit, save and delete, and the messages to
// the owner. CRecordGrid paints this state and turns keys, clicks and scrolls into its calls; tests
// drive it directly.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/COleVariant.h"
#include "platform/ui/WinTypes.h"
#include "toolkit/GridCellState.h"
#include "toolkit/GridColumnLayout.h"
#include "toolkit/GridColumnSettings.h"
#include "toolkit/GridCursor.h"
#include "toolkit/GridEditBuffer.h"
#include "toolkit/GridFormats.h"
#include "toolkit/GridGeometry.h"
#include "toolkit/GridShownRecords.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CDaoRecordset;
class DaoTransaction;
class SaveRefused;
class CMessageTarget;
class QWidget;
struct UserMessage;

class RecordGridCore {
public:
    static constexpr int kRecordBar = 3;
    static constexpr int kFieldBar = 2;
    // NotifyEdit codes.
    static constexpr int kNotifyField = -1;
    static constexpr int kNotifyCancel = 4;
    // The text WM_GRID_EDITNOTIFY carries when a mode ends.
    static const char *const kCancelText;

    // pOwner receives the grid messages (wParam nID); parentRight is the right edge of the parent's
    // client area (the row layout shows the columns that fit). Row and field counts beyond what the grid
    // holds are cut to 35 rows and 20 fields.
    RecordGridCore(CMessageTarget *pOwner, UINT nID, CDaoRecordset *pSet, int nRows, int *pSettings,
                   int nHiddenFields, int nRecordMode, const QString *pHeadings, bool bBrowseOnly,
                   int nFormFieldWidth, int nMaxFormFields, int nWidthExtra, int parentRight);
    virtual ~RecordGridCore();
    RecordGridCore(const RecordGridCore &) = delete;
    RecordGridCore &operator=(const RecordGridCore &) = delete;

    // Layout and lines.
    void CalcSize(int *pWidth, int *pHeight) const;
    void UpdateTitle();
    void UpdateHint();
    void ApplyDefaults(int row);
    bool IsEditing() const { return m_bAddMode || m_bEditMode; }
    int GetLinkedColumn(int field);

    // Page, current cell, record moves.
    void MovePrev();
    void MoveNext();
    void MoveFirst();
    void MoveLast();
    void MovePageUp();
    void MovePageDown();
    LRESULT ResetToFirst(bool bResetColumns);
    void LoadPage();
    // LoadPage from the record at top for a move that only scrolls the page: the rows the page shows
    // already move with it unread, only the others are read.
    void ScrollPage(long top);
    int ClearRows(int fromRow);
    int GetLastIndex();
    void GetCurrentCell(int *row, int *col);
    // The key of the current record, the one truth of which record the user is on: the marked row, the
    // number shown and every command are found from it. -1 for none (add mode, an empty table, a row
    // that shows no record).
    std::int64_t CurrentBookmark() const;
    // Puts the recordset on the current record by its key, and the record's position into m_nPosition.
    // A record another user deleted throws daoErrRecordDeleted: no other record is taken for it. For the
    // work inside a transaction, whose failure the caller reports once it has ended.
    void PositionOnCurrentRecord();
    // The same for a command about to start: a record gone is told, the grid leaves it (see
    // CurrentRecordGone) and false comes back; any other failure is left to the command's own read.
    bool FindCurrentRecord();
    void SetCurrentColumn(int col);
    // The arrow goes to the row, and the record it shows becomes the current one.
    void MarkRow(int row);
    // The cell text of a field's value text (as FormatVariant gives it of a value that is not null).
    QString FormatFieldText(QString text, int field);
    // The cell text of the current record's stored value: empty for none, any text as it is.
    QString StoredCellText(int field);

    // Input the window hands over.
    LRESULT OnCellKey(UINT vk);
    LRESULT OnCellClicked(int row, int col);
    LRESULT OnCellDblClk(int col);
    void OnVScroll(UINT code, int pos);
    void OnHScroll(UINT code, int pos);
    // Before the window closes: a pending edit is saved as a move saves it. False when the save failed
    // (a lock, a refusal, validation, a record another user changed or deleted) and the grid said why:
    // the window stays, the edit as the failed save left it.
    bool SaveBeforeClose();
    // Called while the window is destroyed: a pending edit is saved, text that fails validation is not.
    void OnDestroy();

    // Scroll bars and columns.
    void UpdateScrollRange(int which);
    void UpdateScrollPos(int which);
    void TrackRecordThumb(int pos);
    void JumpToThumbRecord(int place, int row, int col);
    void TrackFieldThumb(int pos);
    void PrevColumn();
    void NextColumn();
    void JumpFirstLastField(UINT vk);
    void ShiftColumns(int direction, int *row, int *col);
    void RelayoutColumns(int row, int col);
    void RepositionColumns();

    // Commit and save.
    bool CommitCell(int row, int col);
    bool SaveRecord(int row, bool appendNotChanged);
    bool IsModified();
    bool CheckRequiredFields(int row, bool showMessage);
    void LoadCell(int row, int col);
    QString GetFieldText(int field, bool fromRecord);
    QString *GetFieldText(QString *out, int field, bool fromRecord);
    QString GetFieldValueText(int field, bool force, bool decodeDates);
    QString *GetFieldValueText(QString *out, int field, bool force, bool decodeDates);
    void SetFieldText(const QString &text, int field);
    void SetFieldTextAndCommit(const QString &text, int field);
    bool ValidateCell(int row, int col);

    // Edit and add modes, delete.
    void BeginEdit();
    void BeginAdd();
    bool EndEdit(bool recount, int answer);
    void DeleteRecord();
    void NewRecordRow(bool enterAdd);
    // The keys of the page's records whose stored fields differ from what their rows showed: another
    // user changed them since. Read as stored now (inside a block delete's transaction), the recordset
    // then back on the current record.
    std::vector<std::int64_t> RowsChangedSinceShown();
    // Before the owner opens the grid's recordset again: opened on a search, its keyset reads each
    // row's own key, so that a block delete of the search's rows keeps one another user put in the
    // rowid of a record the search read (CDaoRecordset::RowsNoLongerAsRead); without one, it reads none.
    void ReadOwnKeysOfNextSearch(bool searching);

    // Value formats on the grid's own field descriptions.
    void InitFormats();
    bool IsTimeColumn(int field);
    bool IsDateColumn(int field);
    bool IsDateTimeColumn(int field);
    bool IsLatLongColumn(int field);
    void ConvertPackedDate(int field, QString &text, bool toDisplay);
    QString FormatCurrency(QString text, int field) const;

    // Notifications to the owner.
    void NotifyStateChanged();
    void NotifyRecordChanged(LPARAM lParam);
    void NotifyEdit(int code);
    bool NotifyKeyChange(int field, int code);
    bool HasPendingData();
    // The grid opens a blank record by itself on an empty table; the owner may refuse (no add right).
    bool OwnerRefusesAdd();
    void NotifyBeforeUpdate();
    // While the owner handles WM_GRID_BEFOREUPDATE: hands it the transaction the save or delete runs in.
    // The owner then commits or rolls it back itself, say before it closes or reopens the database, and
    // the grid ends no transaction it gave away. Null outside a save or delete, or when taken already.
    std::unique_ptr<DaoTransaction> TakeSaveTransaction();
    // True while a save writes the record: the owner's WM_GRID_RECORDCHANGED then asks for its own data.
    bool IsSaving() const { return m_bSaving; }

    // What the window shows.
    const GridCellState &Cell(int row, int col) const { return m_cells[row][col]; }
    GridCellState &Cell(int row, int col) { return m_cells[row][col]; }
    QRect CellRect(int row, int col) const;
    // Rises whenever the cells or headers are given other places, so that the window moves its
    // controls only then.
    unsigned LayoutSerial() const { return m_layout.Serial(); }
    QRect HeaderRect(int col) const { return m_layout.HeaderRect(col); }
    QRect TitleRect() const;
    QRect HintRect() const;
    bool HasHintLine() const;
    const QString &TitleText() const { return m_strTitleText; }
    const QString &HintText() const { return m_strHintText; }
    const QString &HeaderCaption(int col) const { return m_strHeaderCaptions[col]; }
    QString FieldCaption(int field) const;
    int MarkedRow() const { return m_cursor.MarkedRow(); }
    int FocusRow() const { return m_cursor.FocusRow(); }
    int FocusCol() const { return m_cursor.FocusCol(); }
    unsigned FocusSerial() const { return m_cursor.FocusSerial(); }
    static unsigned LatestFocusSerial() { return GridCursor::LatestFocusSerial(); }
    const GridScrollBarState &RecordBar() const { return m_recordBar; }
    const GridScrollBarState &FieldBar() const { return m_fieldBar; }
    // The client area without the frame and the scroll bars.
    QSize ClientSize() const;
    int FieldWidth(int field) const { return m_settings.Width(field); }
    const GridColumnSettings &Settings() const { return m_settings; }
    const GridColumnLayout &Layout() const { return m_layout; }
    const GridCursor &Cursor() const { return m_cursor; }
    const GridEditBuffer &Edits() const { return m_edits; }
    bool HasWindow() const { return m_pSet != nullptr; }
    UINT ID() const { return m_nID; }
    CDaoRecordset *Recordset() const { return m_pSet; }
    bool IsFormLayout() const { return m_bFormLayout; }
    bool HasHeadings() const { return m_bHeadings; }
    // Off only while the columns are given their places.
    bool IsPaintEnabled() const { return m_bPaintEnabled; }
    bool IsRecordBarScaled() const { return m_bScrollScaled; }
    // While a page to the right through the fields is under way.
    bool IsPagingRight() const { return m_bPageRight; }

    // Derived from the current record's key, never an input to where a move goes: its position in the
    // recordset as last found by its key, and the last record's position (-1 for an empty table).
    int CurrentPosition() const { return m_nPosition; }
    int LastIndex() const { return m_nLastIndex; }

    // The state the owners read: the window's size, the modes and how the last save or delete went;
    // and set: the next save leaves the update to the owner, the next delete asks nothing.
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bAddMode = false;
    bool m_bEditMode = false;
    bool m_bValidationFailed = false;
    bool m_bDaoError = false;
    bool m_bSkipUpdate = false;
    bool m_bSkipDeletePrompt = false;

protected:
    // Every public operation runs between these two calls of the outermost one: the window reads the
    // user's typing into the cells before and shows the new state after.
    virtual void OnOperationBegin() {}
    virtual void OnOperationEnd() {}

    // The receiver of the grid messages, and the owner of the boxes the grid shows itself.
    CMessageTarget *ParentTarget() const { return m_pParent; }
    void SetBoxOwner(QWidget *owner) { m_pBoxOwner = owner; }

    class OperationScope {
    public:
        explicit OperationScope(RecordGridCore &grid);
        ~OperationScope();
        OperationScope(const OperationScope &) = delete;
        OperationScope &operator=(const OperationScope &) = delete;

    private:
        RecordGridCore &m_grid;
    };

private:
    void InitFields(int nHiddenFields, const QString *pHeadings, int nFormFieldWidth, int nWidthExtra);
    void FitLayout(int parentRight, int nMaxFormFields);
    void InitGeometry();
    int CurrentField();
    bool IsEmptyTable() const { return m_nLastIndex < 0; }
    bool HasPendingValue(int field) const { return m_edits.HasPendingValue(field); }
    // Whether the row holds anything the user put there, beyond the defaults a new record starts with.
    bool HasTypedValues(int row);
    // A record typed into an empty table is saved like any other; the blank row an empty table always
    // shows, with nothing but its defaults, is no record.
    bool IsBlankRowOfEmptyTable(int row) { return IsEmptyTable() && !HasTypedValues(row); }

    // Current cell helpers.
    void FocusCell(int row, int col);
    void SetHighlight(int row, int col, bool on);
    void MakeCurrent(int row, int col);
    void ClearCurrent(int row, int col);
    void MoveHighlight(int fromRow, int fromCol, int toRow, int toCol);
    bool CommitAndSave(int row, int col);
    void RestoreCurrent(int row, int col);
    bool LeaveAddModeBeforeMove();
    void StayOnRecord(int row, int col);
    bool StandOnCurrentRecord();
    bool AtEnd(int direction);
    bool StillStored();
    bool StartMoveBack(int *row, int *col);
    bool StartMoveForward(int *row, int *col);
    bool SaveBeforeMove(int *row, int *col);
    bool StartMoveTo(std::int64_t target, int *row, int *col);
    void MoveToNeighbour(int direction, int row, int col);
    bool RecordBarAction(UINT code, int pos, bool stopAtFirst);
    bool FieldBarAction(UINT code, int pos);
    void RefreshEditableFlags();
    void BackToFirstField(int row, int col);
    // The row showing a current cell; -1 when none does.
    int CurrentRow() const;
    // The current record was deleted by another user: what was typed for it goes, nothing is written,
    // the rows are read again with the cursor on a record that is there, and then the user is told.
    void CurrentRecordGone(const QString &description);
    // The records a grid leaving the current one may stand on, by key (-1 for none).
    struct Neighbours {
        std::int64_t after = -1;
        std::int64_t before = -1;
    };
    // The records after and before the current one in the grid's order, passing over rows deleted
    // elsewhere, the recordset then on the current record where it is there.
    Neighbours NeighboursOfCurrent();
    // After the current record left the recordset (deleted here or elsewhere): the cursor on the
    // record after it, on its row, else on the one before, a row up, else on the first record; the
    // blank row of an empty table.
    void ShowRowsWithoutCurrentRecord(int row, int col, Neighbours place);
    // The row the first of the place's records that is still there shows on, as ShowRecordNear reads
    // the page for it.
    int ShowFirstRecordOf(Neighbours place, int row);
    void PositionRecordset(long position);
    // How the row's record is taken: as the row showed it (a click), or as stored now (a move).
    enum class RowShown { AsRead, AsStoredNow };
    // The row's record becomes the current one, the recordset on it; an edit goes on with its values.
    void TakeCurrentRecord(int row, RowShown shown);
    // The current record's row read again where another record now stands in its rowid.
    void ShowCurrentRecordAsStored(int row);
    // Whether the record the recordset holds has that own key (true where none was taken).
    bool StoredOwnKeyIs(const std::vector<COleVariant> &ownKey) const;
    // The values of the record's own key fields among every field of it.
    std::vector<COleVariant> OwnKeyOf(const std::vector<COleVariant> &values) const;
    void FindOwnKeyFields();
    // Throws daoErrRecordDeleted when the row the recordset holds, reread, is another record at the
    // current record's rowid (one the engine gave the rowid of a deleted record).
    void CheckSameRecord() const;
    // Puts the recordset on the record next to the current one in the grid's order (direction +1 or
    // -1), passing over rows deleted elsewhere; false when there is none.
    bool StepFromCurrentRecord(int direction);
    // The cursor moves from its cell onto the record of that key: on the row that shows it, the page read
    // so that it shows on wantedRow when no row does.
    void LandOnRecord(std::int64_t key, int wantedRow, int fromRow, int fromCol, int toCol);
    // Reads the page so that the record of that key shows on wantedRow, or higher where fewer records
    // stand before it; gives its row, -1 when it has gone.
    int ShowRecordNear(std::int64_t key, int wantedRow);
    // The same, then the marker and the focused cell go onto that row, and the title and bar follow.
    void StandOnRecordNear(std::int64_t key, int wantedRow, int fromRow, int fromCol, int toCol);
    // The marker and the focused cell go onto the row ShowRecordNear gave.
    void StandOnShownRow(int row, int wantedRow, int fromRow, int fromCol, int toCol);
    // The record count records on from the current one (back when negative), clamped to the ends, and
    // how many records it is on; key -1 when there is none beside a current record gone.
    struct RecordsOn {
        std::int64_t key = -1;
        int steps = 0;
    };
    RecordsOn RecordPagedFromCurrent(int count);
    // The key of the last record in the grid's order, passing over rows deleted elsewhere; -1 for none.
    std::int64_t LastRecordKey();
    // The record a page read again is placed by.
    enum class PageAnchor { LastRecord, CurrentRecord };
    // Reads the page again with the anchor record on row; a recordset that cannot get there is read from
    // wherever it stands.
    // Gives the row the anchor record shows on: another, when deletions elsewhere above it left it
    // fewer records above than rows, the cursor then going with it.
    int ReloadPageWithRecordOnRow(PageAnchor anchor, int row);
    // The recordset on the record of that key, its position in m_nPosition; throws when it is gone.
    void PositionOnRecord(std::int64_t bookmark);
    // After a page read that may have passed over rows deleted elsewhere: the record count taken again,
    // and the row meant for the cursor, or the last row above it that shows a record, with the recordset
    // on that record.
    int SettleCursorRow(int row);
    // At the end of every operation: a move whose page read passed over rows deleted elsewhere may have
    // left the cursor on a row the records no longer reach, with no record chosen; it goes up to the last
    // row that shows one.
    void KeepCursorOnARecord();
    bool CanScrollLoadedRows(long top) const;
    void ShiftLoadedRows(int by);
    void LoadRow(int row, long position);

    // Save helpers.
    void DropPendingValues(int row);
    QString StoredText(int field, const QString &pending, const std::optional<QString> &storedText);
    void WriteChangedFields();
    void StartEdit();
    void BeginOwnersTransaction();
    void CommitOwnersTransaction();
    void RollBackSave();
    void ReportSaveFailure(const QString &description, bool appendNotChanged);
    void RefuseSave(const SaveRefused &refusal, bool appendNotChanged);
    // Throws, after the row shows the stored values, when another writer changed the record since it
    // was read.
    void CheckStoredRecord(int row);
    // Every field of the record the recordset stands on, as stored, for what the row shows.
    void TakeShownRecord(int row);
    // Throws, after the row shows the stored values, when any field of the stored record differs from
    // what the row showed of it.
    void CheckStoredBeforeDelete(int row, const std::vector<COleVariant> &shown);
    // The fields of the record the recordset holds that differ from what a row showed of it.
    std::vector<int> FieldsChangedSince(const std::vector<COleVariant> &shown) const;
    // The refusal of a save or delete whose record another writer changed: the changed fields' stored
    // values, what was not done and what the user may do.
    QString ChangedRecordText(std::vector<int> changed, const QString &notDone, const QString &advice);
    QString TrailingFieldText(int field);
    void RefuseChangedDelete(const QString &description);
    void TakeEditStartValues();
    // Edit Rec. on a record another user changed since its row showed it (the recordset on it as stored
    // now): the row shows the stored values and the user reads what changed before typing over it.
    void ShowChangesBeforeEdit();
    void ShowStoredValues(int row);
    int ReloadAroundRecord(int row);
    bool CheckDefinition(int field, int kind);
    void ShowMessage(const UserMessage &message);
    void DropInvalidTyping(int row, int col);

    // Mode helpers.
    bool FinishMode(int row, bool discarded, bool recount);
    void EnterAddModeOnEmptyTable(int row);
    void ReReadAfterMode(int row, bool discarded);
    void RecoverToFirstRecord(const QString &description);

    void LoadHeaderCaptions();
    // m_pParent while it can take messages; null once it has gone (see CMessageTarget::Lifetime).
    CMessageTarget *Owner();

    UINT m_nID = 0;
    int m_nPosition = 0;
    int m_nLastIndex = -1;
    int m_nRecordMode = -1;
    double m_dScrollScale = 1.0;
    bool m_bFormLayout = false;
    bool m_bBrowseOnly = false;
    bool m_bHeadings = false;
    bool m_bScrollScaled = false;
    bool m_bThumbTrack = false;
    bool m_bPageLeft = false;
    bool m_bPageRight = false;
    bool m_bQuietRequired = false;
    bool m_bClosing = false;
    bool m_bPaintEnabled = true;
    QString m_strTitle;
    QString m_strDateFormat, m_strTimeFormat, m_strDateTimeFormat, m_strLatLongFormat;
    QString m_strEditSuffix = QStringLiteral(" - edit - rec: ");
    QString m_strBrowseSuffix = QStringLiteral(" - browse - rec: ");
    QString m_strAddSuffix = QStringLiteral(" - add new - rec: ");
    CDaoRecordset *m_pSet = nullptr;
    CMessageTarget *m_pParent = nullptr;
    QString m_strHeadings[GridGeometry::kMaxFields];
    CDaoFieldInfo m_fieldInfo[GridGeometry::kMaxFields];
    // Owner of the boxes the grid shows itself (its window; none without one).
    QWidget *m_pBoxOwner = nullptr;
    GridCellState m_cells[GridGeometry::kMaxRows][GridGeometry::kMaxFields];
    GridColumnLayout m_layout;
    QString m_strTitleText;
    // What the title text was made of: every operation's end asks for it again, mostly unchanged.
    const QString *m_pTitleSuffix = nullptr;
    int m_nTitleNumber = -1;
    QString m_strHintText;
    QString m_strHeaderCaptions[GridGeometry::kMaxFields];
    GridScrollBarState m_recordBar;
    GridScrollBarState m_fieldBar;
    GridColumnSettings m_settings;
    GridEditBuffer m_edits;
    GridCursor m_cursor;
    GridShownRecords m_shown;
    GridFormats m_formats;
    int m_nCurrencyDecimals = 2;
    // Per field, bit k: the source-field name makes it a special column of kind k.
    unsigned m_specialNames[GridGeometry::kMaxFields] = {};
    // The fields of the table's unique key index (for a table without one, of its indexes), read once.
    std::vector<int> m_ownKeyFields;
    QStringList m_ownKeyFieldNames;
    int m_nOperationDepth = 0;
    std::unique_ptr<DaoTransaction> m_pSaveTransaction;
    bool m_bSaving = false;
    // While the columns move over the page: its records are painted again, not read anew.
    bool m_bRepaintingColumns = false;
    const CMessageTarget *m_pLifetimeOf = nullptr;
    std::weak_ptr<const void> m_ownerLifetime;
};
